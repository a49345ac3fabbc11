// The installed MAME (today's, without -listinfo) through the whole run, limited to three
// machines by a wrapper so the test stays quick.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "generator/generator.h"
#include "shared/paths.h"
#include "shared/safe_file.h"
#include "shared/text.h"

namespace tv::gen {
namespace {
namespace fs = std::filesystem;

TEST(RealMame, PacmanPuckmanAndPong) {
  const fs::path mame = "/usr/games/mame";
  if (!fs::exists(mame)) GTEST_SKIP() << "MAME is not installed";
  fs::path root = fs::path(testing::TempDir()) / "tallyforge_real_mame";
  fs::remove_all(root);
  fs::create_directories(root / "wrap");
  fs::create_directories(root / "cfgs");
  {
    std::ofstream w(root / "wrap" / "mame");
    w << "#!/bin/sh\n"
         "if [ \"$1\" = -listxml ]; then exec /usr/games/mame -listxml pacman puckman pong; fi\n"
         "exec /usr/games/mame \"$@\"\n";
  }
  fs::permissions(root / "wrap" / "mame", fs::perms::owner_all);
  std::ofstream(root / "cfgs" / "mame.cfg")
      << "[Config]\r\npath=" << (root / "wrap").string() << "\r\nexe=mame\r\n";
  SetAppPath(root.string());

  Generator gen(root / "list generator", nullptr);
  RunReport rep = gen.Run();
  EXPECT_EQ(rep.ExitCode(), 0) << (rep.problems.empty() ? "" : rep.problems[0]);
  std::string text;
  ASSERT_TRUE(ReadWholeFile(root / "masterlist.lst", text));
  EXPECT_EQ(text,
            "pacman|Pac-Man (Midway)|1980|Namco (Midway license)|puckman|MAME|????/????|TLTC||"
            "Working Yes Correct Colors Yes Sound Yes Flip Screen Yes|"
            "screen raster orientation vertical x 224 y 288 freq 60.606061|"
            "players 2 control joy4way buttons 0 coins 2|pacman/pacman.cpp|\r\n"
            "pong|Pong (Rev E) [TTL]|1972|Atari|pong|MAME|????/????|TLTC||"
            "Working Yes Correct Colors Yes Sound Yes Flip Screen Yes|"
            "screen raster orientation horizontal x 454 y 262 freq 60.179204|"
            "players 2 control paddle buttons 0 coins 1 service yes|atari/pong.cpp|\r\n"
            "puckman|Puck Man (Japan set 1)|1980|Namco|puckman|MAME|????/????|TLTC||"
            "Working Yes Correct Colors Yes Sound Yes Flip Screen Yes|"
            "screen raster orientation vertical x 224 y 288 freq 60.606061|"
            "players 2 control joy4way buttons 0 coins 2|pacman/pacman.cpp|\r\n");
  fs::remove_all(root);
}

}  // namespace
}  // namespace tv::gen
