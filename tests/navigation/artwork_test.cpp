/*
 * Checks how a refresh picks artwork for the selected game: which folders and names are tried and
 * in what order, the skin's defaults, the snap toggle, the pictures of an image list, model
 * conditions and the 3D cabinet choice. The Artwork fixture makes three artwork folders under the
 * test directory. Each test writes small picture headers with WritePng, refreshes through
 * app.hooks.CabRefresh, and reads back each element's picture path and fitted rectangle. Files
 * change between refreshes, so each step checks what the next refresh sees.
 */
#include "frontend/core/artwork.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/navigation/app_fixture.h"

namespace tv {
namespace {

using testing::AppFixture;
using testing::Game;
namespace fs = std::filesystem;

// Writes a header and no pixel data, enough for the size to be read. w and h each take two bytes,
// high byte first, so their upper bits beyond 16 are lost.
void WritePng(const fs::path& p, int w, int h) {
  fs::create_directories(p.parent_path());
  const unsigned char b[] = {137,
                             80,
                             78,
                             71,
                             13,
                             10,
                             26,
                             10,
                             0,
                             0,
                             0,
                             13,
                             'I',
                             'H',
                             'D',
                             'R',
                             0,
                             0,
                             (unsigned char)(w >> 8),
                             (unsigned char)w,
                             0,
                             0,
                             (unsigned char)(h >> 8),
                             (unsigned char)h,
                             8,
                             6,
                             0,
                             0,
                             0};
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b), sizeof b);
}

// The third folder is also the primary one. Snapshot and marquee are visible in a 3000 by 3000
// box, so fitted rectangles come out as round numbers.
class Artwork : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    art1 = dir / "art1";
    art2 = dir / "art2";
    primary = dir / "Primary";
    fs::create_directories(art1);
    fs::create_directories(art2);
    fs::create_directories(primary);
    app.settings.ArtworkDirs = {art1.string() + "\\", art2.string() + "\\",
                                primary.string() + "\\"};
    app.settings.PrimaryArtworkDir = primary.string() + "\\";
    app.settings.ToggleSnap = false;
    app.model.skinFolder = dir / "skin";
    fs::create_directories(app.model.skinFolder);
    for (ElementId id : {ElementId::SnapShot, ElementId::Marquee}) {
      app.model.element(id).visible = true;
      app.model.element(id).box = Rect{0, 0, 3000, 3000};
    }
  }
  std::string Picture(ElementId id) { return app.model.element(id).picture; }
  void Refresh() { app.hooks.CabRefresh(); }

  fs::path art1, art2, primary;
};

TEST_F(Artwork, PrimaryModeTakesPngThenJpgOfTheRomThenTheParent) {
  SetList({Game("mspacman", "Ms. Pac-Man", "pacman")});
  WritePng(primary / "snap" / "pacman.png", 640, 480);
  WritePng(art1 / "snap" / "mspacman.png", 640, 480);  // not searched for a MAME game
  Refresh();
  EXPECT_EQ(Picture(ElementId::SnapShot), (primary / "snap" / "pacman.png").string());
  // A 640 by 480 picture fits the box at 3000 by 2250 (3000 * 480 / 640) and is centred
  // vertically, (3000 - 2250) / 2 = 375 from the top.
  EXPECT_EQ(app.model.element(ElementId::SnapShot).image, (Rect{0, 375, 3000, 2250}));
  EXPECT_FALSE(app.model.artworkStale);

  // Only a .jpg of the game itself: it is shown (before the parent's .png).
  WritePng(primary / "snap" / "MsPacMan.JPG", 480, 640);
  // The file's name and extension differ in case from the rom, yet it is expected to be found, so
  // names are matched without regard to case. The rom's .jpg is taken before the parent's .png.
  Refresh();
  EXPECT_EQ(Picture(ElementId::SnapShot), (primary / "snap" / "MsPacMan.JPG").string());

  // With the primary folder set to "na" every folder is searched, the first one first.
  app.settings.PrimaryArtworkDir = "na\\";
  Refresh();
  // The game's own picture in the first folder now wins over the primary folder's files.
  EXPECT_EQ(Picture(ElementId::SnapShot), (art1 / "snap" / "mspacman.png").string());
}

TEST_F(Artwork, AllFoldersModeTriesEveryNameInAFolderBeforeTheNext) {
  SetList({Game("mspacman", "Ms. Pac-Man", "pacman", "Other")});
  WritePng(art2 / "snap" / "mspacman.png", 100, 100);
  WritePng(art1 / "snap" / "pacman.png", 100, 100);
  // The emulator is not MAME, so every folder is searched despite the primary setting. The
  // parent's picture in art1 is taken before the rom's own in art2 because art1 comes first.
  Refresh();
  EXPECT_EQ(Picture(ElementId::SnapShot), (art1 / "snap" / "pacman.png").string());
}

