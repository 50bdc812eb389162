// Centring, padding and the tax-number check of header lines.
#include <gtest/gtest.h>

#include "editors/s_e_nagl_narzedzia.h"

// The cases show the order of steps: the text is cut to n, trimmed, then centred with the odd
// spare space after it. " ABCDE " cut to 5 is " ABCD", trimmed "ABCD", leaving 1 space at the end;
// "AB" in 7 leaves 5 spaces, 2 before and 3 after; a control character becomes a space.
TEST(NaglowekNarzedzia, CentrujPutsTheSmallerHalfInFront) {
  struct Case {
    std::string in;
    uint8_t n;
    std::string out;
  } cases[] = {
      {"AB", 7, "  AB   "},
      {"  AB\t", 6, "  AB  "},
      {"ABCDEFGH", 4, "ABCD"},
      {"", 3, "   "},
      {"A\x01"
       "B",
       5, " A B "},
      {" ABCDE ", 5, "ABCD "},
  };
  for (auto& c : cases) {
    std::string s = c.in;
    Centruj(s, c.n);
    EXPECT_EQ(s, c.out) << c.in;
  }
}

// The TAB becomes a space and "A B" is padded to 5 on the right; text longer than the width loses
// its end.
TEST(NaglowekNarzedzia, DodajSpacjeCutsOrPadsAndBlanksControlCharacters) {
  std::string s = "A\tB";
  DodajSpacje(s, 5);
  EXPECT_EQ(s, "A B  ");
  s = "ABCDEF";
  DodajSpacje(s, 3);
  EXPECT_EQ(s, "ABC");
}

// In these cases reason 0 means a valid number. 3 means a number without the upper-case word NIP,
// which may stand before or after it. 2 means a line with no number. 1 means a wrong check digit,
// too few digits, or more digits after the number.
TEST(NaglowekNarzedzia, SprawdzNIPGivesTheReason) {
  struct Case {
    std::string line;
    bool ok;
    uint8_t reason;
  } cases[] = {
      {"NIP 111-111-11-11", true, 0},
      {"111-111-11-11", false, 3},
      {"NIP", false, 2},
      {"NIP 123", false, 1},
      {"NIP 123-456-78-90", true, 0},
      {"NIP 123-456-78-91", false, 1},
      {"111-111-11-11 NIP", true, 0},
      {"nip 111-111-11-11", false, 3},
      {"NIP 111-111-11-11 tel. 5", false, 1},
      {"", false, 2},
  };
  for (auto& c : cases) {
    // Preset to 99 so the check proves SprawdzNIP writes the reason on every path, the valid one
    // included.
    uint8_t reason = 99;
    EXPECT_EQ(SprawdzNIP(c.line, reason), c.ok) << c.line;
    EXPECT_EQ(reason, c.reason) << c.line;
  }
}
