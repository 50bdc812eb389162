/*
 * Loads and saves two settings files: a one-line LAN file (register address, subnet mask, port,
 * gateway, destination address) and a twelve-line file of modem, currency, payment, display,
 * discount and weighing values. The readers go through TCzytnikUstawien, and each data line ends
 * as taken (Wziety), taken with a shown substitute (Zastapiony), or refused (Odrzuc) with a
 * message. The writers put out three header lines and then the data lines in the same order the
 * readers expect. A load keeps the currency name it read in NazwaWalutyZPliku, so a later save can
 * write that name back byte for byte.
 */
#include "settings/ustawieniakestrnowa_lan.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "devicelink/s_e_argu.h"
#include "devicelink/s_e_argu_pliki.h"
#include "devicelink/s_nrblad.h"
#include "gridbase/IPAddrEdit.h"
#include "platform/application.h"
#include "platform/dateutils.h"
#include "platform/fileutils.h"
#include "platform/messagebox.h"
#include "platform/sysutils.h"
#include "settings/czytnik_ustawien.h"
#include "settings/ustawieniakestrnowa.h"
#include "settings/ustawieniakestrnowa_plik.h"

namespace {
bool AdresPoprawny(const std::string& a) {
  int Czesci = 0;
  size_t p = 0;
  while (true) {
    const size_t k = a.find('.', p);
    const std::string c = a.substr(p, k == std::string::npos ? std::string::npos : k - p);
    // std::stoi only ever sees one to three digits here, so it cannot throw or overflow.
    if (c.empty() || c.size() > 3 || c.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(c) > 255)
      return false;
    ++Czesci;
    if (k == std::string::npos) break;
    p = k + 1;
  }
  return Czesci == 4;
}

// A list box index from a file; an index beyond the list shows its last item (false then).
bool WybierzPozycje(TComboBox* c, int i) {
  // An index past the end shows the last item. With three items and i = 5, item 2 is shown and the
  // function returns false. A negative i always returns false.
  c->setItemIndex(std::min(i, c->Items().Count() - 1));
  return i >= 0 && c->ItemIndex() == i;
}
// A combo box with no selection is switched to item 0, so the window shows what gets saved.
int PozycjaLubZero(TComboBox* c) {
  if (c->ItemIndex() < 0) c->setItemIndex(0);
  return c->ItemIndex();
}
// Joins the numbers with tabs, for example {1, 0, 5} gives "1\t0\t5".
std::string Liczby(std::initializer_list<long long> l) {
  std::string t;
  for (long long v : l) t += (t.empty() ? "" : "\t") + std::to_string(v);
  return t;
}

// The fields of a data line as numbers; Ile of them must be bytes.
bool Bajty(const std::string& Linia, int Ile, std::vector<uint8_t>& Wynik) {
  // Wynik is sized and zeroed before parsing, so callers may index it even after a failure. Fields
  // are numbered from 1.
  Wynik.assign(Ile, 0);
  for (int i = 0; i < Ile; ++i) {
    std::string p;
    if (!Pole(Linia, static_cast<uint8_t>(i + 1), p) || !LiczbaByte(p, Wynik[i])) return false;
  }
  return true;
}
}  // namespace

std::string OdczytajIP(const TIPAddrEdit* e) {
  return e->ReadIPString();
}

void UstawIP(TIPAddrEdit* e, const std::string& Adres) {
  if (!AdresPoprawny(Adres)) throw EConvertError("Niepoprawny adres IP: " + Adres);
  e->SetIPString(Adres);
}

