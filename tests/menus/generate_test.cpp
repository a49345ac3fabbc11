// Rescan For Roms and Generate Gamelist from the configuration menu: the generator is a real
// small program (a script standing in for tallyforge) that records how it was started.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "frontend/core/rebuild.h"
#include "frontend/menus/generate.h"
#include "tests/menus/menu_fixture.h"

namespace tv::testing {
namespace {

class GenerateTest : public MenuFixture {
 protected:
  // A stand-in named name in "list generator" that writes its arguments to name.args and ends
  // with status.
  void Program(const std::string& name, int status) {
    const fs::path folder = dir / "list generator";
    fs::create_directories(folder);
    const fs::path p = folder / name;
    std::ofstream(p) << "#!/bin/sh\necho \"$@\" >> \"" << (dir / (name + ".args")).string()
                     << "\"\npwd >> \"" << (dir / (name + ".args")).string() << "\"\nexit "
                     << status << "\n";
    ::chmod(p.c_str(), 0755);
  }
  std::string Args(const std::string& name) {
    std::ifstream in(dir / (name + ".args"));
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void Generate() {
    forms->menus.ShowGenerate();
    Press(UiSelect);
    app.loop.RunFor(10);
  }
};

TEST_F(GenerateTest, RescanWithoutACatalogueSaysSoAndKeepsTheList) {
  SetNames({"Alpha", "Beta"});
  Press(UiConfig);
  Press(UiDown);
  Press(UiDown);
  Press(UiSelect);
  app.loop.RunFor(10);
  EXPECT_TRUE(forms->stack.MainHasFocus());
  EXPECT_EQ(app.model.status.caption, kMasterlistNotFound);
  EXPECT_EQ(app.List1.items.size(), 2u);
}

TEST_F(GenerateTest, AFailedGenerationKeepsTheListsAndRunsNoInjector) {
  SetNames({"Alpha", "Beta"});
  Program("tallyforge", 3);
  Program("injector", 0);
  app.settings.UseInjector = true;
  Generate();
  EXPECT_NE(Args("tallyforge").find("-s --appdir " + dir.string()), std::string::npos);
  EXPECT_NE(Args("tallyforge").find("list generator"), std::string::npos);  // its folder
  EXPECT_EQ(Args("injector"), "");
  EXPECT_EQ(app.model.status.caption, kGeneratorFailedText);
  EXPECT_EQ(app.List1.items.size(), 2u);
}

TEST_F(GenerateTest, TheInjectorRunsAfterTheGeneratorOnlyWhenAskedFor) {
  SetNames({"Alpha"});
  for (bool injector : {false, true}) {
    fs::remove(dir / "tallyforge.args");
    fs::remove(dir / "injector.args");
    Program("tallyforge", 0);
    Program("injector", 0);
    app.settings.UseInjector = injector;
    Generate();
    EXPECT_NE(Args("tallyforge"), "");
    EXPECT_EQ(Args("injector").find("-s") != std::string::npos, injector) << injector;
    // The stand-in wrote no catalogue: the rebuild says so and the list stays.
    EXPECT_EQ(app.model.status.caption, kMasterlistNotFound);
    EXPECT_EQ(app.List1.items.size(), 1u);
  }
}

TEST_F(GenerateTest, NoGeneratorAnywhereIsSaidInTheStatusLine) {
  const GenerateResult r = RunGenerator(dir, dir / "nowhere", false, {});
  EXPECT_EQ(r.outcome, GenerateOutcome::kGeneratorMissing);
}

}  // namespace
}  // namespace tv::testing
