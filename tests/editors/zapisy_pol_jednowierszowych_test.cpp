// Every editor window's save and send refuses a field or a grid cell holding a TAB or a line end:
// a box, and not one file written. (A spin edit's text keeps to its number: it cannot hold one.)
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "devicelink/s_komunik.h"
#include "editors/Unit1aa.h"
#include "editors/edycjakartyrab.h"
#include "editors/s_e_gru.h"
#include "editors/s_e_jedn.h"
#include "editors/s_e_plat.h"
#include "editors/s_e_przed.h"
#include "editors/s_e_rabat.h"
#include "editors/s_e_wyb_okno.h"
#include "editors/uTekstyReklamowe.h"
#include "extgrid/ExtGrid.h"
#include "platform/comctrls.h"
#include "platform/forms.h"
#include "platform/grids.h"
#include "platform/stdctrls.h"
#include "tests/support/fixture.h"

namespace {

// One save path under test: okno and przycisk are functions rather than pointers because the table
// is built at static initialization, and each getter reads its window only when a case runs;
// OknoWyborTowaru, for one, is assigned only in SetUp.
struct ZapisOkna {
  const char* nazwa;
  std::function<TForm*()> okno;
  // Puts the value into one of the window's fields or cells.
  std::function<void(const std::string&)> wpisz;
  std::function<TButton*()> przycisk;
};

void WpiszDoKomorki(TStringGrid* siatka, int kolumna, int wiersz, const std::string& wartosc) {
  siatka->setCells(kolumna, wiersz, wartosc);
}

// fromLatin1 maps each byte to the character of the same code, so the TAB, CR and LF of the test
// values reach the field unchanged.
void WpiszDoPola(QLineEdit* pole, const std::string& wartosc) {
  pole->setText(QString::fromLatin1(wartosc.c_str()));
}

// The cashier kinds' page is shown with its buttons.
void WpiszRodzaj(const std::string& wartosc) {
  fRodzaje->PageControl1->setActivePage(fRodzaje->tsRodzaje);
  WpiszDoKomorki(fRodzaje->esgRodzaje, 1, 1, wartosc);
}

// Builds a wpisz for one grid cell; the grid getter is captured by value and called at each write,
// so the cell is looked up on the live window and not on whatever existed when zapisyOkien was
// built.
std::function<void(const std::string&)> Komorka(std::function<TStringGrid*()> siatka, int kolumna,
                                                int wiersz) {
  return [=](const std::string& w) { WpiszDoKomorki(siatka(), kolumna, wiersz, w); };
}

// Each row clicks one button; several windows appear in more than one row, once per button, so
// each of their saves to a file and sends is checked on its own against the same kind of bad
// value.
const ZapisOkna zapisyOkien[] = {
    {"grupy do pliku", [] { return OknoEdGrup; }, Komorka([] { return OknoEdGrup->sgGrupy; }, 1, 1),
     [] { return OknoEdGrup->KlawZapisz; }},
    {"grupy do kasy", [] { return OknoEdGrup; }, Komorka([] { return OknoEdGrup->sgGrupy; }, 1, 2),
     [] { return OknoEdGrup->bZapisDoKasy; }},
    {"jednostki do pliku", [] { return OknoEdJednost; },
     Komorka([] { return OknoEdJednost->sgJedn; }, 1, 1), [] { return OknoEdJednost->KlawZapisz; }},
    {"jednostki do kasy", [] { return OknoEdJednost; },
     Komorka([] { return OknoEdJednost->sgJedn; }, 1, 3),
     [] { return OknoEdJednost->bZapisDoKasy; }},
    {"płatności", [] { return OknoEdPlat; }, Komorka([] { return OknoEdPlat->ListaPlat; }, 1, 1),
     [] { return OknoEdPlat->KlawZapisz; }},
    {"przedrostki", [] { return OknoEdPrzed; },
     [](const std::string& w) { WpiszDoPola(OknoEdPrzed->meCena2, w); },
     [] { return OknoEdPrzed->KlawZapisz; }},
    {"reklamy do pliku", [] { return fTekstyReklamowe; },
     [](const std::string& w) { WpiszDoPola(fTekstyReklamowe->eRek(1, 1), w); },
     [] { return fTekstyReklamowe->KlawZapisz; }},
    {"reklamy do kasy", [] { return fTekstyReklamowe; },
     [](const std::string& w) { WpiszDoPola(fTekstyReklamowe->eRek(3, 2), w); },
     [] { return fTekstyReklamowe->bZapisDoKasy; }},
    {"karta do pliku", [] { return OknoKartaRabatowa; },
     [](const std::string& w) { WpiszDoPola(OknoKartaRabatowa->eIdentyfikator, w); },
     [] { return OknoKartaRabatowa->KlawZapisz; }},
    {"rodzaje kasjerów do pliku", [] { return fRodzaje; }, WpiszRodzaj,
     [] { return fRodzaje->KlawZapisz; }},
    {"rodzaje kasjerów do kasy", [] { return fRodzaje; }, WpiszRodzaj,
     [] { return fRodzaje->bZapisDoKasy; }},
    {"kasjerzy do pliku", [] { return fRodzaje; },
     Komorka([] { return fRodzaje->esgKasjerzy; }, 1, 1), [] { return fRodzaje->Button3; }},
    {"kasjerzy do kasy", [] { return fRodzaje; },
     Komorka([] { return fRodzaje->esgKasjerzy; }, 1, 1), [] { return fRodzaje->Button1; }},
    {"towary do pliku", [] { return OknoWyborTowaru; },
     Komorka([] { return OknoWyborTowaru->sgTowary; }, TOknoWyborTowaru::kNazwa, 1),
     [] { return OknoWyborTowaru->bZapiszBaze; }},
    {"zmiany towarów do kasy", [] { return OknoWyborTowaru; },
     Komorka([] { return OknoWyborTowaru->sgTowary; }, TOknoWyborTowaru::kNazwa, 1),
     [] { return OknoWyborTowaru->bModDoKasy; }},
    {"towary do kasy", [] { return OknoWyborTowaru; },
     Komorka([] { return OknoWyborTowaru->sgTowary; }, TOknoWyborTowaru::kNazwa, 1),
     [] { return OknoWyborTowaru->bZapisCalkowity; }},
};

class ZapisyPolJednowierszowych : public ProgramTest,
                                  public ::testing::WithParamInterface<ZapisOkna> {
 protected:
  // Every case gets its own TOknoWyborTowaru, published through the OknoWyborTowaru global that
  // the goods rows read, plus the same TypINrKasy values and one-line KONFIG.TXT.
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    towary_ = std::make_unique<TOknoWyborTowaru>(nullptr);
    OknoWyborTowaru = towary_.get();
    TypINrKasy[1] = 0;
    TypINrKasy[2] = 1;
    writeFile("KONFIG.TXT", "$1\tCOM1:9600:MUX0:1\t5\tNelbo\r\n");
  }
  void TearDown() override {
    // The global is cleared before the window is destroyed, so nothing run by
    // ProgramTest::TearDown can reach a freed window through it.
    OknoWyborTowaru = nullptr;
    towary_.reset();
    ProgramTest::TearDown();
  }