bool OdczytajUstawieniaLAN(const std::string& Plik) {
  TfUstawieniaKestrNowa& o = *fUstawieniaKestrNowa;
  UstawNumerBledu(OK);
  TCzytnikUstawien f(Plik, 1);
  // When the file does not open, no control changes and the result is true.
  if (f.Otworz() != OtwarciePliku::Otwarty) return true;
  f.NaglowekTxt();
  std::string Linia;
  std::array<std::string, 6> p;
  uint16_t Port = 0;
  bool Dobrze = f.Dane(Linia);
  if (!Dobrze) {
    // The register writes a file of the header alone when it has no LAN settings.
    PokazBrakWierszaDanych(Plik, f.NumerLinii() + 1);
    return false;
  }
  // The line's first character is cut off before splitting, so field 1 begins right after it.
  Linia.erase(0, 1);
  // Field order is 1 address, 2 mask, 3 port, 4 gateway, 5 destination, matching the save; p[0]
  // stays unused.
  for (int i = 1; Dobrze && i <= 5; ++i) Dobrze = Pole(Linia, static_cast<uint8_t>(i), p[i]);
  // A port that does not fit a 16-bit word refuses the whole line, and no control is changed.
  Dobrze = Dobrze && LiczbaWord(p[3], Port);
  if (!Dobrze) {
    if (f.Odrzuc(kBlednyFormat)) PokazBladFormatuPliku(Plik, f.NumerLinii());
    return false;
  }
  const std::pair<TIPAddrEdit*, int> Adresy[] = {
      {o.IPKasy, 1}, {o.MaskaPodsieci, 2}, {o.Brama, 4}, {o.IPDocelowe, 5}};
  std::string Zle;
  for (const auto& [e, n] : Adresy) {
    try {
      UstawIP(e, p[n]);
    } catch (const EConvertError&) {
      UstawIP(e, "0.0.0.0");
      Zle += (Zle.empty() ? "" : ", ") + ("\"" + p[n] + "\"");
    }
  }
  // The port is set even when an address was bad.
  o.sePort->setValueProp(Port);
  if (Zle.empty()) {
    f.Wziety();
    return true;
  }
  // The load goes on with the line's other values; the line is not taken, so a save asks before
  // it writes the address shown in its place.
  if (f.Odrzuc(kBlednyFormat))
    PokazOpisanyBlad(NiepoprawnyFormatPlikuWejsciowego,
                     "Niepoprawny adres IP " + Zle + " w wierszu " +
                         std::to_string(f.NumerLinii()) + " pliku " + Plik +
                         "; w oknie pokazano go jako 0.0.0.0.");
  // False after a partial load: every control other than the bad addresses holds the file's
  // values.
  return false;
}

bool ZapiszUstawieniaLAN(const std::string& Plik, const std::string& NrKasyPliku) {
  TfUstawieniaKestrNowa& o = *fUstawieniaKestrNowa;
  UstawNumerBledu(OK);
  TPlikBiblioteki f;
  if (!OtworzDoZapisu(f, Plik)) return false;
  // Each write runs only if the one before it succeeded. Zamknij is called first in the next
  // line's &&, so the file is closed even after a failed write.
  bool Dobrze = f.ZapiszLinie("#" + PoprawnyNrKasy(NrKasyPliku)) && f.ZapiszLinie("#") &&
                f.ZapiszLinie("#") &&
                f.ZapiszLinieDanych(OdczytajIP(o.IPKasy) + "\t" + OdczytajIP(o.MaskaPodsieci) +
                                    "\t" + std::to_string(o.sePort->Value()) + "\t" +
                                    OdczytajIP(o.Brama) + "\t" + OdczytajIP(o.IPDocelowe));
  Dobrze = f.Zamknij() && Dobrze;
  // On failure, the result is whatever BladZapisuPliku returns.
  return Dobrze || BladZapisuPliku(NiemozliwyZapisDoPlikuWyjsciowego);
}

namespace {
// The currency name as ustdod.txt gave it and as the window showed it: a name the user leaves as
// it was read is written back as the file holds it (a register's blank name too, which the
// window would write as "EUR").
struct TNazwaWalutyZPliku {
  // Pokazana is the edit's text after conversion from Latin-2; Pole is the raw field.
  std::string Pokazana, Pole;
};
// Empty until a load reads the currency line.
std::optional<TNazwaWalutyZPliku> NazwaWalutyZPliku;
}  // namespace

