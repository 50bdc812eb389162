#pragma once
// The maximum markup window, made the first time its loader runs.
#include <QPointer>
#include <string>

#include "editors/okno_jednej_liczby.h"

class TOknoEdNarzut : public TOknoJednejLiczby {
 public:
  explicit TOknoEdNarzut(QWidget* Wlasciciel);
  TSpinEdit* seNarzut;
};

extern QPointer<TOknoEdNarzut> OknoEdNarzut;

// An empty name stands for the data set's own file.
void PokazOknoMaksymalnyNarzut(const std::string& NazwaPliku);
