// How each class of a generated corpus of data files is read: with its letters silently (852),
// asked with its own reading the default, asked with another default but its own reading
// offered, or read wrong with no way to choose it.
#include "tests/platform/datafile_corpus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/codepage.h"
#include "platform/datacodepage.h"
#include "platform/datafiletext.h"
#include "platform/datatext.h"

namespace {

std::string Tekst(const std::string& bajty, TDataFileCoding kodowanie) {
  std::string b = bajty;
  DataFileTo852(b, kodowanie);
  return b;
}

// The corpus's size: every class in well under a second; MARBOLINEX_CORPUS_FILES sets another
// number of files a class (1000 for the full table).
int PlikowWKlasie() {
  const char* ile = std::getenv("MARBOLINEX_CORPUS_FILES");
  return ile && std::atoi(ile) > 0 ? std::atoi(ile) : 110;
}

TEST(DataFileCorpusTest, EveryClassIsReadWithItsLettersOrAskedWithItsReading) {
  const std::vector<TKlasaKorpusu> korpus = KorpusPlikowDanych(PlikowWKlasie());
  std::size_t wszystkich = 0;
  std::printf("%-28s %6s %8s %9s %10s %12s %11s\n", "class", "files", "silently", "asked ok",
              "asked othr", "wrong silent", "not offered");
  for (const TKlasaKorpusu& k : korpus) {
    SCOPED_TRACE(k.Nazwa);
    int cicho = 0, pytaneDobrze = 0, pytaneInaczej = 0, zleCicho = 0, niePodane = 0;
    int pokazane = 0;
    for (const TPlikKorpusu& p : k.Pliki) {
      const TDataFileJudgement j = JudgeDataFile(p.Bajty);
      const std::string dobry = Tekst(p.Bajty, k.Kodowanie);
      const bool dobrze = Tekst(p.Bajty, j.Coding) == dobry;
      const std::vector<TDataFileCoding> wybory = DataFileChoices(j);
      const bool podany = std::any_of(wybory.begin(), wybory.end(), [&](TDataFileCoding c) {
        return Tekst(p.Bajty, c) == dobry;
      });
      const bool bezPytania = DataFileReadSilently(j);
      if (bezPytania)
        ++(dobrze ? cicho : zleCicho);
      else
        ++(dobrze ? pytaneDobrze : podany ? pytaneInaczej : niePodane);
      // The first file of the class read wrong, or asked about in an 852 class, to see it.
      if ((!dobrze || (!bezPytania && k.Pewna)) &&
          pokazane++ < (std::getenv("MARBOLINEX_CORPUS_SHOWN")
                            ? std::atoi(std::getenv("MARBOLINEX_CORPUS_SHOWN"))
                            : 1))
        std::printf("  judged %s%s%s%s: %s\n", DataFileCodingName(j.Coding).c_str(),
                    bezPytania ? "" : " (asked)", j.Close ? " close" : "",
                    j.Doubtful ? " doubtful" : "",
                    DataTextToQ(Cp852To1250(dobry)).replace("\r\n", " / ").toStdString().c_str());
    }
    const int n = static_cast<int>(k.Pliki.size());
    wszystkich += k.Pliki.size();
    std::printf("%-28s %6d %8d %9d %10d %12d %11d\n", k.Nazwa.c_str(), n, cicho, pytaneDobrze,
                pytaneInaczej, zleCicho, niePodane);
    // At least 98 % read with their letters or asked with them the default (Polish text every
    // file), at most 0.5 % read wrong with no word, none without a way to choose its own reading.
    EXPECT_GE((cicho + pytaneDobrze) * 1000, k.Promile * n);
    EXPECT_EQ(niePodane, 0);
    EXPECT_LE(zleCicho * 1000, 5 * n);
    // Polish words in 852, frames where frames stand: read with no question. A byte-order mark is
    // certain.
    if (k.Kodowanie == TDataFileCoding::Cp852 && k.Pewna) {
      EXPECT_GE(cicho * 1000, 995 * n);
    }
    if (k.Nazwa.find("BOM") != std::string::npos || k.Nazwa.find("marks") != std::string::npos) {
      EXPECT_EQ(cicho, n);
    }
  }
  EXPECT_GE(wszystkich, 3000u);
}

}  // namespace
