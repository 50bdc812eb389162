/*
 * Builds the main window and runs its lifetime. The constructor creates the page control, five
 * tabs, the status bar and each page's controls, menu and handlers. FormCreate runs the start-up
 * steps and shows the pages, and the first FormActivate loads the modem kind and register list
 * from the data directory. FormCloseQuery refuses to close during a transfer, and FormClose
 * deletes the working files. Most steps go through guarded, so one that throws is skipped and the
 * rest still run.
 */
#include "mainwindow/serwis_00.h"

#include "devicelink/D2BCKonw.h"
#include "devicelink/niedoczytane.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_ozk.h"
#include "devicelink/watek_obslugi_komunikatow.h"
#include "devicelink/zapis_rownolegly.h"
#include "editors/s_e_wyb.h"
#include "platform/application.h"
#include "platform/fileutils.h"
#include "platform/messagebox.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"
#include "platform/unreadtail.h"

TOknoGlowne* OknoGlowne = nullptr;

namespace {
// Runs one start-up step; a failure leaves that step's effect out.
template <class F>
void guarded(F&& f) {
  // Swallows every exception type, including ones not derived from std::exception.
  try {
    f();
  } catch (...) {
  }
}
}  // namespace

TOknoGlowne::TOknoGlowne() {
  OknoGlowne = this;
  Zarejestruj();
  setName("OknoGlowne");
  setCaption("MarBOLInex");
  setClientSize(760, 560);

  Panel1 = new TPanel(this);
  Panel1->setName("Panel1");
  Panel1->setFrameStyle(QFrame::NoFrame);
  Panel1->SetBounds(0, 0, 760, 536);

  pcGlowna = new TPageControl(Panel1);
  pcGlowna->setName("pcGlowna");
  pcGlowna->SetBounds(4, 4, 752, 528);
  // Hidden until FormCreate shows it on the connection page.
  pcGlowna->setVisible(false);
  auto page = [this](TTabSheet*& ts, const char* name, const std::string& caption) {
    ts = new TTabSheet(pcGlowna);
    ts->setName(name);
    ts->setCaption(caption);
  };
  page(tsKomunikacja, "tsKomunikacja", "&Komunikacja");
  page(tsStatus, "tsStatus", "&Stan kasy");
  page(tsDane, "tsDane", "&Wymiana danych z kasą");
  page(tsZapisRownolegly, "tsZapisRownolegly", "Zapis równoległy towarów");
  page(tsEdycja, "tsEdycja", "&Funkcje serwisowe");

  StatusBar = new TStatusBar(this);
  StatusBar->setName("StatusBar");
  StatusBar->SetBounds(0, 536, 760, 24);
  StatusBar->AddPanel(120);
  StatusBar->AddPanel(390);
  StatusBar->AddPanel(120);
  StatusBar->setPanelText(0, "OFF LINE");

  // Pages come before PodlaczUslugi and PodlaczOkna, which hook handlers to the buttons these
  // calls create.
  UtworzStroneKomunikacji();
  UtworzStroneStanu();
  UtworzStroneDanych();
  UtworzStroneZapisuRownoleglego();
  UtworzStroneSerwisowa();
  UtworzUwagiOInnejKasie();
  UtworzMenuGlowne();
  PodlaczUslugi();
  PodlaczOkna();
  tsKomunikacja->OnShow = [this](TObject* s) { tsKomunikacjaShow(s); };
  // The kind was chosen before its handler was hooked: its layout (the modem buttons) now.
  GrupaMuxClick(GrupaMux);
}

TOknoGlowne::~TOknoGlowne() {
  // The global is reset only if it still points here, so another window keeps its own.
  UstawKolkoZapisuRownoleglego = nullptr;
  Wyrejestruj();
  if (OknoGlowne == this) OknoGlowne = nullptr;
}

