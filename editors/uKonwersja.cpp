/*
 * A window that converts a first-generation goods file: it names a source and a target, chooses
 * how duplicate names are compared, and chooses whether duplicates become comment lines. One click
 * runs the whole chain in a fixed order: check the file names, load the source, confirm any unread
 * tail, clean the names, mark duplicates, then save. The chain runs under a PracaKonwersji guard,
 * whose destructor restores the button and cursor on every return and also when the save throws.
 * The final message is shown only after the guarded block has closed.
 */
#include "editors/uKonwersja.h"

#include "devicelink/okno_glowne.h"
#include "devicelink/stan_programu.h"
#include "editors/edytory_pliki.h"
#include "editors/s_e_wyb_baza.h"
#include "editors/uKonwersja_baza.h"
#include "platform/fileutils.h"
#include "platform/messagebox.h"
#include "platform/sysutils.h"

// Set by the constructor, so it points at the window built last.
TfKonwersjaBazy* fKonwersjaBazy = nullptr;

namespace {

// Hourglass and the button off while the conversion runs; both back on every way out.
class PracaKonwersji {
 public:
  explicit PracaKonwersji(TfKonwersjaBazy& o) : o_(o) {
    o_.setCursorProp(crHourGlass);
    o_.bKonwersja->setEnabled(false);
  }
  ~PracaKonwersji() {
    o_.bKonwersja->setEnabled(true);
    o_.setCursorProp(crDefault);
  }
  PracaKonwersji(const PracaKonwersji&) = delete;
  // Copying is disabled so that exactly one destructor restores the button and cursor.
  PracaKonwersji& operator=(const PracaKonwersji&) = delete;

 private:
  TfKonwersjaBazy& o_;
};

void WybierzPlik(TOpenDialog& Dialog, TEdit* Cel) {
  // Each browse starts with an empty name in the current directory, and a cancelled dialog leaves
  // the edit's text unchanged.
  Dialog.setFileName("");
  Dialog.setInitialDir(GetCurrentDir());
  if (Dialog.Execute()) Cel->setTextProp(Dialog.FileName());
}

}  // namespace

TfKonwersjaBazy::TfKonwersjaBazy() {
  fKonwersjaBazy = this;
  setName("fKonwersjaBazy");
  setCaption("Konwersja bazy");
  setClientSize(520, 300);

  Label1 = new TLabel(this);
  Label1->setName("Label1");
  Label1->setCaption("Baza z kasy I generacji (źródłowa)");
  Label1->SetBounds(12, 10, 440, 18);
  eBaza1 = new TEdit(this);
  eBaza1->setName("eBaza1");
  // Both default names are relative, so the file checks resolve them against the current
  // directory.
  eBaza1->setTextProp("TOWARY.TXT");
  eBaza1->SetBounds(12, 30, 456, 24);
  sbBaza1 = new TButton(this);
  sbBaza1->setName("sbBaza1");
  sbBaza1->setCaption("...");
  sbBaza1->SetBounds(476, 30, 32, 24);
  Label2 = new TLabel(this);
  Label2->setName("Label2");
  Label2->setCaption("Baza docelowa");
  Label2->SetBounds(12, 64, 440, 18);
  eBaza2 = new TEdit(this);
  eBaza2->setName("eBaza2");
  eBaza2->setTextProp("TOWARY2G.TXT");
  eBaza2->SetBounds(12, 84, 456, 24);
  sbBaza2 = new TButton(this);
  sbBaza2->setName("sbBaza2");
  sbBaza2->setCaption("...");
  sbBaza2->SetBounds(476, 84, 32, 24);

  rgTypKonwersji = new TRadioGroup(this);
  rgTypKonwersji->setName("rgTypKonwersji");
  rgTypKonwersji->setCaption("Typ konwersji");
  rgTypKonwersji->Items().Add("do II generacji (spacje jako znaki znaczące w nazwie)");
  rgTypKonwersji->Items().Add("do III/IV generacji (spacje jako znaki nieznaczące w nazwie)");
  // Index 0 is the default, so unless changed the duplicate check counts spaces.
  rgTypKonwersji->setItemIndex(0);
  rgTypKonwersji->SetBounds(12, 118, 496, 76);
  cbKasujZdublowaneNazwy = new TCheckBox(this);
  cbKasujZdublowaneNazwy->setName("cbKasujZdublowaneNazwy");
  cbKasujZdublowaneNazwy->setCaption("Zaznacz powtarzające się nazwy jako komentarz");
  cbKasujZdublowaneNazwy->setCheckedProp(true);
  cbKasujZdublowaneNazwy->SetBounds(12, 204, 496, 22);
  bKonwersja = new TButton(this);
  bKonwersja->setName("bKonwersja");
  bKonwersja->setCaption("Konwersja");
  bKonwersja->setDefault(true);
  bKonwersja->SetBounds(205, 246, 110, 32);

  // A single open dialog serves both browse buttons.
  odTowary.setName("odTowary");
  odTowary.setFilter("Plik tekstowy|*.txt");
  odTowary.setDefaultExt("*.txt");

  bKonwersja->OnClick = [this](TObject* s) { bKonwersjaClick(s); };
  sbBaza1->OnClick = [this](TObject* s) { sbBaza1Click(s); };
  sbBaza2->OnClick = [this](TObject* s) { sbBaza2Click(s); };
}