TEST_F(Artwork, CloneShowsItsParentsMarqueeElseTheSkinDefault) {
  SetList({Game("mspacman", "Ms. Pac-Man", "pacman"), Game("galaga", "Galaga")});
  WritePng(primary / "marquees" / "pacman.png", 400, 100);
  WritePng(app.model.skinFolder / "Marquee.PNG", 400, 100);
  Refresh();
  EXPECT_EQ(Picture(ElementId::Marquee), (primary / "marquees" / "pacman.png").string());
  // The refresh reads the selection from app.ListIndex, so setting it is enough to switch to
  // galaga.
  app.ListIndex = 1;
  Refresh();
  EXPECT_EQ(Picture(ElementId::Marquee), (app.model.skinFolder / "Marquee.PNG").string());
  EXPECT_EQ(Picture(ElementId::SnapShot), "");  // no snapshot and no skin default
  // An element the skin hides is not searched and keeps what it had.
  app.model.element(ElementId::Marquee).visible = false;
  app.ListIndex = 0;
  Refresh();
  EXPECT_EQ(Picture(ElementId::Marquee), (app.model.skinFolder / "Marquee.PNG").string());
}

TEST_F(Artwork, NewFilesAreSeenAfterTheFolderChanges) {
  SetList({Game("galaga", "Galaga")});
  WritePng(primary / "snap" / "other.png", 10, 10);
  Refresh();
  EXPECT_EQ(Picture(ElementId::SnapShot), "");
  WritePng(primary / "snap" / "galaga.png", 10, 10);
  // galaga.png was written after the previous refresh had looked in the folder, and it must still
  // be found.
  Refresh();
  EXPECT_EQ(Picture(ElementId::SnapShot), (primary / "snap" / "galaga.png").string());
}

TEST_F(Artwork, SnapToggleAlternatesStartingWithTheTitle) {
  SetList({Game("galaga", "Galaga")});
  WritePng(primary / "snap" / "galaga.png", 640, 480);
  WritePng(primary / "titles" / "galaga.png", 480, 640);
  app.settings.ToggleSnap = true;
  app.model.element(ElementId::SnapShot).visible = false;
  Element& title = app.model.element(ElementId::TitleSnapShot);
  title.visible = true;
  title.box = Rect{0, 0, 3000, 3000};
  Refresh();
  const std::string snap = (primary / "snap" / "galaga.png").string();
  const std::string tsnap = (primary / "titles" / "galaga.png").string();
  // The refresh leaves the title as the toggle's current picture, and each tick switches to the
  // other one: snap, title, snap.
  EXPECT_EQ(input->artwork.togglePicture, tsnap);
  std::vector<std::string> shown;
  for (int i = 0; i < 3; ++i) {
    ToggleSnapTick(app, input->artwork);
    shown.push_back(title.picture);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{snap, tsnap, snap}));
  // The last tick showed the 640 by 480 snap, so the title element is fitted to it: 2250 high, 375
  // from the top.
  EXPECT_EQ(title.image, (Rect{0, 375, 3000, 2250}));
}

TEST_F(Artwork, ImageListSearchesSlotsAndShiftsOnUp) {
  // Three slots put the centre at slot 1, so slot 0 shows the entry before the selection and slot
  // 2 the one after.
  SetSlots(3);
  app.model.list.typeOfList = "snap";
  WritePng(app.model.skinFolder / "notfound.png", 10, 10);
  std::vector<GameRecord> games = {Game("a", "A"), Game("b", "B"), Game("c", "C"), Game("d", "D")};
  for (const char* rom : {"a", "b", "d"})
    WritePng(primary / "snap" / (std::string(rom) + ".png"), 4, 3);
  WritePng(primary / "snap" / "c.jpg", 4, 3);  // primary mode wants a .png
  SetList(games);
  const auto& slots = app.model.list.slots;
  const std::string nf = (app.model.skinFolder / "notfound.png").string();
  EXPECT_EQ(slots[0].picture, "");  // before the first entry
  EXPECT_FALSE(slots[0].imageVisible);
  EXPECT_EQ(slots[1].picture, (primary / "snap" / "a.png").string());
  EXPECT_EQ(slots[2].picture, (primary / "snap" / "b.png").string());
  // Two 65 ms timer intervals give two steps, from A to C. The centre slot then holds C and slot 2
  // holds D.
  Hold(40, 65 * 2);
  EXPECT_EQ(slots[1].picture, nf);  // entry C
  EXPECT_EQ(slots[2].picture, (primary / "snap" / "d.png").string());
  // Up: the pictures move down a slot; only the top one is looked up (a file that appears now
  // shows only in the top slot).
  WritePng(primary / "snap" / "c.png", 4, 3);
  Hold(38, 65);
  EXPECT_EQ(slots[2].picture, nf);
  EXPECT_EQ(slots[1].picture, (primary / "snap" / "b.png").string());
  EXPECT_EQ(slots[0].picture, (primary / "snap" / "a.png").string());
  const Rect& c = slots[1].box;
  // The highlight frames the centre slot with 10 units to spare on every side.
  EXPECT_EQ(app.model.highlight.rect, (Rect{c.left - 10, c.top - 10, c.width + 20, c.height + 20}));
  // Without notfound.png a missing picture leaves "?!?".
  fs::remove(app.model.skinFolder / "notfound.png");
  app.ListIndex = 3;
  fs::remove(primary / "snap" / "d.png");
  input->nav.scrollDirection = "na";
  app.hooks.RefreshList();
  EXPECT_EQ(slots[1].picture, "?!?");
  // Slot 2 lies past the last entry and stays empty.
  EXPECT_EQ(slots[2].picture, "");
}

