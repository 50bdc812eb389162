// The data directory at start and its choice on the connection page.
#include "devicelink/katalog_danych.h"
#include "devicelink/stan_programu.h"
#include "mainwindow/serwis_00.h"
#include "platform/application.h"
#include "platform/fileutils.h"
#include "platform/messagebox.h"
#include "platform/sysutils.h"
#include "settings/fchangedir.h"

namespace {
void BladKatalogu(const std::string& Tekst) {
  Application->MessageBox(Tekst, "Błąd", MB_OK | MB_ICONERROR | MB_TASKMODAL);
}
}  // namespace

void UstawBiezacyKatalogDanych() {
  SciezkaDoPlikuExe =
      IncludeTrailingPathDelimiter(ExtractFilePath(ExpandFileName("MARBOLINEX.EXE")));
  OknoGlowne->eBiezacyKatalog->Clear();
  const std::string param = ParamStr(1);
  if (!param.empty()) {
    if (!DirectoryExists(param)) {
      BladKatalogu("Katalog " + UpperCase(param) + " podany jako parametr wywołania nie istnieje.");
      Application->Terminate();
      return;
    }
    const TWynikZmianyKatalogu wynik = PrzejdzDoKataloguDanych(param);
    if (wynik != TWynikZmianyKatalogu::Ustawiony) {
      BladKatalogu(KomunikatOdmowyKatalogu(wynik, param));
      Application->Terminate();
      return;
    }
    // Said before anything of the directory is read or sent.
    PokazNiedokonczoneZapisy();
    OknoGlowne->eBiezacyKatalog->setTextProp(param);
    ZapiszBiezacyKatalog(param);
    return;
  }
  std::string katalog;
  OdczytajBiezacyKatalog(katalog);
  // A stored directory that cannot be set gives way to the one the program started in.
  TWynikZmianyKatalogu wynik = PrzejdzDoKataloguDanych(katalog);
  if (wynik == TWynikZmianyKatalogu::NieUstawiony) {
    katalog = GetCurrentDir();
    wynik = PrzejdzDoKataloguDanych(katalog);
  }
  if (wynik == TWynikZmianyKatalogu::Uzywany) {
    BladKatalogu(KomunikatOdmowyKatalogu(wynik, katalog));
    Application->Terminate();
    return;
  }
  PokazNiedokonczoneZapisy();
  OknoGlowne->eBiezacyKatalog->setTextProp(katalog);
  ZapiszBiezacyKatalog(OknoGlowne->eBiezacyKatalog->Text());
}

void TOknoGlowne::SpeedButton1Click(TObject*) {
  try {
    fChangeDirectory->UstawKatalog(eBiezacyKatalog->Text());
    fChangeDirectory->ShowModal();
  } catch (...) {
  }
}