bool OdczytajUstawieniaX26X27(const std::string& Plik) {
  TfUstawieniaKestrNowa& o = *fUstawieniaKestrNowa;
  // Reset at every load, so a load that stops before the currency line leaves no name from an
  // earlier file.
  NazwaWalutyZPliku.reset();
  TCzytnikUstawien f(Plik, 12);
  if (f.Otworz() != OtwarciePliku::Otwarty) return false;
  f.NaglowekTxt();
  // A value the window cannot show as the file has it: the line is taken with the value shown.
  std::string Zastapiona;
  // A list index out of range does not refuse the line. It is recorded, and the line is marked
  // replaced.
  const auto Pozycja = [&Zastapiona](TComboBox* c, int i) {
    if (!WybierzPozycje(c, i)) Zastapiona = "pozycja listy spoza zakresu";
  };
  using Sprawdzenie = std::function<bool(const std::string&)>;
  // One check per data line, in file order. Each sets its controls and returns false to refuse the
  // line. Controls set before a refusal keep their new values.
  const Sprawdzenie Linie[12] = {
      [&](const std::string& l) {
        std::vector<uint8_t> b;
        if (!Bajty(l, 1, b) || b[0] > 120) return false;
        o.seCzasWylaczenia->setValueProp(b[0]);
        return true;
      },
      [&](const std::string& l) {
        std::string p;
        if (!Pole(l, 1, p)) return false;
        o.eIdent->setTextProp(PrzerobNapisZLatin2(p));
        return true;
      },
      [&](const std::string& l) {
        std::string p;
        if (!Pole(l, 1, p)) return false;
        o.eHasloDostepu->setTextProp(PrzerobNapisZLatin2(p));
        return true;
      },
      [&](const std::string& l) {
        std::vector<uint8_t> b;
        if (!Bajty(l, 1, b) || b[0] > 9) return false;
        o.seDzwonkow->setValueProp(b[0]);
        return true;
      },
      [&](const std::string& l) {
        std::vector<uint8_t> b;
        if (!Bajty(l, 1, b) || b[0] > 2) return false;
        o.cbTypModemu->setItemIndex(b[0]);
        return true;
      },
      [&](const std::string& l) {
        std::vector<uint8_t> b;
        // Only 0 or 1 is accepted. 1 selects item 0, the inverse of the save's Tak.
        if (!Bajty(l, 1, b) || b[0] >= 2) return false;
        o.cbRownowartosc->setItemIndex(b[0] == 1 ? 0 : 1);
        // Reparses from field 1 with two fields wanted, so b[1] is the second field.
        if (!Bajty(l, 2, b)) return false;
        Pozycja(o.cbWalutaRownowartosci, b[1]);
        return true;
      },
      [&](const std::string& l) {
        std::vector<uint8_t> b;
        std::string Nazwa, p;
        // Fields 1–5 are year, month, day, hour and minute; field 6 is the three-character or
        // empty name; fields 7–9 are recalculation, currency index and counter reset.
        bool Dobrze = Bajty(l, 5, b) && Pole(l, 6, Nazwa);
        std::vector<uint8_t> r(3, 0);
        for (int i = 0; Dobrze && i < 3; ++i)
          Dobrze = Pole(l, static_cast<uint8_t>(7 + i), p) && LiczbaByte(p, r[i]);
        // Hour 24 and minute 60 pass this check but fail the date test below. So does an all-zero
        // date, which the save writes when there is no date. These lines load with the no-date box
        // checked.
        if (!Dobrze || b[0] > 99 || b[1] > 12 || b[2] > 31 || b[3] > 24 || b[4] > 60 ||
            !(Nazwa.size() == 3 || Nazwa.empty()) || r[0] >= 2 || r[1] > 8 || r[2] >= 2)
          return false;
        o.cbDataBrak->setCheckedProp(false);
        TDateTime Data = 0;
        // The year is stored as an offset from 2000, so 25 means 2025.
        if (TryEncodeDate(2000 + b[0], b[1], b[2], Data) && b[3] < 24 && b[4] < 60) {
          o.dtDataZmiany->setDate(Data);
          // The time is a fraction of a day: 13:30 gives 810 / 1440 = 0.5625.
          o.dtGodzinaZmiany->setTime((b[3] * 60 + b[4]) / 1440.0);
        } else {
          o.cbDataBrak->setCheckedProp(true);
        }
        o.eNazwaWaluty->setTextProp(PrzerobNapisZLatin2(Nazwa));
        NazwaWalutyZPliku = TNazwaWalutyZPliku{o.eNazwaWaluty->Text(), Nazwa};
        Pozycja(o.cbWalutaPrzeliczenia, r[1]);
        o.cbPrzeliczanieCen->setItemIndex(r[0] == 1 ? 0 : 1);
        o.cbKasowanieLicznikow->setItemIndex(r[2] == 1 ? 0 : 1);
        return true;
      },
      [&](const std::string& l) {
        std::vector<uint8_t> b;
        if (!Bajty(l, 6, b) || *std::max_element(b.begin(), b.end()) >= 2) return false;
        // Fields 1–6 fill cbPlatnosc[2] through cbPlatnosc[7].
        for (int i = 0; i < 6; ++i) o.cbPlatnosc[2 + i]->setCheckedProp(b[i] == 1);
        return true;
      },
      [&](const std::string& l) {
        // Fields 1–3 are item indexes for the three display lines, and fields 4–6 are brightness,
        // contrast and volume. Field 7 must be 0 or 1.
        TComboBox* Linie[] = {o.cbPierwsza, o.cbDruga, o.cbTrzecia};
        TSpinEdit* Wartosci[] = {o.seJasnosc, o.seKontrast, o.seGlosnosc};
        std::string p;
        uint8_t v = 0;
        for (int i = 0; i < 6; ++i) {
          if (!Pole(l, static_cast<uint8_t>(i + 1), p) || !LiczbaByte(p, v)) return false;
          if (i < 3)
            Pozycja(Linie[i], v);
          else
            Wartosci[i - 3]->setValueProp(v);
        }
        if (!Pole(l, 7, p) || !LiczbaByte(p, v) || v >= 2) return false;
        o.cbSposobWyswietlenia->setItemIndex(v == 1 ? 0 : 1);
        return true;
      },
      [&](const std::string& l) {
        std::vector<uint8_t> b;
        if (!Bajty(l, 2, b)) return false;
        // No range check here: the raw bytes go to the spin edits.
        o.seOgrRabatu->setValueProp(b[0]);
        o.seOgrNarzutu->setValueProp(b[1]);
        return true;
      },
      [&](const std::string& l) {
        std::vector<uint8_t> b;
        if (!Bajty(l, 1, b)) return false;
        // The file holds a 1-based position. A 0 gives −1, so no item is shown and the line is
        // marked replaced; a save then writes 1.
        Pozycja(o.cbSposobDowazania, b[0] - 1);
        return true;
      },
      [&](const std::string& l) {
        std::vector<uint8_t> b;
        if (!Bajty(l, 1, b)) return false;
        // The file holds tens: 3 shows as 30. The save divides by 10, so 35 is written as 3.
        o.seWylPoCzasie->setValueProp(b[0] * 10);
        return true;
      },
  };
  for (const auto& Sprawdz : Linie) {
    std::string Linia;
    // A missing line stops the load, and the lines before it keep their values.
    if (!f.Dane(Linia)) {
      PokazBrakWierszaDanych(Plik, f.NumerLinii() + 1);
      return false;
    }
    Linia.erase(0, 1);
    Zastapiona.clear();
    if (!Sprawdz(Linia)) {
      if (f.Odrzuc(kBlednyFormat)) PokazBladFormatuPliku(Plik, f.NumerLinii());
      return false;
    }
    if (Zastapiona.empty())
      f.Wziety();
    else
      f.Zastapiony(Zastapiona);
  }
  return true;
}

