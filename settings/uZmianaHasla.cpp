#include "settings/uZmianaHasla.h"

#include "devicelink/D2BCKonw.h"
#include "devicelink/cel_czynnosci.h"
#include "devicelink/identyfikacja.h"
#include "devicelink/okno_glowne.h"
#include "devicelink/s_e_argu_pliki.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_komunik_konfig.h"
#include "devicelink/s_nrblad.h"
#include "devicelink/stan_programu.h"
#include "platform/application.h"
#include "platform/datafields.h"
#include "platform/datatext.h"
#include "platform/fileutils.h"
#include "platform/localeformat.h"
#include "platform/messagebox.h"
#include "platform/shell.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"
#include "settings/operacje_kasy.h"
#include "settings/plik_zadania_modemu.h"

TfZmianaHasla* fZmianaHasla = nullptr;

namespace {
constexpr const char* PlikHistorii = "modhaslo.log";
constexpr const char* PlikZadania = "modhaslo.in";
constexpr int RodzajModem = 2;
constexpr int RodzajLAN = 5;

// The history file; lines end with CR LF. The lines are added to what the file holds and the
// whole replaces it at the close, owner-only from its creation: a failed write leaves the history
// as it was.
class THistoria {
 public:
  THistoria() {
    if (FileExists(PlikHistorii) && !ReadFileBytes(PlikHistorii, tresc_))
      throw EInOutError("Nie można otworzyć pliku " + std::string(PlikHistorii));
  }
  void Dopisz(const std::string& Linia) { tresc_ += Linia + "\r\n"; }
  // Each line of a KONFIG.TXT copy, its passwords masked.
  void DopiszKonfig(const std::string& Plik) {
    std::vector<std::string> Linie;
    if (!ReadTextLines(Plik, Linie)) throw EInOutError("Nie można odczytać pliku " + Plik);
    for (const auto& l : Linie) Dopisz(MaskujHasloWLiniiKonfig(l));
  }
  void Zamknij() {
    if (!ReplaceFileBytes(PlikHistorii, tresc_))
      throw EInOutError("Błąd zapisu do pliku " + std::string(PlikHistorii));
  }
  // After a step that failed once the modem holds the new password: the lines of the change
  // gathered so far are kept; the step's own error is the one the user hears of.
  void ZamknijPoBledzie() { (void)ReplaceFileBytes(PlikHistorii, tresc_); }

 private:
  std::string tresc_;
};

TMaskEdit* PoleHasla(QWidget* Rodzic, const std::string& Nazwa, int Gora) {
  auto* e = new TMaskEdit(Rodzic);
  e->setName(Nazwa);
  e->SetBounds(200, Gora, 100, 24);
  e->setEditMask("cccccccc;1;_");
  e->setMaxLength(8);
  e->setPasswordChar('*');
  // The password goes to KONFIG.TXT: a character 852 lacks is refused as it comes.
  ShowAsDataText(e);
  return e;
}

TLabel* Etykieta(QWidget* Rodzic, const std::string& Tekst, int Gora) {
  auto* l = new TLabel(Rodzic);
  l->setCaption(Tekst);
  l->SetBounds(16, Gora + 4, 180, 17);
  return l;
}
}  // namespace

std::string MaskujHasloWLiniiKonfig(const std::string& Linia) {
  const size_t Tab1 = Linia.find('\t');
  if (Tab1 == std::string::npos) return Linia;
  const std::string Port = Linia.substr(Tab1 + 1, Linia.find('\t', Tab1 + 1) - Tab1 - 1);
  const size_t Mux = Port.find(":MUX");
  if (Mux == std::string::npos || Mux + 4 >= Port.size()) return Linia;
  const char Rodzaj = Port[Mux + 4];
  const int Kawalek = Rodzaj == '2' ? 1 : Rodzaj == '5' ? 4 : -1;
  if (Kawalek < 0) return Linia;
  // Start of field 5, the modem or LAN part.
  size_t Poczatek = 0;
  for (int i = 1; i < 5; ++i) {
    Poczatek = Linia.find('\t', Poczatek);
    if (Poczatek == std::string::npos) return Linia;
    ++Poczatek;
  }
  size_t Koniec = Linia.find('\t', Poczatek);
  if (Koniec == std::string::npos) Koniec = Linia.size();
  size_t Od = Poczatek;
  for (int i = 0; i < Kawalek; ++i) {
    Od = Linia.find(':', Od);
    if (Od == std::string::npos || Od >= Koniec) return Linia;
    ++Od;
  }
  size_t Do = Linia.find(':', Od);
  if (Do == std::string::npos || Do > Koniec) Do = Koniec;
  std::string Wynik = Linia;
  Wynik.replace(Od, Do - Od, "********");
  return Wynik;
}

