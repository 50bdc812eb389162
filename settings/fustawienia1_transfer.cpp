// The four buttons of the older models' settings window: files to window, window to files, and
// the settings data sets between the register and the files through the main window's data page.
#include "devicelink/identyfikacja.h"
#include "devicelink/okno_glowne.h"
#include "devicelink/s_e_argu_pliki.h"
#include "devicelink/s_komunik.h"
#include "platform/application.h"
#include "platform/datafields.h"
#include "platform/messagebox.h"
#include "platform/sysutils.h"
#include "settings/fustawienia1.h"
#include "settings/fustawienia1_rekord.h"
#include "zorpi/exports.h"

namespace {

bool Obslugiwany(int Typ) {
  for (int t : {100, 101, 102, 103, 104, 107, 109, 110, 116, 121, 122, 123, 126, 146})
    if (t == Typ) return true;
  return false;
}

// Rows of the register number, feeds, discount and markup in each grid (0: the grid has none).
struct TWierszeLiczb {
  int NrKasy, Wiersz, Rabat, Narzut;
};
constexpr TWierszeLiczb WierszeLiczb[IloscModeli] = {{2, 4, 5, 6},     // Tavi
                                                     {1, 3, 4, 5},     // Pemu
                                                     {1, 4, 6, 0},     // Nuvo
                                                     {2, 0, 37, 38},   // Xeq
                                                     {2, 4, 26, 27}};  // Kestr

// The data page's choice while the settings go through it, put back on every way out.
class TWyborNaCzasTransferu {
 public:
  TWyborNaCzasTransferu(TUslugiOknaGlownego& o, const TWyborDanych& w)
      : o_(o), zapamietany_(o.WyborDanych()) {
    o_.UstawWyborDanych(w);
  }
  ~TWyborNaCzasTransferu() { o_.UstawWyborDanych(zapamietany_); }
  TWyborNaCzasTransferu(const TWyborNaCzasTransferu&) = delete;
  TWyborNaCzasTransferu& operator=(const TWyborNaCzasTransferu&) = delete;

 private:
  TUslugiOknaGlownego& o_;
  TWyborDanych zapamietany_;
};

}  // namespace

void TfUstawienia::bOdczytajZPlikuClick(TObject*) {
  OdczytajUstawieniaZPlikow();
  WpiszUstawieniaDoOkien();
  cbTypKasy->setItemIndex(ModelTypuKasy(TypINrKasy[1]));
  cbTypKasyChange(this);
  // The save run in memory on what was read: it asks of every line it would not write back.
  ProbaZapisuPoOdczycie([this] { ZapiszDoPliku(); });
}

void TfUstawienia::WezSiatke(TModelKasy Model) {
  TExtStringGrid* g = menu_[Model];
  g->ExpandAll();
  const TWierszeLiczb& l = WierszeLiczb[Model];
  // The four numbers: in the Tavi and Pemu grids a value that is no number stops the saving; in
  // the others it ends the taking of the numbers.
  const int Wiersze[] = {l.NrKasy, l.Wiersz, l.Rabat, l.Narzut};
  const int Od[] = {1, 1, 0, 0};
  const int Do[] = {99, 9, 99, 99};
  int Wartosci[4] = {-1, -1, -1, -1};
  for (int i = 0; i < 4; ++i) {
    if (Wiersze[i] == 0) continue;
    const std::string t = Trim(g->Cells(2, Wiersze[i]));
    if (!TryStrToInt(t, Wartosci[i])) {
      Wartosci[i] = -1;
      if (Model == mkTavi || Model == mkPemu) {
        g->ContractAll();
        throw EConvertError("Niepoprawna wartość „" + t + "” w wierszu " + g->Cells(1, Wiersze[i]) +
                            ".");
      }
      break;
    }
  }
  for (const TWiazanie& w : WiazaniaMenu(Model)) {
    const bool Liczba = w.Pole == TPoleUstawien::NrKasy || w.Pole == TPoleUstawien::Wiersz ||
                        w.Pole == TPoleUstawien::Rabat || w.Pole == TPoleUstawien::Narzut;
    if (!Liczba) WezTekstPola(Model, w, g->Cells(2, w.Wiersz));
  }
  g->ContractAll();
  TUstawienia& u = Ustawienia;
  const auto W = [&](int i) { return Wartosci[i] >= Od[i] && Wartosci[i] <= Do[i]; };
  if (W(0)) u.NrKasy = static_cast<uint16_t>(Wartosci[0]);
  if (W(1)) u.Wiersz = static_cast<uint8_t>(Wartosci[1]);
  if (W(2)) u.Rabat = static_cast<uint8_t>(Wartosci[2]);
  if (W(3)) u.Narzut = static_cast<uint8_t>(Wartosci[3]);
}

bool TfUstawienia::ZapiszDoPliku() {
  WezSiatke(WybranyModel());
  return ZapiszUstawieniaDoPlikow();
}

void TfUstawienia::KlawZapiszClick(TObject*) {
  if (!FieldsFitDataLines(this)) return;
  ZapiszDoPliku();
}

void TfUstawienia::Transfer(bool Zapis) {
  if (Zapis && !ZapiszDoPliku()) return;
  _UstawieniePozostawiacOtwartyPortSzeregowy(true);
  uint8_t Typ = 0, Grupa = 0;
  if (!OdczytajTypUrzadzenia(Typ, Grupa, false)) return;
  if (!Obslugiwany(Typ)) {
    Dzwiek();
    Application->MessageBox("Podłączone urządzenie nie jest obsługiwane", "Błąd",
                            MB_OK | MB_ICONERROR | MB_TASKMODAL);
    return;
  }
  TUslugiOknaGlownego* o = OknoGlowneUslugi();
  if (!o) return;
  TWyborDanych w;
  for (int i : {7, 8, 9, 11, 12, 19}) w.Wiersze[i] = true;
  w.Wiersze[10] = Typ != 100 && Typ != 101;
  w.Ostrzegaj = false;
  w.Operacja = Zapis ? 1 : 0;
  {
    TWyborNaCzasTransferu Wybor(*o, w);
    o->Kliknij(TKlawiszOknaGlownego::OdczytZapisKasowanie);
  }
  if (!Zapis) bOdczytajZPlikuClick(this);
}

void TfUstawienia::bOdczytZKasyClick(TObject*) {
  Transfer(false);
}

void TfUstawienia::bZapisDoKasyClick(TObject*) {
  if (!FieldsFitDataLines(this)) return;
  Transfer(true);
}
