// The information screen's data files: the "$info=" index, history.xml, the choice of file per
// emulator, and damaged files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

#include "frontend/info/dat_index.h"
#include "frontend/info/data_files.h"
#include "frontend/info/history_xml.h"
#include "frontend/info/info_modes.h"
#include "tests/catalogue/temp_app.h"

namespace tv {
namespace {

using testing::TempApp;

GameRecord Game(std::string rom, std::string parent, std::string emulator = "MAME") {
  GameRecord r;
  r[kRom] = std::move(rom);
  r[kCloneOf] = std::move(parent);
  r[kEmulator] = std::move(emulator);
  return r;
}

std::string EntryOf(std::string_view bytes, std::string_view name, size_t chunk) {
  DatIndexBuilder b;
  for (size_t at = 0; at < bytes.size(); at += chunk) b.Feed(bytes.substr(at, chunk));
  DatIndex index = b.Finish();
  auto range = index.Find(name);
  if (!range) return "<none>";
  return std::string(bytes.substr(range->offset, range->length));
}

// Every name on an "$info=" line finds the entry; entries end before "$end", or (damaged) at the
// next "$info=" line or the end of the file. Each case is fed whole and a byte at a time.
TEST(DatIndex, FindsEveryNameOfAnEntryLine) {
  const std::string file =
      "\xEF\xBB\xBF$info=puckman,pacman,\r\n$bio\r\nPac text\r\n$end\r\n"
      "$info=galaxian galaxiana\n$bio\nGal text\n$end\n"
      "$info=dkong\r$bio\rDK text\r$end\r"
      "$info=nodend,\r\n$bio\r\nno end here\r\n"
      "$info=pacman,late,\r\n$bio\r\nsecond pacman\r\n$end\r\n"
      "text $info=inline,\r\n$end\r\n"
      "$info=tail,\r\nunfinished";
  const struct {
    const char* name;
    const char* entry;
  } cases[] = {
      {"puckman", "$info=puckman,pacman,\r\n$bio\r\nPac text\r\n"},
      {"pacman", "$info=puckman,pacman,\r\n$bio\r\nPac text\r\n"},  // the first entry wins
      {"late", "$info=pacman,late,\r\n$bio\r\nsecond pacman\r\n"},
      {"galaxiana", "$info=galaxian galaxiana\n$bio\nGal text\n"},
      {"dkong", "$info=dkong\r$bio\rDK text\r"},
      {"nodend", "$info=nodend,\r\n$bio\r\nno end here\r\n"},
      {"tail", "$info=tail,\r\nunfinished"},
      {"inline", "<none>"},  // "$info=" only begins an entry at the start of a line
      {"pac", "<none>"},
      {"", "<none>"},
  };
  for (size_t chunk : {file.size(), size_t{1}, size_t{7}}) {
    for (const auto& c : cases)
      EXPECT_EQ(EntryOf(file, c.name, chunk), c.entry) << c.name << " chunk " << chunk;
  }
}

TEST(DatIndex, GarbageGivesNoEntriesAndNoCrash) {
  std::string bytes;
  for (int i = 0; i < 5000; ++i) bytes += static_cast<char>((i * 131 + 7) % 256);
  bytes += "$info";  // a marker cut by the end of the file
  DatIndexBuilder b;
  b.Feed(bytes);
  EXPECT_EQ(b.Finish().EntryCount(), 0u);
}

class InfoFiles : public ::testing::Test {
 protected:
  std::string Info(const GameRecord& g) { return getinfo(files, app.dir(), g); }
  std::string History(const GameRecord& g) { return gethistory(files, app.dir(), g); }
  TempApp app;
  InfoDataFiles files;
};

// Which file each emulator reads, and the texts of the results.
TEST_F(InfoFiles, ChoosesTheEmulatorsFileThenTheCommonOne) {
  app.Write("mamedats/MAMEINFO.DAT", "$info=pacman,\r\nmame info\r\n$end\r\n");
  app.Write("mamedats/History.dat", "$info=pacman,\r\ncommon history\r\n$end\r\n");
  app.Write("mamedats/Nebulahistory.dat", "$info=kof98,\r\nnebula history\r\n$end\r\n");
  app.Write("mamedats/mamehistory.dat", "$info=pacman,\r\nnever read\r\n$end\r\n");
  const struct {
    GameRecord game;
    bool history;
    const char* text;
  } cases[] = {
      {Game("pacman", "pacman"), false, "MAME Info\r\n\r\n$info=pacman,\r\nmame info\r\n"},
      {Game("pacman", "pacman"), true, "History\r\n\r\n$info=pacman,\r\ncommon history\r\n"},
      {Game("kof98", "kof98", "Nebula"), true, "History\r\n\r\n$info=kof98,\r\nnebula history\r\n"},
      // Nebula's own file has no pacman: it does not fall back to history.dat.
      {Game("pacman", "pacman", "Nebula"), true, "\r\n\r\nNo entry available :("},
      {Game("pacman", "pacman", "Zinc"), true,
       "History\r\n\r\n$info=pacman,\r\ncommon history\r\n"},
      {Game("pacman", "pacman", "Zinc"), false, "MAME Info\r\n\r\n$info=pacman,\r\nmame info\r\n"},
      {Game("galaga", "galaga"), false, "\r\n\r\nNo entry available :("},
      {Game("pacman", "pacman", "../mamedats/mame"), false,
       "MAME Info\r\n\r\n$info=pacman,\r\nmame info\r\n"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.history ? History(c.game) : Info(c.game), c.text)
        << c.game[kRom] << " " << c.game[kEmulator];
}

TEST_F(InfoFiles, MissingFilesAskForTheFirstFile) {
  EXPECT_EQ(Info(Game("pacman", "pacman")), "\r\n\r\nYou need to install a MAMEinfo.dat!");
  EXPECT_EQ(History(Game("pacman", "pacman")), "\r\n\r\nYou need to install a history.dat!");
  EXPECT_EQ(History(Game("kof98", "kof98", "Nebula")),
            "\r\n\r\nYou need to install a Nebulahistory.dat!");
}

// The index is kept while the file stays as it is and built again when it changes.
TEST_F(InfoFiles, IndexIsBuiltOnceAndAgainWhenTheFileChanges) {
  app.Write("mamedats/history.dat", "$info=pacman,\r\nold\r\n$end\r\n");
  EXPECT_EQ(History(Game("pacman", "pacman")), "History\r\n\r\n$info=pacman,\r\nold\r\n");
  EXPECT_EQ(History(Game("galaga", "galaga")), "\r\n\r\nNo entry available :(");
  EXPECT_EQ(files.Builds(), 1);
  app.Write("mamedats/history.dat", "$info=galaga,pacman,\r\nnewer text\r\n$end\r\n");
  EXPECT_EQ(History(Game("pacman", "pacman")),
            "History\r\n\r\n$info=galaga,pacman,\r\nnewer text\r\n");
  EXPECT_EQ(files.Builds(), 2);
}

constexpr const char* kHistoryXml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<history version=\"2.60\">\n"
    "\t<entry>\n"
    "\t\t<systems>\n\t\t\t<system name=\"pacman\" />\n\t\t\t<system name=\"puckman\" />\n"
    "\t\t</systems>\n"
    "\t\t<software>\n\t\t\t<item list=\"nes\" name=\"galaga\" />\n\t\t</software>\n"
    "\t\t<text>- TECHNICAL -\nNamco &amp; Midway \xC2\xA9 1980 &lt;8-way&gt;\n</text>\n"
    "\t</entry>\n"
    "\t<entry>\n"
    "\t\t<systems><system name=\"galaga\"/></systems>\n"
    "\t\t<text><![CDATA[Galaga <bees>]]> and &#x263A;</text>\n"
    "\t</entry>\n";

TEST_F(InfoFiles, HistoryXmlForAGameAndForACloneThroughItsParent) {
  app.Write("mamedats/HISTORY.XML", std::string(kHistoryXml) + "</history>\n");
  const struct {
    GameRecord game;
    const char* text;
  } cases[] = {
      {Game("puckman", "pacman"),
       "History\r\n\r\n- TECHNICAL -\nNamco & Midway \xC2\xA9 1980 <8-way>\n"},
      {Game("pacmanf", "pacman"),
       "History\r\n\r\n- TECHNICAL -\nNamco & Midway \xC2\xA9 1980 <8-way>\n"},
      {Game("galaga", "galaga"), "History\r\n\r\nGalaga <bees> and \xE2\x98\xBA"},
      {Game("xevious", "xevious"), "\r\n\r\nNo entry available :("},
  };
  for (const auto& c : cases) EXPECT_EQ(History(c.game), c.text) << c.game[kRom];
  // history.dat, when there is one, is read instead.
  app.Write("mamedats/history.dat", "$info=galaga,\r\ndat text\r\n$end\r\n");
  EXPECT_EQ(History(Game("galaga", "galaga")), "History\r\n\r\n$info=galaga,\r\ndat text\r\n");
}

// A cut or broken file shows the entries before the damage, and what there is of a cut entry.
TEST_F(InfoFiles, DamagedHistoryXmlShowsWhatCouldBeRead) {
  const std::string xml = kHistoryXml;
  const size_t cut = xml.find("Galaga") + 3;
  const struct {
    std::string bytes;
    const char* pacman;
    const char* galaga;
  } cases[] = {
      {xml, "History\r\n\r\n- TECHNICAL -\nNamco & Midway \xC2\xA9 1980 <8-way>\n",
       "History\r\n\r\nGalaga <bees> and \xE2\x98\xBA"},  // no closing </history>
      {xml.substr(0, cut), "History\r\n\r\n- TECHNICAL -\nNamco & Midway \xC2\xA9 1980 <8-way>\n",
       "History\r\n\r\nGal"},  // cut inside CDATA
      {xml.substr(0, xml.find("&lt;")) + "&bogus; x</text></entry>",
       "History\r\n\r\n- TECHNICAL -\nNamco & Midway \xC2\xA9 1980 ",
       "\r\n\r\nNo entry available :("},  // cut at a bad entity: the text before it
      {"\x01\x02 not xml at all <<<", "\r\n\r\nNo entry available :(",
       "\r\n\r\nNo entry available :("},
  };
  for (const auto& c : cases) {
    app.Write("mamedats/history.xml", c.bytes);
    EXPECT_EQ(History(Game("pacman", "pacman")), c.pacman) << c.bytes.size();
    EXPECT_EQ(History(Game("galaga", "galaga")), c.galaga) << c.bytes.size();
  }
}

TEST(DecodeXmlText, StopsAtDamageKeepingWhatCameBefore) {
  EXPECT_EQ(DecodeXmlText("a &amp; b", ""), "a & b");
  EXPECT_EQ(DecodeXmlText("caf\xE9", "ISO-8859-1"), "caf\xC3\xA9");
  EXPECT_EQ(DecodeXmlText("good text &nope; more", ""), "good text ");
  EXPECT_EQ(DecodeXmlText("cut &am", ""), "cut ");
}

}  // namespace
}  // namespace tv
