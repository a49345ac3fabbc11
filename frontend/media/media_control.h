// What the front end plays and when: the skin's background music and playlist, the event sounds,
// the full-screen clips (intro, launch, exit), the preview video of the selected game, the
// volume keys and mute.
//
// The five media timers of the main window live on the front end's event loop under their own
// names (timplayBg 30 ms one-shot, timBgStatus 100 ms, timWaitForBg 3000 ms, timCheckForVid
// VideoDelay ms, timcheckforvidend 1 ms); MediaControl registers them and gives them their ticks,
// together with timvidframe (5 ms, only while a video is shown), which paces the video pictures.
// Waits (a clip, start.mp3 before the music) pump the loop through Pump, so timers and keys keep
// running while they wait.
#pragma once

#include <functional>
#include <string>

#include "frontend/core/settings.h"
#include "frontend/media/media_engine.h"
#include "platform/event_loop.h"

namespace tv {

// What the preview video needs to know about the screen and the selected game.
struct PreviewState {
  // The skin shows videos: its SnapShot element is visible with UseVideos on, or its 3DPreview
  // element is visible.
  bool skin_shows_videos = false;
  bool entry_selected = false;
  bool snapshot_visible = false;  // the SnapShot or TitleSnapShot element is visible
  // The game's snapshot picture was found, or the snapshot toggle currently shows a picture.
  bool snapshot_shown = false;
  std::string artwork_folder;  // the current list's artwork folder (text, ends in "\")
  std::string game;            // ROM name (field 0)
  std::string parent;          // parent ROM name (field 4)
};

// The places where media meets the rest of the front end. Each has a harmless default.
struct MediaHooks {
  std::function<std::string()> StatusText;                // the status label's caption
  std::function<void(const std::string&)> SetStatus;      // sets the status label
  std::function<void()> BringStatusToFront;               // when the label was empty
  std::function<void(int interval_ms)> StartStatusClear;  // timDisableStatus; 0 = its interval
  std::function<PreviewState()> Preview;                  // for the preview timers
  std::function<void()> RefreshArtwork;                   // before a preview video starts
  // One pass of the main loop while a clip or a sound is waited for (events, timers, a frame).
  // Default: the event loop's Step with a 10 ms wait.
  std::function<void()> Pump;
  // Polled while the intro plays: true once a key was pressed on the cover (the window's key
  // handler may only set a flag); the intro then stops as OnCoverKey would stop it.
  std::function<bool()> CoverKeyPressed;
  // Draws one frame now: called by timvidframe whenever a new video picture is due (the main
  // loop's frame timer runs at FPS, slower than most videos).
  std::function<void()> DrawFrame;
};

class MediaControl {
 public:
  MediaControl(Settings& settings, MediaEngine& engine, EventLoop& loop, MediaHooks hooks = {});
  MediaControl(const MediaControl&) = delete;
  MediaControl& operator=(const MediaControl&) = delete;

  // --- background music ---
  // Skin colours and fonts applied: wait for the sound channel, then start the music
  // (timWaitForBg); with the sound off the sound channel is stopped instead.
  void StartWaitForBg();
  // Reads background.m3u of the skin into the playlist and picks a random track index.
  void LoadPlaylist();
  // The shifted ticks of timNp / timPp: next and previous song, with ">>" / "<<" status texts.
  void NextSong();
  void PrevSong();
  // Skin switch: music stopped, playlist emptied (the next start reads the new skin's), video
  // stopped.
  void OnSkinSwitch();
  // Tear-down of the display (KillDisplay): music stopped, playlist emptied, current video name
  // cleared, timCheckForVid stopped.
  void OnKillDisplay();
  // The seasonal effect's track becomes the whole playlist and plays, repeated by the watcher.
  void PlaySeasonal(const std::string& track);
  // Game launch and screen saver: music, sound and video stop (timplayBg too).
  void StopAllMedia();
  // The front end has the screen back: with the sound on and a music source, a random track
  // starts through timplayBg.
  void ResumeMusic();
  void StopBackgroundMusic();

