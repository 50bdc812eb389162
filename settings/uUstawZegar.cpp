/*
 * Asks whether to set the fiscal printer's clock, taking a time from a masked edit and a date from
 * a picker. Button1Click shows a wait cursor and does the work only when TCelCzynnosci finds a
 * target. UstawZegarWKasie checks the time, then polls the register status until setting is
 * allowed or the user gives up. It sends the digits, reads the date and time back from the output
 * file and shows them in fDataGodzina. Every exit calls WlaczKlawisze, either directly or through
 * Stop.
 */
#include "settings/uUstawZegar.h"

#include <QCursor>

#include "devicelink/D2BCKonw.h"
#include "devicelink/cel_czynnosci.h"
#include "devicelink/okno_glowne.h"
#include "devicelink/raporty.h"
#include "devicelink/s_e_argu_pliki.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_komunik_konfig.h"
#include "devicelink/s_nrblad.h"
#include "devicelink/s_ozk.h"
#include "devicelink/s_ozk_pliki.h"
#include "devicelink/stan_programu.h"
#include "devicelink/statusy.h"
#include "platform/application.h"
#include "platform/keyboard.h"
#include "platform/messagebox.h"
#include "platform/sysutils.h"
#include "settings/uDataGodzina.h"

TfUstawZegar* fUstawZegar = nullptr;

namespace {
// 2004-01-01 and 2099-01-01 in the platform's day count.
constexpr TDateTime PierwszyDzien = 37987;
// The picker's limits; dates outside them cannot be chosen.
constexpr TDateTime OstatniDzien = 72686;

// Every message box here is task-modal.
int Okno(const std::string& Tekst, const std::string& Tytul, unsigned Flagi) {
  return Application->MessageBox(Tekst, Tytul, Flagi | MB_TASKMODAL);
}

// The field of an answer line, without the data-line mark of field 1.
bool Pole(const std::string& Linia, uint8_t Nr, std::string& Wynik) {
  // Converts to and from the library's string type around _NapisZawieraDana; a missing field
  // returns false and leaves Wynik unchanged.
  TypBCString l = String2BCString(Linia);
  TypBCString p{};
  if (!_NapisZawieraDana(l.data(), Nr, p.data())) return false;
  Wynik = StringBC2String(p);
  if (Nr == 1 && !Wynik.empty() && Wynik[0] == '$') Wynik.erase(0, 1);
  return true;
}
}  // namespace

TfUstawZegar::TfUstawZegar() {
  fUstawZegar = this;
  setName("fUstawZegar");
  setCaption("Inicjowanie zegara drukarki fiskalnej");
  setClientSize(360, 170);
  setPosition(poMainFormCenter);
  setKeyPreview(true);

  Label1 = new TLabel(this);
  Label1->setName("Label1");
  Label1->SetBounds(16, 12, 328, 20);
  Label2 = new TLabel(this);
  Label2->setName("Label2");
  Label2->SetBounds(16, 48, 70, 20);
  Label3 = new TLabel(this);
  Label3->setName("Label3");
  Label3->SetBounds(16, 84, 70, 20);

  meZegar = new TMaskEdit(this);
  meZegar->setName("meZegar");
  meZegar->SetBounds(96, 44, 60, 24);
  // Two hour digits, a colon and two minute digits; meZegarKeyPress narrows each digit further.
  meZegar->setEditMask("!90:00;1;_");
  meZegar->setMaxLength(5);
  meZegar->setTextProp("00:00");
  meZegar->OnKeyDown = [this](TObject* s, uint16_t& k) { meZegarKeyDown(s, k); };
  meZegar->OnKeyPress = [this](TObject* s, char& k) { meZegarKeyPress(s, k); };

  dtDate = new TDateTimePicker(this);
  dtDate->setName("dtDate");
  dtDate->SetBounds(96, 80, 248, 24);
  dtDate->setDateFormat(dfLong);
  dtDate->setMinDate(PierwszyDzien);
  dtDate->setMaxDate(OstatniDzien);
  dtDate->OnKeyDown = [this](TObject* s, uint16_t& k) { dtDateKeyDown(s, k); };

  Button1 = new TButton(this);
  Button1->setName("Button1");
  Button1->setCaption("&Tak");
  Button1->SetBounds(86, 124, 88, 30);
  Button1->setDefault(true);
  Button1->setModalResult(mrYes);
  Button1->OnClick = [this](TObject* s) { Button1Click(s); };

  Button2 = new TButton(this);
  Button2->setName("Button2");
  Button2->setCaption("&Nie");
  Button2->SetBounds(186, 124, 88, 30);
  Button2->setModalResult(mrNo);
  Button2->setCancel(true);
  Button2->OnClick = [this](TObject* s) { Button2Click(s); };
}

