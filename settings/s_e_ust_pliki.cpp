#include "settings/s_e_ust_pliki.h"

#include <functional>
#include <vector>

#include "devicelink/s_e_argu.h"
#include "devicelink/s_nrblad.h"
#include "devicelink/s_ozk.h"
#include "editors/edytory_pliki.h"
#include "platform/fileutils.h"
#include "platform/regularfile.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"
#include "settings/operacje_kasy.h"
#include "settings/s_e_ust_okno.h"

std::array<bool, IloscCheckow1 + 1> TablicaDoCheckow1{};
std::array<bool, IloscCheckow2 + 1> TablicaDoCheckow2{};
std::array<bool, IloscCheckow3 + 1> TablicaDoCheckow3{};
std::array<bool, IloscCheckow4 + 1> TablicaDoCheckow4{};
std::array<std::string, 7> TablicaPrzedrostkow;
TRabatyIKarta TablicaRabatowIKarty;
std::string TekstInformacji;
int KrokInformacji = 0;

namespace {

// Settings files hold a few lines; anything far bigger is not one.
constexpr size_t NajwiekszyPlikUstawien = 1u << 20;
// Longer texts do not fit the library's number helpers.
constexpr size_t NajdluzszaLiczba = 4095;

// One settings file: its data lines after the three header lines, in the data-set layout.
class TPlikUstawien {
 public:
  // False when the file is missing (nothing shown) or cannot be read or has no proper header
  // (shown).
  bool Otworz(const std::string& Nazwa) {
    nazwa_ = Nazwa;
    std::string Bajty;
    if (!ReadRegularFileBytes(Nazwa, NajwiekszyPlikUstawien, Bajty)) {
      // A FIFO, a directory or a file far too big under the name is not a missing file.
      if (FileExists(Nazwa) || DirectoryExists(Nazwa)) Blad(NieMoznaOtworzycPlikuWejsciowego);
      return false;
    }
    linie_ = SplitTextLines(Bajty);
    if (linie_.size() < 3) {
      nr_ = linie_.size();
      Blad(NiekompletneDaneWPlikuWejsciowym);
      return false;
    }
    const std::string& Pierwsza = linie_[0];
    if (Pierwsza.size() < 2 || Pierwsza[0] != '#' || Pierwsza[1] == '\0' || linie_[1].empty() ||
        linie_[1][0] != '#' || linie_[2].empty() || linie_[2][0] != '#') {
      nr_ = 1;
      Blad(NiepoprawnyFormatPlikuWejsciowego);
      return false;
    }
    nr_ = 3;
    return true;
  }

  // The next line that begins with "$"; false when the file has no more.
  bool Nastepna(std::string& Linia) {
    while (nr_ < linie_.size()) {
      const std::string& l = linie_[nr_++];
      if (!l.empty() && l[0] == '$') {
        Linia = l;
        return true;
      }
    }
    return false;
  }

  // Shows the error of the kind, naming the file and the line the reading stopped at.
  void Blad(MozliweRodzajeBledow Rodzaj) const {
    NumerBledu = WartoscNumeruBledu(Rodzaj);
    ObslugaNumeruBleduWPliku(UpperCase(nazwa_), nr_);
  }

