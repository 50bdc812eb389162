#pragma once
// Communication parameters of the chosen register and the connected device's identity.
#include <array>
#include <cstdint>
#include <string>

enum TTypWybierania : uint8_t { P, T };

struct TParametryKomunikacji {
  uint8_t NrKasy = 1;
  uint8_t NrPort = 1;
  uint16_t TimeO = 5;
  int32_t BaudRate = 9600;
  uint8_t NrKanal = 1;
  uint8_t NrMux = 0;  // 0 direct, 1 4-channel mux, 2 modem, 3 mux switch, 4 8-channel mux, 5 LAN
  TTypWybierania TypWybierania = T;
  std::string NrTelefonu;  // up to 100 characters; for LAN the IP address or host name
  std::string Haslo;       // up to 8 characters
  uint16_t TimeoutAT = 0;  // the page allows up to 999
  uint16_t TimeoutModem = 0;
  uint8_t Retransmisji = 0;
  uint16_t PortTCP = 0;
};

extern TParametryKomunikacji ParametryKomunikacji;
// [1] type code, [2] register number (0 counts as 1), [3] unused; [0] unused.
extern std::array<uint8_t, 4> TypINrKasy;
extern bool PierwszyRaz;

// Linia with every DoZastapienia replaced by Nowy; ERangeError above 255 characters.
std::string PrzetworzLinie(const std::string& Linia, char DoZastapienia, char Nowy);