void TfUstawZegar::FormCreate(TObject*) {
  setCaption("Inicjowanie zegara");
  Label1->setCaption("Czy zainicjować zegar?");
  Label2->setCaption("Godzina:");
  Label3->setCaption("Data:");
  Button1->setCaption("Tak");
  Button2->setCaption("Nie");
}

void TfUstawZegar::FormActivate(TObject*) {
  meZegar->SetFocus();
}

void TfUstawZegar::FormKeyDown(TObject*, uint16_t& Key) {
  if (Key == VK_ESCAPE) {
    Key = 0;
    Close();
  }
}

void TfUstawZegar::Button2Click(TObject*) {
  Close();
}

void TfUstawZegar::meZegarKeyDown(TObject*, uint16_t& Key) {
  if (Key == VK_RETURN) {
    Key = 0;
    // Enter in the time field, and likewise in the date picker, acts as a press of Tak.
    Button1->click();
  }
}

void TfUstawZegar::dtDateKeyDown(TObject*, uint16_t& Key) {
  if (Key == VK_RETURN) {
    Key = 0;
    Button1->click();
  }
}

// Only times from 00:00 to 23:59 can be typed.
void TfUstawZegar::meZegarKeyPress(TObject*, char& Key) {
  const std::string Tekst = meZegar->EditText();
  // SelStart is the caret position in "HH:MM": 0 and 1 are the hour digits and 3 is the minute
  // tens, while 4 takes any digit the mask allows. Example: with "19:30" and the caret at 0,
  // typing '2' blanks the second digit to give "1_:30" and moves the caret back, and then the '2'
  // lands, giving "2_:30", so 29 can never appear.
  switch (meZegar->SelStart()) {
    case 0:
      if (Key < '0' || Key > '2') {
        Key = 0;
      } else if (Key == '2' && Tekst.size() > 1 && Tekst[1] >= '4' && Tekst[1] <= '9') {
        std::string Nowy = Tekst;
        Nowy[1] = '_';
        meZegar->setEditText(Nowy);
        meZegar->setSelStart(0);
      }
      break;
    case 1:
      // After a leading '2', the second hour digit is limited to 0 to 3.
      if (!Tekst.empty() && Tekst[0] == '2' && (Key < '0' || Key > '3')) Key = 0;
      break;
    case 3:
      if (Key < '0' || Key > '5') Key = 0;
      break;
    default:
      break;
  }
}

void TfUstawZegar::Button1Click(TObject*) {
  const TUslugiOknaGlownego* o = OknoGlowneUslugi();
  // Afterwards the main window's cursor is restored, or the form's own cursor when there is no
  // main window.
  const QCursor KursorOknaGlownego = o ? o->Kursor() : cursor();
  setCursor(Qt::WaitCursor);
  if (TCelCzynnosci Cel; Cel) UstawZegarWKasie();
  setCursor(KursorOknaGlownego);
}

