/*
 * Lets a user type or pick an AT command, send it over the serial port once or on a timer, and
 * watch the modem's replies and status lines. OdczytATIni fills TablicaAT and the combo box from
 * at.ini when the form is created, and cbTestATChange shows the picked command's descriptions in
 * the opis labels. The send button, the Enter key, the cyclic timer and the programming button all
 * send through TimerWyslijTimer. While the window shows, TimerOdbierz polls every 10 ms: it takes
 * at most one byte into Linia per tick and refreshes the CTS, CD, DSR and RI groups, while the DTR
 * and RTS boxes drive the port's output lines directly.
 */
#include "settings/testat.h"

#include "devicelink/D2BCKonw.h"
#include "platform/application.h"
#include "platform/commctl.h"
#include "platform/fileutils.h"
#include "platform/inifile.h"
#include "platform/keyboard.h"
#include "platform/messagebox.h"
#include "platform/sysutils.h"
#include "platform/timeutil.h"

TfTestAT* fTestAT = nullptr;

const std::array<const char*, 11> AtTable = {"ATE0Q0V1", "AT&F0",    "AT+GCI=8A", "ATV1Q0E0",
                                             "ATS10=14", "ATS12=50", "ATS24=60",  "ATL2&C1&D0&K3",
                                             "ATS30=60", "ATS0=3",   "AT&Y0&W0Z0"};

namespace {
// Builds a one-item radio group named Nazwa at column Lewa on the signal row; it serves as an
// indicator, not an input.
TRadioGroup* Sygnal(QWidget* Rodzic, const char* Nazwa, const char* Tekst, int Lewa) {
  auto* g = new TRadioGroup(Rodzic);
  g->setName(Nazwa);
  g->Items().Add(Tekst);
  g->SetBounds(Lewa, 250, 70, 50);
  return g;
}

// A group shows its one button selected while the signal is on; changed only when it differs.
void PokazSygnal(TRadioGroup* g, bool Wlaczony) {
  // Item 0 is the group's only button, so 0 lights it and -1 leaves nothing selected.
  const int Stan = Wlaczony ? 0 : -1;
  if (g->ItemIndex() != Stan) g->setItemIndex(Stan);
}
}  // namespace

TfTestAT::TfTestAT() {
  fTestAT = this;
  setName("fTestAT");
  setCaption("Test sekwencji AT");
  setClientSize(560, 420);
  cbTestAT = new TComboBox(this);
  cbTestAT->setName("cbTestAT");
  cbTestAT->SetBounds(12, 12, 220, 24);
  cbTestAT->OnChange = [this](TObject* s) { cbTestATChange(s); };
  cbTestAT->OnKeyDown = [this](TObject* s, uint16_t& k) { cbTestATKeyDown(s, k); };
  // Eleven labels, one per Opis entry, stay hidden until a command with that description is
  // chosen.
  for (int k = 0; k < 11; ++k) {
    opis[k] = new TLabel(this);
    opis[k]->setName("opis" + std::to_string(k + 1));
    opis[k]->SetBounds(12, 44 + k * 18, 530, 17);
    opis[k]->setVisibleProp(false);
  }
  bWyslij = new TButton(this);
  bWyslij->setName("bWyslij");
  bWyslij->setCaption("Wyslij");
  bWyslij->SetBounds(244, 10, 80, 28);
  bWyslij->OnClick = [this](TObject* s) { bWyslijClick(s); };
  cbCyklicznie = new TCheckBox(this);
  cbCyklicznie->setName("cbCyklicznie");
  cbCyklicznie->setCaption("cyklicznie co");
  cbCyklicznie->SetBounds(336, 14, 100, 20);
  cbCyklicznie->OnClick = [this](TObject* s) { cbCyklicznieClick(s); };
  seIle = new TSpinEdit(this);
  seIle->setName("seIle");
  seIle->SetBounds(440, 12, 70, 24);
  // The cyclic period can run from 200 to 5000 ms.
  seIle->setMinValue(200);
  seIle->setMaxValue(5000);
  seIle->setValueProp(200);
  lMs = new TLabel(this);
  lMs->setCaption("ms");
  lMs->SetBounds(516, 16, 30, 17);
  mAnswer = new TMemo(this);
  mAnswer->setName("mAnswer");
  mAnswer->SetBounds(12, 310, 440, 100);
  Button1 = new TButton(this);
  Button1->setName("Button1");
  Button1->setCaption("Czyść");
  Button1->SetBounds(462, 310, 86, 28);
  Button1->OnClick = [this](TObject* s) { Button1Click(s); };
  rgCTS = Sygnal(this, "rgCTS", "CTS", 12);
  rgCD = Sygnal(this, "rgCD", "CD", 88);
  rgDSR = Sygnal(this, "rgDSR", "DSR", 164);
  rgRI = Sygnal(this, "rgRI", "RI", 240);
  cbDTR = new TCheckBox(this);
  cbDTR->setName("cbDTR");
  cbDTR->setCaption("DTR");
  cbDTR->SetBounds(330, 256, 60, 20);
  cbDTR->OnClick = [this](TObject* s) { cbDTRClick(s); };
  cbRTS = new TCheckBox(this);
  cbRTS->setName("cbRTS");
  cbRTS->setCaption("RTS");
  cbRTS->SetBounds(330, 278, 60, 20);
  cbRTS->OnClick = [this](TObject* s) { cbRTSClick(s); };
  bActionTec = new TButton(this);
  bActionTec->setName("bActionTec");
  bActionTec->setCaption("Programowanie modemu Prolink/ActionTec/Asotel");
  bActionTec->SetBounds(12, 384, 300, 28);
  bActionTec->setVisibleProp(false);
  bActionTec->OnClick = [this](TObject* s) { bActionTecClick(s); };
  TimerWyslij = new TTimer(this);
  TimerWyslij->setEnabled(false);
  TimerWyslij->OnTimer = [this](TObject* s) { TimerWyslijTimer(s); };
  TimerOdbierz = new TTimer(this);
  TimerOdbierz->setEnabled(false);
  TimerOdbierz->setInterval(10);
  TimerOdbierz->OnTimer = [this](TObject* s) { TimerOdbierzTimer(s); };
}

