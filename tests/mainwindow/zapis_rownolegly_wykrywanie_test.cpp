// The port probe of the parallel-write page: registers answering on pseudo-terminals fill the
// grid's rows; the grid's heads and cell editors.
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "extgrid/interaction/grid_editors.h"
#include "tests/mainwindow/zapis_rownolegly_support.h"

namespace {

// What a register queried at another speed than its own sends back: the acknowledgements come
// through, the type and the number do not.
struct Belkot {
  speed_t szybkosc;
  uint8_t typ;
  std::string nr;
};

// A register at the far end of a pseudo-terminal that answers the type and number queries; the
// first `odmowy` type queries get NAK; at the speeds of `belkot` it answers with those bytes.
class UdawanaKasa {
 public:
  UdawanaKasa(int port, uint8_t typ, std::string nr, int odmowy = 0,
              std::vector<Belkot> belkot = {})
      : typ_(typ), nr_(std::move(nr)), odmowy_(odmowy), belkot_(std::move(belkot)) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
    const char* name = ::ptsname(master_);
    if (!name || !zorpisim::SetPortPath(port, name)) return;
    ok_ = true;
    watek_ = std::thread([this] { Odpowiadaj(); });
  }
  ~UdawanaKasa() {
    koniec_ = true;
    if (watek_.joinable()) watek_.join();
    if (master_ >= 0) ::close(master_);
  }
  UdawanaKasa(const UdawanaKasa&) = delete;
  UdawanaKasa& operator=(const UdawanaKasa&) = delete;
  bool ok() const { return ok_; }

