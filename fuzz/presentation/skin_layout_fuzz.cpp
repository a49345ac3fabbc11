// A whole skin: theme.ini text, a NUL byte, skin.ini text. The layout, scheme, list and scaling
// built from it must stay sane: slot 0 exists, the centre names a slot, nothing overflows.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "frontend/presentation/form_scaling.h"
#include "frontend/presentation/list_layout.h"
#include "frontend/presentation/scheme.h"
#include "frontend/presentation/skin_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  const size_t cut = all.find('\0');
  const std::string_view themeText = all.substr(0, cut);
  const std::string_view skinText = cut == std::string_view::npos ? "" : all.substr(cut + 1);

  const tv::SkinTheme theme = tv::SkinTheme::Parse(themeText);
  const tv::LegacySkin legacy = tv::ParseLegacySkin(skinText);
  const tv::LegacyScheme legacyScheme = tv::ParseLegacyScheme(skinText);
  for (int width : {320, 1024}) {
    tv::ScreenModel m;
    tv::ApplySkinLayout(m, tv::ReadSkinLayout(theme, &legacy, width), {});
    tv::ApplyScheme(m, tv::ReadScheme(theme, &legacyScheme, 0));
    tv::FormScaler scaler;
    scaler.ReInitialize(m);
    m.windowWidth = width * 15;
    m.windowHeight = width * 10;
    scaler.ScaleControls(m);
    tv::SetListSize(m);
    const auto& l = m.list;
    if (l.slots.empty() || l.slots.size() > static_cast<size_t>(tv::kMaxListSlots)) std::abort();
    if (l.centreSlot < 0 || static_cast<size_t>(l.centreSlot) >= l.slots.size()) std::abort();
  }
  return 0;
}
