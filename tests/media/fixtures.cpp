/*
 * Builds the media test files on demand and keeps them in a media-fixtures folder under the build
 * directory. Fixture returns a cached file when one exists. Otherwise it writes the two hand-made
 * files directly, or cuts a truncated file from its full fixture, building that fixture first by
 * calling itself. Any other name is made by running ffmpeg with that name's Recipes entry.
 * TempFolder and WaitFor are separate helpers that do not use the cache.
 */
#include "tests/media/fixtures.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <thread>

namespace tvtest {

namespace fs = std::filesystem;

namespace {

// Maps each generated fixture name to ffmpeg's input and encoder arguments, and Fixture appends
// the output path. The map is built once, on the first call.
const std::map<std::string, std::string>& Recipes() {
  static const std::map<std::string, std::string> recipes = {
      {"tone.mp3", "-f lavfi -i sine=f=440:d=0.4 -c:a libmp3lame -b:a 32k -f mp3"},
      {"tone.wav", "-f lavfi -i sine=f=440:d=0.4:sample_rate=8000 -c:a pcm_s16le -f wav"},
      {"long.mp3", "-f lavfi -i sine=f=330:d=3 -c:a libmp3lame -b:a 32k -f mp3"},
      {"clip.mpeg",
       "-f lavfi -i testsrc=size=64x48:rate=25:d=0.6 -f lavfi -i sine=f=440:d=0.6 "
       "-c:v mpeg1video -c:a mp2 -b:a 64k -f mpeg"},
      {"red.mpg", "-f lavfi -i color=c=red:size=64x48:rate=25:d=0.5 -c:v mpeg1video -f mpeg"},
      {"h264.avi",
       "-f lavfi -i testsrc=size=64x48:rate=10:d=0.5 -c:v libx264 -pix_fmt yuv420p -f avi"},
      // Sound and pictures interleaved as AVI files hold them, the pictures reordered by the codec.
      {"interleaved.avi",
       "-f lavfi -i testsrc2=size=160x120:rate=30:d=1.5 -f lavfi -i sine=f=440:d=1.5 "
       "-c:v libx264 -pix_fmt yuv420p -c:a mp2 -b:a 64k -f avi"},
      // The same as an MPEG program stream, and pictures alone on the wall clock.
      {"interleaved.mpg",
       "-f lavfi -i testsrc2=size=160x120:rate=30:d=1.5 -f lavfi -i sine=f=440:d=1.5 "
       "-c:v mpeg1video -c:a mp2 -b:a 64k -f mpeg"},
      // Sound that begins half a second after the pictures.
      {"late_sound.mpg",
       "-f lavfi -i color=c=blue:size=64x48:rate=25:d=1.5 -itsoffset 0.5 -f lavfi -i "
       "sine=f=440:d=1 -c:v mpeg1video -c:a mp2 -b:a 64k -f mpeg"},
      {"pictures.avi",
       "-f lavfi -i testsrc2=size=160x120:rate=30:d=1.5 -c:v libx264 -pix_fmt yuv420p -f avi"},
      {"soundonly.mpg", "-f lavfi -i sine=f=440:d=0.4 -c:a mp2 -b:a 64k -f mpeg"},
  };
  return recipes;
}

// The folder is created on every call, where create_directories does nothing if it already exists,
// so callers need no setup step first.
fs::path CacheDir() {
  fs::path dir = fs::path(TV_BINARY_DIR) / "media-fixtures";
  fs::create_directories(dir);
  return dir;
}

void WriteAtomically(const fs::path& target, const std::string& data) {
  fs::path tmp = target;
  // The process id suffix keeps two test processes that build the same fixture from writing to one
  // temporary file.
  tmp += ".tmp" + std::to_string(getpid());
  std::ofstream(tmp, std::ios::binary) << data;
  fs::rename(tmp, target);
}

}  // namespace

fs::path Fixture(const std::string& name) {
  fs::path target = CacheDir() / name;
  // An existing file is returned as it is and never compared with its recipe, so a changed recipe
  // only takes effect after the cached file is deleted.
  if (fs::exists(target)) return target;
  if (name == "empty.mp3") {
    WriteAtomically(target, "");
  } else if (name == "text.mp3") {
    WriteAtomically(target, "this is not a sound file\r\njust some text\r\n");
  } else if (name == "truncated.mp3") {
    // Calling Fixture first makes sure long.mp3 exists before it is read. Only the first third of
    // its bytes is kept: a 12000-byte file gives 4000 bytes.
    std::ifstream in(Fixture("long.mp3"), std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(in)), {});
    WriteAtomically(target, data.substr(0, data.size() / 3));
  } else if (name == "truncated.avi") {
    std::ifstream in(Fixture("pictures.avi"), std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(in)), {});
    // Multiplying before dividing keeps the integer result exact for sizes divisible by three:
    // 9000 bytes give 6000.
    WriteAtomically(target, data.substr(0, data.size() * 2 / 3));
  } else {
    fs::path tmp = target;
    tmp += ".tmp" + std::to_string(getpid());
    // A name with no recipe makes at() throw std::out_of_range. The temporary path is
    // single-quoted for the shell, and -y lets ffmpeg overwrite a temporary file left over from an
    // earlier run.
    std::string cmd = "ffmpeg -nostdin -hide_banner -loglevel error -y " + Recipes().at(name) +
                      " '" + tmp.string() + "'";
    // On failure nothing is left at target, so the next call tries ffmpeg again.
    if (std::system(cmd.c_str()) != 0) {
      fs::remove(tmp);
      return target;  // the test then fails on the missing file
    }
    fs::rename(tmp, target);
  }
  return target;
}

void CopyFixture(const std::string& name, const fs::path& dest) {
  fs::create_directories(dest.parent_path());
  fs::copy_file(Fixture(name), dest, fs::copy_options::overwrite_existing);
}

TempFolder::TempFolder() {
  // One generator, seeded once, serves every TempFolder in the process, so successive folders get
  // different names.
  static std::mt19937_64 rng{std::random_device{}()};
  path = fs::temp_directory_path() / ("tv-media-" + std::to_string(rng()));
  fs::create_directories(path);
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  fs::remove_all(path, ec);
}

bool WaitFor(const std::function<bool()>& pred, std::chrono::milliseconds timeout) {
  auto end = std::chrono::steady_clock::now() + timeout;
  while (!pred()) {
    // Past the deadline pred is checked once more, so a condition that became true during the last
    // sleep still counts.
    if (std::chrono::steady_clock::now() > end) return pred();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace tvtest