  // --- event sounds ---
  void PlayPop();
  void PlayCom();
  // A light-gun shot: "gunshot.mp3" of the application's "\default images\" folder on the sound
  // channel, cutting any event sound (a shot is heard at once); the move sound of a slot hit then
  // leaves it playing. Silent while the sound is off.
  void PlayGunshot();

  // --- volume ---
  void UpVolume();
  void DownVolume();
  void ToggleMute();

  // --- full-screen clips (each returns when the clip has ended) ---
  // Start-up: with videos on and intro.mpeg in the skin, the intro over the cover with
  // start.mp3, waited for; true then (the start sound is dealt with). False, doing nothing, when
  // there is no intro: the caller plays the start sound (PlayStartSound). A key on the cover
  // (OnCoverKey) stops the intro.
  bool PlayIntro();
  void OnCoverKey();
  // start.mp3 of the skin as the event sound, unless muted (not waited for: the music waits).
  void PlayStartSound();
  bool KeyOnCover() const { return key_on_cover_; }
  // Launch: stops every channel, then com.mpeg / com.mp3 when the skin has them. True when the
  // video played.
  bool PlayLaunchClip();
  // Exit (ExitIt before EndZarvane): stops the music, then end.mpeg / end.mp3.
  void PlayExitClip();

  // --- preview video ---
  // After every selection refresh: stop the preview and arm timCheckForVid when the skin shows
  // videos.
  void OnSelectionRefreshed();
  // The preview file for a game: ".mpg" .. ".divx" in artwork_folder + "vids\", the game's name
  // first, then its parent's. Empty when none exists.
  static std::string FindPreviewVideo(const PreviewState& state);

  // --- the timer ticks (public for the shell and tests) ---
  void TickPlayBg();
  void TickBgStatus();
  void TickWaitForBg();
  void TickCheckForVid();
  void TickCheckForVidEnd();  // also the end check run by the full-screen clip waits
  void TickVidFrame();

  // Playlist state.
  const std::string& Playlist() const { return playlist_; }
  int TrackCount() const { return track_count_; }
  int TrackIndex() const { return track_index_; }
  void SetTrackIndex(int index) { track_index_ = index; }
  // A random fraction in [0, 1) (injectable for tests).
  std::function<double()> Random;

  MediaEngine& Engine() { return engine_; }
  // The hooks, for subsystems that fill theirs after construction.
  MediaHooks& Hooks() { return hooks_; }

 private:
  std::string SkinFile(const char* name) const;
  bool CurrentSoundIs(const char* name) const;
  // Another sound is still playing on the sound channel.
  bool SoundBusy() const;
  void PlayTrack(int index);
  void Pump();
  // Sound S and video V of a full-screen clip in the main window, waited for to their end.
  // True when the video played.
  bool PlayClip(const std::string& sound_file, const std::string& video_file);
  // Pumps until done() holds; also ends when the loop quits or the channel's position has not
  // moved for several seconds (a stalled file must never hang the front end).
  void WaitFor(MediaChannel channel, const std::function<bool()>& done);
  void SetStatus(const std::string& text);
  // LoadMovie, and the picture pacing while it shows.
  bool LoadVideo(const std::string& file, VideoOwner owner);
  void ApplyVolume();
  void StepVolume(int delta);

  Settings& settings_;
  MediaEngine& engine_;
  EventLoop& loop_;
  MediaHooks hooks_;
  Timer& tim_play_bg_;
  Timer& tim_bg_status_;
  Timer& tim_wait_for_bg_;
  Timer& tim_check_for_vid_;
  Timer& tim_check_for_vid_end_;
  Timer& tim_vid_frame_;

  std::string playlist_;
  int track_count_ = -1;
  int track_index_ = 0;
  std::string preview_file_;  // the preview playing (replayed once at its end)
  bool key_on_cover_ = false;
};

}  // namespace tv