TfZmianaHasla::TfZmianaHasla() {
  fZmianaHasla = this;
  setName("fZmianaHasla");
  setCaption("Zmiana hasła autoryzującego");
  setClientSize(320, 170);
  Label1 = Etykieta(this, "Aktualne hasło (8 znaków)", 16);
  mePoprzednie = PoleHasla(this, "mePoprzednie", 16);
  Label2 = Etykieta(this, "Nowe hasło (8 znaków)", 50);
  meNowe1 = PoleHasla(this, "meNowe1", 50);
  Label3 = Etykieta(this, "Powtórz nowe hasło", 84);
  meNowe2 = PoleHasla(this, "meNowe2", 84);
  bZapiszDoModemuKasowego = new TButton(this);
  bZapiszDoModemuKasowego->setName("bZapiszDoModemuKasowego");
  bZapiszDoModemuKasowego->setCaption("&Zapisz");
  bZapiszDoModemuKasowego->SetBounds(16, 124, 130, 30);
  bZapiszDoModemuKasowego->OnClick = [this](TObject* s) { bZapiszDoModemuKasowegoClick(s); };
  bbHistoria = new TButton(this);
  bbHistoria->setName("bbHistoria");
  bbHistoria->setCaption("Historia zmian");
  bbHistoria->SetBounds(170, 124, 130, 30);
  bbHistoria->OnClick = [this](TObject* s) { bbHistoriaClick(s); };
}

void TfZmianaHasla::FormShow(TObject*) {
  mePoprzednie->Clear();
  meNowe1->Clear();
  meNowe2->Clear();
}

bool TworzPlikDlaZmianyHasla(const std::string& Haslo, uint8_t NrKasy) {
  return TworzPlikZadaniaModemu(PlikZadania, Haslo, NrKasy);
}

bool SprawdzAktualneHaslo(const std::string& Haslo) {
  TextFileReader Plik;
  if (!Plik.Open("konfig.txt")) throw EInOutError("Nie można odczytać pliku konfig.txt");
  // The line of the register the page shows, wherever it stands in the file; the password is in
  // its modem or LAN field.
  std::string Pole5;
  const std::string Linia = LiniaHaslaStrony();
  if (Linia.empty()) {
    // A connection with no line yet gets the page's password in its line once its register
    // has told its number.
    const TUslugiOknaGlownego* o = OknoGlowneUslugi();
    if (!o) return false;
    const TStronaKomunikacji s = o->StronaKomunikacji();
    return Haslo == (s.Mux == RodzajLAN ? s.HasloLAN : s.HasloModemu);
  }
  if (!PoleLinii(Linia, 5, Pole5)) return false;
  return (":" + Pole5 + ":").find(":" + Haslo + ":") != std::string::npos;
}

