// State page: what the identity-and-settings readout found, and its refresh.
#include <QFontDatabase>
#include <QFontMetrics>

#include "devicelink/D2BCKonw.h"
#include "devicelink/identyfikacja.h"
#include "devicelink/modem_kasowy.h"
#include "devicelink/s_komunik.h"
#include "devicelink/typykas.h"
#include "mainwindow/serwis_00.h"
#include "platform/fileutils.h"
#include "platform/sysutils.h"
#include "settings/s_e_ust.h"

// Creates the state tab's widgets once, at fixed positions. bOdswiezClick later fills their
// captions and decides which of them are shown.
void TOknoGlowne::UtworzStroneStanu() {
  // The counters and modes line up by blanks in their texts.
  const QFont Staly = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // Every label gets the fixed font and top-left alignment; lTypKasy's font is then replaced by a
  // bold copy.
  auto etykieta = [&](TLabel*& l, const char* nazwa, int x, int y, int w, int h) {
    l = new TLabel(tsStatus);
    l->setName(nazwa);
    l->SetBounds(x, y, w, h);
    l->setFont(Staly);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  };
  auto ramka = [&](TBevel*& b, const char* nazwa, int x, int y, int w, int h) {
    b = new TBevel(tsStatus);
    b->setName(nazwa);
    b->SetBounds(x, y, w, h);
    // lower() puts the bevel beneath the labels created over it, so the frame does not cover them.
    b->lower();
  };
  etykieta(lTypKasy, "lTypKasy", 12, 8, 716, 22);
  QFont Gruby = Staly;
  Gruby.setBold(true);
  lTypKasy->setFont(Gruby);

  ramka(Bevel3, "Bevel3", 6, 34, 420, 128);
  etykieta(lNumerUnikatowy, "lNumerUnikatowy", 12, 40, 408, 20);
  etykieta(lDataICzas, "lDataICzas", 12, 62, 408, 20);
  etykieta(lNumerParagonu, "lNumerParagonu", 12, 88, 408, 20);
  etykieta(lNumerRaportu, "lNumerRaportu", 12, 110, 408, 20);
  etykieta(lNumerRekordu, "lNumerRekordu", 12, 132, 408, 20);

  ramka(Bevel6, "Bevel6", 6, 168, 420, 100);
  etykieta(lTrybZ_O, "lTrybZ_O", 12, 174, 408, 20);
  // The training or fiscal word goes under the mode word that ends the line above.
  const int KolumnaTrybu =
      12 + QFontMetrics(Staly).horizontalAdvance(toQ("TRYB:                                   "));
  // The x offset is the pixel width of "TRYB:" and its trailing blanks in the fixed font. The
  // width shrinks by the same amount, so the label still ends at x = 420 like the labels beside
  // it.
  etykieta(lTrybSzkol, "lTrybSzkol", KolumnaTrybu, 194, 420 - KolumnaTrybu, 20);
  etykieta(lWersja, "lWersja", 12, 218, 408, 20);
  etykieta(lZwora, "lZwora", 12, 242, 408, 20);
  lTrybZ_O->setCaption("TRYB:");
  lWersja->setCaption("WERSJA PROGRAMU:");
  lZwora->setCaption("ZWORA :");

  ramka(Bevel7, "Bevel7", 432, 34, 302, 150);
  etykieta(lStawkiPodatkowe, "lStawkiPodatkowe", 438, 40, 290, 138);
  ramka(Bevel8, "Bevel8", 432, 190, 302, 164);
  etykieta(lUzytkownik, "lUzytkownik", 438, 196, 290, 152);
  lStawkiPodatkowe->setCaption("STAWKI PODATKOWE:");
  lUzytkownik->setCaption("DANE UŻYTKOWNIKA (NAGŁÓWEK):");

  mStatus = new TMemo(tsStatus);
  mStatus->setName("mStatus");
  mStatus->SetBounds(6, 274, 420, 194);
  mStatus->setReadOnly(true);

  bOdswiez = new TButton(tsStatus);
  bOdswiez->setName("bOdswiez");
  bOdswiez->setCaption("&Odśwież");
  bOdswiez->SetBounds(574, 440, 160, 28);
  // The click is routed through a lambda that captures this window.
  bOdswiez->OnClick = [this](TObject* s) { bOdswiezClick(s); };
}

