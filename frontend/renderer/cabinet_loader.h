// Reading a cabinet model away from the frame: the .x mesh, and its textures decoded, scaled to
// MaxTexSize x MaxTexSize and given their mip chains, several at once on the machine's cores.
// Everything a GL upload needs, and no GL (CabinetMesh uploads it on the renderer's thread).
//
// Texture names are reduced to the part after their last "\" or "/" and found in the model's
// folder without regard to case; each picture file is read once however many materials name it.
// The mesh read and the scaled textures are kept in a cache folder (platform/file_cache.h), so
// that the next load of the same files, in this run or a later one, skips parsing and decoding.
//
// A CabinetLoader reads one model at a time on its own thread. A newer request replaces one not
// yet finished: the older one stops at its next step and its result is never handed out, so a
// quickly changing selection ends with the model of the last one.
#pragma once

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_cache.h"
#include "platform/image.h"
#include "platform/xmesh.h"

namespace tv {

// The texture file a material names, found in folder: the name after its last "\" or "/", in
// any case. Nothing for an empty name or a file that is not there.
std::optional<std::filesystem::path> FindModelTexture(const std::filesystem::path& folder,
                                                      const std::string& name);

struct CabinetTexture {
  std::filesystem::path file;
  SurfacePtr pixels;             // RGBA, maxTexSize x maxTexSize
  std::vector<SurfacePtr> mips;  // the levels below it, down to 1 x 1
};

struct CabinetModelData {
  std::optional<XMesh> mesh;             // nothing when the mesh could not be read
  std::vector<CabinetTexture> textures;  // each picture file once
  // Per subset: its index in textures, or -1. A texture file that exists but cannot be read ends
  // the texturing there: that subset and the later ones get -1.
  std::vector<int> subsetTexture;
  std::string error;  // why the mesh was not read, or which texture could not be; "" when none
};

// A cache entry made while reading, for writing once the model has been handed out.
struct PendingCacheEntry {
  CacheKey key;
  std::string bytes;  // made by EncodeCacheEntry
};

struct CabinetRequest {
  std::filesystem::path mesh;         // the model's mesh file (found without regard to case)
  int maxTexSize = 256;               // edge of the model's textures
  std::filesystem::path cacheFolder;  // of meshes read and textures scaled; empty: no cache
};

// Reads the model of request on the calling thread and helper threads. stop, when given, is
// asked between steps; once it says true the read ends early with an unusable result. Entries
// for the cache are added to *pending when given (else written at once).
CabinetModelData ReadCabinetModel(const CabinetRequest& request,
                                  const std::function<bool()>& stop = nullptr,
                                  std::vector<PendingCacheEntry>* pending = nullptr);

class CabinetLoader {
 public:
  using Reader =
      std::function<CabinetModelData(const CabinetRequest&, const std::function<bool()>& stop,
                                     std::vector<PendingCacheEntry>* pending)>;
  // reader reads a model (ReadCabinetModel unless a test holds it back).
  explicit CabinetLoader(Reader reader = ReadCabinetModel);
  ~CabinetLoader();  // waits for the read under way (it stops at its next step)
  CabinetLoader(const CabinetLoader&) = delete;
  CabinetLoader& operator=(const CabinetLoader&) = delete;

  // Starts reading request, in place of any read asked for before and not yet taken.
  void Start(CabinetRequest request);
  // The model of the last Start once it has been read; nothing before that, and nothing again
  // after it was taken.
  std::optional<CabinetModelData> Take();
  // Blocks until the last Start's model has been read (and its cache entries written).
  void Wait() const;
  // Forgets the last Start: a read under way stops and its result is dropped.
  void Cancel();

 private:
  void Run();

  Reader reader_;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  uint64_t asked_ = 0;  // number of the last Start
  uint64_t done_ = 0;   // number of the last read that finished (or was dropped)
  std::optional<CabinetRequest> request_;
  std::optional<CabinetModelData> result_;
  bool quit_ = false;
  std::thread thread_;
};

}  // namespace tv
