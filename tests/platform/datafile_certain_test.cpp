// A data file is read with no question only where its reading is certain: Polish words, 852's
// frames where frames stand, a byte-order mark's own encoding. A neighbour's letter, a frame
// inside a word or a letter for a letter asks, the judged reading the default and the true one
// offered; a question offers no reading with control characters.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/datafiletext.h"
#include "tests/platform/datafile_corpus.h"
#include "tests/support/fixture.h"

namespace {

using DataFileCertainTest = MarbolTest;

enum class Zapis { Cp852, W1250, Iso };

std::string Bajty(const std::u16string& tekst, Zapis z) {
  return z == Zapis::Cp852 ? W852(tekst) : z == Zapis::W1250 ? W1250(tekst) : WIso(tekst);
}

TDataFileCoding Kodowanie(Zapis z) {
  return z == Zapis::Cp852   ? TDataFileCoding::Cp852
         : z == Zapis::W1250 ? TDataFileCoding::Windows1250
                             : TDataFileCoding::Iso88592;
}

std::string Tekst(const std::string& bajty, TDataFileCoding c) {
  std::string b = bajty;
  DataFileTo852(b, c);
  return b;
}

// A groups file of the names, as another program writes it.
std::u16string Grupy(const std::vector<std::u16string>& nazwy) {
  std::u16string p = u"#8\r\n#\r\n#\r\n";
  for (std::size_t k = 0; k < nazwy.size(); ++k)
    p += u"$" + QString::number(k + 1).toStdU16String() + u"\t" + nazwy[k] + u"\r\n";
  return p;
}

struct TPrzypadek {
  const char* nazwa;
  std::u16string tekst;
  Zapis zapis;
  // Its own reading judged likeliest, the default; else only offered (a letter for a frame
  // between words no letters settle: "Timi║oara", "mlekołser").
  bool domyslny = true;
};

void PrintTo(const TPrzypadek& p, std::ostream* os) {
  *os << p.nazwa;
}

// The neighbours' names and the letters that tie with them: asked, never read silently, the file's
// own reading the default.
class NieczytanePoCichu : public DataFileCertainTest,
                          public testing::WithParamInterface<TPrzypadek> {};

TEST_P(NieczytanePoCichu, IsAskedWithItsOwnReadingTheDefault) {
  const TPrzypadek& p = GetParam();
  const std::string bajty = Bajty(p.tekst, p.zapis);
  const TDataFileJudgement j = JudgeDataFile(bajty);
  EXPECT_FALSE(DataFileReadSilently(j));
  const std::string wlasny = Tekst(bajty, Kodowanie(p.zapis));
  if (p.domyslny) {
    EXPECT_EQ(Tekst(bajty, j.Coding), wlasny) << DataFileCodingName(j.Coding);
  }
  const std::vector<TDataFileCoding> wybory = DataFileChoices(j);
  EXPECT_TRUE(std::any_of(wybory.begin(), wybory.end(),
                          [&](TDataFileCoding c) { return Tekst(bajty, c) == wlasny; }));
}

INSTANTIATE_TEST_SUITE_P(
    , NieczytanePoCichu,
    testing::Values(
        // A frame inside a word is no separator: "SCH─UFELE", "Timi║oara", "GETR─NKE".
        TPrzypadek{"Schaufele", Grupy({u"SCHÄUFELE"}), Zapis::W1250},
        TPrzypadek{"Timisoara", Grupy({u"Sardynki", u"Kasza", u"Timişoara"}), Zapis::W1250, false},
        TPrzypadek{"Getranke", Grupy({u"GETRÄNKE"}), Zapis::Iso},
        TPrzypadek{"Kremsnita", Grupy({u"KREMŠNITA", u"PŠENICE"}), Zapis::Iso},
        TPrzypadek{"Cuprija1250", Grupy({u"Ćuprija", u"Ćevapi"}), Zapis::W1250},
        TPrzypadek{"CuprijaIso", Grupy({u"Ćuprija", u"Ćevapi"}), Zapis::Iso},
        TPrzypadek{"Constanta1250", Grupy({u"CONSTANŢA", u"ŞTIUCĂ"}), Zapis::W1250},
        TPrzypadek{"ConstantaIso", Grupy({u"CONSTANŢA", u"ŞTIUCĂ"}), Zapis::Iso},
        TPrzypadek{"Medimurje1250", Grupy({u"Međimurje", u"Kremšnita"}), Zapis::W1250},
        // The register's own neighbours' names in 852: asked, 852 the default.
        TPrzypadek{"Iasi852", Grupy({u"IAŞI", u"BUCUREŞTI", u"ŢELINĂ"}), Zapis::Cp852},
        TPrzypadek{"Chut852", Grupy({u"Chuť", u"mleko│ser"}), Zapis::Cp852, false},
        TPrzypadek{"PiscanecIso", Grupy({u"Piščanec", u"Grožđe", u"Kremšnita"}), Zapis::Iso}),
    [](const testing::TestParamInfo<TPrzypadek>& i) { return std::string(i.param.nazwa); });

// Polish words in any one-byte encoding and 852's frames where frames stand are certain.
TEST_F(DataFileCertainTest, PolishWordsAndFramesWhereFramesStandAreReadSilently) {
  const TPrzypadek przypadki[] = {
      {"Polskie852", Grupy({u"Żółty ser", u"Masło", u"ŚLIWKI"}), Zapis::Cp852},
      {"Ramki852", Grupy({u"░PROMOCJA░", u"│KAWA│", u"Pączki"}), Zapis::Cp852},
      {"Waluta852", Grupy({u"zł", u"Kč"}), Zapis::Cp852},
      {"Polskie1250", Grupy({u"Żółty ser", u"Masło", u"Wędliny"}), Zapis::W1250},
  };
  for (const TPrzypadek& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    const std::string bajty = Bajty(p.tekst, p.zapis);
    const TDataFileJudgement j = JudgeDataFile(bajty);
    EXPECT_FALSE(j.Close);
    EXPECT_FALSE(j.Doubtful);
    // An export's certain letters are still named by its load's question; 852's are read.
    EXPECT_EQ(DataFileReadSilently(j), p.zapis == Zapis::Cp852);
    EXPECT_EQ(Tekst(bajty, j.Coding), Tekst(bajty, Kodowanie(p.zapis)));
  }
}

// A byte-order mark is certain: read with no question, no other reading offered; UTF-16 without
// one is offered without the one-byte readings of its zero bytes.
TEST_F(DataFileCertainTest, AByteOrderMarkIsCertainAndNoReadingWithControlsIsOffered) {
  const std::u16string tekst = Grupy({u"Żółty ser", u"Káva", u"Ţuică"});
  const auto utf16 = [&](bool le, bool bom) {
    std::string b = bom ? (le ? "\xFF\xFE" : "\xFE\xFF") : "";
    for (const char16_t c : tekst) {
      const char lo = static_cast<char>(c & 0xFF), hi = static_cast<char>(c >> 8);
      b += le ? std::string{lo, hi} : std::string{hi, lo};
    }
    return b;
  };
  const struct {
    const char* nazwa;
    std::string bajty;
    TDataFileCoding kodowanie;
  } oznaczone[] = {
      {"UTF-8", "\xEF\xBB\xBF" + WUtf8(tekst), TDataFileCoding::Utf8},
      {"UTF-16LE", utf16(true, true), TDataFileCoding::Utf16LE},
      {"UTF-16BE", utf16(false, true), TDataFileCoding::Utf16BE},
  };
  for (const auto& p : oznaczone) {
    SCOPED_TRACE(p.nazwa);
    const TDataFileJudgement j = JudgeDataFile(p.bajty);
    EXPECT_EQ(j.Coding, p.kodowanie);
    EXPECT_TRUE(DataFileReadSilently(j));
    EXPECT_EQ(DataFileChoices(j), std::vector<TDataFileCoding>{p.kodowanie});
  }
  const TDataFileJudgement j = JudgeDataFile(utf16(true, false));
  EXPECT_EQ(j.Coding, TDataFileCoding::Utf16LE);
  EXPECT_EQ(DataFileChoices(j), std::vector<TDataFileCoding>{TDataFileCoding::Utf16LE});
}

}  // namespace
