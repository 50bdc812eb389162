// The goods window's transfers: the goods file, the goods read from the register, the writes of
// the marked items and the deletes.
#include <sys/stat.h>

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "devicelink/D2BCKonw.h"
#include "devicelink/cel_czynnosci.h"
#include "devicelink/identyfikacja.h"
#include "devicelink/niedoczytane.h"
#include "devicelink/okno_glowne.h"
#include "devicelink/pomocnicze.h"
#include "devicelink/s_e_argu.h"
#include "devicelink/s_e_argu_pliki.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_komunik_konfig.h"
#include "devicelink/s_nrblad.h"
#include "devicelink/s_nrblad_zatrzymanie.h"
#include "devicelink/s_ozk.h"
#include "devicelink/s_ozk_pliki.h"
#include "devicelink/stan_programu.h"
#include "devicelink/statusy.h"
#include "devicelink/watek_obslugi_komunikatow.h"
#include "editors/edytory_pliki.h"
#include "editors/s_e_wyb.h"
#include "editors/s_e_wyb_okno.h"
#include "editors/s_e_wyb_okno_kolumny.h"
#include "editors/s_e_wyb_plik.h"
#include "editors/s_e_wyb_tekst.h"
#include "platform/application.h"
#include "platform/datafields.h"
#include "platform/filereplace.h"
#include "platform/fileset.h"
#include "platform/fileutils.h"
#include "platform/messagebox.h"
#include "platform/replaceconsent.h"
#include "platform/shell.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"

namespace {
using K = TOknoWyborTowaru;

int Okno(const std::string& Tekst, const std::string& Tytul, unsigned Flagi) {
  return Application->MessageBox(Tekst, Tytul, Flagi | MB_TASKMODAL);
}

void Port(bool Otwarty) {
  _UstawieniePozostawiacOtwartyPortSzeregowy(Otwarty);
}

uint8_t Wywolaj(uint8_t (*f)(char*), const std::string& a) {
  TypBCString b = String2BCString(a);
  NumerBledu = f(b.data());
  return static_cast<uint8_t>(NumerBledu.load());
}

uint8_t Wywolaj(uint8_t (*f)(char*, char*), const std::string& a1, const std::string& a2) {
  TypBCString b1 = String2BCString(a1), b2 = String2BCString(a2);
  NumerBledu = f(b1.data(), b2.data());
  return static_cast<uint8_t>(NumerBledu.load());
}

bool Dozwolony(uint8_t Kod, std::initializer_list<int> Kody) {
  for (int k : Kody)
    if (Kod == k) return true;
  return false;
}

bool TypZWagami(uint8_t Typ) {
  return Typ == 103 || Typ == 104 || Typ == 116;
}

// The side files a write cuts to the marked items, cut together as a set for a while: unless
// the write is confirmed, each file gets its own file back and one that was not there goes
// again; a start after a kill puts them back too (or tells), as the set's note says.
class TKopieBoczne {
 public:
  TKopieBoczne() = default;
  TKopieBoczne(const TKopieBoczne&) = delete;
  TKopieBoczne& operator=(const TKopieBoczne&) = delete;
  ~TKopieBoczne() { Przywroc(); }
  void Utnij(const std::vector<std::pair<std::string, std::string>>& Pliki) {
    for (const auto& [Plik, Bajty] : Pliki) {
      // What cannot be read, and the user agreed to replace, has no backup: the set keeps it
      // unread, and gives it back the same way.
      if (AgreedToReplaceUnreadable(Plik) && !DirectoryExists(Plik)) continue;
      // A file that could not be put back is not cut.
      std::string Bajty0;
      if (FileExists(Plik) && !ReadFileBytes(Plik, Bajty0))
        throw EInOutError("Nie można odczytać pliku " + Plik);
      if (!KopiaZapasowa(Plik))
        throw EInOutError("Nie można utworzyć kopii zapasowej pliku " + Plik);
      // A file of the program's own is never written through a link: the link becomes a file of
      // its bytes first, the old file the set keeps and gives back.
      struct stat st;
      if ((ReplaceFlags(Plik) & TFileReplacement::ReplaceLink) &&
          ::lstat(NativePath(Plik).c_str(), &st) == 0 && S_ISLNK(st.st_mode) &&
          !ReplaceFileBytes(Plik, Bajty0))
        throw EInOutError("Nie można zapisać pliku " + Plik);
    }
    auto Zestaw = std::make_unique<TFileSet>();
    for (const auto& [Plik, Bajty] : Pliki) Zestaw->Add(Plik, Bajty, TFileReplacement::Data852);
    Zestaw->ForAWhile();
    if (!Zestaw->Commit()) throw EInOutError("Nie można zapisać pliku " + Zestaw->FailedName());
    zestaw_ = std::move(Zestaw);
  }
  void Zatwierdz() {
    if (zestaw_) zestaw_->KeepForGood();
    zestaw_.reset();
  }
  void Przywroc() {
    if (zestaw_) zestaw_->GiveBack();
    zestaw_.reset();
  }

