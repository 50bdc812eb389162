// Conversion of an older key map (KLAWISZ.TXT) into a key-definition file.
#include <gtest/gtest.h>

#include "editors/fkonwersjaklaw.h"
#include "platform/dialogs.h"
#include "platform/fileutils.h"
#include "tests/support/fixture.h"

namespace {
// A "#4" header of three lines, which each conversion copies unchanged to the output.
const std::string Naglowek = "#4\r\n#\r\n#\r\n";
const std::string Gotowe =
    "Konwersja klawiszy zakończona poprawnie (uwaga: konwersja nie sprawdza rozmiaru bazy "
    "towarowej).";

// TearDown clears the file dialog handler, so a handler that captured a test's locals cannot
// outlive that test.
class KonwersjaKlawiszyTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    o = fKonwersjaklawiszy;
  }
  void TearDown() override {
    SetFileDialogHandler({});
    ProgramTest::TearDown();
  }
  TfKonwersjaklawiszy* o = nullptr;
};
}  // namespace

// A key with a nonzero PLU becomes "$<byte value>\t1\t<PLU>\t0\t0\t0", e.g. 'A' gives "$65" and
// 65535 is kept. PLU 0 gives "$<byte>\t0". Digits, ';' and space are dropped, a third field is
// ignored and the comment line is skipped.
TEST_F(KonwersjaKlawiszyTest, CharacterKeysBecomeGoodsOrUndefinedKeys) {
  writeFile("KLAWISZ.TXT", Naglowek +
                               "$A\t12\r\n"
                               "$a\t0\r\n"
                               "$1\t5\r\n"
                               "$;\t5\r\n"
                               ";komentarz\r\n"
                               "$\x9d\t7\tdalej\r\n"  // "Ł" in code page 852
                               "$~\t65535\r\n"
                               "$ \t3\r\n");
  o->bKonwersja->Click();
  EXPECT_EQ(readFile("XEQKLAW.TXT"), Naglowek +
                                         "$65\t1\t12\t0\t0\t0\r\n"
                                         "$97\t0\r\n"
                                         "$157\t1\t7\t0\t0\t0\r\n"
                                         "$126\t1\t65535\t0\t0\t0\r\n");
  // A question of the source's encoding beeps too.
  const std::size_t pytania = drop852Questions();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Uwaga");
  EXPECT_EQ(boxes[0].text, Gotowe);
  // Masking with 0xF0 keeps only the icon bits of the box flags.
  EXPECT_EQ(boxes[0].flags & 0xF0, MB_ICONINFORMATION);
  EXPECT_EQ(beeps(), 1 + static_cast<int>(pytania));
}

// Across all 256 bytes, a key is taken only if it is an ASCII letter, one of the listed signs or
// one of the 18 listed bytes. The second loop names the refused digits, space and brackets
// outright.
TEST_F(KonwersjaKlawiszyTest, WhichCharactersAreTakenOver) {
  std::string l;
  for (int z = 0; z < 256; ++z) {
    const bool Litera = (z >= 'A' && z <= 'Z') || (z >= 'a' && z <= 'z');
    const bool Znak = std::string_view(":,()\"/*%-_^@!#$~&.<>?+=").find(static_cast<char>(z)) !=
                      std::string_view::npos;
    const bool Polska = std::string_view(
                            "\xa5\x86\xa9\x88\xe4\xa2\x98\xab\xbe\xa4\x8f\xa8\x9d"
                            "\xe3\xe0\x97\x8d\xbd")
                            .find(static_cast<char>(z)) != std::string_view::npos;
    EXPECT_EQ(LiniaKlawiszaPoKonwersji(static_cast<uint8_t>(z), 1, l), Litera || Znak || Polska)
        << z;
  }
  for (char z : std::string("0123456789 ;'[]{}"))
    EXPECT_FALSE(LiniaKlawiszaPoKonwersji(static_cast<uint8_t>(z), 1, l)) << z;
}

TEST_F(KonwersjaKlawiszyTest, OnlyTheHeaderGivesTheHeader) {
  writeFile("KLAWISZ.TXT", Naglowek);
  o->bKonwersja->Click();
  EXPECT_EQ(readFile("XEQKLAW.TXT"), Naglowek);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{Gotowe});
}

