#pragma once
// Currency settings: the eight currency names and rates of waluta.txt, and the key filter and
// change-definition switch of the currency page.
#include <string>

class TFloatSpinEdit;

void PokazOknoWaluta(const std::string& Plik);
// False, after the error is shown, when waluta.txt could not be written.
bool ZapiszWaluty(const std::string& Plik);

// The rate fields show the value with the user's decimal separator.
double WartoscKursu(const TFloatSpinEdit* e);
void UstawKurs(TFloatSpinEdit* e, double Wartosc);
// Shortest general form with a full stop (up to 15 significant digits).
std::string KursDoPliku(double Wartosc);
// A rate as a file holds it (full stop or comma); false when it is not a number.
bool KursZPliku(const std::string& Tekst, double& Wartosc);
