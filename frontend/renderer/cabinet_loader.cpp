/*
 * Reads cabinet models away from the render thread. ReadCabinetModel finds the mesh, takes it from
 * the cache or decodes it, reads each distinct texture in parallel, and gathers cache entries.
 * CabinetLoader keeps one worker thread that serves the latest request. Each Start or Cancel
 * raises asked_; a read started under an older number is stopped through its stop callback and its
 * result dropped. done_ records the newest finished or cancelled number for Wait.
 */
#include "frontend/renderer/cabinet_loader.h"

#include <algorithm>
#include <atomic>

#include "shared/paths.h"

namespace fs = std::filesystem;

namespace tv {

std::optional<fs::path> FindModelTexture(const fs::path& folder, const std::string& name) {
  // Only the last part after either separator is kept, so a texture named "..\wood.bmp" is looked
  // for in the model's own folder.
  const size_t cut = name.find_last_of("\\/");
  const std::string file = cut == std::string::npos ? name : name.substr(cut + 1);
  if (file.empty() || file == "." || file == "..") return std::nullopt;
  auto found = FindFileNoCase(folder / file);
  std::error_code ec;
  // Anything but a regular file gives nothing; the error_code keeps a failed status check from
  // throwing.
  if (!found || !fs::is_regular_file(*found, ec)) return std::nullopt;
  return found;
}

namespace {

// One picture file of the model: read from the cache or decoded and scaled, with its mips.
struct TextureJob {
  CabinetTexture texture;
  std::string cacheEntry;  // entry to store when it was decoded; "" when it came from the cache
  std::optional<CacheKey> key;
};

void ReadTexture(TextureJob& job, int size, const fs::path& cacheFolder) {
  // The size is part of the key, so a picture cached at 256 is not served for 512.
  job.key = KeyOfSource(job.texture.file, "rgba " + std::to_string(size));
  std::string cached;
  if (job.key && ReadCacheEntry(cacheFolder, *job.key, &cached)) {
    job.texture.pixels = DecodeRgba(cached);
    // A cached picture of the wrong size is dropped and the file is decoded again.
    if (job.texture.pixels && (job.texture.pixels->w != size || job.texture.pixels->h != size))
      job.texture.pixels.reset();
  }
  if (!job.texture.pixels) {
    SurfacePtr img = LoadImageRgba(job.texture.file);
    if (!img) return;
    if (img->w != size || img->h != size) {
      SurfacePtr scaled = ScaleSurface(img.get(), size, size);
      if (!scaled) return;
      img = std::move(scaled);
    }
    // The entry is only prepared here; it is stored after the result is handed out.
    if (job.key && !cacheFolder.empty())
      job.cacheEntry = EncodeCacheEntry(*job.key, EncodeRgba(img.get()));
    job.texture.pixels = std::move(img);
  }
  job.texture.mips = MipChain(job.texture.pixels.get());
}

// The mesh from the cache, else through Assimp (its entry then added to pending).
std::optional<XMesh> ReadMesh(const fs::path& file, const fs::path& cacheFolder,
                              std::vector<PendingCacheEntry>& pending, std::string* error) {
  const auto key = KeyOfSource(file, "xmesh");
  std::string cached;
  // A cache entry that fails to decode falls through to a fresh read of the file.
  if (key && ReadCacheEntry(cacheFolder, *key, &cached))
    if (auto mesh = DecodeXMesh(cached)) return mesh;
  auto mesh = LoadXMesh(file, error);
  if (mesh && key && !cacheFolder.empty())
    pending.push_back({*key, EncodeCacheEntry(*key, EncodeXMesh(*mesh))});
  return mesh;
}

// Runs every job, on this thread and as many helpers as the machine has further cores.
void ReadTextures(std::vector<TextureJob>& jobs, int size, const fs::path& cacheFolder,
                  const std::function<bool()>& stop) {
  std::atomic<size_t> next{0};
  auto work = [&] {
    // Each thread takes the next index atomically, so each job runs once. stop is checked between
    // jobs, so a job already begun runs to its end.
    for (size_t i; (i = next++) < jobs.size();) {
      if (stop && stop()) return;
      ReadTexture(jobs[i], size, cacheFolder);
    }
  };
  // hardware_concurrency may report 0, hence the floor of 1. With 8 cores and 3 jobs, two helpers
  // join this thread; with no jobs, no helper starts.
  const size_t cores = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::thread> helpers;
  for (size_t i = 1; i < std::min(cores, jobs.size()); ++i) helpers.emplace_back(work);
  work();
  for (std::thread& t : helpers) t.join();
}

}  // namespace

CabinetModelData ReadCabinetModel(const CabinetRequest& request, const std::function<bool()>& stop,
                                  std::vector<PendingCacheEntry>* pending) {
  CabinetModelData out;
  std::vector<PendingCacheEntry> entries;
  const auto real = FindFileNoCase(request.mesh);
  if (!real) {
    out.error = "no such file";
    return out;
  }
  out.mesh = ReadMesh(*real, request.cacheFolder, entries, &out.error);
  if (!out.mesh) return out;
  // A mesh that was read leaves no error text behind.
  out.error.clear();
  // A stopped read returns the mesh without textures; its result is dropped by the loader anyway.
  if (stop && stop()) return out;

  // A zero or negative size asks for 256 x 256 textures.
  const int size = request.maxTexSize > 0 ? request.maxTexSize : 256;
  const fs::path folder = real->parent_path();
  std::vector<TextureJob> jobs;
  for (const XSubset& s : out.mesh->subsets) {
    int index = -1;
    if (auto file = FindModelTexture(folder, s.material.texture)) {
      // Subsets sharing a file share one job. For example, textures a, b, a give jobs [a, b] and
      // indices 0, 1, 0; a subset whose texture is not found gets -1.
      auto same = std::find_if(jobs.begin(), jobs.end(),
                               [&](const TextureJob& j) { return j.texture.file == *file; });
      index = static_cast<int>(same - jobs.begin());
      if (same == jobs.end())
        jobs.push_back(TextureJob{CabinetTexture{*file, nullptr, {}}, "", {}});
    }
    out.subsetTexture.push_back(index);
  }
  ReadTextures(jobs, size, request.cacheFolder, stop);

  // The first texture that could not be read ends the texturing, as a load one by one would.
  bool ok = true;
  // From the first unreadable texture in subset order on, every subset gets -1, even one whose
  // texture was read. For example, 0, 1, 0 with b failing gives 0, -1, -1.
  for (int& index : out.subsetTexture) {
    if (index >= 0 && ok && !jobs[index].texture.pixels) {
      ok = false;
      out.error = "cannot read the texture " + jobs[index].texture.file.string();
    }
    if (!ok) index = -1;
  }
  // Every job's texture is moved out, including unreadable ones.
  for (TextureJob& j : jobs) {
    if (!j.cacheEntry.empty() && j.key) entries.push_back({*j.key, std::move(j.cacheEntry)});
    out.textures.push_back(std::move(j.texture));
  }
  // With pending, the caller stores the entries later; without it, they are written now on this
  // thread.
  if (pending) {
    for (PendingCacheEntry& e : entries) pending->push_back(std::move(e));
  } else {
    for (const PendingCacheEntry& e : entries) StoreCacheEntry(request.cacheFolder, e.key, e.bytes);
  }
  return out;
}

CabinetLoader::CabinetLoader(Reader reader) : reader_(std::move(reader)) {}

CabinetLoader::~CabinetLoader() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // quit_ ends Run's wait and makes a read's stop return true, so the join does not wait for the
    // read to finish.
    quit_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void CabinetLoader::Start(CabinetRequest request) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Raising asked_ makes any read under way see its number go stale.
    ++asked_;
    request_ = std::move(request);
    result_.reset();
    // The worker thread is started on the first Start and lives until destruction.
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  changed_.notify_all();
}

