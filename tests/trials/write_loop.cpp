// The front end's own writers, run in a loop for the power-cut trial (power_cut.sh), which kills
// this program at random moments and then asks it to check what is on disk.
//   write_loop WRITER APPDIR once A|B   one save of state A or B
//   write_loop WRITER APPDIR loop       saves A, B, A, B, ... until killed
//   write_loop WRITER APPDIR check      reads the file back as the next start would: status 0 when
//                                       it holds state A or B whole, 1 otherwise
// WRITER: fav (lists/favorites.lst), keys (the key bindings in frontend.ini), joystick (the
// joystick screen's section), cfg (the bookkeeping saved at exit).
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "frontend/core/favorites.h"
#include "frontend/core/settings.h"
#include "frontend/core/bindings.h"
#include "shared/paths.h"

namespace {

// Enough favorites that one save takes a while, so that kills land inside saves too.
constexpr int kFavorites = 3000;

tv::CatalogueLists Favorites(char state) {
  tv::CatalogueLists lists;
  lists.N = kFavorites + 10;
  lists.Dimension(0);
  lists.FavoriteDir = 0;
  const int count = state == 'A' ? kFavorites : kFavorites - 7;
  for (int i = 0; i < count; ++i) {
    tv::GameRecord r;
    r[tv::kRom] = std::string(1, state) + std::to_string(i);
    r[tv::kDescription] = "Game number " + std::to_string(i) + " of state " + state;
    r[tv::kFavorite] = "F";
    lists.dirs[0].push_back(r);
  }
  return lists;
}

tv::InputBindings Bindings(char state) {
  tv::InputBindings b;
  for (int slot = 0; slot < tv::kBindingCount; ++slot)
    b.keys[slot] = state == 'A' ? 40 + slot : 70 + slot;
  for (int i = 0; i < 16; ++i) b.JoyButton[i] = static_cast<int16_t>(state == 'A' ? i : 100 + i);
  b.JoystickId = state == 'A' ? 1 : 2;
  return b;
}

std::filesystem::path Ini() {
  return std::filesystem::path(tv::AppPath()) / "frontend.ini";
}

bool Save(std::string_view writer, char state) {
  if (writer == "fav") return tv::SaveFavs(Favorites(state));
  if (writer == "keys") return tv::SaveKeyBindings(Bindings(state), Ini());
  if (writer == "joystick") return tv::SaveJoystickBindings(Bindings(state), Ini());
  if (writer == "cfg") {
    tv::Settings s;
    tv::LoadBookKeeping(s);
    s.VolRate = state == 'A' ? -10 : -20;
    return state == 'A' ? tv::SaveCfg(s, 1234, 1) : tv::SaveCfg(s, 4321, 2);
  }
  return false;
}

// Which state the file holds, read by the readers of the next start ('?' for neither).
char Holds(std::string_view writer) {
  for (char state : {'A', 'B'}) {
    if (writer == "fav") {
      tv::CatalogueLists want = Favorites(state), got;
      got.N = want.N;
      tv::LoadFavList(got, 0);
      bool same = got.Count(0) == want.Count(0);
      for (int64_t e = 0; same && e < want.Count(0); ++e)
        same = got.Entry(0, e) == want.Entry(0, e);
      if (same) return state;
    } else if (writer == "keys" || writer == "joystick") {
      tv::InputBindings want = Bindings(state), got;
      tv::getKeys(got, {Ini(), Ini().parent_path() / "no-skin.ini"});
      bool same = got.JoystickId == want.JoystickId && got.JoyButton == want.JoyButton;
      if (writer == "keys") {
        same = true;
        for (int slot = 0; slot < tv::kBindingCount; ++slot)
          same = same && got.KeyCode(slot) == want.KeyCode(slot);
      }
      if (same) return state;
    } else if (writer == "cfg") {
      tv::Settings s;
      tv::LoadBookKeeping(s);
      if (s.tempLi == (state == 'A' ? 1234 : 4321) && s.tempdr == (state == 'A' ? 1 : 2))
        return state;
    }
  }
  return '?';
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: write_loop fav|keys|joystick|cfg APPDIR once A|B|loop|check\n");
    return 2;
  }
  const std::string_view writer = argv[1], action = argv[3];
  tv::SetAppPath(argv[2]);
  if (action == "once" && argc > 4) return Save(writer, argv[4][0]) ? 0 : 1;
  if (action == "loop") {
    for (;;)
      if (!Save(writer, 'A') || !Save(writer, 'B')) return 1;
  }
  if (action == "check") {
    const char state = Holds(writer);
    std::printf("%c\n", state);
    return state == '?' ? 1 : 0;
  }
  return 2;
}
