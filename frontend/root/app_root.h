// The running front end put together: the one place that creates the window, the renderer, the
// input dispatch, the media, the launcher (and later the forms) and connects them. Nothing below
// this folder creates a subsystem or sets another subsystem's hook; they reach each other only
// through what the root connects here.
//
// The window-less modes (--rebuild, --print) have their own root in batch_mode.h.
#pragma once

#include <memory>

#include "frontend/core/app.h"
#include "frontend/media/video_quad.h"
#include "frontend/renderer/renderer.h"
#include "frontend/root/forms_wiring.h"
#include "frontend/root/hook_check.h"
#include "frontend/root/info_wiring.h"
#include "frontend/root/wiring.h"
#include "platform/sdl_events.h"
#include "platform/window.h"

namespace tv {

class AppRoot {
 public:
  // Creates every subsystem over app and connects them; the window opens when the cover loads.
  explicit AppRoot(App& app);
  ~AppRoot();
  AppRoot(const AppRoot&) = delete;
  AppRoot& operator=(const AppRoot&) = delete;

  // Runs the whole front end (cover, start-up, main loop, exit) and takes it down. Returns the
  // exit status. Call it once.
  int Run();

  // The subsystems, for tests that drive the running front end.
  InputController& input() { return *input_; }
  MediaSystem& media() { return *media_; }
  LauncherRuntime& launcher() { return launcher_; }
  FormsRuntime& forms() { return *forms_; }
  // Everything the hook check looks at (hook_check.h).
  ConnectedParts Parts() { return {app_, *input_, media_->control, launcher_.host, renderer_}; }

 private:
  void ConnectVideo();
  void ConnectScreenHandOver();

  App& app_;
  // Declared in the order they are made; they are taken down in the reverse order.
  Window window_;
  Renderer renderer_;
  SdlEventSource events_;
  std::shared_ptr<InputController> input_;
  std::shared_ptr<InputDevices> devices_;
  std::unique_ptr<MediaSystem> media_;
  LauncherRuntime launcher_;
  std::unique_ptr<FormsRuntime> forms_;
  std::unique_ptr<InfoRuntime> info_;
  VideoQuad video_;
  bool videoShown_ = false;
};

// Runs the whole front end on app. Returns the exit status.
int RunFrontEnd(App& app);

}  // namespace tv
