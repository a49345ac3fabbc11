// Skins per list: which skin a list asks for, and the running front end switching to it when the
// operator steps to that list (and back to the default skin when stepping away).
#include <gtest/gtest.h>

#include <algorithm>

#include "frontend/presentation/skin_list.h"
#include "tests/renderer/front_end_fixture.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

TEST(RefreshSkinDecisionTest, ListsAskForTheirSkinByCaptionOrLogo) {
  const std::vector<std::string> skins = {"Torvalle", "NeoGeo", "Early Classics", "Other"};
  const std::string def = "\\Torvalle\\";
  struct Case {
    const char* what;
    const char* caption;
    const char* logo;
    const char* current;
    bool reload;
    const char* skin;
  } cases[] = {
      {"logo neogeo.png enters NeoGeo", "Neo Geo Games", "neogeo.png", "\\Torvalle\\", true,
       "\\NEOGEO\\"},
      {"a list without a skin goes back to the default", "All Games", "all.png", "\\NEOGEO\\", true,
       "\\Torvalle\\"},
      {"the default stays for a list without a skin", "All Games", "all.png", "\\Torvalle\\", false,
       ""},
      {"a logo folder loses its backslash", "x", "neogeo\\", "\\Torvalle\\", true, "\\NEOGEO\\"},
      {"the caption asks too, any case", "early classics", "", "\\Torvalle\\", true,
       "\\EARLY CLASSICS\\"},
      {"a neighbour with the same skin keeps it", "NeoGeo", "neogeo.png", "\\NEOGEO\\", false, ""},
      {"caption and logo name two skins: the current one of them stays", "Early Classics",
       "other.png", "\\OTHER\\", false, ""},
      {"caption and logo name two skins, neither current: the first in the list", "Other",
       "neogeo.png", "\\Torvalle\\", true, "\\NEOGEO\\"},
  };
  for (const Case& c : cases) {
    const SkinDecision d = RefreshSkinDecision(skins, c.caption, c.logo, c.current, def);
    EXPECT_EQ(d.reload, c.reload) << c.what;
    EXPECT_EQ(d.skin, c.skin) << c.what;
  }
}

using PerListSkin = testing::FrontEndTest;

size_t Startups(const App& app) {
  return static_cast<size_t>(std::count(app.life.Trace.begin(), app.life.Trace.end(), "Timer1"));
}

std::string SkinName(const App& app) {
  fs::path p = app.model.skinFolder;
  if (p.filename().empty()) p = p.parent_path();  // a folder written with its final separator
  return p.filename().string();
}

TEST_F(PerListSkin, SteppingToAListWithItsOwnSkinSwitchesAndSteppingBackRestores) {
  App app(clock_);
  struct Seen {
    std::string skin;
    int dir = -1;
    size_t startups = 0;
    std::string centre;
  };
  std::vector<Seen> seen;
  auto look = [&] {
    seen.push_back(Seen{SkinName(app), app.lists.CurrentDir, Startups(app),
                        app.model.list.slots[app.model.list.centreSlot].label.caption});
  };
  At(app, 2000, look);
  PressAt(app, 2100, SDL_SCANCODE_RIGHT, SDLK_RIGHT);  // to "Early Classics"
  At(app, 3000, look);
  PressAt(app, 3100, SDL_SCANCODE_LEFT, SDLK_LEFT);  // back to "All Games"
  At(app, 4000, look);
  EXPECT_EQ(Run(app, 5000), 0);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].skin, "Torvalle");
  EXPECT_EQ(seen[1].skin, "Early Classics");
  EXPECT_EQ(seen[1].dir, 1);
  EXPECT_EQ(seen[1].startups, seen[0].startups + 1);
  EXPECT_FALSE(seen[1].centre.empty());
  EXPECT_EQ(seen[2].skin, "Torvalle");
  EXPECT_EQ(seen[2].dir, 0);
  EXPECT_EQ(seen[2].centre, seen[0].centre);  // the same game, selected as before
  EXPECT_TRUE(testing::g_messages.empty());
}

TEST_F(PerListSkin, AHeldListKeyReloadsOnceAfterItIsReleased) {
  App app(clock_);
  size_t before = 0, during = 0, after = 0;
  At(app, 2000, [&] {
    before = Startups(app);
    PushKey(SDL_SCANCODE_RIGHT, SDLK_RIGHT, true);
  });
  // The keyboard's own repeats while the key is held.
  for (int t = 2030; t < 2400; t += 30)
    At(app, t, [] {
      SDL_Event e{};
      e.type = SDL_KEYDOWN;
      e.key.keysym.scancode = SDL_SCANCODE_RIGHT;
      e.key.keysym.sym = SDLK_RIGHT;
      e.key.repeat = 1;
      SDL_PushEvent(&e);
    });
  At(app, 2390, [&] { during = Startups(app); });
  At(app, 2400, [] { PushKey(SDL_SCANCODE_RIGHT, SDLK_RIGHT, false); });
  At(app, 3000, [&] { after = Startups(app); });
  // Ends on a list other than "Early Classics", or on it: either way the skin fits the list.
  std::string skin;
  int dir = -1;
  At(app, 3100, [&] {
    skin = SkinName(app);
    dir = app.lists.CurrentDir;
  });
  EXPECT_EQ(Run(app, 4000), 0);
  EXPECT_EQ(during, before);
  EXPECT_LE(after, before + 1);
  EXPECT_EQ(skin, dir == 1 ? "Early Classics" : "Torvalle");
}

}  // namespace
}  // namespace tv
