/*
 * Fits header text to fixed widths and checks a tax number. Control characters become blanks
 * before text is centred or padded. The tax-number check needs at least one digit and the word
 * "NIP", then exactly ten digits whose last one matches a weighted mod-11 check digit.
 */
#include "editors/s_e_nagl_narzedzia.h"

#include <vector>

#include "platform/sysutils.h"

namespace {
void ZnakiSterujaceNaSpacje(std::string& Napis) {
  for (char& c : Napis)
    if (static_cast<unsigned char>(c) < 32) c = ' ';
}
}  // namespace

void Centruj(std::string& Napis, uint8_t n) {
  ZnakiSterujaceNaSpacje(Napis);
  if (Napis.size() > n) Napis.resize(n);
  Napis = Trim(Napis);
  // The cut and the trim leave the text at most n long, so neither count goes below zero; with n
  // 10 and "abc" there are 3 blanks on the left and 4 on the right.
  const size_t lewo = (n - Napis.size()) / 2;
  const size_t prawo = n - Napis.size() - lewo;
  Napis = std::string(lewo, ' ') + Napis + std::string(prawo, ' ');
}

void DodajSpacje(std::string& Napis, uint8_t n) {
  ZnakiSterujaceNaSpacje(Napis);
  Napis.resize(n, ' ');
}

bool SprawdzNIP(const std::string& Napis, uint8_t& Przyczyna) {
  std::vector<int> Cyfry;
  for (char c : Napis)
    if (c >= '0' && c <= '9' && Cyfry.size() < 40) Cyfry.push_back(c - '0');
  if (Cyfry.empty()) {
    Przyczyna = 2;
    return false;
  }
  // With no "NIP" in the text, reason 3 is returned even when the digit count is wrong.
  Przyczyna = 3;
  if (Napis.size() > 2 && Napis.find("NIP") != std::string::npos) Przyczyna = 0;
  if (Przyczyna == 3) return false;
  if (Cyfry.size() != 10) {
    Przyczyna = 1;
    return false;
  }
  static constexpr int Wagi[9] = {6, 5, 7, 2, 3, 4, 5, 6, 7};
  int Suma = 0;
  for (int i = 0; i < 9; ++i) Suma += Wagi[i] * Cyfry[i];
  // A remainder of 10 gives check digit 0.
  const int Kontrolna = Suma % 11 == 10 ? 0 : Suma % 11;
  if (Kontrolna == Cyfry[9]) {
    Przyczyna = 0;
    return true;
  }
  Przyczyna = 1;
  return false;
}
