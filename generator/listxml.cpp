/*
 * Turns MAME's -listxml text into GameRecords, one machine at a time. Feed cuts each chunk into
 * lines and keeps an unfinished last line in carry_ for the next call. It drops lines that hold
 * only one tag of an unused element and hands the rest to expat through Parse. Expat calls State's
 * Start, End and Text handlers, where depth decides the role of each element: a machine opens at
 * depth 2, its fields come from depth 3, and controls come from depth 4. Finish parses the carried
 * rest with final set, and after any parse error Fail stores the message and every later call
 * returns false.
 */
#include "generator/listxml.h"

#include <expat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace tv::gen {
namespace {

// atts is expat's null-terminated array of alternating names and values, so the loop steps by two
// and returns the value of the first matching name, or null.
const char* Attr(const XML_Char** atts, const char* name) {
  for (; *atts; atts += 2) {
    if (std::strcmp(atts[0], name) == 0) return atts[1];
  }
  return nullptr;
}

std::string AttrText(const XML_Char** atts, const char* name) {
  const char* v = Attr(atts, name);
  return v ? std::string(v) : std::string();
}

// Leaves to untouched when the attribute is absent, so a field cleared by BeginMachine stays
// empty.
void AssignAttr(std::string& to, const XML_Char** atts, const char* name) {
  const char* v = Attr(atts, name);
  if (v) to.assign(v);
}

bool AttrIs(const XML_Char** atts, const char* name, const char* value) {
  const char* v = Attr(atts, name);
  return v && std::strcmp(v, value) == 0;
}

// "4" → "joy4way", "vertical2" → "vjoy2way", "" → "joy"; doublejoy/triplejoy likewise.
std::string ControlName(const std::string& type, const std::string& ways) {
  const bool joy = type == "joy" || type == "doublejoy" || type == "triplejoy";
  if (!joy || ways.empty()) return type;
  std::string digits;
  for (char c : ways) {
    if (c >= '0' && c <= '9')
      digits += c;
    else if (!digits.empty())
      break;
  }
  if (digits.empty()) return type;
  const bool vertical = ways.rfind("vertical", 0) == 0;
  return (vertical ? "v" : "") + type + digits + "way";
}

}  // namespace

// Shared by expat's callbacks through the user-data pointer; holds the parser handle and the
// scratch state of the machine being read, which is reset at each machine start.
struct ListXmlReader::State {
  XML_Parser parser = nullptr;
  MachineFn onMachine;
  ListXmlReader* owner = nullptr;
  int depth = 0;
  bool inMachine = false;
  bool runnable = true;
  bool bios = false;
  // Set by a description, year or manufacturer start tag and cleared by every end tag, so text
  // split across several Text calls is appended into one field.
  std::string* capture = nullptr;  // the text element being read

  GameRecord r;
  bool haveDisplay = false;
  std::string video;
  bool haveInput = false;
  std::string players, coins;
  bool service = false, tilt = false;
  std::vector<std::string> controls;
  long buttons = 0;
  bool haveDriver = false;
  bool preliminary = false, noCocktail = false, noSoundHardware = false;
  std::string palette, sound;  // feature status: "", "imperfect" or "unemulated"

  // Every per-machine value is reset here, so nothing from the previous machine leaks into a
  // record whose element lacks an attribute or child.
  void BeginMachine(const XML_Char** atts) {
    inMachine = true;
    // The record's strings keep their storage from one machine to the next.
    for (auto& v : r.f) v.clear();
    AssignAttr(r[kRom], atts, "name");
    AssignAttr(r[kCloneOf], atts, "cloneof");
    AssignAttr(r[kDriverSource], atts, "sourcefile");
    runnable = !AttrIs(atts, "runnable", "no");
    bios = AttrIs(atts, "isbios", "yes");
    haveDisplay = haveInput = haveDriver = false;
    video.clear();
    players.clear();
    coins.clear();
    service = tilt = false;
    controls.clear();
    buttons = 0;
    preliminary = noCocktail = noSoundHardware = false;
    palette.clear();
    sound.clear();
  }

