// frontend.ini: the settings and bookkeeping read at start and the key, mouse and joystick
// bindings. The bindings the input screens save must read back as they were, whatever else the
// file holds; the bookkeeping saved at exit must read back too.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "frontend/core/bindings.h"
#include "frontend/core/settings.h"
#include "fuzz/fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const tv::fuzz::ScratchFolder folder;
  folder.Put("frontend.ini", std::string_view(reinterpret_cast<const char*>(data), size));
  tv::Settings s;
  tv::LoadSettings(s);
  tv::LoadBookKeeping(s);

  const tv::BindingFiles files{folder.path() / "frontend.ini", folder.path() / "noskin.ini"};
  tv::InputBindings b;
  tv::getKeys(b, files);
  tv::GetJoyKeys(b, files.app);
  tv::ExitButtonMask(b);
  if (!tv::SaveKeyBindings(b, files.app) || !tv::SaveJoystickBindings(b, files.app) ||
      !tv::SaveMouseBindings(b, files.app))
    std::abort();
  tv::InputBindings again;
  tv::getKeys(again, files);
  for (int slot = 0; slot < tv::kBindingCount; ++slot)
    if (again.KeyCode(slot) != b.KeyCode(slot)) std::abort();
  for (int i = 0; i < 6; ++i)
    if (again.MouseButton[i] != b.MouseButton[i]) std::abort();
  for (int i = 0; i < 16; ++i)
    if (again.JoyButton[i] != b.JoyButton[i]) std::abort();
  if (again.AxisBinding != b.AxisBinding || again.JoystickId != b.JoystickId ||
      again.Lightgun != b.Lightgun || again.ShowCursor != b.ShowCursor)
    std::abort();

  if (!tv::SaveCfg(s, 7, 3)) std::abort();
  tv::Settings read;
  tv::LoadBookKeeping(read);
  if (read.tempLi != 7 || read.tempdr != 3 || read.FavoriteDir != s.FavoriteDir) std::abort();
  return 0;
}
