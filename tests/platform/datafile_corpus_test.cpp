// How each class of a generated corpus of data files is read: with its letters (silently in 852,
// told in another encoding), asked (a close call, 852 the default), or wrong.
#include "tests/platform/datafile_corpus.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/codepage.h"
#include "platform/datacodepage.h"
#include "platform/datafiletext.h"

namespace {

std::string Tekst(const std::string& bajty, TDataFileCoding kodowanie) {
  std::string b = bajty;
  DataFileTo852(b, kodowanie);
  return b;
}

TEST(DataFileCorpusTest, EveryClassIsReadWithItsLetters) {
  constexpr int kPlikow = 110;
  const std::vector<TKlasaKorpusu> korpus = KorpusPlikowDanych(kPlikow);
  std::size_t wszystkich = 0;
  std::printf("%-24s %6s %8s %6s %10s %10s %10s %10s\n", "class", "files", "silently", "told",
              "asked 852", "asked othr", "wrong told", "wrong mute");
  for (const TKlasaKorpusu& k : korpus) {
    SCOPED_TRACE(k.Nazwa);
    int cicho = 0, powiedziane = 0, pytane852 = 0, pytaneInne = 0, zlePowiedziane = 0, zleCicho = 0;
    int pokazane = 0;
    for (const TPlikKorpusu& p : k.Pliki) {
      const TDataFileJudgement j = JudgeDataFile(p.Bajty);
      EXPECT_EQ(DataFileCoding(p.Bajty), j.Coding);
      const bool dobrze = Tekst(p.Bajty, j.Coding) == Tekst(p.Bajty, k.Kodowanie);
      if (j.Close)
        ++(j.Coding == TDataFileCoding::Cp852 ? pytane852 : pytaneInne);
      else if (dobrze)
        ++(j.Coding == TDataFileCoding::Cp852 ? cicho : powiedziane);
      else
        ++(j.Coding == TDataFileCoding::Cp852 ? zleCicho : zlePowiedziane);
      // The first file of the class read otherwise, to see what it was.
      if ((j.Close || !dobrze) && pokazane++ == 0)
        std::printf("  read as %s%s: %s\n", DataFileCodingName(j.Coding).c_str(),
                    j.Close ? " (asked)" : "",
                    toQ(Cp852To1250(Tekst(p.Bajty, k.Kodowanie))).toStdString().c_str());
    }
    const int n = static_cast<int>(k.Pliki.size());
    wszystkich += k.Pliki.size();
    std::printf("%-24s %6d %8d %6d %10d %10d %10d %10d\n", k.Nazwa.c_str(), n, cicho, powiedziane,
                pytane852, pytaneInne, zlePowiedziane, zleCicho);
    EXPECT_GE((cicho + powiedziane) * 100, 98 * n);
    EXPECT_LE(zleCicho * 100, n);
    if (k.Kodowanie == TDataFileCoding::Cp852) {
      EXPECT_EQ(zlePowiedziane + zleCicho, 0);
      EXPECT_EQ(pytaneInne, 0);
    }
  }
  EXPECT_GE(wszystkich, 2000u);
}

}  // namespace