  void MachineChild(const char* name, const XML_Char** atts) {
    if (!std::strcmp(name, "description")) {
      capture = &r[kDescription];
    } else if (!std::strcmp(name, "year")) {
      capture = &r[kYear];
    } else if (!std::strcmp(name, "manufacturer")) {
      capture = &r[kManufacturer];
    } else if (!std::strcmp(name, "display")) {
      // Only the first display element of a machine is used; later ones are ignored.
      if (haveDisplay) return;
      haveDisplay = true;
      std::string rotate = AttrText(atts, "rotate");
      const bool vertical = rotate == "90" || rotate == "270";
      std::string w = AttrText(atts, "width"), h = AttrText(atts, "height");
      if (vertical) std::swap(w, h);
      std::string type = AttrText(atts, "type");
      video = "screen " + (type.empty() ? std::string("unknown") : type) + " orientation " +
              (vertical ? "vertical" : "horizontal");
      if (!w.empty() && !h.empty()) video += " x " + w + " y " + h;
      std::string refresh = AttrText(atts, "refresh");
      if (!refresh.empty()) video += " freq " + refresh;
    } else if (!std::strcmp(name, "input")) {
      haveInput = true;
      players = AttrText(atts, "players");
      coins = AttrText(atts, "coins");
      service = AttrIs(atts, "service", "yes");
      tilt = AttrIs(atts, "tilt", "yes");
    } else if (!std::strcmp(name, "driver")) {
      haveDriver = true;
      preliminary = AttrIs(atts, "status", "preliminary");
      noCocktail = AttrIs(atts, "cocktail", "preliminary");
      noSoundHardware = AttrIs(atts, "nosoundhardware", "yes");
    } else if (!std::strcmp(name, "feature")) {
      const char* type = Attr(atts, "type");
      if (!type) return;
      std::string status = AttrText(atts, "status");
      // A feature without status falls back to its overall attribute.
      if (status.empty()) status = AttrText(atts, "overall");
      if (!std::strcmp(type, "palette")) palette = status;
      if (!std::strcmp(type, "sound")) sound = status;
    }
  }

  void Control(const XML_Char** atts) {
    std::string c = ControlName(AttrText(atts, "type"), AttrText(atts, "ways"));
    if (!c.empty() && std::find(controls.begin(), controls.end(), c) == controls.end()) {
      controls.push_back(c);
    }
    // atol gives 0 for a non-numeric value. Controls with buttons 2 and 6 leave 6.
    if (const char* b = Attr(atts, "buttons")) buttons = std::max(buttons, std::atol(b));
  }

  // A machine with runnable="no" is only counted in skipped_ and never reaches onMachine. Example:
  // status preliminary, palette imperfect and no sound feature give "Working No(1) Correct Colors
  // Close Sound Yes Flip Screen Yes".
  void EndMachine() {
    inMachine = false;
    if (!runnable) {
      ++owner->skipped_;
      return;
    }
    r[kEmulator] = "MAME";
    if (r[kCloneOf].empty()) r[kCloneOf] = r[kRom];
    if (r[kYear].empty()) r[kYear] = "????";
    if (bios) {
      r[kDriverStatus].clear();
      r[kDriverSource].clear();
    } else if (haveDriver) {
      auto level = [](const std::string& s, const char* no, const char* partly) {
        return s == "unemulated" ? no : s == "imperfect" ? partly : "Yes";
      };
      r[kDriverStatus] = std::string("Working ") + (preliminary ? "No(1)" : "Yes") +
                         " Correct Colors " + level(palette, "No", "Close") + " Sound " +
                         (noSoundHardware ? "None" : level(sound, "No", "Partial")) +
                         " Flip Screen " + (noCocktail ? "No" : "Yes");
    } else {
      r[kDriverStatus] = "na";
    }
    r[kVideo] = haveDisplay ? video : "na";
    if (haveInput) {
      // Example: players 2, one joy8way control, buttons 3 and coins 1 give "players 2 control
      // joy8way buttons 3 coins 1".
      std::string in = "players " + (players.empty() ? std::string("0") : players);
      for (const auto& c : controls) in += " control " + c;
      in += " buttons " + std::to_string(buttons);
      if (!coins.empty()) in += " coins " + coins;
      if (service) in += " service yes";
      if (tilt) in += " tilt yes";
      r[kInput] = in;
    } else {
      r[kInput] = "na";
    }
    ++owner->machines_;
    // onMachine receives the reused record by reference; BeginMachine clears it for the next
    // machine, so the callee must copy what it keeps.
    onMachine(r);
  }

  static void XMLCALL Start(void* data, const XML_Char* name, const XML_Char** atts) {
    auto* s = static_cast<State*>(data);
    ++s->depth;
    // Depth 2 is a child of the root element; both "machine" and "game" open a record, and any
    // other element at that depth is ignored.
    if (s->depth == 2) {
      if (!std::strcmp(name, "machine") || !std::strcmp(name, "game")) s->BeginMachine(atts);
    } else if (s->inMachine && s->depth == 3) {
      s->MachineChild(name, atts);
    } else if (s->inMachine && s->depth == 4 && s->haveInput && !std::strcmp(name, "control")) {
      s->Control(atts);
    }
  }

  static void XMLCALL End(void* data, const XML_Char* name) {
    auto* s = static_cast<State*>(data);
    s->capture = nullptr;
    // inMachine stops a non-machine element at depth 2 from building a record.
    if (s->depth == 2 && s->inMachine) s->EndMachine();
    --s->depth;
  }

  static void XMLCALL Text(void* data, const XML_Char* text, int len) {
    auto* s = static_cast<State*>(data);
    if (s->capture) s->capture->append(text, static_cast<size_t>(len));
  }
};

ListXmlReader::ListXmlReader(MachineFn onMachine) : state_(std::make_unique<State>()) {
  state_->onMachine = std::move(onMachine);
  state_->owner = this;
  state_->parser = XML_ParserCreate(nullptr);
  // state_ is heap-held, so the pointer given to expat stays valid for the reader's lifetime.
  XML_SetUserData(state_->parser, state_.get());
  XML_SetElementHandler(state_->parser, State::Start, State::End);
  XML_SetCharacterDataHandler(state_->parser, State::Text);
}

