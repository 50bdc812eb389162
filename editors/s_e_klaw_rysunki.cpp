/*
 * Draws a family's keyboard into a bitmap that sits behind the key grid, one key face per grid
 * cell. RysujKlawiature sizes the bitmap from the last cell's rectangle, fills it with the body
 * colour and shifts each cell by the family's drawing offset before RysujKlawisz draws it. Each
 * face's colour and labels come from the family's definition tables, through KomorkaKlawisza,
 * PoziomKlawisza, NazwyPoziomowKlawisza and TekstKomorkiKlawisza, so the drawing follows what the
 * tables hold when it is made.
 */
#include "editors/s_e_klaw_rysunki.h"

#include <string>
#include <vector>

#include "editors/s_e_klaw_tablice.h"
#include "platform/canvas.h"

namespace {

constexpr TColor KolorNapisu = 0x202020;
constexpr TColor KolorPoziomow = 0x804000;

// A key counts as a function key when its code lies between KLF1 and KLF12 inclusive.
bool KlawiszFunkcyjny(const PojedynczaDefinicjaKlawisza& d) {
  return d.KodKlawisza >= KLF1 && d.KodKlawisza <= KLF12;
}

void Napis(TCanvas* c, const TRect& r, const std::string& t, int Rozmiar, bool Gruby, TColor k,
           unsigned Flagi) {
  c->Font()->setName("Tahoma");
  c->Font()->setSize(Rozmiar);
  c->Font()->setStyle(Gruby ? TFontStyles{fsBold} : TFontStyles{});
  c->Font()->setColor(k);
  TRect p = r;
  c->DrawText(t, p, Flagi | DT_SINGLELINE | DT_NOPREFIX);
}

void RysujKlawisz(TCanvas* c, RodzinaKlawiatury r, int Kolumna, int Wiersz, const TRect& Pole) {
  // The face is inset 3 pixels on every side, so the body colour shows between neighbouring keys.
  const TRect Lico = Rect(Pole.Left + 3, Pole.Top + 3, Pole.Right - 3, Pole.Bottom - 3);
  const bool Czynny = KomorkaKlawisza(r, Kolumna, Wiersz);
  const PojedynczaDefinicjaKlawisza* Pierwszy = PoziomKlawisza(r, Kolumna, Wiersz, 1);
  // Only level 1 decides whether a key is a function key.
  const bool Funkcyjny = Czynny && Pierwszy && KlawiszFunkcyjny(*Pierwszy);
  c->Pen()->setColor(0x202020);
  c->Brush()->setStyle(bsSolid);
  c->Brush()->setColor(!Czynny ? KolorNieczynnego : Funkcyjny ? KolorFunkcyjnego : KolorKlawisza);
  c->RoundRect(Lico.Left, Lico.Top, Lico.Right, Lico.Bottom, 10, 10);
  // Keys that cannot be defined are drawn as a bare grey face.
  if (!Czynny) return;
  c->Brush()->setStyle(bsClear);
  const std::vector<std::string> Poziomy = NazwyPoziomowKlawisza(r, Kolumna, Wiersz);
  if (Poziomy.empty()) return;
  const int Wysokosc = Lico.Bottom - Lico.Top;
  // The upper two thirds of the face hold the large label, and the rest holds the other levels.
  const TRect Gora = Rect(Lico.Left + 2, Lico.Top + 2, Lico.Right - 2, Lico.Top + Wysokosc * 2 / 3);
  const std::string Glowny = TekstKomorkiKlawisza(r, Kolumna, Wiersz);
  // When the key cell has no text, the first level's name is shown large.
  const std::string Duzy = Glowny.empty() ? Poziomy.front() : Glowny;
  // Labels longer than 3 characters drop to 9 points, so "SPACE" gets 9 points while "A" gets 16.
  Napis(c, Gora, Duzy, Duzy.size() > 3 ? 9 : 16, true, KolorNapisu, DT_CENTER | DT_VCENTER);
  // Function keys show only their large label.
  if (Funkcyjny) return;
  std::string Male;
  for (const std::string& p : Poziomy)
    if (p != Duzy) Male += (Male.empty() ? "" : "  ") + p;
  const TRect Dol = Rect(Lico.Left + 2, Gora.Bottom, Lico.Right - 2, Lico.Bottom - 2);
  Napis(c, Dol, Male, 9, false, KolorPoziomow, DT_CENTER | DT_VCENTER);
}

}  // namespace

int RozmiarKomorkiKlawisza(RodzinaKlawiatury r) {
  // Xeq cells are 74 pixels, Kestr cells 67, and every other family's cells 80.
  return r == RodzinaKlawiatury::Xeq ? 74 : r == RodzinaKlawiatury::Kestr ? 67 : 80;
}

TPoint PrzesuniecieRysunku(RodzinaKlawiatury r) {
  return r == RodzinaKlawiatury::Xeq     ? TPoint{4, 4}
         : r == RodzinaKlawiatury::Kestr ? TPoint{-25, -25}
                                         : TPoint{4, 6};
}

void RysujKlawiature(RodzinaKlawiatury r, TBitmap& Rysunek,
                     const std::function<TRect(int Kolumna, int Wiersz)>& Komorka) {
  const TPoint Przes = PrzesuniecieRysunku(r);
  const int Kolumny = IloscKolumnKlawiatury(r);
  const int Wiersze = IloscWierszyKlawiatury(r);
  const TRect Ostatnia = Komorka(Kolumny - 1, Wiersze - 1);
  // The bitmap reaches exactly to the last cell's bottom-right pixel, measured from the offset
  // corner.
  Rysunek.SetSize(Ostatnia.Right + 1 - Przes.X, Ostatnia.Bottom + 1 - Przes.Y);
  TCanvas* c = Rysunek.Canvas();
  c->Brush()->setStyle(bsSolid);
  c->Brush()->setColor(KolorObudowy);
  c->FillRect(Rect(0, 0, Rysunek.Width(), Rysunek.Height()));
  for (int k = 0; k < Kolumny; ++k)
    for (int w = 0; w < Wiersze; ++w) {
      const TRect p = Komorka(k, w);
      // The offset is subtracted from each cell: with the Kestr offset of −25, a cell at x = 10 is
      // drawn at x = 35.
      RysujKlawisz(c, r, k, w,
                   Rect(p.Left - Przes.X, p.Top - Przes.Y, p.Right - Przes.X, p.Bottom - Przes.Y));
    }
}
