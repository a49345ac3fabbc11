/*
 * Reads a skin's layout into a SkinLayout and turns it into a fresh screen model. ReadSkinLayout
 * takes theme.ini values with defaults and, for skins older than format 3, lays each skin.ini
 * value present over them; ApplySkinLayout then resets the model, divides rectangles by the
 * preview divisor, places elements, list, path, navigation and status labels, and finds the skin's
 * pictures. LoadSkinLayout runs both in that order. The scheme is not applied here, and non-custom
 * lists get only slot 0.
 */
#include "frontend/presentation/skin_loader.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "frontend/presentation/list_layout.h"
#include "shared/paths.h"
#include "shared/safe_file.h"
#include "shared/text.h"
#include "shared/val.h"

namespace tv {
namespace {

// Missing coordinates read as 0; Visible is read only when asked for, otherwise the box keeps its
// own default.
SkinBox ReadBox(const SkinTheme& t, std::string_view section, bool withVisible) {
  SkinBox b;
  b.top = t.Number(section, "Top", "0");
  b.left = t.Number(section, "Left", "0");
  b.width = t.Number(section, "Width", "0");
  b.height = t.Number(section, "Height", "0");
  if (withVisible) b.visible = t.Flag(section, "Visible", "0");
  return b;
}

// Only a value the legacy file actually held replaces the theme.ini value.
void Over(double& v, const std::optional<double>& o) {
  if (o) v = *o;
}
void Over(bool& v, const std::optional<bool>& o) {
  if (o) v = *o;
}
void OverBox(SkinBox& b, const LegacyBox& o) {
  Over(b.top, o.top);
  Over(b.left, o.left);
  Over(b.width, o.width);
  Over(b.height, o.height);
  Over(b.visible, o.visible);
}

int32_t Units(double v) {
  return ClampUnits(v);
}

// Each value is divided before rounding: with d = 2 a left of 1001 becomes 500.5, which rounds to
// even, 500.
Rect Divided(const SkinBox& b, int d) {
  return {Units(b.left / d), Units(b.top / d), Units(b.width / d), Units(b.height / d)};
}

Align ToAlign(double v) {
  switch (ToInt16(v)) {
    case 1:
      return Align::Right;
    case 2:
      return Align::Centre;
    default:
      return Align::Left;
  }
}

void PlaceElement(ScreenModel& m, ElementId id, const SkinBox& b, int d) {
  Element& e = m.element(id);
  e.box = Divided(b, d);
  e.image = e.box;
  e.visible = b.visible;
}

std::vector<std::filesystem::path> FolderFiles(const std::filesystem::path& skinFolder,
                                               std::string_view name) {
  std::vector<std::filesystem::path> files;
  auto dir = FindFileNoCase(skinFolder / std::string(name));
  std::error_code ec;
  if (!dir || !std::filesystem::is_directory(*dir, ec)) return files;
  for (const auto& entry : std::filesystem::directory_iterator(*dir, ec))
    if (entry.is_regular_file(ec)) files.push_back(entry.path());
  // Frames are ordered by case-insensitive file name, not by the file system's listing order.
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
    return CompareNoCase(a.filename().string(), b.filename().string()) < 0;
  });
  return files;
}

std::filesystem::path SkinFile(const std::filesystem::path& skinFolder, std::string_view name) {
  auto f = FindFileNoCase(skinFolder / std::string(name));
  std::error_code ec;
  if (f && std::filesystem::is_regular_file(*f, ec)) return *f;
  return {};
}

}  // namespace

int PreviewDivisor(int32_t windowWidthPixels) {
  // Windows 640 pixels wide or more, or of unknown width, use divisor 1; narrower ones divide by
  // 640 / width, at least 1. Example: 320 pixels gives 2.
  if (windowWidthPixels <= 0 || windowWidthPixels >= 640) return 1;
  return std::max<int>(1, ToInt16(640.0 / windowWidthPixels));
}

