/*
 * Runs the operator's outside programs: the start-up and shut-down applications, the screen saver,
 * and a companion program fed with the selected game. Each program runs only when FindProgram
 * finds it in its folder. The screen saver follows the same hand-over as a game launch: quiet the
 * media, give up the screen, wait, then restore the timers, focus, screen and input. The companion
 * keeps its process in AppHandles slot 1 and is driven by TimSendData, whose tick sends the data
 * once per settled selection.
 */
#include "frontend/launcher/external_apps.h"

#include "frontend/core/app.h"
#include "frontend/core/process_helpers.h"
#include "platform/process.h"
#include "shared/log.h"
#include "shared/paths.h"
#include "shared/safe_file.h"

namespace fs = std::filesystem;

namespace tv {
namespace {

std::string WithFinalBackslash(std::string folder) {
  // An empty folder stays empty. "C:\Tools" becomes "C:\Tools\", while "C:\Tools\" and "C:/Tools/"
  // are kept as they are.
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder.push_back('\\');
  return folder;
}

bool ProgramExists(const std::string& exe, const std::string& folder) {
  return !exe.empty() && FindProgram(exe, FolderPath(folder)).has_value();
}

}  // namespace

void ExternalApps::RunStartUpApp() {
  Settings& s = host_.app().settings;
  if (s.StartUpAppExe.empty()) return;
  const std::string folder = WithFinalBackslash(s.StartUpAppPath);
  if (!ProgramExists(s.StartUpAppExe, folder)) return;
  const CommandSpec cmd{s.StartUpAppExe, SplitWindowsCommandLine(s.StartUpAppCLO)};
  if (s.WaitUntilAppFinishes) {
    ShellAndWait(cmd, FolderPath(folder), [&] { host_.WhileWaiting(); });
  } else {
    // Without waiting, the process handle is kept in slot 0 of AppHandles.
    host_.app().life.AppHandles[0] = LaunchProcess(cmd, FolderPath(folder));
  }
}

void ExternalApps::RunShutDownApp() {
  Settings& s = host_.app().settings;
  if (s.ShutDownAppExe.empty()) return;
  const std::string folder = WithFinalBackslash(s.ShutDownAppPath);
  if (!ProgramExists(s.ShutDownAppExe, folder)) return;
  ShellAndWait({s.ShutDownAppExe, SplitWindowsCommandLine(s.ShutDownAppCLO)}, FolderPath(folder),
               [&] { host_.WhileWaiting(); });
}

void ExternalApps::RunScr() {
  App& app = host_.app();
  Settings& s = app.settings;
  // 1, 2. The program, or nothing: the countdown then stays idle until the next key.
  std::string folder = s.ScreenSaverPath;
  // An empty path or a bare backslash means the front end's own folder.
  if (folder.empty() || folder == "\\")
    folder = AppPath();
  else
    folder = WithFinalBackslash(folder);
  if (s.ScreenSaverName.empty() || !ProgramExists(s.ScreenSaverName, folder)) {
    app.loop.Get("timScr").Enable();
    return;
  }
  // 3. Quiet the front end and give up the screen.
  host_.StopMedia();
  host_.ForgetEventSound();
  launcher_.checkExitbut();
  host_.SetMainInactive(true);
  host_.ReleaseScreen();
  // 4. The screen saver's full-screen switch.
  ShellAndWait({s.ScreenSaverName, {"/s"}}, FolderPath(folder), [&] { host_.WhileWaiting(); });
  // Half a second passes after the saver ends before the display mode and screen are restored.
  host_.Delay(500);
  // 5.
  if (s.EnforceRes) launcher_.restore_Res();
  // 6.
  app.life.ScreenSaverCountdown = app.settings.ScreenSaverRate;
  host_.SetMainInactive(false);
  host_.RereadPulsing();
  app.loop.Get("timScr").Enable();
  app.loop.Get("timhigh").Enable();
  app.loop.Get("timhigh2").Disable();
  host_.HideStatus();
  host_.FocusMain();
  host_.KillExtras();
  // 7, 8.
  host_.ResumeMusic();
  host_.TakeScreenBack();
  host_.RecreateRenderer();
  // Flushing comes last, so the keys and mouse moves that ended the screen saver do not act on the
  // list.
  host_.FlushInput();
}

std::string ExternalApps::CompanionDataText() {
  // With no selected entry an empty record is expanded, so every placeholder gets an empty value.
  auto target = host_.SelectedTarget().value_or(LaunchTarget{});
  return ExpandSelected(host_.app().settings.DataToSend, target.entry, target.values);
}

std::vector<std::string> ExternalApps::CompanionDataArgs() {
  auto target = host_.SelectedTarget().value_or(LaunchTarget{});
  return SplitAndExpand(host_.app().settings.DataToSend, [&](std::string_view t) {
    return ExpandSelected(t, target.entry, target.values);
  });
}

void ExternalApps::RestartCompanion(bool withData) {
  App& app = host_.app();
  const Settings& s = app.settings;
  KillApp(app.life.AppHandles[1]);
  // The slot reads -1 between the kill and the new start.
  app.life.AppHandles[1] = -1;
  CommandSpec cmd{s.CommunicationAppExe, {}};
  if (withData) cmd.args = CompanionDataArgs();
  app.life.AppHandles[1] = LaunchProcess(cmd, FolderPath(s.CommunicationAppPath));
}

void ExternalApps::StartCompanionApp() {
  App& app = host_.app();
  const Settings& s = app.settings;
  Timer& t = app.loop.Get("TimSendData");
  t.Disable();
  t.SetInterval(s.WaitUntil);
  // Modes 0, 1 and 3 start the program bare. SendCompanionData then writes the file for mode 3
  // and, for 0 and 1, only resets the interval. Mode 2 starts the program with the data, and any
  // other mode, -1 included, starts nothing. The timer is left stopped here.
  switch (s.CommunicationMode) {
    case 0:
    case 1:
    case 3:
      RestartCompanion(false);
      SendCompanionData();
      break;
    case 2:
      RestartCompanion(true);
      break;
    default:
      break;
  }
  host_.FocusMain();
}

void ExternalApps::SendCompanionData() {
  App& app = host_.app();
  const Settings& s = app.settings;
  if (s.CommunicationMode == 2) {
    RestartCompanion(true);
  } else if (s.CommunicationMode == 3) {
    std::string file = s.TextPathandName;
    // A path with one leading backslash is relative to the front end's folder, so "\sel.txt"
    // becomes AppPath() + "\sel.txt". A path starting with "\\" is left as it is.
    if (!file.empty() && file[0] == '\\' && (file.size() < 2 || file[1] != '\\'))
      file = AppPath() + file;
    std::string error;
    // The whole file is replaced by the one line each time. An empty path or a failed write is
    // only logged.
    if (file.empty() ||
        !ReplaceFileContents(NativePath(file), CompanionDataText() + "\r\n", &error))
      Log("Companion data not written to " + file + ": " + error);
  }
  app.loop.Get("TimSendData").SetInterval(s.WaitUntil);
}

void ExternalApps::LaunchCompanion() {
  RestartCompanion(true);
}

void ExternalApps::InstallCompanionTimer() {
  Timer& t = host_.app().loop.Get("TimSendData");
  t.OnTick = [this] {
    // Stopping first makes each start of the timer send exactly once. The lambda captures this, so
    // the ExternalApps must outlive the timer's tick.
    host_.app().loop.Get("TimSendData").Disable();
    SendCompanionData();
  };
}

}  // namespace tv