void TfKonwersjaBazy::sbBaza1Click(TObject*) {
  WybierzPlik(odTowary, eBaza1);
}

void TfKonwersjaBazy::sbBaza2Click(TObject*) {
  WybierzPlik(odTowary, eBaza2);
}

void TfKonwersjaBazy::bKonwersjaClick(TObject*) {
  const std::string Zrodlo = Trim(eBaza1->Text());
  // This is declared outside the guarded block so the closing message can still read it after the
  // guard has ended.
  TCtrlZTail Niedoczytane;
  {
    PracaKonwersji Praca(*this);
    // Without a source there is nothing to convert, and an empty target must not replace one.
    // (A directory under the name is there: the load says it cannot be read.)
    if (!FileExists(Zrodlo) && !DirectoryExists(Zrodlo)) {
      Dzwiek();
      MessageBoxPoint({"Uwaga", "Nie znaleziono pliku " + Zrodlo, MB_OK | MB_ICONSTOP});
      return;
    }
    // The cleaned names must never replace the source they came from.
    const std::string Cel = Trim(eBaza2->Text());
    // Both names are expanded first, so a relative and an absolute spelling of the same file still
    // match.
    if (SameText(ExpandFileName(Zrodlo), ExpandFileName(Cel))) {
      Dzwiek();
      MessageBoxPoint(
          {"Uwaga", "Baza docelowa nie może być bazą źródłową (" + Cel + ")", MB_OK | MB_ICONSTOP});
      return;
    }
    uint16_t IleBlednych = 0;
    // A load that fails has already reported its own problem, so this return adds no message.
    if (!LadujBazeTowarowa1GeneracjiZPlikuDoPamieci(Zrodlo, IleBlednych, &Niedoczytane)) return;
    // Goods after a Ctrl-Z were never read, and the conversion goes on only when
    // KonwertowacPrzedCtrlZ agrees.
    if (Niedoczytane.Lines > 0 && !KonwertowacPrzedCtrlZ()) return;
    // The load clears every slot and fills only the PLUs it reads, so the passes below stop at the
    // highest PLU read; nothing above it holds a goods item.
    const uint16_t Ile = MaksymalnyNumerPLUWPliku;
    // This must run before the duplicate check: it fills BazaTowarowa1_BezSpacji and clears every
    // earlier mark. For example, "Cola  1l" becomes "COLA 1L" here and "COLA1L" in the spaceless
    // table.
    PrzetworzBazeNaIIGeneracje(Ile);
    const bool Oznacz = cbKasujZdublowaneNazwy->Checked();
    // Index 1 compares the spaceless names, so "COLA 1L" and "COLA1L" collide there but not under
    // index 0.
    if (rgTypKonwersji->ItemIndex() == 1)
      NazwaIstniejeWBazieIIIIV(Ile, Oznacz);
    else
      NazwaIstniejeWBazie(Ile, Oznacz);
    uint16_t Zapisanych = 0;
    // The save returns false when the user keeps the existing target, and then nothing further is
    // shown.
    if (!ZapiszBazePoKonwersjiZPamieciDoPliku(Cel, Zapisanych)) return;
  }
  // This point is reached only after a successful save.
  Dzwiek();
  // The end box says the result is whole only when the whole source was read.
  if (Niedoczytane.Lines == 0)
    MessageBoxPoint({"Informacja", "Konwersja bazy zakończona", MB_OK | MB_ICONINFORMATION});
  else
    MessageBoxPoint({"Uwaga",
                     "Konwersja bazy zakończona.\r" +
                         TekstPominietychPoCtrlZ(UpperCase(ExtractFileName(Zrodlo)), Niedoczytane),
                     MB_OK | MB_ICONWARNING});
}
