// Service page launchers of the editors and service windows, and the hidden main menu.
#include "devicelink/D2BCKonw.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_ozk.h"
#include "editors/Unit1aa.h"
#include "editors/dodatkowebarkody.h"
#include "editors/edycjakartyrab.h"
#include "editors/fRabatyA.h"
#include "editors/fWiadomosc.h"
#include "editors/fkonwersjaklaw.h"
#include "editors/s_e_gru.h"
#include "editors/s_e_jedn.h"
#include "editors/s_e_klaw.h"
#include "editors/s_e_klaw_tablice_kasa.h"
#include "editors/s_e_nagl.h"
#include "editors/s_e_plat.h"
#include "editors/s_e_wiaz.h"
#include "editors/s_e_wyb.h"
#include "editors/s_e_wyb_okno.h"
#include "editors/uKonwersja.h"
#include "editors/uTekstyReklamowe.h"
#include "mainwindow/serwis_00.h"
#include "platform/application.h"
#include "platform/commctl.h"
#include "platform/fileutils.h"
#include "platform/messagebox.h"
#include "platform/screen.h"
#include "platform/sysutils.h"
#include "settings/fUqi.h"
#include "settings/fustawienia1.h"
#include "settings/fustawienia1_rekord.h"
#include "settings/s_e_ust_okno.h"
#include "settings/testat.h"
#include "settings/testczytnikawagi.h"
#include "settings/ustawieniakestrnowa.h"

namespace {

// Every window opened this way starts in the normal state, even if it was left minimised or
// maximised. The ShowModal result is passed back.
int PokazModalnie(TForm* Okno) {
  Okno->setWindowStateProp(wsNormal);
  return Okno->ShowModal();
}

// Keeps a button off while a launcher works and turns it on again on every way out.
class WylaczonyKlawisz {
 public:
  explicit WylaczonyKlawisz(TButton* b) : b_(b) { b_->setEnabled(false); }
  ~WylaczonyKlawisz() { b_->setEnabled(true); }
  WylaczonyKlawisz(const WylaczonyKlawisz&) = delete;
  WylaczonyKlawisz& operator=(const WylaczonyKlawisz&) = delete;

 private:
  TButton* b_;
};

// The 50 ms time-outs the port tests read with; the kept ones go back when the test ends.
class KrotkieTimeoutyPortu {
 public:
  KrotkieTimeoutyPortu() {
    // If there is no open handle, or the old time-outs cannot be read, nothing is changed.
    // Zachowane_ and Ustawione_ then stay false, and the destructor restores nothing.
    Uchwyt_ = GetCOMHandle(1);
    if (Uchwyt_ < 0 || !GetCommTimeouts(Uchwyt_, Stare_)) return;
    Zachowane_ = true;
    COMMTIMEOUTS t;
    t.ReadIntervalTimeout = 50;
    t.ReadTotalTimeoutConstant = 50;
    t.WriteTotalTimeoutConstant = 50;
    // Ustawione_ records only whether the new values took. The destructor restores the kept ones
    // whenever they were read, even if this set failed.
    Ustawione_ = SetCommTimeouts(Uchwyt_, t);
  }
  ~KrotkieTimeoutyPortu() {
    if (Zachowane_) SetCommTimeouts(Uchwyt_, Stare_);
  }
  KrotkieTimeoutyPortu(const KrotkieTimeoutyPortu&) = delete;
  KrotkieTimeoutyPortu& operator=(const KrotkieTimeoutyPortu&) = delete;
  bool Ustawione() const { return Ustawione_; }
  int32_t Uchwyt() const { return Uchwyt_; }

 private:
  int32_t Uchwyt_ = -1;
  COMMTIMEOUTS Stare_;
  bool Zachowane_ = false;
  bool Ustawione_ = false;
};

// The library goes back to closing its port after each call, then to keeping it open.
void PrzywrocTrybPortuBiblioteki() {
  _UstawieniePozostawiacOtwartyPortSzeregowy(false);
  _UstawieniePozostawiacOtwartyPortSzeregowy(true);
}

// Types of the small register family, whose keys are defined with the maker's own tool.
bool KasaZNarzedziemKlawiszy(uint8_t Typ) {
  // Only these three type codes get the separate-tool message in Towarpodklawiszem1Click. Every
  // other type is passed over silently.
  return Typ == 107 || Typ == 132 || Typ == 133;
}

}  // namespace

