/*
 * Opens list files and words the Ctrl-Z notices. Both OtworzPlikListy and
 * ZgodaNaUtrateNiedoczytanych learn the unread tail from UnreadTail by file name, apart from the
 * reader itself.
 */
#include "editors/niedoczytane.h"

#include "devicelink/okno_glowne.h"
#include "platform/application.h"
#include "platform/fileutils.h"
#include "platform/messagebox.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"
#include "platform/unreadtail.h"

OtwarciePliku OtworzPlikListy(TextFileReader& Plik, const std::string& Nazwa) {
  const std::string Pokazana = UpperCase(Nazwa);
  if (!Plik.Open(Nazwa)) {
    // A failed open of a name that is neither a file nor a directory counts as missing and stays
    // silent; anything else that fails to open gets the error box.
    if (!FileExists(Nazwa) && !DirectoryExists(Nazwa)) return OtwarciePliku::Brak;
    Dzwiek();
    Application->MessageBox("Nie można odczytać pliku " + Pokazana, "Błąd",
                            MB_OK | MB_ICONERROR | MB_TASKMODAL);
    return OtwarciePliku::Blad;
  }
  const TCtrlZTail Ogon = UnreadTail(Nazwa);
  // The notice about a cut-short read is only shown: Otwarty is still returned, so the caller
  // loads the lines before the Ctrl-Z.
  if (Ogon.Lines > 0) {
    Dzwiek();
    Application->MessageBox(TekstNiedoczytanegoPliku(Pokazana, Ogon.Line, Ogon.Lines) + ".", "Błąd",
                            MB_OK | MB_ICONERROR | MB_TASKMODAL);
  }
  return OtwarciePliku::Otwarty;
}

std::string TekstNiedoczytanegoPliku(const std::string& Nazwa, std::size_t Wiersz,
                                     std::size_t Linii) {
  return "Odczyt pliku " + Nazwa + " przerwał znak Ctrl+Z w wierszu " + std::to_string(Wiersz) +
         "; nie odczytano " + std::to_string(Linii) + " wiersz(y) od tego miejsca do końca pliku";
}

bool ZgodaNaUtrateNiedoczytanych(const std::string& Nazwa) {
  const TCtrlZTail Ogon = UnreadTail(Nazwa);
  // When no tail is left, no question is asked.
  if (Ogon.Lines == 0) return true;
  const std::string Pokazana = UpperCase(Nazwa);
  Dzwiek();
  // Any answer other than Yes returns false.
  return Application->MessageBox(
             TekstNiedoczytanegoPliku(Pokazana, Ogon.Line, Ogon.Lines) +
                 ".\rZapis usunie je z pliku " + Pokazana + ".\rCzy nadpisać plik " + Pokazana +
                 "?",
             "Pytanie", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 | MB_TASKMODAL) == IDYES;
}
