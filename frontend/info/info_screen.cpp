#include "frontend/info/info_screen.h"

#include "frontend/info/info_modes.h"
#include "frontend/info/text_wrap.h"
#include "shared/paths.h"
#include "shared/text.h"
#include "shared/val.h"

namespace tv {

namespace {

constexpr int32_t kFocusFrameWidth = 4;

}  // namespace

InfoScreen::InfoScreen(bool dual, InfoSources sources) : dual_(dual), src_(std::move(sources)) {}

void InfoScreen::Load(const Rect& rect, int32_t mainWidth, int32_t mainHeight, const Scheme& scheme,
                      const std::filesystem::path& skinFolder) {
  mainWidth_ = mainWidth;
  mainHeight_ = mainHeight;
  InfoView& v = view_;
  v.window = rect;
  const int32_t w = rect.width, h = rect.height;
  // The picture box: 5 % of the width in from the left and the top, 90 % of each side.
  v.xpreview =
      Rect{ClampUnits(w * 0.05), ClampUnits(w * 0.05), ClampUnits(w * 0.9), ClampUnits(h * 0.9)};
  v.preview = v.xpreview;
  v.background = scheme.BackgroundColor;
  v.textColour = scheme.HighlightColor;
  v.font = FontSpec{scheme.FontName, src_.settings ? Val(src_.settings->InfoFontSize) : 18, false};
  v.lineStep = MeasureText(src_.measure, v.font, "Hello!").height;
  v.label = Rect{0, 0, w, h};
  v.focusFrameWidth = kFocusFrameWidth;
  v.focusFrameVisible = !dual_;
  v.backgroundPicture.clear();
  if (!skinFolder.empty())
    if (auto jpg = FindFileNoCase(skinFolder / "info.jpg")) v.backgroundPicture = *jpg;
  // See-through over the main window: the pop-up only (the second display has nothing behind it).
  v.tinted = !dual_ && src_.settings && src_.settings->MenuStyle == 2;
  const Colour bg = scheme.BackgroundColor;
  v.tint = (bg != 0 && bg != 16777215) ? bg : scheme.FontColor;
}

void InfoScreen::Clear() {
  view_.InfoPictureFile.clear();
  view_.lines.clear();
}

void InfoScreen::Refresh(const GameRecord& entry, int mode) {
  InfoView& v = view_;
  v.InfoPictureFile.clear();
  v.lines.clear();
  std::string text;
  const Rect whole{0, 0, v.window.width, v.window.height};
  if (IsPictureMode(mode)) {
    InfoPicture pic;
    if (src_.settings && src_.artwork)
      pic = shotRefresh(*src_.settings, *src_.artwork, entry, mode, whole, v.xpreview);
    v.InfoPictureFile = pic.file;
    v.preview = pic.file.empty() ? v.xpreview : pic.rect;
    // The pop-up says what is missing; the second display shows its background only.
    v.textVisible = pic.file.empty() && !dual_;
    if (v.textVisible) text = MissingPictureText(mode);
  } else {
    v.textVisible = true;
    switch (mode) {
      case kInfoDetails:
        text = GetListInfo(entry);
        break;
      case kInfoMame:
        if (src_.files) text = getinfo(*src_.files, src_.appFolder, entry);
        break;
      case kInfoHistory:
        if (src_.files) text = gethistory(*src_.files, src_.appFolder, entry);
        break;
      default:
        text = GetGameFaq(src_.appFolder, entry);
        break;
    }
  }
  // The label: 5 % of the main window's width in from each side, its text wrapped to that.
  const int32_t left = ClampUnits(mainWidth_ * 0.05);
  v.label = Rect{left, 0, std::max(0, v.window.width - 2 * left), 0};
  const FontSpec font = v.font;
  const TextMeasure& measure = src_.measure;
  v.lines = WrapText(ToDisplayUtf8(text), v.label.width, [&font, &measure](std::string_view s) {
    return MeasureText(measure, font, s).width;
  });
  // The details fill the main window's height; other texts are as high as their lines.
  v.label.height =
      mode == kInfoDetails ? mainHeight_ : static_cast<int32_t>(v.lines.size()) * v.lineStep;
}

void InfoScreen::MoveText(int32_t by) {
  Rect& l = view_.label;
  if (by > 0 && l.top >= mainHeight_) return;
  if (by < 0 && l.top <= -l.height) return;
  l.top = ClampUnits(static_cast<double>(l.top) + by);
}

Rect DualWindowRect(const Settings& s, int32_t unitsPerPixel, int32_t mainHeight,
                    const Rect& current) {
  Rect r = current;
  r.width = ClampUnits(static_cast<double>(s.DualWidth) * unitsPerPixel);
  r.height = ClampUnits(static_cast<double>(s.DualHeight) * unitsPerPixel);
  const std::string where = UpperAscii(s.DualPosition);
  if (where == "TOP") {
    r.top = -r.height;
    r.left = 0;
  } else if (where == "BOTTOM") {
    r.top = mainHeight;
    r.left = 0;
  } else if (where == "LEFT") {
    r.top = 0;
    r.left = -r.width;
  } else if (where == "RIGHT") {
    r.top = 0;
    r.left = r.width;
  }
  return r;
}

}  // namespace tv
