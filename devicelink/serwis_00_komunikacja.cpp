// Connection page.
#include "devicelink/serwis_00.h"

// Builds the controls of the connection page on tsKomunikacja. The channel group, modem list and
// register list start hidden, and only the connection group and the directory row are visible at
// first.
void TOknoGlowne::UtworzStroneKomunikacji() {
  GrupaMux = new TRadioGroup(tsKomunikacja);
  GrupaMux->setName("GrupaMux");
  GrupaMux->setCaption("Połą&czenie");
  GrupaMux->SetBounds(8, 8, 300, 180);
  // The item order is the index the group reports: 0 is the direct connection and 5 is the LAN
  // multiplexer.
  for (const char* s :
       {"bezpośrednie", "multiplekser 4-kanałowy", "modem", "przełącznik multiplekserów",
        "multiplekser 8-kanałowy", "multiplekser LAN/Kestr Qoz LAN/Pemu E"})
    GrupaMux->Items().Add(s);
  GrupaMux->setItemIndex(0);

  GrupaKanal = new TRadioGroup(tsKomunikacja);
  GrupaKanal->setName("GrupaKanal");
  GrupaKanal->setCaption("K&anał ");
  GrupaKanal->SetBounds(316, 8, 160, 180);
  // Two columns lay out the eight channels as four rows.
  GrupaKanal->setColumns(2);
  for (const char* s : {"1", "2", "3", "4", "5", "6", "7", "8"}) GrupaKanal->Items().Add(s);
  GrupaKanal->setVisible(false);
  GrupaKanal->setEnabled(false);

  cbModkonf = new TComboBox(tsKomunikacja);
  cbModkonf->setName("cbModkonf");
  cbModkonf->setStyle(csDropDownList);
  for (const char* s : {"PSTN Prolink/ActionTec/GVC400", "GSM  Siemens", "Inny"})
    cbModkonf->Items().Add(s);
  cbModkonf->SetBounds(316, 200, 220, 24);
  cbModkonf->setVisible(false);

  cbWyborKasy = new TComboBox(tsKomunikacja);
  cbWyborKasy->setName("cbWyborKasy");
  cbWyborKasy->setVisible(false);

  eBiezacyKatalog = new TEdit(tsKomunikacja);
  eBiezacyKatalog->setName("eBiezacyKatalog");
  // The user cannot type in this field; the Zmień button beside it is the control offered for
  // changing the directory.
  eBiezacyKatalog->setReadOnly(true);
  eBiezacyKatalog->SetBounds(8, 460, 560, 24);

  SpeedButton1 = new TButton(tsKomunikacja);
  SpeedButton1->setName("SpeedButton1");
  SpeedButton1->setCaption("Zmień");
  SpeedButton1->SetBounds(576, 460, 80, 24);
  // The lambda captures this, so the click is handled by this window's SpeedButton1Click.
  SpeedButton1->OnClick = [this](TObject* s) { SpeedButton1Click(s); };
}

void TOknoGlowne::cbModkonfChange(TObject*) {}
void TOknoGlowne::cbWyborKasyChange(TObject*) {}
void TOknoGlowne::tsKomunikacjaShow(TObject*) {}