SkinLayout ReadSkinLayout(const std::filesystem::path& skinFolder, int32_t windowWidthPixels) {
  SkinTheme theme = SkinTheme::Load(skinFolder);
  if (SkinFormatVersion(theme) >= 3) return ReadSkinLayout(theme, nullptr, windowWidthPixels);
  std::optional<LegacySkin> legacy;
  // An empty folder, a missing skin.ini or a failed read leaves only theme.ini values.
  if (auto file = skinFolder.empty() ? std::nullopt : FindFileNoCase(skinFolder / "skin.ini")) {
    std::string text;
    if (ReadWholeFile(*file, text)) legacy = ParseLegacySkin(text);
  }
  return ReadSkinLayout(theme, legacy ? &*legacy : nullptr, windowWidthPixels);
}

SkinLayout ReadSkinLayout(const SkinTheme& t, const LegacySkin* legacy, int32_t windowWidthPixels) {
  SkinLayout s;
  s.divisor = PreviewDivisor(windowWidthPixels);
  s.version = t.Text("General", "Version", "2.5");
  s.legacy = SkinFormatVersion(t) < 3;
  // A legacy record passed with a format-3 theme is dropped, so legacyFileRead is true only when
  // skin.ini values are applied.
  if (!s.legacy) legacy = nullptr;
  s.legacyFileRead = legacy != nullptr;

  s.zorderString = t.Text("General", "ZorderString", kDefaultZorder);
  if (s.zorderString.empty()) s.zorderString = kDefaultZorder;
  // PathCaption is trimmed and split at '|'; an empty one leaves pathCycles empty.
  if (std::string caption = t.Text("General", "PathCaption", ""); !caption.empty())
    s.pathCycles = Split(Trim(caption), '|');

  s.snapshot = ReadBox(t, "SnapShot", true);
  s.snapUseVideos = t.Flag("SnapShot", "UseVideos", "0");
  s.cabinet = ReadBox(t, "Cabinet", true);
  s.flyer = ReadBox(t, "Flyer", true);
  s.marquee = ReadBox(t, "Marquee", true);

  s.list = ReadBox(t, "List", false);
  s.listAlignment = t.Number("List", "Alignment", "0");
  s.columns = t.Number("List", "NumberOfColums", "0");
  s.typeOfList = t.Text("List", "TypeofList", "list");
  s.textXOffset = t.Number("List", "TextXOffset", "0");
  s.textYOffset = t.Number("List", "TextYOffset", "0");
  s.textWidth = t.Number("List", "TextWidth", "1");
  s.textHeight = t.Number("List", "TextHeight", "1");
  s.customList = t.Flag("List", "CustomList", "0");
  s.elementWidth = t.Number("ListElements", "Width", "0");
  s.elementHeight = t.Number("ListElements", "Height", "0");
  s.spaceBetweenImages = ClampUnits(t.Number("ListElements", "SpaceBetweenImages", "0"));
  if (s.customList) {
    // A skin cannot ask for more slots than a list may hold.
    const double ubound = t.Number("List", "CList UBOUND", "0");
    // The bound is rounded and held to -1..999: -1 reads no custom slots, 999 reads the 1000 a
    // list may hold. Example: 2.6 gives 3, reading ListElement0 to ListElement3.
    s.clistUbound =
        static_cast<int32_t>(std::clamp<double>(std::round(ubound), -1, kMaxListSlots - 1));
    for (int32_t i = 0; i <= s.clistUbound; ++i)
      s.customSlots.push_back(ReadBox(t, "ListElement" + std::to_string(i), false));
  }

  s.path = ReadBox(t, "Path", true);
  s.pathAlignment = t.Number("Path", "Alignment", "0");
  s.nav.top = t.Number("Nav", "Top", "0");
  s.nav.left = t.Number("Nav", "Left", "0");
  s.nav.visible = t.Flag("Nav", "Visible", "0");
  s.logo = ReadBox(t, "Logo", true);
  s.title = ReadBox(t, "TitleSnapShot", true);
  s.preview3d = ReadBox(t, "3DPreview", true);
  s.previewUseVideos = t.Flag("3DPreview", "UseVideos", "0");
  s.backgroundStyle = t.Number("3DPreview", "BackgroundStyle", "0");
  s.alt1 = ReadBox(t, "AlternateElement1", true);
  s.alt2 = ReadBox(t, "AlternateElement2", true);

  // skin.ini wins field by field; values it has no record for (alternate elements, text offsets,
  // the custom list) keep their theme.ini values.
  if (legacy) {
    const LegacySkin& l = *legacy;
    OverBox(s.snapshot, l.snapshot);
    OverBox(s.cabinet, l.cabinet);
    OverBox(s.flyer, l.flyer);
    OverBox(s.marquee, l.marquee);
    OverBox(s.list, l.list);
    Over(s.columns, l.columns);
    // Trimmed so blanks around it cannot stop IsTextListType from matching.
    if (l.typeOfList) s.typeOfList = Trim(*l.typeOfList);
    Over(s.elementWidth, l.elementWidth);
    Over(s.elementHeight, l.elementHeight);
    OverBox(s.path, l.path);
    Over(s.nav.top, l.navTop);
    Over(s.nav.left, l.navLeft);
    Over(s.nav.visible, l.navVisible);
    if (l.spaceBetweenImages) s.spaceBetweenImages = ClampUnits(*l.spaceBetweenImages);
    Over(s.listAlignment, l.listAlignment);
    Over(s.pathAlignment, l.pathAlignment);
    OverBox(s.logo, l.logo);
    OverBox(s.title, l.title);
    OverBox(s.preview3d, l.preview3d);
    Over(s.backgroundStyle, l.backgroundStyle);
    Over(s.snapUseVideos, l.snapUseVideos);
    Over(s.previewUseVideos, l.previewUseVideos);
  }
  return s;
}

