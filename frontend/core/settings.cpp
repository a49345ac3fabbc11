#include "frontend/core/settings.h"

#include "shared/paths.h"

namespace tv {

std::filesystem::path FrontendIniPath() {
  return NativePath(AppPath() + "\\frontend.ini");
}
bool EnsureFrontendIni() {
  return true;
}
void LoadSettings(Settings&) {}
void LoadBookKeeping(Settings&) {}
bool SaveCfg(Settings& s, int listPosition, int currentDir) {
  s.tempLi = static_cast<int16_t>(listPosition);
  s.tempdr = static_cast<int16_t>(currentDir);
  return true;
}
std::string SkinFolder(const Settings& s) {
  return s.ThemesDir + s.CurrentSkin;
}
std::filesystem::path SkinThemeIniPath(const Settings& s) {
  return NativePath(SkinFolder(s) + "theme.ini");
}
std::string ReadSkinTheme(const Settings&, std::string_view, std::string_view,
                          std::string_view def) {
  return std::string(def);
}
double ReadSkinThemeNumber(const Settings&, std::string_view, std::string_view, std::string_view) {
  return 0;
}
std::optional<ScrollTimerIntervals> ScrollRateSet(const Settings&) {
  return std::nullopt;
}

}  // namespace tv