// Each bad line stops the conversion: no PLU, 65536 beyond 16 bits, a non-number, an empty line.
// The key before it is written, but the one after is not.
TEST_F(KonwersjaKlawiszyTest, ABadLineStopsWithTheKeysBeforeItKept) {
  for (const char* Zla : {"$B", "$B\t65536", "$B\tx", ""}) {
    SCOPED_TRACE(Zla);
    DeleteFile("XEQKLAW.TXT");
    boxes.clear();
    writeFile("KLAWISZ.TXT", Naglowek + "$A\t3\r\n" + Zla + "\r\n$C\t4\r\n");
    o->bKonwersja->Click();
    EXPECT_EQ(readFile("XEQKLAW.TXT"), Naglowek + "$65\t1\t3\t0\t0\t0\r\n");
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"niepoprawny format pliku wejściowego"});
  }
}

// The trimmed edit finds the existing lowercase file. The question quotes the untrimmed text with
// No as the default button, and No gives a stop box, two beeps in all. After Yes the old file is
// kept as xeqklaw.tx_.
TEST_F(KonwersjaKlawiszyTest, AnExistingResultIsOverwrittenOnlyAfterYes) {
  writeFile("KLAWISZ.TXT", Naglowek + "$Z\t1\r\n");
  writeFile("xeqklaw.txt", "stary");
  o->eKlawiszNuvoQoz->setTextProp(" XEQKLAW.TXT ");
  answers.push_back(IDNO);
  o->bKonwersja->Click();
  EXPECT_EQ(readFile("xeqklaw.txt"), "stary");
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "Czy nadpisać plik   XEQKLAW.TXT ?");
  EXPECT_EQ(boxes[0].flags, MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION);
  EXPECT_EQ(boxes[1].text, "Konwersja została przerwana.");
  EXPECT_EQ(boxes[1].flags & 0xF0, MB_ICONSTOP);
  EXPECT_EQ(beeps(), 2);

  boxes.clear();
  answers.push_back(IDYES);
  o->bKonwersja->Click();
  EXPECT_EQ(readFile("xeqklaw.txt"), Naglowek + "$90\t1\t1\t0\t0\t0\r\n");
  EXPECT_EQ(readFile("xeqklaw.tx_"), "stary");
  EXPECT_EQ(boxes.back().text, Gotowe);
}

TEST_F(KonwersjaKlawiszyTest, AMissingSourceWritesNothing) {
  o->eKlawiszNuvo->setTextProp("BRAK.TXT");
  o->bKonwersja->Click();
  EXPECT_FALSE(FileExists("XEQKLAW.TXT"));
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Nie znaleziono pliku BRAK.TXT"});
  EXPECT_EQ(boxes[0].flags & 0xF0, MB_ICONSTOP);
}

// The handler accepts only its first request, so the source edit gets the chosen path while the
// cancelled target dialog leaves "XEQKLAW.TXT". The first request starts with an empty file name
// although odKlawisze was set to "poprzedni".
TEST_F(KonwersjaKlawiszyTest, TheDotButtonsPutTheChosenFileIntoTheirEdits) {
  std::vector<FileDialogRequest> zapytania;
  SetFileDialogHandler([&](FileDialogRequest& r) {
    zapytania.push_back(r);
    r.fileName = "katalog/wybrany.txt";
    return zapytania.size() == 1;
  });
  o->odKlawisze.setFileName("poprzedni");
  o->sbBaza1->Click();
  o->sbBaza2->Click();
  EXPECT_EQ(o->eKlawiszNuvo->Text(), "katalog/wybrany.txt");
  EXPECT_EQ(o->eKlawiszNuvoQoz->Text(), "XEQKLAW.TXT");
  ASSERT_EQ(zapytania.size(), 2u);
  EXPECT_EQ(zapytania[0].fileName, "");
  EXPECT_EQ(zapytania[0].initialDir, GetCurrentDir());
  EXPECT_EQ(zapytania[0].filter, "Plik tekstowy|*.txt");
}
