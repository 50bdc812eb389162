#include "devicelink/s_e_argu_pliki.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "devicelink/D2BCKonw.h"
#include "devicelink/okno_glowne.h"
#include "devicelink/s_e_argu.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_nrblad.h"
#include "platform/fileutils.h"
#include "platform/messagebox.h"
#include "platform/replaceconsent.h"
#include "platform/saverehearsal.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"

std::string NazwaKopiiZapasowej(const std::string& plik) {
  const std::string ext = ExtractFileExt(plik);
  // "in", "serwer" or "konfig.tx" have no third extension character to replace.
  if (ext.size() < 4) return plik + "_";
  std::string kopia = plik;
  kopia[plik.size() - ext.size() + 3] = '_';
  return kopia;
}

bool KopiaZapasowa(const std::string& plik) {
  // A rehearsed save makes no copy: the file is not read again for it.
  if (SaveRehearsing() || !FileExists(plik)) return true;
  // What cannot be read cannot be copied: the user agreed to replace it without a copy, and an
  // older backup stays as it is.
  if (AgreedToReplaceUnreadable(plik)) return true;
  return CopyFile(plik, NazwaKopiiZapasowej(plik), false);
}

void ProbaZapisuPoOdczycie(const std::function<void()>& Zapis, const std::string& Wczytany,
                           bool (*TeSameDane)(std::string_view, std::string_view)) {
  const uint16_t Blad = NumerBledu;
  const std::string Nr = NrKasy;
  const auto Typ = TypINrKasy;
  RehearseSave(Zapis, Wczytany, TeSameDane);
  NumerBledu = Blad;
  NrKasy = Nr;
  TypINrKasy = Typ;
}

bool OdczytajNaglowekTxt(TextFileReader& Plik) {
  NrKasy = "1";
  // Only header lines: a line in a header line's place that is none is the loader's to read, or
  // to count as not taken, never passed over unseen.
  std::string pierwsza;
  for (int i = 0; i < 3; ++i) {
    std::string l;
    if (!Plik.ReadLn(l)) break;
    if (l.empty() || l[0] != '#') {
      Plik.GiveBack();
      break;
    }
    Plik.Take();
    if (i == 0) pierwsza = l;
  }
  if (pierwsza.size() < 2 || pierwsza[1] == '\0') return false;
  const size_t dlugosc = pierwsza.size() > 2 && pierwsza[2] != '\0' ? 2 : 1;
  NrKasy.assign(pierwsza, 1, dlugosc);
  return true;
}

bool OdczytajNaglowekZPliku(int32_t Plik) {
  for (int i = 0; i < 3; ++i) {
    TypBCString linia{};
    bool koniec = false;
    if (!_OdczytanoZPlikuKonkretnaLinie(Plik, '#', linia.data(), &koniec) || koniec) return false;
  }
  return true;
}

std::string DodajZnaki(char znak, const std::string& tekst, int zlewej, int zprawej) {
  std::string wynik;
  if (zlewej > 0) wynik.append(static_cast<size_t>(zlewej), znak);
  wynik += tekst;
  if (zprawej > 0) wynik.append(static_cast<size_t>(zprawej), znak);
  return wynik;
}

void UstawBit(uint8_t ktory, uint8_t& bajt) {
  if (ktory > 7) throw ERangeError();
  bajt = static_cast<uint8_t>(bajt | (1u << ktory));
}

bool TKopiaOdczytu::Zrob(const std::string& Plik) {
  plik_.clear();
  bajty_.clear();
  byl_ = FileExists(Plik);
  // Without this read's own copy an older backup might come back: nothing to restore then.
  if (!KopiaZapasowa(Plik)) return false;
  // The bytes are kept as the copy took them: the backup's name may be written again before the
  // way back (a second part of the same read).
  if (byl_ && !ReadFileBytes(NazwaKopiiZapasowej(Plik), bajty_)) return false;
  // The file goes back under its own name, not the spelling the read used for it.
  plik_ = byl_ ? ResolveFileName(Plik) : Plik;
  kopia_ = byl_ ? ResolveFileName(NazwaKopiiZapasowej(Plik)) : std::string();
  return true;
}

namespace {
// Removes the file a read made under a name that had none. Through a user's link the read made
// the file where the link points: that file goes, the link stays as it was.
bool UsunPlikOdczytu(const std::string& Plik) {
  const std::string Sciezka = NativePath(Plik);
  struct stat st;
  if (::lstat(Sciezka.c_str(), &st) != 0) return true;
  if (!S_ISLNK(st.st_mode)) return DeleteFile(Plik);
  std::unique_ptr<char, decltype(&std::free)> Cel(::realpath(Sciezka.c_str(), nullptr), &std::free);
  if (!Cel) return true;  // the read made nothing there
  return ::stat(Cel.get(), &st) != 0 || !S_ISREG(st.st_mode) || ::unlink(Cel.get()) == 0;
}

// The old bytes are not lost while the backup holds them: the user is told where. A later part
// of the same read may have made that backup again, so they go there first when they are not.
void PokazNieprzywroconyPlik(const std::string& Plik, const std::string& Kopia,
                             const std::string& Bajty) {
  std::string wKopii;
  const bool Zachowane =
      (ReadFileBytes(Kopia, wKopii) && wKopii == Bajty) || ReplaceFileBytes(Kopia, Bajty);
  std::string Tekst = "Nie można przywrócić pliku " + Plik + ".";
  if (Zachowane) Tekst += "\rJego poprzednia zawartość jest w pliku " + Kopia + ".";
  Dzwiek();
  MessageBoxPoint({"Błąd", Tekst, MB_OK | MB_ICONERROR | MB_TASKMODAL});
}
}  // namespace

bool TKopiaOdczytu::Przywroc() {
  if (plik_.empty()) return true;
  const std::string Plik = std::move(plik_);
  plik_.clear();  // once only
  if (!byl_) return UsunPlikOdczytu(Plik);
  // One step, at a link's target: at no instant is the name missing.
  if (ReplaceFileBytes(Plik, bajty_)) return true;
  PokazNieprzywroconyPlik(Plik, kopia_, bajty_);
  return false;
}
