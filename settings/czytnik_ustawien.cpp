/*
 * Reads a settings list file line by line and records what became of each line: taken, rejected
 * with a reason, replaced, or never reached. A caller opens the file with Otworz, may read the
 * header first, pulls data lines and marks the current one, and Zakoncz then reports skipped and
 * substituted lines and what a save will do. The free functions apply the same blank, comment and
 * header rules to lines held in memory.
 */
#include "settings/czytnik_ustawien.h"

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "devicelink/s_e_argu.h"
#include "platform/fileutils.h"
#include "platform/loadaccount.h"
#include "platform/sysutils.h"

namespace {
bool LiniaNaglowka(const std::string& l) {
  return !l.empty() && l[0] == '#';
}

// Joins sorted line numbers into runs, writing a run of two as two numbers and a longer run as a
// dash range: {4, 5, 7, 8, 9, 12} gives "4, 5, 7–9, 12".
std::string Zakresy(const std::set<std::size_t>& Wiersze) {
  std::string t;
  for (auto i = Wiersze.begin(); i != Wiersze.end();) {
    std::size_t Od = *i, Do = *i;
    for (++i; i != Wiersze.end() && *i == Do + 1; ++i) Do = *i;
    if (!t.empty()) t += ", ";
    t += std::to_string(Od);
    if (Do > Od) t += (Do == Od + 1 ? ", " : "–") + std::to_string(Do);
  }
  return t;
}

// "wiersza 4" / "wierszy 4–15": the lines as the object of "w miejsce".
std::string WMiejsceWierszy(const std::set<std::size_t>& Wiersze) {
  return (Wiersze.size() == 1 ? "wiersza " : "wierszy ") + Zakresy(Wiersze);
}
}  // namespace

// A line of only spaces, tabs and CR, or one whose first non-blank character is ';', holds no
// data.
bool LiniaBezDanych(const std::string& l) {
  const std::size_t p = l.find_first_not_of(" \t\r");
  return p == std::string::npos || l[p] == ';';
}

// Skips the first Ile data lines and returns what follows; up to three '#' lines before the first
// data line count as header, and any later one counts as data. Ile of 0 returns every line.
std::vector<std::string> LiniePoDanych(const std::vector<std::string>& Linie, std::size_t Ile) {
  std::size_t Naglowka = 0, Danych = 0, i = 0;
  bool WNaglowku = true;
  for (; i < Linie.size() && Danych < Ile; ++i) {
    if (LiniaBezDanych(Linie[i])) continue;
    if (WNaglowku && Naglowka < 3 && LiniaNaglowka(Linie[i])) {
      ++Naglowka;
      continue;
    }
    WNaglowku = false;
    ++Danych;
  }
  return {Linie.begin() + static_cast<std::ptrdiff_t>(i), Linie.end()};
}

std::vector<std::pair<std::size_t, std::string>> LinieBezDanych(
    const std::vector<std::string>& Linie) {
  std::vector<std::pair<std::size_t, std::string>> Bez;
  std::size_t Naglowka = 0, Danych = 0;
  for (const std::string& l : Linie) {
    // Each such line carries the count of data lines before it, which is where a save puts it
    // back.
    if (LiniaBezDanych(l))
      Bez.emplace_back(Danych, l);
    else if (Danych == 0 && Naglowka < 3 && LiniaNaglowka(l))
      ++Naglowka;
    else
      ++Danych;
  }
  // Those after the last data line stay at the end, after whatever lines the save adds.
  for (auto& [Przed, l] : Bez)
    if (Przed == Danych) Przed = std::numeric_limits<std::size_t>::max();
  return Bez;
}

std::string TekstWierszy(const std::set<std::size_t>& Wiersze) {
  return (Wiersze.size() == 1 ? "wiersz " : "wiersze ") + Zakresy(Wiersze);
}

