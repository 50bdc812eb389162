#pragma once
// Currency settings: the eight currency names and rates of waluta.txt, and the key filter and
// change-definition switch of the currency page.
#include <string>

class TFloatSpinEdit;

void PokazOknoWaluta(const std::string& Plik);
// False, after the error is shown, when waluta.txt could not be written or a rate is no number
// (nothing is written then).
bool ZapiszWaluty(const std::string& Plik);

// The rate fields show the value with the user's decimal separator.
double WartoscKursu(const TFloatSpinEdit* e);
void UstawKurs(TFloatSpinEdit* e, double Wartosc);
// Shortest fixed-point form with a full stop, no exponent (up to 15 significant digits).
std::string KursDoPliku(double Wartosc);
// The rate field holds one number in the user's decimal separator, or nothing (read as 0).
bool KursJestLiczba(const TFloatSpinEdit* e);
// Refusal of a rate field's text that is no number, naming the field.
void PokazNiepoprawnyKurs(int Waluta, const std::string& Tekst);
// A rate as a file holds it (full stop or comma); false when it is not a number.
bool KursZPliku(const std::string& Tekst, double& Wartosc);
