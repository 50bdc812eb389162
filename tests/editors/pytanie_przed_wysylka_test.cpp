// The windows that ask before a send or a save of several files ask of the bytes their save will
// write: an exported goods file edited in one line is quoted by its new value and every line the
// save changes is counted, whichever button leads to the save. No, or a frozen folder, leaves the
// file byte for byte.
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "editors/edycjakartyrab.h"
#include "platform/datacodepage.h"
#include "platform/datafilereading.h"
#include "tests/editors/okno_towarow_kasa_support.h"

namespace {

// The exported goods file judged Windows-1250; the side files the window writes are 852.
TDataFileJudgement Oceniony1250(std::string_view bajty) {
  TDataFileJudgement j;
  const bool eksport = bajty.find("\xAFUBR") != std::string_view::npos;
  j.Coding = eksport ? TDataFileCoding::Windows1250 : TDataFileCoding::Cp852;
  j.Other = eksport ? TDataFileCoding::Cp852 : TDataFileCoding::Windows1250;
  return j;
}

enum class TKoniec { Tak, Nie, Zamrozony };
void PrintTo(TKoniec k, std::ostream* os) {
  constexpr const char* nazwy[] = {"Tak", "Nie", "Zamrozony"};
  *os << nazwy[static_cast<int>(k)];
}

struct TPrzypadek {
  const char* nazwa;
  TButton* TOknoWyborTowaru::*przycisk;
  TKoniec koniec;
  friend void PrintTo(const TPrzypadek& p, std::ostream* os) { *os << p.nazwa; }
};

// Two goods exported in Windows-1250, without the header.
const std::string kPlik =
    "$00010\t\xAFUBR\xD3WKA 0,5L\t1\t4\t0\t1\t0\t5900001000107\t2999\t0\t0\t0\t0\t1\t0\r\n"
    "$00012\tM\xB9KA \xAFYTNIA 1KG\t4\t1\t0\t1\t0\t5900001000121\t459\t0\t0\t0\t0\t1\t0\r\n";

class PytaniePrzedWysylka : public GoodsTransferTest,
                            public testing::WithParamInterface<TPrzypadek> {
 protected:
  void TearDown() override {
    SetDataFileJudgeForTests(nullptr);
    GoodsTransferTest::TearDown();
  }
  void wpiszNazwe(int plu, const QString& nazwa) {
    okno->sgTowary->SetFocus();
    okno->sgTowary->MoveColRow(K::kNazwa, plu, true, true);
    okno->sgTowary->setEditorMode(true);
    QWidget* edytor = QApplication::focusWidget();
    QTest::keyClick(edytor, Qt::Key_A, Qt::ControlModifier);
    for (const QChar c : nazwa) {
      QKeyEvent wcisniety(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(edytor, &wcisniety);
    }
    QTest::keyClick(edytor, Qt::Key_Return);
  }
  std::string pytanie() const {
    for (const MessageBoxRequest& b : boxes)
      if (b.text.find("Czy nadpisać plik TOWARY.TXT") != std::string::npos) return b.text;
    return {};
  }
};

TEST_P(PytaniePrzedWysylka, TheQuestionQuotesWhatTheSaveWrites) {
  const TPrzypadek& p = GetParam();
  SetDataFileJudgeForTests(&Oceniony1250);
  writeFile("TOWARY.TXT", kPlik);
  okno->show();
  okno->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(okno.get()));
  QTest::mouseClick(okno->bOdczytajBaze, Qt::LeftButton);
  ASSERT_EQ(slot(12).PLU, 12) << testing::PrintToString(boxTexts());
  wpiszNazwe(12, QStringLiteral("MĄKA ŻYTNIA 2KG"));
  ASSERT_EQ(slot(12).Nazwa.view().substr(0, 15), Cp1250To852("MĄKA ŻYTNIA 2KG"));
  boxes.clear();
  answers = {p.koniec == TKoniec::Nie ? IDNO : IDYES};
  {
    std::unique_ptr<FrozenDir> zamrozony;
    if (p.koniec == TKoniec::Zamrozony) zamrozony = std::make_unique<FrozenDir>(dataDir());
    QTest::mouseClick(okno.get()->*p.przycisk, Qt::LeftButton);
    QApplication::processEvents();
  }
  if (p.koniec == TKoniec::Zamrozony) {
    EXPECT_EQ(readFile("TOWARY.TXT"), kPlik);
    return;
  }
  const std::string q = pytanie();
  EXPECT_NE(q.find("Zapis zmieni w pliku TOWARY.TXT 2 wiersz(y)"), std::string::npos) << q;
  EXPECT_NE(q.find("wiersz 2 („$00012”) pole 2 „MąKA ŻYTNIA 1KG” zapisze jako „MĄKA ŻYTNIA 2KG"),
            std::string::npos)
      << q;
  EXPECT_EQ(q.find("1KG” zapisze tymi samymi"), std::string::npos) << q;
  EXPECT_EQ(q.find("zapisze tymi samymi literami"), q.rfind("zapisze tymi samymi literami")) << q;
  if (p.koniec == TKoniec::Nie) {
    EXPECT_EQ(readFile("TOWARY.TXT"), kPlik);
    EXPECT_TRUE(zorpisim::StoredLines("towary").empty());
    return;
  }
  EXPECT_NE(readFile("TOWARY.TXT").find(Cp1250To852("MĄKA ŻYTNIA 2KG")), std::string::npos)
      << testing::PrintToString(boxTexts());
}

INSTANTIATE_TEST_SUITE_P(
    Okna, PytaniePrzedWysylka,
    testing::Values(
        TPrzypadek{"ZapisDoKasyTak", &TOknoWyborTowaru::bZapisCalkowity, TKoniec::Tak},
        TPrzypadek{"ZapisDoKasyNie", &TOknoWyborTowaru::bZapisCalkowity, TKoniec::Nie},
        TPrzypadek{"ZapisDoKasyZamrozony", &TOknoWyborTowaru::bZapisCalkowity, TKoniec::Zamrozony},
        TPrzypadek{"ZapisCzesciowyTak", &TOknoWyborTowaru::bZapisCzesciowy, TKoniec::Tak},
        TPrzypadek{"ZapisCzesciowyNie", &TOknoWyborTowaru::bZapisCzesciowy, TKoniec::Nie}),
    [](const testing::TestParamInfo<TPrzypadek>& i) { return std::string(i.param.nazwa); });

// The discount card's two files, each with a line their load leaves: the question of a save
// names that line and the line the save changes, by the value it writes. The window's save asks
// of both files before either is backed up; the read from the register asks of the settings file
// it writes from the register's answer.
struct TKarty {
  const char* nazwa;
  TButton* TOknoKartaRabatowa::*przycisk;
  const char* plik;
  std::vector<std::string> pytanie;  // what the question holds
  const char* zapisane;              // what Yes writes in place of the line the load left
  friend void PrintTo(const TKarty& k, std::ostream* os) { *os << k.nazwa; }
};

const std::string kKarty =
    "#1\r\n#\r\n#\r\n$"
    "2\t4\t1234\t6\t6\t17\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\t14\t15\t16\r\n"
    "$9\tZOSTAJE\r\n";
const std::string kUstawienia = "#1\r\n#\r\n#\r\n$15\t0\r\n$16\tZOSTAJE\r\n";

const TKarty kZapisyKart[] = {
    {"ZapisDoPliku",
     &TOknoKartaRabatowa::KlawZapisz,
     "kartrab.txt",
     {"wiersz 5 „$9 ZOSTAJE”", "Zapis zmieni w pliku KARTRAB.TXT 1 wiersz(y)",
      "wiersz 4 „$2 4 1234 6 6 17 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16” zapisze jako „$2 4 "
      "1234 6 6 17 5 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16”"},
     "ZOSTAJE"},
    {"OdczytZKasy",
     &TOknoKartaRabatowa::bOdczytZKasy,
     "kartust.txt",
     {"wiersz 5 „$16 ZOSTAJE”", "Zapis zmieni w pliku KARTUST.TXT 1 wiersz(y)",
      "wiersz 4 „$15 0” zapisze jako „$15 1”"},
     "ZOSTAJE"},
};

class PytanieKart : public ProgramTest,
                    public testing::WithParamInterface<std::tuple<TKarty, TKoniec>> {};

TEST_P(PytanieKart, TheQuestionQuotesWhatTheSaveWrites) {
  const auto& [zapis, koniec] = GetParam();
  startProgram();
  TypINrKasy[2] = 1;
  writeFile("KONFIG.TXT", "$1\tCOM1:9600:MUX0:1\t5\tNelbo\r\n");
  ASSERT_TRUE(zorpisim::StoreLines("dkbajty", {"$15\t1"}));
  writeFile("kartust.txt", kUstawienia);
  writeFile("kartrab.txt", kKarty);
  const std::string przed = readFile(zapis.plik);
  TOknoKartaRabatowa* o = OknoKartaRabatowa;
  PokazOknoKartRabatowych("kartrab.txt");
  o->Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(o));
  o->seRab[0]->setValueProp(5);
  boxes.clear();
  answers = {koniec == TKoniec::Nie ? IDNO : IDYES};
  {
    std::unique_ptr<FrozenDir> zamrozony;
    if (koniec == TKoniec::Zamrozony) zamrozony = std::make_unique<FrozenDir>(dataDir());
    QTest::mouseClick(o->*zapis.przycisk, Qt::LeftButton);
  }
  o->Hide();
  // A frozen folder may stop a read from the register at its request, before any question.
  if (koniec != TKoniec::Zamrozony) {
    ASSERT_FALSE(boxes.empty());
    const std::string& q = boxes[0].text;
    for (const std::string& czesc : zapis.pytanie) EXPECT_NE(q.find(czesc), std::string::npos) << q;
  }
  if (koniec == TKoniec::Tak)
    EXPECT_EQ(readFile(zapis.plik).find(zapis.zapisane), std::string::npos);
  else
    EXPECT_EQ(readFile(zapis.plik), przed);
}

std::string NazwaZapisuKart(const testing::TestParamInfo<std::tuple<TKarty, TKoniec>>& i) {
  return std::string(std::get<0>(i.param).nazwa) + testing::PrintToString(std::get<1>(i.param));
}

INSTANTIATE_TEST_SUITE_P(Zapisy, PytanieKart,
                         testing::Combine(testing::ValuesIn(kZapisyKart),
                                          testing::Values(TKoniec::Tak, TKoniec::Nie,
                                                          TKoniec::Zamrozony)),
                         NazwaZapisuKart);

}  // namespace
