#pragma once
// Raw command records sent through the library's command sequence, and the readings built on
// them: the four status bytes, the electronic-copy (SD card) state, the receipt counter and the
// tax rates.
#include <cstdint>
#include <string>
#include <vector>

// "$0x" + code, answer length, data length, flag and, for data, the bytes as "0x.." joined by ":".
std::string RekordRozkazu(uint8_t Kod, int IloscBajtowOdpowiedzi, int IloscBajtowDanych, int Flaga,
                          const std::vector<uint8_t>& Dane = {});

struct TRozkaz {
  std::string Rekord;
  int IleBajtowOdpowiedzi;  // answer bytes the caller takes from field 7
};

// Writes the request file "in" for the connected register, runs the sequence into "out" and
// takes the answer bytes of each record. On any failure the message has been shown, false comes
// back and "in" and "out" stay on disk; on success both are deleted.
bool WykonajSekwencjeRozkazow(const std::vector<TRozkaz>& Rozkazy,
                              std::vector<std::vector<uint8_t>>& Odpowiedzi);

// Answer bytes of one line of the answer file: byte i is written by characters 4i+1 and 4i+2
// of field 7. False when the field is missing or a digit is not hexadecimal.
bool BajtyOdpowiedzi(const std::string& Linia, int Ile, std::vector<uint8_t>& Bajty);

// The four status bytes (commands 0x9B, 0x94, 0x95, 0x96).
bool OdczytajStatus(uint8_t& B1, uint8_t& B2, uint8_t& B3, uint8_t& B4);

// Bits of the status bytes that callers test.
namespace BityStatusu {
// byte 1
constexpr uint8_t DaneProducenta = 0x01;
constexpr uint8_t DaneUzytkownika = 0x02;
constexpr uint8_t TrybTylkoOdczyt = 0x04;
constexpr uint8_t TrybFiskalny = 0x08;
constexpr uint8_t WersjaProgramu = 0xF0;
// byte 2
constexpr uint8_t ProgramSerwisuZPC = 0x01;
constexpr uint8_t KasowanyCMOS = 0x10;
constexpr uint8_t BrakKomunikacjiZDrukarka = 0x80;
// byte 3
constexpr uint8_t ZnakiDoWydruku = 0x01;
constexpr uint8_t BrakPapieru = 0x02;
constexpr uint8_t AwariaDrukarki = 0x04;
constexpr uint8_t NiskieNapiecieAkumulatora = 0x08;
constexpr uint8_t BitZegara = 0x10;
constexpr uint8_t WydrukZatrzymany = 0x40;
// byte 4
constexpr uint8_t ZworaSerwisowa = 0x20;
}  // namespace BityStatusu

struct TStatusKopiiElektronicznej {
  bool DaneWazne = false;
  bool KartaWlozona = false;
  bool DaneZweryfikowane = false;
  bool KartaZainicjowana = false;
  bool KartaObca = false;
  bool KartaTylkoOdczyt = false;
  bool UszkodzoneDaneNaKarcie = false;
  bool PPUszkodzona = false;  // cache memory damaged
  uint32_t PojKarty = 0;      // MB
  uint32_t ZajeteKarta = 0;   // MB
  uint32_t WolneKarta = 0;    // MB
  uint32_t IleBlokow = 0;     // occupied cache blocks, 0 to 3
  bool KartaSformatowana = false;
};

// The electronic-copy state (command 0xF4). An answer the device marks invalid gives true with
// every output false and 0.
bool OdczytajStatusKopiiElektronicznej(TStatusKopiiElektronicznej& Stan);
// The state as the 17 answer bytes give it.
TStatusKopiiElektronicznej StatusKopiiElektronicznejZBajtow(const std::vector<uint8_t>& t);

// The last receipt counter (command 0x66) and the tax-rate words A to G (command 0xD0).
bool OdczytajNumerParagonuIPodatki(uint16_t& Numer, uint16_t& A, uint16_t& B, uint16_t& C,
                                   uint16_t& D, uint16_t& E, uint16_t& F, uint16_t& G);