 private:
  std::unique_ptr<TFileSet> zestaw_;
};

// Gives the window's buttons back on every way out, an exception's too.
struct TKlawiszeWlaczaneNaKoniec {
  TKlawiszeWlaczaneNaKoniec() = default;
  TKlawiszeWlaczaneNaKoniec(const TKlawiszeWlaczaneNaKoniec&) = delete;
  TKlawiszeWlaczaneNaKoniec& operator=(const TKlawiszeWlaczaneNaKoniec&) = delete;
  ~TKlawiszeWlaczaneNaKoniec() { WlaczKlawiszeNaOknieWyboruTowaru(); }
};

// The receipt counter of a second-generation register; false when it could not be read.
bool NumerParagonu(uint16_t& Numer) {
  uint16_t a = 0, b = 0, c = 0, d = 0, e = 0, f = 0, g = 0;
  return OdczytajNumerParagonuIPodatki(Numer, a, b, c, d, e, f, g);
}

void OtworzRaport() {
  OpenInTextEditor("wynik.txt");
}

// What the register may have done when a delete is stopped before its files record it: the
// goods by PLU and name (the rest by ranges of PLU), so the user can check them in the register.
std::string KasowanieNiepotwierdzone(const std::vector<bool>& Kasowane) {
  constexpr int Wymienione = 20;
  std::string Lista, Reszta;
  int Ile = 0;
  for (uint32_t PLU = 1; PLU < Kasowane.size(); ++PLU) {
    if (!Kasowane[PLU]) continue;
    if (++Ile <= Wymienione) {
      Lista += "\r\nPLU " + IntToStr(PLU) + "  " +
               Trim(PrzerobNapisZLatin2(BazaTowarowaWPamieci1[PLU].Nazwa.str()));
      continue;
    }
    uint32_t Do = PLU;
    while (Do + 1 < Kasowane.size() && Kasowane[Do + 1]) ++Do;
    Reszta += (Reszta.empty() ? "" : ", ") + IntToStr(PLU);
    if (Do > PLU) Reszta += "-" + IntToStr(Do);
    Ile += static_cast<int>(Do - PLU);
    PLU = Do;
  }
  if (!Reszta.empty())
    Lista += "\r\noraz " + IntToStr(Ile - Wymienione) + " towar(ów) o numerach PLU: " + Reszta;
  return "Kasowanie towarów przerwano, zanim zapisano je w plikach TOWARY.TXT, WIAZ.TXT i "
         "TWAGA.TXT. Kasa mogła już skasować towary, które te pliki nadal zawierają:" +
         Lista +
         "\r\n\r\nOdczytaj bazę towarową z kasy albo powtórz kasowanie, zanim pliki zostaną "
         "wysłane do kasy.";
}

std::string TekstWyniku(const PojedynczyTowar& t) {
  std::string s = TekstDlaNumeruBleduZwiazanegoZTowarem(t.BladPrzyZapisieTowaruDoKasy);
  if (t.BladPrzyZapisieTowaruDoKasy == 222 && t.PLUTowaruBlad222 != 0)
    s += "(PLU: " + IntToStr(t.PLUTowaruBlad222) + ")";
  return s;
}

// The links and the scales sent from their files as they are now.
bool WyslijWiazania() {
  if (FileExists("wiaz.txt")) {
    if (!Dozwolony(Wywolaj(__ZWiaz, "wiaz.txt"), {0, 10, 24})) {
      ObslugaNumeruBledu("wiaz.txt", "", true);
      return false;
    }
  }
  if (FileExists("kwiaz.txt")) {
    if (!Dozwolony(Wywolaj(__KWiaz, "kwiaz.txt"), {0, 10, 24, 202})) {
      ObslugaNumeruBledu("kwiaz.txt", "", true);
      return false;
    }
  }
  return true;
}

bool WyslijWagi() {
  if (!FileExists("twaga.txt")) return true;
  uint8_t Typ = 0, Grupa = 0;
  if (!OdczytajTypUrzadzenia(Typ, Grupa, true)) {
    Port(false);
    return false;
  }
  if (!TypZWagami(Typ)) return true;
  if (!Dozwolony(Wywolaj(__ZTWaga, "twaga.txt"), {0, 10, 24})) {
    ObslugaNumeruBledu("twaga.txt", "", true);
    return false;
  }
  return true;
}
}  // namespace

