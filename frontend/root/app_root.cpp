#include "frontend/root/app_root.h"

#include <epoxy/gl.h>

#include <cassert>

#include "frontend/core/lifecycle.h"
#include "frontend/core/main_window.h"
#include "frontend/core/render_input.h"
#include "frontend/root/hook_check.h"
#include "frontend/root/input_screens_wiring.h"
#include "frontend/root/memory_trim.h"
#include "platform/message_box.h"
#include "shared/log.h"

namespace tv {

AppRoot::AppRoot(App& app)
    : app_(app),
      renderer_(RenderInputOf(app)),
      events_([&app](const SDL_Event& e) { HandleMainEvent(app, e); }),
      launcher_(app) {
  // Window, renderer and events: the main window's events reach HandleMainEvent through the
  // event loop; the renderer presents through the window.
  app.window = &window_;
  app.renderer = &renderer_;
  renderer_.Present = [this] { window_.Present(); };
  app.loop.SetEventSource(&events_);
  // Timers of the main window and the cover, with their designed intervals (before any subsystem
  // gives them their ticks).
  RegisterMainTimers(app);

  // Input: keys, list moves, artwork refresh, path captions, mouse. A command that draws at once
  // (the loading blink) draws through the renderer.
  input_ = InstallInput(app);
  input_->commands.RenderFrame = [&app] {
    if (app.renderer) app.renderer->RenderFrame(true);
  };

  // Mouse, light gun and joystick: their key codes take the keyboard's road.
  devices_ = InstallDevices(app);

  // Media: music, event sounds, intro and closing clips, preview videos after each artwork
  // refresh.
  media_ = InstallMedia(app, input_.get());

  // Launcher: games, the operator's programs and the screen saver; media stops for a game and
  // resumes after it.
  InstallLauncher(launcher_, *input_);
  ConnectLauncher(*media_, app, launcher_.host);

  // Video: the media's pictures drawn by the renderer.
  ConnectVideo();
  // The screen handed over to a game and taken back: the cabinet model's lights and textures,
  // and the display mode a game left behind.
  ConnectScreenHandOver();

  // Forms: the form stack and the forms on it (menus, search, About box, information screen,
  // input screens). Keys and mouse buttons of the main window reach the main screen through the
  // stack; the renderer draws the shown forms after the main frame.
  forms_ = InstallForms(app, *input_, media_.get(), &launcher_.host);
  ConnectInputScreens(app, *forms_, devices_.get());
  ConnectMouseToMainScreen(*devices_, forms_->stack);
  // The information screen: the pop-up on the info key, or in the dual set-up the second
  // display's window, opened at start and refreshed after every key release.
  info_ = InstallInfo(app, forms_->stack, *input_);
  // A new information font size shows on the second display at once.
  forms_->menus.commands.ReshowInfo = [this] { info_->ReloadDual(); };

  // The model's status timer runs from the start but has nothing to do: its tick only stops it,
  // so a 1 ms timer does not keep the loop awake.
  Timer& modelStatus = app.loop.Get("tim3dStatus");
  modelStatus.OnTick = [&modelStatus] { modelStatus.Disable(); };

  // Every hook now has a handler: a gap stops a debug build and is logged by a release build.
  for (const std::string& name : UnconnectedHooks(Parts())) {
    Log("front end: " + name + " is not connected");
    assert(!"every hook of the front end is connected");
  }
}

AppRoot::~AppRoot() {
  app_.loop.SetEventSource(nullptr);
  renderer_.VideoUpdate = nullptr;
  renderer_.DrawVideo = nullptr;
  renderer_.DrawVideoOver = nullptr;
  renderer_.VideoPicture = nullptr;
  renderer_.FormLayers = nullptr;
  devices_->MainInFront = nullptr;
  // The forms first: the information screen's form tells it when it goes.
  forms_.reset();
  info_.reset();
  video_.Release();
  renderer_.Release();
  window_.Close();
  app_.window = nullptr;
  app_.renderer = nullptr;
}

void AppRoot::ConnectVideo() {
  // A new picture forces a frame; a video that appears or goes away changes the screen too.
  renderer_.VideoUpdate = [this] {
    const bool visible = media_->engine.VideoVisible();
    const bool changed = video_.Update(media_->engine) || visible != videoShown_;
    videoShown_ = visible;
    return changed;
  };
  renderer_.DrawVideo = [this](GlCanvas& canvas, PixelRect snapshot, int blend, Argb colour) {
    video_.DrawPreview(media_->engine, canvas, snapshot, blend, colour);
  };
  renderer_.DrawVideoOver = [this](GlCanvas& canvas, int width, int height) {
    video_.DrawClip(media_->engine, canvas, width, height);
  };
  // The 3D cabinet's screen shows a playing preview.
  renderer_.VideoPicture = [this] { return video_.PreviewPicture(media_->engine); };
}

void AppRoot::ConnectScreenHandOver() {
  // A handler set before the root (a test watching the hand-over) still runs after these.
  auto lightsOff = [this, before = std::move(app_.hooks.CabinetLightsOff)] {
    renderer_.Model3D().LightsOff();
    if (before) before();
  };
  app_.hooks.CabinetLightsOff = std::move(lightsOff);
  auto release = [this, before = std::move(app_.hooks.ReleaseGameTextures)] {
    renderer_.Model3D().ReleaseTextures();
    if (before) before();
  };
  app_.hooks.ReleaseGameTextures = std::move(release);
  // After a game: the front end's mode back on the window. A display or window system that
  // refuses it leaves the front end in the mode it finds, full screen as before.
  launcher_.host.onChangeRes = [this](int32_t width, int32_t height, float bits, float freq) {
    const std::string mode = std::to_string(width) + "x" + std::to_string(height);
    std::string error;
    if (window_.ChangeMode(DisplayMode{width, height, bits, freq}, &error)) {
      if (width > 0 && height > 0) {
        app_.life.ModeChanged = true;
        Log("display mode " + mode + " set again after the game");
      }
    } else {
      Log("display mode " + mode + " could not be set again after the game (" + error +
          "); the front end stays in the current mode");
    }
    // As at the start, the screen is what the window got: the settings just read again must not
    // lay the screen out for a mode the display refused.
    if (window_.IsOpen()) {
      app_.settings.xres = window_.Width();
      app_.settings.yres = window_.Height();
    }
  };
}

int AppRoot::Run() {
  CoverLoad(app_);
  if (window_.IsOpen()) {
    // The black cover, at once.
    glViewport(0, 0, window_.Width(), window_.Height());
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    window_.Present();
  } else {
    // Without a screen there is nothing to run: say so and leave the settings as they were.
    ShowMessage("Torvalle", "Torvalle cannot open its window: " + window_.Error() +
                                ". Check that the X server runs and that DISPLAY names it; "
                                "without a screen, run it under xvfb-run.");
    app_.life.ExitCode = 1;
    app_.life.Exiting = true;
    app_.loop.Quit();
  }
  StartMemoryTrim(app_.loop);
  app_.loop.Run();
  return app_.life.ExitCode;
}

int RunFrontEnd(App& app) {
  AppRoot root(app);
  return root.Run();
}

}  // namespace tv
