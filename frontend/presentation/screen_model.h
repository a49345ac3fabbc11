// The screen model of the main window: plain data that presentation code writes and the renderer
// draws every frame. Nothing here draws or loads anything.
//
// Units: every rectangle is in window units (a twentieth of a point, 15 to a pixel at 96 DPI).
// A skin is laid out in the design frame of 7680 x 5760 units (512 x 384 pixels); form scaling
// stretches the model to the window, and the renderer divides by `UnitsPerPixel` to get pixels.
// Font sizes are in points (one point = 20 units = 4/3 pixel). Colours are Windows colour numbers
// (blue * 65536 + green * 256 + red).
//
// Ownership: skin loading, the scheme, list layout and form scaling fill the model; list moves,
// artwork refresh and image fitting update captions, pictures and image rectangles; the renderer
// only reads it. Members are added, never renamed.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tv {

// Design frame of every skin, in window units.
inline constexpr int32_t kDesignWidth = 7680;
inline constexpr int32_t kDesignHeight = 5760;
inline constexpr int32_t kUnitsPerPixelDefault = 15;

// Every coordinate of the model stays within +-kMaxUnits, so sums of two never overflow.
inline constexpr int32_t kMaxUnits = 1 << 28;
// Rounds to the nearest whole unit (halves to even) and clamps; NaN reads as 0.
inline int32_t ClampUnits(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<int32_t>(std::nearbyint(std::clamp<double>(v, -kMaxUnits, kMaxUnits)));
}

// Windows colour number: blue * 65536 + green * 256 + red.
using Colour = int32_t;

struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;

  int32_t right() const { return left + width; }
  int32_t bottom() const { return top + height; }
  bool operator==(const Rect&) const = default;
};

// Blending of one drawn element, from the skin's theme.ini.
struct EffectRecord {
  // 0 replace, 1 texture alpha, 2 colour blend, 3 vertex alpha (AlphaValue), 4 as 1 with black
  // as transparent colour key; any other value leaves the previous blend state.
  int16_t BlendMode = 0;
  int32_t AlphaValue = 255;      // opacity 0..255 (values outside are clamped by VertexColor)
  int32_t ColorTint = 16777215;  // tint colour 0xBBGGRR; white leaves the texture as it is
  bool operator==(const EffectRecord&) const = default;
};

// A font as the labels carry it.
struct FontSpec {
  std::string name = "Arial";  // family name, resolved through fontconfig
  double size = 18;            // points
  bool bold = false;
  bool operator==(const FontSpec&) const = default;
};

// Text alignment of a label: the skin's numbers.
enum class Align : int { Left = 0, Right = 1, Centre = 2 };

// A caption label: list line, path caption, navigation label or status line.
struct Label {
  Rect rect;
  std::string caption;
  FontSpec font;
  Colour colour = 0;    // text colour
  int32_t alpha = 255;  // text opacity 0..255
  Align alignment = Align::Left;
  bool visible = true;
  bool wordWrap = false;
};

// Artwork elements, numbered as the skin's ZorderString numbers them.
enum class ElementId : int {
  Logo = 0,
  SnapShot = 1,
  TitleSnapShot = 2,
  Marquee = 3,
  Flyer = 4,
  Cabinet = 5,
  AltElement1 = 6,
  AltElement2 = 7,
  Model3D = 8,  // the 3D cabinet preview
};
inline constexpr int kElementCount = 9;

// One skin element (snapshot, title, marquee, flyer, cabinet, alternate elements, logo, 3D
// preview).
struct Element {
  Rect box;                // the element box: the skin's rectangle (scaled with the window)
  Rect image;              // the picture fitted into the box; equals the box until fitting sets it
  bool visible = false;    // the skin shows this element
  std::string picture;     // file drawn there (native path); empty draws nothing
  EffectRecord effect;     // blending of this element
  bool useVideos = false;  // snapshot / 3D preview: may show the game's video
  int32_t backgroundStyle = 0;  // 3D preview only; kept, unused
};

// One slot of the list window (a text line or an image element).
struct ListSlot {
  Label label;  // text line (text lists) or the entry's name drawn in an image slot
  Rect box;     // image slot rectangle (image lists); equals label.rect in text lists
  Rect image;   // picture fitted into box (image lists)
  bool imageVisible = true;
  std::string picture;  // image path: "" empty slot, "?!?" nothing could be shown
  std::string text1;    // per-slot texts for the renderer and the favourites link
  std::string text2;
  EffectRecord effect;  // the list's effect record, or this custom slot's own
};

enum class ListLayout : int { Text = 0, Image = 1, CustomText = 2, CustomImage = 3 };

