// Loading every settings file into the window and storing the window into them.
#include <optional>

#include "devicelink/cel_czynnosci.h"
#include "devicelink/okno_glowne.h"
#include "devicelink/s_e_argu.h"
#include "devicelink/s_e_argu_pliki.h"
#include "devicelink/s_ozk.h"
#include "devicelink/stan_programu.h"
#include "platform/application.h"
#include "platform/datafields.h"
#include "platform/fileutils.h"
#include "platform/messagebox.h"
#include "platform/saverehearsal.h"
#include "platform/sysutils.h"
#include "settings/ustawieniakestrnowa.h"
#include "settings/ustawieniakestrnowa_bajty.h"
#include "settings/ustawieniakestrnowa_lan.h"
#include "settings/ustawieniakestrnowa_modem.h"
#include "settings/ustawieniakestrnowa_plik.h"
#include "settings/ustawieniakestrnowa_rabaty.h"
#include "settings/ustawieniakestrnowa_waluty.h"

void TfUstawieniaKestrNowa::bOdczytajZPlikuClick(TObject*) {
  // Every page from the values it was made with, then the defaults, then the files: no control
  // keeps what an earlier opening, data directory or file put there, the card edited in the card
  // window since neither.
  RestoreStartValues();
  KartyZOknaUstawien = false;
  bDomyslneClick(this);
  OdczytajUstawieniaSerwisoweZPlikow();
  OdczytajRabatNarzutINrKasy(NazwyPlikow[21], NazwyPlikow[22], NazwyPlikow[20]);
  OdczytajUstawieniaLAN(NazwyPlikow[36]);
  PokazOknoWaluta(NazwyPlikow[27]);
  OdczytajPrzedrostkiZPliku(NazwyPlikow[24]);
  OdczytajRabatNarzutDlaGrupy();
  OdczytajUstawieniaX26X27(NazwyPlikow[38]);
  OdczytajSygnalizacjeCONParagon(NazwyPlikow[41]);
  if (FileExists("modem.txt")) OdczytajPlikKonfiguracjiModemu("modem.txt");
  // The save run in memory on what was read: it asks of every line it would not write back.
  ProbaZapisuPoOdczycie([this] { KlawZapiszClick(nullptr); });
}

void TfUstawieniaKestrNowa::KlawZapiszClick(TObject*) {
  WylaczKlawisze();
  struct Wlacz {
    TfUstawieniaKestrNowa* o;
    ~Wlacz() { o->WlaczKlawisze(); }
  } w{this};
  if (!FieldsFitDataLines(this)) return;
  // Every file is stamped with the page's register: one that has not told its number yet is asked
  // once, before anything is written.
  std::optional<TCelCzynnosci> Cel;
  if (!SaveRehearsing() && !Cel.emplace()) return;
  // A No to a file that holds what was never read keeps every file, and nothing is said.
  if (!ZgodaNaZapisPlikow(PlikiZapisuUstawien())) return;
  // Each writer shows its own failure; "saved" is said only when every file was written, the
  // settings bits too (a bajty.txt that cannot be read or is malformed keeps them out, and
  // without one the box says the bits were not saved).
  const TZapisBitow Bity = ZapiszUstawieniaSerwisoweDoPlikow();
  if (Bity == TZapisBitow::Przerwany || !ZapiszWaluty(NazwyPlikow[27]) ||
      !ZapiszPrzedrostkiDoPliku(NazwyPlikow[24]) ||
      !ZapiszRabatNarzutINrKasy(NazwyPlikow[21], NazwyPlikow[22], NazwyPlikow[20]) ||
      !ZapiszRabatNarzutDlaGrupy() || !ZapiszUstawieniaX26X27(NazwyPlikow[38]) ||
      !ZapiszSygnalizacjeCoNParagon(NazwyPlikow[41]))
    return;
  if (!ZapiszUstawieniaLAN(NazwyPlikow[36], NrKasyStrony()) || Bity == TZapisBitow::BezBitow)
    return;
  Dzwiek();
  if (Bity == TZapisBitow::BezPliku)
    Application->MessageBox("Nie zapisano bitów ustawień: brak pliku " + NazwyPlikow[12] +
                                ".\rBity ustawień należy najpierw odczytać z kasy.\r"
                                "Pozostałe ustawienia zapisano do pliku.",
                            "Uwaga", MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
  else
    Application->MessageBox("Zapisano ustawienia  do pliku.", "Informacja", MB_OK | MB_TASKMODAL);
}

std::vector<std::string> PlikiZapisuUstawien() {
  std::vector<std::string> Pliki = PlikiUstawienSerwisowych();
  for (int Nr : {27, 24, 21, 22, 20, 37, 38, 41, 36}) Pliki.push_back(NazwyPlikow[Nr]);
  return Pliki;
}

void PrzygotujOknoUstawienKestrNowa() {
  TfUstawieniaKestrNowa& o = *fUstawieniaKestrNowa;
  OldLocale = std::string(1, DecimalSeparator);
  o.pcKestrNowa->setActivePageIndex(0);
  o.bOdczytajZPliku->Click();
}
