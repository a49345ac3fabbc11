#include "frontend/core/main_window.h"

#include <epoxy/gl.h>

#include "frontend/core/lifecycle.h"
#include "frontend/input/dispatch.h"
#include "frontend/launcher/app_launch_host.h"
#include "frontend/media/media_wiring.h"
#include "frontend/renderer/renderer.h"
#include "frontend/renderer/video_quad.h"
#include "platform/keymap.h"
#include "platform/message_box.h"
#include "platform/sdl_events.h"
#include "platform/window.h"
#include "shared/log.h"

namespace tv {

void HandleMainEvent(App& app, const SDL_Event& e) {
  if (app.hooks.RawEvent && app.hooks.RawEvent(e)) return;
  LifeCycleState& life = app.life;
  switch (e.type) {
    case SDL_QUIT:
      ExitIt(app);
      return;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
          app.render.Redraw = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          life.MainHasFocus = true;
          ResetIdleCountdown(app);
          app.loop.Get("timhigh").Enable();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          life.MainHasFocus = false;
          app.loop.Get("timScr").Disable();
          ResetIdleCountdown(app);
          app.loop.Get("timjoy").Disable();
          app.loop.Get("timhigh").Disable();
          break;
        case SDL_WINDOWEVENT_CLOSE:
          ExitIt(app);
          break;
      }
      return;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      auto key = TranslateKeyEvent(e);
      if (!key) return;
      if (life.CoverVisible && life.VideoPlaying) {
        // A key on the cover stops the intro.
        if (key->down) {
          life.KeyOnCover = true;
          life.VideoPlaying = false;
        }
        return;
      }
      if (!life.StartupDone) return;
      if (key->down) {
        if (app.hooks.KeyDown)
          app.hooks.KeyDown(key->code, key->shift);
        else
          DefaultKeyDown(app, key->code, key->shift);
      } else {
        ResetIdleCountdown(app);
        if (app.hooks.KeyUp) app.hooks.KeyUp(key->code, key->shift);
      }
      return;
    }
    default:
      return;
  }
}

int RunFrontEnd(App& app) {
  Window window;
  Renderer renderer(app);
  SdlEventSource events([&app](const SDL_Event& e) { HandleMainEvent(app, e); });
  app.window = &window;
  app.renderer = &renderer;
  renderer.Present = [&window] { window.Present(); };
  app.loop.SetEventSource(&events);
  RegisterMainTimers(app);
  // Key dispatch, list moves, artwork refresh and path captions.
  auto input = InstallInput(app);
  input->commands.RenderFrame = [&app] {
    if (app.renderer) app.renderer->RenderFrame(true);
  };
  // Music, event sounds, clips and preview videos (after the input dispatch: it wraps its hooks).
  auto media = InstallMedia(app, input.get());
  // Launching games and the operator's other programs.
  LauncherRuntime launcher(app);
  launcher.Install(*input);
  ConnectLauncher(*media, app, launcher.host);
  // The video channel's pictures: a new one forces a frame; a video that appears or goes away
  // changes the screen too.
  VideoQuad video;
  bool videoShown = false;
  renderer.VideoUpdate = [&] {
    const bool visible = media->engine.VideoVisible();
    const bool changed = video.Update(media->engine) || visible != videoShown;
    videoShown = visible;
    return changed;
  };
  renderer.DrawVideo = [&](GlCanvas& canvas, PixelRect snapshot) {
    video.DrawPreview(media->engine, canvas, snapshot);
  };
  renderer.DrawVideoOver = [&](GlCanvas& canvas, int width, int height) {
    video.DrawClip(media->engine, canvas, width, height);
  };
  CoverLoad(app);
  if (window.IsOpen()) {
    // The black cover, at once.
    glViewport(0, 0, window.Width(), window.Height());
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    window.Present();
  } else {
    // Without a screen there is nothing to run: say so and leave the settings as they were.
    ShowMessage("Torvalle", "Torvalle cannot open its window (" + window.Error() +
                                "). It needs a display; without one, run it under xvfb-run.");
    app.life.ExitCode = 1;
    app.life.Exiting = true;
    app.loop.Quit();
  }
  app.loop.Run();
  app.loop.SetEventSource(nullptr);
  renderer.VideoUpdate = nullptr;
  renderer.DrawVideo = nullptr;
  renderer.DrawVideoOver = nullptr;
  video.Release();
  renderer.Release();
  window.Close();
  app.window = nullptr;
  app.renderer = nullptr;
  return app.life.ExitCode;
}

}  // namespace tv
