#include "editors/s_e_klaw_tablice_kasa.h"

#include <array>
#include <optional>

#include "devicelink/D2BCKonw.h"
#include "devicelink/cel_czynnosci.h"
#include "devicelink/pomocnicze.h"
#include "devicelink/s_e_argu_pliki.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_nrblad.h"
#include "devicelink/s_ozk.h"
#include "devicelink/s_ozk_pliki.h"
#include "editors/edytory_pliki.h"
#include "editors/s_e_klaw_tablice_plik.h"
#include "platform/fileutils.h"
#include "platform/loadaccount.h"
#include "platform/messagebox.h"

namespace {
const std::string& PlikKlawiszy() {
  return NazwyPlikow[35];
}

// The file as the window's opening read it, and each family's account of a save of it (none:
// that save writes back every line).
struct TRachunkiOtwarcia {
  std::string Plik;
  std::optional<TFileIdentity> Stan;
  std::array<std::optional<TLoadAccount>, 3> Rodzin;
};
TRachunkiOtwarcia RachunkiOtwarciaKlawiszy;
}  // namespace

bool ZapiszDefinicjeKlawiszyRodziny(RodzinaKlawiatury r, const std::string& NazwaPliku,
                                    uint8_t NrKasy) {
  switch (r) {
    case RodzinaKlawiatury::Xeq:
      return ZapiszDefinicjeKlawiszyDoPliku(NazwaPliku, NrKasy);
    case RodzinaKlawiatury::Kestr:
      return ZapiszDefinicjeKlawiszyDoPlikuKestr(NazwaPliku, NrKasy);
    default:
      return ZapiszDefinicjeKlawiszyDoPlikuNuvoQoz(NazwaPliku, NrKasy);
  }
}

void OdczytajDefinicjeKlawiszyRodziny(RodzinaKlawiatury r, const std::string& NazwaPliku) {
  switch (r) {
    case RodzinaKlawiatury::Xeq:
      OdczytajDefinicjeKlawiszyZPliku(NazwaPliku);
      break;
    case RodzinaKlawiatury::Kestr:
      OdczytajDefinicjeKlawiszyZPlikuKestr(NazwaPliku);
      break;
    default:
      OdczytajDefinicjeKlawiszyZPlikuNuvoQoz(NazwaPliku);
      break;
  }
  // The save run in memory on what was read: it asks of every line it would not write back.
  ProbaZapisuPoOdczycie([&] { ZapiszDefinicjeKlawiszyRodziny(r, NazwaPliku, TypINrKasy[2]); },
                        NazwaPliku);
}

void OdczytajDefinicjeKlawiszyDoOkna(const std::string& NazwaPliku) {
  OdczytajDefinicjeKlawiszyWszystkichRodzin(NazwaPliku);
  TRachunkiOtwarcia& R = RachunkiOtwarciaKlawiszy;
  R = {NazwaPliku, IdentityOfFile(NazwaPliku), {}};
  for (RodzinaKlawiatury r : KazdaRodzinaKlawiatury) {
    ProbaZapisuPoOdczycie([&] { ZapiszDefinicjeKlawiszyRodziny(r, NazwaPliku, TypINrKasy[2]); },
                          NazwaPliku);
    R.Rodzin[static_cast<std::size_t>(r)] = LoadAccountOf(NazwaPliku);
  }
}

void UstalRachunekRodziny(RodzinaKlawiatury r) {
  const TRachunkiOtwarcia& R = RachunkiOtwarciaKlawiszy;
  if (R.Plik.empty() || !R.Stan || IdentityOfFile(R.Plik) != R.Stan) return;
  const std::optional<TLoadAccount>& a = R.Rodzin[static_cast<std::size_t>(r)];
  if (!a)
    RecordSaveComparison(R.Plik, {});
  else if (a->Compared)
    RecordSaveComparison(R.Plik, a->Changes, a->Coding, a->SameData, a->MoreLetterLines);
}

bool ZapiszDefinicjeKlawiszyDoKasy(RodzinaKlawiatury r) {
  if (!ZapiszDefinicjeKlawiszyRodziny(r, PlikKlawiszy(), TypINrKasy[2])) return false;
  if (!OdczytajNrKasyZKasyIZmienKonfigTxt()) return false;
  if (!ZmienNumerKasyWPliku(PlikKlawiszy(), TypINrKasy[2])) return false;
  TypBCString Plik = String2BCString(PlikKlawiszy());
  NumerBledu = __ZDefKlaw(Plik.data());
  if (NumerBledu != WartoscNumeruBledu(OK)) {
    ObslugaNumeruBledu(PlikKlawiszy(), "", true);
    return false;
  }
  MessageBoxPoint({"Informacja", "Zapisano definicje klawiszy do kasy i do pliku.", MB_OK});
  return true;
}

bool OdczytajDefinicjeKlawiszyZKasy() {
  TCelCzynnosci Cel;
  if (!Cel) return false;
  TworzIn(TypINrKasy[2]);
  if (!OdczytajNrKasyZKasyIZmienKonfigTxt()) return false;
  TKopiaOdczytu Kopia;
  if (!Kopia.Zrob(PlikKlawiszy())) {
    MessageBoxPoint({"Błąd", "Nie można utworzyć kopii zapasowej pliku " + PlikKlawiszy(),
                     MB_OK | MB_ICONERROR});
    return false;
  }
  TypBCString In = String2BCString(NazwyPlikow[1]), Plik = String2BCString(PlikKlawiszy());
  NumerBledu = __ODefKlaw(In.data(), Plik.data());
  if (NumerBledu != WartoscNumeruBledu(OK)) {
    const uint16_t Blad = NumerBledu;
    // Only a backup made by this read goes back; an older one would bring back stale keys.
    Kopia.Przywroc();
    NumerBledu = Blad;
    ObslugaNumeruBledu(PlikKlawiszy(), "", true);
    return false;
  }
  // The file is the register's now: every family's table takes it, so that a save from any page
  // writes the register's keys, never what the opening read.
  OdczytajDefinicjeKlawiszyDoOkna(PlikKlawiszy());
  return NumerBledu == WartoscNumeruBledu(OK);
}
