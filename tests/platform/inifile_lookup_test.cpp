// INI look-ups by name: sections and keys match in any case, Polish letters included; a repeated
// section or key keeps its first occurrence; erasing a section or a key leaves every other one
// found, and the file keeps its order.
#include <gtest/gtest.h>

#include <string>

#include "platform/inifile.h"
#include "tests/support/fixture.h"

namespace {

using IniLookupTest = MarbolTest;

const char kFile[] =
    "[Ustawienia]\r\nKatalog=dane\r\nkatalog=drugi\r\nWersja=3\r\n"
    "[\xA3\xF3\x64\xBF]\r\nMiasto=1\r\n"  // [Łódż]
    "[ustawienia]\r\nNowy=tak\r\n"        // the same section again
    "[Stra\xDF\x65]\r\nklucz=s\r\n";      // [Straße]

struct Lookup {
  const char* section;
  const char* key;
  const char* value;  // nullptr: not found
};

TEST_F(IniLookupTest, NamesMatchInAnyCaseAndTheFirstOccurrenceWins) {
  writeFile("a.ini", kFile);
  const TIniFile ini("a.ini");
  const Lookup cases[] = {
      {"USTAWIENIA", "KATALOG", "dane"},  // the first of two keys
      {"ustawienia", "wersja", "3"},
      {"Ustawienia", "nowy", "tak"},        // from the section's second heading
      {"\xA3\xD3\x44\xAF", "MIASTO", "1"},  // ŁÓDŻ
      {"\xB3\xF3\x64\xBF", "miasto", "1"},  // łódż
      {"STRASSE", "Klucz", "s"},
      {"Ustawienia", "Miasto", nullptr},
      {"Brak", "Katalog", nullptr},
  };
  for (const Lookup& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    EXPECT_EQ(ini.ValueExists(c.section, c.key), c.value != nullptr);
    EXPECT_EQ(ini.ReadString(c.section, c.key, "?"), c.value ? c.value : "?");
  }
  EXPECT_TRUE(ini.SectionExists("straSSe"));
  EXPECT_FALSE(ini.SectionExists("Stras"));
}

TEST_F(IniLookupTest, ErasedSectionsAndKeysLeaveTheRestFoundAndInOrder) {
  writeFile("a.ini", kFile);
  TIniFile ini("a.ini");
  ini.EraseSection("USTAWIENIA");
  ini.DeleteKey("\xA3\xF3\x64\xBF", "MIASTO");
  ini.WriteString("\xB3\xF3\x64\xBF", "Ulica", "2");
  ini.WriteString("strasse", "KLUCZ", "t");
  ini.WriteString("Ustawienia", "Katalog", "nowy");
  EXPECT_FALSE(ini.ValueExists("Ustawienia", "Wersja"));
  EXPECT_FALSE(ini.ValueExists("\xA3\xF3\x64\xBF", "Miasto"));
  EXPECT_EQ(ini.ReadString("\xA3\xF3\x64\xBF", "ulica", ""), "2");
  EXPECT_EQ(ini.ReadString("Straße", "klucz", ""), "t");
  EXPECT_EQ(ini.ReadString("USTAWIENIA", "katalog", ""), "nowy");
  const std::string written =
      "[\xA3\xF3\x64\xBF]\r\nUlica=2\r\n\r\n"
      "[Stra\xDF\x65]\r\nklucz=t\r\n\r\n"
      "[Ustawienia]\r\nKatalog=nowy\r\n";
  EXPECT_EQ(readFile("a.ini"), written);
  const TIniFile again("a.ini");
  EXPECT_EQ(again.ReadString("strasse", "KLUCZ", ""), "t");
  EXPECT_EQ(again.ReadString("ustawienia", "KATALOG", ""), "nowy");
}

TEST_F(IniLookupTest, ManySectionsAndKeysAreEachFound) {
  std::string text;
  for (int s = 0; s < 300; ++s) {
    text += "[S" + std::to_string(s) + "]\r\n";
    for (int k = 0; k < 30; ++k)
      text += "K" + std::to_string(k) + "=" + std::to_string(s * 100 + k) + "\r\n";
  }
  writeFile("a.ini", text);
  TIniFile ini("a.ini");
  ini.EraseSection("s0");
  ini.DeleteKey("s1", "k0");
  for (int s = 1; s < 300; ++s)
    for (int k = s == 1 ? 1 : 0; k < 30; ++k)
      ASSERT_EQ(ini.ReadInteger("s" + std::to_string(s), "k" + std::to_string(k), -1), s * 100 + k)
          << s << "/" << k;
  EXPECT_FALSE(ini.SectionExists("S0"));
  EXPECT_FALSE(ini.ValueExists("S1", "K0"));
}

}  // namespace
