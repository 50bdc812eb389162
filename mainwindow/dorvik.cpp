/*
 * Builds the program's windows and runs its event loop. ProgramGlowny first constructs the
 * QApplication, then sets language, screen font, command line and decimal separator before the
 * TApplication exists. UtworzOknaProgramu then creates each form through Application, with
 * OknoGlowne first, and routes the idle, message and exception events to OknoGlowne.
 */
#include "mainwindow/dorvik.h"

#include <QApplication>

#include "editors/Unit1aa.h"
#include "editors/dodatkowebarkody.h"
#include "editors/edycjakartyrab.h"
#include "editors/fRabatyA.h"
#include "editors/fWiadomosc.h"
#include "editors/fkonwersjaklaw.h"
#include "editors/s_e_gru.h"
#include "editors/s_e_jedn.h"
#include "editors/s_e_klaw.h"
#include "editors/s_e_nagl.h"
#include "editors/s_e_plat.h"
#include "editors/s_e_przed.h"
#include "editors/s_e_rabat.h"
#include "editors/s_e_zakres.h"
#include "editors/uKonwersja.h"
#include "editors/uTekstyReklamowe.h"
#include "mainwindow/s_komunik_okno.h"
#include "mainwindow/serwis_00.h"
#include "platform/application.h"
#include "platform/fileutils.h"
#include "platform/screenfont.h"
#include "platform/sysutils.h"
#include "platform/uilanguage.h"
#include "settings/fUqi.h"
#include "settings/fchangedir.h"
#include "settings/fustawienia1.h"
#include "settings/testat.h"
#include "settings/testczytnikawagi.h"
#include "settings/uDataGodzina.h"
#include "settings/uIlDzw.h"
#include "settings/uUstawZegar.h"
#include "settings/uZmianaHasla.h"
#include "settings/ustawieniakestrnowa.h"
#include "settings/ustawkipodatkowe.h"

void UtworzOknaProgramu() {
  Application->setTitle("MarBOLInex");
  // Created before every other form. The three hooks set at the end call through OknoGlowne, so it
  // must stay valid while the loop runs.
  Application->CreateForm(OknoGlowne);
  Application->CreateForm(OknoNaglowek);
  Application->CreateForm(OknoZakresTowarow);
  Application->CreateForm(fDataGodzina);
  Application->CreateForm(fUstawZegar);
  Application->CreateForm(fIlDzw);
  Application->CreateForm(OknoEdGrup);
  Application->CreateForm(OknoEdJednost);
  Application->CreateForm(fZmianaHasla);
  Application->CreateForm(OknoEdPlat);
  Application->CreateForm(OknoKartaRabatowa);
  Application->CreateForm(OknoEdPrzed);
  Application->CreateForm(OknoEdRabat);
  Application->CreateForm(fTekstyReklamowe);
  Application->CreateForm(fStawkiPodatkowe);
  Application->CreateForm(fChangeDirectory);
  Application->CreateForm(fTekstyUqi);
  Application->CreateForm(fKonwersjaBazy);
  Application->CreateForm(fDodatkoweBarkody);
  Application->CreateForm(fTestAT);
  Application->CreateForm(fUstawienia);
  Application->CreateForm(OknoEdKlawTow);
  Application->CreateForm(fUstawieniaKestrNowa);
  Application->CreateForm(fRodzaje);
  Application->CreateForm(fRabatyAutomatyczne);
  Application->CreateForm(fWiadomosci);
  Application->CreateForm(fKonwersjaklawiszy);
  Application->CreateForm(fTestCzytnikaWagi);
  Application->CreateForm(OknoKomunik);
  // The lambdas capture nothing and read OknoGlowne at each event, not when they are set.
  Application->OnIdle = [](TObject* s, bool& done) { OknoGlowne->ObslugaStanuUspienia(s, done); };
  Application->OnMessage = [](TMsg& m, bool& handled) {
    OknoGlowne->ObslugaKomunikatowZFunkcji(m, handled);
  };
  Application->OnException = [](TObject* s, const std::exception& e) {
    OknoGlowne->AppException(s, e);
  };
  Application->setHelpFile("");
}

int ProgramGlowny(int argc, char** argv) {
  // The QApplication must exist before any widget is made. It lives on this stack frame until Run
  // returns, so every form lives inside its lifetime.
  QApplication qapp(argc, argv);
  PrepareApplicationLanguage();
  UseScreenFont();
  SetCommandLine(argc, argv);
  InitDecimalSeparatorFromLocale();
  TApplication app;
  UtworzOknaProgramu();
  app.Run();
  // The result is 0 whatever happens inside Run.
  return 0;
}
