/*
 * Reads each skin element's blend mode, alpha and tint from theme sections into the screen model
 * and turns them into draw-time state. LoadElements fills the fixed elements from a table, then
 * the list (one record per custom slot, or one shared record), then the background and the
 * overlay. VertexColor, BlendFor and DrawBlendMode are pure helpers that work on those records.
 */
#include "frontend/presentation/effects.h"

#include <algorithm>
#include <string>

#include "shared/val.h"

namespace tv {

EffectRecord ReadEffectRecord(const SkinTheme& theme, std::string_view section,
                              std::string_view defaultBlend) {
  EffectRecord r;
  r.BlendMode = ToInt16(Val(theme.Text(section, "BlendMode", defaultBlend)));
  // Missing keys default to alpha 255 and tint 16777215, which is 0xFFFFFF, white as a 0xBBGGRR
  // number.
  r.AlphaValue = ToInt32(Val(theme.Text(section, "AlphaValue", "255")));
  r.ColorTint = ToInt32(Val(theme.Text(section, "ColorTint", "16777215")));
  return r;
}

void LoadElements(ScreenModel& model) {
  LoadElements(model, SkinTheme::Load(model.skinFolder));
}

void LoadElements(ScreenModel& model, const SkinTheme& theme) {
  static constexpr struct {
    ElementId id;
    const char* section;
    const char* blend;
  } kElements[] = {
      {ElementId::SnapShot, "Snapshot", "0"},
      {ElementId::TitleSnapShot, "TitleSnapshot", "0"},
      {ElementId::Marquee, "Marquee", "0"},
      {ElementId::Flyer, "Flyer", "0"},
      {ElementId::Cabinet, "Cabinet", "0"},
      {ElementId::Logo, "Logo", "1"},
      {ElementId::AltElement1, "AlternateElement1", "0"},
      {ElementId::AltElement2, "AlternateElement2", "0"},
  };
  for (const auto& e : kElements)
    model.element(e.id).effect = ReadEffectRecord(theme, e.section, e.blend);

  ListView& list = model.list;
  list.customEffects.clear();
  if (list.customList) {
    // A custom list reads sections ListElement0 through ListElement<clistUbound> inclusive; a
    // negative clistUbound reads none.
    for (int32_t n = 0; n <= list.clistUbound; ++n)
      list.customEffects.push_back(ReadEffectRecord(theme, "ListElement" + std::to_string(n)));
    for (size_t i = 0; i < list.slots.size(); ++i)
      list.slots[i].effect = i < list.customEffects.size() ? list.customEffects[i] : EffectRecord{};
  } else {
    list.effect = ReadEffectRecord(theme, "ListElements");
    for (ListSlot& s : list.slots) s.effect = list.effect;
  }
  model.backgroundEffect = ReadEffectRecord(theme, "Background", "1");
  model.overlayEffect = ReadEffectRecord(theme, "Overlay", "1");
}

uint32_t VertexColor(int32_t colour, int32_t alpha) {
  const uint32_t c = static_cast<uint32_t>(colour) & 0xFFFFFFu;
  const uint32_t a = static_cast<uint32_t>(std::clamp<int32_t>(alpha, 0, 255));
  // The input is 0xBBGGRR, so red is the low byte, and the bytes are reordered to 0xAARRGGBB.
  // Example: colour 0x0000FF with alpha 128 gives 0x80FF0000.
  const uint32_t red = c & 0xFF, green = (c >> 8) & 0xFF, blue = (c >> 16) & 0xFF;
  return (a << 24) | (red << 16) | (green << 8) | blue;
}

BlendState BlendFor(int16_t mode) {
  BlendState s;
  switch (mode) {
    case 0:
      break;
    case 1:
      s.blending = true;
      break;
    case 2:
      s.blending = true;
      s.colourBlend = true;
      break;
    case 3:
      s.blending = true;
      s.alphaFromVertex = true;
      break;
    case 4:
      s.blending = true;
      s.blackColourKey = true;
      break;
    default:
      // Modes outside 0..4 set changes to false, while mode 0 returns changes true with blending
      // off.
      s.changes = false;
      break;
  }
  return s;
}

int16_t DrawBlendMode(ElementId id, const EffectRecord& effect) {
  // Only the logo's mode 0 is promoted; its other modes, and the modes of every other element,
  // pass through unchanged.
  if (id == ElementId::Logo && effect.BlendMode == 0) return 1;
  return effect.BlendMode;
}

}  // namespace tv
