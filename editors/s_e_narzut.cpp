/*
 * Defines the maximum markup window as a one-number window taking 0 to 99, and its loader, which
 * creates the window when absent and fills it from a file.
 */
#include "editors/s_e_narzut.h"

#include "devicelink/s_ozk.h"

QPointer<TOknoEdNarzut> OknoEdNarzut;

TOknoEdNarzut::TOknoEdNarzut(QWidget* Wlasciciel)
    : TOknoJednejLiczby(Wlasciciel, "OknoEdNarzut", "Maksymalny narzut",
                        "Maksymalny narzut               %  ", "seNarzut", 0, 99),
      seNarzut(Liczba) {}

void PokazOknoMaksymalnyNarzut(const std::string& NazwaPliku) {
  PokazOknoJednejLiczby(*UtworzOknoGdyBrak(OknoEdNarzut), NazwaPliku, NazwyPlikow[22],
                        "Maksymalny narzut z pliku ");
}
