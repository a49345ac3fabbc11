// Small media files for the media tests, made with ffmpeg on first use and kept in the build
// folder (each written to a temporary name and renamed, so parallel test processes never see
// half a file).
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace tvtest {

// tone.mp3 / tone.wav (0.4 s of sine), long.mp3 (3 s), clip.mpeg (MPEG-1 picture and sound,
// 0.6 s), red.mpg (a red MPEG-1 picture without sound, 0.5 s), h264.avi (H.264 picture without
// sound, 0.5 s), soundonly.mpg (an MPEG file with sound only), empty.mp3, text.mp3,
// truncated.mp3 (the first part of long.mp3), truncated.avi (two thirds of pictures.avi),
// interleaved.avi / interleaved.mpg (45 pictures, 30 a second, with sound; H.264 in AVI, MPEG-1 in
// a program stream), pictures.avi (the same pictures without sound), late_sound.mpg (pictures
// for 1.5 s, sound from 0.5 s to 1.5 s).
std::filesystem::path Fixture(const std::string& name);

// Copies a fixture to dest (folders made as needed).
void CopyFixture(const std::string& name, const std::filesystem::path& dest);

// A fresh empty folder, removed with its contents at the end of the test.
struct TempFolder {
  TempFolder();
  ~TempFolder();
  std::filesystem::path path;
};

// Polls pred every few ms until it holds or timeout passes; returns pred's last value.
bool WaitFor(const std::function<bool()>& pred,
             std::chrono::milliseconds timeout = std::chrono::milliseconds(4000));

}  // namespace tvtest
