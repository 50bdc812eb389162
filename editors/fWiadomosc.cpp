/*
 * Runs the cashier-message window: composing one message and sending it to the register, reading
 * back the messages waiting there, and deleting a chosen one. The send and delete write
 * NazwyPlikow[1] as three header lines and one message line; the read builds that file with
 * TworzeniePlikuWejsciowegoDlaOZK and leaves its answer in NazwyPlikow[2]. OdczytajWiadomosci
 * turns that answer into list items and keeps the raw lines in TablicaWiadomosciOdczytanych. List
 * item i belongs to entry i + 1, and a delete sends that stored line back unchanged. A send or
 * delete ends by clicking the read button so the list is refreshed.
 */
#include "editors/fWiadomosc.h"

#include <cmath>

#include "devicelink/D2BCKonw.h"
#include "devicelink/cel_czynnosci.h"
#include "devicelink/okno_glowne.h"
#include "devicelink/pomocnicze.h"
#include "devicelink/s_e_argu.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_komunik_konfig.h"
#include "devicelink/s_nrblad.h"
#include "devicelink/s_ozk.h"
#include "devicelink/s_ozk_pliki.h"
#include "devicelink/stan_programu.h"
#include "editors/edytory_pliki.h"
#include "platform/application.h"
#include "platform/datafields.h"
#include "platform/datatext.h"
#include "platform/dateutils.h"
#include "platform/fileutils.h"
#include "platform/inputlimit.h"
#include "platform/messagebox.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"

TfWiadomosci* fWiadomosci = nullptr;
// Entry 0 is never filled; entries 1 up to the count read hold the lines behind the list items.
std::array<std::string, IloscWiadomosci + 1> TablicaWiadomosciOdczytanych;

namespace {
// Zero-pads a single digit: 7 gives "07".
std::string DwieCyfry(int v) {
  return (v < 10 ? "0" : "") + IntToStr(v);
}

void Informacja(const std::string& Tekst) {
  Dzwiek();
  Application->MessageBox(Tekst, "Informacja", MB_OK | MB_TASKMODAL);
}

TCheckBox* Pole(QWidget* rodzic, const std::string& Nazwa, const std::string& Tekst, int y) {
  auto* c = new TCheckBox(rodzic);
  c->setName(Nazwa);
  c->setCaption(Tekst);
  c->SetBounds(8, y, 420, 22);
  return c;
}

// What the memo holds, line breaks as CR LF.
std::string TekstPamietnika(const TMemo* m) {
  // Because a break becomes two characters, the send's length check counts it twice: "ab", a break
  // and "cd" measure 6.
  std::string t;
  for (char c : TextShown(m, m->toPlainText())) {
    if (c == '\n') t += '\r';
    t += c;
  }
  return t;
}

TLabel* Etykieta(QWidget* rodzic, const std::string& Tekst, int x, int y, int w) {
  auto* l = new TLabel(rodzic);
  l->setCaption(Tekst);
  l->SetBounds(x, y, w, 20);
  return l;
}
}  // namespace

TfWiadomosci::TfWiadomosci() {
  fWiadomosci = this;
  setName("fWiadomosci");
  setCaption("Wiadomości kasjerskie");
  setClientSize(900, 420);

  eWiadomosc = new TMemo(this);
  eWiadomosc->setName("eWiadomosc");
  eWiadomosc->SetBounds(8, 8, 430, 90);
  ShowAsDataText(eWiadomosc);
  // However the text comes, the field holds no more than the register takes.
  LimitInput(eWiadomosc, DlugoscWiadomosci);
  // The register shows the text as one line: what comes in shows the blanks it gets.
  eWiadomosc->setSentAsOneLine(true);

  Etykieta(this, "Numer kasjera", 8, 108, 110);
  seNrKasjera = new TSpinEdit(this);
  seNrKasjera->setName("seNrKasjera");
  seNrKasjera->setMinValue(0);
  seNrKasjera->setMaxValue(30);
  seNrKasjera->SetBounds(120, 106, 60, 24);
  Etykieta(this, "Identyfikator", 200, 108, 100);
  seIdentyfikator = new TSpinEdit(this);
  seIdentyfikator->setName("seIdentyfikator");
  seIdentyfikator->setMinValue(0);
  seIdentyfikator->setMaxValue(65535);
  seIdentyfikator->SetBounds(300, 106, 80, 24);

  Etykieta(this, "Data ważności", 8, 140, 110);
  dtDate = new TDateTimePicker(this);
  dtDate->setName("dtDate");
  dtDate->SetBounds(120, 138, 120, 24);
  dtTime = new TTimePicker(this);
  dtTime->setName("dtTime");
  dtTime->SetBounds(250, 138, 80, 24);
  cbBezterminowo = new TCheckBox(this);
  cbBezterminowo->setName("cbBezterminowo");
  cbBezterminowo->setCaption("bezterminowo");
  cbBezterminowo->SetBounds(340, 140, 120, 22);

  cbPotwierdzenie = Pole(this, "cbPotwierdzenie", "wiadomość wymaga potwierdzenia", 172);
  cbPoZalogowaniu =
      Pole(this, "cbPoZalogowaniu", "wiadomość wyświetlana po zalogowaniu kasjera", 198);
  cbPrzedParagonem = Pole(this, "cbPrzedParagonem", "wiadomość wyświetlana przed paragonem", 224);
  cbPrzedZamknieciem =
      Pole(this, "cbPrzedZamknieciem", "wiadomość wyświetlana przed zamknięciem zmiany", 250);

  bZapisDoKasy = new TButton(this);
  bZapisDoKasy->setName("bZapisDoKasy");
  bZapisDoKasy->setCaption("ZAPIS do kasy");
  bZapisDoKasy->SetBounds(8, 290, 200, 32);

  Etykieta(this, "Wiadomości oczekujące na odczytanie przez kasjera", 460, 8, 430);
  mWiadomosciOdczytane = new TListBox(this);
  mWiadomosciOdczytane->setName("mWiadomosciOdczytane");
  mWiadomosciOdczytane->SetBounds(460, 30, 430, 290);
  bOdczytZKasy = new TButton(this);
  bOdczytZKasy->setName("bOdczytZKasy");
  bOdczytZKasy->setCaption("ODCZYT wiadomości przesłanych do kasy");
  bOdczytZKasy->SetBounds(460, 330, 430, 32);
  bKasuj = new TButton(this);
  bKasuj->setName("bKasuj");
  bKasuj->setCaption("KASOWANIE ZAZNACZONEJ WIADOMOŚCI");
  bKasuj->SetBounds(460, 370, 430, 32);

  cbBezterminowo->OnClick = [this](TObject* s) { cbBezterminowoClick(s); };
  bZapisDoKasy->OnClick = [this](TObject* s) { bZapisDoKasyClick(s); };
  bOdczytZKasy->OnClick = [this](TObject* s) { bOdczytZKasyClick(s); };
  bKasuj->OnClick = [this](TObject* s) { bKasujClick(s); };
}