void TfTestAT::FormCreate(TObject*) {
  // The first list entry is selected and its descriptions shown at once; with no at.ini or no
  // commands the list stays empty.
  OdczytATIni();
  if (cbTestAT->Items().Count() > 0) {
    cbTestAT->setItemIndex(0);
    cbTestATChange(cbTestAT);
  }
}

void TfTestAT::FormShow(TObject*) {
  TimerOdbierz->setEnabled(true);
}

void TfTestAT::FormClose(TObject*, TCloseAction&) {
  cbCyklicznie->setCheckedProp(false);
  // Polling stops with the window and starts again in FormShow.
  TimerOdbierz->setEnabled(false);
}

void TfTestAT::OdczytATIni() {
  cbTestAT->Items().Clear();
  // Every entry is cleared first, so a section removed from at.ini leaves no stale command behind.
  for (AT& a : TablicaAT) a = AT{};
  try {
    const std::string Plik = IncludeTrailingPathDelimiter(GetCurrentDir()) + "at.ini";
    // A missing at.ini leaves the list empty and raises no error.
    if (!FileExists(Plik)) return;
    const TIniFile Ini(Plik);
    // Sections SekwencjaAT1 to SekwencjaAT50 fill TablicaAT by position; commands are cut to 20
    // characters and descriptions to 100.
    for (int n = 1; n <= 50; ++n) {
      const std::string Sekcja = "SekwencjaAT" + std::to_string(n);
      AT& a = TablicaAT[n - 1];
      a.Sekwencja = Ini.ReadString(Sekcja, "CMD", "").substr(0, 20);
      for (int k = 1; k <= 11; ++k)
        a.Opis[k - 1] = Ini.ReadString(Sekcja, "Opis" + std::to_string(k), "").substr(0, 100);
      // Empty commands are not listed, so a list index need not match a TablicaAT index; that is
      // why cbTestATChange looks entries up by text.
      if (!a.Sekwencja.empty()) cbTestAT->Items().Add(a.Sekwencja);
    }
  } catch (...) {
    // An unreadable list leaves what was read before it.
  }
}

void TfTestAT::cbTestATChange(TObject*) {
  const int Indeks = cbTestAT->ItemIndex();
  if (Indeks < 0 || Indeks > 49) return;
  const std::string Tekst = Trim(cbTestAT->Text());
  for (const AT& a : TablicaAT) {
    // The first entry whose trimmed command equals the trimmed box text wins, so when two commands
    // are equal only the first one's descriptions show; with no match the labels keep what they
    // showed before.
    if (Trim(a.Sekwencja) != Tekst) continue;
    for (int k = 0; k < 11; ++k) {
      opis[k]->setCaption(a.Opis[k]);
      opis[k]->setVisibleProp(!a.Opis[k].empty());
    }
    return;
  }
}