void TOknoGlowne::FormCreate(TObject*) {
  guarded([] { UstawBiezacyKatalogDanych(); });
  guarded([] { ZmienAtrybutyPlikow(); });
  guarded([] { _SygnalizowanieBleduWeryfikacjiNumeruUrzadzenia(false); });
  guarded([this] { UstawNapisyMenu(); });
  guarded([this] { pcGlowna->setVisible(true); });
  guarded([this] { pcGlowna->setActivePage(tsKomunikacja); });
  guarded([this] {
    // At start the data tab shows; the state and parallel-write tabs stay hidden.
    tsDane->setTabVisible(true);
    tsStatus->setTabVisible(false);
    tsZapisRownolegly->setTabVisible(false);
  });
  guarded([] { TworzTabliceNazwPLU(); });
  // Unguarded, so its exception leaves FormCreate.
  UstawSiatkeZapisu();
}

void TOknoGlowne::FormShow(TObject*) {
  // Set on every showing, replacing the constructor's caption.
  setCaption("Program serwisowy do kas II generacji wersja 2.13 z dnia 22.01.2020 ");
  eBiezacyKatalog->HideCaret();
}

void TOknoGlowne::FormActivate(TObject*) {
  if (!PierwszyRaz) return;
  PierwszyRaz = false;
  WczytajPolaczenieKatalogu();
}

void TOknoGlowne::WczytajPolaczenieKatalogu() {
  // Each step stands alone, so a bad modkonf.txt does not keep the register list from loading.
  guarded([this] {
    // Kind 2 stays when modkonf.txt is missing or unreadable. Only the first two lines are
    // searched, case-insensitively, and SIEMENS beats PROLINK: "Prolink" then "siemens" give 1.
    int kind = 2;
    std::vector<std::string> lines;
    if (FileExists(NazwyPlikowSpecjalnych[3]) && ReadTextLines(NazwyPlikowSpecjalnych[3], lines)) {
      bool siemens = false, prolink = false;
      for (size_t i = 0; i < lines.size() && i < 2; ++i) {
        const std::string u = UpperCase(lines[i]);
        siemens = siemens || u.find("SIEMENS") != std::string::npos;
        prolink = prolink || u.find("PROLINK") != std::string::npos;
      }
      kind = siemens ? 1 : prolink ? 0 : 2;
    }
    cbModkonf->setItemIndex(kind);
    cbModkonfChange(cbModkonf);
  });
  guarded([this] {
    // With no file or directory of that name, the page keeps its start values with no message.
    if (!FileExists("KONFIG.TXT") && !DirectoryExists("KONFIG.TXT")) return;
    std::vector<std::string> kept;
    int32_t handle = 0;
    TypBCString name = String2BCString("KONFIG.TXT");
    if (!_OtwartoPlik(&handle, name.data(), 0)) {
      // There but not a regular file (a FIFO, a device, a directory) or too long: the user hears
      // of it and the window starts with its defaults.
      Dzwiek();
      Application->MessageBox("Nie można odczytać pliku KONFIG.TXT", "Błąd",
                              MB_OK | MB_ICONERROR | MB_TASKMODAL);
      return;
    }
    // A line that cannot be read is skipped; the bound keeps a reader that does not move on
    // from spinning forever.
    for (int guard = 0; !_Moje_feof(handle) && guard < 100000; ++guard) {
      TypBCString line{};
      bool flag = false;
      // Keeps each line read successfully with the flag clear, with no '$' filter.
      if (_OdczytanoZPlikuLinieDanych(handle, line.data(), &flag) && !flag)
        kept.push_back(StringBC2String(line));
    }
    _ZamknieciePliku(&handle);
    // The connection saves KONFIG.TXT anew: lines a Ctrl-Z hides are told of now.
    ZglosOdczyt("KONFIG.TXT", TRegularFileRead::Read, UnreadTail("KONFIG.TXT"));
    // An empty file leaves the list and page as they were.
    if (kept.empty()) return;
    cbWyborKasy->Items().Clear();
    for (const auto& l : kept)
      guarded([&] { cbWyborKasy->Items().Add(PrzetworzLinie(l, '\t', '\xFF')); });
    cbWyborKasy->setItemIndex(0);
    cbWyborKasyChange(cbWyborKasy);
  });
  guarded([this] {
    if (GrupaMux->ItemIndex() > 0) {
      // NrKanal counts from 1, and the channels show only with a multiplexer chosen.
      GrupaKanal->setItemIndex(ParametryKomunikacji.NrKanal - 1);
      GrupaKanal->setVisible(true);
    }
  });
  // Unguarded and last, after all three loads.
  StronaWypelniona();
}