void TfWiadomosci::FormActivate(TObject*) {
  // The expiry starts at today, with a time one hour ahead (1/24 of a day).
  const TDateTime Teraz = Now();
  dtDate->setDate(Teraz);
  dtTime->setTime(Teraz + 1.0 / 24);
}

// An indefinite message hides the pickers; their values stay but are not sent.
void TfWiadomosci::cbBezterminowoClick(TObject*) {
  const bool Pokaz = !cbBezterminowo->Checked();
  dtDate->setVisible(Pokaz);
  dtTime->setVisible(Pokaz);
}

// Builds the message line: cashier, date, time, identifier, three zeros, the four display flags
// and the text. The text is field 12, as OdczytajWiadomosci reads it. Cashier 0 is sent as 255.
std::string LiniaWiadomosci() {
  const TfWiadomosci& O = *fWiadomosci;
  const int Kasjer = O.seNrKasjera->Value() == 0 ? 255 : O.seNrKasjera->Value();
  std::string Data = "00.00.00", Czas = "00:00";
  if (!O.cbBezterminowo->Checked()) {
    uint16_t r = 0, m = 0, d = 0;
    DecodeDate(O.dtDate->Date(), r, m, d);
    // The two-digit year is r - 2000 above 2000, capped at 99, and otherwise r % 100. An
    // indefinite message keeps "00.00.00" and "00:00".
    int rr = r > 2000 ? r - 2000 : r % 100;
    if (rr > 99) rr = 99;
    Data = DwieCyfry(rr) + "." + DwieCyfry(m) + "." + DwieCyfry(d);
    // The time's day fraction is converted to minutes and rounded: 0.5 gives 720, which is
    // "12:00". A time that rounds to 1440 wraps to "00:00".
    const long Minuty = std::lround(O.dtTime->Time() * 24 * 60) % (24 * 60);
    Czas =
        DwieCyfry(static_cast<int>(Minuty / 60)) + ":" + DwieCyfry(static_cast<int>(Minuty % 60));
  }
  // The text is one field of one line: separators and line breaks become blanks.
  std::string Tekst = TekstPamietnika(O.eWiadomosc);
  for (char& c : Tekst)
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  // The text is converted before padding, so the width is counted on the converted text.
  Tekst = PrzerobNapisNaLatin2(Tekst);
  // Padded to the field's width; a longer text never gets here (the send refuses it).
  const size_t Pole = DlugoscWiadomosci;
  if (Tekst.size() < Pole) Tekst.append(Pole - Tekst.size(), ' ');
  auto Flaga = [](const TCheckBox* c) { return c->Checked() ? "1" : "0"; };
  return "$" + IntToStr(Kasjer) + "\t" + Data + "\t" + Czas + "\t" +
         IntToStr(O.seIdentyfikator->Value()) + "\t0\t0\t0\t" + Flaga(O.cbPrzedZamknieciem) + "\t" +
         Flaga(O.cbPrzedParagonem) + "\t" + Flaga(O.cbPoZalogowaniu) + "\t" +
         Flaga(O.cbPotwierdzenie) + "\t" + Tekst;
}