void TfTestAT::cbTestATKeyDown(TObject*, uint16_t& Key) {
  if (Key == VK_RETURN) bWyslijClick(cbTestAT);
}

void TfTestAT::bWyslijClick(TObject* Sender) {
  TimerWyslijTimer(Sender);
}

void TfTestAT::TimerWyslijTimer(TObject*) {
  // The box text is sent as it stands, so a command typed by hand that is not in the list goes out
  // too.
  const std::string Tekst = cbTestAT->Text();
  if (Tekst == "+++") {
    // The modem takes the escape only with a second of silence on both sides.
    Sleep(1000);
    for (char c : Tekst) WriteByte(static_cast<uint8_t>(c));
    Sleep(1000);
    return;
  }
  // An ordinary command ends with CR (13) and then LF (10); the escape "+++" gets neither.
  for (char c : Tekst) WriteByte(static_cast<uint8_t>(c));
  WriteByte(13);
  WriteByte(10);
}

void TfTestAT::cbCyklicznieClick(TObject*) {
  if (cbCyklicznie->Checked()) {
    // The period is read only when the box is ticked; changing seIle later has no effect until the
    // box is ticked again.
    TimerWyslij->setInterval(seIle->Value());
    TimerWyslij->setEnabled(true);
  } else {
    TimerWyslij->setEnabled(false);
  }
}

void TfTestAT::TimerOdbierzTimer(TObject*) {
  // As the code maps it, status bit 0x10 is CTS, 0x20 is DSR, 0x40 is RI and 0x80 is CD.
  const uint8_t Stan = ModemStatus();
  PokazSygnal(rgCTS, Stan & 0x10);
  PokazSygnal(rgCD, Stan & 0x80);
  PokazSygnal(rgDSR, Stan & 0x20);
  PokazSygnal(rgRI, Stan & 0x40);
  uint8_t Bajt = 0;
  // At most one byte is taken per tick. An LF closes the line and adds it to mAnswer, and a CR is
  // dropped: "OK\r\n" takes four ticks and adds one line, "OK".
  if (ReadByte(&Bajt) != 1) return;
  if (Bajt == 10) {
    mAnswer->Lines().Add(Linia);
    Linia.clear();
  } else if (Bajt != 13) {
    Linia += static_cast<char>(Bajt);
  }
}

void TfTestAT::Button1Click(TObject*) {
  mAnswer->Clear();
}

namespace {
// A line of a port that did not open cannot be raised: the box goes back and says why.
bool PortOtwarty(TCheckBox* Linia) {
  // A negative handle means port 1 is not open.
  if (GetCOMHandle(1) >= 0) return true;
  // Only a ticked box is reverted and reported; unticking a box while the port is closed returns
  // false silently.
  if (Linia->Checked()) {
    Linia->setCheckedProp(false);
    Application->MessageBox(
        "Port szeregowy nie jest otwarty: nie można ustawić linii " + Linia->Caption() + ".",
        "Błąd", MB_OK | MB_ICONERROR | MB_TASKMODAL);
  }
  return false;
}
}  // namespace

void TfTestAT::cbDTRClick(TObject*) {
  if (!PortOtwarty(cbDTR)) return;
  // EscapeCommFunction raises or drops the line to match the box.
  EscapeCommFunction(GetCOMHandle(1), cbDTR->Checked() ? SETDTR : CLRDTR);
}

void TfTestAT::cbRTSClick(TObject*) {
  if (!PortOtwarty(cbRTS)) return;
  EscapeCommFunction(GetCOMHandle(1), cbRTS->Checked() ? SETRTS : CLRRTS);
}

void TfTestAT::bActionTecClick(TObject*) {
  cbCyklicznie->setCheckedProp(false);
  // Each command goes through the combo box and the send button. After 50 ms one receive tick runs
  // and the form repaints, so progress shows during the loop; reply bytes beyond that single one
  // are picked up later by the receive timer.
  for (const char* Rozkaz : AtTable) {
    cbTestAT->setTextProp(Rozkaz);
    bWyslij->Click();
    Sleep(50);
    TimerOdbierzTimer(this);
    repaint();
  }
  // The first listed command is selected again once the whole table has been sent.
  cbTestAT->setItemIndex(0);
}