void WylaczKlawiszeNaOknieWyboruTowaru() {
  TOknoWyborTowaru* o = OknoWyborTowaru;
  if (!o) return;
  o->setCursorProp(crHourGlass);
  o->sgTowary->setCursorProp(crHourGlass);
  for (TButton* b :
       {o->bOdczytajBaze, o->bZapiszBaze, o->bOdczytajZKasy, o->bModDoKasy, o->bModDoKasyCzesciowo,
        o->bZapisCalkowity, o->bZapisCzesciowy, o->bKasujTowary})
    b->setEnabled(false);
}

void WlaczKlawiszeNaOknieWyboruTowaru() {
  TOknoWyborTowaru* o = OknoWyborTowaru;
  if (!o) return;
  o->setCursorProp(crArrow);
  o->sgTowary->setCursorProp(crArrow);
  for (TButton* b :
       {o->bOdczytajBaze, o->bZapiszBaze, o->bOdczytajZKasy, o->bModDoKasy, o->bModDoKasyCzesciowo,
        o->bZapisCalkowity, o->bZapisCzesciowy, o->bKasujTowary})
    b->setEnabled(true);
}

void TOknoWyborTowaru::bOdczytajBazeClick(TObject*) {
  Port(false);
  // The click handed the open editor's text to its cell already. The editor goes before the
  // read, where it stands, and the grid is hidden before the buttons give their focus away: an
  // editor left open, or opened on the way, would hand an old text back to a row the read fills
  // anew.
  ZamknijEdytorBezTekstu();
  sgTowary->setVisible(false);
  WylaczKlawiszeNaOknieWyboruTowaru();
  towary_tekst::KursorOknaGlownego(true);
  setCursorProp(crHourGlass);
  uint16_t IleBlednych = 0;
  PokazOknoWyboru(true, IleBlednych);
  // A file that could not be read left the base as it was, changes and all: its load box said
  // so, and nothing was read to count.
  const bool Odczytano = !PlikTowarowNieOdczytany();
  if (Odczytano) {
    DaneTowarowBylyModyfikowane = false;
    DaneWOkienkuBylyModyfikowane = false;
  }
  WypelnijWierszeZKomorkami();
  sgTowary->setCol(kNazwa);
  sgTowary->setRow(1);
  WypelnijStringGridTowarami(1, WidoczneWiersze);
  towary_tekst::KursorOknaGlownego(false);
  setCursorProp(crArrow);
  sgTowary->setVisible(true);
  WlaczKlawiszeNaOknieWyboruTowaru();
  UstawTytulZLiczba();
  if (!Odczytano) return;
  Dzwiek();
  Okno(TekstOdczytuTowarow(IleBlednych, "\n"), "Informacja", MB_OK | MB_ICONINFORMATION);
}

