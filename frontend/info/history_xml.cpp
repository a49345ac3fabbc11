#include "frontend/info/history_xml.h"

#include <expat.h>

#include <algorithm>
#include <cstring>

namespace tv {

namespace {

constexpr size_t kChunk = 1 << 20;

}  // namespace

struct XmlHistoryBuilder::State {
  XML_Parser parser = nullptr;
  XmlHistoryIndex index;
  uint64_t fed = 0;      // bytes handed over so far
  uint64_t skipped = 0;  // bytes of <text> contents the parser was spared so far
  bool failed = false;
  // Where the parse is: inside an <entry>, its <systems>, its <text> (from textStart).
  int depth = 0;
  int entryDepth = -1;
  int systemsDepth = -1;
  int textDepth = -1;
  uint64_t textStart = 0;
  bool textSkipped = false;  // the open <text>'s contents were found by the scan, not the parser
  int64_t entry = -1;        // number of the open entry

  // The bytes not handled yet, from file offset pendingAt, and whether they lie inside the
  // contents of an entry's <text> (which are skipped up to "</text").
  std::string pending;
  uint64_t pendingAt = 0;
  bool inText = false;

  // File offset of the parser's current position (the parser never saw the skipped contents).
  uint64_t FileOffset(XML_Index parserIndex) const {
    return static_cast<uint64_t>(std::max<XML_Index>(parserIndex, 0)) + skipped;
  }
  void SetText(uint64_t end) {
    index.entries_[static_cast<size_t>(entry)] = {textStart, end > textStart ? end - textStart : 0};
  }
  void Parse(const char* data, size_t size, bool final) {
    if (failed) return;
    // Pieces are well below 2 GB (the parser takes an int length).
    if (XML_Parse(parser, data, static_cast<int>(size), final) != XML_STATUS_OK) Fail();
  }
  void Fail() {
    failed = true;
    index.error_ = std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " at line " +
                   std::to_string(XML_GetCurrentLineNumber(parser));
    // An entry cut off inside its text keeps what was there.
    if (textDepth >= 0 && entry >= 0 && !textSkipped)
      SetText(FileOffset(XML_GetCurrentByteIndex(parser)));
    textDepth = -1;
  }
  void Pump(bool atEnd);
};

namespace {

constexpr std::string_view kTextOpen = "<text", kTextClose = "</text";

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

// The contents of an entry's <text> (nearly all of the file) never reach the parser: a scan finds
// the start tag, hands the parser everything up to its end, and then looks for "</text" itself.
// The parser still sees every element, so the structure is checked as before.
void XmlHistoryBuilder::State::Pump(bool atEnd) {
  size_t pos = 0;
  const std::string_view all(pending);
  while (!failed && pos < all.size()) {
    const std::string_view rest = all.substr(pos);
    if (inText) {
      const size_t close = rest.find(kTextClose);
      if (close == std::string_view::npos) {
        // Keep what could be the start of "</text".
        const size_t keep = atEnd ? 0 : std::min(rest.size(), kTextClose.size() - 1);
        skipped += rest.size() - keep;
        pos = all.size() - keep;
        if (atEnd) SetText(pendingAt + all.size());
        break;
      }
      SetText(pendingAt + pos + close);
      skipped += close;
      pos += close;
      inText = false;
      continue;
    }
    size_t open = rest.find(kTextOpen);
    while (open != std::string_view::npos && open + kTextOpen.size() < rest.size() &&
           rest[open + kTextOpen.size()] != '>' && !IsBlank(rest[open + kTextOpen.size()]))
      open = rest.find(kTextOpen, open + 1);
    const size_t gt = open == std::string_view::npos ? open : rest.find('>', open);
    if (gt == std::string_view::npos) {
      // No whole start tag here: parse what cannot belong to one and keep the rest.
      size_t keep = open != std::string_view::npos ? rest.size() - open
                                                   : std::min(rest.size(), kTextOpen.size());
      if (atEnd || keep > (1u << 16)) keep = 0;
      Parse(rest.data(), rest.size() - keep, false);
      pos = all.size() - keep;
      break;
    }
    Parse(rest.data(), gt + 1, false);
    pos += gt + 1;
    // An entry's <text> (not an empty <text/>) has begun: skip its contents.
    if (!failed && textDepth >= 0 && entry >= 0 && rest[gt - 1] != '/') {
      textStart = pendingAt + pos;
      textSkipped = true;
      inText = true;
    }
  }
  pendingAt += pos;
  pending.erase(0, pos);
}

namespace {

using State = XmlHistoryBuilder::State;

const char* Attribute(const XML_Char** atts, const char* name) {
  for (int i = 0; atts[i]; i += 2)
    if (std::strcmp(atts[i], name) == 0) return atts[i + 1];
  return nullptr;
}

void OnStart(void* data, const XML_Char* name, const XML_Char** atts) {
  auto& s = *static_cast<State*>(data);
  ++s.depth;
  if (std::strcmp(name, "entry") == 0 && s.entryDepth < 0) {
    s.entryDepth = s.depth;
    s.entry = static_cast<int64_t>(s.index.entries_.size());
    s.index.entries_.push_back({});
  } else if (s.entryDepth < 0) {
    return;
  } else if (std::strcmp(name, "systems") == 0 && s.depth == s.entryDepth + 1) {
    s.systemsDepth = s.depth;
  } else if (std::strcmp(name, "system") == 0 && s.systemsDepth >= 0 &&
             s.depth == s.systemsDepth + 1) {
    if (const char* game = Attribute(atts, "name"))
      s.index.names_.Add(game, static_cast<uint32_t>(s.entry));
  } else if (std::strcmp(name, "text") == 0 && s.depth == s.entryDepth + 1 && s.textDepth < 0) {
    s.textDepth = s.depth;
    s.textSkipped = false;
    s.textStart = s.FileOffset(XML_GetCurrentByteIndex(s.parser)) +
                  static_cast<uint64_t>(XML_GetCurrentByteCount(s.parser));
  }
}

void OnEnd(void* data, const XML_Char*) {
  auto& s = *static_cast<State*>(data);
  if (s.depth == s.textDepth) {
    // Skipped contents were placed by the scan. An empty element (<text/>) ends before its
    // contents would begin.
    if (!s.textSkipped) s.SetText(s.FileOffset(XML_GetCurrentByteIndex(s.parser)));
    s.textSkipped = false;
    s.textDepth = -1;
  } else if (s.depth == s.systemsDepth) {
    s.systemsDepth = -1;
  } else if (s.depth == s.entryDepth) {
    s.entryDepth = -1;
    s.entry = -1;
  }
  --s.depth;
}

void OnXmlDecl(void* data, const XML_Char*, const XML_Char* encoding, int) {
  auto& s = *static_cast<State*>(data);
  if (encoding) s.index.encoding_ = encoding;
}

}  // namespace

std::optional<ByteRange> XmlHistoryIndex::Find(std::string_view game) const {
  auto entry = names_.Find(game);
  if (!entry) return std::nullopt;
  return entries_[*entry];
}

size_t XmlHistoryIndex::MemoryBytes() const {
  return entries_.capacity() * sizeof(ByteRange) + names_.MemoryBytes();
}

XmlHistoryBuilder::XmlHistoryBuilder() : state_(new State) {
  state_->parser = XML_ParserCreate(nullptr);
  XML_SetUserData(state_->parser, state_);
  XML_SetElementHandler(state_->parser, OnStart, OnEnd);
  XML_SetXmlDeclHandler(state_->parser, OnXmlDecl);
}

XmlHistoryBuilder::~XmlHistoryBuilder() {
  if (state_->parser) XML_ParserFree(state_->parser);
  delete state_;
}

void XmlHistoryBuilder::Feed(std::string_view chunk) {
  State& s = *state_;
  if (s.failed || chunk.empty()) return;
  s.fed += chunk.size();
  s.pending.append(chunk);
  s.Pump(false);
}

uint64_t XmlHistoryBuilder::Fed() const {
  return state_->fed;
}

XmlHistoryIndex XmlHistoryBuilder::Finish() {
  State& s = *state_;
  s.Pump(true);
  s.Parse("", 0, true);
  s.index.names_.Finish();
  s.index.entries_.shrink_to_fit();
  return std::move(s.index);
}

bool BuildXmlHistoryIndex(const std::filesystem::path& file, XmlHistoryIndex& index,
                          std::string* error) {
  XmlHistoryBuilder builder;
  std::string readError;
  const bool ok = ReadInChunks(
      file, [&builder](std::string_view c) { builder.Feed(c); }, &readError);
  // A read error part way ends the file where it happened; only a file that cannot be opened
  // has no index at all.
  if (!ok && builder.Fed() == 0) {
    if (error) *error = readError;
    return false;
  }
  index = builder.Finish();
  return true;
}

namespace {

void OnText(void* data, const XML_Char* s, int len) {
  static_cast<std::string*>(data)->append(s, static_cast<size_t>(len));
}

}  // namespace

std::string DecodeXmlText(std::string_view raw, const std::string& encoding) {
  std::string out;
  XML_Parser p = XML_ParserCreate(encoding.empty() ? nullptr : encoding.c_str());
  if (!p) return out;
  XML_SetUserData(p, &out);
  XML_SetCharacterDataHandler(p, OnText);
  // The contents alone are not a document: frame them in an element of their own. Pieces are
  // parsed in turn so that no copy of the whole text is made.
  constexpr std::string_view kOpen = "<t>", kClose = "</t>";
  bool ok = XML_Parse(p, kOpen.data(), static_cast<int>(kOpen.size()), 0) == XML_STATUS_OK;
  for (size_t at = 0; ok && at < raw.size(); at += kChunk) {
    const std::string_view piece = raw.substr(at, kChunk);
    ok = XML_Parse(p, piece.data(), static_cast<int>(piece.size()), 0) == XML_STATUS_OK;
  }
  if (ok && XML_Parse(p, kClose.data(), static_cast<int>(kClose.size()), 1) != XML_STATUS_OK &&
      std::string_view(out).ends_with(kClose))
    out.resize(out.size() - kClose.size());  // a cut-off CDATA section took the frame's end as text
  XML_ParserFree(p);
  return out;
}

}  // namespace tv