// The menu is built in code with owner this. Twelve items get handlers here; the others, including
// DoOknaKomunik, Dataiczas1, Fiskalizacja1 and Oprogramie1, have no OnClick.
void TOknoGlowne::UtworzMenuGlowne() {
  MenuGlowne = new TMainMenu(this);
  MenuGlowne->setName("MenuGlowne");
  TMenuItem& M = MenuGlowne->Items();
  DoOknaKomunik = M.Add("DoOknaKomunik");
  Wy1 = M.Add("Wy1");
  Odczytdanych1 = Wy1->Add("Odczytdanych1");
  Zapisdanych1 = Wy1->Add("Zapisdanych1");
  Kasowaniedanych1 = Wy1->Add("Kasowaniedanych1");
  Testy = M.Add("Testy");
  Podatki1 = Testy->Add("Podatki1");
  StatusKasy = Testy->Add("StatusKasy");
  Kasjerzy1 = Testy->Add("Kasjerzy1");
  Dataiczas1 = Testy->Add("Dataiczas1");
  Numerparagonu1 = Testy->Add("Numerparagonu1");
  Numerunikatowy1 = Testy->Add("Numerunikatowy1");
  Edycja1 = M.Add("Edycja1");
  Grupy1 = Edycja1->Add("Grupy1");
  Jednostki1 = Edycja1->Add("Jednostki1");
  Patno1 = Edycja1->Add("Patno1");
  Towarpodklawiszem1 = Edycja1->Add("Towarpodklawiszem1");
  Wizania1 = Edycja1->Add("Wizania1");
  Oprogramie1 = M.Add("Oprogramie1");
  Serwis1 = M.Add("Serwis1", "Serwis");
  Naglowek1 = Serwis1->Add("Naglowek1", "Nagłówek");
  Fiskalizacja1 = Serwis1->Add("Fiskalizacja1", "Fiskalizacja");
  // Only top-level items are hidden here; their sub-items keep their own visibility. Serwis1 is
  // also disabled.
  for (int i = 0; i < M.Count(); ++i) M.Items(i)->setVisible(false);
  Serwis1->setEnabled(false);

  // The member handler is bound to this window, so a click on the item runs that handler on this
  // TOknoGlowne.
  auto hook = [this](TMenuItem* item, void (TOknoGlowne::*handler)(TObject*)) {
    item->OnClick = [this, handler](TObject* s) { (this->*handler)(s); };
  };
  hook(Odczytdanych1, &TOknoGlowne::Odczytdanych1Click);
  hook(Zapisdanych1, &TOknoGlowne::Zapisdanych1Click);
  hook(Kasowaniedanych1, &TOknoGlowne::Kasowaniedanych1Click);
  hook(Podatki1, &TOknoGlowne::Podatki1Click);
  hook(StatusKasy, &TOknoGlowne::StatusKasyClick);
  hook(Kasjerzy1, &TOknoGlowne::Kasjerzy1Click);
  hook(Grupy1, &TOknoGlowne::Grupy1Click);
  hook(Jednostki1, &TOknoGlowne::Jednostki1Click);
  hook(Patno1, &TOknoGlowne::Patno1Click);
  hook(Towarpodklawiszem1, &TOknoGlowne::Towarpodklawiszem1Click);
  hook(Wizania1, &TOknoGlowne::Wizania1Click);
  hook(Naglowek1, &TOknoGlowne::Naglowek1Click);
}

// These captions are for the items created without one. Serwis1, Naglowek1 and Fiskalizacja1 got
// theirs when they were added.
void TOknoGlowne::UstawNapisyMenu() {
  DoOknaKomunik->setCaption("Komunikacja");
  Wy1->setCaption("Odczyt/zapis danych");
  Odczytdanych1->setCaption("Odczyt danych z kasy");
  Zapisdanych1->setCaption("Zapis danych do kasy");
  Kasowaniedanych1->setCaption("Kasowanie danych z kasy");
  Testy->setCaption("Testy online");
  Podatki1->setCaption("Podatki");
  StatusKasy->setCaption("Status kasy");
  Kasjerzy1->setCaption("Kasjerzy");
  Dataiczas1->setCaption("Data i czas");
  Numerparagonu1->setCaption("Numer paragonu");
  Numerunikatowy1->setCaption("Numer unikatowy");
  Edycja1->setCaption("Edycja");
  Grupy1->setCaption("Grupy");
  Jednostki1->setCaption("Jednostki");
  Patno1->setCaption("Płatności");
  Towarpodklawiszem1->setCaption("Towar pod klawiszem");
  Wizania1->setCaption("Wiązania");
  Oprogramie1->setCaption("O programie");
}

