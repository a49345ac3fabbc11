/*
 * Moves the selection (app.ListIndex) through List1's entries and redraws the list slots around
 * it. Pure helpers work out the new index from a count, a loop flag or a letter anchor. The
 * App-level moves apply that index, record a scroll direction in NavigationState and call
 * RefreshList, which either writes text captions or looks up one picture per slot, then sets the
 * favourite marks and flags the artwork as stale. Slot i always stands for entry ListIndex + (i -
 * centre). NavigationState also keeps the index, directory and kind of the last picture refresh,
 * so a one-step move up can shift pictures instead of looking each one up again.
 */
#include "frontend/core/list_view.h"

#include <algorithm>
#include <cmath>

#include "frontend/core/artwork.h"
#include "frontend/presentation/image_fit.h"
#include "shared/paths.h"
#include "shared/text.h"

namespace tv {

namespace {

// Gives an empty string for an index out of range or an empty name; an empty string never sorts
// after a letter and sorts before any letter in the letter searches.
std::string FirstUpper(const std::vector<std::string>& names, int i) {
  if (i < 0 || i >= static_cast<int>(names.size()) || names[i].empty()) return "";
  return UpperAscii(std::string_view(names[i]).substr(0, 1));
}

int Count(const App& app) {
  return app.ListIndex < 0 && app.List1.items.empty() ? 0
                                                      : static_cast<int>(app.List1.items.size());
}

// A negative index, or a list flagged noGames, gives the empty record, so callers can read its
// fields without their own check on that side.
RecordView EntryAt(const App& app, int e) {
  if (e < 0 || app.List1.noGames) return EmptyRecord();
  return app.lists.Entry(app.lists.CurrentDir, e);
}

bool IsFavorite(const App& app, int e) {
  return EntryAt(app, e)[kFavorite] == "F";
}

// Keeps the configured centre inside the slot range, e.g. centreSlot 9 with 5 slots gives 4; with
// no slots it gives 0.
int CentreSlot(const ListView& list) {
  if (list.slots.empty()) return 0;
  return std::clamp<int>(list.centreSlot, 0, static_cast<int>(list.slots.size()) - 1);
}

// Every move redraws the slots and marks the artwork stale so the larger pictures are refreshed
// later.
void AfterMove(App& app, NavigationState& nav) {
  RefreshList(app, nav);
  app.model.artworkStale = true;
}

}  // namespace

// At the last entry, or on an empty list, nothing moves unless loopList wraps to 0. The empty
// scroll direction then keeps shootScreens off its shift path. Example: count 5, index 2 gives 3
// "Down"; index 4 gives no move, or 0 when looping.
MoveResult MoveDownIndex(int index, int count, bool loopList) {
  MoveResult r;
  r.index = index;
  if (count <= 0 || index >= count - 1) {
    if (loopList && count > 0) {
      r.moved = true;
      r.index = 0;
      r.scrollDirection = "";
    }
    return r;
  }
  r.moved = true;
  r.index = index + 1;
  r.scrollDirection = "Down";
  return r;
}

MoveResult MoveUpIndex(int index, int count, bool loopList) {
  MoveResult r;
  r.index = index;
  if (count <= 0 || index <= 0) {
    if (loopList && count > 0) {
      r.moved = true;
      r.index = count - 1;
      r.scrollDirection = "";
    }
    return r;
  }
  r.moved = true;
  // The min pulls an index past the end back into range: index 9 with count 5 gives 4.
  r.index = std::min(index, count) - 1;
  r.scrollDirection = "Up";
  return r;
}

// A page is twice the centre slot. Example: count 100 and centre 4 give a page of 8; index 10 goes
// to 18, and index 95 goes to 99 because only 4 entries remain.
int NextPageIndex(int index, int count, int centreSlot) {
  if (count <= 0) return index;
  const int page = 2 * centreSlot;
  if (count - 1 - index <= page) return count - 1;
  return index + page;
}

int PrevPageIndex(int index, int count, int centreSlot) {
  if (count <= 0) return index;
  const int page = 2 * centreSlot;
  if (index <= page) return 0;
  // An index past the end is first pulled to count - 1 + page, so the result is at most count - 1.
  // Example: index 200, count 100, page 8 gives min(200, 107) - 8 = 99; index 5 gives 0.
  return std::min(index, count - 1 + page) - page;
}

// Steps forward to the first entry whose upper-cased first letter sorts after the anchor's letter,
// and stops at the last entry when none does. Example: with Apple, axe, Bat and anchor 0, "A" is
// compared, axe is passed over, and the result is 2.
int NextLetterIndex(const std::vector<std::string>& names, int index, int anchor) {
  const int count = static_cast<int>(names.size());
  if (count == 0) return index;
  anchor = std::clamp(anchor, 0, count - 1);
  int i = std::clamp(index, 0, count - 1);
  const std::string from = FirstUpper(names, anchor);
  while (i < count - 1) {
    ++i;
    if (FirstUpper(names, i) > from) break;
  }
  return i;
}

// Steps back to the first entry whose letter sorts before the anchor's letter, so it lands on the
// last entry of the earlier letter. Example: with Apple, axe, Bat, index 2 and anchor 2, the
// result is 1 (axe).
int PreviousLetterIndex(const std::vector<std::string>& names, int index, int anchor) {
  const int count = static_cast<int>(names.size());
  if (count == 0) return index;
  anchor = std::clamp(anchor, 0, count - 1);
  int i = std::clamp(index, 0, count - 1);
  const std::string from = FirstUpper(names, anchor);
  while (i > 0) {
    --i;
    if (FirstUpper(names, i) < from) break;
  }
  return i;
}

// Cuts at the first "(", so "Game (Rev 1)" gives "Game " with its space kept. A name with only
// blanks before the "(" is kept whole.
std::string TruncatedName(std::string_view name) {
  const size_t cut = name.find('(');
  if (cut == std::string_view::npos) return std::string(name);
  const std::string_view head = name.substr(0, cut);
  if (TrimView(head).empty()) return std::string(name);
  return std::string(head);
}

// Scales each of the three low bytes by f, floors and clamps it; any higher byte is dropped.
// Example: 0x80FF40 with 0.5 gives 0x407F20.
Colour DimColour(Colour c, double f) {
  auto part = [&](int shift) {
    const int v = (c >> shift) & 0xFF;
    return std::clamp(static_cast<int>(std::floor(v * f)), 0, 255);
  };
  return part(0) | (part(8) << 8) | (part(16) << 16);
}

double PulseFactor(int step) {
  static constexpr double kCycle[8] = {0.125, 0.25, 0.5, 1, 1, 0.5, 0.25, 0.125};
  // The double modulo keeps negative steps in range: step -1 reads index 7, which is 0.125.
  return kCycle[((step % 8) + 8) % 8];
}

// An unknown list type gives an empty folder, which RefreshList takes as nothing to draw.
std::string ImageListKindFolder(std::string_view typeOfList) {
  if (typeOfList == "snap") return "snap\\";
  if (typeOfList == "tsnap") return "titles\\";
  if (typeOfList == "marquee") return "marquees\\";
  if (typeOfList == "flyer") return "flyers\\";
  if (typeOfList == "cabinet") return "cabinets\\";
  return "";
}

// ---- Refresh ----

namespace {

// Slots that fall outside the list, or that have no selection, get an empty caption and text1.
// Favourites are shown as "*Game*", while text1 keeps the full name even when the caption is
// truncated.
void RefreshTextList(App& app) {
  ListView& list = app.model.list;
  const int n = static_cast<int>(list.slots.size());
  const int centre = CentreSlot(list);
  const auto& items = app.List1.items;
  const int count = static_cast<int>(items.size());
  for (int i = 0; i < n; ++i) {
    const int e = app.ListIndex + (i - centre);
    std::string caption;
    if (app.ListIndex >= 0 && e >= 0 && e < count) {
      caption = app.settings.TruncateNames ? TruncatedName(items[e]) : items[e];
      if (IsFavorite(app, e)) caption = "*" + caption + "*";
    }
    list.slots[i].label.caption = caption;
    list.slots[i].text1 = app.ListIndex >= 0 && e >= 0 && e < count ? items[e] : "";
  }
}

std::vector<std::string> ImageFolders(const Settings& s, const RecordView& entry, bool& pngOnly) {
  pngOnly = PrimaryArtworkMode(s, entry);
  return ArtworkSearchFolders(s, entry);
}

// Leaves the label caption as it is; only the picture side is cleared.
void EmptySlot(ListSlot& slot) {
  slot.imageVisible = false;
  slot.picture.clear();
  slot.text1.clear();
}

// Looks the entry's picture up and shows it in the slot (or notfound.png, or nothing: "?!?").
void ShowEntryPicture(App& app, ListSlot& slot, int e, const std::string& kind) {
  const RecordView& entry = EntryAt(app, e);
  bool pngOnly = false;
  const auto folders = ImageFolders(app.settings, entry, pngOnly);
  slot.text1 = e >= 0 && e < static_cast<int>(app.List1.items.size()) ? app.List1.items[e] : "";
  std::string shown;
  if (auto file =
          FindArtwork(SharedArtworkIndex(), folders, kind, entry[kRom], entry[kCloneOf], pngOnly)) {
    shown = FitPicture(*file, slot.image, slot.box);
  }
  // If no artwork was shown, the model's notFound picture is tried, then notfound.png in the skin
  // folder. "?!?" then tells the shift path in shootScreens not to refit this slot.
  if (shown.empty()) {
    std::filesystem::path nf = app.model.pictures.notFound;
    if (nf.empty() && !app.model.skinFolder.empty()) {
      if (auto f = FindFileNoCase(app.model.skinFolder / "notfound.png")) nf = *f;
    }
    if (!nf.empty()) shown = FitPicture(nf, slot.image, slot.box);
  }
  if (shown.empty()) {
    slot.imageVisible = false;
    slot.picture = "?!?";
  } else {
    slot.imageVisible = true;
    slot.picture = shown;
  }
}

// An entry needs a position inside List1 and a non-empty rom field; any other row leaves its slot
// empty.
bool HasEntry(const App& app, int e) {
  return e >= 0 && e < static_cast<int>(app.List1.items.size()) && !EntryAt(app, e)[kRom].empty();
}

void shootScreens(App& app, NavigationState& nav, const std::string& kind) {
  ListView& list = app.model.list;
  const int n = static_cast<int>(list.slots.size());
  if (n == 0) return;
  const int centre = CentreSlot(list);
  const int idx = app.ListIndex;
  SharedArtworkIndex().BeginPass();

  // One entry up from the last refresh of the same list: the pictures move down one slot and
  // only the new top slot is looked up.
  const bool shift = nav.scrollDirection == "Up" && nav.imageRefreshIndex == idx + 1 &&
                     nav.imageRefreshDir == app.lists.CurrentDir && nav.imageRefreshKind == kind;
  // Example: centre 2 of 5 slots, with the last refresh at index 11 and now 10 after "Up". Slots 1
  // to 4 take the pictures of slots 0 to 3, each refitted to its own box, and slot 0 looks up
  // entry 8.
  if (shift) {
    for (int i = n - 1; i >= 1; --i) {
      ListSlot& to = list.slots[i];
      const ListSlot& from = list.slots[i - 1];
      to.picture = from.picture;
      to.text1 = from.text1;
      to.imageVisible = from.imageVisible;
      if (to.picture != "?!?" && !to.picture.empty()) FitPicture(to.picture, to.image, to.box);
    }
    const int e = idx - centre;
    if (HasEntry(app, e))
      ShowEntryPicture(app, list.slots[0], e, kind);
    else
      EmptySlot(list.slots[0]);
  } else {
    // A full refresh fills the centre first, then the slots above it, then the slots below it.
    if (HasEntry(app, idx))
      ShowEntryPicture(app, list.slots[centre], idx, kind);
    else
      EmptySlot(list.slots[centre]);
    for (int i = 0; i < centre; ++i) {
      const int e = idx + (i - centre);
      if (!HasEntry(app, e)) {
        // Above the centre, a missing entry clears that slot and every slot above it. The loop
        // goes on because a slot nearer the centre may still have an entry: with ListIndex 1 and
        // centre 2, slot 0 is cleared and slot 1 shows entry 0.
        for (int k = 0; k <= i; ++k) EmptySlot(list.slots[k]);
        continue;
      }
      ShowEntryPicture(app, list.slots[i], e, kind);
    }
    for (int i = centre + 1; i < n; ++i) {
      const int e = idx + (i - centre);
      if (!HasEntry(app, e)) {
        // Below the centre, the first missing entry clears that slot and every later one, so an
        // entry without a rom also blanks the entries after it.
        for (int k = i; k < n; ++k) EmptySlot(list.slots[k]);
        break;
      }
      ShowEntryPicture(app, list.slots[i], e, kind);
    }
  }
  // Recorded so the next refresh can tell whether it is a one-step move up within the same
  // directory and kind.
  nav.imageRefreshIndex = idx;
  nav.imageRefreshDir = app.lists.CurrentDir;
  nav.imageRefreshKind = kind;

  // The frame goes around the centre slot, twice its border width outside it.
  Highlight& h = app.model.highlight;
  const Rect& c = list.slots[centre].box;
  // Example: border 3 and a centre box of (100,100,50,50) give a grow of 6 and a frame of
  // (94,94,62,62).
  const int grow = 2 * h.borderWidth;
  h.rect = Rect{c.left - grow, c.top - grow, c.width + 2 * grow, c.height + 2 * grow};
}

void UpdateFavMarks(App& app) {
  ListView& list = app.model.list;
  const int centre = CentreSlot(list);
  for (int i = 0; i < static_cast<int>(list.slots.size()); ++i) {
    const int e = app.ListIndex + (i - centre);
    // With nothing selected, every mark is cleared.
    list.slots[i].text2 = app.ListIndex >= 0 && IsFavorite(app, e) ? "F" : "";
  }
}

}  // namespace

void RefreshList(App& app, NavigationState& nav) {
  ListView& list = app.model.list;
  // An empty type becomes "list", so text is the default. An unknown kind returns before the
  // favourite marks are updated.
  if (list.typeOfList.empty()) list.typeOfList = "list";
  if (list.typeOfList == "list") {
    RefreshTextList(app);
  } else {
    const std::string kind = ImageListKindFolder(list.typeOfList);
    if (kind.empty()) return;  // unknown kind of list: the slots stay as they are
    shootScreens(app, nav, kind);
  }
  UpdateFavMarks(app);
}

// ---- Moves ----

bool ListDown(App& app, NavigationState& nav) {
  MoveResult r = MoveDownIndex(app.ListIndex, Count(app), app.settings.LoopList);
  // A refused move leaves the index and scroll direction unchanged and draws nothing.
  if (!r.moved) return false;
  nav.scrollDirection = r.scrollDirection;
  app.ListIndex = r.index;
  AfterMove(app, nav);
  return true;
}

bool ListUp(App& app, NavigationState& nav) {
  MoveResult r = MoveUpIndex(app.ListIndex, Count(app), app.settings.LoopList);
  if (!r.moved) return false;
  nav.scrollDirection = r.scrollDirection;
  app.ListIndex = r.index;
  AfterMove(app, nav);
  return true;
}

void gNextPage(App& app, NavigationState& nav) {
  app.ListIndex = NextPageIndex(app.ListIndex, Count(app), CentreSlot(app.model.list));
  // Page and letter moves set letterAnchor to where they land. ListDown and ListUp never update
  // it, so after arrow moves a letter search still compares against that earlier landing.
  nav.letterAnchor = app.ListIndex;
}

void gPrevPage(App& app, NavigationState& nav) {
  app.ListIndex = PrevPageIndex(app.ListIndex, Count(app), CentreSlot(app.model.list));
  nav.letterAnchor = app.ListIndex;
}

void NextLetter(App& app, NavigationState& nav) {
  app.ListIndex = NextLetterIndex(app.List1.items, app.ListIndex, nav.letterAnchor);
  nav.letterAnchor = app.ListIndex;
}

void PreviousLetter(App& app, NavigationState& nav) {
  app.ListIndex = PreviousLetterIndex(app.List1.items, app.ListIndex, nav.letterAnchor);
  nav.letterAnchor = app.ListIndex;
}

bool PageForward(App& app, NavigationState& nav, bool letter) {
  // Refused on an empty list. "fp" and "bp" never match "Up", so image lists look up every slot
  // again.
  if (Count(app) == 0) return false;
  if (letter)
    NextLetter(app, nav);
  else
    gNextPage(app, nav);
  nav.scrollDirection = "fp";
  AfterMove(app, nav);
  return true;
}

bool PageBack(App& app, NavigationState& nav, bool letter) {
  if (Count(app) == 0) return false;
  if (letter)
    PreviousLetter(app, nav);
  else
    gPrevPage(app, nav);
  nav.scrollDirection = "bp";
  AfterMove(app, nav);
  return true;
}

// ---- Highlight ----

namespace {

bool TextList(const ListView& list) {
  return list.typeOfList == "list" || list.typeOfList.empty();
}

}  // namespace

// When pulsing has stopped, timhigh is disabled and the steady colour is put back. Otherwise each
// tick dims the scheme colour by the next factor (step 2 gives 0.5) and applies it to the centre
// label, whatever the list type, and to the frame.
void HighlightPulseTick(App& app, NavigationState& nav) {
  ScreenModel& m = app.model;
  if (!m.highlight.pulsing) {
    app.loop.Get("timhigh").Disable();
    m.highlight.colour = m.scheme.HighlightColor;
    return;
  }
  const Colour c = DimColour(m.scheme.HighlightColor, PulseFactor(nav.pulseStep));
  nav.pulseStep = (nav.pulseStep + 1) % 8;
  if (!m.list.slots.empty()) m.list.slots[CentreSlot(m.list)].label.colour = c;
  m.highlight.colour = c;
}

void SteadyHighlight(App& app) {
  ScreenModel& m = app.model;
  // Only text lists recolour the centre label; the frame is recoloured in every case.
  if (TextList(m.list) && !m.list.slots.empty())
    m.list.slots[CentreSlot(m.list)].label.colour = m.scheme.HighlightColor;
  m.highlight.colour = m.scheme.HighlightColor;
}

void LoadingBlinkTick(App& app) {
  ScreenModel& m = app.model;
  if (m.highlight.pulsing && !m.list.slots.empty()) {
    Label& centre = m.list.slots[CentreSlot(m.list)].label;
    const Colour hi = m.scheme.HighlightColor;
    // While pulsing, the centre label and frame swap between the highlight and font colours.
    const Colour next = (centre.colour == hi || m.highlight.colour == hi) ? m.scheme.FontColor : hi;
    centre.colour = next;
    m.highlight.colour = next;
  }
  if (TextList(m.list)) {
    std::string& s = m.status.caption;
    // On text lists, each tick adds one dot at each end: "Loading" becomes ".Loading.", and so on.
    // Once eight leading dots show, the next tick puts back "Loading".
    if (!s.starts_with("........"))
      s = "." + s + ".";
    else
      s = "Loading";
  }
}

// ---- Clicks ----

namespace {

void MoveBySlot(App& app, int slot) {
  const int centre = CentreSlot(app.model.list);
  const int count = Count(app);
  if (count == 0) return;
  // Moves by the slot's offset from the centre, clamped: slot 0 with centre 2 at ListIndex 1 gives
  // 0.
  app.ListIndex = std::clamp(app.ListIndex + (slot - centre), 0, count - 1);
}

}  // namespace

// "na" keeps shootScreens off its shift path; an out-of-range slot is refused.
bool ImageSlotClick(App& app, NavigationState& nav, int slot) {
  if (slot < 0 || slot >= static_cast<int>(app.model.list.slots.size())) return false;
  MoveBySlot(app, slot);
  nav.scrollDirection = "na";
  AfterMove(app, nav);
  return true;
}

bool TextLabelClick(App& app, NavigationState& nav, int slot) {
  if (slot < 0 || slot >= static_cast<int>(app.model.list.slots.size())) return false;
  // An empty caption means no entry is there, so the click is refused. A taken click only marks
  // the artwork stale and does not call RefreshList.
  if (app.model.list.slots[slot].label.caption.empty()) return false;
  MoveBySlot(app, slot);
  app.model.artworkStale = true;
  return true;
}

GunShot LightGunShot(App& app, NavigationState& nav, int x, int y) {
  GunShot shot;
  ScreenModel& m = app.model;
  // A UnitsPerPixel of 0 or less falls back to the default. The bullet is a 500-unit square
  // centred on the point in units, while slot hit tests divide the slot rectangles down to pixels.
  const int upp = m.UnitsPerPixel > 0 ? m.UnitsPerPixel : kUnitsPerPixelDefault;
  const int ux = x * upp;
  const int uy = y * upp;
  shot.bullet = Rect{ux - 250, uy - 250, 500, 500};
  ListView& list = m.list;
  if (list.slots.empty()) return shot;
  const bool text = TextList(list);
  auto inside = [&](const Rect& r) {
    // Rectangles in pixels, edges included.
    const double l = static_cast<double>(r.left) / upp, t = static_cast<double>(r.top) / upp;
    const double rr = static_cast<double>(r.right()) / upp,
                 b = static_cast<double>(r.bottom()) / upp;
    return x >= l && x <= rr && y >= t && y <= b;
  };
  const int centre = CentreSlot(list);
  const ListSlot& c = list.slots[centre];
  // A hit on the centre slot only reports it and moves nothing. A hit on another slot moves and
  // redraws like an image click.
  if (inside(text ? c.label.rect : c.box)) {
    shot.hit = GunHit::kCentre;
    shot.slot = centre;
    return shot;
  }
  for (int i = 0; i < static_cast<int>(list.slots.size()); ++i) {
    const ListSlot& s = list.slots[i];
    if (!inside(text ? s.label.rect : s.box)) continue;
    MoveBySlot(app, i);
    nav.scrollDirection = "na";
    AfterMove(app, nav);
    shot.hit = GunHit::kSlot;
    shot.slot = i;
    return shot;
  }
  return shot;
}

}  // namespace tv
