#pragma once
// Cashier kinds of the newer registers: the record, the default kinds, the texts of the kinds
// grid and the lines of rodzaje.txt and rkasjer.txt.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct Rodzaj {
  uint8_t Numer = 0;
  std::string Nazwa;
  std::array<uint8_t, 9> ZestawRaportowF{};  // 1..8
  std::array<uint8_t, 9> ZestawRaportowN{};  // 1..8
  uint8_t OgraniczenieRabatu = 0;
  uint8_t OgraniczenieNarzutu = 0;
  std::array<uint8_t, 105> Uprawnienia{};  // 1..104; 1..56 are the function rows
};

struct Kasjer {
  uint8_t Numer = 0;
  std::string Nazwa;
  std::string Haslo;
  uint8_t NumerRodzaju = 0;
};

constexpr int IloscRodzajow = 8;
constexpr int IloscFunkcji = 56;
constexpr int IloscZestawowRaportow = 8;
constexpr int IloscKasjerow = 30;
constexpr int WierszNazwyRodzaju = 1;
constexpr int WierszZestawuRaportow = 58;  // the section title; report set j is 58 + j
constexpr int ZestawGodzinowy = 5;
constexpr int WierszRabatu = 67;
constexpr int WierszNarzutu = 68;

// Entry n (1..5) of the default kinds.
const Rodzaj& RodzajDefault(int n);
// Titles of column 0 of the kinds grid, rows 0..68.
const std::array<const char*, 69>& TytulyWierszyRodzajow();
// The texts offered in report set j's cell, in the order of their (F, N) pairs.
std::vector<std::string> ListaZestawuRaportow(int j);
std::string TekstZestawuRaportow(int j, uint8_t F, uint8_t N);
// The (F, N) pair of a report-set text; a text not offered counts as the first item.
void ParaZestawuRaportow(int j, const std::string& Tekst, uint8_t& F, uint8_t& N);

// The data line of kind k (without the "$"): 119 TAB-separated fields.
std::string LiniaRodzaju(int k, const Rodzaj& R);
// Reads the data line of kind p (fields as the library gives them); false on the first field
// that does not fit.
bool CzytajLinieRodzaju(const std::string& Linia, int p, Rodzaj& R);
// The data line of cashier i: number, name of 19, password of 4, kind unchanged.
std::string LiniaKasjera(int i, const std::string& Nazwa, const std::string& Haslo,
                         const std::string& Rodzaj);
