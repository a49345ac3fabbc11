// The list window: which entries the fixed slots show around the selected one, moves by one entry,
// one page or one initial letter, the highlight of the centre slot, and clicks on slots.
//
// The selected entry always sits in the centre slot; moving changes what the slots show, never
// the slots. Every move marks the artwork stale so the main loop refreshes it before the next
// frame. The pure index arithmetic is exposed separately so it can be checked on its own.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/core/app.h"
#include "frontend/presentation/screen_model.h"

namespace tv {

// State of the list window that lives for the whole run.
struct NavigationState {
  // Kind of the last move: "Up", "Down", "fp" (page or letter forward), "bp" (back), "na" (a
  // jump) or "" (wrap-around at an end). Image lists shift their pictures after an "Up".
  std::string scrollDirection = "na";
  int letterAnchor = 0;  // entry reached by the last page or letter jump
  int pulseStep = 0;     // position in the highlight pulse cycle
  // Where the image list last looked its pictures up, so a shift is only taken for a real
  // one-entry move up from there.
  int imageRefreshIndex = -2;
  int imageRefreshDir = -1;
  std::string imageRefreshKind;
};

// ---- Index arithmetic (count entries, index the selected one) ----

// One entry down or up. Nothing happens (moved false) at an end without loop, or in an empty list.
struct MoveResult {
  bool moved = false;
  int index = -1;
  std::string scrollDirection;
};
MoveResult MoveDownIndex(int index, int count, bool loopList);
MoveResult MoveUpIndex(int index, int count, bool loopList);

// A page is twice the centre slot.
int NextPageIndex(int index, int count, int centreSlot);
int PrevPageIndex(int index, int count, int centreSlot);

// Letter jumps compare the upper-cased first character of the names with that of the anchor
// entry. Forward lands on the first entry of the next letter (or the last entry); backward on the
// last entry of the previous letter group (or entry 0).
int NextLetterIndex(const std::vector<std::string>& names, int index, int anchor);
int PreviousLetterIndex(const std::vector<std::string>& names, int index, int anchor);

// A display name cut before its first "(" unless nothing but blanks precede it
// ("Pac-Man (Midway)" shows "Pac-Man ").
std::string TruncatedName(std::string_view name);

// A colour with red, green and blue each multiplied by f and rounded down.
Colour DimColour(Colour c, double f);
// The pulse cycle: 0.125, 0.25, 0.5, 1, 1, 0.5, 0.25, 0.125.
double PulseFactor(int step);

// The kind folder of an image list ("snap" → "snap\"), or "" for a text list or unknown word.
std::string ImageListKindFolder(std::string_view typeOfList);

// ---- The list window of an App ----

// Redraws the slots for the current ListIndex: text lists get their captions, image lists their
// pictures (shootScreens); the highlight frame is placed around the centre slot and the
// favourite marks of the visible slots are recomputed (slot text2 = "F").
void RefreshList(App& app, NavigationState& nav);

// Moves (one timer tick each). They return true when the selection moved; the caller then plays
// the move sound. Each move that happened redraws the list and marks the artwork stale.
bool ListDown(App& app, NavigationState& nav);
bool ListUp(App& app, NavigationState& nav);
// Page or letter forward/back (letter when shifted), scrollDirection "fp"/"bp".
bool PageForward(App& app, NavigationState& nav, bool letter);
bool PageBack(App& app, NavigationState& nav, bool letter);

// ListIndex moves only (no redraw); they set letterAnchor.
void gNextPage(App& app, NavigationState& nav);
void gPrevPage(App& app, NavigationState& nav);
void NextLetter(App& app, NavigationState& nav);
void PreviousLetter(App& app, NavigationState& nav);

// Highlight: one tick of the pulse (timhigh), and the steady colour a key-down gives.
void HighlightPulseTick(App& app, NavigationState& nav);
void SteadyHighlight(App& app);
// One tick of the loading blink (timhigh2) while a game starts.
void LoadingBlinkTick(App& app);

// Clicks. A click on image slot i moves the selection by i - centreSlot and redraws; on text
// label i (with a caption) it moves without redrawing the labels. Both return true when a
// redraw-worthy move happened (the caller plays the move sound).
bool ImageSlotClick(App& app, NavigationState& nav, int slot);
bool TextLabelClick(App& app, NavigationState& nav, int slot);

// A light-gun shot at pixel (x, y) of the window. Returns what it hit.
enum class GunHit { kNothing, kCentre, kSlot };
struct GunShot {
  GunHit hit = GunHit::kNothing;
  int slot = -1;
  Rect bullet;  // where the bullet mark goes (window units)
};
GunShot LightGunShot(App& app, NavigationState& nav, int x, int y);

}  // namespace tv