void TOknoGlowne::PodlaczOkna() {
  // Each added button is placed on tsEdycja and sized 352 by 28, at the given left and top.
  auto dodaj = [this](const char* name, const char* caption, int left, int top) {
    auto* b = new TButton(tsEdycja);
    b->setName(name);
    b->setCaption(caption);
    b->SetBounds(left, top, 352, 28);
    return b;
  };
  // The invisible launchers leave gaps in the right column; the two visible tools fill them.
  const int Prawa = bEdycjaTowar->Left();
  // This button takes the place of bUstawienia, which is hidden below.
  bKonwersjaKlawiszy =
      dodaj("bKonwersjaKlawiszy", "Konwersja definicji klawiszy", Prawa, bUstawienia->Top());
  // This button takes the place of bRodzajeKasjerow, which is hidden below.
  bTestCzytnikaWagi = dodaj("bTestCzytnikaWagi", "Test czytnika szeregowego lub wagi", Prawa,
                            bRodzajeKasjerow->Top());
  // bWiadomosci moves into the place of the hidden bbRabatyAutomatyczne.
  bWiadomosci->move(Prawa, bbRabatyAutomatyczne->Top());
  // This button and bBarkody also sit at bUstawienia's place, but the loop below hides both, so
  // only bKonwersjaKlawiszy shows there.
  bEdycjaPlatnosci = dodaj("bEdycjaPlatnosci", "&Płatności", Prawa, bUstawienia->Top());
  bBarkody = dodaj("bBarkody", "&Dodatkowe barkody", Prawa, bUstawienia->Top());
  // Exactly these five buttons are hidden. Their handlers are still hooked, so a programmatic
  // Click still reaches them.
  for (TButton* b :
       {bEdycjaPlatnosci, bBarkody, bUstawienia, bRodzajeKasjerow, bbRabatyAutomatyczne})
    b->setVisible(false);

  auto hook = [this](TButton* b, void (TOknoGlowne::*handler)(TObject*)) {
    b->OnClick = [this, handler](TObject* s) { (this->*handler)(s); };
  };
  hook(bEdycjaTowar, &TOknoGlowne::bEdycjaTowarClick);
  hook(bEdycjaGrupy, &TOknoGlowne::bEdycjaGrupyClick);
  hook(bEdycjaJednostki, &TOknoGlowne::bEdycjaJednostkiClick);
  hook(bEdycjaKlawisz, &TOknoGlowne::bEdycjaKlawiszClick);
  hook(bEdycjaKartRab, &TOknoGlowne::bEdycjaKartRabClick);
  hook(bReklamy, &TOknoGlowne::bReklamyClick);
  hook(bNaglowek, &TOknoGlowne::bNaglowekClick);
  hook(bWiadomosci, &TOknoGlowne::bWiadomosciClick);
  hook(bKonwersjaBaz, &TOknoGlowne::bKonwersjaBazClick);
  hook(bKonwersjaKlawiszy, &TOknoGlowne::bKonwersjaKlawiszyClick);
  hook(bTekstyUqi, &TOknoGlowne::bTekstyUqiClick);
  hook(bUstawieniaNowaKestr, &TOknoGlowne::bUstawieniaNowaKestrClick);
  hook(btestat, &TOknoGlowne::bTestATClick);
  hook(bTestCzytnikaWagi, &TOknoGlowne::bTestCzytnikaWagiClick);
  hook(bEdycjaPlatnosci, &TOknoGlowne::bEdycjaPlatnosciClick);
  hook(bUstawienia, &TOknoGlowne::bUstawieniaClick);
  hook(bBarkody, &TOknoGlowne::bBarkodyClick);
  hook(bRodzajeKasjerow, &TOknoGlowne::bRodzajeKasjerowClick);
  hook(bbRabatyAutomatyczne, &TOknoGlowne::bbRabatyAutomatyczneClick);
  hook(bFiskalizacja, &TOknoGlowne::bFiskalizacjaClick);
  // The state memo shows the device's state; nothing typed into it is kept.
  mStatus->setReadOnly(true);
}

