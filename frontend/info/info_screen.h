// The information window's contents and behaviour, apart from any window system: where its
// parts lie, what it shows in the current mode for the selected entry, and how its text scrolls.
// The pop-up form and the second-display window both drive one InfoScreen and draw its view.
//
// Units: every rectangle is in window units (15 to a pixel), relative to the information
// window's own top-left corner except `window`, which is relative to the main window's. The text
// is UTF-8 (data files that are not valid UTF-8 are read as Windows-1252), wrapped to the label's
// width; the label's top moves when the text scrolls.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/core/settings.h"
#include "frontend/info/data_files.h"
#include "frontend/core/artwork.h"
#include "frontend/presentation/screen_model.h"
#include "frontend/presentation/text_measure.h"
#include "shared/record.h"

namespace tv {

// What the window shows, as the drawing reads it.
struct InfoView {
  Rect window;  // position and size, relative to the main window
  Colour background = 0;
  Colour textColour = 16777215;  // the scheme's highlight colour
  FontSpec font;
  std::filesystem::path backgroundPicture;  // the skin's "info.jpg" stretched over the window
  bool tinted = false;                      // see-through, the frame beneath tinted with tint
  Colour tint = 0;
  Rect xpreview;                // the inner box for pictures
  Rect preview;                 // the picture fitted
  std::string InfoPictureFile;  // the picture drawn (native path), "" none
  int32_t focusFrameWidth = 4;  // Shape1, pixels, along the window's edge
  bool focusFrameVisible = false;
  bool textVisible = true;         // infoc
  Rect label;                      // infoc: its top moves with scrolling
  int32_t lineStep = 0;            // height of one text line
  std::vector<std::string> lines;  // the text, wrapped to the label's width
};

// What the screen reads from the rest of the front end.
struct InfoSources {
  const Settings* settings = nullptr;
  InfoDataFiles* files = nullptr;
  ArtworkIndex* artwork = nullptr;
  std::filesystem::path appFolder;  // holds "mamedats"
  TextMeasure measure;              // real font metrics; the estimate when unset
};

class InfoScreen {
 public:
  // dual: the second-display set-up (no not-found texts in picture modes, the focus frame
  // hidden until the window gets the focus).
  InfoScreen(bool dual, InfoSources sources);

  // Window load: the window at rect (main window units) over a main window of mainWidth x
  // mainHeight units; fonts and colours from the scheme, the font size from the settings'
  // InfoFontSize, the skin's "info.jpg" when it has one.
  void Load(const Rect& rect, int32_t mainWidth, int32_t mainHeight, const Scheme& scheme,
            const std::filesystem::path& skinFolder);
  // Rebuilds the contents for entry in mode (0..8).
  void Refresh(const GameRecord& entry, int mode);
  // Clears the picture and the text (a click closing the pop-up).
  void Clear();

  // Scrolling: the text moves down (Up keys) or up (Down keys) by one line or one window
  // height, within the limits: it moves down only while its top is above the main window's
  // height, up only while some of it is below the window's top edge.
  void LineUp() { MoveText(view_.lineStep); }
  void LineDown() { MoveText(-view_.lineStep); }
  void PageUp() { MoveText(view_.window.height); }
  void PageDown() { MoveText(-view_.window.height); }

  void SetFocus(bool focused) { view_.focusFrameVisible = focused; }
  bool dual() const { return dual_; }
  const InfoView& view() const { return view_; }

 private:
  void MoveText(int32_t by);

  bool dual_;
  InfoSources src_;
  InfoView view_;
  int32_t mainWidth_ = kDesignWidth;
  int32_t mainHeight_ = kDesignHeight;
};

// The second-display window's rectangle in main window units from DualPosition (compared
// upper-cased): "TOP" above, "BOTTOM" below, "LEFT" left of the main window, "RIGHT" at its own
// width to the right; any other value keeps current's position. The size is DualWidth x
// DualHeight pixels.
Rect DualWindowRect(const Settings& s, int32_t unitsPerPixel, int32_t mainHeight,
                    const Rect& current);

}  // namespace tv