void TfUstawZegar::UstawZegarWKasie() {
  // ZegarUstawiony stays false on every early exit; only the success path sets it true.
  ZegarUstawiony = false;
  auto Stop = [] { WlaczKlawisze(); };

  const std::string Czas = meZegar->EditText();
  int Godzina = 0, Minuta = 0;
  // The text must give numbers at positions 0 and 3 that lie within 0 to 23 and 0 to 59; a digit
  // left as "_" makes TryStrToInt fail.
  if (Czas.size() < 5 || !TryStrToInt(Czas.substr(0, 2), Godzina) ||
      !TryStrToInt(Czas.substr(3, 2), Minuta) || Godzina < 0 || Godzina > 23 || Minuta < 0 ||
      Minuta > 59) {
    Dzwiek();
    Okno("Godzina jest ustawiona niewłaściwie", "Błąd", MB_ICONERROR);
    return Stop();
  }

  // The date goes through "yy:mm:dd", so only the two-digit year reaches the register: yy 25, mm
  // 03 and dd 07 give Rok 25, Miesiac 3 and Dzien 7.
  const std::string Data = FormatDateTime("yy:mm:dd", dtDate->Date());
  const int Rok = StrToInt(Data.substr(0, 2));
  const int Miesiac = StrToInt(Data.substr(3, 2));
  const int Dzien = StrToInt(Data.substr(6, 2));

  Button1->setEnabled(false);
  uint8_t S1 = 0, S2 = 0, S3 = 0, S4 = 0;
  // Each pass reads the status, and a failed read ends the attempt. When bit 0x10 of S2 is clear,
  // the clock is reported as already set. When bit 0x08 of S1 is clear, the checks of S4 bit 0x20
  // and S3 bit 0x02 are skipped; each of those checks offers a retry, which waits in
  // PrzerwaMiedzyOdczytamiStatusu before reading again.
  for (;;) {
    if (!OdczytajStatus(S1, S2, S3, S4)) return Stop();
    if (!(S2 & 0x10)) {
      Dzwiek();
      Okno("Zainicjowanie zegara jest niemożliwe.\r     Zegar jest już zainicjowany.    ", "Błąd",
           MB_ICONINFORMATION);
      return Stop();
    }
    if (!(S1 & 0x08)) break;
    if (!(S4 & 0x20)) {
      if (Okno("  Zainicjowanie zegara jest niemożliwe.  \rZwora serwisowa jest w pozycji "
               "normalnej.\r   Czy sprawdzić stan zwory ponownie?   ",
               "Uwaga", MB_YESNO | MB_ICONWARNING) == IDYES) {
        PrzerwaMiedzyOdczytamiStatusu();
        continue;
      }
      return Stop();
    }
    if (S3 & 0x02) {
      if (Okno("  Zainicjowanie zegara jest niemożliwe.  \r                 Brak papieru.\r       "
               "Czy sprawdzić ponownie?",
               "Błąd", MB_YESNO | MB_ICONERROR) == IDYES) {
        PrzerwaMiedzyOdczytamiStatusu();
        continue;
      }
      return Stop();
    }
    break;
  }
  // The printer failure and low battery bits are checked only once, after the loop, with no retry.
  if (S3 & 0x04) {
    Dzwiek();
    Okno("Awaria drukarki.", "Błąd", MB_ICONERROR);
    return Stop();
  }
  if (S3 & 0x08) {
    Dzwiek();
    WlaczKlawisze();
    Okno("Niskie napięcie baterii na pakiecie głównym", "Błąd", MB_ICONERROR);
    return Stop();
  }

  ZegarUstawiony = false;
  // Each value goes as two decimal digits: 09:45 gives 0, 9, 4, 5.
  if (!UstawZegar(Rok / 10, Rok % 10, Miesiac / 10, Miesiac % 10, Dzien / 10, Dzien % 10,
                  Godzina / 10, Godzina % 10, Minuta / 10, Minuta % 10))
    return Stop();

  // The request file is built for the register's number; __OZegar takes NazwyPlikow[1] as input
  // and NazwyPlikow[2] as output.
  TworzIn(NrKasyDoWywolania());
  TypBCString in = String2BCString(NazwyPlikow[1]);
  TypBCString out = String2BCString(NazwyPlikow[2]);
  NumerBledu = __OZegar(in.data(), out.data());
  if (NumerBledu != WartoscNumeruBledu(OK)) {
    Dzwiek();
    ObslugaNumeruBledu(NazwyPlikow[1], NazwyPlikow[2], false);
    return Stop();
  }

  int32_t Plik = 0;
  // An output file that opens must start with a valid header; otherwise it is closed and reported
  // as a format error.
  if (_OtwartoPlik(&Plik, out.data(), 3)) {
    if (!OdczytajNaglowekZPliku(Plik)) {
      _ZamknieciePliku(&Plik);
      NumerBledu = WartoscNumeruBledu(NiepoprawnyFormatPlikuWejsciowego);
      ObslugaNumeruBledu("", "", false);
      return Stop();
    }
    // NumerBledu starts as a format error and becomes OK only when the first data line yields both
    // fields, so an empty file or a short line is reported as a bad format.
    NumerBledu = WartoscNumeruBledu(NiepoprawnyFormatPlikuWejsciowego);
    TypBCString Linia{};
    bool Koniec = false;
    std::string DataKasy, CzasKasy;
    if (_OdczytanoZPlikuLinieDanych(Plik, Linia.data(), &Koniec) && !Koniec) {
      const std::string l = StringBC2String(Linia);
      if (Pole(l, 1, DataKasy) && Pole(l, 2, CzasKasy)) {
        fDataGodzina->lCzas->setCaption("Godzina:" + CzasKasy);
        // The register gives a two-digit year, which is shown with "20" in front.
        fDataGodzina->lData->setCaption("Data:20" + DataKasy);
        NumerBledu = WartoscNumeruBledu(OK);
      }
    }
    _ZamknieciePliku(&Plik);
    if (NumerBledu != WartoscNumeruBledu(OK)) {
      ObslugaNumeruBledu("", "", false);
      return Stop();
    }
  } else {
    // The clock was set; only its read-back is missing, so old labels must not pass for it.
    fDataGodzina->lCzas->setCaption("Godzina:");
    fDataGodzina->lData->setCaption("Data:");
  }

  ZegarUstawiony = true;
  const TUslugiOknaGlownego* o = OknoGlowneUslugi();
  // The cursor is reset before the modal date window opens, so that window is not shown under the
  // wait cursor; Button1Click restores its saved cursor afterwards.
  setCursor(o ? o->Kursor() : QCursor(Qt::ArrowCursor));
  Dzwiek();
  fDataGodzina->ShowModal();
  Button1->setEnabled(true);
  WlaczKlawisze();
}
