#include "devicelink/pomocnicze.h"

#include <algorithm>
#include <vector>

#include "devicelink/okno_glowne.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_komunik_konfig.h"
#include "devicelink/s_ozk.h"
#include "devicelink/stan_programu.h"
#include "devicelink/wysylka.h"
#include "platform/datafiletext.h"
#include "platform/fileutils.h"
#include "platform/messagebox.h"
#include "platform/regularfile.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"

uint32_t IloscTowarowWPliku(const std::string& NazwaPliku) {
  std::vector<std::string> linie;
  if (!ReadTextLines(NazwaPliku, linie) || linie.size() < 3) return 0;
  return static_cast<uint32_t>(linie.size() - 3);
}

void TworzPlikInZNumeramiPLU(uint32_t OdTowaru, uint32_t DoTowaru) {
  if (OdTowaru > 65535 || DoTowaru > 65535) throw ERangeError();
  std::string plik = "#" + IntToStr(NrKasyDoWywolania()) + "\r\n#\r\n#\r\n";
  for (uint32_t n = OdTowaru; n <= DoTowaru; ++n) plik += "$" + IntToStr(n) + "\r\n";
  if (!ReplaceFileBytes(NazwyPlikow[1], plik))
    throw EInOutError("Nie można zapisać pliku " + NazwyPlikow[1]);
}

bool ZmienNumerKasyWPliku(const std::string& NazwaPlik, uint8_t NowyNumer) {
  // Asked before the file is touched, so that a No leaves it as it was; the call that sends the
  // stamped file then takes this answer (the send gate).
  if (!ZgodaNaWyslanie(NazwaPlik)) return false;
  return WpiszNumerKasyDoPliku(NazwaPlik, NowyNumer);
}

bool WpiszNumerKasyDoPliku(const std::string& NazwaPlik, uint8_t NowyNumer) {
  if (NowyNumer == 0 || NowyNumer > 99) return true;
  std::string bajty;
  // A missing file is the library's to report, and so is one that cannot be read.
  if (ReadRegularFile(NazwaPlik, kMaxDataFileBytes, bajty) != TRegularFileRead::Read) return true;
  // Only a header line carries the number: a file that starts with data would lose its first
  // data line, and the library refuses such a file with its own message anyway.
  if (bajty.empty() || bajty[0] != '#') return true;
  const std::size_t koniec = std::min(bajty.find_first_of("\r\n\x1A"), bajty.size());
  const std::string naglowek = "#" + IntToStr(NowyNumer);
  if (bajty.compare(0, koniec, naglowek) == 0) return true;
  // A file read as 852 stays 852 with its new number: the program's own file before the stamp is
  // its own after it.
  std::string jakCzytany = bajty;
  const bool w852 = DataFileTo852(NazwaPlik, jakCzytany).Coding == TDataFileCoding::Cp852;
  // The first line only: every byte after it stays, a Ctrl-Z and what follows it too.
  const std::string stemplowany = naglowek + bajty.substr(koniec);
  if (w852 ? ReplaceDataFileBytes(NazwaPlik, stemplowany)
           : ReplaceFileBytes(NazwaPlik, stemplowany)) {
    ZapamietajStempel(NazwaPlik);
    return true;
  }
  Dzwiek();
  MessageBoxPoint(
      {"Błąd", "Nie można zapisać pliku " + NazwaPlik + ".", MB_OK | MB_ICONERROR | MB_TASKMODAL});
  return false;
}

void PokazOkno(uint8_t CzyOLubZLubK) {
  const char* tekst = nullptr;
  switch (CzyOLubZLubK) {
    case 1:
      tekst = "Nie wszystkie wybrane dane zostały odczytane - zakończono odczyt danych";
      break;
    case 2:
      tekst = "Nie wszystkie wybrane dane zostały zapisane - zakończono zapis danych";
      break;
    case 3:
      tekst = "Nie wszystkie wybrane dane zostały skasowane - zakończono kasowanie danych";
      break;
    default:
      return;
  }
  MessageBoxPoint({"Uwaga", tekst, MB_OK | MB_ICONERROR | MB_TASKMODAL});
}

bool IloscTowarowZPolaOdpowiedzi(const std::string& Pole, uint32_t& Ilosc) {
  std::string liczba = Trim(Pole);
  if (!liczba.empty() && liczba.front() == '$') liczba.erase(0, 1);
  if (liczba.empty() || liczba.size() > 10 ||
      liczba.find_first_not_of("0123456789") != std::string::npos)
    return false;
  const unsigned long long v = std::stoull(liczba);
  if (v > 0xFFFFFFFFull) return false;
  Ilosc = static_cast<uint32_t>(v);
  return true;
}