std::vector<int> ParseZorder(std::string_view zorderString) {
  std::string_view z = TrimView(zorderString);
  if (z.empty()) z = kDefaultZorder;
  std::vector<int> order;
  for (std::string_view part : SplitView(z, '|')) {
    // Parts Whole gives no value for and numbers outside 0..8 are dropped, duplicates kept.
    // Example: "3|x|9|1" gives {3, 1}.
    std::optional<int16_t> n = Whole(part);
    if (n && *n >= 0 && *n < kElementCount) order.push_back(*n);
  }
  return order;
}

void MoveNav(ScreenModel& model, const TextMeasure& measure) {
  // Each label is sized to its caption in its current font; labels 1 to 4 share label 0's top and
  // each starts where the previous one ends, while label 0 keeps the position skin loading gave
  // it.
  static constexpr const char* kCaptions[5] = {"<< ", "  < ", "   ", " >  ", " >>"};
  for (int k = 0; k < 5; ++k) {
    Label& l = model.nav[k];
    l.caption = kCaptions[k];
    const TextSize size = MeasureText(measure, l.font, l.caption);
    l.rect.width = ClampUnits(size.width);
    l.rect.height = ClampUnits(size.height);
    if (k > 0) {
      l.rect.top = model.nav[0].rect.top;
      l.rect.left =
          ClampUnits(static_cast<double>(model.nav[k - 1].rect.left) + model.nav[k - 1].rect.width);
    }
  }
}

void makeVis(ScreenModel& model) {
  // A hidden path caption is emptied.
  if (!model.path.visible) model.path.caption.clear();
}

SkinPictures FindSkinPictures(const std::filesystem::path& skinFolder) {
  SkinPictures p;
  if (skinFolder.empty()) return p;
  p.background = SkinFile(skinFolder, "background.jpg");
  p.backgroundRtl = SkinFile(skinFolder, "backgroundrtl.png");
  p.backgroundLtr = SkinFile(skinFolder, "backgroundltr.png");
  p.backgroundFrames = FolderFiles(skinFolder, "background");
  p.overlay = SkinFile(skinFolder, "overlay.png");
  p.overlayFrames = FolderFiles(skinFolder, "overlay");
  p.highlight = SkinFile(skinFolder, "highlight.png");
  p.notFound = SkinFile(skinFolder, "notfound.png");
  return p;
}