// ----- visible launchers -----

void TOknoGlowne::bEdycjaTowarClick(TObject*) {
  // The button is disabled until this handler returns, except that it is turned back on before the
  // modal window opens.
  WylaczonyKlawisz Klawisz(bEdycjaTowar);
  _UstawieniePozostawiacOtwartyPortSzeregowy(false);
  // The product window is rebuilt on each click, so no grid, group list or caption carries over
  // from an earlier opening.
  delete OknoWyborTowaru;
  OknoWyborTowaru = new TOknoWyborTowaru(this);
  TOknoWyborTowaru* Okno = OknoWyborTowaru;
  bool Znaki34 = false;
  OdczytajZnaki34(Znaki34);
  // Item 1 of the name-length choice is used when the 34-character setting is on; otherwise item 0
  // is used.
  Okno->rgDlugoscNazwy->setItemIndex(Znaki34 ? 1 : 0);
  Okno->cbGrupa->Items().Clear();
  // The group list holds the numbers 1 to 99.
  for (int g = 1; g <= 99; ++g) Okno->cbGrupa->Items().Add(IntToStr(g));

  // The hourglass is set here, and Koniec's destructor puts the arrow back on every way out,
  // including the early return below.
  setCursorProp(crHourGlass);
  struct Strzalka {
    TOknoGlowne* W;
    ~Strzalka() { W->setCursorProp(crArrow); }
  } Koniec{this};
  uint16_t IleBlednychLiniiZDanymi = 0;
  // PokazOknoWyboru fills IleBlednychLiniiZDanymi, which feeds the load summary in the message
  // box.
  PokazOknoWyboru(true, IleBlednychLiniiZDanymi);
  // A file that could not be read has said so in its load box: nothing was read to count, and a
  // window over what memory still holds would offer to save it as the file.
  if (PlikTowarowNieOdczytany()) return;
  Okno->WypelnijStringGridTowarami(1, TOknoWyborTowaru::WidoczneWiersze);
  Dzwiek();
  // The caption counts IleTowarowWPliku, as set by the load above.
  Okno->setCaption("Baza z pliku TOWARY.TXT (" + IntToStr(IleTowarowWPliku) + " towarów)");
  Application->MessageBox(TekstOdczytuTowarow(IleBlednychLiniiZDanymi, "\r"), "Informacja",
                          MB_ICONINFORMATION | MB_TASKMODAL);
  WlaczKlawiszeNaOknieWyboruTowaru();
  // The button is re-enabled before the modal loop, so it is already on while the product window
  // is open. The guard's destructor enables it again afterwards.
  bEdycjaTowar->setEnabled(true);
  PokazModalnie(Okno);
}

void TOknoGlowne::bEdycjaGrupyClick(TObject*) {
  // The file name is passed to the menu handler below, which clears it after use.
  NazwaPlikuZDanymiDoOdczytania = "GRUPA.TXT";
  OknoEdGrup->setWindowStateProp(wsNormal);
  Grupy1->Click();
}

void TOknoGlowne::Grupy1Click(TObject*) {
  WlaczKlawiszeNaOknieEdycjiGrup();
  // The group window is always loaded from GRUPA.TXT, whatever the hand-off field holds.
  PokazOknoGrup("GRUPA.TXT");
  NazwaPlikuZDanymiDoOdczytania.clear();
  Dzwiek();
  OknoEdGrup->ShowModal();
}

void TOknoGlowne::bEdycjaJednostkiClick(TObject*) {
  NazwaPlikuZDanymiDoOdczytania = "JEDNOST.TXT";
  OknoEdJednost->setWindowStateProp(wsNormal);
  Jednostki1->Click();
}

void TOknoGlowne::Jednostki1Click(TObject*) {
  WlaczKlawiszeNaOknieEdycjiJednostek();
  // The unit window is shown only when loading jednost.txt succeeds. The hand-off field is cleared
  // on both outcomes.
  if (PokazOknoJednostek("jednost.txt")) {
    Dzwiek();
    OknoEdJednost->ShowModal();
  }
  NazwaPlikuZDanymiDoOdczytania.clear();
}