// Re-reads the register's settings and identity, then shows or hides the state labels by the type
// byte TypINrKasy[1]. A failed read calls Rozlaczony and returns before any label is touched.
void TOknoGlowne::bOdswiezClick(TObject*) {
  // Any ECRTBUF.TXT already on disk is removed before the reads start.
  if (FileExists("ECRTBUF.TXT")) DeleteFile("ECRTBUF.TXT");
  CzyZamykacCOMa = true;
  // The button stays disabled while the refresh runs. It is enabled again both by Rozlaczony and
  // at the end of a complete refresh.
  bOdswiez->setEnabled(false);

  // A refresh that fails leaves the window as a failed connect does.
  auto Rozlaczony = [this] {
    UstawStanNiepolaczony();
    tsStatus->setTabVisible(false);
    tsDane->setTabVisible(false);
    pcGlowna->setActivePage(tsKomunikacja);
    bOdswiez->setEnabled(true);
  };
  uint8_t Wersja = 0;
  // return Rozlaczony() is valid because the lambda returns void, as this handler does.
  if (!OdczytajUstawieniaKasy(Wersja)) return Rozlaczony();

  // The scale checkbox is cleared and disabled before the scale-system query; if the query reports
  // an error, the window goes to the disconnected state.
  CheckWaga->setCheckedProp(false);
  CheckWaga->setEnabled(false);
  bool BylBlad = false;
  UstawienieSystemWagGorloWlaczony = SystemWagGorloWlaczony(BylBlad);
  if (BylBlad) return Rozlaczony();

  // The modem controller's version is asked only for Mux item 2. A failed read adds nothing to
  // mStatus and does not stop the refresh.
  if (GrupaMux->ItemIndex() == 2) {
    std::string WersjaModemu;
    if (OdczytajNumerWersjiModemuKasowego(WersjaModemu))
      mStatus->Lines().Add("Wersja kontrolera modemu kasowego: " + WersjaModemu);
  }

  Dzwiek();
  KlawPolacz->setEnabled(true);
  StatusBar->setPanelText(0, "ON LINE");
  lTypKasy->setVisible(true);

  const uint8_t Typ = TypINrKasy[1];
  auto pokaz = [](std::initializer_list<TLabel*> l, bool v) {
    for (TLabel* e : l) e->setVisible(v);
  };
  // For these six types most identity labels are hidden. Types 37 and 61 show the version label
  // only when WersjaProgramu succeeds. Every other type shows the identity labels, with lZwora
  // hidden only for type 15.
  if (Typ == 36 || Typ == 57 || Typ == 109 || Typ == 110 || Typ == 123 || Typ == 146) {
    pokaz(
        {lTrybZ_O, lZwora, lTrybSzkol, lUzytkownik, lNumerUnikatowy, lDataICzas, lStawkiPodatkowe},
        false);
  } else if (Typ == 37 || Typ == 61) {
    uint32_t WersjaUqi = 0;
    if (WersjaProgramu(WersjaUqi)) {
      LiteraWersjiUqi = LiteraWersji();
      lWersja->setCaption("WERSJA PROGRAMU: " + IntToStr(WersjaUqi) + LiteraWersjiUqi);
      lWersja->setVisible(true);
    } else {
      lWersja->setVisible(false);
    }
    pokaz({lNumerUnikatowy, lStawkiPodatkowe, lNumerParagonu, lNumerRaportu, lNumerRekordu,
           lUzytkownik, lTrybZ_O, lTrybSzkol, lZwora},
          false);
  } else {
    pokaz({lTrybZ_O, lTrybSzkol, lNumerUnikatowy, lUzytkownik, lDataICzas, lStawkiPodatkowe}, true);
    lZwora->setVisible(Typ != 15);
  }
  // This runs after the type branches, so a first-generation register hides lUzytkownik even when
  // the last branch showed it.
  if (Kasa1Generacji()) lUzytkownik->setVisible(false);
  const bool BezWersji = Typ == 36 || Typ == 57 || Typ == 123;
  // This decides the final state of lWersja and the four bevels. Types 36, 57 and 123 hide them,
  // and every other type shows them, whatever the branches above set.
  lWersja->setVisible(!BezWersji);
  for (TBevel* b : {Bevel3, Bevel6, Bevel7, Bevel8}) b->setVisible(!BezWersji);

  CheckWaga->setEnabled(false);
  for (TCheckBox* c : {CheckGrupy, CheckPlatnosci, CheckKlawTow, CheckWiazania, CheckUstawienia,
                       CheckRabat, CheckNarzut, CheckWierszy, CheckKartRab, CheckDodatkoweBarkody,
                       CheckWaga, CheckPodatki, CheckKasjerzy, CheckRodzajeKasjerow, CheckWaluty})
    c->setEnabled(true);
  // The description's Pojemnosc becomes MaksymalnaIloscPLUWKasie, the capacity IloscTowarowZKasy
  // falls back on when it does not ask the register for its count.
  const TOpisTypuKasy Opis = OpisTypuKasy(Typ, TWariantListyTypow::Odswiezenie);
  MaksymalnaIloscPLUWKasie = Opis.Pojemnosc;
  UstawWierszeDlaTypuKasy(Opis, Wersja, false);

  // The register number comes from TypINrKasy[2]. The same heading text goes to lTypKasy and to
  // StanyZKasyStrony.
  const std::string Tekst = TekstTypuINumeruKasy(Opis, TypINrKasy[2]);
  lTypKasy->setCaption(Tekst);
  StanyZKasyStrony(Tekst);

  // The state and data tabs are shown only after a complete refresh; Rozlaczony hides them
  // instead.
  bOdswiez->setEnabled(true);
  tsStatus->setTabVisible(true);
  tsDane->setTabVisible(true);
}
