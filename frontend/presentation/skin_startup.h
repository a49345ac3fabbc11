// The skin part of the front end's start-up sequence (and of every skin reload), in its order:
// skin layout at the design frame, scheme, form-scaling record, window resized to the screen,
// image spacing scaled, list laid out at screen size, window colour, path caption visibility and
// font, UnitsPerPixel, and the effect records.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/presentation/form_scaling.h"
#include "frontend/presentation/screen_model.h"
#include "frontend/presentation/skin_loader.h"
#include "frontend/presentation/text_measure.h"

namespace tv {

struct ScreenBuildInput {
  std::filesystem::path skinFolder;  // native path of the current skin
  int32_t xres = 800;                // window size in pixels
  int32_t yres = 600;
  int32_t tempfs = 0;                        // operator's list font size, 0 = the scheme's
  bool autoPathOn = true;                    // settings AutoPathOn
  std::vector<std::string> pathCycles{"1"};  // settings PathCycles (the skin's replace them)
  TextMeasure measure;                       // real font metrics when fonts are loaded
};

struct ScreenBuildResult {
  SkinLayout layout;
  Scheme scheme;
  std::vector<std::string> pathCycles;  // in force: the skin's PathCaption, else the settings'
  bool toggleSnapOff = false;           // skin shows snapshot and title: snap toggling off
};

// Builds the whole screen model for the skin; never fails (missing files give defaults).
ScreenBuildResult BuildScreen(ScreenModel& model, FormScaler& scaler, const ScreenBuildInput& in);

}  // namespace tv
