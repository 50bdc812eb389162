#include "devicelink/stan_programu.h"

#include <functional>
#include <optional>

#include "devicelink/okno_glowne.h"
#include "devicelink/s_ozk.h"
#include "platform/application.h"
#include "platform/fileutils.h"
#include "platform/inifile.h"
#include "platform/loadaccount.h"
#include "platform/messagebox.h"
#include "platform/replaceconsent.h"
#include "platform/sysutils.h"

bool PolaczenieModemowe = false;
bool ObslugiwanaKasa1Generacji = false;
bool KomunikacjaPrzezPortWirtualnyLANWWindows98 = false;
bool CzyZamykacCOMa = false;
bool UstawienieSystemWagGorloWlaczony = false;
bool ZegarUstawiony = false;
char LiteraWersjiUqi = 'A';
uint32_t OstatniePLUWKasie = 0;
std::string NazwaPlikuZDanymiDoOdczytania;
std::string SciezkaDoPlikuExe;
std::atomic<uint8_t> Licznik1{0}, Licznik2{0}, Licznik3{0}, Licznik4{0};

namespace {
const char* const kSekcja = "settings";

// The file the user kept after the question before its replacement (it holds what was never
// read): this run writes no setting over it while it stays as it was. The next start
// asks again, the settings still not kept.
std::optional<TFileIdentity> g_zachowanyPlik;

// A setting that cannot be kept is said at once: the next start would go on without it. The
// user's No to losing what the file holds unread is no failure: nothing more is said.
void ZapiszUstawienie(const std::function<void(TIniFile&)>& Zapisz) {
  const std::string Plik = NazwaPlikuUstawien();
  if (g_zachowanyPlik && IdentityOfFile(Plik) == g_zachowanyPlik) return;
  g_zachowanyPlik.reset();
  // Asked here, before the file is read for the write, so that a No is known as the user's.
  // (One that cannot be read is the settings reader's to report: it writes nothing over it.)
  if (DoubtOf(Plik).Kind != TFileDoubtKind::Unreadable && ReplaceWouldAsk(Plik) &&
      !ConsentToReplace(Plik)) {
    if (ConsentDeclined()) {
      g_zachowanyPlik = IdentityOfFile(Plik);
      return;
    }
  }
  try {
    TIniFile ini(Plik);
    Zapisz(ini);
  } catch (const Exception& e) {
    Dzwiek();
    Application->MessageBox(e.what(), "Błąd", MB_OK | MB_ICONERROR | MB_TASKMODAL);
  }
}
}  // namespace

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
  ZapiszUstawienie([&](TIniFile& ini) { ini.WriteString(kSekcja, "CurrentDir", Katalog); });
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
  ZapiszUstawienie([&](TIniFile& ini) { ini.WriteBool(kSekcja, "Name34", Znaki34); });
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
