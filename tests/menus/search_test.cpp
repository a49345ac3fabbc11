// The search dialog: its alphabet, the text a row spells, FindNext, and the dialog driven by the
// list keys through the form stack.
#include <gtest/gtest.h>

#include "frontend/menus/find_next.h"
#include "frontend/menus/search_dialog.h"
#include "tests/menus/menu_fixture.h"

namespace tv::testing {
namespace {

int At(char c) {
  return static_cast<int>(kSearchAlphabet.find(c));
}

TEST(SearchAlphabet, RollsThroughDigitsAndLettersAndWraps) {
  EXPECT_EQ(kSearchAlphabet.size(), 37u);
  struct Case {
    char from;
    int step;
    char want;
  } cases[] = {{'_', +1, '0'}, {'_', -1, 'Z'}, {'9', +1, 'A'}, {'Z', +1, '_'}, {'A', -1, '9'}};
  for (const Case& c : cases)
    EXPECT_EQ(kSearchAlphabet[static_cast<size_t>(RollSearchChar(At(c.from), c.step))], c.want)
        << c.from << " " << c.step;
  EXPECT_EQ(SearchTextOf("_PAC_"), "PAC");
  EXPECT_EQ(SearchTextOf("___"), "");
  EXPECT_EQ(SearchTextOf("P_M"), "P M");
}

TEST(FindNextTest, SearchesOnFromTheSelectionAndWrapsOnce) {
  const std::vector<std::string> titles = {"Pac-Man", "Galaxian", "Ms. Pac-Man", "Pong",
                                           "pac-land"};
  struct Case {
    const char* what;
    int selected;
    const char* text;
    int match;
    bool wrapped;
    int shown;
  } cases[] = {
      {"the next one further down", 0, "PAC", 2, false, 2},
      {"the last entry by the forward pass, any case", 2, "PAC", 4, false, 4},
      {"above the selection after wrapping", 4, "GALAX", 1, false, 1},
      {"wrapping from the middle", 3, "GALAX", 1, true, 1},
      {"no other match: the selection stays", 1, "GALAX", -1, false, 1},
      {"nothing at all", 2, "ZZZ", -1, false, 2},
      {"the empty text is the entry after the selection", 1, "", 2, false, 2},
      {"nothing selected, nothing found: the last entry", -1, "ZZZ", -1, false, 4},
  };
  for (const Case& c : cases) {
    const FindResult r = FindNext(titles, c.selected, c.text);
    EXPECT_EQ(r.match, c.match) << c.what;
    EXPECT_EQ(r.wrapped, c.wrapped) << c.what;
    EXPECT_EQ(r.shown, c.shown) << c.what;
  }
}

class SearchDialogTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    app.bindings.keys[UiSearch] = 83;
    app.bindings.keys[UiPrev50] = 33;
    app.bindings.keys[UiNext50] = 34;
    SetNames({"Asteroids", "Pac-Man", "Galaxian", "Ms. Pac-Man", "Pong"});
  }
  SearchDialog* Dialog() { return forms->stack.FindAs<SearchDialog>("frmSearch"); }
  // Rolls the character under the cursor up to c.
  void RollTo(char c) {
    const char now = Dialog()->Row()[static_cast<size_t>(Dialog()->Cursor())];
    const int steps = (At(c) - At(now) + 37) % 37;
    for (int k = 0; k < steps; ++k) Press(UiUp);
  }
  // Spells text from the cursor on, moving right between the characters.
  void Spell(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
      if (i > 0) Press(UiNext50);
      RollTo(text[i]);
    }
  }
};

TEST_F(SearchDialogTest, TheRowGrowsToTheRightAndSelectJumpsToTheNextMatch) {
  Press(UiSearch);
  ASSERT_EQ(TopName(), "frmSearch");
  SearchDialog& d = *Dialog();
  EXPECT_EQ(d.Row(), "_");
  Press(UiNext50);  // a second label showing "_"
  Spell("PAC");
  Press(UiNext50);
  EXPECT_EQ(d.Row(), "_PACC");  // a new label copies the last one
  RollTo('_');
  EXPECT_EQ(d.Row(), "_PAC_");
  Press(UiSelect);
  EXPECT_EQ(app.ListIndex, 1);
  EXPECT_EQ(d.FoundTitle().caption, "Pac-Man");
  Press(UiSelect);
  EXPECT_EQ(app.ListIndex, 3);
  EXPECT_EQ(Caption(app.model.list.centreSlot), "Ms. Pac-Man");
  // Page up moves the cursor back; at 0 it stays.
  for (int i = 0; i < 8; ++i) Press(UiPrev50);
  EXPECT_EQ(d.Cursor(), 0);
}

TEST_F(SearchDialogTest, AWrappedMatchHidesTheDialogWhichComesBackWithItsText) {
  app.ListIndex = 3;
  Press(UiSearch);
  Spell("AST");
  Press(UiSelect);
  EXPECT_EQ(app.ListIndex, 0);
  // Hidden: the list keys drive the list again.
  EXPECT_TRUE(forms->stack.MainHasFocus());
  ASSERT_NE(Dialog(), nullptr);
  Press(UiDown);
  EXPECT_EQ(app.ListIndex, 1);
  Press(UiSearch);
  EXPECT_EQ(TopName(), "frmSearch");
  EXPECT_EQ(Dialog()->Row(), "AST");
  // Exit closes it; the next one starts empty.
  Press(UiExit);
  EXPECT_TRUE(forms->stack.MainHasFocus());
  EXPECT_FALSE(app.life.Exiting);
  Press(UiSearch);
  EXPECT_EQ(Dialog()->Row(), "_");
}

}  // namespace
}  // namespace tv::testing
