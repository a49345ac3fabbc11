#include "generator/listinfo.h"

#include "generator/categories.h"
#include "generator/run_view.h"
#include "shared/text.h"

namespace tv::gen {
namespace {

// Mid$(s, start, length) with start counting from 1; never reads past the end.
std::string_view Mid(std::string_view s, size_t start, size_t length) {
  if (start == 0 || start > s.size()) return {};
  return s.substr(start - 1, length);
}

// The old Trim: blanks only.
std::string_view TrimBlanks(std::string_view s) {
  size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(' ');
  return s.substr(b, e - b + 1);
}

// Drops the first and last character (the parentheses of "( ... )"); a value of one character
// has nothing inside and gives "".
std::string Inside(const std::string& v) {
  if (v.size() < 2) return {};
  return v.substr(1, v.size() - 2);
}

}  // namespace

std::string CleanListInfoLine(std::string_view raw) {
  std::string out;
  out.reserve(raw.size());
  for (char c : raw) {
    if (c != '\n' && c != '\r' && c != '\t' && c != '"') out += c;
  }
  return std::string(TrimBlanks(out));
}

bool KeptInBlock(std::string_view line) {
  if (line.empty() || line == ")") return false;
  for (std::string_view p : {"history", "rom", "dipswitch", "chip"}) {
    if (line.substr(0, p.size()) == p) return false;
  }
  return true;
}

std::optional<std::string> GetSlot(std::string_view block, std::string_view keyword) {
  if (keyword.empty()) return std::nullopt;
  size_t at = block.find(keyword);
  if (at == std::string_view::npos) return std::nullopt;
  size_t end = block.find_first_of("\r\n", at);
  std::string_view piece = block.substr(at, end == std::string_view::npos ? end : end - at);
  return std::string(TrimBlanks(piece.substr(keyword.size() - 1)));
}

std::string GameStatusFromLine(std::string_view g) {
  std::string s = "Working ";
  s += TrimBlanks(Mid(g, 37, 7));
  s += " Correct Colors ";
  s += TrimBlanks(Mid(g, 45, 7));
  s += " Sound ";
  s += TrimBlanks(Mid(g, 53, 7));
  s += " Flip Screen ";
  s += TrimBlanks(Mid(g, 61, 7));
  return s;
}

std::string DriverSourceFromLine(std::string_view line) {
  return std::string(TrimBlanks(Mid(line, 10, 10)));
}

bool SkipGamelistHeader(LineSource& gamelist) {
  std::string line;
  while (gamelist.ReadLine(line)) {
    if (line.substr(0, 11) == "| Game Name") {
      gamelist.ReadLine(line);
      return true;
    }
  }
  return false;
}

ListInfoCounts ParseListInfoBlocks(LineSource& in, const ListInfoOptions& opt,
                                   std::vector<GameRecord>& out) {
  ListInfoCounts counts;
  std::string current;  // the current line
  std::string raw;
  std::string block;
  bool scanned = false;  // a block start has been found: never scan again in this file
  RunView* view = opt.view;

  for (;;) {
    if (in.AtEnd()) return counts;
    block.clear();
    if (view) view->Pump();

    if (!scanned) {
      while (!in.AtEnd()) {
        in.ReadLine(raw);
        if (raw.find("game (") != std::string::npos ||
            raw.find("resource (") != std::string::npos) {
          scanned = true;
          break;
        }
      }
    }

    while (TrimBlanks(current) != ")" && !in.AtEnd()) {
      in.ReadLine(raw);
      current = CleanListInfoLine(raw);
      if (KeptInBlock(current)) {
        block += "\r\n";
        block += current;
      }
    }
    const bool resource = block.find("resource (") != std::string::npos;
    if (TrimBlanks(current) == ")" && !in.AtEnd()) {
      // The line after a block is read and never kept.
      in.ReadLine(current);
    }

    GameRecord r;
    r[kEmulator] = opt.emulator;
    auto slot = [&](std::string_view keyword, int field) {
      if (auto v = GetSlot(block, keyword)) r[field] = std::move(*v);
    };
    slot("name ", kRom);
    slot("description ", kDescription);
    slot("year ", kYear);
    slot("manufacturer ", kManufacturer);
    slot("cloneof ", kCloneOf);
    if (!opt.mameList) slot("driver (", kDriverStatus);
    slot("video (", kVideo);
    slot("input (", kInput);
    if (r[kCloneOf].empty()) r[kCloneOf] = r[kRom];
    if (r[kYear].empty()) r[kYear] = "????";

    if (opt.categories) opt.categories->Lookup(r);

    if (opt.mameList && !resource) {
      // One line from each lockstep file per game. A file that has run out leaves the source
      // empty and the status "na", as for a source that has no status at all.
      std::string line;
      bool haveDetails = opt.lockstep.details && opt.lockstep.details->ReadLine(line);
      r[kDriverSource] = haveDetails ? DriverSourceFromLine(line) : std::string();
      bool haveStatus = opt.lockstep.gamelist && opt.lockstep.gamelist->ReadLine(line);
      r[kDriverStatus] = haveStatus ? GameStatusFromLine(line) : std::string("na");
      if (!haveDetails || !haveStatus) ++counts.lockstepMissing;
    }
    if (!opt.mameList) {
      r[kDriverStatus] = r[kDriverStatus].empty() ? std::string("na") : Inside(r[kDriverStatus]);
    }
    r[kVideo] = r[kVideo].empty() ? std::string("na") : Trim(Inside(r[kVideo]));
    r[kInput] = r[kInput].empty() ? std::string("na") : Trim(Inside(r[kInput]));
    if (opt.mameList) MarkTooLate(r);

    if (resource) ++counts.resources;
    ++counts.records;
    if (view) view->ShowRecord(r);
    out.push_back(std::move(r));
  }
}

}  // namespace tv::gen
