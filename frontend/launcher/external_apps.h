// The operator's own programs around the front end: the start-up and shut-down applications, the
// screen saver, and the companion application that is told which game is selected.
//
// Companion modes (CommunicationMode): -1 none; 0 and 1 start it once without arguments; 2 restart
// it with the data as arguments for every settled selection; 3 start it once and write the data
// to the file TextPathandName for every settled selection. The data is DataToSend expanded for
// the selected game (split into arguments first, then expanded, like every command template).
//
// TimSendData (a timer of the main window) carries the settling: the command dispatch starts it
// after each list movement, and its tick stops it and sends the data.
#pragma once

#include <string>
#include <vector>

#include "frontend/launcher/launch_host.h"
#include "frontend/launcher/run_emu.h"

namespace tv {

class ExternalApps {
 public:
  ExternalApps(LaunchHost& host, Launcher& launcher) : host_(host), launcher_(launcher) {}

  // Starts the start-up application; waits for it when WaitUntilAppFinishes is on, else keeps it
  // in AppHandles slot 0. A missing program is skipped.
  void RunStartUpApp();
  // Runs the shut-down application and waits for it. A missing program is skipped.
  void RunShutDownApp();
  // Runs the screen saver ("/s") while the front end gives up the screen, and takes it back.
  void RunScr();

  // Starts the companion (mode != -1) and arms TimSendData with WaitUntil.
  void StartCompanionApp();
  // Sends the selection by mode (2: restart with the data, 3: write the file).
  void SendCompanionData();
  // The UiLaunch key: restart the companion with the data as arguments.
  void LaunchCompanion();
  // Gives TimSendData its tick (stop, then SendCompanionData). Call once after the timers exist.
  void InstallCompanionTimer();

  // The data: the whole text (file mode) and the arguments (start modes).
  std::string CompanionDataText();
  std::vector<std::string> CompanionDataArgs();

 private:
  void RestartCompanion(bool withData);
  LaunchHost& host_;
  Launcher& launcher_;
};

}  // namespace tv
