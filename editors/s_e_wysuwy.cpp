/*
 * Builds the one-number editor window for the paper feed count and fills it from a file when
 * shown, creating the window the first time.
 */
#include "editors/s_e_wysuwy.h"

#include "devicelink/s_ozk.h"

QPointer<TOknoEdWysuwy> OknoEdWysuwy;

TOknoEdWysuwy::TOknoEdWysuwy(QWidget* Wlasciciel)
    : TOknoJednejLiczby(Wlasciciel, "OknoEdWysuwy", "Numer kasy", "Ilość wysuwów", "seWysuwy", 1,
                        99),
      seWysuwy(Liczba) {}

void PokazOknoWysuwy(const std::string& NazwaPliku) {
  PokazOknoJednejLiczby(*UtworzOknoGdyBrak(OknoEdWysuwy), NazwaPliku, NazwyPlikow[23],
                        "Liczba wysuwów z pliku ");
}
