/*
 * Checks the INI reader and writer against Windows profile rules. IniFile::Parse turns text into
 * sections that Get searches without regard to case. IniSetValue returns a copy of a text with one
 * key changed, and IniWrite and IniRead do the same on files. Every case gives literal text and
 * the exact result, so any change to trimming, line ends or comments shows as a mismatch.
 */
#include "shared/ini.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "shared/safe_file.h"

namespace tv {
namespace {

TEST(IniRead, WindowsProfileSemantics) {
  // One parse covers every rule below: CRLF and bare LF lines, a key before any header, a key
  // repeated in other case, a second section of the same name in other case, and a line with no
  // "=".
  const IniFile ini = IniFile::Parse(
      "; comment\r\n"
      "orphan=before any section\r\n"
      "[Zarvane]\r\n"
      "  FPS  =  30  \r\n"
      "fps=99\r\n"
      "Empty=\r\n"
      "Quoted=\"  padded \"\r\n"
      "NoEquals\r\n"
      "[zarvane]\r\n"
      "Later=never seen\r\n"
      "[DX]\n"
      "a=b=c\n");
  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  } cases[] = {
      {"ZARVANE", "fps", "30"},            // case-insensitive, first key wins, trimmed
      {"Zarvane", "Empty", ""},            // present but empty: not the default
      {"Zarvane", "Missing", "dflt"},      // missing key: default
      {"Nope", "FPS", "dflt"},             // missing section: default
      {"Zarvane", "Later", "dflt"},        // a second section of the same name is never read
      {"Zarvane", "Quoted", "  padded "},  // one pair of quotes removed
      {"Zarvane", "NoEquals", "dflt"},     // a line without "=" is not a key
      {"dx", "A", "b=c"},                  // only the first "=" separates
      {"", "orphan", "dflt"},
  };
  // Every lookup passes "dflt", so "dflt" in a case means the key was not found, while "" means it
  // was found and is empty.
  for (const auto& c : cases) {
    EXPECT_EQ(ini.Get(c.section, c.key, "dflt"), c.expected) << c.section << "/" << c.key;
  }
}

TEST(IniRead, ValueIsCutAtTheOldBufferSize) {
  std::string big(6000, 'x');
  // 6000 characters pass kIniValueLimit, and the value is cut to exactly that length rather than
  // dropped.
  const IniFile ini = IniFile::Parse("[s]\nk=" + big + "\n");
  EXPECT_EQ(ini.Get("s", "k", "").size(), kIniValueLimit);
}

TEST(IniWrite, ChangesOnlyTheOneKey) {
  struct Case {
    const char* name;
    const char* before;
    const char* section;
    const char* key;
    const char* value;
    const char* after;
  } cases[] = {
      {"replace keeps comments and line ends", "; c\r\n[A]\r\nx=1\r\ny=2\r\n", "a", "X", "5",
       "; c\r\n[A]\r\nx=5\r\ny=2\r\n"},
      {"new key goes after the section's last key", "[A]\r\nx=1\r\n\r\n[B]\r\nz=3\r\n", "A", "n",
       "v", "[A]\r\nx=1\r\nn=v\r\n\r\n[B]\r\nz=3\r\n"},
      {"new section at the end", "[A]\nx=1\n", "B", "k", "v", "[A]\nx=1\n[B]\nk=v\n"},
      {"last line without line end", "[A]\r\nx=1", "A", "y", "2", "[A]\r\nx=1\r\ny=2\r\n"},
      {"empty file", "", "S", "k", "v", "[S]\r\nk=v\r\n"},
      {"only the first section of a name", "[A]\nx=1\n[a]\nx=2\n", "A", "x", "9",
       "[A]\nx=9\n[a]\nx=2\n"},
      {"a BOM stays and its section is found", "\xEF\xBB\xBF[A]\r\nx=1\r\n", "A", "x", "2",
       "\xEF\xBB\xBF[A]\r\nx=2\r\n"},
      {"a line break in the value cannot make new keys", "[A]\nx=1\n", "A", "x", "2\r\n[B]",
       "[A]\nx=2  [B]\n"},
      {"indented key keeps its spelling", "[A]\n  TempLi = 3 \n", "a", "templi", "4",
       "[A]\nTempLi=4\n"},
      {"header without a line end", "[A]", "A", "k", "v", "[A]\r\nk=v\r\n"},
  };
  // A new line takes the file's own line end: LF in the "[A]\nx=1\n" case, and CRLF in an empty
  // file or one with no line end. A CR and an LF inside a value each become a space, giving "2
  // [B]". A rewritten key loses its indent and the spaces around "=" but keeps its spelling.
  for (const auto& c : cases) {
    EXPECT_EQ(IniSetValue(c.before, c.section, c.key, c.value), c.after) << c.name;
  }
}

TEST(IniRead, ByteOrderMarkDoesNotHideTheFirstSection) {
  const IniFile ini = IniFile::Parse("\xEF\xBB\xBF[DX]\r\nFPS=30\r\n");
  EXPECT_EQ(ini.Get("DX", "FPS", "15"), "30");
  // The BOM is not part of the header's name, so the only section listed is "DX".
  EXPECT_EQ(ini.Sections(), std::vector<std::string>{"DX"});
}

TEST(IniWrite, FileWrites) {
  std::string templ = (std::filesystem::temp_directory_path() / "tv-ini-XXXXXX").string();
  ASSERT_NE(::mkdtemp(templ.data()), nullptr);
  const std::filesystem::path dir = templ;
  // A missing file is created with the key.
  ASSERT_TRUE(IniWrite(dir / "new.ini", "BookKeeping", "NeedsRestarted", "1"));
  // The section and key are read back in other case than they were written, so the file round trip
  // also ignores case.
  EXPECT_EQ(IniRead(dir / "new.ini", "bookkeeping", "needsrestarted", "0"), "1");
  // Something that exists but cannot be read as a file is never replaced.
  std::filesystem::create_directories(dir / "folder.ini");
  // A folder named folder.ini exists but is no file, so IniWrite reports false and leaves the
  // folder in place.
  EXPECT_FALSE(IniWrite(dir / "folder.ini", "A", "k", "v"));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "folder.ini"));
  EXPECT_EQ(IniRead(dir / "missing.ini", "A", "k", "dflt"), "dflt");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tv
