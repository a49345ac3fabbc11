/*
 * Builds the media subsystem from the App's settings and loop, and turns the App's elements,
 * selected list entry and artwork state into the PreviewState the preview timers read.
 */
#include "frontend/media/media_wiring.h"

#include <filesystem>

#include "frontend/core/app.h"

namespace tv {

// engine is declared before control, so it is already constructed when control takes a reference
// to it.
MediaSystem::MediaSystem(App& app)
    : engine(app.settings), control(app.settings, engine, app.loop) {}

PreviewState PreviewStateOf(const App& app, const std::string& snap_picture,
                            const std::string& toggle_picture) {
  PreviewState s;
  const Element& snap = app.model.element(ElementId::SnapShot);
  const Element& title = app.model.element(ElementId::TitleSnapShot);
  const Element& model3d = app.model.element(ElementId::Model3D);
  s.skin_shows_videos = (snap.visible && snap.useVideos) || model3d.visible;
  // An entry only counts while the list index is valid and the list is not flagged as having no
  // games.
  s.entry_selected = app.ListIndex >= 0 && !app.List1.noGames;
  s.snapshot_visible = snap.visible || title.visible;
  s.snapshot_shown = !snap_picture.empty() || !toggle_picture.empty();
  if (s.entry_selected) {
    const RecordView& e = app.lists.Entry(app.lists.CurrentDir, app.ListIndex);
    s.game = e[kRom];
    s.parent = e[kCloneOf];
  }
  // The list's artwork folder: the one its snapshot came from ("<folder>/snap/<game>.png"),
  // else the primary artwork folder.
  if (!snap_picture.empty()) {
    // Two levels up from the picture, e.g. "/arts/mame/snap/pacman.png" gives "/arts/mame".
    s.artwork_folder = std::filesystem::path(snap_picture).parent_path().parent_path().string();
  } else {
    s.artwork_folder = app.settings.PrimaryArtworkDir;
  }
  return s;
}

}  // namespace tv
