#include "shared/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace tv {

bool ReadWholeFile(const std::filesystem::path& file, std::string& out) {
  out.clear();
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) return false;
  in.seekg(0, std::ios::end);
  auto size = in.tellg();
  if (size > 0) {
    out.resize(static_cast<size_t>(size));
    in.seekg(0);
    in.read(out.data(), size);
    out.resize(static_cast<size_t>(in.gcount()));
  }
  return true;
}

SafeFileWriter::SafeFileWriter(std::filesystem::path target) : target_(std::move(target)) {
  // An operator may link a settings file elsewhere: replace the file the link points to and
  // keep the link.
  std::error_code lec;
  if (std::filesystem::is_symlink(target_, lec)) {
    std::filesystem::path real = std::filesystem::weakly_canonical(target_, lec);
    if (!lec) target_ = real;
  }
  std::filesystem::path dir = target_.parent_path();
  if (dir.empty()) dir = ".";
  std::string templ = (dir / ("." + target_.filename().string() + ".tmp-XXXXXX")).string();
  fd_ = ::mkstemp(templ.data());
  if (fd_ < 0) {
    failed_ = true;
    errno_ = errno;
    return;
  }
  temp_ = templ;
  // mkstemp creates 0600; keep the mode of the file being replaced, else make it readable.
  struct stat st {};
  ::fchmod(fd_, ::stat(target_.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644);
}

SafeFileWriter::~SafeFileWriter() {
  if (fd_ >= 0) {
    ::close(fd_);
    std::error_code ec;
    std::filesystem::remove(temp_, ec);
  }
}

void SafeFileWriter::Write(std::string_view data) {
  if (!ok()) return;
  buffer_.append(data);
  if (buffer_.size() >= (1 << 20)) Flush();
}

void SafeFileWriter::Flush() {
  size_t done = 0;
  while (done < buffer_.size() && !failed_) {
    ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      failed_ = true;
      errno_ = errno;
      break;
    }
    done += static_cast<size_t>(n);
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
    if (!temp_.empty()) std::filesystem::remove(temp_, ec);
    if (error) *error = target_.string() + ": " + std::strerror(errno_);
    return false;
  }
  // Make the rename itself durable.
  std::filesystem::path dir = target_.parent_path();
  int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

bool ReplaceFileContents(const std::filesystem::path& file, std::string_view data,
                         std::string* error) {
  SafeFileWriter w(file);
  w.Write(data);
  return w.Commit(error);
}

}  // namespace tv
