/*
 * Turns the lines of an m3u text into the "|"-joined playlist, putting the skin folder in front of
 * relative tracks, and gives a track's display name.
 */
#include "frontend/media/playlist.h"

#include "shared/text.h"

namespace tv {

std::string BuildPlaylist(std::string_view m3u, std::string_view skin_folder) {
  std::string folder(skin_folder);
  // The separator is added only to a non-empty folder that does not already end in one.
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
  std::string playlist;
  size_t pos = 0;
  while (pos < m3u.size()) {
    size_t end = m3u.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = m3u.size();
    std::string_view line = m3u.substr(pos, end - pos);
    pos = end;
    // One CR, one LF or one CR LF pair ends a line; "\r\r" therefore ends two lines, the second of
    // them empty.
    if (pos < m3u.size() && m3u[pos] == '\r') ++pos;
    if (pos < m3u.size() && m3u[pos] == '\n') ++pos;  // LF alone, or the LF of CR LF
    if (line.empty() || line.front() == '#') continue;
    std::string track = Trim(line);
    bool relative = track.empty() || track.find('\\') == std::string::npos || track.front() == '\\';
    // A track like "/home/m.mp3" has no "\" and would count as relative; a leading "/" overrides
    // that.
    if (!track.empty() && track.front() == '/') relative = false;
    if (relative) track = folder + track;
    playlist += track;
    playlist += '|';
  }
  // The first track again at the end ("" when there was none).
  playlist += Split(playlist, '|').front();
  return playlist;
}

std::string TrackFileName(std::string_view path) {
  // E.g. "skins\x\a.mp3" gives "a.mp3"; a path with no separator is returned whole.
  size_t cut = path.find_last_of("\\/");
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

}  // namespace tv
