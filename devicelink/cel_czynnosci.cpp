#include "devicelink/cel_czynnosci.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <string>

#include "devicelink/okno_glowne.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_komunik_konfig.h"
#include "devicelink/s_ozk_pliki.h"
#include "platform/sysutils.h"

namespace {

// The register known to be on the page's connection.
struct TKasaStrony {
  bool Jest = false;
  uint8_t Nr = 0;
  std::string Adres;
};
TKasaStrony& KasaStrony() {
  static TKasaStrony k;
  return k;
}

// The action running now: its depth and its register (0 when it could not be fixed). Worker
// threads of an action read them.
std::atomic<int> GlebokoscCzynnosci{0};
std::atomic<uint8_t> CelCzynnosci{0};

bool WatekOkien() {
  const QCoreApplication* a = QCoreApplication::instance();
  return a && QThread::currentThread() == a->thread();
}

// Where a call through this connection goes: the port, the multiplexer's channel, the phone
// number or the LAN controller's address; speed and timeouts reach the same register.
std::string AdresPolaczenia(const TStronaKomunikacji& s) {
  switch (s.Mux) {
    case 2:
      return "MODEM-" + Trim(s.NrTelefonu);
    case 5:
      return "LAN-" + Trim(s.AdresIP) + "-" + IntToStr(s.PortTCP);
    case 1:
    case 3:
    case 4:
      return "COM" + IntToStr(s.PortSzeregowy) + "-K" + IntToStr(s.Kanal + 1);
    default:
      return "COM" + IntToStr(s.PortSzeregowy);
  }
}

// The number a register told, else the one whose line filled the page; nothing stored.
uint8_t NrKasyBezStrony() {
  return TypINrKasy[2] >= 1 && TypINrKasy[2] <= 99 ? TypINrKasy[2] : NrKasyStronyKomunikacji();
}

// Asks the register on the page's connection its number; 0 when it did not tell it.
uint8_t ZapytajKaseStrony() {
  if (!OdczytajNrKasyZKasyIZmienKonfigTxt()) return 0;
  return StronaPokazujeZnanaKase() ? KasaStrony().Nr : 0;
}

}  // namespace

void ZapamietajKaseStrony(uint8_t NrKasy) {
  TUslugiOknaGlownego* o = OknoGlowneUslugi();
  if (!o) return;
  KasaStrony() = {true, NrKasy, AdresPolaczenia(o->StronaKomunikacji())};
  o->KasaStronyZmieniona();
}

void CelCzynnosciMaNumer(uint8_t NrKasy) {
  if (GlebokoscCzynnosci > 0) CelCzynnosci = NrKasy;
}

void ZapomnijKaseStrony() {
  KasaStrony() = {};
}

uint8_t NrZnanejKasyStrony() {
  return KasaStrony().Jest ? KasaStrony().Nr : 0;
}

bool StronaPokazujeZnanaKase() {
  const TUslugiOknaGlownego* o = OknoGlowneUslugi();
  const TKasaStrony& k = KasaStrony();
  if (!o || !k.Jest) return true;
  return k.Nr == NrKasyStronyKomunikacji() && k.Adres == AdresPolaczenia(o->StronaKomunikacji());
}

TCelCzynnosci::TCelCzynnosci() {
  if (GlebokoscCzynnosci > 0) {
    NrKasy_ = CelCzynnosci;
  } else {
    // Within a run that asks the register itself (the clock set during a connect) nothing is
    // asked twice.
    NrKasy_ = StronaPokazujeZnanaKase() || KonfigTxtDoPotwierdzeniaTrwa() ? NrKasyDoWywolania()
                                                                          : ZapytajKaseStrony();
    CelCzynnosci = NrKasy_;
  }
  ++GlebokoscCzynnosci;
}

TCelCzynnosci::~TCelCzynnosci() {
  if (--GlebokoscCzynnosci == 0) CelCzynnosci = 0;
}

uint8_t NrKasyDoWywolania() {
  if (GlebokoscCzynnosci > 0) return CelCzynnosci;
  // A run that asks the register itself (the connect, the refresh, the number query) writes its
  // provisional line under the number known so far.
  if (!WatekOkien() || !OknoGlowneUslugi() || KonfigTxtDoPotwierdzeniaTrwa())
    return NrKasyBezStrony();
  // The page shows the register known: the number it told (the same, once it has told one).
  if (!KasaStrony().Jest || StronaPokazujeZnanaKase()) return NrKasyBezStrony();
  // A path that fixed no target of its own: the page's register is asked now, before anything
  // names it.
  return TCelCzynnosci().NrKasy();
}
