/*
 * Defines the register number window as a one-number window taking 1 to 99, and its loader, which
 * creates it when absent.
 */
#include "editors/s_e_nrkasy.h"

#include "devicelink/s_ozk.h"

QPointer<TOknoEdNrKasy> OknoEdNrKasy;

TOknoEdNrKasy::TOknoEdNrKasy(QWidget* Wlasciciel)
    : TOknoJednejLiczby(Wlasciciel, "OknoEdNrKasy", "Numer kasy", "Kasa numer", "seNrKasy", 1, 99),
      seNrKasy(Liczba) {}

void PokazOknoNrKasy(const std::string& NazwaPliku) {
  PokazOknoJednejLiczby(*UtworzOknoGdyBrak(OknoEdNrKasy), NazwaPliku, NazwyPlikow[20],
                        "Numer kasy z pliku ");
}