std::optional<CabinetModelData> CabinetLoader::Take() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::optional<CabinetModelData> out = std::move(result_);
  // Moving out of an optional leaves it engaged, so it is reset to mark that the result was taken.
  result_.reset();
  return out;
}

void CabinetLoader::Wait() const {
  std::unique_lock<std::mutex> lock(mutex_);
  // Cancel sets done_ to asked_, so a Wait after Cancel returns at once.
  changed_.wait(lock, [&] { return quit_ || done_ == asked_; });
}

void CabinetLoader::Cancel() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ++asked_;
    done_ = asked_;
    request_.reset();
    result_.reset();
  }
  changed_.notify_all();
}

void CabinetLoader::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return quit_ || request_; });
    if (quit_) return;
    const CabinetRequest request = std::move(*request_);
    request_.reset();
    // The number is read under the same lock as the request, which ties the result to exactly this
    // request.
    const uint64_t number = asked_;
    // The lock is released during the read, so Start, Take and Cancel are not held up by the disk.
    lock.unlock();
    auto stop = [&] {
      std::lock_guard<std::mutex> l(mutex_);
      return quit_ || asked_ != number;
    };
    std::vector<PendingCacheEntry> pending;
    CabinetModelData data = reader_(request, stop, &pending);
    lock.lock();
    // The result is kept only when no Start or Cancel has come since this read began.
    if (!quit_ && asked_ == number) result_ = std::move(data);
    lock.unlock();
    changed_.notify_all();
    // Written after the model is handed out: the frame does not wait for the disk.
    for (const PendingCacheEntry& e : pending) StoreCacheEntry(request.cacheFolder, e.key, e.bytes);
    lock.lock();
    // done_ only moves forward, since Cancel may already have set it past this number.
    if (done_ < number) done_ = number;
    changed_.notify_all();
  }
}

}  // namespace tv