ListXmlReader::~ListXmlReader() {
  XML_ParserFree(state_->parser);
}

bool ListXmlReader::Fail() {
  failed_ = true;
  XML_Parser p = state_->parser;
  error_ = std::string("XML error: ") + XML_ErrorString(XML_GetErrorCode(p));
  // r is cleared only when the next machine starts, so the name shown may be that of the machine
  // in progress or of the last one completed.
  if (!state_->r[kRom].empty()) error_ += " (in or after machine " + state_->r[kRom] + ")";
  return false;
}

namespace {

// Elements (and their end tags) that never reach a record, none of them holding one that does.
// Asked once per line of MAME's output, so it compares with at most four names of the same length.
bool UnusedTag(std::string_view n) {
  // Switching on the length first limits each call to a few comparisons of equal-length names.
  switch (n.size()) {
    case 3:
      return n == "rom";
    case 4:
      return n == "chip" || n == "disk" || n == "port" || n == "slot";
    case 5:
      return n == "sound";
    case 6:
      return n == "analog" || n == "device" || n == "sample";
    case 7:
      return n == "biosset";
    case 8:
      return n == "adjuster" || n == "dipvalue" || n == "instance";
    case 9:
      return n == "condition" || n == "dipswitch" || n == "extension" || n == "ramoption";
    case 10:
      return n == "device_ref" || n == "slotoption";
    case 11:
      return n == "confsetting" || n == "diplocation";
    case 12:
      return n == "conflocation" || n == "softwarelist";
    case 13:
      return n == "configuration";
    default:
      return false;
  }
}

// True when the line is one tag of an unused element and nothing else.
bool DroppableLine(const char* p, size_t n) {
  size_t i = 0;
  while (i < n && (p[i] == ' ' || p[i] == '\t')) ++i;
  size_t end = n;
  while (end > i && (p[end - 1] == '\n' || p[end - 1] == '\r' || p[end - 1] == ' ')) --end;
  // At least three characters guarantee that p[i + 1] exists. Trailing CR, LF and blanks were
  // stripped, so "  <rom name=\"a\"/>\r\n" qualifies, and "</rom>" is read by skipping its slash.
  if (end - i < 3 || p[i] != '<' || p[end - 1] != '>') return false;
  size_t nameStart = i + 1 + (p[i + 1] == '/');
  size_t j = nameStart;
  while (j < end && p[j] != ' ' && p[j] != '>' && p[j] != '/') ++j;
  if (!UnusedTag(std::string_view(p + nameStart, j - nameStart))) return false;
  // A second tag on the line is kept for the parser.
  return std::memchr(p + i + 1, '<', end - i - 1) == nullptr;
}

}  // namespace

void ListXmlReader::FilterLine(const char* line, size_t size) {
  if (!DroppableLine(line, size)) filtered_.append(line, size);
}

// XML_Parse takes an int length, so very large input is passed in slices, and only the last slice
// carries final.
bool ListXmlReader::Parse(const char* data, size_t size, bool final) {
  do {
    // XML_Parse takes an int length.
    int n = static_cast<int>(std::min<size_t>(size, 1 << 30));
    if (XML_Parse(state_->parser, data, n, final && static_cast<size_t>(n) == size) ==
        XML_STATUS_ERROR) {
      return Fail();
    }
    data += n;
    size -= static_cast<size_t>(n);
  } while (size > 0);
  return true;
}

// Example: a chunk ending in "<descr" leaves that piece in carry_. The next chunk's first line end
// completes it, and a chunk with no line end at all is only appended. When every line was dropped,
// the parser is not called.
bool ListXmlReader::Feed(const char* data, size_t size) {
  if (failed_) return false;
  filtered_.clear();
  const char* end = data + size;
  const char* p = data;
  if (!carry_.empty()) {
    const char* nl = static_cast<const char*>(std::memchr(p, '\n', size));
    if (!nl) {
      carry_.append(p, size);
      return true;
    }
    carry_.append(p, static_cast<size_t>(nl + 1 - p));
    FilterLine(carry_.data(), carry_.size());
    carry_.clear();
    p = nl + 1;
  }
  while (p < end) {
    const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    if (!nl) {
      carry_.assign(p, static_cast<size_t>(end - p));
      break;
    }
    FilterLine(p, static_cast<size_t>(nl + 1 - p));
    p = nl + 1;
  }
  return filtered_.empty() || Parse(filtered_.data(), filtered_.size(), false);
}

// The rest is parsed even when empty, with final set, so expat reports unclosed elements as an
// error.
bool ListXmlReader::Finish() {
  if (failed_) return false;
  // A last line without a line end is never dropped: it may be cut off.
  std::string rest;
  rest.swap(carry_);
  return Parse(rest.data(), rest.size(), true);
}

}  // namespace tv::gen
