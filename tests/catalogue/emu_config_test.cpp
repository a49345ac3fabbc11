// Emulator configuration files, their upgrade, per-game options and placeholders.
#include "frontend/core/emu_config.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/catalogue/temp_app.h"

namespace tv {
namespace {

using testing::TempApp;

TEST(EmuConfig, OldFileIsUpgradedInPlaceAndThenReadsNormally) {
  TempApp app;
  app.Write("cfgs/mame.cfg", "extension=.zip\nexe=mame.exe\ncommand line options;-nosound\n");
  // An upper-case emulator name still finds the lower-case file. Having no section line, the file
  // is rewritten in place: a "[Config]" header goes first, LF endings become CR LF, and "command
  // line options;" becomes "command line options=".
  EmuConfig c = LoadEmuConfig("MAME");
  EXPECT_EQ(app.Read("cfgs/mame.cfg"),
            "[Config]\r\nextension=.zip\r\nexe=mame.exe\r\ncommand line options=-nosound\r\n");
  EXPECT_TRUE(c.Found);
  EXPECT_EQ(c.Name, "MAME");
  EXPECT_EQ(c.Exe, "mame.exe");
  // The options value comes back with one leading space added.
  EXPECT_EQ(c.CommandLineOptions, " -nosound");
  std::string before = app.Read("cfgs/mame.cfg");
  // A second load, in another case, sees the header and leaves the file byte for byte as it was.
  LoadEmuConfig("mame");
  EXPECT_EQ(app.Read("cfgs/mame.cfg"), before);
}

TEST(EmuConfig, UpgradeDecision) {
  struct Case {
    std::string_view text;
    bool upgrade;
  } cases[] = {
      {"[Config]\r\nexe=a\r\n", false},
      {"  [Config]  \nexe=a\n", false},
      {"\xEF\xBB\xBF[Config]\nexe=a\n", false},
      {"", true},
      {"exe=a\n", true},
      {"command line options;-x\n", true},
      // A section further down: a second, empty "[Config]" in front would hide every key.
      {"\n[config]\nexe=a\n", false},
      {"; note\n[Config]\nexe=a\n", false},
  };
  // An upgrade is needed only when no section line is found at all. Surrounding spaces, three
  // bytes ahead of the header, a lower-case header, or a blank line or ";" comment before it all
  // still count as having one.
  for (const auto& c : cases) EXPECT_EQ(EmuConfigNeedsUpgrade(c.text), c.upgrade) << c.text;
  // Empty text gets the bare header and nothing more.
  EXPECT_EQ(UpgradeEmuConfigText(""), "[Config]\r\n");
}

TEST(EmuConfig, KeysDefaultsAndConversions) {
  TempApp app;
  app.Write("cfgs/Other.cfg",
            "[Config]\r\npath=\\emus\\other\r\nexe= other.exe \r\nsend rom path=1\r\n"
            "send exit keys=True\r\nroms are on a cd=-1\r\nemulator is on a cd=0\r\n"
            "Emulator Volume Label=EMUDISC\\bin\r\nRoms Volume Label=A,B\r\n"
            "Command Override=\"%#0.bin\"\r\n");
  // The lower-case name finds Other.cfg.
  EmuConfig c = LoadEmuConfig("other");
  // The extension key is absent here, so the default applies.
  EXPECT_EQ(c.Extension, ".zip");  // default
  // A path starting with a backslash is joined to AppPath() with a further backslash between them,
  // and it gets a trailing backslash.
  EXPECT_EQ(c.EmuPath, AppPath() + "\\\\emus\\other\\");
  // The exe value " other.exe " is trimmed.
  EXPECT_EQ(c.Exe, "other.exe");
  // Flags are read as numbers: "1" and "-1" are true, "0" is false, and text that is no number
  // gives false.
  EXPECT_TRUE(c.SendRomPath);
  EXPECT_FALSE(c.SendExitKeys);  // "True" is not a number
  EXPECT_TRUE(c.RomsOnCd);
  EXPECT_FALSE(c.EmulatorOnCd);
  EXPECT_EQ(c.EmulatorVolumeLabel, "EMUDISC\\bin");
  EXPECT_EQ(c.RomsVolumeLabel, "A,B");
  // The surrounding double quotes are stripped from the override.
  EXPECT_EQ(c.CommandOverride, "%#0.bin");
  EXPECT_EQ(c.CommandLineOptions, "");

  app.Write("cfgs/drive.cfg", "[Config]\r\npath=C:\\Emu\r\nextension=\r\n");
  EmuConfig d = LoadEmuConfig("drive");
  // A path with a drive letter is kept as written, with only a trailing backslash added.
  EXPECT_EQ(d.EmuPath, "C:\\Emu\\");
  EXPECT_EQ(d.Extension, "");  // present but empty stays empty
}

TEST(EmuConfig, MissingUnsafeOrUnreadableFilesGiveAnEmptyRecord) {
  TempApp app;
  app.Write("elsewhere.cfg", "extension=.zip\n");
  // A name with ".." and either slash does not reach elsewhere.cfg one folder up. The load reports
  // nothing found, and the fields stay empty.
  for (auto name : {"nothing", "../elsewhere", "..\\elsewhere"}) {
    EmuConfig c = LoadEmuConfig(name);
    EXPECT_FALSE(c.Found) << name;
    EXPECT_EQ(c.Extension, "") << name;
  }
  EXPECT_EQ(app.Read("elsewhere.cfg"), "extension=.zip\n");  // never upgraded from outside cfgs
  // A folder named folder.cfg is not read as a configuration.
  std::filesystem::create_directories(app.path("cfgs/folder.cfg"));
  EXPECT_FALSE(LoadEmuConfig("folder").Found);
}

// An old file the program may not upgrade (its folder read-only) is still read as it is. Root
// writes anywhere, so as root the load runs in a child process that has given up root.
TEST(EmuConfig, ReadOnlyOldFileStillLoads) {
  TempApp app;
  app.Write("cfgs/ro.cfg", "extension=.bin\n");
  ::chmod(app.dir().c_str(), 0755);
  ::chmod(app.path("cfgs").c_str(), 0555);
  ::chmod(app.path("cfgs/ro.cfg").c_str(), 0444);
  // The check passes when ".bin" is read even though neither the folder nor the file can be
  // written to upgrade it.
  auto load = [] { return LoadEmuConfig("ro").Extension == ".bin"; };
  if (::geteuid() != 0) {
    EXPECT_TRUE(load());
  } else {
    // The child drops root and reports through its exit code: 0 means loaded, 1 means read wrong,
    // 2 means root could not be dropped.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      constexpr uid_t kNobody = 65534;
      // The group is changed first, because once the user id is given up the process can no longer
      // change its group.
      const bool dropped = ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
      ::_exit(!dropped ? 2 : load() ? 0 : 1);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    // WIFEXITED rules out a signal before the exit code is read.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
  }
  ::chmod(app.path("cfgs").c_str(), 0755);
  // With write access to cfgs restored, the file still has its old text, so no upgrade was
  // written.
  EXPECT_EQ(app.Read("cfgs/ro.cfg"), "extension=.bin\n");
}

TEST(EmuConfig, PerGameOptionsFallBackToTheParent) {
  TempApp app;
  app.Write("cfgs/mame.cfg",
            "[Config]\r\n[Command Line Options]\r\npacman= -ror %#1 \r\nmspacman=\r\n");
  // "puckman" has no key, so the parent's key "pacman" is used, with its surrounding spaces
  // trimmed.
  EXPECT_EQ(GetCLAOverride("MAME", "puckman", "pacman"), "-ror %#1");
  // A game whose key is present but empty also falls back to the parent.
  EXPECT_EQ(GetCLAOverride("MAME", "mspacman", "pacman"), "-ror %#1");
  EXPECT_EQ(GetCLAOverride("MAME", "galaga", "galaga"), "");
  // With no configuration file for the emulator, the override is empty.
  EXPECT_EQ(GetCLAOverride("none", "pacman", "pacman"), "");
}

TEST(Placeholders, ExpansionTable) {
  GameRecord e;
  // Each field holds "f" and its index, so an expansion shows which field it read.
  for (int i = 0; i < kFieldCount; ++i) e[i] = "f" + std::to_string(i);
  // Field 8 is "1", so "%#8" expands to RomDirs[1].
  e[kRomFolder] = "1";
  PlaceholderValues v;
  v.RomDirs = {"C:\\roms\\", "D:\\more\\"};
  v.hwnd = 4242;
  v.xres = 640;
  v.yres = 480;
  v.RefRa = 59.94f;
  v.Bitsa = 32;
  v.caption = "All Games";
  v.dirnum = 3;
  v.selectedRom = "sel";
  struct Case {
    std::string_view text;
    std::string entry;     // ExpandEntry
    std::string selected;  // ExpandSelected (its own ROM name fills "%")
  } cases[] = {
      {"%", "sel", "f0"},
      {"%#12%#1", "f12f1", "f12f1"},
      {"%#10%#11%#13%#9%#0", "f10f11f13f9f0", "f10f11f13f9f0"},
      {"%#14", "f14", "f14"},  // "%#1" and a 4
      {"%#8", "D:\\more\\", "D:\\more\\"},
      {"-w %xres -h %yres -r %freq -b %bits -x %hwnd", "-w 640 -h 480 -r 59.94 -b 32 -x 4242",
       "-w 640 -h 480 -r 59.94 -b 32 -x 4242"},
      {"%caption.txt %dirnum", "All Games.txt 3", "All Games.txt 3"},
      {"a%tabb", "a\tb", "af0tabb"},
      {"%Caption %#", "selCaption sel#", "f0Caption f0#"},
      {"100%", "100sel", "100f0"},
  };
  // "%#12%#1" reads two digits when they name a field. "%#14" reads "%#1" and then a literal 4,
  // since 14 is past the fields. "%tab" becomes a tab only in ExpandEntry. "%Caption" is no
  // placeholder, so only the bare "%" expands and "Caption" stays. A lone "%" at the end also
  // expands.
  for (const auto& c : cases) {
    EXPECT_EQ(ExpandEntry(c.text, e, v), c.entry) << c.text;
    EXPECT_EQ(ExpandSelected(c.text, e, v), c.selected) << c.text;
  }
}

TEST(Placeholders, RomFolderOfCdOrEmptyIsFolderZeroAndInsertedTextIsNotExpandedAgain) {
  PlaceholderValues v;
  v.RomDirs = {"C:\\roms\\"};
  v.selectedRom = "sel";
  GameRecord e;
  e[kRom] = "pacman";
  e[kDescription] = "100% %caption";
  for (auto folder : {"CD", "", "7"}) {
    e[kRomFolder] = folder;
    // "CD" and an empty field 8 both use folder 0. "7" lies past the one folder given and expands
    // to nothing.
    EXPECT_EQ(ExpandEntry("%#8", e, v), std::string(folder) == "7" ? "" : "C:\\roms\\");
  }
  // Text inserted from a field is not scanned again, so "100% %caption" comes through as it is.
  EXPECT_EQ(ExpandEntry("%#1", e, v), "100% %caption");
}

TEST(EmuConfig, CustomEntriesStartTheFileItself) {
  EmuConfig c;
  c.Exe = "x.exe";
  c.Extension = ".zip";
  c.CommandLineOptions = " -a";
  c.SendRomPath = c.SendExitKeys = true;
  // The folder of the given exe, with its trailing backslash, becomes EmuPath. The exe, extension
  // and options are emptied, and both send flags are cleared.
  ApplyCustomEntry(c, "C:\\Games\\Thing\\thing.exe");
  EXPECT_EQ(c.EmuPath, "C:\\Games\\Thing\\");
  EXPECT_EQ(c.Exe + c.Extension + c.CommandLineOptions, "");
  EXPECT_FALSE(c.SendRomPath || c.SendExitKeys);
}

}  // namespace
}  // namespace tv
