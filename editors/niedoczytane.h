#pragma once
// List files the editors read in part: a file that is there but could not be read at all, and a
// Ctrl-Z that ended the read before the file's lines did. The load tells the user; a save asks
// before it drops what was not read.
#include <cstddef>
#include <string>

class TextFileReader;

// Opens a list file. A missing file gives Brak quietly; one that is there but is no regular file
// of a data file's size shows "Nie można odczytać pliku <name>" and gives Blad; a read that a
// Ctrl-Z cut short shows where and how much was left, and gives Otwarty.
enum class OtwarciePliku { Otwarty, Brak, Blad };
OtwarciePliku OtworzPlikListy(TextFileReader& Plik, const std::string& Nazwa);
// The text that tells where a Ctrl-Z stopped the read of a file and how many lines were left.
std::string TekstNiedoczytanegoPliku(const std::string& Nazwa, std::size_t Wiersz,
                                     std::size_t Linii);
// Before a save over a file whose last read a Ctrl-Z cut short: asks whether to drop the lines
// not read (No is the default). True when nothing was left or the user agrees.
bool ZgodaNaUtrateNiedoczytanych(const std::string& Nazwa);