 private:
  void Wyslij(const std::string& b) { (void)!::write(master_, b.data(), b.size()); }
  void Odpowiadaj() {
    bool esc = false;
    while (!koniec_) {
      pollfd p{master_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      unsigned char c = 0;
      if (::read(master_, &c, 1) != 1) continue;
      if (!esc) {
        esc = c == 0x1B;
        continue;
      }
      esc = false;
      // The line's speed is the one the program set on its end.
      termios t{};
      const speed_t szybkosc = ::tcgetattr(master_, &t) == 0 ? ::cfgetospeed(&t) : B0;
      uint8_t typ = typ_;
      std::string nr = nr_;
      for (const Belkot& b : belkot_)
        if (b.szybkosc == szybkosc) typ = b.typ, nr = b.nr;
      if (c == 0xFF && odmowy_ > 0) {
        --odmowy_;
        Wyslij("\x15");
      } else if (c == 0xFF) {
        Wyslij(std::string{'\x06', static_cast<char>(typ)});
      } else if (c == 0xC0) {
        Wyslij("\x06" + nr);
      }
    }
  }

  int master_ = -1;
  bool ok_ = false;
  uint8_t typ_;
  std::string nr_;
  int odmowy_;
  std::vector<Belkot> belkot_;
  std::atomic<bool> koniec_{false};
  std::thread watek_;
};

class WykrywanieTest : public ZapisRownoleglyTest {
 protected:
  void SetUp() override {
    ZapisRownoleglyTest::SetUp();
    // No port of this machine is touched: every port without a register names nothing.
    for (int p = 1; p <= 99; ++p) {
      ::unsetenv(("ZORPI_PORT" + std::to_string(p)).c_str());
      zorpisim::SetPortPath(p, dataDir() + "/brak-portu");
    }
    // Every register here answers every query, late on a loaded machine: a read waits for its
    // byte, with a generous bound, instead of the line's short time-out.
    zorpisim::SetPortWait(60000);
  }
  // The ports opened, with the speed, in order.
  static std::vector<std::string> otwarcia() {
    std::vector<std::string> o;
    for (const auto& c : zorpisim::LoggedCalls())
      if (c.function == "InitializePort" && !c.args.empty())
        o.push_back(c.args[0].substr(0, c.args[0].rfind(';')));
    return o;
  }
};

TEST_F(WykrywanieTest, RegistersThatAnswerFillTheRowsInPortOrder) {
  UdawanaKasa kasa2(2, 126, "07");
  UdawanaKasa kasa5(5, 23, "12", 1);  // refuses the first query
  ASSERT_TRUE(kasa2.ok() && kasa5.ok());
  W->esgZapis->SetCellEx(4, 2, "MOJE.TXT");
  W->esgZapis->SetCellEx(0, 3, "STARY");

  W->bWykryj->click();

  const std::vector<std::vector<std::string>> oczekiwane = {
      {"KESTR QOZ 61439 PLU", "07", "COM2", "19200", "TOWARY.TXT"},
      {"NUVO 1279 PLU", "12", "COM5", "9600", "MOJE.TXT"},
  };
  for (int r = 1; r <= 2; ++r) {
    for (int c = 0; c < 5; ++c)
      EXPECT_EQ(oczekiwane[static_cast<size_t>(r - 1)][static_cast<size_t>(c)],
                W->esgZapis->GetCellEx(c, r))
          << "row " << r << " col " << c;
    bool zaznaczony = false;
    EXPECT_TRUE(W->esgZapis->GetCheckBoxState(5, r, zaznaczony) && zaznaczony);
    TCellGraphic* g = W->esgZapis->CellGraphics(6, r);
    ASSERT_NE(nullptr, g);
    EXPECT_EQ(ctProgressPie, g->CellType);
    EXPECT_EQ(0, g->CellAngle);
  }
  EXPECT_EQ("STARY", W->esgZapis->GetCellEx(0, 3));
  EXPECT_EQ(nullptr, W->esgZapis->CellGraphics(6, 3));
  EXPECT_EQ((std::vector<std::string>{"COM2, 19200: KESTR QOZ 61439 PLU, nr: 07",
                                      "COM5, 9600: NUVO 1279 PLU, nr: 12"}),
            log());
  EXPECT_EQ((std::vector<std::string>{"2;19200", "5;19200", "5;9600"}), otwarcia());
  EXPECT_TRUE(boxes.empty());
  kontrolkiOddane();
}

TEST_F(WykrywanieTest, TheProbeEndsWhenEveryRowIsFull) {
  std::vector<std::unique_ptr<UdawanaKasa>> kasy;
  for (int p = 1; p <= 5; ++p) {
    kasy.push_back(std::make_unique<UdawanaKasa>(p, 31, "0" + std::to_string(p)));
    ASSERT_TRUE(kasy.back()->ok());
  }

  W->bWykryj->click();

  for (int r = 1; r <= 4; ++r) EXPECT_EQ("COM" + std::to_string(r), W->esgZapis->GetCellEx(2, r));
  EXPECT_EQ(4u, log().size());
  EXPECT_EQ((std::vector<std::string>{"1;19200", "2;19200", "3;19200", "4;19200"}), otwarcia());
  kontrolkiOddane();
}

TEST_F(WykrywanieTest, TheProbeWithoutPiesLeavesThePiesAlone) {
  UdawanaKasa kasa(3, 57, "99");
  ASSERT_TRUE(kasa.ok());
  W->esgZapis->AddProgressPie(6, 2, RGB(0, 255, 0), 40);

  W->cbAutowykrywanieClick(W);

  EXPECT_EQ("KONTROLER CEN, 30719 PLU ", W->esgZapis->GetCellEx(0, 1));
  EXPECT_EQ("COM3", W->esgZapis->GetCellEx(2, 1));
  EXPECT_EQ(nullptr, W->esgZapis->CellGraphics(6, 1));
  ASSERT_NE(nullptr, W->esgZapis->CellGraphics(6, 2));
  EXPECT_EQ(40, W->esgZapis->CellGraphics(6, 2)->CellAngle);
}

// Bytes no register gives are no answer at that speed: the probe goes on to the next speed, and a
// register that answers so at every speed fills no row.
TEST_F(WykrywanieTest, AnAnswerNoRegisterGivesIsNoAnswer) {
  struct Przypadek {
    const char* nazwa;
    uint8_t typ;
    std::string nr;
  };
  const Przypadek przypadki[] = {
      {"a number of a type byte and an acknowledgement", 126, std::string{'~', '\x06'}},
      {"a number of one digit", 126, std::string{'7', '\xF8'}},
      {"an unknown type", 200, "07"},
      {"type 0", 0, "07"},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    W->mStan->Lines().Clear();
    for (int r = 1; r <= 4; ++r)
      for (int c = 0; c < 5; ++c) W->esgZapis->SetCellEx(c, r, "");
    zorpisim::ClearCallLog();
    {
      UdawanaKasa kasa(2, 126, "07", 0, {{B19200, p.typ, p.nr}});
      ASSERT_TRUE(kasa.ok());
      W->bWykryj->click();
    }
    EXPECT_EQ(
        (std::vector<std::string>{"KESTR QOZ 61439 PLU", "07", "COM2", "9600"}),
        (std::vector<std::string>{W->esgZapis->GetCellEx(0, 1), W->esgZapis->GetCellEx(1, 1),
                                  W->esgZapis->GetCellEx(2, 1), W->esgZapis->GetCellEx(3, 1)}));
    EXPECT_EQ(std::vector<std::string>{"COM2, 9600: KESTR QOZ 61439 PLU, nr: 07"}, log());
    EXPECT_EQ((std::vector<std::string>{"2;19200", "2;9600"}), otwarcia());

    W->mStan->Lines().Clear();
    W->esgZapis->SetCellEx(2, 1, "");
    zorpisim::ClearCallLog();
    {
      const std::vector<Belkot> zawsze = {
          {B19200, p.typ, p.nr}, {B9600, p.typ, p.nr}, {B57600, p.typ, p.nr}};
      UdawanaKasa kasa(2, 126, "07", 0, zawsze);
      ASSERT_TRUE(kasa.ok());
      W->bWykryj->click();
    }
    EXPECT_EQ("", W->esgZapis->GetCellEx(2, 1));
    EXPECT_TRUE(log().empty());
    EXPECT_EQ((std::vector<std::string>{"2;19200", "2;9600", "2;57600"}), otwarcia());
    EXPECT_TRUE(boxes.empty());
    kontrolkiOddane();
  }
}

TEST_F(ZapisRownoleglyTest, TheGridHasItsHeadsWidthsAndCheckBoxes) {
  const std::vector<std::pair<std::string, int>> kolumny = {
      {"TYP KASY", 100},       {"NR KASY", 50},      {"PORT", 60},
      {"SZYBKOŚĆ", 80},        {"NAZWA PLIKU", 100}, {"CZY ZAPIS", 50},
      {"STATUS OPERACJI", 100}};
  ASSERT_EQ(7, W->esgZapis->ColCount());
  EXPECT_EQ(5, W->esgZapis->RowCount());
  for (int c = 0; c < 7; ++c) {
    EXPECT_EQ(kolumny[static_cast<size_t>(c)].first, W->esgZapis->GetCellEx(c, 0));
    EXPECT_EQ(kolumny[static_cast<size_t>(c)].second, W->esgZapis->ColWidths(c));
  }
  for (int r = 1; r <= 4; ++r) {
    bool zaznaczony = true;
    EXPECT_TRUE(W->esgZapis->GetCheckBoxState(5, r, zaznaczony)) << r;
    EXPECT_FALSE(zaznaczony);
  }
  EXPECT_FALSE(W->tsZapisRownolegly->TabVisible());
}

// The editor each column offers, and what it offers.
struct EdytorKolumny {
  const char* nazwa;
  int kolumna;
  TEditorType edytor;
  std::vector<std::string> lista;  // first, last and count of the combo's items
};
void PrintTo(const EdytorKolumny& p, std::ostream* os) {
  *os << p.nazwa;
}

class EdytorKolumnyTest : public ZapisRownoleglyTest,
                          public ::testing::WithParamInterface<EdytorKolumny> {};

TEST_P(EdytorKolumnyTest, OffersItsEditor) {
  const EdytorKolumny& p = GetParam();
  TEditorType e = edNormal;
  W->esgZapis->ClearComboString();
  W->esgZapisGetEditorType(W->esgZapis, p.kolumna, 1, e);
  EXPECT_EQ(p.edytor, e);
  if (p.edytor == edSpinEdit) {
    EXPECT_EQ(1, W->esgZapis->SpinEdit()->MinValue());
    EXPECT_EQ(99, W->esgZapis->SpinEdit()->MaxValue());
    EXPECT_EQ(1, W->esgZapis->SpinEdit()->Increment());
  }
  if (p.edytor == edComboList) {
    TStrings& items = W->esgZapis->Combobox()->Items();
    ASSERT_EQ(std::stoi(p.lista[2]), items.Count());
    EXPECT_EQ(p.lista[0], items[0]);
    EXPECT_EQ(p.lista[1], items[items.Count() - 1]);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kolumny, EdytorKolumnyTest,
    ::testing::Values(EdytorKolumny{"Type", 0, edNormal, {}},
                      EdytorKolumny{"Number", 1, edSpinEdit, {}},
                      EdytorKolumny{"Port", 2, edComboList, {"COM1", "COM99", "99"}},
                      EdytorKolumny{"Speed", 3, edComboList, {" 9600", "28800", "3"}},
                      EdytorKolumny{"FileName", 4, edNone, {}},
                      EdytorKolumny{"Tick", 5, edNormal, {}},
                      EdytorKolumny{"Status", 6, edNone, {}}),
    [](const ::testing::TestParamInfo<EdytorKolumny>& i) { return i.param.nazwa; });

}  // namespace
