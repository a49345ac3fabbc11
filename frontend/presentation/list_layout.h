// The list window: fixed slots laid over the skin's list area, the selected entry always in
// `centreSlot`. Four layouts, chosen by the skin's TypeofList and CustomList:
//   text list          CustomList off, TypeofList "list" or ""   SetListSize
//   image list         CustomList off, any other TypeofList      SetListSize → SetListSize2
//   custom text list   CustomList on,  TypeofList "list" or ""   SetListSize3 (skin loading)
//   custom image list  CustomList on,  any other TypeofList      SetListSize4 (skin loading)
// Slot 0 always exists, so `centreSlot` always names a slot. Text labels take the scheme's list
// font and colour; the centre label is bold in the highlight colour, and the highlight frame takes
// its rectangle.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frontend/presentation/screen_model.h"
#include "frontend/presentation/text_measure.h"

namespace tv {

// Slots a layout may build; a skin asking for more gets this many.
inline constexpr int32_t kMaxListSlots = 1000;

// TypeofList "list" or "" (any case): the list shows text.
bool IsTextListType(std::string_view typeOfList);

// Text or image list for the current skin and window; nothing when the list is a custom list.
void SetListSize(ScreenModel& model, const TextMeasure& measure = {});
// Image list: rows of ListElements-sized slots, SpaceBetweenImages apart.
void SetListSize2(ScreenModel& model);
// Custom text list and custom image list: one slot per custom rectangle (slots 0..clistUbound).
void SetListSize3(ScreenModel& model);
void SetListSize4(ScreenModel& model);

// NoCaptionsOn: automatic path captions with a single empty caption template.
void SetNoCaptionsOn(ScreenModel& model, bool autoPathOn,
                     const std::vector<std::string>& pathCycles);

// The list font of the scheme (list labels, and the measurement of one line).
FontSpec ListFont(const ScreenModel& model);

}  // namespace tv
