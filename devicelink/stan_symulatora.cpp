/*
 * Asks the simulated register's library, when it exports the query, whether it refused its state
 * folder, and turns the refusal code into a Polish reason shown in one error box. The last refusal
 * shown is kept in one global together with the user-action counter. As a result, repeated failing
 * calls within one user action show the box once. A new action, a different folder or reason, or a
 * call to ZapomnijOdmoweFolderuStanu lets the box show again.
 */
#include "devicelink/stan_symulatora.h"

#include <dlfcn.h>

#include <array>
#include <cstdint>

#include "devicelink/okno_glowne.h"
#include "platform/fileutils.h"
#include "platform/messagebox.h"
#include "platform/sysutils.h"
#include "platform/useraction.h"

namespace {

// The refusal told last and the user's action it was told in (main thread only).
struct TPowiedziana {
  // jest stays false until something has been shown, so the first refusal always appears, even
  // when the action number matches the default 0.
  bool jest = false;
  std::string klucz;
  unsigned long akcja = 0;
};
TPowiedziana g_powiedziana;

// The reasons in the library's numbering (zorpisim::StateFolderRefusal).
std::string PowodOdmowy(uint8_t Kod) {
  // Codes 1 to 15 have their own texts; any other code gives its number, for example 42 gives
  // "powód numer 42".
  switch (Kod) {
    case 1:
      return "żadna ze zmiennych ZORPI_SIM_DIR, XDG_STATE_HOME i HOME nie wskazuje folderu";
    case 2:
      return "ścieżka nie jest bezwzględna (folder znalazłby się w katalogu danych)";
    case 3:
      return "folder na drodze do niego należy do innego użytkownika albo mogą w nim pisać inni";
    case 4:
      return "folder należy do innego użytkownika albo mogą w nim pisać inni";
    case 5:
      return "pod tą nazwą jest plik, a nie folder";
    case 6:
      return "to katalog główny albo wspólny folder systemu";
    case 7:
      return "to katalog danych programu";
    case 8:
      return "nie można odczytać drogi do folderu";
    case 9:
      return "folderu nie ma, a użytkownik nie może go utworzyć";
    case 10:
      return "w folderze są już pliki, które nie należą do kasy symulowanej";
    case 11:
      return "folder leży w systemie plików zamontowanym tylko do odczytu";
    case 12:
      return "użytkownik nie może tworzyć, zapisywać ani przemianowywać plików w tym folderze";
    case 13:
      return "folderu nie ma, a administrator (root) tworzy go tylko w swoim katalogu domowym "
             "albo w katalogu tymczasowym; w innym miejscu trzeba go najpierw utworzyć samemu";
    case 14:
      return "zabrakło miejsca na zapis stanu kasy (pełny dysk, limit miejsca albo rozmiaru "
             "pliku)";
    case 15:
      return "nie udało się zapisać stanu kasy w tym folderze";
    default:
      return "powód numer " + IntToStr(Kod);
  }
}

}  // namespace

bool OdmowaFolderuStanu(std::string& Folder, std::string& Powod) {
  using TZapytanie = uint8_t (*)(char*);
  // Looked up by name: the maker's library has no such query.
  const auto zapytanie =
      reinterpret_cast<TZapytanie>(::dlsym(RTLD_DEFAULT, "_FolderStanuSymulatora"));
  // Without the exported query there is nothing to ask, so no refusal is reported.
  if (!zapytanie) return false;
  std::array<char, 4096> bufor{};
  const uint8_t kod = zapytanie(bufor.data());
  // 0 means the folder was accepted, and the buffer is then never read.
  if (kod == 0) return false;
  // The last byte is set to NUL so that a folder name filling the whole buffer still ends as a C
  // string.
  bufor.back() = '\0';
  Folder = ProgramPath(bufor.data());
  Powod = PowodOdmowy(kod);
  return true;
}

bool PokazOdmoweFolderuStanu() {
  std::string folder, powod;
  if (!OdmowaFolderuStanu(folder, powod)) return false;
  // Every call of the action fails the same way: told once in each action, and never as the
  // busy port of error 62 or as an answer file that could not be written.
  const std::string klucz = folder + '\n' + powod;
  const unsigned long akcja = UserActions();
  // This still returns true, so the caller does not show its own error for a refusal that was
  // already shown.
  if (g_powiedziana.jest && g_powiedziana.klucz == klucz && g_powiedziana.akcja == akcja)
    return true;
  g_powiedziana = {true, klucz, akcja};
  // When the folder is empty, the box uses a sentence without a path.
  const std::string gdzie =
      folder.empty()
          ? "Kasa symulowana nie ma folderu na swój stan."
          : "Kasa symulowana nie może przechowywać swojego stanu w folderze\r" + folder + ".";
  Dzwiek();
  MessageBoxPoint({"Błąd",
                   gdzie + "\r\rPowód: " + powod +
                       ".\r\rFolder stanu kasy wskazuje zmienna ZORPI_SIM_DIR; bez niej jest nim "
                       "$XDG_STATE_HOME/marbolinex-sim, a bez tej ~/.local/state/marbolinex-sim. "
                       "Folder musi należeć do użytkownika, który może w nim zapisywać pliki, a "
                       "nikt inny nie może w nim pisać.",
                   MB_OK | MB_ICONERROR | MB_TASKMODAL});
  return true;
}

void ZapomnijOdmoweFolderuStanu() {
  // Clearing jest makes the next refusal show even within the same action.
  g_powiedziana = {};
}
