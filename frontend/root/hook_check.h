// The check that the front end is fully connected: every command of the key dispatch, every
// life-cycle step, signal and collaborator hook, and every timer that runs has a handler. A hook
// that stays empty is a feature that silently does nothing, so the root runs this check once it
// has connected everything (a debug build stops on a gap, a release build logs it), and a test
// runs it on the real front end.
//
// Adding a hook to one of the checked structs without adding it here fails to compile.
#pragma once

#include <string>
#include <vector>

#include "frontend/core/app.h"
#include "frontend/input/dispatch.h"
#include "frontend/launcher/app_launch_host.h"
#include "frontend/media/media_control.h"
#include "frontend/renderer/renderer.h"

namespace tv {

struct ConnectedParts {
  App& app;
  InputController& input;
  MediaControl& media;
  AppLaunchHost& launch;
  Renderer& renderer;
};

// The hooks that have no handler, by name ("InputCommands.ShowAbout"); empty when all are set.
std::vector<std::string> UnconnectedHooks(ConnectedParts parts);

// Timers that are enabled with an interval but have no tick (they would never do anything).
std::vector<std::string> TimersWithoutTick(const EventLoop& loop);

}  // namespace tv
