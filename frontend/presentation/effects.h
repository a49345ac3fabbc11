// Per-element drawing effects of a skin: BlendMode, AlphaValue and ColorTint, read from the
// element sections of the skin's theme.ini, and the vertex colour the renderer draws them with.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "frontend/presentation/screen_model.h"
#include "frontend/presentation/skin_theme.h"

namespace tv {

// One element's record from its theme.ini section; `defaultBlend` is "1" for Logo, Background and
// Overlay and "0" for every other section.
EffectRecord ReadEffectRecord(const SkinTheme& theme, std::string_view section,
                              std::string_view defaultBlend = "0");

// LoadElements: the records of Snapshot, TitleSnapshot, Marquee, Flyer, Cabinet, Logo, the list
// (ListElements, or ListElement0..CList UBOUND for a custom list), AlternateElement1/2,
// Background and Overlay, from the model's skin folder. Run at every renderer start, before
// textures are loaded. List slots take their record at once.
void LoadElements(ScreenModel& model);
void LoadElements(ScreenModel& model, const SkinTheme& theme);

// Vertex colour for a Windows colour (0xBBGGRR) and an alpha: 0xAARRGGBB. The colour is taken to
// its low 24 bits and the alpha clamped to 0..255, so every input gives one well-formed colour.
uint32_t VertexColor(int32_t colour, int32_t alpha);

// The blend state a mode asks for (the renderer maps it onto GL).
struct BlendState {
  bool changes = true;           // false: an unknown mode keeps the previous state
  bool blending = false;         // alpha blending on
  bool colourBlend = false;      // source colour / inverse source colour (mode 2)
  bool alphaFromVertex = false;  // the texture stage takes alpha from the vertex colour (mode 3)
  bool blackColourKey = false;   // load the texture with opaque black transparent (mode 4)
};
BlendState BlendFor(int16_t blendMode);

// The mode an element is drawn with: the logo draws mode 0 as 1.
int16_t DrawBlendMode(ElementId id, const EffectRecord& effect);

}  // namespace tv
