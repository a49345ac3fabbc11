// Emulator configurations ("cfgs\" + emulator + ".cfg" in the application folder) and the
// placeholder language that turns a template text into the command line of one catalogue entry.
//
// The launcher splits a command template into arguments first and expands the placeholders inside
// each argument (ExpandEntry over one text), so catalogue text can never become extra arguments.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "shared/record.h"

namespace tv {

// One emulator's configuration (section "Config" of its file). Texts are trimmed.
struct EmuConfig {
  std::string Name;                // emulator name as the catalogue gives it (field 5)
  std::string Exe;                 // program, relative to EmuPath; empty = launch the ROM itself
  std::string Extension;           // ROM file extension with its dot (".zip"); empty when no file
  std::string EmuPath;             // folder, resolved (ResolveAppPath); ends in "\" unless empty
  bool SendRomPath = false;        // pass the ROM as a full path
  bool SendExitKeys = false;       // pass the front end's exit key and button
  std::string CommandLineOptions;  // options for every game; one blank in front when not empty
  bool EmulatorOnCd = false;
  std::string EmulatorVolumeLabel;
  bool RomsOnCd = false;
  std::string RomsVolumeLabel;  // labels separated by ","
  std::string CommandOverride;  // replaces the ROM argument; may hold placeholders
  // True when the file was found and read (a missing file leaves every field empty).
  bool Found = false;
};

// The file of an emulator: application folder + "/cfgs/" + name + ".cfg", looked up without
// regard to case. A name holding "/", "\" or NUL names no file (it would leave the cfgs folder).
std::filesystem::path EmuConfigPath(std::string_view name);

// Loads the configuration of the emulator. A missing file gives an empty record (no extension,
// no program). A file whose first line is not "[Config]" and that has no "[Config]" section is
// an old-style file: it is upgraded in place ("[Config]" put in front, "command line options;"
// turned into "command line options=") and replaced safely; when it cannot be rewritten the
// upgraded text is still used for this load.
EmuConfig LoadEmuConfig(std::string_view name);

// The upgrade of an old-style file's text: the new text, or nothing when the text needs none.
// Lines end with CR LF afterwards. Exposed for tests and fuzzing.
bool EmuConfigNeedsUpgrade(std::string_view text);
std::string UpgradeEmuConfigText(std::string_view text);

// The record from a configuration text (already upgraded), as LoadEmuConfig fills it.
EmuConfig ParseEmuConfig(std::string_view name, std::string_view text);

// What the launch applies to a "Custom" entry after loading cfgs\Custom.cfg: no ROM path, no exit
// keys, no extension, options or program; when field 0 holds a "\", EmuPath = its folder.
void ApplyCustomEntry(EmuConfig& cfg, std::string_view rom);

// Per-game options of section "Command Line Options": the ROM name's value, else (when that is
// empty) the parent's; trimmed; empty when neither exists. Never expanded.
std::string GetCLAOverride(std::string_view emulator, std::string_view rom,
                           std::string_view parent);

// The values the placeholders take besides the entry's own fields.
struct PlaceholderValues {
  std::vector<std::string> RomDirs;  // "%#8": element Val(field 8), element 0 for "CD" or empty
  int64_t hwnd = 0;                  // "%hwnd": the main window's handle
  int32_t xres = 0;                  // "%xres"
  int32_t yres = 0;                  // "%yres"
  float RefRa = 0;                   // "%freq"
  float Bitsa = 0;                   // "%bits"
  std::string caption;               // "%caption": DirCaption of the current directory
  int dirnum = 0;                    // "%dirnum": CurrentDir
  std::string selectedRom;           // the final "%": field 0 of the entry selected on screen
};

// Optional treatment of every value put into the text (the report's file name uses it so that
// catalogue text cannot add folders to the name); nothing when empty.
using PlaceholderValueFilter = std::string (*)(std::string_view);

// Expands every placeholder of text, case-sensitively: "%#0".."%#13" (fields of entry; "%#10"
// to "%#13" are whole placeholders, never "%#1" and a digit), "%#8" the entry's ROM folder,
// "%hwnd", "%xres", "%yres", "%freq", "%bits", "%caption", "%dirnum", "%tab" (a tab, only when
// withTab), and last every "%" still left: values.selectedRom. The text is read once from left
// to right: what a placeholder puts in is never expanded again (a "%" in a description stays).
std::string ExpandEntry(std::string_view text, const RecordView& entry,
                        const PlaceholderValues& values, bool withTab = true,
                        PlaceholderValueFilter filter = nullptr);

// The whole-line form for the entry selected on screen: its own ROM name fills the final "%",
// and "%tab" is not a placeholder.
std::string ExpandSelected(std::string_view text, const RecordView& selected,
                           const PlaceholderValues& values);

}  // namespace tv
