/*
 * Guards and carries out a change of the register's own number. NumerZPlikuNrKasy takes the wanted
 * number from a file. ZgodaNaNumerKasy refuses or asks before anything is written.
 * KasaPrzyjelaNumer, once the register holds the number, renumbers its KONFIG.TXT line and updates
 * the program's memory of it. The consent check has to come before the register is told, and the
 * accept step updates memory even when the file cannot be changed.
 */
#include "devicelink/numer_kasy.h"

#include <vector>

#include "devicelink/cel_czynnosci.h"
#include "devicelink/okno_glowne.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_komunik_konfig.h"
#include "platform/application.h"
#include "platform/messagebox.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"

namespace {
// "nr 2 (COM2)": the register by its number and where its line reaches it.
std::string OpisKasy(uint8_t Nr) {
  const std::string Polaczenie = PolaczenieLiniiKonfig(LiniaKonfigKasy(Nr));
  return "nr " + IntToStr(Nr) + (Polaczenie.empty() ? "" : " (" + Polaczenie + ")");
}
std::string KasaNr(uint8_t Nr) {
  return "kasie " + OpisKasy(Nr);
}
}  // namespace

uint8_t NumerZPlikuNrKasy(const std::string& Plik) {
  std::vector<std::string> Linie;
  // Lines not starting with '$' are skipped; only the first '$' line is looked at, valid or not.
  if (!ReadTextLines(Plik, Linie)) return 0;
  for (const std::string& l : Linie) {
    if (l.empty() || l[0] != '$') continue;
    int Nr = 0;
    // The number is the text between '$' and the first tab, trimmed, so "$ 12\tx" gives 12. With
    // no tab, find gives npos and npos - 1 takes the rest of the line. A non-number or a value
    // outside 1..99 gives 0 without looking at later lines.
    if (!TryStrToInt(Trim(l.substr(1, l.find('\t') - 1)), Nr) || Nr < 1 || Nr > 99) return 0;
    return static_cast<uint8_t>(Nr);
  }
  return 0;
}

bool ZgodaNaNumerKasy(uint8_t Obecny, uint8_t Nowy) {
  if (Nowy == Obecny) return true;
  const std::string Tu = PolaczenieLiniiKonfig(LiniaKonfigKasy(Obecny));
  const std::string Inna = PolaczenieLiniiKonfig(LiniaKonfigKasy(Nowy));
  const std::string Zapis =
      "Zapis numeru kasy nadałby " + KasaNr(Obecny) + " numer " + IntToStr(Nowy);
  Dzwiek();
  // Refused only when another connection's line holds Nowy. A line for Nowy with the same
  // connection as this register falls through to the question.
  if (!Inna.empty() && Inna != Tu) {
    Application->MessageBox(Zapis + ", który w pliku KONFIG.TXT ma kasa na " + Inna +
                                ".\rDwie kasy nie mogą mieć tego samego numeru: numer kasy nie "
                                "zostanie zapisany.",
                            "Uwaga", MB_OK | MB_ICONWARNING | MB_TASKMODAL);
    return false;
  }
  // MB_DEFBUTTON2 makes No the default, so pressing Enter keeps the old number.
  return Application->MessageBox(
             Zapis + ".\rŻadna inna kasa w pliku KONFIG.TXT nie ma numeru " + IntToStr(Nowy) +
                 "; linia kasy nr " + IntToStr(Obecny) +
                 " otrzyma ten numer.\r\rCzy zmienić numer kasy?",
             "Uwaga", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 | MB_TASKMODAL) == IDYES;
}

bool KasaPrzyjelaNumer(uint8_t Obecny, uint8_t Nowy) {
  if (Nowy == Obecny) return true;
  const std::string Kasa = OpisKasy(Obecny);
  const bool LiniaZmieniona = PrzenumerujLinieKonfig(Obecny, Nowy);
  // The register has the number whatever the file holds: the page and the action name it.
  TypINrKasy[2] = Nowy;
  ParametryKomunikacji.NrKasy = Nowy;
  ZapamietajKaseStrony(Nowy);
  CelCzynnosciMaNumer(Nowy);
  if (!LiniaZmieniona) {
    Dzwiek();
    Application->MessageBox(
        "Kasa ma już numer " + IntToStr(Nowy) + ", ale linii kasy " + Kasa +
            " w pliku KONFIG.TXT nie udało się zmienić: pozostała bez zmian.\rPrzy następnym "
            "połączeniu z kasą jej linia otrzyma numer " +
            IntToStr(Nowy) + ".",
        "Błąd", MB_OK | MB_ICONERROR | MB_TASKMODAL);
  }
  // Memory already holds Nowy here even when the result is false: only the KONFIG.TXT line stayed
  // as it was.
  return LiniaZmieniona;
}
