// Loading every settings file into the window and storing the window into them.
#include "devicelink/okno_glowne.h"
#include "devicelink/s_e_argu.h"
#include "devicelink/s_ozk.h"
#include "devicelink/stan_programu.h"
#include "platform/application.h"
#include "platform/fileutils.h"
#include "platform/messagebox.h"
#include "platform/sysutils.h"
#include "settings/ustawieniakestrnowa.h"
#include "settings/ustawieniakestrnowa_bajty.h"
#include "settings/ustawieniakestrnowa_lan.h"
#include "settings/ustawieniakestrnowa_modem.h"
#include "settings/ustawieniakestrnowa_rabaty.h"
#include "settings/ustawieniakestrnowa_waluty.h"

void TfUstawieniaKestrNowa::bOdczytajZPlikuClick(TObject*) {
  OdczytajUstawieniaSerwisoweZPlikow();
  OdczytajRabatNarzutINrKasy(NazwyPlikow[21], NazwyPlikow[22], NazwyPlikow[20]);
  OdczytajUstawieniaLAN(NazwyPlikow[36]);
  PokazOknoWaluta(NazwyPlikow[27]);
  OdczytajPrzedrostkiZPliku(NazwyPlikow[24]);
  OdczytajRabatNarzutDlaGrupy();
  OdczytajUstawieniaX26X27(NazwyPlikow[38]);
  OdczytajSygnalizacjeCONParagon(NazwyPlikow[41]);
}

void TfUstawieniaKestrNowa::KlawZapiszClick(TObject*) {
  WylaczKlawisze();
  struct Wlacz {
    TfUstawieniaKestrNowa* o;
    ~Wlacz() { o->WlaczKlawisze(); }
  } w{this};
  // Each writer shows its own failure; "saved" is said only when every file was written.
  if (!ZapiszUstawieniaSerwisoweDoPlikow() || !ZapiszWaluty(NazwyPlikow[27])) return;
  ZapiszPrzedrostkiDoPliku(NazwyPlikow[24]);
  ZapiszRabatNarzutINrKasy(NazwyPlikow[21], NazwyPlikow[22], NazwyPlikow[20]);
  if (!ZapiszRabatNarzutDlaGrupy() || !ZapiszUstawieniaX26X27(NazwyPlikow[38])) return;
  ZapiszSygnalizacjeCoNParagon(NazwyPlikow[41]);
  if (ZapiszUstawieniaLAN(NazwyPlikow[36], NrKasy)) {
    Dzwiek();
    Application->MessageBox("Zapisano ustawienia  do pliku.", "Informacja", MB_OK | MB_TASKMODAL);
  }
}

void PrzygotujOknoUstawienKestrNowa() {
  TfUstawieniaKestrNowa& o = *fUstawieniaKestrNowa;
  OldLocale = std::string(1, DecimalSeparator);
  o.pcKestrNowa->setActivePageIndex(0);
  o.bDomyslne->Click();
  o.bOdczytajZPliku->Click();
  if (FileExists("modem.txt")) OdczytajPlikKonfiguracjiModemu("modem.txt");
}
