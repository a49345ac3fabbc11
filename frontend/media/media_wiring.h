// The media subsystem inside the running front end: the engine and its control over the App's
// settings and timers, and what the preview timers read from the App. The front end's root
// connects it to the life cycle, the key dispatch, the artwork refresh and the launcher.
//
// The renderer draws the picture: per frame VideoQuad::Update(media->engine), then DrawPreview in
// the snapshot's quad at its place in the element order and DrawClip over the finished frame
// (frontend/media/video_quad.h).
#pragma once

#include <memory>

#include "frontend/media/media_control.h"
#include "frontend/media/media_engine.h"

namespace tv {

struct App;

struct MediaSystem {
  explicit MediaSystem(App& app);
  MediaEngine engine;
  MediaControl control;
};

// What the preview timers need, read from the App and the artwork refresh's state.
PreviewState PreviewStateOf(const App& app, const std::string& snap_picture,
                            const std::string& toggle_picture);

}  // namespace tv
