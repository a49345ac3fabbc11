// What the launch sequence needs from the rest of the front end. The main window, renderer, media
// and input code implement these; every method has a harmless default so a host only fills what it
// has (tests record the calls).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "frontend/core/emu_config.h"
#include "frontend/presentation/screen_model.h"
#include "shared/record.h"

namespace tv {

struct App;

// The scheme colours the launch hands to MAME's user interface.
struct LaunchColours {
  Colour back = 0;        // the scheme's background colour
  Colour text = 0;        // text colour
  Colour secondText = 0;  // second text colour (highlight)
};

// The entry selected in the visible list, with the values its placeholders take.
struct LaunchTarget {
  GameRecord entry;
  PlaceholderValues values;
};

class LaunchHost {
 public:
  virtual ~LaunchHost() = default;

  // --- The front end's state ---
  // The application state: settings and named timers. Required.
  virtual App& app() = 0;
  // The selected entry of directory CurrentDir; nothing when the list is empty.
  virtual std::optional<LaunchTarget> SelectedTarget() = 0;
  // Key code of the UiExit binding.
  virtual int ExitKeyCode() { return 27; }
  // The joystick action names of buttons 0..11 ("Exit", ...).
  virtual std::array<std::string, 12> JoystickActions() { return {}; }
  virtual LaunchColours Colours() { return {}; }
  // True when the skin shows attract videos (timCheckForVid is started after a game).
  virtual bool ShowsAttractVideos() { return false; }

  // --- Screen ---
  // Status label: show this text (visible), or hide it.
  virtual void ShowStatus(std::string_view /*text*/) {}
  virtual void HideStatus() {}
  // Starts the timer that hides the status label.
  virtual void StartStatusTimer() {}
  // Draws one frame at once (RenderFrame).
  virtual void DrawFrame() {}
  // MainInactive: Select does not launch while it is set.
  virtual void SetMainInactive(bool /*on*/) {}
  // Marks the selected list entry in the second text colour.
  virtual void MarkSelectedEntry() {}
  // Re-reads the skin's pulsing choice (Highlight / Pulsing) into PulseHighlight.
  virtual void RereadPulsing() {}
  // Gives the main window the focus and lets it preview keys.
  virtual void FocusMain() {}
  // Releases per-game display state (KillExtras).
  virtual void KillExtras() {}

  // --- Handing the screen to another program and taking it back ---
  // Before the emulator (or the screen saver) starts: release the renderer's background textures,
  // switch the cabinet lights off, forget the shown video, and give the screen up (leave exclusive
  // full screen, hide or minimise the window) and the mouse and joystick.
  virtual void ReleaseScreen() {}
  // After it ended: show the window again, take the focus and the mouse and joystick.
  virtual void TakeScreenBack() {}
  // Re-creates the renderer's device and textures.
  virtual void RecreateRenderer() {}
  // Discards every key, button and mouse event that arrived while the other program ran (a
  // held Select must not launch the game again).
  virtual void FlushInput() {}
  // Called about every 50 ms while the front end waits for a program (may keep the window
  // answering; must not run handlers).
  virtual void WhileWaiting() {}

  // --- Media ---
  // Stops the music, the event sound and any video.
  virtual void StopMedia() {}
  // Stops the music and the event sound.
  virtual void StopMusicAndSound() {}
  // Plays the skin's launch clip ("com.mpeg" when videos are on, "com.mp3" unless muted) and
  // waits for its end, the highlight still pulsing. True when the video played.
  virtual bool PlayLaunchClip() { return false; }
  // Forgets the current event sound.
  virtual void ForgetEventSound() {}
  // Unless muted and when the playlist is not empty: picks a random song and starts timplayBg.
  virtual void ResumeMusic() {}

  // --- Display ---
  virtual int ScreenWidth() { return 0; }
  virtual void ChangeRes(int32_t /*width*/, int32_t /*height*/, float /*bits*/, float /*freq*/) {}
  // Reads frontend.ini again (LoadSettings and what its caller does around it).
  virtual void ReloadSettings() {}

  // --- Time ---
  // Waits ms milliseconds (tests replace it).
  virtual void Delay(int ms);
};

}  // namespace tv
