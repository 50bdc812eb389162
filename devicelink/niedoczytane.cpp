/*
 * Turns the outcome of a data-file read into what the user sees and one of three results. A
 * missing file gives Brak with no box, a refused file gives an error box and Blad, and a finished
 * read gives Otwarty but may still warn of lines a Ctrl-Z left unread and of letters lost in
 * re-encoding. The two open helpers make the read with their own reader, then pass its result,
 * unread tail and coding to ZglosOdczyt, so both paths end in the same boxes.
 */
#include "devicelink/niedoczytane.h"

#include "devicelink/okno_glowne.h"
#include "devicelink/s_e_argu.h"
#include "platform/messagebox.h"
#include "platform/replaceconsent.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"

OtwarciePliku ZglosOdczyt(const std::string& Nazwa, TRegularFileRead Wynik,
                          const TCtrlZTail& Niedoczytane, const TDataFileText& Kodowanie) {
  const std::string Pokazana = UpperCase(Nazwa);
  switch (Wynik) {
    case TRegularFileRead::Missing:
      return OtwarciePliku::Brak;
    case TRegularFileRead::Refused:
      Dzwiek();
      MessageBoxPoint(
          {"Błąd", "Nie można odczytać pliku " + Pokazana, MB_OK | MB_ICONERROR | MB_TASKMODAL});
      return OtwarciePliku::Blad;
    case TRegularFileRead::Read:
      break;
  }
  // A tail cut off by Ctrl-Z does not change the result: the read still gives Otwarty once the box
  // is closed.
  if (Niedoczytane.Lines > 0) {
    Dzwiek();
    MessageBoxPoint({"Błąd", UnreadLinesText(Pokazana, Niedoczytane.Line, Niedoczytane.Lines) + ".",
                     MB_OK | MB_ICONERROR | MB_TASKMODAL});
  }
  // One box says where the letters came from, and which were lost; the user who chose the
  // reading at this load is told only of those.
  const bool Utracone = !Kodowanie.Lacking.empty();
  // An empty text means no box at all. Lost letters make the box a warning; otherwise it is only
  // informational.
  if (const std::string Tekst = DataFileLackingText(Pokazana, Kodowanie); !Tekst.empty()) {
    Dzwiek();
    MessageBoxPoint({Utracone ? "Uwaga" : "Informacja", Tekst,
                     (Utracone ? MB_ICONWARNING : MB_ICONINFORMATION) | MB_OK | MB_TASKMODAL});
  }
  return OtwarciePliku::Otwarty;
}

OtwarciePliku OtworzPlikListy(TextFileReader& Plik, const std::string& Nazwa) {
  Plik.Open(Nazwa);
  return ZglosOdczyt(Nazwa, Plik.Result(), Plik.Unread(), Plik.Coding());
}

OtwarciePliku OdczytajLiniePliku(const std::string& Nazwa, std::vector<std::string>& Linie) {
  TCtrlZTail Niedoczytane;
  TDataFileText Kodowanie;
  const TRegularFileRead Wynik = ReadTextLines(Nazwa, Linie, Niedoczytane, &Kodowanie);
  return ZglosOdczyt(Nazwa, Wynik, Niedoczytane, Kodowanie);
}
