// The media subsystem inside the running front end.
//
// InstallMedia connects it to the rest: the life-cycle hooks of App (music at the end of
// SetTheme, music stop, release at exit, intro on the cover, start sound, closing clip), input's
// commands (mute, volume keys, next/previous song, move sound) and artwork hooks (preview stop,
// playing, ended), the preview timer after every artwork refresh (it wraps app.hooks.CabRefresh,
// so call it after InstallInput), and the renderer's frame for each new video picture.
//
// The renderer draws the picture: per frame VideoQuad::Update(media->engine), then DrawPreview in
// the snapshot's quad at its place in the element order and DrawClip over the finished frame
// (frontend/renderer/video_quad.h).
#pragma once

#include <memory>

#include "frontend/media/media_control.h"
#include "frontend/media/media_engine.h"

namespace tv {

struct App;
class InputController;
class AppLaunchHost;

struct MediaSystem {
  explicit MediaSystem(App& app);
  MediaEngine engine;
  MediaControl control;
};

// input may be null (no dispatch installed). The result must live as long as app.
std::unique_ptr<MediaSystem> InstallMedia(App& app, InputController* input);

// The launch sequence's and the screen saver's media steps (stop everything, launch clip, forget
// the event sound, music back, attract videos).
void ConnectLauncher(MediaSystem& media, App& app, AppLaunchHost& host);

// What the preview timers need, read from the App and the artwork refresh's state.
PreviewState PreviewStateOf(const App& app, const std::string& snap_picture,
                            const std::string& toggle_picture);

}  // namespace tv
