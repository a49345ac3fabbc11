// Fitting a picture into an element box: aspect ratio kept, centred, the size read from the
// picture's header.
#pragma once

#include <filesystem>
#include <string>

#include "frontend/presentation/screen_model.h"

namespace tv {

// The rectangle of a picture of width x height pixels fitted into box (window units): as large as
// the box allows with the aspect ratio kept, centred. A picture or box without area gives a
// rectangle of no width at the box's centre line.
Rect FitRect(int32_t width, int32_t height, const Rect& box);

// Fits the picture file into box and writes the result to image. Returns the file name (native
// path text) when the file exists and its size could be read; "" otherwise. A missing or unreadable
// file leaves image as it was; a file of unknown format gets a rectangle without width.
std::string FitPicture(const std::filesystem::path& file, Rect& image, const Rect& box);

}  // namespace tv
