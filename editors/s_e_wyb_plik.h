#pragma once
// The goods file TOWARY.TXT and its side files wiaz.txt, kwiaz.txt, twaga.txt, article.mod,
// article.clr and article.out.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editors/s_e_wyb_baza.h"

// Fields of a goods line after its "$": 1 PLU, 2 name, 3..10, and in the long form 11..15
// (15 is the rest of the line). Views into the line.
struct PolaLiniiTowaru {
  std::string_view Pole[16];  // index 1..15
  bool DlugaForma = false;
};

// Splits a goods line without its "$"; false when its TAB count is neither 9 nor 14 or more.
bool NapisZawieraPodnapisy1(std::string_view Linia, PolaLiniiTowaru& Pola);

enum class WynikLiniiTowaru {
  Pominieta,  // comment or empty line
  Dobra,      // stored
  Oznaczona,  // stored, but a field could not be read (CzyBylBlednyFormat)
  Zla,        // not stored
};

struct AnalizaLiniiTowaru {
  WynikLiniiTowaru Wynik = WynikLiniiTowaru::Pominieta;
  uint16_t PLU = 0;         // the line's PLU when it could be read, else 0
  bool Podzielona = false;  // the TAB count was right
  bool DlugaForma = false;
  // Oznaczona: what was put in place of the field that could not be read.
  bool ZastepczaCena = false;       // price 0
  bool ZastepczaJednostka = false;  // unit 16
  // Dobra: the line is, byte for byte, what the save writes of the item read (in either name
  // layout).
  bool JakZapis = false;
};

// Reads one goods line of TOWARY.TXT into Towar (every field set; state flags clear). MozeMiecNul
// false: the caller knows the line holds no NUL byte.
AnalizaLiniiTowaru AnalizujLinieTowaru(std::string_view Linia, PojedynczyTowar& Towar,
                                       bool MozeMiecNul = true);

// Appends the goods line of Towar, with CR LF, as the program writes it.
void DopiszLinieTowaru(std::string& Cel, const PojedynczyTowar& Towar, bool Nazwa34);
// Header of the files written here, for the register NrKasyDoWywolania names.
std::string NaglowekPlikuTowarow();

// The goods window, while it exists, shows what a load does: its caption and the status cell of
// a row whose line was bad.
extern std::function<void(const std::string& Tytul)> OknoTowarowUstawTytul;
extern std::function<void(uint16_t Wiersz, const std::string& Tekst)> OknoTowarowUstawStatus;

// The goods save replaces the goods file, wiaz.txt and twaga.txt. Whether one of them holds what
// a load did not give (it cannot be read, or a Ctrl-Z hides its last lines).
bool PlikiBazyWatpliwe(const std::string& NazwaPliku);
// Whether the save of these bytes asks about one of them (it cannot be read, a Ctrl-Z hides its
// last lines, its load left lines, or it changed since its load and the bytes remove or change
// its lines).
bool PlikiBazyWatpliwe(const std::vector<std::pair<std::string, std::string>>& Pliki);
// The bytes of the three files a save of the base writes, the goods Pomin names left out (none
// when empty), and the count of goods written; nothing is written.
std::vector<std::pair<std::string, std::string>> PlikiBazyZPamieci(
    const std::string& NazwaPliku, const std::function<bool(uint32_t PLU)>& Pomin, uint32_t& Ile);
// The three files anew from the base, after their backups; asks first as MoznaZastapicPliki
// does and gives false, with nothing changed, when the user keeps a file. EInOutError when a
// file cannot be written.
bool ZapiszBazeTowarowaZPamieciDoPliku(const std::string& NazwaPliku, uint16_t& Ile);
// Loads the goods file and its side files; the lines it skips are recorded for the save
// (RecordSkipped). A file that is there but cannot be read leaves the base as it was.
bool LadujBazeTowarowaWFormaciePolskimZPlikuDoPamieci1(const std::string& NazwaPliku,
                                                       bool CzyKasowacPoprzednieDane,
                                                       uint16_t& IleBlednych);
// Whether the last load of the goods file found it there but could not read it: nothing was read,
// and what the base holds is not the file's.
bool PlikTowarowNieOdczytany();
// The count box after a load of the goods file: the goods read and, of the IleBlednych the load
// gave, the lines its format left out, those taken with a substitute value and those a Ctrl-Z
// left unread, each called what it is. Nowa is the box's line break.
std::string TekstOdczytuTowarow(uint16_t IleBlednych, const std::string& Nowa);
// JakZapis, when given, is set to whether every data line of the file is, byte for byte, a line
// the goods save writes of the base as loaded (false also when the file is not there).
// The scale of each good a load of the goods file took (0 for a PLU it did not take): the side
// files' checks look there, not through the whole base.
using TWagiTowarow = std::array<uint8_t, MaxNrPLU + 1u>;
bool LadujWiazaniaZPlikuDoPamieci(const std::string& NazwaPliku, bool* JakZapis = nullptr,
                                  const TWagiTowarow* Wagi = nullptr);
bool LadujWagiZPlikuDoPamieci(const std::string& NazwaPliku);
// Goods lines in the long form carry their weights, and twaga.txt is not read; the goods save
// writes it anew from them all the same: a line of it that the save would not write as it stands
// is recorded, so that the save asks first. Nothing is shown.
void RozliczWagiZPliku(const std::string& NazwaPliku, bool* JakZapis = nullptr,
                       const TWagiTowarow* Wagi = nullptr);
bool ZapiszWiazaniaDoPliku(bool CzyTylkoModyfikowane);
bool ZapiszWagiDoPliku(bool CzyTylkoModyfikowane);
// The bytes ZapiszWiazaniaDoPliku and ZapiszWagiDoPliku write (wiaz.txt, kwiaz.txt, twaga.txt),
// for a caller that writes them together.
std::vector<std::pair<std::string, std::string>> PlikiBoczneZPamieci(bool CzyTylkoModyfikowane);
void ZapiszModyfikacjeBazyTowarowejZPamieciDoPliku(const std::string& NazwaPliku,
                                                   uint16_t& IleModyfikacji,
                                                   bool& BylyZmienioneNazwy,
                                                   bool& BylyZmienioneStawki);
void ZapiszKasowaniaBazyTowarowejZPamieciDoPliku(const std::string& NazwaPliku,
                                                 uint16_t& IleKasowanych);
bool AnalizujPlikWyjsciowyZPBTowar(const std::string& NazwaPliku);
// Splits an article.out line without its "$": PLU, code and second PLU; false when one of the
// first two is empty.
bool ZBPTowarNapisZawieraPodnapisy(std::string_view Linia, std::string& PLU, std::string& Kod,
                                   std::string& DrugiePLU);
