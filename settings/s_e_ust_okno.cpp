/*
 * Builds the old settings form in code and fills it from the loaded settings tables. The
 * constructor makes the page control and its two tab sheets, has each page builder lay out its
 * controls from the top down with small helpers, and adds the close button. WpiszUstawienia copies
 * the global tables and the passed numbers into the controls. PokazOknoUstawien makes the form
 * when there is none, then runs the loader, which fills the form, and shows it modally.
 */
#include "settings/s_e_ust_okno.h"

#include <string>

#include "devicelink/okno_glowne.h"
#include "editors/okno_jednej_liczby.h"
#include "platform/datatext.h"
#include "platform/sysutils.h"

// QPointer turns null when the form is destroyed, so the loader's check of it skips the controls
// and PokazOknoUstawien makes a new form.
QPointer<TOknoEdUstawienia> OknoEdUstawienia;

namespace {

constexpr int KolumnyCheckow = 8;

template <size_t N>
void Checkboxy(TGroupBox* Grupa, const std::string& Nazwa, std::array<TCheckBox*, N>& cb) {
  // Element 0 of the array gets no box and stays null; check k stands for file line k.
  for (size_t k = 1; k < N; ++k) {
    cb[k] = new TCheckBox(Grupa);
    cb[k]->setName(Nazwa + std::to_string(k));
    cb[k]->setCaption(std::to_string(k));
    const int i = static_cast<int>(k) - 1;
    // Eight boxes a row, 75 px apart, with rows 24 px apart: k = 10 gives i = 9, column 1, row 1,
    // at x 87, y 44.
    cb[k]->SetBounds(12 + (i % KolumnyCheckow) * 75, 20 + (i / KolumnyCheckow) * 24, 60, 20);
  }
}

// The height of a group of n check boxes.
int WysokoscCheckow(int n) {
  // Rows are rounded up: 24 boxes make 3 rows, 28 + 72 = 100 px; 16 boxes make 2 rows, 76 px.
  return 28 + (n + KolumnyCheckow - 1) / KolumnyCheckow * 24;
}

TGroupBox* Grupa(QWidget* Rodzic, const std::string& Nazwa, const std::string& Tytul, int Gora,
                 int Wysokosc) {
  auto* g = new TGroupBox(Rodzic);
  g->setName(Nazwa);
  g->setCaption(Tytul);
  g->SetBounds(8, Gora, 616, Wysokosc);
  return g;
}

TSpinEdit* Spin(QWidget* Rodzic, const std::string& Nazwa, int Min, int Max, int x, int y,
                int Szerokosc) {
  auto* s = new TSpinEdit(Rodzic);
  s->setName(Nazwa);
  s->setMinValue(Min);
  s->setMaxValue(Max);
  s->SetBounds(x, y, Szerokosc, 22);
  return s;
}

// A label and its number edit on one line; the label takes SzerokoscEtykiety pixels.
TSpinEdit* Liczba(QWidget* Rodzic, const std::string& Nazwa, const std::string& Etykieta, int x,
                  int y, int SzerokoscEtykiety, int Szerokosc, int Min, int Max, int Wartosc) {
  auto* l = new TLabel(Rodzic);
  l->setCaption(Etykieta);
  l->SetBounds(x, y + 3, SzerokoscEtykiety, 17);
  TSpinEdit* s = Spin(Rodzic, Nazwa, Min, Max, x + SzerokoscEtykiety + 4, y, Szerokosc);
  s->setValueProp(Wartosc);
  return s;
}

template <size_t N>
void Zaznacz(std::array<TCheckBox*, N>& cb, const std::array<bool, N>& Tablica) {
  for (size_t k = 1; k < N; ++k) cb[k]->setCheckedProp(Tablica[k]);
}

}  // namespace

TOknoEdUstawienia::TOknoEdUstawienia(QWidget* Wlasciciel) : TForm(Wlasciciel) {
  setName("OknoEdUstawienia");
  setCaption("Edycja ustawień");
  setClientSize(632, 520);

  pcUstawienia = new TPageControl(this);
  pcUstawienia->setName("pcUstawienia");
  pcUstawienia->SetBounds(0, 0, 632, 474);
  tsGlowne = new TTabSheet(pcUstawienia);
  tsGlowne->setName("tsGlowne");
  tsGlowne->setCaption("Główne");
  tsRozszerzone = new TTabSheet(pcUstawienia);
  tsRozszerzone->setName("tsRozszerzone");
  tsRozszerzone->setCaption("Rozszerzone");
  // Both builders place controls on the tab sheets, so the sheets must be made first.
  UtworzStroneGlowna();
  UtworzStroneRozszerzona();
  pcUstawienia->setActivePageIndex(0);

  bZamknij = new TButton(this);
  bZamknij->setName("bZamknij");
  bZamknij->setCaption("Zamknij");
  bZamknij->SetBounds(536, 484, 88, 28);
  bZamknij->OnClick = [this](TObject* s) { bZamknijClick(s); };
}