TCzytnikUstawien::TCzytnikUstawien(std::string Plik, std::size_t Miejsc, bool ResztaZostaje)
    : plik_(std::move(Plik)), miejsc_(Miejsc), resztaZostaje_(ResztaZostaje) {}

OtwarciePliku TCzytnikUstawien::Otworz() {
  const OtwarciePliku o = OtworzPlikListy(f_, plik_);
  otwarty_ = o == OtwarciePliku::Otwarty;
  return o;
}

// A line put back by CzytajNaglowek comes first. Every line read, with data or not, is stored in
// linie_ under its number for Zakoncz; numer_ is the current line, 0 before the first.
bool TCzytnikUstawien::Linia(std::string& l) {
  if (!otwarty_ || zakonczony_) return false;
  if (odlozona_ > 0) {
    numer_ = std::exchange(odlozona_, 0);
    l = linie_[numer_];
    return true;
  }
  for (std::string t; f_.ReadLn(t);) {
    linie_[f_.LineNo()] = t;
    if (LiniaBezDanych(t)) continue;
    numer_ = f_.LineNo();
    l = t;
    return true;
  }
  return false;
}

bool TCzytnikUstawien::CzytajNaglowek(std::string& Pierwsza) {
  if (!otwarty_ || zakonczony_ || numer_ > 0 || odlozona_ > 0) return false;
  std::size_t Ile = 0;
  std::string l;
  while (Ile < 3 && Linia(l)) {
    // A line that is no header line is not the header's to swallow: it is the first data line.
    if (!LiniaNaglowka(l)) {
      odlozona_ = numer_;
      // numer_ goes back to the last header line (0 if none), so a mark made now misses the
      // put-back line, and the next Linia returns that line.
      numer_ = Ile > 0 ? *naglowek_.rbegin() : 0;
      return false;
    }
    if (Ile++ == 0) Pierwsza = l;
    naglowek_.insert(numer_);
  }
  return Ile == 3;
}

bool TCzytnikUstawien::NaglowekTxt() {
  NrKasy = "1";
  std::string Pierwsza;
  const bool Trzy = CzytajNaglowek(Pierwsza);
  // NrKasy is the one or two characters after '#': "#12" gives "12" and "#5" gives "5". A shorter
  // first line keeps "1" and returns false even after three header lines.
  if (Pierwsza.size() < 2 || Pierwsza[1] == '\0') return false;
  NrKasy.assign(Pierwsza, 1, Pierwsza.size() > 2 && Pierwsza[2] != '\0' ? 2 : 1);
  return Trzy;
}

bool TCzytnikUstawien::Nastepna(char Znak, std::string& l) {
  std::string t;
  while (Linia(t))
    if (t[0] == Znak) {
      l = t;
      return true;
    }
  return false;
}

bool TCzytnikUstawien::Dane(std::string& l) {
  return Nastepna('$', l);
}

bool TCzytnikUstawien::UcietaCtrlZ() const {
  return f_.Unread().Lines > 0 && numer_ == f_.Unread().Line;
}

void TCzytnikUstawien::Wziety() {
  if (numer_ > 0) wziete_.insert(numer_);
}

// A rejected line stops counting as taken. Returns false only for the line where the Ctrl-Z tail
// begins, and true when there is no current line.
bool TCzytnikUstawien::Odrzuc(const std::string& Dlaczego) {
  if (numer_ == 0) return true;
  wziete_.erase(numer_);
  odrzucone_.emplace(numer_, Dlaczego);
  return !UcietaCtrlZ();
}

void TCzytnikUstawien::Zastapiony(const std::string& Jak) {
  Wziety();
  // A later Odrzuc of the same line undoes the taking, and Zakoncz then leaves this substitution
  // uncounted.
  if (numer_ > 0) zastapione_[numer_] = Jak;
}

void TCzytnikUstawien::Pomin(const std::string& Dlaczego) {
  // Opens the file again and rejects each line Linia returns from it, all with the one reason.
  otwarty_ = f_.Open(plik_);
  std::string Pierwsza;
  CzytajNaglowek(Pierwsza);
  for (std::string l; Linia(l);) odrzucone_.emplace(numer_, Dlaczego);
}

