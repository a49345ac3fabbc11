// Skin loading: the current skin's layout read from theme.ini (or, for skins older than format 3,
// from skin.ini over the theme.ini values) and placed into the screen model at the design frame
// of 7680 x 5760 window units. Form scaling stretches it to the window afterwards.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/presentation/legacy_files.h"
#include "frontend/presentation/screen_model.h"
#include "frontend/presentation/skin_theme.h"
#include "frontend/presentation/text_measure.h"

namespace tv {

inline constexpr const char* kDefaultZorder = "0|1|2|3|4|5|6|7";

// Preview divisor: a window narrower than 640 pixels divides every skin rectangle by
// 640 / width rounded to a whole number (halves to even); otherwise 1.
int PreviewDivisor(int32_t windowWidthPixels);

// An element's values as the skin gives them, in design-frame units before the divisor.
struct SkinBox {
  double top = 0, left = 0, width = 0, height = 0;
  bool visible = false;
};

// Everything the skin's layout says.
struct SkinLayout {
  int divisor = 1;
  std::string version = "2.5";
  bool legacy = true;           // format version below 3
  bool legacyFileRead = false;  // skin.ini was found and read
  std::string zorderString = kDefaultZorder;
  std::vector<std::string> pathCycles;  // skin's PathCaption split at "|", empty when none

  SkinBox snapshot, title, marquee, flyer, cabinet, alt1, alt2, logo, preview3d;
  bool snapUseVideos = false, previewUseVideos = false;
  double backgroundStyle = 0;

  SkinBox list;  // Visible unused
  double listAlignment = 0, columns = 0;
  std::string typeOfList = "list";
  double textXOffset = 0, textYOffset = 0, textWidth = 1, textHeight = 1;
  bool customList = false;
  int32_t clistUbound = 0;
  std::vector<SkinBox> customSlots;  // never divided
  double elementWidth = 0, elementHeight = 0;
  int32_t spaceBetweenImages = 0;

  SkinBox path;
  double pathAlignment = 0;
  SkinBox nav;  // Top, Left, Visible
};

// Reads theme.ini (and skin.ini in legacy mode) of the skin folder. Never fails: what is missing
// or unreadable keeps its default.
SkinLayout ReadSkinLayout(const std::filesystem::path& skinFolder, int32_t windowWidthPixels);
SkinLayout ReadSkinLayout(const SkinTheme& theme, const LegacySkin* legacy,
                          int32_t windowWidthPixels);

// Places a layout into the model at design size (the model is reset first): every element box,
// the list area and custom slots, the path caption (font size height / 25), the navigation labels,
// the status label (5% in from each edge), the drawing order and the skin pictures.
void ApplySkinLayout(ScreenModel& model, const SkinLayout& layout,
                     const std::filesystem::path& skinFolder, const TextMeasure& measure = {});

// setResNew: ReadSkinLayout and ApplySkinLayout.
SkinLayout LoadSkinLayout(ScreenModel& model, const std::filesystem::path& skinFolder,
                          int32_t windowWidthPixels, const TextMeasure& measure = {});

// ZorderString → element numbers 0..8; an empty text gives the default order, a part that is not
// an element number is left out.
std::vector<int> ParseZorder(std::string_view zorderString);

// Navigation labels: 1..4 take the top of label 0 and follow it left to right, each as wide as
// its caption.
void MoveNav(ScreenModel& model, const TextMeasure& measure = {});

// makeVis: a hidden Path element leaves the path caption empty.
void makeVis(ScreenModel& model);

// Skin pictures of the folder, found without regard to case.
SkinPictures FindSkinPictures(const std::filesystem::path& skinFolder);

}  // namespace tv