void TOknoEdUstawienia::UtworzStroneGlowna() {
  gbBajty =
      Grupa(tsGlowne, "gbBajty", "Bity ustawień (bajty.txt)", 8, WysokoscCheckow(IloscCheckow1));
  Checkboxy(gbBajty, "cbBajty", cbBajty);

  // Number rows start 10 px below the bits group and step down 30 px each.
  int y = gbBajty->y() + gbBajty->height() + 10;
  seNrKasy = Liczba(tsGlowne, "seNrKasy", "Numer kasy", 12, y, 180, 70, 1, 99, 1);
  seSygnal = Liczba(tsGlowne, "seSygnal", "Odstęp sygnału paragonu", 300, y, 230, 80, 0, 65535, 0);
  y += 30;
  seRabat = Liczba(tsGlowne, "seRabat", "Maksymalny rabat [%]", 12, y, 180, 70, 0, 100, 0);
  seMaksParagon = Liczba(tsGlowne, "seMaksParagon", "Maksymalna kwota paragonu", 300, y, 230, 80, 0,
                         99999999, 0);
  y += 30;
  seNarzut = Liczba(tsGlowne, "seNarzut", "Maksymalny narzut [%]", 12, y, 180, 70, 0, 100, 0);
  seMaksSzuflada = Liczba(tsGlowne, "seMaksSzuflada", "Maksymalna kwota w szufladzie", 300, y, 230,
                          80, 0, 99999999, 0);
  y += 30;
  // The range 1-9 and the default 3 match the loader's paper-feed limits and TLiczbyUstawien's
  // default.
  seWysuwy = Liczba(tsGlowne, "seWysuwy", "Liczba wysuwów po wydruku", 12, y, 180, 70, 1, 9, 3);
  y += 36;

  gbPrzedrostki = Grupa(tsGlowne, "gbPrzedrostki", "Przedrostki kodów kreskowych", y, 84);
  // Prefixes 1-3 fill the left half and 4-6 the right. k is the place within a half, so i = 5
  // gives k = 1 at x 394, and each half's label is made at k = 0.
  for (int i = 1; i <= 6; ++i) {
    const bool Ilosc = i <= 3;
    const int x = Ilosc ? 12 : 324;
    const int k = (i - 1) % 3;
    if (k == 0) {
      auto* l = new TLabel(gbPrzedrostki);
      l->setCaption(Ilosc ? "kody z ilością" : "kody z ceną");
      l->SetBounds(x, 22, 200, 17);
    }
    sePrzedrostek[i] =
        Spin(gbPrzedrostki, "sePrzedrostek" + std::to_string(i), 0, 99, x + k * 70, 44, 60);
  }
  // The 84 px of the prefix group plus a 10 px gap.
  y += 94;

  rgSzybkosc = new TRadioGroup(tsGlowne);
  rgSzybkosc->setName("rgSzybkosc");
  rgSzybkosc->setCaption("Szybkość transmisji [b/s]");
  rgSzybkosc->SetBounds(8, y, 616, 52);
  rgSzybkosc->setColumns(4);
  // The item order is the index WpiszUstawienia computes from the two speed bits.
  for (const char* s : {"9600", "19200", "28800", "57600"}) rgSzybkosc->Items().Add(s);
  rgSzybkosc->setItemIndex(0);
}