void TCzytnikUstawien::Zakoncz() {
  if (zakonczony_ || !otwarty_) return;
  for (std::string l; Linia(l);) {
  }
  zakonczony_ = true;
  const TCtrlZTail& Ucieta = f_.Unread();
  // The lines from the Ctrl-Z on are told of by the file itself: counted once, there.
  const std::size_t Koniec = Ucieta.Lines > 0 ? Ucieta.Line : SIZE_MAX;
  std::set<std::size_t> WMiejsce, Usuniete, PoBledzie, Nadmiarowe;
  std::vector<std::pair<std::string, std::set<std::size_t>>> Powody;
  std::size_t Danych = 0;
  bool Blad = false;
  // Danych is the data line's ordinal. After the first rejected line, untaken lines are reported
  // as "dalej nieodczytane", not "nadmiarowe". Lines past miejsc_ are left out when the rest stays
  // in the file; otherwise the save removes them.
  for (const auto& [n, l] : linie_) {
    if (n >= Koniec || LiniaBezDanych(l) || naglowek_.count(n)) continue;
    ++Danych;
    const auto o = odrzucone_.find(n);
    if (o != odrzucone_.end()) {
      Blad = true;
    } else if (wziete_.count(n)) {
      continue;
    }
    if (Danych > miejsc_ && resztaZostaje_) continue;
    (Danych <= miejsc_ ? WMiejsce : Usuniete).insert(n);
    if (o == odrzucone_.end()) {
      (Blad ? PoBledzie : Nadmiarowe).insert(n);
      continue;
    }
    auto p = Powody.begin();
    while (p != Powody.end() && p->first != o->second) ++p;
    if (p == Powody.end()) p = Powody.insert(p, {o->second, {}});
    p->second.insert(n);
  }
  std::string Dlaczego;
  const auto Dodaj = [&Dlaczego](const std::string& Tekst) {
    Dlaczego += (Dlaczego.empty() ? "" : "; ") + Tekst;
  };
  for (const auto& [Powod, Wiersze] : Powody) Dodaj(Powod + ": " + TekstWierszy(Wiersze));
  if (!PoBledzie.empty()) Dodaj("dalej nieodczytane: " + TekstWierszy(PoBledzie));
  if (!Nadmiarowe.empty()) Dodaj("nadmiarowe: " + TekstWierszy(Nadmiarowe));
  // Named as the boxes name it: a data file's name in capitals, one with its folder as it is.
  const std::string Pokazana = ExtractFileName(plik_) == plik_ ? UpperCase(plik_) : plik_;
  std::string Zapis;
  if (!WMiejsce.empty())
    Zapis = "Zapis wpisze w miejsce " + WMiejsceWierszy(WMiejsce) + " pliku " + Pokazana +
            " wartości pokazane w oknie" +
            (Usuniete.empty() ? "." : ", a " + TekstWierszy(Usuniete) + " usunie.");
  else if (!Usuniete.empty())
    Zapis = "Zapis usunie " + TekstWierszy(Usuniete) + " z pliku " + Pokazana + ".";
  RecordSkipped(plik_, WMiejsce.size() + Usuniete.size(), Dlaczego, Zapis);
  std::set<std::string> Jak;
  std::size_t Zastapionych = 0;
  // Only lines still taken and before the Ctrl-Z count; the distinct descriptions are joined in
  // sorted order.
  for (const auto& [n, j] : zastapione_)
    if (n < Koniec && wziete_.count(n)) {
      ++Zastapionych;
      Jak.insert(j);
    }
  std::string JakTekst;
  for (const std::string& j : Jak) JakTekst += (JakTekst.empty() ? "" : ", ") + j;
  RecordSubstituted(plik_, Zastapionych, JakTekst);
}