 private:
  std::unique_ptr<TOknoWyborTowaru> towary_;
};

}  // namespace

TEST_P(ZapisyPolJednowierszowych, AValueHoldingATabOrALineEndWritesNothing) {
  const ZapisOkna& z = GetParam();
  TForm* okno = z.okno();
  ASSERT_NE(okno, nullptr);
  okno->show();
  // Three values per window: an embedded TAB, a trailing LF and a CR LF pair inside the text; each
  // must be refused on its own.
  for (const char* wartosc : {"AB\tCD", "7\n", "EF\r\nGH"}) {
    SCOPED_TRACE(wartosc);
    boxes.clear();
    z.wpisz(wartosc);
    // The snapshot comes after the value is typed and before the click, so only what the button's
    // handler writes to the directory can make the entries differ.
    const auto przed = EntriesOf(".");
    TButton* przycisk = z.przycisk();
    // A hidden or disabled button would make the click do nothing; checking first keeps that from
    // showing up only as a missing box with no hint of why.
    ASSERT_TRUE(przycisk->isVisibleTo(okno) && przycisk->isEnabled());
    QTest::mouseClick(przycisk, Qt::LeftButton);
    // Exactly one box: the refusal, with no question or save notice after it; when the count is
    // wrong the first box's text is printed.
    ASSERT_EQ(boxes.size(), 1u) << (boxes.empty() ? "" : boxes[0].text);
    EXPECT_NE(boxes[0].text.find("zawiera znak tabulacji lub końca wiersza"), std::string::npos)
        << boxes[0].text;
    EXPECT_EQ(EntriesOf("."), przed);
    // The field or cell gets a plain value back, so the next round's bad value is the only one the
    // save can find.
    z.wpisz("1");
  }
  okno->hide();
}

namespace {
// gtest finds PrintTo by argument lookup and uses it to print a parameter, so failures show the
// row's name instead of its raw bytes.
void PrintTo(const ZapisOkna& z, std::ostream* os) {
  *os << z.nazwa;
}

// A test's name from the save's: ASCII letters, words joined by '_'.
std::string NazwaTestu(const ::testing::TestParamInfo<ZapisOkna>& i) {
  constexpr std::string_view polskie = "ąćęłńóśźżĄĆĘŁŃÓŚŹŻ", zwykle = "acelnoszzACELNOSZZ";
  std::string nazwa;
  for (const char c : std::string_view(i.param.nazwa)) {
    const std::size_t p = polskie.find(c);
    // A space becomes '_' because gtest accepts only letters, digits and underscores in a
    // parameter name.
    nazwa += p != std::string_view::npos ? zwykle[p] : c == ' ' ? '_' : c;
  }
  return nazwa;
}
}  // namespace

// With an empty prefix each case is named ZapisyPolJednowierszowych/ followed by NazwaTestu's name
// for its row.
INSTANTIATE_TEST_SUITE_P(, ZapisyPolJednowierszowych, ::testing::ValuesIn(zapisyOkien), NazwaTestu);
