/*
 * Checks how skin sections fill each element's effect record, which compares as {BlendMode,
 * AlphaValue, ColorTint}. It covers the defaults that apply when keys are missing and how a tint
 * and an alpha pack into one vertex colour. It also covers which draw state each blend mode number
 * selects.
 */
#include <gtest/gtest.h>

#include "frontend/presentation/list_layout.h"
#include "frontend/presentation/effects.h"

namespace tv {
namespace {

// Blend 0, full alpha and a white tint (16777215 is 0xFFFFFF). kOwnAlpha differs only in blend
// mode 1.
const EffectRecord kOpaque{0, 255, 16777215};
const EffectRecord kOwnAlpha{1, 255, 16777215};

// With no keys at all, picture elements and the list take blend 0, while the logo, background and
// overlay take blend 1.
TEST(Effects, SkinWithoutEffectKeys) {
  ScreenModel m;
  LoadElements(m, SkinTheme::Parse(""));
  for (ElementId id :
       {ElementId::SnapShot, ElementId::TitleSnapShot, ElementId::Marquee, ElementId::Flyer,
        ElementId::Cabinet, ElementId::AltElement1, ElementId::AltElement2})
    EXPECT_EQ(m.element(id).effect, kOpaque) << static_cast<int>(id);
  EXPECT_EQ(m.element(ElementId::Logo).effect, kOwnAlpha);
  EXPECT_EQ(m.backgroundEffect, kOwnAlpha);
  EXPECT_EQ(m.overlayEffect, kOwnAlpha);
  EXPECT_EQ(m.list.effect, kOpaque);
}

TEST(Effects, RecordsFromTheirSections) {
  ScreenModel m;
  m.list.slots.assign(3, ListSlot{});
  // The lower-case "[snapshot]" still reaches SnapShot. "2.5" with spaces is read as a number, and
  // "abc" gives alpha 0. Background keeps its default blend 1 and only takes the tint.
  LoadElements(m, SkinTheme::Parse("[snapshot]\nBlendMode=3\nAlphaValue=128\nColorTint=255\n"
                                   "[Logo]\nBlendMode=0\n"
                                   "[ListElements]\nBlendMode= 2.5 \nAlphaValue=abc\n"
                                   "[Background]\nColorTint=65280\n[Overlay]\nBlendMode=4\n"));
  EXPECT_EQ(m.element(ElementId::SnapShot).effect, (EffectRecord{3, 128, 255}));
  EXPECT_EQ(m.element(ElementId::Logo).effect.BlendMode, 0);
  // The logo is drawn with mode 1 even though its record says 0; a snapshot with blend 0 keeps 0.
  EXPECT_EQ(DrawBlendMode(ElementId::Logo, m.element(ElementId::Logo).effect), 1);
  EXPECT_EQ(DrawBlendMode(ElementId::SnapShot, EffectRecord{0, 255, 0}), 0);
  EXPECT_EQ(m.list.effect, (EffectRecord{2, 0, 16777215}));  // 2.5 rounds to even
  // Each list slot receives a copy of the list's record.
  for (const ListSlot& s : m.list.slots) EXPECT_EQ(s.effect, m.list.effect);
  EXPECT_EQ(m.backgroundEffect, (EffectRecord{1, 255, 65280}));
  EXPECT_EQ(m.overlayEffect.BlendMode, 4);
}

// Slot N reads [ListElementN] for N from 0 to clistUbound (3 here), so [ListElement4] is not
// stored. A slot without its own section gets the default alpha 255, not the 1 from
// [ListElements].
TEST(Effects, CustomListReadsOneSectionPerSlot) {
  ScreenModel m;
  m.list.customList = true;
  m.list.clistUbound = 3;
  m.list.customSlots.assign(4, Rect{});
  SetListSize4(m);
  LoadElements(m, SkinTheme::Parse("[ListElements]\nAlphaValue=1\n"
                                   "[ListElement0]\nAlphaValue=10\n[ListElement3]\nAlphaValue=13\n"
                                   "[ListElement4]\nAlphaValue=14\n"));
  ASSERT_EQ(m.list.customEffects.size(), 4u);
  EXPECT_EQ(m.list.slots[0].effect.AlphaValue, 10);
  EXPECT_EQ(m.list.slots[1].effect.AlphaValue, 255);
  EXPECT_EQ(m.list.slots[3].effect.AlphaValue, 13);
  EXPECT_EQ(m.list.effect.AlphaValue, 255);  // ListElements not read
  // A layout made again keeps each slot's own record.
  SetListSize4(m);
  EXPECT_EQ(m.list.slots[3].effect.AlphaValue, 13);
}

// The colour is in Windows byte order (red lowest) and comes out as 0xAARRGGBB. For example,
// 0x123456 gives R 0x56, G 0x34, B 0x12, and alpha 0x7F gives 0x7F563412.
TEST(Effects, VertexColor) {
  struct Case {
    int32_t colour, alpha;
    uint32_t out;
  } cases[] = {
      {0xFFFFFF, 255, 0xFFFFFFFF},
      {255, 255, 0xFFFF0000},       // Windows red → red channel
      {0x00FF00, 128, 0x8000FF00},  // green
      {0xFF0000, 0, 0x000000FF},    // Windows blue → blue channel
      {0x123456, 0x7F, 0x7F563412},
      {-1, 300, 0xFFFFFFFF},  // colour taken to 24 bits, alpha clamped
      {0x1000000, -5, 0x00000000},
  };
  for (const auto& c : cases)
    EXPECT_EQ(VertexColor(c.colour, c.alpha), c.out) << std::hex << c.colour;
}

// Modes 0 to 4 each select a different draw state; 5 and negative numbers change nothing.
TEST(Effects, BlendModes) {
  EXPECT_FALSE(BlendFor(0).blending);
  EXPECT_TRUE(BlendFor(1).blending);
  EXPECT_FALSE(BlendFor(1).alphaFromVertex);
  EXPECT_TRUE(BlendFor(2).colourBlend);
  EXPECT_TRUE(BlendFor(3).alphaFromVertex);
  EXPECT_TRUE(BlendFor(4).blackColourKey);
  EXPECT_FALSE(BlendFor(5).changes);
  EXPECT_FALSE(BlendFor(-1).changes);
}

}  // namespace
}  // namespace tv