// A star only at the end keeps the old reading: the first character is dropped and the rest
// is looked for anywhere ("XEOG*" holds for NeoGeo).
TEST(ModelRules, Conditions) {
  GameRecord g = Game("mslug", "Metal Slug", "", "NeoGeo");
  g[kManufacturer] = "Nazca";
  // The cases show that field 0 is compared with the rom, field 3 with the manufacturer and field
  // 5 with the emulator, ignoring case. A star only at the start anchors the text there, so *NEO
  // holds and *GEO does not. Stars at both ends search anywhere. A non-numeric field or a missing
  // = fails.
  const std::pair<const char*, bool> cases[] = {
      {"5=*NEO", true}, {"5=*geo*", true}, {"5=neogeo", true}, {"5=*GEO", false},
      {"3=*AZ*", true}, {"0=MSLUG", true}, {"5=XEOG*", true},  {"5=NEX*", false},
      {"14=x", false},  {"x=1", false},    {"5", false},
  };
  for (const auto& [cond, holds] : cases) EXPECT_EQ(ModelConditionHolds(cond, g), holds) << cond;
}

TEST_F(Artwork, ModelChoice) {
  auto model = [&](const std::string& name) {
    fs::create_directories(dir / "models" / name);
    std::ofstream(dir / "models" / name / (name + ".x")) << "xof";
  };
  model("pacman");
  model("neocab");
  model("upright");
  // A rule is a model name, a colon, and conditions separated by semicolons. default= gives a
  // path. The model named missing has no folder under models.
  std::ofstream(dir / "3dModels.ini") << "# cabinets\r\n\r\n"
                                         "missing:5=*NEO;2=*;3=*\r\n"
                                         "neocab:5=*NEO;0=*slug*\r\n"
                                         "default=upright/upright.x\r\n"
                                         "never:0=galaga\r\n";
  // The model folder named after the parent, pacman, is chosen.
  EXPECT_EQ(ChooseModel(dir, Game("mspacman", "", "pacman")), "pacman");
  // NEOGEO is upper case, yet the rule for neocab matches. missing, though listed first, is passed
  // over.
  EXPECT_EQ(ChooseModel(dir, Game("mslug", "", "", "NEOGEO")), "neocab");
  // No rule holds for galaga, so the default path is returned as written.
  EXPECT_EQ(ChooseModel(dir, Game("galaga", "")), "upright/upright.x");
  // Without append the stream truncates the file, leaving only a default that climbs out of the
  // models folder. It gives no model.
  std::ofstream(dir / "3dModels.ini") << "default=../../etc/passwd\r\n";
  EXPECT_EQ(ChooseModel(dir, Game("galaga", "")), "");
  fs::remove(dir / "3dModels.ini");
  EXPECT_EQ(ChooseModel(dir, Game("galaga", "")), "");

  // The refresh records it when the 3D preview shows.
  app.model.element(ElementId::Model3D).visible = true;
  SetList({Game("mspacman", "Ms. Pac-Man", "pacman")});
  // choices must rise by exactly one on this refresh.
  const uint64_t choices = app.model.cabinet.choices;
  Refresh();
  EXPECT_EQ(app.model.cabinet.model, "pacman");
  EXPECT_EQ(app.model.cabinet.choices, choices + 1);  // the model turns back to its start
  EXPECT_TRUE(app.loop.Get("timCheckForVid").Enabled());
}

}  // namespace
}  // namespace tv
