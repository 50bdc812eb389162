// The data directory at start and its choice on the connection page.
#include "devicelink/stan_programu.h"
#include "mainwindow/serwis_00.h"
#include "platform/application.h"
#include "platform/fileutils.h"
#include "platform/messagebox.h"
#include "platform/sysutils.h"
#include "settings/fchangedir.h"

void UstawBiezacyKatalogDanych() {
  SciezkaDoPlikuExe =
      IncludeTrailingPathDelimiter(ExtractFilePath(ExpandFileName("MARBOLINEX.EXE")));
  OknoGlowne->eBiezacyKatalog->Clear();
  const std::string param = ParamStr(1);
  if (!param.empty()) {
    if (!DirectoryExists(param)) {
      Application->MessageBox(
          "Katalog " + UpperCase(param) + " podany jako parametr wywołania nie istnieje.", "Błąd",
          MB_OK | MB_ICONERROR | MB_TASKMODAL);
      Application->Terminate();
    } else if (!SetCurrentDir(param)) {
      Application->MessageBox(
          "Nie udało się ustawić " + UpperCase(param) + " jako bieżącego katalogu.", "Błąd",
          MB_OK | MB_ICONERROR | MB_TASKMODAL);
      Application->Terminate();
    } else {
      OknoGlowne->eBiezacyKatalog->setTextProp(param);
      ZapiszBiezacyKatalog(param);
    }
    return;
  }
  std::string katalog;
  OdczytajBiezacyKatalog(katalog);
  if (SetCurrentDir(katalog))
    OknoGlowne->eBiezacyKatalog->setTextProp(katalog);
  else
    OknoGlowne->eBiezacyKatalog->setTextProp(GetCurrentDir());
  ZapiszBiezacyKatalog(OknoGlowne->eBiezacyKatalog->Text());
}

void TOknoGlowne::SpeedButton1Click(TObject*) {
  try {
    fChangeDirectory->UstawKatalog(eBiezacyKatalog->Text());
    fChangeDirectory->ShowModal();
  } catch (...) {
  }
}
