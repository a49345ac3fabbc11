#include "shared/safe_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <set>
#include <utility>

#include "shared/log.h"

namespace fs = std::filesystem;

namespace tv {
namespace {

// An operator may link a settings file elsewhere: replace the file the link points to and keep
// the link.
fs::path RealTarget(fs::path target) {
  std::error_code ec;
  if (fs::is_symlink(target, ec)) {
    fs::path real = fs::weakly_canonical(target, ec);
    if (!ec) return real;
  }
  return target;
}

fs::path FolderOf(const fs::path& file) {
  fs::path dir = file.parent_path();
  return dir.empty() ? fs::path(".") : dir;
}

constexpr std::string_view kTempMark = ".tmp-";

// Creates the temporary file next to target, with the mode of the file it replaces (mkstemp
// creates 0600) or else readable by all. -1 with errno set when it cannot be created. The name,
// ".NAME.tmp-PID-XXXXXX", is hidden from every reader and tells a later run whether its writer
// still runs.
int OpenTemp(const fs::path& target, fs::path& temp) {
  std::string templ =
      (FolderOf(target) / ("." + target.filename().string() + std::string(kTempMark) +
                           std::to_string(::getpid()) + "-XXXXXX"))
          .string();
  int fd = ::mkstemp(templ.data());
  if (fd < 0) return -1;
  temp = std::move(templ);
  struct stat st {};
  ::fchmod(fd, ::stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644);
  return fd;
}

// 0, or the errno of the failed write.
int WriteAll(int fd, std::string_view data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<size_t>(n);
  }
  return 0;
}

// Makes the renames in a folder durable.
void SyncFolder(const fs::path& dir) {
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

// The writer's process id of a temporary file's name, or 0 for any other name (older temporary
// names carried none: they are left alone).
pid_t WriterOf(std::string_view name) {
  if (name.size() < 2 || name[0] != '.') return 0;
  size_t mark = name.rfind(kTempMark);
  if (mark == std::string_view::npos) return 0;
  std::string_view rest = name.substr(mark + kTempMark.size());
  pid_t pid = 0;
  auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
  const size_t digits = static_cast<size_t>(end - rest.data());
  if (ec != std::errc() || pid <= 0 || rest.size() != digits + 7 || rest[digits] != '-') return 0;
  return pid;
}

std::string Message(const fs::path& file, int err) {
  return file.string() + ": " + std::strerror(err);
}

}  // namespace

int RemoveStaleTemporaryFiles(const fs::path& folder) {
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const pid_t writer = WriterOf(it->path().filename().native());
    // A process that still runs may be about to rename its file; one that is gone never will.
    if (writer == 0 || writer == ::getpid() || ::kill(writer, 0) == 0 || errno != ESRCH) continue;
    std::error_code rm;
    if (it->is_regular_file(rm) && fs::remove(it->path(), rm)) ++removed;
  }
  if (removed > 0)
    Log("removed " + std::to_string(removed) + " temporary files of interrupted saves in " +
        folder.string());
  return removed;
}

bool ReadWholeFile(const fs::path& file, std::string& out) {
  out.clear();
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return false;
  }
  // Room for one byte more than the size tells the end of the file from a file that grew.
  out.resize(st.st_size > 0 ? static_cast<size_t>(st.st_size) + 1 : 65536);
  size_t used = 0;
  for (;;) {
    ssize_t n = ::read(fd, out.data() + used, out.size() - used);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // an error reads as the end of the file, as a stream would
    used += static_cast<size_t>(n);
    if (used == out.size()) out.resize(out.size() * 2);
  }
  ::close(fd);
  out.resize(used);
  return true;
}

FileText::~FileText() {
  Close();
}

FileText::FileText(FileText&& other) noexcept {
  *this = std::move(other);
}

FileText& FileText::operator=(FileText&& other) noexcept {
  if (this != &other) {
    Close();
    map_ = std::exchange(other.map_, nullptr);
    size_ = std::exchange(other.size_, 0);
    copy_ = std::move(other.copy_);
    other.copy_.clear();
  }
  return *this;
}

void FileText::Close() {
  if (map_) ::munmap(const_cast<char*>(map_), size_);
  map_ = nullptr;
  size_ = 0;
  copy_.clear();
}

bool FileText::Open(const fs::path& file) {
  Close();
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
  if (ok && S_ISREG(st.st_mode) && st.st_size > 0) {
    // Mapping the cached pages costs far less than copying them into fresh memory. Pages come in
    // when first read: a list mapped at start and never shown costs no resident memory.
    size_t size = static_cast<size_t>(st.st_size);
    void* p = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (p != MAP_FAILED) {
      map_ = static_cast<const char*>(p);
      size_ = size;
    }
  }
  ::close(fd);
  if (ok && !map_) ok = ReadWholeFile(file, copy_);
  return ok;
}

SafeFileWriter::SafeFileWriter(fs::path target) : target_(RealTarget(std::move(target))) {
  fd_ = OpenTemp(target_, temp_);
  if (fd_ < 0) {
    failed_ = true;
    errno_ = errno;
  }
}

