// The background playlist: background.m3u of the skin, read into the front end's playlist text.
#pragma once

#include <string>
#include <string_view>

namespace tv {

// Builds the playlist text from the contents of an m3u file: the track paths joined and ended
// with "|", then the first track once more (so "A|B|C|A" for three tracks; entry n is the first
// track again, which makes it play twice at each wrap). Empty lines and lines beginning with "#"
// are skipped; every other line is trimmed. A track with no "\" in it, or beginning with "\", is
// relative to the skin folder (which is put in front of it); one beginning with "/" is an
// absolute Linux path. Lines may end in CR LF, LF or CR.
std::string BuildPlaylist(std::string_view m3u, std::string_view skin_folder);

// The name shown for a track: the part of the path after its last "\" (or "/").
std::string TrackFileName(std::string_view path);

}  // namespace tv
