/*
 * Finds, upgrades and reads an emulator's configuration file, and expands the placeholder language
 * of templates. LoadEmuConfig locates the file through EmuConfigPath and rewrites an old-style
 * text once through EmuConfigNeedsUpgrade and UpgradeEmuConfigText. It then parses the result with
 * ParseEmuConfig. ExpandEntry scans a template once, left to right, replacing field, named and
 * bare "%" placeholders with values from the entry and PlaceholderValues, each optionally passed
 * through a filter.
 */
#include "frontend/core/emu_config.h"

#include <cstdio>
#include <system_error>

#include "frontend/core/list_files.h"
#include "shared/ini.h"
#include "shared/log.h"
#include "shared/paths.h"
#include "shared/safe_file.h"
#include "shared/text.h"
#include "shared/val.h"

namespace fs = std::filesystem;

namespace tv {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool ValidEmulatorName(std::string_view name) {
  // The view has three characters so that it includes the NUL; a plain literal would stop at it.
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

// A single-precision number as text, as the old program printed one ("60", "59.94").
std::string SingleNumberText(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  return buf;
}

bool On(const IniFile& ini, std::string_view key) {
  // A key is on when its text reads as a nonzero number; a missing key reads "0" and is off.
  return Val(ini.Get("Config", key, "0")) != 0;
}

}  // namespace

fs::path EmuConfigPath(std::string_view name) {
  if (!ValidEmulatorName(name)) return {};
  fs::path exact = fs::path(AppPath()) / "cfgs" / (std::string(name) + ".cfg");
  if (auto found = FindFileNoCase(exact)) return *found;
  return exact;
}

bool EmuConfigNeedsUpgrade(std::string_view text) {
  bool first = true;
  bool needs = false;
  bool hasSection = false;
  ForEachLine(text, [&](std::string_view line) {
    // The mark is stripped only from the first line and before trimming, so a file that starts
    // with it and then "[Config]" is not taken as old.
    if (first && line.substr(0, kBom.size()) == kBom) line.remove_prefix(kBom.size());
    std::string_view t = TrimView(line);
    // The first-line test is case-sensitive but the section test below is not. Example: a first
    // line "[config]" sets needs, but it also sets hasSection, so no upgrade happens.
    if (first) needs = t != "[Config]";
    first = false;
    // A file that already has its section further down is not an old file: putting a second,
    // empty "[Config]" in front of it would hide every key.
    if (EqualsNoCase(t, "[Config]")) hasSection = true;
    return true;
  });
  if (first) return true;  // an empty file has no section line
  return needs && !hasSection;
}

std::string UpgradeEmuConfigText(std::string_view text) {
  // Every line gets CR LF whatever its old ending. Only the semicolon form of the options key is
  // renamed.
  std::string out = "[Config]\r\n";
  out.reserve(text.size() + 16);
  ForEachLine(text, [&](std::string_view line) {
    out += ReplaceAll(line, "command line options;", "command line options=");
    out += "\r\n";
    return true;
  });
  return out;
}

EmuConfig ParseEmuConfig(std::string_view name, std::string_view text) {
  IniFile ini = IniFile::Parse(text);
  EmuConfig c;
  c.Found = true;
  c.Name = std::string(name);
  c.Extension = Trim(ini.Get("Config", "extension", ".zip"));
  c.EmuPath = ResolveAppPath(ini.Get("Config", "path", ""));
  c.Exe = Trim(ini.Get("Config", "exe", ""));
  c.SendRomPath = On(ini, "send rom path");
  c.SendExitKeys = On(ini, "send exit keys");
  c.CommandLineOptions = Trim(ini.Get("Config", "command line options", ""));
  c.EmulatorOnCd = On(ini, "emulator is on a cd");
  c.RomsOnCd = On(ini, "roms are on a cd");
  c.EmulatorVolumeLabel = Trim(ini.Get("Config", "Emulator Volume Label", ""));
  c.RomsVolumeLabel = Trim(ini.Get("Config", "Roms Volume Label", ""));
  c.CommandOverride = Trim(ini.Get("Config", "Command Override", ""));
  if (!c.CommandLineOptions.empty()) c.CommandLineOptions.insert(0, " ");
  c.EmuPath = ResolveAppPath(c.EmuPath);
  return c;
}

EmuConfig LoadEmuConfig(std::string_view name) {
  EmuConfig empty;
  fs::path file = EmuConfigPath(name);
  std::error_code ec;
  // An invalid name or a path that is not a regular file returns the default record, whose Found
  // is false.
  if (file.empty() || !fs::is_regular_file(file, ec)) return empty;
  std::string text;
  if (!ReadWholeFile(file, text)) {
    Log("cannot read emulator configuration " + file.string());
    return empty;
  }
  // A failed rewrite is only logged; the upgraded text is still parsed, so this load sees what the
  // file should hold.
  if (EmuConfigNeedsUpgrade(text)) {
    text = UpgradeEmuConfigText(text);
    std::string error;
    if (ReplaceFileContents(file, text, &error)) {
      Log("upgraded emulator configuration " + file.string());
    } else {
      Log("cannot upgrade emulator configuration: " + error);
    }
  }
  return ParseEmuConfig(name, text);
}

void ApplyCustomEntry(EmuConfig& cfg, std::string_view rom) {
  cfg.SendRomPath = false;
  cfg.SendExitKeys = false;
  cfg.Extension.clear();
  cfg.CommandLineOptions.clear();
  cfg.Exe.clear();
  size_t last = rom.rfind('\\');
  if (last != std::string_view::npos) cfg.EmuPath = std::string(rom.substr(0, last + 1));
}

std::string GetCLAOverride(std::string_view emulator, std::string_view rom,
                           std::string_view parent) {
  fs::path file = EmuConfigPath(emulator);
  if (file.empty()) return {};
  IniFile ini = IniFile::Load(file);
  std::string v = Trim(ini.Get("Command Line Options", rom, ""));
  if (v.empty()) v = Trim(ini.Get("Command Line Options", parent, ""));
  return v;
}

std::string ExpandEntry(std::string_view text, const RecordView& entry,
                        const PlaceholderValues& values, bool withTab,
                        PlaceholderValueFilter filter) {
  std::string out;
  out.reserve(text.size() + 64);
  auto put = [&](std::string_view v) {
    if (filter) {
      out += filter(v);
    } else {
      out += v;
    }
  };
  auto startsAt = [&](size_t i, std::string_view p) { return text.substr(i, p.size()) == p; };
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c != '%') {
      out += c;
      ++i;
      continue;
    }
    // Example: "%#12" is field 12 with length 4, while "%#14" is field 1 followed by a literal 4.
    if (startsAt(i, "%#") && i + 2 < text.size() && text[i + 2] >= '0' && text[i + 2] <= '9') {
      int field = text[i + 2] - '0';
      size_t len = 3;
      // "%#10" to "%#13" are whole placeholders, never "%#1" and a digit.
      if (field == 1 && i + 3 < text.size() && text[i + 3] >= '0' && text[i + 3] <= '3') {
        field = 10 + (text[i + 3] - '0');
        len = 4;
      }
      if (field == kRomFolder) {
        // This field holds an index into values.RomDirs, read as a number; an index out of range
        // puts nothing.
        double index = Val(entry[kRomFolder]);
        if (index >= 0 && index < static_cast<double>(values.RomDirs.size())) {
          put(values.RomDirs[static_cast<size_t>(index)]);
        }
      } else {
        put(entry[field]);
      }
      i += len;
      continue;
    }
    struct Named {
      std::string_view name;
      int which;
    };
    static constexpr Named kNamed[] = {{"%hwnd", 0}, {"%xres", 1},    {"%yres", 2},   {"%freq", 3},
                                       {"%bits", 4}, {"%caption", 5}, {"%dirnum", 6}, {"%tab", 7}};
    bool done = false;
    for (const Named& n : kNamed) {
      // When withTab is off, "%tab" matches nothing here and falls to the bare "%" below, giving
      // the ROM name followed by a literal "tab".
      if (!startsAt(i, n.name) || (n.which == 7 && !withTab)) continue;
      switch (n.which) {
        case 0:
          put(std::to_string(values.hwnd));
          break;
        case 1:
          put(std::to_string(values.xres));
          break;
        case 2:
          put(std::to_string(values.yres));
          break;
        case 3:
          put(SingleNumberText(values.RefRa));
          break;
        case 4:
          put(SingleNumberText(values.Bitsa));
          break;
        case 5:
          put(values.caption);
          break;
        case 6:
          put(std::to_string(values.dirnum));
          break;
        case 7:
          out += '\t';
          break;
      }
      i += n.name.size();
      done = true;
      break;
    }
    if (done) continue;
    // A bare "%" consumes one character, so "%%" gives the ROM name twice.
    put(values.selectedRom);  // every "%" left is the ROM name
    ++i;
  }
  return out;
}

std::string ExpandSelected(std::string_view text, const RecordView& selected,
                           const PlaceholderValues& values) {
  PlaceholderValues v = values;
  v.selectedRom = selected[kRom];
  return ExpandEntry(text, selected, v, false);
}

}  // namespace tv