void TOknoGlowne::ObslugaStanuUspienia(TObject*, bool& Done) {
  // Qt repaints what changed on its own; posting a message here would keep the loop spinning.
  Done = true;
}

void TOknoGlowne::AppException(TObject* Sender, const std::exception& E) {
  auto* c = dynamic_cast<TComponent*>(Sender);
  // Exceptions from the component named fChangeDirectory are dropped silently. Any other sender,
  // or one that is no component, gets the standard report.
  if (c && c->Name() == "fChangeDirectory") return;
  Application->ShowException(E);
}

void TOknoGlowne::FormCloseQuery(TObject*, bool& CanClose) {
  // Closing deletes the request files and backups a transfer still needs and changes the
  // library's port setting under a call in progress: the user closes again afterwards.
  CanClose = !WymianaDanychTrwa && !WatekWTrakcieObslugi && !ZapisRownoleglyTrwa;
  // Any one of the three flags refuses.
  if (CanClose) return;
  Dzwiek();
  Application->MessageBox(
      "Trwa wymiana danych z kasą - program nie może teraz zostać zamknięty.\r"
      "Zamknij program ponownie po jej zakończeniu.",
      "Uwaga", MB_OK | MB_ICONWARNING | MB_TASKMODAL);
}

void TOknoGlowne::FormClose(TObject*, TCloseAction&) {
  _UstawieniePozostawiacOtwartyPortSzeregowy(false);
  // Only a modem connection asks; No leaves it connected.
  if (PolaczenieModemowe) {
    Dzwiek();
    if (Application->MessageBox("Czy rozłączyć połączenie między modemami?", "Uwaga",
                                MB_YESNO | MB_TASKMODAL) == IDYES)
      bRozlaczClick(this);
  }
  for (const std::string& f :
       {NazwyPlikow[1], NazwyPlikow[2], std::string("raport.txt"), std::string("serwer"),
        std::string("modildzw.in"), std::string("modhaslo.in"), std::string("typ.out"),
        std::string("xyz.xyz"), std::string("out1.txt")})
    guarded([&] { DeleteFile(f); });
  KasujPlikiTymczasowe();
}

void KasujPlikiTymczasowe() {
  // Indices 3 to 28 inclusive, 26 names, each deleted only if present.
  for (int i = 3; i <= 28; ++i)
    guarded([i] {
      if (FileExists(NazwyPlikowTymczasowych[i])) DeleteFile(NazwyPlikowTymczasowych[i]);
    });
}

TButton* TOknoGlowne::KlawiszeSerwisowe(int i) const {
  // Rebuilt each call from the current pointers in the header's order; i must lie in
  // 0..IloscKlawiszySerwisowych-1.
  TButton* const all[IloscKlawiszySerwisowych] = {bZegar,
                                                  bNaglowek,
                                                  bFiskalizacja,
                                                  RAPORTSTAN,
                                                  TESTEPROM,
                                                  RAPORTDOBOWY,
                                                  ZMIAN,
                                                  KSprawdz,
                                                  bZmianaDzwonkow,
                                                  bModemHaslo,
                                                  bNumerWersji,
                                                  bEdycjaTowar,
                                                  bEdycjaGrupy,
                                                  bEdycjaJednostki,
                                                  bEdycjaKartRab,
                                                  bReklamy,
                                                  bTekstyUqi,
                                                  btestat,
                                                  bKonwersjaBaz,
                                                  bUstawienia,
                                                  bEdycjaKlawisz,
                                                  bUstawieniaNowaKestr,
                                                  bRodzajeKasjerow,
                                                  bbRabatyAutomatyczne,
                                                  bWiadomosci};
  return all[i];
}