// The read overwrites TOWARY.TXT and its backup keeps only what the file held, so saving first
// would not keep the changes: the user either lets the read replace them or keeps them.
bool TOknoWyborTowaru::MoznaZastapicDane() {
  if (!DaneTowarowBylyModyfikowane && !DaneWOkienkuBylyModyfikowane) return true;
  Dzwiek();
  return Okno(
             "Baza towarowa zawiera niezapisane zmiany.\rOdczyt z kasy zastąpi je bazą "
             "odczytaną z kasy.\rCzy odczytać bazę z kasy?",
             "Pytanie", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

bool TOknoWyborTowaru::ZapiszBazeDoPliku(bool CzyPokazywacKomunikaty) {
  WylaczKlawiszeNaOknieWyboruTowaru();
  TKlawiszeWlaczaneNaKoniec Wlacz;
  // A file in doubt is asked about by the save itself, also where nothing else is asked; the
  // plain question would only come twice.
  uint32_t Ile = 0;
  if (CzyPokazywacKomunikaty && FileExists("TOWARY.TXT") &&
      !PlikiBazyWatpliwe(PlikiBazyZPamieci("TOWARY.TXT", {}, Ile))) {
    Dzwiek();
    if (Okno("Czy nadpisać plik TOWARY.TXT?", "Pytanie", MB_YESNO | MB_ICONQUESTION) != IDYES)
      return false;
  }
  // A failed save raises its error here, and a kept file gives false: either way the base stays
  // marked as changed, so that closing still offers to save it.
  if (!ZapiszBazeTowarowaZPamieciDoPliku("TOWARY.TXT", IleTowarowWPliku)) return false;
  DaneTowarowBylyModyfikowane = false;
  DaneWOkienkuBylyModyfikowane = false;
  if (CzyPokazywacKomunikaty) {
    Dzwiek();
    WlaczKlawiszeNaOknieWyboruTowaru();
    Okno(IntToStr(IleTowarowWPliku) + " " + "towar(ów) zapisano", "Informacja",
         MB_OK | MB_ICONINFORMATION);
  }
  return true;
}

void TOknoWyborTowaru::bZapiszBazeClick(TObject*) {
  if (!FieldsFitDataLines(this)) return;
  ZapiszBazeDoPliku(true);
}

void TOknoWyborTowaru::bOdczytajZKasyClick(TObject*) {
  if (!MoznaZastapicDane()) return;
  TCelCzynnosci Cel;
  if (!Cel) return;
  Port(true);
  WylaczKlawiszeNaOknieWyboruTowaru();
  sgTowary->setEnabled(false);
  auto Koniec = [this] {
    sgTowary->setEnabled(true);
    WlaczKlawiszeNaOknieWyboruTowaru();
  };
  const std::string& Zadanie = NazwyPlikow[1];
  if (!TworzeniePlikuWejsciowegoDlaOZK(1, Zadanie)) {
    Koniec();
    ObslugaNumeruBledu("", "", false);
    Port(false);
    return;
  }
  if (!OdczytajNrKasyZKasyIZmienKonfigTxt()) {
    Koniec();
    Port(false);
    return;
  }
  if (!ZmienNumerKasyWPliku(Zadanie, NrKasyDoWywolania())) {
    Koniec();
    Port(false);
    return;
  }
  // Every file this read overwrites gets this read's own backup, and all of them go back when
  // the read fails; the goods go into the one file that is backed up and reloaded.
  TKopiaOdczytu Wiazania, Towary, Wagi;
  auto Przywroc = [&] {
    for (TKopiaOdczytu* k : {&Wagi, &Towary, &Wiazania}) k->Przywroc();
  };
  auto Kopia = [&](TKopiaOdczytu& k, const char* Plik) {
    if (k.Zrob(Plik)) return true;
    Przywroc();
    Okno(std::string("Nie można utworzyć kopii zapasowej pliku ") + Plik, "Błąd",
         MB_OK | MB_ICONERROR);
    Koniec();
    Port(false);
    return false;
  };
  if (!Kopia(Wiazania, "wiaz.txt")) return;
  const uint8_t KodWiazan = Wywolaj(__OWiaz, Zadanie, "wiaz.txt");
  if (!Dozwolony(KodWiazan, {0, 24})) {
    Przywroc();
    ObslugaNumeruBledu(Zadanie, "wiaz.txt", false);
    Koniec();
    Port(false);
    return;
  }
  if (!Kopia(Towary, "towary.txt")) return;
  PlikiOperacji Pliki = PlikiZeStronyDanych();
  Pliki.Towary = "towary.txt";
  StarterWatku Watek;
  if (!Watek.Przygotuj(1, Pliki)) {
    Przywroc();
    Koniec();
    Port(false);
    return;
  }
  Watek.UruchomICzekaj();
  sgTowary->setEnabled(true);
  if (NumerBledu != 0) {
    WlaczKlawiszeNaOknieWyboruTowaru();
    ObslugaNumeruBledu(NazwyPlikowSpecjalnych[5], "towary.txt", false);
    Port(false);
    if (Okno("Czy edytować bazę towarową?", "Pytanie", MB_YESNO | MB_ICONEXCLAMATION) != IDYES) {
      Przywroc();
      JakaFunkcjeObslugiwac = 0;
      WlaczKlawiszeNaOknieWyboruTowaru();
      Port(false);
      return;
    }
  }
  JakaFunkcjeObslugiwac = 0;
  uint8_t Typ = 0, Grupa = 0;
  if (!OdczytajTypUrzadzenia(Typ, Grupa, true)) {
    Przywroc();
    Port(false);
    WlaczKlawiszeNaOknieWyboruTowaru();
    return;
  }
  if (TypZWagami(Typ)) {
    if (!Kopia(Wagi, "twaga.txt")) return;
    const uint8_t Kod = Wywolaj(__OTWaga, "towary.txt", "twaga.txt");
    if (!Dozwolony(Kod, {0, 10, 24})) {
      Przywroc();
      ObslugaNumeruBledu("TOWARY.TXT", "twaga.txt", false);
      Koniec();
      Port(false);
      return;
    }
  }
  Port(false);
  WlaczKlawiszeNaOknieWyboruTowaru();
  bOdczytajBazeClick(this);
}

bool TOknoWyborTowaru::ZapiszWiazania(bool CzyTylkoModyfikowane) {
  return ZapiszWiazaniaDoPliku(CzyTylkoModyfikowane) && WyslijWiazania();
}

bool TOknoWyborTowaru::ZapiszWagi(bool CzyTylkoModyfikowane) {
  return ZapiszWagiDoPliku(CzyTylkoModyfikowane) && WyslijWagi();
}

void TOknoWyborTowaru::ZapiszModyfikacje(bool CzyZapisCzesciowy) {
  // The links, the scales and the goods go to one register, the one the page shows.
  TCelCzynnosci Cel;
  if (!Cel) return;
  struct Sprzatanie {
    bool PortOtwarty = false;
    ~Sprzatanie() {
      DeleteFile("article.mod");
      DeleteFile("article.out");
      if (PortOtwarty) Port(false);
    }
  } NaKoniec;
  TablicaNumerowModyfikowanychTowarow.fill(0);
  // The request first: with nothing marked, or a refused tax change, no side file is touched
  // and nothing is sent.
  uint16_t Ile = 0;
  bool ZmienioneNazwy = false, ZmienioneStawki = false;
  ZapiszModyfikacjeBazyTowarowejZPamieciDoPliku("article.mod", Ile, ZmienioneNazwy,
                                                ZmienioneStawki);
  if (Ile == 0) {
    Dzwiek();
    Okno("Nie zaznaczono żadnych towarów", "Informacja", MB_OK | MB_ICONINFORMATION);
    return;
  }
  // The save that ends the write replaces the base's files, and the side files are cut before
  // it: a file in doubt is asked about before anything is sent or cut, by what that save writes.
  uint32_t IleWPliku = 0;
  if (!MoznaZastapicPliki(PlikiBazyZPamieci("TOWARY.TXT", {}, IleWPliku))) return;
  // The register's library is told nothing before the user lets the write go ahead.
  Port(true);
  NaKoniec.PortOtwarty = true;
  if (!CzyZapisCzesciowy && ZmienioneStawki) {
    uint8_t Typ = 0, Grupa = 0;
    if (!OdczytajTypUrzadzenia(Typ, Grupa, true)) return;
    if (Typ >= 100) {
      uint16_t Paragon = 0;
      if (!NumerParagonu(Paragon)) return;
      if (Paragon > 0) {
        Port(false);
        Okno(
            "Wykryto zmianę stawek podatkowych w bazie towarowej.\rLicznik paragonów różny od "
            "0.\rNależy wykonać raport dobowy i powtórzyć zapis.",
            "Uwaga", MB_OK | MB_ICONINFORMATION);
        return;
      }
    }
  }
  // The side files are cut to the marked items for sending; they come back on every way out
  // but a write the register took.
  TKopieBoczne Kopie;
  Kopie.Utnij(PlikiBoczneZPamieci(true));
  if (!WyslijWiazania() || !WyslijWagi()) return;

  DaneTowarowBylyModyfikowane = true;

  // What raport.txt tells of where a write stopped is then this write's, never an earlier call's.
  if (FileExists("raport.txt")) DeleteFile("raport.txt");
  if (CzyZapisCzesciowy) {
    if (const uint8_t Kod = Wywolaj(__ZCTowar, "article.mod"); Kod != 0) {
      Port(false);
      // Where it stopped is told by PLU, not also by the request's line.
      const std::string Dopisek = ZatrzymanyZapis(Ile, Kod, true);
      NumerBledu = Kod;
      ObslugaNumeruBleduZDopiskiem("article.mod", Dopisek.empty() ? "" : "article.out", true,
                                   Dopisek);
      return;
    }
  } else {
    const uint8_t Kod = Wywolaj(__ZBPTowar, "article.mod", "article.out");
    if (Kod != 0 && Kod != 10 && !JestBledemZwiazanymZBazaTowarowa(Kod)) {
      Port(false);
      const std::string Dopisek = ZatrzymanyZapis(Ile, Kod, false);
      NumerBledu = Kod;
      ObslugaNumeruBleduZDopiskiem("article.mod", "article.out", true, Dopisek);
      return;
    }
    if (Kod == 10) return;
    // A refusal item by item must say which items; without its answer nothing is known sent.
    if (Kod != 0 && !FileExists("article.out")) {
      Port(false);
      ObslugaNumeruBledu("article.mod", "article.out", true);
      return;
    }
    if (!AnalizujPlikWyjsciowyZPBTowar("article.out")) return;
  }

  int Bledow = 0;
  std::string Raport = "ZAPIS BAZY TOWAROWEJ DO KASY\r\n";
  for (size_t i = 1; i < TablicaNumerowModyfikowanychTowarow.size(); ++i) {
    const uint16_t PLU = TablicaNumerowModyfikowanychTowarow[i];
    if (PLU == 0) break;
    PojedynczyTowar& t = BazaTowarowaWPamieci1[PLU];
    if (t.BladPrzyZapisieTowaruDoKasy != 0) {
      ++Bledow;
      const std::string Tekst = TekstWyniku(t);
      sgTowary->setCells(kStatus, PLU, Tekst);
      Raport += "PLU\t" + IntToStr(PLU) + "\t" + Tekst + "\r\n";
      t.Modyfikowany = true;
      t.BladPrzyZapisieTowaruDoKasy = 0;
    } else {
      t.Modyfikowany = false;
      sgTowary->setCells(kStatus, PLU, StatusPusty);
      if (CzyZapisCzesciowy) t.NowoZdefiniowanyTowar = false;
    }
  }
  bool RaportZapisany = true;
  try {
    towary_tekst::ZapiszPlik("wynik.txt", Raport);
  } catch (const std::exception&) {
    RaportZapisany = false;
  }

  if (!CzyZapisCzesciowy) {
    // The side files stay backed up until the base they go with is saved.
    if (Bledow == 0) {
      if (ZapiszBazeDoPliku(false)) Kopie.Zatwierdz();
    } else {
      Kopie.Przywroc();
    }
    if (Bledow > 0 && RaportZapisany) OtworzRaport();
    Dzwiek();
    Port(false);
  } else {
    if (Bledow > 0 && RaportZapisany) OtworzRaport();
    Port(false);
    if (ZapiszBazeDoPliku(false)) Kopie.Zatwierdz();
    Dzwiek();
  }
  const int Zapisano = CzyZapisCzesciowy ? Ile : Ile - Bledow;
  Okno("Wysłano do kasy    : " + IntToStr(Ile) +
           " towarów\nZapisano           : " + IntToStr(Zapisano) +
           " towarów\nBłędów             : " + IntToStr(CzyZapisCzesciowy ? 0 : Bledow) +
           " towarów\n",
       "Informacja", MB_OK | MB_ICONINFORMATION);
}

std::string TOknoWyborTowaru::ZatrzymanyZapis(uint16_t Ile, uint8_t Kod, bool CzyZapisCzesciowy) {
  unsigned long Linia = 0, Zapisane = 0;
  // article.mod holds its three header lines and then one line for each item, in the table's
  // order.
  if (!PrzetworzoneIZapisane(Linia, Zapisane) || Linia <= 3 || Linia - 3 > Ile) return {};
  const std::size_t Stop = Linia - 3;
  // Items the register refused one by one before the stop are in the full write's answer, when
  // it gave one.
  const bool Odpowiedz = CzyZapisCzesciowy || !FileExists("article.out") ||
                         AnalizujPlikWyjsciowyZPBTowar("article.out");
  for (std::size_t i = 1; i <= Ile && !Odpowiedz; ++i)
    BazaTowarowaWPamieci1[TablicaNumerowModyfikowanychTowarow[i]].BladPrzyZapisieTowaruDoKasy = 0;
  if (!Odpowiedz) return {};
  for (std::size_t i = 1; i <= Ile; ++i) {
    const uint16_t PLU = TablicaNumerowModyfikowanychTowarow[i];
    PojedynczyTowar& t = BazaTowarowaWPamieci1[PLU];
    if (i < Stop && t.BladPrzyZapisieTowaruDoKasy != 0) {
      sgTowary->setCells(kStatus, PLU, TekstWyniku(t));
    } else if (i < Stop) {
      t.Modyfikowany = false;
      if (CzyZapisCzesciowy) t.NowoZdefiniowanyTowar = false;
      sgTowary->setCells(kStatus, PLU, StatusPusty);
    } else if (i == Stop) {
      sgTowary->setCells(kStatus, PLU, "ZATRZYMANO: BŁĄD " + IntToStr(Kod));
    }
    t.BladPrzyZapisieTowaruDoKasy = 0;
  }
  return "\r\rZapis zatrzymano na towarze PLU " +
         IntToStr(TablicaNumerowModyfikowanychTowarow[Stop]) + ".\rZapisano do kasy " +
         IntToStr(static_cast<long long>(Zapisane)) + " z " + IntToStr(Ile) + " towarów.";
}

void TOknoWyborTowaru::bModDoKasyClick(TObject*) {
  if (!FieldsFitDataLines(this)) return;
  sgTowary->setCol(kNazwa);
  WylaczKlawiszeNaOknieWyboruTowaru();
  TKlawiszeWlaczaneNaKoniec Wlacz;
  ZapiszModyfikacje(false);
}

void TOknoWyborTowaru::bModDoKasyCzesciowoClick(TObject*) {
  if (!FieldsFitDataLines(this)) return;
  sgTowary->setCol(kNazwa);
  WylaczKlawiszeNaOknieWyboruTowaru();
  TKlawiszeWlaczaneNaKoniec Wlacz;
  ZapiszModyfikacje(true);
}

void TOknoWyborTowaru::ZaznaczWszystkieDoZapisu() {
  sgTowary->setCol(kNazwa);
  WylaczKlawiszeNaOknieWyboruTowaru();
  for (int r = 1; r <= OstatniWiersz; ++r) {
    PojedynczyTowar& t = BazaTowarowaWPamieci1[static_cast<size_t>(r)];
    if (t.PLU == 0) continue;
    t.Modyfikowany = true;
    sgTowary->setCells(kStatus, r, "DO ZAPISU");
  }
}

void TOknoWyborTowaru::bZapisCalkowityClick(TObject*) {
  if (!FieldsFitDataLines(this)) return;
  ZaznaczWszystkieDoZapisu();
  bModDoKasyClick(bModDoKasy);
}

void TOknoWyborTowaru::bZapisCzesciowyClick(TObject*) {
  if (!FieldsFitDataLines(this)) return;
  ZaznaczWszystkieDoZapisu();
  bModDoKasyCzesciowoClick(bModDoKasyCzesciowo);
}

void TOknoWyborTowaru::bKasujTowaryClick(TObject*) {
  if (!FieldsFitDataLines(this)) return;
  // The click handed the open editor's text to its cell already; left open, the editor would
  // give a row the delete empties its old text back as a new good.
  ZamknijEdytorBezTekstu();
  TablicaNumerowModyfikowanychTowarow.fill(0);
  const int Wiersz = sgTowary->Row();
  sgTowary->setCol(kNazwa);
  WylaczKlawiszeNaOknieWyboruTowaru();
  uint16_t Ile = 0;
  ZapiszKasowaniaBazyTowarowejZPamieciDoPliku("article.clr", Ile);
  // The deletes end with a save of the base: a file in doubt is asked about before the register
  // deletes anything, by what that save writes but for the goods the user has just chosen to
  // erase (no line of theirs is one the file would lose unasked).
  uint32_t IleWPliku = 0;
  if (Ile == 0 || !MoznaZastapicPliki(PlikiBazyZPamieci("TOWARY.TXT", {}, IleWPliku))) {
    DeleteFile("article.clr");
    return WlaczKlawiszeNaOknieWyboruTowaru();
  }
  TCelCzynnosci Cel;
  if (!Cel) {
    DeleteFile("article.clr");
    return WlaczKlawiszeNaOknieWyboruTowaru();
  }
  uint8_t Typ = 0, Grupa = 0;
  if (!OdczytajTypUrzadzenia(Typ, Grupa, true)) return WlaczKlawiszeNaOknieWyboruTowaru();
  if (Typ >= 100) {
    uint16_t Paragon = 0;
    if (!NumerParagonu(Paragon)) return WlaczKlawiszeNaOknieWyboruTowaru();
    if (Paragon > 0) {
      WlaczKlawiszeNaOknieWyboruTowaru();
      Dzwiek();
      Okno("Licznik paragonów różny od 0.\rNależy wykonać raport dobowy i powtórzyć kasowanie.",
           "Uwaga", MB_OK | MB_ICONINFORMATION);
      return;
    }
  }
  // The base as it will be after the erase is written beside the files before the register
  // deletes anything: a register never drops goods its files cannot stop recording.
  std::vector<bool> Kasowane(MaxNrPLU + 1u, false);
  for (size_t i = 1; i < TablicaNumerowModyfikowanychTowarow.size(); ++i) {
    const uint16_t PLU = TablicaNumerowModyfikowanychTowarow[i];
    if (PLU == 0) break;
    Kasowane[PLU] = sgTowary->Cells(kStatus, PLU) == "DO SKASOWANIA";
  }
  uint32_t IlePo = 0;
  TFileSet Zestaw;
  std::vector<std::string> Pliki;
  for (auto& [Nazwa, Bajty] : PlikiBazyZPamieci(
           "TOWARY.TXT", [&](uint32_t PLU) { return Kasowane[PLU]; }, IlePo)) {
    Zestaw.Add(Nazwa, Bajty, TFileReplacement::Data852);
    Pliki.push_back(Nazwa);
    // The backups are the old files the set keeps, taken only once the files are in place: a
    // delete the register refuses leaves the older ones. A file the user agreed to replace unread
    // has none, as its Yes said; the Yes is taken here, before the set's own second name of the
    // file changes what it is.
    if (!AgreedToReplaceUnreadable(Nazwa)) Zestaw.KeepOldAs(Nazwa, NazwaKopiiZapasowej(Nazwa));
  }
  // A start after a kill before the set is in place tells the user which goods the register may
  // have dropped.
  Zestaw.AwaitDevice(KasowanieNiepotwierdzone(Kasowane));
  if (!Zestaw.Prepare()) {
    DeleteFile("article.clr");
    WlaczKlawiszeNaOknieWyboruTowaru();
    Application->ShowException(EInOutError("Nie można zapisać pliku " + Zestaw.FailedName()));
    return;
  }
  DaneTowarowBylyModyfikowane = true;
  if (!Dozwolony(Wywolaj(__KTowar, "article.clr"), {0, 10})) {
    WlaczKlawiszeNaOknieWyboruTowaru();
    ObslugaNumeruBledu("article.clr", "", true);
    return;
  }
  // The register has dropped the goods: only a set put in place lets the window say so.
  const bool Zapisano = Zestaw.Commit();
  // The grid, not the window: hiding a modal window would end it.
  sgTowary->setVisible(false);
  for (size_t i = 1; i < TablicaNumerowModyfikowanychTowarow.size(); ++i) {
    const uint16_t PLU = TablicaNumerowModyfikowanychTowarow[i];
    if (PLU == 0) break;
    PojedynczyTowar& t = BazaTowarowaWPamieci1[PLU];
    if (Kasowane[PLU]) {
      t.PLU = 0;
      t.Nazwa = "";
      t.Modyfikowany = false;
      for (int c = kNazwa; c <= kWaga; ++c) sgTowary->setCells(c, PLU, "");
      sgTowary->setCells(kStatus, PLU, StatusPusty);
    }
    t.DoSkasowania = false;
  }
  // An editor the steps above opened holds a deleted row's text: nothing it holds goes back.
  ZamknijEdytorBezTekstu();
  WlaczKlawiszeNaOknieWyboruTowaru();
  sgTowary->setVisible(true);
  sgTowary->setRow(std::max(1, Wiersz));
  sgTowary->SetFocus();
  if (Zapisano) {
    IleTowarowWPliku = static_cast<uint16_t>(IlePo);
    DaneTowarowBylyModyfikowane = false;
    DaneWOkienkuBylyModyfikowane = false;
  }
  UstawTytulZLiczba();
  DeleteFile("article.clr");
  WlaczKlawiszeNaOknieWyboruTowaru();
  Dzwiek();
  if (!Zapisano) {
    Application->ShowException(EInOutError("Nie można zapisać pliku " + Zestaw.FailedName()));
    return;
  }
  // The files hold what the register does; only the backup is missing.
  for (const std::string& Plik : Pliki)
    if (!Zestaw.FailedCopy().empty() && Zestaw.FailedCopy() == NazwaKopiiZapasowej(Plik))
      Application->ShowException(EInOutError("Nie można utworzyć kopii zapasowej pliku " + Plik));
  Okno("Skasowano " + IntToStr(Ile) + " towar(y)", "Informacja", MB_OK | MB_ICONINFORMATION);
}