SafeFileWriter::~SafeFileWriter() {
  if (fd_ >= 0) {
    ::close(fd_);
    std::error_code ec;
    fs::remove(temp_, ec);
  }
}

void SafeFileWriter::Write(std::string_view data) {
  if (!ok()) return;
  buffer_.append(data);
  if (buffer_.size() >= (1 << 20)) Flush();
}

void SafeFileWriter::Flush() {
  if (int err = WriteAll(fd_, buffer_)) {
    failed_ = true;
    errno_ = err;
  }
  buffer_.clear();
}

bool SafeFileWriter::Commit(std::string* error) {
  if (fd_ >= 0 && !failed_) Flush();
  if (fd_ >= 0 && !failed_ && ::fsync(fd_) != 0) {
    failed_ = true;
    errno_ = errno;
  }
  if (fd_ >= 0) {
    if (::close(fd_) != 0 && !failed_) {
      failed_ = true;
      errno_ = errno;
    }
    fd_ = -1;
  }
  if (!failed_ && ::rename(temp_.c_str(), target_.c_str()) != 0) {
    failed_ = true;
    errno_ = errno;
  }
  if (failed_) {
    std::error_code ec;
    if (!temp_.empty()) fs::remove(temp_, ec);
    if (error) *error = Message(target_, errno_);
    return false;
  }
  SyncFolder(FolderOf(target_));
  RemoveStaleTemporaryFiles(FolderOf(target_));
  return true;
}

bool ReplaceFileContents(const fs::path& file, std::string_view data, std::string* error) {
  SafeFileWriter w(file);
  w.Write(data);
  return w.Commit(error);
}

void SafeFileBatch::Discard() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  std::error_code ec;
  fs::remove(open_.temp, ec);
}

SafeFileBatch::~SafeFileBatch() {
  Discard();
  std::error_code ec;
  for (const Pending& p : pending_) fs::remove(p.temp, ec);
}

bool SafeFileBatch::Add(const fs::path& file, std::string_view data, std::string* error) {
  if (!Begin(file, error)) return false;
  Write(data);
  return End(error);
}

bool SafeFileBatch::Begin(const fs::path& file, std::string* error) {
  Discard();  // a file never ended is left out
  open_ = Pending{RealTarget(file), {}};
  errno_ = 0;
  fd_ = OpenTemp(open_.target, open_.temp);
  if (fd_ < 0) {
    if (error) *error = Message(open_.target, errno);
    return false;
  }
  return true;
}

void SafeFileBatch::Write(std::string_view data) {
  if (fd_ >= 0 && !errno_) errno_ = WriteAll(fd_, data);
}

bool SafeFileBatch::End(std::string* error) {
  if (fd_ < 0) return false;
  int err = errno_;
  // The file is closed until Commit: a batch may hold more files than a process may keep open.
  if (::close(fd_) != 0 && !err) err = errno;
  fd_ = -1;
  if (err) {
    std::error_code ec;
    fs::remove(open_.temp, ec);
    if (error) *error = Message(open_.target, err);
    return false;
  }
  pending_.push_back(std::move(open_));
  return true;
}

std::vector<SafeFileBatch::Failure> SafeFileBatch::Commit() {
  Discard();
  std::vector<Failure> failures;
  std::vector<Pending> pending = std::move(pending_);
  pending_.clear();
  // Write every file's data out first and wait for all of it; the waits below then find the
  // data on disk, and the one journal commit the first of them forces covers the others too.
  for (int flags : {SYNC_FILE_RANGE_WRITE, SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE |
                                               SYNC_FILE_RANGE_WAIT_AFTER}) {
    for (const Pending& p : pending) {
      int fd = ::open(p.temp.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) continue;  // the wait below reports it
      ::sync_file_range(fd, 0, 0, static_cast<unsigned>(flags));
      ::close(fd);
    }
  }
  std::vector<bool> durable(pending.size(), false);
  for (size_t i = 0; i < pending.size(); ++i) {
    const Pending& p = pending[i];
    int err = 0;
    int fd = ::open(p.temp.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      err = errno;
    } else {
      if (::fsync(fd) != 0) err = errno;
      ::close(fd);
    }
    if (err) {
      std::error_code ec;
      fs::remove(p.temp, ec);
      failures.push_back({i, p.target, Message(p.target, err)});
      continue;
    }
    durable[i] = true;
  }
  std::set<fs::path> folders;
  for (size_t i = 0; i < pending.size(); ++i) {
    if (!durable[i]) continue;
    const Pending& p = pending[i];
    if (::rename(p.temp.c_str(), p.target.c_str()) != 0) {
      int err = errno;
      std::error_code ec;
      fs::remove(p.temp, ec);
      failures.push_back({i, p.target, Message(p.target, err)});
      continue;
    }
    folders.insert(FolderOf(p.target));
  }
  for (const fs::path& dir : folders) {
    SyncFolder(dir);
    RemoveStaleTemporaryFiles(dir);
  }
  std::sort(failures.begin(), failures.end(),
            [](const Failure& a, const Failure& b) { return a.index < b.index; });
  return failures;
}

}  // namespace tv
