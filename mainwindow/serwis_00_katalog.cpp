// Settings file and data directory.
#include "devicelink/s_ozk.h"
#include "devicelink/serwis_00.h"
#include "platform/application.h"
#include "platform/fileutils.h"
#include "platform/inifile.h"
#include "platform/messagebox.h"
#include "platform/sysutils.h"
#include "settings/fchangedir.h"

namespace {
const char* const kSekcja = "settings";
}

std::string NazwaPlikuUstawien() {
  return SciezkaDoPlikuExe + "marbolinex.ini";
}

void OdczytajBiezacyKatalog(std::string& Katalog) {
  try {
    TIniFile ini(NazwaPlikuUstawien());
    Katalog = ini.ReadString(kSekcja, "CurrentDir", "");
  } catch (...) {
    Katalog.clear();
  }
  if (Katalog.empty()) Katalog = GetCurrentDir();
}

void ZapiszBiezacyKatalog(const std::string& Katalog) {
  try {
    TIniFile ini(NazwaPlikuUstawien());
    ini.WriteString(kSekcja, "CurrentDir", Katalog);
  } catch (...) {
  }
}

void OdczytajZnaki34(bool& Znaki34) {
  try {
    TIniFile ini(NazwaPlikuUstawien());
    Znaki34 = ini.ReadBool(kSekcja, "Name34", false);
  } catch (...) {
    Znaki34 = false;
  }
}

void ZapiszZnaki34(bool Znaki34) {
  try {
    TIniFile ini(NazwaPlikuUstawien());
    ini.WriteBool(kSekcja, "Name34", Znaki34);
  } catch (...) {
  }
}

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

void ZmienAtrybutyPlikow() {
  for (const char* name : {"ECRTBUF.TXT", "Marbolinex.EXE", "Zorpi.Dll"}) {
    try {
      if (FileExists(name)) FileSetAttr(name, faArchive);
    } catch (...) {
    }
  }
  try {
    for (int i = 1; i <= 35; ++i)
      if (FileExists(NazwyPlikow[i])) FileSetAttr(NazwyPlikow[i], faArchive);
  } catch (...) {
  }
  try {
    for (int i = 1; i <= 8; ++i)
      if (FileExists(NazwyPlikowSpecjalnych[i])) FileSetAttr(NazwyPlikowSpecjalnych[i], faArchive);
  } catch (...) {
  }
}

void TOknoGlowne::SpeedButton1Click(TObject*) {
  try {
    fChangeDirectory->UstawKatalog(eBiezacyKatalog->Text());
    fChangeDirectory->ShowModal();
  } catch (...) {
  }
}
