/*
 * The working-directory window: a drive box tied to a directory list, with three buttons beside
 * them. Zmień switches to the chosen directory through PrzejdzDoKataloguDanych; a refusal shows
 * its message and keeps the window open, while success shows unfinished writes, stores the
 * directory and closes with mrOk. Domyślny points the list at the executable's directory and then
 * runs Zmień, so the default goes through the same checks.
 */
#include "settings/fchangedir.h"

#include "devicelink/katalog_danych.h"
#include "devicelink/okno_glowne.h"
#include "devicelink/stan_programu.h"
#include "platform/application.h"
#include "platform/fileutils.h"
#include "platform/messagebox.h"

TfChangeDirectory* fChangeDirectory = nullptr;

TfChangeDirectory::TfChangeDirectory() {
  fChangeDirectory = this;
  setName("fChangeDirectory");
  setCaption("Zmiana bieżącego katalogu");
  setClientSize(360, 320);
  DriveComboBox1 = new TDriveComboBox(this);
  DriveComboBox1->setName("DriveComboBox1");
  DriveComboBox1->SetBounds(12, 12, 240, 24);
  DirectoryListBox1 = new TDirectoryListBox(this);
  DirectoryListBox1->setName("DirectoryListBox1");
  DirectoryListBox1->SetBounds(12, 44, 240, 264);
  // Linking the drive box to the list makes a change of drive move the list to that drive.
  DriveComboBox1->setDirList(DirectoryListBox1);
  auto Przycisk = [this](TButton*& b, const char* Nazwa, const char* Tekst, int Gora) {
    b = new TButton(this);
    b->setName(Nazwa);
    b->setCaption(Tekst);
    b->SetBounds(264, Gora, 84, 28);
  };
  Przycisk(bZmien, "bZmien", "Zmień", 12);
  Przycisk(bCofnij, "bCofnij", "Cofnij", 48);
  Przycisk(bDomyslny, "bDomyslny", "Domyślny", 84);
  bZmien->setDefault(true);
  bCofnij->setCancel(true);
  bDomyslny->setCancel(true);
  bZmien->OnClick = [this](TObject* s) { bZmienClick(s); };
  bCofnij->OnClick = [this](TObject* s) { bCofnijClick(s); };
  bDomyslny->OnClick = [this](TObject* s) { bDomyslnyClick(s); };
  // The list starts at the process's current directory; UstawKatalog can move it before the window
  // shows.
  DirectoryListBox1->setDirectory(GetCurrentDir());
}

void TfChangeDirectory::bZmienClick(TObject*) {
  const std::string Katalog = DirectoryListBox1->Directory();
  // A directory that no longer exists does nothing here: no message, and the window stays open.
  if (!DirectoryExists(Katalog)) return;
  const TWynikZmianyKatalogu Wynik = PrzejdzDoKataloguDanych(Katalog);
  if (Wynik != TWynikZmianyKatalogu::Ustawiony) {
    Application->MessageBox(KomunikatOdmowyKatalogu(Wynik, Katalog), "Błąd",
                            MB_ICONERROR | MB_TASKMODAL);
    return;
  }
  PokazNiedokonczoneZapisy();
  if (TUslugiOknaGlownego* o = OknoGlowneUslugi()) {
    // What gets stored is the value the main window's display returns for the directory, which
    // need not equal Katalog.
    ZapiszBiezacyKatalog(o->PokazBiezacyKatalog(Katalog));
  } else {
    ZapiszBiezacyKatalog(Katalog);
  }
  setModalResult(mrOk);
  Close();
}

void TfChangeDirectory::bCofnijClick(TObject*) {
  setModalResult(mrCancel);
  Close();
}

void TfChangeDirectory::bDomyslnyClick(TObject*) {
  DirectoryListBox1->setDirectory(SciezkaDoPlikuExe);
  // Click runs bZmienClick, so a refused default leaves the window open just as a refused choice
  // does.
  bZmien->Click();
}