bool ZapiszWiadomoscDoPliku() {
  return ZapiszPlikDanych(NazwyPlikow[1],
                          {"#" + IntToStr(NrKasyDoWywolania()), "#", "#", LiniaWiadomosci()});
}

bool ZapiszWiadomoscDoKasowaniaDoPliku() {
  // bKasujClick calls this only when the list has items and one of them is selected, so i is at
  // least 0.
  const int i = fWiadomosci->mWiadomosciOdczytane->ItemIndex();
  const int Nr = NrKasyDoWywolania();
  return ZapiszPlikDanych(NazwyPlikow[1],
                          {"#" + IntToStr(Nr), "#", "#", TablicaWiadomosciOdczytanych[i + 1]});
}

uint16_t OdczytajWiadomosci() {
  TListBox& Lista = *fWiadomosci->mWiadomosciOdczytane;
  for (auto& w : TablicaWiadomosciOdczytanych) w.clear();
  Lista.Clear();
  TextFileReader Plik;
  // The list and table are cleared first, so a missing answer file or fewer than three header
  // lines leave both empty and give 0. Lines without a field 12 are skipped without using a slot,
  // and reading stops after IloscWiadomosci messages.
  if (!Plik.Open(NazwyPlikow[2])) return 0;
  std::string Linia;
  for (int i = 0; i < 3; ++i)
    if (!Plik.ReadLn(Linia)) return 0;
  int k = 1;
  while (k <= IloscWiadomosci && Plik.ReadLn(Linia)) {
    std::string Tekst;
    if (!PoleLinii(Linia, 12, Tekst)) continue;
    Lista.Items().Add(PrzerobNapisZLatin2(Tekst));
    TablicaWiadomosciOdczytanych[k++] = Linia;
  }
  return static_cast<uint16_t>(k - 1);
}

void TfWiadomosci::bZapisDoKasyClick(TObject*) {
  // All checks run before anything is sent: the fields fit, the text is not empty, the text is
  // within DlugoscWiadomosci, and at least one of the three display moments is chosen. The
  // confirmation box alone does not count. Only then is the register number read and the file
  // written.
  if (!FieldsFitDataLines(this)) return;
  const int Dlugosc = static_cast<int>(TekstPamietnika(eWiadomosc).size());
  if (Dlugosc == 0) return Informacja("Wiadomość jest pusta i nie zostanie zapisana do kasy");
  if (Dlugosc > DlugoscWiadomosci)
    return Informacja("Wiadomość ma " + IntToStr(Dlugosc) + " znaków, a kasa przyjmuje najwyżej " +
                      IntToStr(DlugoscWiadomosci) +
                      ": należy ją skrócić. Nic nie zostało przesłane do kasy.");
  if (!cbPoZalogowaniu->Checked() && !cbPrzedParagonem->Checked() && !cbPrzedZamknieciem->Checked())
    return Informacja("Należy zaznaczyć przynajmniej jedną z opcji wyświetlania");
  if (!OdczytajNrKasyZKasyIZmienKonfigTxt()) return;
  if (!ZapiszWiadomoscDoPliku()) return;
  if (!ZmienNumerKasyWPliku(NazwyPlikow[1], NrKasyDoWywolania())) return;
  TypBCString in = String2BCString(NazwyPlikow[1]);
  NumerBledu = __ZWiad(in.data());
  if (NumerBledu != 0) {
    Dzwiek();
    ObslugaNumeruBledu("", "", false);
    return;
  }
  // The list is read again from the register.
  bOdczytZKasy->Click();
  Informacja("Przesłano wiadomość do kasy");
}

void TfWiadomosci::bOdczytZKasyClick(TObject*) {
  TCelCzynnosci Cel;
  // When Cel tests false, nothing is read and the list keeps what it showed.
  if (!Cel) return;
  if (!TworzeniePlikuWejsciowegoDlaOZK(1, NazwyPlikow[1])) {
    PokazBladZapisuPliku(NazwyPlikow[1]);
    return;
  }
  TypBCString in = String2BCString(NazwyPlikow[1]), out = String2BCString(NazwyPlikow[2]);
  NumerBledu = __OWiad(in.data(), out.data());
  if (NumerBledu != 0) {
    Dzwiek();
    ObslugaNumeruBledu("", "", false);
    return;
  }
  OdczytajWiadomosci();
}

void TfWiadomosci::bKasujClick(TObject*) {
  // With nothing selected, the first item is taken. The empty check follows, so an empty list
  // deletes nothing.
  if (mWiadomosciOdczytane->ItemIndex() < 0) mWiadomosciOdczytane->setItemIndex(0);
  if (mWiadomosciOdczytane->Items().Count() == 0)
    return Informacja("Brak wiadomości do skasowania");
  if (!ZapiszWiadomoscDoKasowaniaDoPliku()) return;
  TypBCString in = String2BCString(NazwyPlikow[1]);
  NumerBledu = __KWiad(in.data());
  if (NumerBledu != 0) {
    Dzwiek();
    ObslugaNumeruBledu("", "", false);
    return;
  }
  bOdczytZKasy->Click();
  Informacja("Skasowano wiadomość");
}
