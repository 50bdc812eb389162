#include "editors/s_e_wyb_okno.h"

#include "devicelink/serwis_00.h"
#include "editors/s_e_wyb.h"

TOknoWyborTowaru* OknoWyborTowaru = nullptr;

TOknoWyborTowaru::TOknoWyborTowaru(QWidget* Owner) : TForm(Owner) {
  setName("OknoWyborTowaru");
  setCaption("Baza towarów");
  setClientSize(800, 560);
  rgDlugoscNazwy = new TRadioGroup(this);
  rgDlugoscNazwy->setName("rgDlugoscNazwy");
  rgDlugoscNazwy->setCaption("Długość nazwy");
  rgDlugoscNazwy->Items().Add("18/19 znaków");
  rgDlugoscNazwy->Items().Add("34 znaki");
  rgDlugoscNazwy->SetBounds(8, 480, 200, 64);
  cbGrupa = new TComboBox(this);
  cbGrupa->setName("cbGrupa");
  cbGrupa->setVisible(false);
}

TOknoWyborTowaru::~TOknoWyborTowaru() {
  if (OknoWyborTowaru == this) OknoWyborTowaru = nullptr;
}

bool PokazOknoWyboru(bool KasowacPoprzednieDane, uint16_t& IleBlednych) {
  if (OknoWyborTowaru) OknoWyborTowaru->setKeyPreview(true);
  NazwaPlikuZDanymiDoOdczytania = "TOWARY.TXT";
  IleBlednych = 0;
  return LadujBazeTowarowaWFormaciePolskimZPlikuDoPamieci1(NazwaPlikuZDanymiDoOdczytania,
                                                           KasowacPoprzednieDane, IleBlednych);
}