// The game list window: the slots never move; scrolling changes what they show.
struct ListView {
  Rect area;  // the skin's list area (Shape1)
  ListLayout layout = ListLayout::Text;
  std::string typeOfList = "list";  // skin's TypeofList: "list", "", "snap", "tsnap", ...
  bool customList = false;
  int32_t columns = 1;            // NumberOfColums, 0 taken as 1
  Align alignment = Align::Left;  // skin's list Alignment
  Rect elementSize;  // ListElements width and height (xlist(0); left/top = area corner)
  int32_t spaceBetweenImages = 0;  // gap between image elements; scaled to the window once per load
  int32_t textXOffset = 0, textYOffset = 0;  // image-list text area offsets (renderer)
  int32_t textWidth = 1, textHeight = 1;
  int32_t clistUbound = 0;        // custom list: index of the last custom slot
  std::vector<Rect> customSlots;  // custom slot rectangles as the skin gives them
  std::vector<ListSlot> slots = std::vector<ListSlot>(1);  // built slots; slot 0 always exists
  int32_t centreSlot = 0;  // slot showing the selected entry: slot count / 2, rounded down
  bool noCaptionsOn = false;
  EffectRecord effect;                      // ListElements effect (non-custom lists)
  std::vector<EffectRecord> customEffects;  // ListElement0.. effects (custom lists)
};

// The frame that marks the centre slot, with its optional picture.
struct Highlight {
  Rect rect;                 // shphigh
  Colour colour = 16777215;  // border colour; pulsing dims it
  int32_t borderWidth = 5;   // window units
  bool visible = true;
  bool pulsing = false;  // skin's Highlight Pulsing
  std::filesystem::path
      picture;  // highlight picture ("highlight.png" or the default); empty = none
};

// Scheme values kept for the whole skin (dialogs read them too).
struct Scheme {
  std::string FontName = "Arial";
  double FontSize = 18;  // points (the operator's tempfs replaces it when > 0)
  Colour FontColor = 12632256;
  Colour HighlightColor = 16777215;
  Colour BackgroundColor = 986895;
  int32_t FontAlpha = 200;
  int32_t HighlightedFontAlpha = 230;
  int32_t MenuAlpha = 230;
  int32_t InFrontOfList = 0;  // non-zero: overlay drawn in front of the list
  bool Pulsing = false;
};

// Skin pictures found in the skin folder (empty path: the skin has none).
struct SkinPictures {
  std::filesystem::path background;                     // background.jpg (static backdrop)
  std::filesystem::path backgroundRtl;                  // backgroundrtl.png
  std::filesystem::path backgroundLtr;                  // backgroundltr.png (wins when both exist)
  std::vector<std::filesystem::path> backgroundFrames;  // files of background/, name order
  std::filesystem::path overlay;                        // overlay.png
  std::vector<std::filesystem::path> overlayFrames;     // files of overlay/, name order
  std::filesystem::path highlight;                      // highlight.png
  std::filesystem::path notFound;                       // notfound.png
};

struct ScreenModel {
  // Window size in window units: the design frame while loading, the screen after scaling.
  int32_t windowWidth = kDesignWidth;
  int32_t windowHeight = kDesignHeight;
  // Window units per pixel (window width in units / xres, rounded); 15 in practice.
  int32_t UnitsPerPixel = kUnitsPerPixelDefault;

  std::filesystem::path skinFolder;  // native path of the current skin's folder
  bool legacy = false;               // layout came from skin.ini / scheme.cfg
  std::string version = "2.5";       // theme.ini General Version as written

  std::array<Element, kElementCount> elements;  // indexed by ElementId
  Element& element(ElementId id) { return elements[static_cast<int>(id)]; }
  const Element& element(ElementId id) const { return elements[static_cast<int>(id)]; }

  // Drawing order of the artwork elements (ZorderString numbers); unknown numbers are dropped.
  std::string ZorderString = "0|1|2|3|4|5|6|7";
  std::vector<int> zorder = {0, 1, 2, 3, 4, 5, 6, 7};

  // Path-caption templates from the skin's PathCaption; empty when the skin gives none.
  std::vector<std::string> skinPathCycles;

  ListView list;
  Highlight highlight;

  Label path;         // lblPath: path caption
  int pathParts = 1;  // parts of the caption's template: its font size is divided by them
  Align pathAlignment = Align::Left;
  std::array<Label, 5> nav;  // lblNav(0..4): navigation labels (hidden; not drawn)
  bool navVisible = false;   // skin's Nav Visible (read, changes nothing)
  Label status;              // lblStatus: status line

  // The light-gun bullet mark (xBullet), 500 x 500 units: a shot places it there, and 3000 ms
  // later it goes back out of view to the window's bottom-right corner.
  struct BulletMark {
    Rect rect{kDesignWidth, kDesignHeight, 500, 500};
    bool placed = false;  // at a shot; false while it waits out of view
  } bullet;
  // The light gun's aim: where the pointer is on the window (pixels), drawn as the gun cursor in
  // light-gun mode once the pointer has moved over the window.
  struct GunCursor {
    int x = 0, y = 0;
    bool shown = false;
  } gunCursor;

  Scheme scheme;
  Colour backgroundColour = 0;  // window colour when the skin has no background.jpg
  EffectRecord backgroundEffect{1, 255, 16777215};
  EffectRecord overlayEffect{1, 255, 16777215};
  SkinPictures pictures;

  // The 3D cabinet preview: the model chosen for the selected game ("" none) and the number of
  // model choices so far (each choice turns the model back to its starting angle).
  struct CabinetChoice {
    std::string model;
    uint64_t choices = 0;
  } cabinet;

  // The skin showed both snapshot and title: the caller switches snap toggling off.
  bool toggleSnapOff = false;

  // A list move happened: the main loop refreshes the artwork before the next frame.
  bool artworkStale = false;
};

}  // namespace tv