void TOknoGlowne::bEdycjaKlawiszClick(TObject*) {
  // The key definitions are read from xeqklaw.txt every time, before the window opens.
  OdczytajDefinicjeKlawiszyDoOkna("xeqklaw.txt");
  Dzwiek();
  PokazModalnie(OknoEdKlawTow);
}

void TOknoGlowne::bEdycjaKartRabClick(TObject*) {
  // Whatever file is missing: the window never shows values a save would put over the files'.
  WczytajKartyDoPokazania();
  Dzwiek();
  PokazModalnie(OknoKartaRabatowa);
}

void TOknoGlowne::bReklamyClick(TObject*) {
  fTekstyReklamowe->setWindowStateProp(wsNormal);
  // The ad texts are reloaded from sreklam.txt on each opening.
  PokazOknoReklam("sreklam.txt");
  Dzwiek();
  fTekstyReklamowe->ShowModal();
}

void TOknoGlowne::bNaglowekClick(TObject*) {
  Dzwiek();
  PokazModalnie(OknoNaglowek);
}

void TOknoGlowne::bWiadomosciClick(TObject*) {
  fWiadomosci->ShowModal();
}

void TOknoGlowne::bKonwersjaBazClick(TObject*) {
  fKonwersjaBazy->ShowModal();
}

void TOknoGlowne::bKonwersjaKlawiszyClick(TObject*) {
  fKonwersjaklawiszy->ShowModal();
}

void TOknoGlowne::bTekstyUqiClick(TObject*) {
  // The UQI text window is refilled before each showing.
  PrzygotujOknoTekstowUqi();
  Dzwiek();
  fTekstyUqi->ShowModal();
}

void TOknoGlowne::bUstawieniaNowaKestrClick(TObject*) {
  PrzygotujOknoUstawienKestrNowa();
  fUstawieniaKestrNowa->ShowModal();
}

void TOknoGlowne::bTestATClick(TObject*) {
  // The port number comes from the spin box and the port is opened at 19200 b/s. The short
  // time-outs are applied only after this open.
  InitializePort(static_cast<uint8_t>(sePortSzeregowy->Value()), 19200, 1, 1);
  ChangeParity(0);
  {
    KrotkieTimeoutyPortu Timeouty;
    // The boxes show the lines up only when the time-outs were set and both lines were raised;
    // a box left ticked from an earlier test would tell of a line that is down.
    const bool Podniesione = Timeouty.Ustawione() &&
                             EscapeCommFunction(Timeouty.Uchwyt(), SETRTS) &&
                             EscapeCommFunction(Timeouty.Uchwyt(), SETDTR);
    fTestAT->cbDTR->setCheckedProp(Podniesione);
    fTestAT->cbRTS->setCheckedProp(Podniesione);
    fTestAT->ShowModal();
  }
  // After the test the port is closed, and the library goes back to its own port mode.
  UnInitializePort();
  PrzywrocTrybPortuBiblioteki();
}

void TOknoGlowne::bTestCzytnikaWagiClick(TObject*) {
  // Any port the library still holds is closed before the test opens its own at 9600 b/s.
  UnInitializePort();
  UstawCTS(false);
  const int Port = sePortSzeregowy->Value();
  // A non-zero result means the port did not open. CTS and the library's port mode are then put
  // back before the error box.
  if (InitializePort(static_cast<uint8_t>(Port), 9600, 1, 1) != 0) {
    // The library's own port use goes on as before the test.
    PrzywrocTrybPortuBiblioteki();
    UstawCTS(true);
    Application->MessageBox("Nie udało otworzy się portu COM" + IntToStr(Port), "Błąd",
                            MB_ICONERROR | MB_TASKMODAL);
    return;
  }
  // CTS is set to false again once the port is open.
  UstawCTS(false);
  {
    KrotkieTimeoutyPortu Timeouty;
    fTestCzytnikaWagi->ShowModal();
  }
  UnInitializePort();
  PrzywrocTrybPortuBiblioteki();
  // The teardown runs in the reverse order of the setup: time-outs first, then the port, then the
  // library mode, then CTS.
  UstawCTS(true);
}

void TOknoGlowne::mStatusKeyPress(TObject*, char& Key) {
  // Zeroing Key drops every keystroke typed into the state memo.
  Key = 0;
}

// ----- launchers no visible control reaches -----