void TOknoEdUstawienia::UtworzStroneRozszerzona() {
  int y = 8;
  gbDBajty = Grupa(tsRozszerzone, "gbDBajty", "Bity ustawień D (dbajty.txt)", y,
                   WysokoscCheckow(IloscCheckow2));
  Checkboxy(gbDBajty, "cbDBajty", cbDBajty);
  y += gbDBajty->height() + 4;
  gbDNBajty = Grupa(tsRozszerzone, "gbDNBajty", "Bity ustawień DN (dnbajty.txt)", y,
                    WysokoscCheckow(IloscCheckow3));
  Checkboxy(gbDNBajty, "cbDNBajty", cbDNBajty);
  y += gbDNBajty->height() + 4;
  gbDKBajty = Grupa(tsRozszerzone, "gbDKBajty", "Bity ustawień DK (dkbajty.txt)", y,
                    WysokoscCheckow(IloscCheckow4));
  Checkboxy(gbDKBajty, "cbDKBajty", cbDKBajty);
  y += gbDKBajty->height() + 4;

  gbKarta = Grupa(tsRozszerzone, "gbKarta", "Karta rabatowa (kartrab.txt)", y, 108);
  // The upper limits 13, 6, 13, 6 and 18 are the ones the loader accepts for card fields 1, 2, 4,
  // 5 and 6.
  seAdresIdent = Liczba(gbKarta, "seAdresIdent", "Adres identyfikatora", 12, 20, 142, 44, 0, 13, 0);
  seIloscZnIDENT =
      Liczba(gbKarta, "seIloscZnIDENT", "Długość identyfikatora", 212, 20, 142, 44, 0, 6, 0);
  auto* l = new TLabel(gbKarta);
  l->setCaption("Identyfikator");
  l->SetBounds(412, 23, 86, 17);
  eIdentyfikator = new TEdit(gbKarta);
  eIdentyfikator->setName("eIdentyfikator");
  // Six characters, the length the loader cuts the identifier to.
  eIdentyfikator->setMaxLength(6);
  // The text goes to a data file: a character 852 lacks is refused as it comes.
  ShowAsDataText(eIdentyfikator);
  eIdentyfikator->SetBounds(502, 20, 100, 22);
  seAdresDaty = Liczba(gbKarta, "seAdresDaty", "Adres daty ważności", 12, 48, 142, 44, 0, 13, 0);
  seIlZnDW = Liczba(gbKarta, "seIlZnDW", "Długość daty ważności", 212, 48, 142, 44, 0, 6, 0);
  seAdresIndeksu =
      Liczba(gbKarta, "seAdresIndeksu", "Adres indeksu rabatu", 412, 48, 142, 44, 0, 18, 0);
  auto* r = new TLabel(gbKarta);
  r->setCaption("Rabaty indeksów 0 - 9 [%]");
  r->SetBounds(12, 78, 160, 17);
  // seRab[i] holds discount index i - 1 and is filled from card field 6 + i.
  for (int i = 1; i <= 10; ++i)
    seRab[i] = Spin(gbKarta, "seRab" + std::to_string(i), 0, 99, 176 + (i - 1) * 43, 75, 40);
}

void TOknoEdUstawienia::WpiszUstawienia(const TLiczbyUstawien& Liczby) {
  Zaznacz(cbBajty, TablicaDoCheckow1);
  Zaznacz(cbDBajty, TablicaDoCheckow2);
  Zaznacz(cbDNBajty, TablicaDoCheckow3);
  Zaznacz(cbDKBajty, TablicaDoCheckow4);
  seNrKasy->setValueProp(Liczby.NrKasy);
  seRabat->setValueProp(Liczby.Rabat);
  seNarzut->setValueProp(Liczby.Narzut);
  seWysuwy->setValueProp(Liczby.Wiersz);
  for (int i = 1; i <= 6; ++i)
    sePrzedrostek[i]->setValueProp(StrToIntDef(TablicaPrzedrostkow[i], 0));
  // Setting 6 doubles the speed, setting 17 triples it.
  rgSzybkosc->setItemIndex((TablicaDoCheckow1[6] ? 1 : 0) + (TablicaDoCheckow3[17] ? 2 : 0));

  // Field 3 is the identifier text, so Liczby[3] is skipped; fields 7-16 are the ten discount
  // levels.
  const TRabatyIKarta& k = TablicaRabatowIKarty;
  seAdresIdent->setValueProp(k.Liczby[1]);
  seIloscZnIDENT->setValueProp(k.Liczby[2]);
  eIdentyfikator->setTextProp(k.Identyfikator);
  seAdresDaty->setValueProp(k.Liczby[4]);
  seIlZnDW->setValueProp(k.Liczby[5]);
  seAdresIndeksu->setValueProp(k.Liczby[6]);
  for (int i = 1; i <= 10; ++i) seRab[i]->setValueProp(k.Liczby[6 + i]);
}

void TOknoEdUstawienia::bZamknijClick(TObject*) {
  Close();
}

void PokazOknoUstawien() {
  TOknoEdUstawienia& o = *UtworzOknoGdyBrak(OknoEdUstawienia);
  // The form must exist first: the loader fills its controls only when OknoEdUstawienia is set,
  // and each showing rereads the files.
  UstawianieUstawienZPlikow();
  // Always opens at the first page, whatever page was left showing.
  o.pcUstawienia->setActivePageIndex(0);
  Dzwiek();
  o.ShowModal();
}
