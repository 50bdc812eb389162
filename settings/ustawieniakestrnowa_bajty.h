#pragma once
// The service settings files: the 192 settings bits of bajty.txt bound to the window's combo
// boxes, and the closing-text number, receipt limit and drawer limit files.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TfUstawieniaKestrNowa;

// Bits 1 .. 192 at their own index; the rest unused.
using TBityUstawien = std::array<uint8_t, 256>;

// Reads the 192 bit lines of bajty.txt; false at the first line in the wrong form.
bool OdczytajBityZPliku(const std::string& Plik, TBityUstawien& Bity);
// The window's bit controls into Bity, and back; bits without a control are left alone.
void ZapiszKontrolkiDoBitow(TfUstawieniaKestrNowa& o, TBityUstawien& Bity);
void UstawKontrolkiZBitow(TfUstawieniaKestrNowa& o, const TBityUstawien& Bity);

void OdczytajUstawieniaSerwisoweZPlikow();
// The files the save below writes (bajty.txt only when it can be read).
std::vector<std::string> PlikiUstawienSerwisowych();
// Writes dodatki.txt, halo.txt and szufmax.txt, then merges the window's bits into bajty.txt.
// BezPliku when there is no bajty.txt: none is made (only the register gives all 192 bits), the
// bits are not saved and the caller says so. BezBitow, after its message, when bajty.txt cannot
// be read or is not in the settings-bit form: the three are written, bajty.txt is left as it was.
// Przerwany when the user kept a file that holds what was never read (every file as it was, no
// message) or a write failed (shown).
enum class TZapisBitow { Zapisane, BezPliku, BezBitow, Przerwany };
TZapisBitow ZapiszUstawieniaSerwisoweDoPlikow();
