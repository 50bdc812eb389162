#pragma once
// The working-directory window.
#include <string>

#include "platform/filectrl.h"
#include "platform/forms.h"
#include "platform/stdctrls.h"

class TfChangeDirectory : public TForm {
 public:
  TfChangeDirectory();
  TDriveComboBox* DriveComboBox1;
  TDirectoryListBox* DirectoryListBox1;
  TButton* bZmien;     // "Zmień"
  TButton* bCofnij;    // "Cofnij"
  TButton* bDomyslny;  // "Domyślny"

  // The opener's preset: the drive box and the list point at the directory.
  void UstawKatalog(const std::string& Katalog) { DirectoryListBox1->setDirectory(Katalog); }
  const std::string& Katalog() const { return DirectoryListBox1->Directory(); }

  void bZmienClick(TObject* Sender);
  void bCofnijClick(TObject* Sender);
  void bDomyslnyClick(TObject* Sender);
};

extern TfChangeDirectory* fChangeDirectory;
