/*
 * Gives a fixed platform answer and reads the device's program version from its status.
 */
#include "settings/s_e_ust.h"

#include "devicelink/statusy.h"

// Not a Windows 95/98/ME platform.
uint16_t WersjaSystemuOperacyjnego() {
  return 3;
}

bool WersjaProgramu(uint32_t& Wersja) {
  uint8_t B1 = 0, B2 = 0, B3 = 0, B4 = 0;
  if (!OdczytajStatus(B1, B2, B3, B4)) return false;
  // Keeps bits 4-7 of byte 1: a byte of 0x35 gives version 3.
  Wersja = (B1 & 0xF0u) >> 4;
  return true;
}
