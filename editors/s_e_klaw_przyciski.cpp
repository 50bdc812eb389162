// The buttons of the key-definition window: the active family's definitions to and from
// xeqklaw.txt and the connected register.
#include "devicelink/s_komunik.h"
#include "devicelink/s_ozk.h"
#include "editors/s_e_klaw.h"
#include "editors/s_e_klaw_tablice_kasa.h"
#include "platform/datafields.h"

namespace {

const std::string& PlikKlawiszy() {
  return NazwyPlikow[35];
}

// A device operation: hourglass and the buttons off, and back on every way out.
class OperacjaZKasa {
 public:
  explicit OperacjaZKasa(TOknoEdKlawTow* o) : o_(o) {
    o_->setCursorProp(crHourGlass);
    o_->repaint();
    WylaczKlawiszeNaOknieEdycjiKlawiszy();
  }
  ~OperacjaZKasa() {
    o_->setCursorProp(crDefault);
    o_->repaint();
    WlaczKlawiszeNaOknieEdycjiKlawiszy();
  }
  OperacjaZKasa(const OperacjaZKasa&) = delete;
  OperacjaZKasa& operator=(const OperacjaZKasa&) = delete;

 private:
  TOknoEdKlawTow* o_;
};

void Przyciski(bool Wlaczone) {
  if (!OknoEdKlawTow) return;
  for (TButton* b : {OknoEdKlawTow->bOdczytPlik, OknoEdKlawTow->bZapisPlik,
                     OknoEdKlawTow->bOdczytKasa, OknoEdKlawTow->bZapisKasa})
    b->setEnabled(Wlaczone);
}

}  // namespace

void WylaczKlawiszeNaOknieEdycjiKlawiszy() {
  Przyciski(false);
}

void WlaczKlawiszeNaOknieEdycjiKlawiszy() {
  Przyciski(true);
}

void TOknoEdKlawTow::bZapisPlikClick(TObject*) {
  if (!FieldsFitDataLines(this)) return;
  ZatwierdzWidoczne(AktywnaRodzina());
  UstalRachunekRodziny(AktywnaRodzina());
  ZapiszDefinicjeKlawiszyRodziny(AktywnaRodzina(), PlikKlawiszy(), TypINrKasy[2]);
}

void TOknoEdKlawTow::bOdczytPlikClick(TObject*) {
  const RodzinaKlawiatury r = AktywnaRodzina();
  ZatwierdzWidoczne(r);
  OdczytajDefinicjeKlawiszyRodziny(r, PlikKlawiszy());
  // What the definition grid shows is what a change in it is stored over.
  PokazWybranyPoziom(r);
}

void TOknoEdKlawTow::bZapisKasaClick(TObject*) {
  if (!FieldsFitDataLines(this)) return;
  OperacjaZKasa Operacja(this);
  ZatwierdzWidoczne(AktywnaRodzina());
  UstalRachunekRodziny(AktywnaRodzina());
  ZapiszDefinicjeKlawiszyDoKasy(AktywnaRodzina());
}

void TOknoEdKlawTow::bOdczytKasaClick(TObject*) {
  OperacjaZKasa Operacja(this);
  // The read replaces every family's table: no editor of another page is left to put an older
  // value over what the register gave.
  for (RodzinaKlawiatury r : KazdaRodzinaKlawiatury) ZatwierdzWidoczne(r);
  OdczytajDefinicjeKlawiszyZKasy();
  // Every page shows what its family's table now holds.
  for (RodzinaKlawiatury r : KazdaRodzinaKlawiatury) PokazWybranyPoziom(r);
}