void TOknoGlowne::bEdycjaPlatnosciClick(TObject*) {
  // The file name goes to Patno1Click. A direct menu click finds the field empty and falls back to
  // plat.txt as well.
  NazwaPlikuZDanymiDoOdczytania = "plat.txt";
  Patno1->Click();
}

void TOknoGlowne::Patno1Click(TObject*) {
  // The field is read once and then cleared, so a later direct click uses plat.txt again.
  PokazOknoPlatnosci(NazwaPlikuZDanymiDoOdczytania.empty() ? "plat.txt"
                                                           : NazwaPlikuZDanymiDoOdczytania);
  NazwaPlikuZDanymiDoOdczytania.clear();
}

void TOknoGlowne::bUstawieniaClick(TObject*) {
  // The settings are read from their files and put into the windows before the type box is set, so
  // the window shows fresh values.
  OdczytajUstawieniaZPlikow();
  WpiszUstawieniaDoOkien();
  // The type-box index comes from the register type code in TypINrKasy[1].
  fUstawienia->cbTypKasy->setItemIndex(ModelTypuKasy(TypINrKasy[1]));
  fUstawienia->ShowModal();
}

void TOknoGlowne::bBarkodyClick(TObject*) {
  fDodatkoweBarkody->ShowModal();
}

void TOknoGlowne::bRodzajeKasjerowClick(TObject*) {
  // rodzaje.txt is used when it exists. Otherwise each kind from 1 to IloscRodzajow gets its
  // default values.
  if (FileExists("rodzaje.txt"))
    fRodzaje->OdczytajRodzajeZPlikow("rodzaje.txt");
  else
    for (int k = 1; k <= IloscRodzajow; ++k) fRodzaje->UstawDefaultoweRodzaje(k);
  fRodzaje->ShowModal();
}

void TOknoGlowne::bbRabatyAutomatyczneClick(TObject*) {
  fRabatyAutomatyczne->ShowModal();
}

void TOknoGlowne::bEdycjaWiazaniaClick(TObject*) {
  NazwaPlikuZDanymiDoOdczytania = "wiaz.txt";
  Wizania1->Click();
}

void TOknoGlowne::Wizania1Click(TObject*) {
  // This works like Patno1Click, with wiaz.txt as the fallback and as the name passed in by
  // bEdycjaWiazaniaClick.
  PokazOknoWiazan(NazwaPlikuZDanymiDoOdczytania.empty() ? "wiaz.txt"
                                                        : NazwaPlikuZDanymiDoOdczytania);
  NazwaPlikuZDanymiDoOdczytania.clear();
}

// The data-set selection window is not part of the program; only the chosen operation is kept.
void TOknoGlowne::Odczytdanych1Click(TObject*) {
  // Per the captions set in UstawNapisyMenu, 1 stands for reading, 2 for writing and 3 for
  // erasing.
  CzyOLubZLubK = 1;
}
void TOknoGlowne::Zapisdanych1Click(TObject*) {
  CzyOLubZLubK = 2;
}
void TOknoGlowne::Kasowaniedanych1Click(TObject*) {
  CzyOLubZLubK = 3;
}

void TOknoGlowne::Towarpodklawiszem1Click(TObject*) {
  // The message appears only for the types listed in KasaZNarzedziemKlawiszy. For any other type
  // the click only clears the hand-off field.
  if (KasaZNarzedziemKlawiszy(TypINrKasy[1])) {
    Dzwiek();
    Application->MessageBox(
        "Towary pod klawiszami tej kasy definiuje się osobnym programem producenta do "
        "definiowania klawiszy.\rProgram można pobrać ze strony internetowej producenta kasy.",
        "Informacja", MB_ICONINFORMATION | MB_TASKMODAL);
  }
  NazwaPlikuZDanymiDoOdczytania.clear();
}

void TOknoGlowne::Naglowek1Click(TObject*) {
  PokazOknoNaglowek();
}

// These three handlers are hooked in UtworzMenuGlowne, but a click on them does nothing.
void TOknoGlowne::Podatki1Click(TObject*) {}
void TOknoGlowne::StatusKasyClick(TObject*) {}
void TOknoGlowne::Kasjerzy1Click(TObject*) {}

void TOknoGlowne::Ustawienia1Click(TObject*) {
  PokazOknoUstawien();
}
