/*
 * Indexes "$info=" data files and reads entries back from them. DatIndexBuilder::Feed adds each
 * chunk to pending_ and scans it, while ReadInChunks supplies the chunks. Scan opens an entry at
 * each "$info=" line start and closes it at "$end". It keeps any marker or names line that is cut
 * off by the chunk end in pending_ until more bytes arrive. Finish must come last: it scans the
 * rest and ends any open entry at the file's end. ReadByteRange then reads a found range back with
 * pread.
 */
#include "frontend/info/dat_index.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tv {

namespace {

constexpr std::string_view kInfoMarker = "$info=";
constexpr std::string_view kEndMarker = "$end";
constexpr std::string_view kBom = "\xEF\xBB\xBF";
// A "$info=" line longer than this is cut there (a real one lists a few dozen names); it bounds
// what the builder holds back while it waits for a line end.
constexpr size_t kMaxNamesLine = 64 * 1024;
constexpr size_t kChunk = 1 << 20;

bool IsNameSeparator(char c) {
  return c == ',' || c == ' ' || c == '\t';
}

// Closes a file descriptor when it goes out of scope.
struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

// names_ maps a name to the entry number that StartEntry gave it, which is its position in
// entries_.
std::optional<ByteRange> DatIndex::Find(std::string_view name) const {
  auto entry = names_.Find(name);
  if (!entry) return std::nullopt;
  return entries_[*entry];
}

size_t DatIndex::MemoryBytes() const {
  return entries_.capacity() * sizeof(ByteRange) + names_.MemoryBytes();
}

void DatIndexBuilder::Feed(std::string_view chunk) {
  pending_.append(chunk);
  Scan(false);
}

DatIndex DatIndexBuilder::Finish() {
  Scan(true);
  // Scan(true) uses up every pending byte, so pendingAt_ is now the file size. An entry still open
  // at a 500-byte end gets length 500 - offset.
  if (open_) EndEntry(pendingAt_);
  index_.entries_.shrink_to_fit();
  index_.names_.Finish();
  return std::move(index_);
}

void DatIndexBuilder::StartEntry(uint64_t at, std::string_view names) {
  // An entry whose "$end" is missing ends where the next one begins.
  if (open_) EndEntry(at);
  // The entry's length stays 0 until EndEntry or the next StartEntry sets it.
  const auto number = static_cast<uint32_t>(index_.entries_.size());
  index_.entries_.push_back({at, 0});
  open_ = true;
  // Splits on ',', blanks and tabs and skips empty runs. "pacman,puckman," gives "pacman" and
  // "puckman", both mapped to this entry.
  size_t i = 0;
  while (i < names.size()) {
    while (i < names.size() && IsNameSeparator(names[i])) ++i;
    size_t j = i;
    while (j < names.size() && !IsNameSeparator(names[j])) ++j;
    if (j > i) index_.names_.Add(names.substr(i, j - i), number);
    i = j;
  }
}

void DatIndexBuilder::EndEntry(uint64_t at) {
  // A second "$end", or one before any "$info=", has no open entry and is ignored.
  if (!open_) return;
  // The length runs from the "$info=" offset up to the "$end" offset, which is left out.
  index_.entries_.back().length = at - index_.entries_.back().offset;
  open_ = false;
}

void DatIndexBuilder::Scan(bool atEnd) {
  const char* d = pending_.data();
  const size_t n = pending_.size();
  size_t pos = 0;
  if (!bomChecked_) {
    // At least the three bytes of the byte-order mark are needed to test for it, unless the file
    // ends sooner.
    if (n < kBom.size() && !atEnd) return;
    bomChecked_ = true;
    bomSkipped_ = std::string_view(d, n).starts_with(kBom);
    if (bomSkipped_) pos = kBom.size();
  }
  while (pos < n) {
    const void* hit = std::memchr(d + pos, '$', n - pos);
    if (!hit) {
      pos = n;
      break;
    }
    const size_t i = static_cast<size_t>(static_cast<const char*>(hit) - d);
    const std::string_view rest(d + i, n - i);
    // A marker may be cut by the end of the chunk: wait for more.
    if (!atEnd && rest.size() < kInfoMarker.size()) {
      pos = i;
      break;
    }
    const uint64_t at = pendingAt_ + i;
    // When the '$' is the first pending byte, before_ holds the byte before it from the previous
    // scan.
    const char prev = i > 0 ? d[i - 1] : before_;
    // With a skipped mark, the first line starts at offset 3, after a byte that is not a line end.
    // Offset 0 without a mark passes through before_'s initial '\n'.
    const bool lineStart = prev == '\n' || prev == '\r' || (at == kBom.size() && bomSkipped_);
    if (lineStart && rest.starts_with(kInfoMarker)) {
      const size_t limit = std::min(n, i + kMaxNamesLine);
      const char* b = d + i + kInfoMarker.size();
      const char* e = std::find_if(b, d + limit, [](char c) { return c == '\r' || c == '\n'; });
      // This waits only when the buffer itself ran out. A line longer than kMaxNamesLine has limit
      // < n, and its names are cut at that limit.
      if (e == d + limit && limit == n && !atEnd) {
        pos = i;  // the line end has not arrived yet
        break;
      }
      StartEntry(at, std::string_view(b, static_cast<size_t>(e - b)));
      // Resuming at the line end keeps a '$' inside the names from being scanned again.
      pos = static_cast<size_t>(e - d);
      continue;
    }
    // "$end" counts anywhere, not only at a line start.
    if (rest.starts_with(kEndMarker)) {
      EndEntry(at);
      pos = i + kEndMarker.size();
      continue;
    }
    pos = i + 1;
  }
  // For example, a chunk ending "\n$in" leaves pos at the '$'. before_ becomes '\n', and "$in"
  // stays pending.
  if (pos > 0) before_ = d[pos - 1];
  pendingAt_ += pos;
  pending_.erase(0, pos);
}

bool ReadInChunks(const std::filesystem::path& file,
                  const std::function<void(std::string_view)>& feed, std::string* error) {
  Fd f{::open(file.c_str(), O_RDONLY | O_CLOEXEC)};
  if (f.fd < 0) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  std::string chunk(kChunk, '\0');
  for (;;) {
    const ssize_t got = ::read(f.fd, chunk.data(), chunk.size());
    // A read interrupted by a signal is retried.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      if (error) *error = std::strerror(errno);
      return false;
    }
    if (got == 0) return true;
    feed(std::string_view(chunk.data(), static_cast<size_t>(got)));
  }
}

bool BuildDatIndex(const std::filesystem::path& file, DatIndex& index, std::string* error) {
  DatIndexBuilder builder;
  const bool ok = ReadInChunks(
      file, [&builder](std::string_view c) { builder.Feed(c); }, error);
  // Finish runs even after a failed read, so the bytes read before the failure are still indexed.
  index = builder.Finish();
  return ok;
}

std::string ReadByteRange(const std::filesystem::path& file, ByteRange range) {
  Fd f{::open(file.c_str(), O_RDONLY | O_CLOEXEC)};
  // A failed open and an empty range both give "".
  if (f.fd < 0) return "";
  std::string out(range.length, '\0');
  size_t have = 0;
  while (have < out.size()) {
    const ssize_t got = ::pread(f.fd, out.data() + have, out.size() - have,
                                static_cast<off_t>(range.offset + have));
    if (got < 0 && errno == EINTR) continue;
    // A read of 0 bytes means the file ended early, so the result is cut to the bytes actually
    // read.
    if (got <= 0) break;
    have += static_cast<size_t>(got);
  }
  out.resize(have);
  return out;
}

}  // namespace tv
