/*
 * Builds and runs the emulator command for the selected list entry, together with the small
 * helpers it needs. runEmu quiets the front end, plays the launch clip and loads the entry's
 * emulator settings. It then assembles the ROM, option and exit-key arguments, may verify the ROM
 * and look for discs, hands the screen over, waits for the process and takes the screen back. Each
 * argument group is a Part, so the launch log and the started command come from the same pieces.
 * RandomIt picks a directory and an entry through the caller's callbacks, then runs the same
 * launch.
 */
#include "frontend/launcher/run_emu.h"

#include <chrono>
#include <cmath>
#include <random>
#include <thread>

#include "frontend/core/app.h"
#include "frontend/core/emu_config.h"
#include "frontend/core/process_helpers.h"
#include "frontend/launcher/verify.h"
#include "platform/volumes.h"
#include "shared/log.h"
#include "shared/paths.h"
#include "shared/safe_file.h"
#include "shared/text.h"
#include "shared/val.h"

namespace fs = std::filesystem;

namespace tv {

void LaunchHost::Delay(int ms) {
  // Zero or negative waits return at once.
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

fs::path LaunchLogPath() {
  return fs::path(AppPath()) / "zarvane_log.txt";
}

bool WriteLaunchLog(std::string_view line) {
  std::string error;
  // The log file holds only the latest launch, because each write replaces its contents.
  if (ReplaceFileContents(LaunchLogPath(), std::string(line) + "\r\n", &error)) return true;
  Log("Launch log not written: " + error);
  return false;
}

std::string ColourTriple(Colour c) {
  // The low byte comes first: 0x00336699 gives "153,102,51".
  const uint32_t v = static_cast<uint32_t>(c);
  return std::to_string(v & 0xFF) + "," + std::to_string((v >> 8) & 0xFF) + "," +
         std::to_string((v >> 16) & 0xFF);
}

namespace {

bool EndsWithSeparator(std::string_view s) {
  return !s.empty() && (s.back() == '\\' || s.back() == '/');
}

// The ROM folder an entry's field 8 points at; empty when the index is outside the list.
std::string RomFolderOf(const RecordView& e, const std::vector<std::string>& rom_dirs) {
  // Field 8 is parsed as a number and truncated, so "1" selects the second folder. A negative or
  // too-large index gives an empty folder.
  const double index = std::trunc(Val(e[kRomFolder]));
  if (index < 0 || index >= static_cast<double>(rom_dirs.size())) return {};
  return rom_dirs[static_cast<size_t>(index)];
}

// A ROM file's path (folder text + name + extension) as the emulator on this system opens it.
std::string RomFilePath(std::string folder, std::string_view rom, std::string_view extension) {
  // With an empty folder, the path is just the name and the extension.
  if (!folder.empty() && !EndsWithSeparator(folder)) folder.push_back('\\');
  return NativePath(folder + std::string(rom) + std::string(extension)).string();
}

// A command's text and its arguments, kept side by side: the text for the log, the arguments for
// the start.
struct Part {
  std::string text;
  std::vector<std::string> args;

  void Append(const std::vector<std::string>& more) {
    for (const std::string& a : more) {
      text += " " + a;
      args.push_back(a);
    }
  }
};

}  // namespace

void Launcher::checkExitbut() {
  const std::array<std::string, 12> actions = host_.JoystickActions();
  for (int i = 0; i < 12; ++i) {
    if (actions[static_cast<size_t>(i)] == "Exit") {
      // The first button named "Exit" wins, so button 3 gives mask 8. When no button is named
      // Exit, the mask keeps the value it had.
      exitButtonMask_ = static_cast<int16_t>(1 << i);
      return;
    }
  }
}

void Launcher::restore_Res() {
  App& app = host_.app();
  // The width is read before the settings reload so it can be compared with the new xres. A screen
  // at 800 with xres 1024 calls ChangeRes; one already at 1024 does not.
  const int width = host_.ScreenWidth();
  host_.ReloadSettings();
  const Settings& s = app.settings;
  Timer& toggle = app.loop.Get("timtogglesnap");
  toggle.Disable();
  toggle.SetInterval(s.ToggleTime);
  // The snapshot toggle is stopped and re-armed with ToggleTime, and runs again only when
  // ToggleSnap is on.
  if (s.ToggleSnap) toggle.Enable();
  if (width != s.xres) host_.ChangeRes(s.xres, s.yres, s.Bitsa, s.RefRa);
}

LaunchOutcome Launcher::runEmu() {
  LaunchOutcome out;
  App& app = host_.app();
  EventLoop& loop = app.loop;
  auto show = [&](std::string_view text) {
    host_.ShowStatus(text);
    host_.DrawFrame();
  };

  // 1. Quiet the front end and say what is happening.
  host_.StopMedia();
  checkExitbut();
  host_.SetMainInactive(true);
  loop.Get("timScr").Disable();
  loop.Get("timhigh").Disable();
  show("Loading");
  loop.Get("timhigh2").Enable();  // the highlight pulses and "Loading" grows while the clip plays
  host_.StopMusicAndSound();

  // 2. The launch clip (the host waits for its end).
  const bool videoPlayed = host_.PlayLaunchClip();

  // 3. The emulator of the selected entry.
  const LaunchTarget target = host_.SelectedTarget().value_or(LaunchTarget{});
  const GameRecord& e = target.entry;
  // Custom entries load the Custom emulator settings, take their configuration from the ROM field,
  // and get no ROM argument later.
  const bool custom = e[kEmulator] == "Custom";
  const bool mame = e[kEmulator] == "MAME";
  EmuConfig cfg = LoadEmuConfig(custom ? std::string_view("Custom") : e[kEmulator]);
  if (custom) ApplyCustomEntry(cfg, e[kRom]);
  const Settings& s = app.settings;

  // 4. Options and override: split first, then expanded inside each argument.
  const Expander expand = [&](std::string_view t) { return ExpandSelected(t, e, target.values); };
  Part options;
  if (!cfg.CommandLineOptions.empty()) {
    // The text is expanded whole for the log, while the arguments are split first. A placeholder
    // value containing spaces therefore stays one argument.
    options.text = expand(cfg.CommandLineOptions);
    options.args = SplitAndExpand(cfg.CommandLineOptions, expand);
  }
  Part override_;
  if (!cfg.CommandOverride.empty()) {
    override_.text = expand(cfg.CommandOverride);
    override_.args = SplitAndExpand(cfg.CommandOverride, expand);
  }

  // 5. Exit keys.
  Part exitKeys;
  if (cfg.SendExitKeys) {
    // For example, exit key 27 and button 3 give "-keyx 27 -butx 8". The button pair is left out
    // when no Exit button was found.
    exitKeys.args = {"-keyx", std::to_string(host_.ExitKeyCode())};
    if (exitButtonMask_ != 0) {
      exitKeys.args.push_back("-butx");
      exitKeys.args.push_back(std::to_string(exitButtonMask_));
    }
    for (size_t i = 0; i < exitKeys.args.size(); ++i)
      exitKeys.text += (i ? " " : "") + exitKeys.args[i];
  }

  // 6, 7. The ROM, or a working clone of a broken game.
  std::string rom = e[kRom];
  // The driver status must start with exactly "Working No(1)". The clone is used only when
  // FindNextClone returns one, and the notice stays up for a second.
  if (s.FindAlternate && e[kDriverStatus].substr(0, 13) == "Working No(1)") {
    const std::string clone = FindNextClone(rom, s.RomDirs);
    if (!clone.empty()) {
      rom = clone;
      show("Broken, Launching Alternate");
      host_.Delay(1000);
    }
  }

  // 8, 9. The ROM argument.
  std::string romArg;
  // A bare ROM name is passed when paths are not wanted or the ROMs are on disc. Step 15 replaces
  // it with the disc path once a disc is found.
  if (!cfg.SendRomPath || cfg.RomsOnCd)
    romArg = rom;
  else
    romArg = RomFilePath(RomFolderOf(e, s.RomDirs), rom, cfg.Extension);
  if (custom) romArg.clear();

  // 10.
  if (!exitKeys.text.empty()) exitKeys.text = " " + exitKeys.text;

  // 11. Options for MAME alone.
  if (mame) {
    const std::string& year = e[kYear];
    if (year != "????" && !year.empty()) {
      const double y = std::trunc(Val(year));
      if (e[kRom].find("btoad") != std::string::npos ||
          (s.AspectFix && y >= 1990 &&
           UpperAscii(e[kManufacturer]).find("CAPCOM") != std::string::npos &&
           UpperAscii(e[kVideo]).find("HORIZONTAL") != std::string::npos))
        options.Append({"-screen_aspect", "8:7"});
    }
    // FourWayFix adds -steady for JOY4WAY inputs. The resolution that follows is written as, for
    // example, 1024x768x plus Bitsa as SingleText formats it.
    if (s.FourWayFix && UpperAscii(e[kInput]).find("JOY4WAY") != std::string::npos)
      options.Append({"-steady"});
    // A mode of zero (xres 0: the desktop's) is never passed on.
    if (s.SendResToMAME && s.xres > 0 && s.yres > 0)
      options.Append({"-resolution", Trim(std::to_string(s.xres)) + "x" +
                                         Trim(std::to_string(s.yres)) + "x" +
                                         Trim(SingleText(s.Bitsa))});
    // The second text colour serves both the frame light and the cursor.
    if (s.SendColors) {
      const LaunchColours c = host_.Colours();
      options.Append({"-system_background", ColourTriple(c.back), "-system_framelight",
                      ColourTriple(c.secondText), "-font_normal", ColourTriple(c.text), "-cursor",
                      ColourTriple(c.secondText)});
    }
  }

  // 12.
  host_.SetMainInactive(false);

  // 13. Verification.
  std::string launchResult = "1";
  // launchResult "1" means go on with the ROM argument, and "0" refuses the launch. Any other text
  // from VerifyRom becomes the ROM argument in step 17. ROMs on disc are not verified.
  if (mame && s.VerifyMameGames && !cfg.RomsOnCd) {
    show("Verifying Rom");
    VerifyUi ui;
    ui.status = [&](std::string_view t) { host_.ShowStatus(t); };
    ui.draw = [&] { host_.DrawFrame(); };
    ui.focus = [&] { host_.FocusMain(); };
    ui.while_waiting = [&] { host_.WhileWaiting(); };
    launchResult = VerifyRom(cfg.EmuPath, cfg.Exe, romArg, ui);
    if (launchResult == "0") out.refusal = "Incomplete Rom";
  }

  // 14. The emulator's disc.
  std::string emuPath = cfg.EmuPath;
  if (cfg.EmulatorOnCd) {
    const VolumeResolution v = ResolveVolume(cfg.EmulatorVolumeLabel);
    // emuPath takes the resolved path even when the disc is missing, but the launch is then
    // refused.
    emuPath = v.path;
    if (!v.found) {
      out.refusal = "Please Insert " + cfg.EmulatorVolumeLabel;
      show(out.refusal);
      host_.Delay(1000);
      launchResult = "0";
    }
  }

  // 15. The ROM disc: the first label a drive carries.
  std::string romVolume;
  if (cfg.RomsOnCd) {
    bool found = false;
    // Labels are comma-separated and tried in order, so "Disc1, Disc2" uses the first one mounted.
    // When none is found, the refusal names the whole list.
    for (const std::string& label : Split(cfg.RomsVolumeLabel, ',')) {
      const VolumeResolution v = ResolveVolume(Trim(label));
      if (!v.found) continue;
      romVolume = v.path;
      romArg = cfg.SendRomPath ? RomFilePath(romVolume, rom, cfg.Extension) : rom;
      found = true;
      break;
    }
    if (!found) {
      out.refusal = "Please Insert " + cfg.RomsVolumeLabel;
      show(out.refusal);
      host_.Delay(1000);
      launchResult = "0";
    }
  }

  // 16. Volume placeholders of the options.
  const std::string romVolumeFolder = NativeFolderText(romVolume);
  const std::string emuFolder = NativeFolderText(emuPath);
  // Only the options get the volume folders. The override and the ROM part keep #romvol and
  // #emuvol as written.
  auto volumes = [&](std::string& t) {
    t = ReplaceAll(t, "#romvol", romVolumeFolder);
    t = ReplaceAll(t, "#emuvol", emuFolder);
  };
  volumes(options.text);
  for (std::string& a : options.args) volumes(a);

  // 17. Start and wait.
  Part romPart;
  romPart.text = romArg;
  // A refused launch skips the start, but still restores the list, logs and resumes music.
  if (launchResult != "0") {
    out.attempted = true;
    if (launchResult != "1") romArg = romPart.text = launchResult;
    // The working folder is the emulator's folder when an executable is set, otherwise the ROM's
    // folder.
    out.folder = !cfg.Exe.empty() ? FolderPath(emuPath) : FolderPath(RomFolderOf(e, s.RomDirs));
    host_.ShowStatus("Get Ready");
    // When the clip played, no frame is drawn here.
    if (!videoPlayed) host_.DrawFrame();
    host_.MarkSelectedEntry();
    loop.Get("timplayBg").Disable();
    launching_ = true;
    host_.ReleaseScreen();

    // The per-game override is looked up by emulator, ROM and parent, and is added only after the
    // screen is released.
    const std::string perGame = GetCLAOverride(e[kEmulator], e[kRom], e[kCloneOf]);
    if (!perGame.empty()) {
      options.text += " " + perGame;
      for (std::string& a : SplitWindowsCommandLine(perGame)) options.args.push_back(std::move(a));
    }
    if (!cfg.CommandOverride.empty()) {
      // An override replaces the ROM argument. Otherwise an empty ROM argument, as for Custom
      // entries, adds nothing.
      romPart = override_;
    } else if (!romArg.empty()) {
      romPart.args = {romArg};
    }

    // The final order is the ROM part, then the options, then the exit keys.
    std::vector<std::string> all = romPart.args;
    all.insert(all.end(), options.args.begin(), options.args.end());
    all.insert(all.end(), exitKeys.args.begin(), exitKeys.args.end());
    if (!cfg.Exe.empty()) {
      out.command.program = cfg.Exe;
      out.command.args = std::move(all);
    } else if (!all.empty()) {
      out.command.program = all.front();
      out.command.args.assign(all.begin() + 1, all.end());
      out.command.searchPath = false;
    }
    const StartResult started =
        ShellAndWait(out.command, out.folder, [&] { host_.WhileWaiting(); });
    out.started = started.started;
    out.exit_code = started.exit_code;
    // A failed start is logged and recorded in out.started, and the screen is still taken back.
    if (!started.started) Log("Launch failed: " + started.error);

    host_.ShowStatus("");
    launching_ = false;
    host_.TakeScreenBack();
    host_.FlushInput();
  }

  // 18. Display mode.
  if (app.settings.EnforceRes) restore_Res();

  // 19. Back to the list. A refusal stays readable until the status timer hides it.
  host_.ForgetEventSound();
  host_.StartStatusTimer();
  host_.RereadPulsing();
  loop.Get("timhigh2").Disable();
  loop.Get("timhigh").Enable();
  // With a refusal, the status stays shown until the timer started above hides it.
  if (out.refusal.empty()) host_.HideStatus();
  host_.FocusMain();
  host_.SetMainInactive(false);
  loop.Get("timScr").Enable();
  host_.KillExtras();

  // 20. The launch log, refused launches included.
  out.logLine = cfg.Exe + " " + romPart.text + options.text + exitKeys.text;
  // A refused launch is logged too, with the ROM text it would have used.
  WriteLaunchLog(out.logLine);

  // 21. Music.
  host_.ResumeMusic();

  // 22. Let the emulator's window go before the front end draws again.
  host_.Delay(mame ? 50 : app.settings.ReturnDelay);

  // 23. Renderer and attract videos; nothing typed during the game reaches the list.
  host_.RecreateRenderer();
  if (host_.ShowsAttractVideos()) loop.Get("timCheckForVid").Enable();
  host_.FlushInput();
  return out;
}

LaunchOutcome Launcher::RandomIt(int lastDir, const std::function<int64_t(int dir)>& entryCount,
                                 const std::function<void(int dir, int64_t entry)>& select) {
  // The generator is seeded once from the clock and shared by every call.
  static std::mt19937_64 rng(
      static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  std::uniform_real_distribution<double> fraction(0.0, 1.0);
  // The directory is a whole number below lastDir, so lastDir 4 gives 0 to 3.
  const int dir = static_cast<int>(std::trunc(fraction(rng) * lastDir));
  const int64_t count = entryCount ? entryCount(dir) : 0;
  // With a count of 1 or less, entry 0 is chosen. Larger counts scale a fraction by count - 1 and
  // truncate it.
  const int64_t entry =
      count > 1 ? static_cast<int64_t>(std::trunc(fraction(rng) * static_cast<double>(count - 1)))
                : 0;
  if (select) select(dir, entry);
  return runEmu();
}

}  // namespace tv
