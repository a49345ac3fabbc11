#include "shared/ini.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(IniRead, WindowsProfileSemantics) {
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
      {"ZARVANE", "fps", "30"},           // case-insensitive, first key wins, trimmed
      {"Zarvane", "Empty", ""},           // present but empty: not the default
      {"Zarvane", "Missing", "dflt"},     // missing key: default
      {"Nope", "FPS", "dflt"},            // missing section: default
      {"Zarvane", "Later", "dflt"},       // a second section of the same name is never read
      {"Zarvane", "Quoted", "  padded "}, // one pair of quotes removed
      {"Zarvane", "NoEquals", "dflt"},    // a line without "=" is not a key
      {"dx", "A", "b=c"},                 // only the first "=" separates
      {"", "orphan", "dflt"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ini.Get(c.section, c.key, "dflt"), c.expected) << c.section << "/" << c.key;
  }
}

TEST(IniRead, ValueIsCutAtTheOldBufferSize) {
  std::string big(6000, 'x');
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
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IniSetValue(c.before, c.section, c.key, c.value), c.after) << c.name;
  }
}

}  // namespace
}  // namespace tv