 private:
  std::string nazwa_;
  std::vector<std::string> linie_;
  size_t nr_ = 0;  // lines read so far
};

// A byte number from Min to Max; the kind of the fault when it is none.
MozliweRodzajeBledow Liczba(const std::string& Tekst, int Min, int Max, int& Wartosc) {
  int v = 0;
  if (!LiczbaTypuByte(Trim(Tekst), v)) return NiepoprawnyFormatPlikuWejsciowego;
  if (v < Min || v > Max) return NiepoprawneDaneWPlikuWejsciowym;
  Wartosc = v;
  return OK;
}

bool Flaga(const std::string& Tekst, bool& Wartosc) {
  const std::string t = Trim(Tekst);
  return t.size() <= NajdluzszaLiczba && PoprawnaLiczbaTypuBoolean(t, Wartosc);
}

// A file of one number in field 1 of its first data line.
void CzytajLiczbe(const std::string& Nazwa, int Min, int Max, int& Wartosc) {
  TPlikUstawien f;
  if (!f.Otworz(Nazwa)) return;
  std::string Linia, p;
  if (!f.Nastepna(Linia)) return f.Blad(NiekompletneDaneWPlikuWejsciowym);
  if (!PoleLinii(Linia, 1, p)) return f.Blad(NiepoprawnyFormatPlikuWejsciowego);
  if (const MozliweRodzajeBledow b = Liczba(p, Min, Max, Wartosc); b != OK) f.Blad(b);
}

// A settings-bytes file: line k sets check k. Its lines are "$" k TAB value; a line of one field
// is the older layout "$" value.
template <size_t N>
void CzytajCheckboxy(const std::string& Nazwa, std::array<bool, N>& Tablica) {
  TPlikUstawien f;
  if (!f.Otworz(Nazwa)) return;
  std::string Linia;
  for (size_t k = 1; k < N && f.Nastepna(Linia); ++k) {
    std::string p;
    if (!PoleLinii(Linia, 2, p)) PoleLinii(Linia, 1, p);
    bool v = false;
    if (!Flaga(p, v)) return f.Blad(NiepoprawnyFormatPlikuWejsciowego);
    Tablica[k] = v;
  }
}

// Prefixes are digits: a blank field is no prefix.
void CzytajPrzedrostki(const std::string& Nazwa) {
  TPlikUstawien f;
  std::string Linia;
  if (!f.Otworz(Nazwa) || !f.Nastepna(Linia)) return;
  for (int i = 1; i <= 6; ++i) {
    std::string p;
    if (!PoleLinii(Linia, i, p)) return f.Blad(NiepoprawnyFormatPlikuWejsciowego);
    p = Trim(p.substr(0, 2));
    int v = 0;
    if (!p.empty() && Liczba(p, 0, 99, v) != OK) return f.Blad(NiepoprawnyFormatPlikuWejsciowego);
    TablicaPrzedrostkow[i] = p.empty() ? "0" : p;
  }
}

// The largest value of each card field the form shows (fields 1, 2, 4, 5, 6, the ten discount
// levels); the additional indices 17 .. 21 are bytes.
int NajwiekszePoleKarty(int k) {
  static constexpr int Granice[] = {0, 13, 6, 0, 13, 6, 18};
  if (k <= 6) return Granice[k];
  return k <= 16 ? 99 : 255;
}

void CzytajKarte(const std::string& Nazwa) {
  TPlikUstawien f;
  if (!f.Otworz(Nazwa)) return;
  std::string Linia;
  if (!f.Nastepna(Linia)) return f.Blad(NiekompletneDaneWPlikuWejsciowym);
  TRabatyIKarta& t = TablicaRabatowIKarty;
  for (int k = 1; k <= IloscPolKarty; ++k) {
    std::string p;
    if (!PoleLinii(Linia, k, p)) return f.Blad(NiepoprawnyFormatPlikuWejsciowego);
    if (k == 3) {
      t.Identyfikator = PrzerobNapisZLatin2(p.substr(0, 6));
      continue;
    }
    int v = 0;
    const int Min = k == 2 ? 1 : 0;
    if (const MozliweRodzajeBledow b = Liczba(p, Min, NajwiekszePoleKarty(k), v); b != OK)
      return f.Blad(b);
    t.Liczby[k] = static_cast<uint8_t>(v);
  }
}

}  // namespace

void UstawianieUstawienZPlikow() {
  TekstInformacji = "trwa wczytywanie ustawień...";
  KrokInformacji = 5;
  TablicaDoCheckow1.fill(false);
  TablicaDoCheckow2.fill(false);
  TablicaDoCheckow3.fill(false);
  TablicaDoCheckow4.fill(false);
  TablicaPrzedrostkow.fill("0");
  TablicaRabatowIKarty = TRabatyIKarta{};
  TLiczbyUstawien l;

  CzytajCheckboxy(NazwyPlikow[12], TablicaDoCheckow1);
  CzytajLiczbe(NazwyPlikow[20], 1, 99, l.NrKasy);
  // The settings window writes up to 100 percent.
  CzytajLiczbe(NazwyPlikow[21], 0, 100, l.Rabat);
  CzytajLiczbe(NazwyPlikow[22], 0, 100, l.Narzut);
  CzytajLiczbe(NazwyPlikow[23], 1, 9, l.Wiersz);
  CzytajPrzedrostki(NazwyPlikow[24]);
  CzytajCheckboxy(NazwyPlikow[14], TablicaDoCheckow2);
  CzytajCheckboxy(NazwyPlikow[16], TablicaDoCheckow3);
  CzytajCheckboxy(NazwyPlikow[15], TablicaDoCheckow4);
  CzytajKarte(NazwyPlikow[25]);

  if (OknoEdUstawienia) OknoEdUstawienia->WpiszUstawienia(l);
}