void ApplySkinLayout(ScreenModel& m, const SkinLayout& s, const std::filesystem::path& skinFolder,
                     const TextMeasure& measure) {
  // A fresh model drops everything of the previous skin, its scheme and slots included, so the
  // scheme must be applied again afterwards.
  m = ScreenModel{};
  const int d = s.divisor;
  m.skinFolder = skinFolder;
  m.legacy = s.legacy;
  m.version = s.version;
  m.ZorderString = s.zorderString;
  m.zorder = ParseZorder(s.zorderString);
  m.skinPathCycles = s.pathCycles;

  PlaceElement(m, ElementId::SnapShot, s.snapshot, d);
  m.element(ElementId::SnapShot).useVideos = s.snapUseVideos;
  PlaceElement(m, ElementId::Cabinet, s.cabinet, d);
  PlaceElement(m, ElementId::Flyer, s.flyer, d);
  PlaceElement(m, ElementId::Marquee, s.marquee, d);

  ListView& l = m.list;
  l.area = Divided(s.list, d);
  l.alignment = ToAlign(s.listAlignment);
  // Negative counts clamp to 0 and then become 1; counts above kMaxListSlots are cut to it.
  l.columns = std::clamp<int32_t>(ToInt32(s.columns), 0, kMaxListSlots);
  if (l.columns == 0) l.columns = 1;
  l.typeOfList = s.typeOfList;
  l.textXOffset = Units(s.textXOffset);
  l.textYOffset = Units(s.textYOffset);
  l.textWidth = Units(s.textWidth);
  l.textHeight = Units(s.textHeight);
  l.customList = s.customList;
  l.spaceBetweenImages = s.spaceBetweenImages;
  l.elementSize = {l.area.left, l.area.top, Units(s.elementWidth / d), Units(s.elementHeight / d)};
  if (s.customList) {
    l.clistUbound = s.clistUbound;
    // Custom rectangles are kept as the skin gives them, without the preview divisor.
    for (const SkinBox& b : s.customSlots) l.customSlots.push_back(Divided(b, 1));
    if (IsTextListType(l.typeOfList))
      SetListSize3(m);
    else
      SetListSize4(m);
  } else {
    // Non-custom lists get only slot 0 here, sized as one list element; SetListSize builds the
    // rest.
    l.slots[0].box = l.elementSize;
    l.slots[0].image = l.elementSize;
  }

  m.path.rect = Divided(s.path, d);
  m.path.visible = s.path.visible;
  m.path.alignment = ToAlign(s.pathAlignment);
  m.pathAlignment = m.path.alignment;
  m.path.wordWrap = true;
  // The caption font follows its box: a height of 750 units gives 30 points.
  m.path.font.size = m.path.rect.height / 25.0;

  m.navVisible = s.nav.visible;
  for (Label& n : m.nav) n.visible = false;  // never drawn, whatever the skin says
  m.nav[0].rect.top = Units(s.nav.top / d);
  m.nav[0].rect.left = Units(s.nav.left / d);
  // This measures with the fresh model's default fonts; ApplyScheme measures again with the scheme
  // font.
  MoveNav(m, measure);

  PlaceElement(m, ElementId::Logo, s.logo, d);
  PlaceElement(m, ElementId::TitleSnapShot, s.title, d);
  m.toggleSnapOff = s.snapshot.visible && s.title.visible;
  PlaceElement(m, ElementId::Model3D, s.preview3d, d);
  m.element(ElementId::Model3D).useVideos = s.previewUseVideos;
  m.element(ElementId::Model3D).backgroundStyle = ToInt32(s.backgroundStyle);
  PlaceElement(m, ElementId::AltElement1, s.alt1, d);
  PlaceElement(m, ElementId::AltElement2, s.alt2, d);

  // The status line fills the window less a 5% margin: in the 7680 x 5760 design frame that is
  // {384, 288, 6912, 5184}.
  m.status.rect = {Units(m.windowWidth * 0.05), Units(m.windowHeight * 0.05),
                   Units(m.windowWidth * 0.9), Units(m.windowHeight * 0.9)};
  m.status.alignment = Align::Centre;
  m.status.wordWrap = true;

  m.pictures = FindSkinPictures(skinFolder);
  m.highlight.picture = m.pictures.highlight;
  // The application's default highlight picture is used only for image lists, when the skin has no
  // highlight.png and the application path is known.
  if (m.highlight.picture.empty() && !IsTextListType(l.typeOfList) && !AppPath().empty()) {
    if (auto def = FindFileNoCase(NativePath(AppPath() + "\\default images\\highlight.png")))
      m.highlight.picture = *def;
  }
}

SkinLayout LoadSkinLayout(ScreenModel& model, const std::filesystem::path& skinFolder,
                          int32_t windowWidthPixels, const TextMeasure& measure) {
  SkinLayout layout = ReadSkinLayout(skinFolder, windowWidthPixels);
  ApplySkinLayout(model, layout, skinFolder, measure);
  return layout;
}

}  // namespace tv