// Writes the twelve lines in the order OdczytajUstawieniaX26X27 reads them.
bool ZapiszUstawieniaX26X27(const std::string& Plik) {
  TfUstawieniaKestrNowa& o = *fUstawieniaKestrNowa;
  UstawNumerBledu(OK);
  TPlikBiblioteki f;
  if (!OtworzDoZapisu(f, Plik)) return false;
  int Rok = 0, Miesiac = 0, Dzien = 0, Godzina = 0, Minuta = 0;
  // With no date, all five date fields stay 0, which the read takes back as no date.
  if (!o.cbDataBrak->Checked()) {
    uint16_t r = 0, m = 0, d = 0;
    DecodeDate(o.dtDataZmiany->Date(), r, m, d);
    // 2025 gives 25. Years of 2000 or below, and 2100 or later, give 0: for example, 2000 gives
    // 2000 and then 0.
    Rok = r > 2000 ? r - 2000 : r;
    if (Rok > 99) Rok = 0;
    Miesiac = m;
    Dzien = d;
    // Rounds to whole minutes and wraps, so a time that rounds to 1440 minutes is written as
    // 00:00.
    const long Minuty = std::lround(o.dtGodzinaZmiany->Time() * 1440) % 1440;
    Godzina = static_cast<int>(Minuty / 60);
    Minuta = static_cast<int>(Minuty % 60);
  }
  // A name left as loaded is written as its raw field; a blank one becomes "EUR"; any other is
  // converted to Latin-2. Each is then padded with spaces to three characters.
  std::string Nazwa = o.eNazwaWaluty->Text();
  if (NazwaWalutyZPliku && Nazwa == NazwaWalutyZPliku->Pokazana)
    Nazwa = NazwaWalutyZPliku->Pole;
  else if (Trim(Nazwa).empty())
    Nazwa = "EUR";
  else
    Nazwa = PrzerobNapisNaLatin2(Nazwa);
  Nazwa = DopelnijSpacjami(Nazwa, 3);
  // Item 0 is written as 1, the inverse of the read, where 1 selects item 0.
  const auto Tak = [](TComboBox* c) { return c->ItemIndex() == 0 ? 1 : 0; };
  const std::string Linie[12] = {
      std::to_string(o.seCzasWylaczenia->Value()),
      // The register reads its identifier and password in its own code page, as every text.
      PrzerobNapisNaLatin2(DopelnijSpacjami(o.eIdent->Text(), 16)),
      PrzerobNapisNaLatin2(DopelnijSpacjami(o.eHasloDostepu->Text(), 8)),
      std::to_string(o.seDzwonkow->Value()),
      std::to_string(std::max(0, o.cbTypModemu->ItemIndex())),
      Liczby({Tak(o.cbRownowartosc), std::max(0, o.cbWalutaRownowartosci->ItemIndex())}),
      Liczby({Rok, Miesiac, Dzien, Godzina, Minuta}) + "\t" + Nazwa + "\t" +
          Liczby({Tak(o.cbPrzeliczanieCen), PozycjaLubZero(o.cbWalutaPrzeliczenia),
                  Tak(o.cbKasowanieLicznikow)}),
      Liczby({o.cbPlatnosc[2]->Checked(), o.cbPlatnosc[3]->Checked(), o.cbPlatnosc[4]->Checked(),
              o.cbPlatnosc[5]->Checked(), o.cbPlatnosc[6]->Checked(), o.cbPlatnosc[7]->Checked()}),
      Liczby({PozycjaLubZero(o.cbPierwsza), PozycjaLubZero(o.cbDruga), PozycjaLubZero(o.cbTrzecia),
              o.seJasnosc->Value(), o.seKontrast->Value(), o.seGlosnosc->Value(),
              Tak(o.cbSposobWyswietlenia)}),
      Liczby({o.seOgrRabatu->Value(), o.seOgrNarzutu->Value()}),
      std::to_string(std::max(0, o.cbSposobDowazania->ItemIndex()) + 1),
      std::to_string(o.seWylPoCzasie->Value() / 10),
  };
  bool Dobrze = f.ZapiszLinie(NaglowekKasyStrony()) && f.ZapiszLinie("#") && f.ZapiszLinie("#");
  // Writing stops at the first line that fails. Zamknij still runs on the next line.
  for (int i = 0; Dobrze && i < 12; ++i) Dobrze = f.ZapiszLinieDanych(Linie[i]);
  Dobrze = f.Zamknij() && Dobrze;
  return Dobrze || BladZapisuPliku(NiemozliwyZapisDoPlikuWyjsciowego);
}