bool TfZmianaHasla::SprawdzPola() {
  auto Odmowa = [](const std::string& Tekst, unsigned Modalnosc = MB_TASKMODAL) {
    Application->MessageBox(Tekst, "Informacja", MB_ICONWARNING | Modalnosc);
    return false;
  };
  const std::string Aktualne = mePoprzednie->Text();
  if (!SprawdzAktualneHaslo(Aktualne))
    return Odmowa("Aktualne hasło niezgodne z hasłem w pliku konfig.txt");
  if (Aktualne.size() != 8)
    return Odmowa("Aktualne hasło wprowadzone niepoprawnie.\rDługość hasła różna od 8 znaków.");
  for (TMaskEdit* e : {meNowe1, meNowe2})
    if (Trim(e->Text()).size() != 8)
      return Odmowa("Nowe hasło wprowadzone niepoprawnie.\rDługość hasła różna od 8 znaków.");
  if (meNowe1->Text() != meNowe2->Text())
    return Odmowa("Nowe hasło wprowadzone niepoprawnie.", MB_APPLMODAL);
  // KONFIG.TXT keeps the password between ":" separators of a TAB-separated line: the modem
  // must never get one that the file cannot hold.
  for (char z : meNowe1->Text())
    if (z == ':' || static_cast<unsigned char>(z) < 32)
      return Odmowa(
          "Nowe hasło wprowadzone niepoprawnie.\rHasło nie może zawierać znaku „:” ani "
          "znaków sterujących (np. tabulatora).");
  if (meNowe1->Text() == Aktualne)
    return Odmowa("Nie ma potrzeby wprowadzania niezmienionego hasła.");
  return true;
}

void TfZmianaHasla::Polacz(int RodzajPolaczenia, const std::string& Haslo) {
  Application->MessageBox(
      RodzajPolaczenia == RodzajModem
          ? "Zapisano nowe hasło do modemu kasowego.\rNastąpi teraz ponowne nawiązanie "
            "połączenia modemowego."
          : "Zapisano nowe hasło do multipleksera LAN\rNastąpi teraz ponowne nawiązanie "
            "połączenia.",
      "Informacja", MB_ICONINFORMATION | MB_TASKMODAL);
  Hide();
  if (TUslugiOknaGlownego* o = OknoGlowneUslugi())
    o->PolaczZNowymHaslem(RodzajPolaczenia == RodzajModem, Haslo);
}

void TfZmianaHasla::bZapiszDoModemuKasowegoClick(TObject*) {
  if (!FieldsFitDataLines(this)) return;
  if (!SprawdzPola()) return;
  const std::string Nowe = meNowe1->Text();
  THistoria Historia;
  if (!KopiaZapasowa("konfig.txt"))
    throw EInOutError("Nie można zrobić kopii zapasowej pliku konfig.txt");
  bool Zapisano = false;
  {
    // The modem the page shows, which the reconnect below dials with the new password.
    TCelCzynnosci Cel;
    if (Cel && TworzPlikDlaZmianyHasla(Nowe, Cel.NrKasy())) {
      WywolajZapis(__ModHaslo, PlikZadania);
      // The request file holds the new password: it goes as soon as the library has read it.
      DeleteFile(PlikZadania);
      Zapisano = NumerBledu == WartoscNumeruBledu(OK);
      if (!Zapisano) ObslugaNumeruBledu("", "", false);
    }
  }
  if (Zapisano) {
    try {
      Historia.Dopisz("*** ZMIANA HASŁA W MODEMIE KASOWYM/MULTIPLEKSERZE LAN ***");
      Historia.Dopisz("*** " + NowShortDateLongTime() + " ***");
      Historia.Dopisz("***PLIK KONFIG.TXT PRZEZ ZMIANĄ HASŁA***");
      Historia.DopiszKonfig(NazwaKopiiZapasowej("konfig.txt"));
      const TUslugiOknaGlownego* o = OknoGlowneUslugi();
      const int Rodzaj = o ? o->StronaKomunikacji().Mux : -1;
      if (Rodzaj == RodzajModem || Rodzaj == RodzajLAN) Polacz(Rodzaj, Nowe);
      Historia.Dopisz("*** PLIK KONFIG.TXT PO ZMIANIE HASŁA ***");
      Historia.DopiszKonfig("konfig.txt");
    } catch (...) {
      Historia.ZamknijPoBledzie();
      throw;
    }
  }
  Historia.Zamknij();
  Close();
}

void TfZmianaHasla::bbHistoriaClick(TObject*) {
  Dzwiek();
  if (FileExists(PlikHistorii))
    OpenInTextEditor(PlikHistorii);
  else
    Application->MessageBox("Brak pliku historii (modhaslo.log)", "Informacja",
                            MB_ICONINFORMATION | MB_TASKMODAL);
}
