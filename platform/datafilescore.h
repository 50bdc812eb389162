#pragma once
// How likely each reading of a data file's bytes is as a shop's text of this region: one score
// by the same evidence for every reading (852, Windows-1250, ISO-8859-2, UTF-8, UTF-16), what
// JudgeDataFile decides by.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/datafiletext.h"

constexpr std::size_t kDataFileCodings = 6;  // as many as TDataFileCoding has

struct TDataFileScores {
  // What speaks against each reading, in tenths of a natural log of its likelihood: how rare its
  // characters are in these texts and what breaks its words. Lower is likelier.
  std::array<int64_t, kDataFileCodings> Cost{};
  // A reading the bytes cannot be (a byte it has no character for, a broken UTF-8 sequence).
  std::array<bool, kDataFileCodings> Possible{};
  // The reading gives the same text as 852 does: no choice to make between them.
  std::array<bool, kDataFileCodings> Same852{};
  // The reading's text differs from 852's in signs alone (a degree for a shade): decoration, no
  // letter to tell them by.
  std::array<bool, kDataFileCodings> SignsOnly{};
  // Windows-1250 and ISO-8859-2 give the same text.
  bool SameOneByte = false;
  // The reading's text differs from 852's in letters alone ("Cibuľa" and "Cibuża").
  std::array<bool, kDataFileCodings> LettersOnly{};
  // The file holds a single word: its letters are all the evidence there is.
  bool OneWord = false;
  // The reading's text is certain: each letter above ASCII a Polish letter in a word spelt the
  // Polish way, each of 852's frames and shades where a frame stands (never inside a word), each
  // other sign one of a price's or a label's (one-byte readings); characters a data file holds
  // (UTF-8); the byte-order mark's own encoding.
  std::array<bool, kDataFileCodings> Certain{};
  // The encoding of the byte-order mark the file starts with, when that encoding reads it whole.
  std::optional<TDataFileCoding> Marked;
};

TDataFileScores ScoreDataFile(std::string_view bytes);
// Which readings give control characters (NULs of UTF-16 read a byte at a time, ISO-8859-2's
// codes 0x80 .. 0x9F): none a person could mean while another gives none. Only a question needs
// it, so it is not part of the scores every load makes.
std::array<bool, kDataFileCodings> DataFileControls(std::string_view bytes);
// An ISO-8859-2 byte as the Windows-1250 byte of the same character; a control code 0x80 .. 0x9F
// as it is (Windows-1250 has no such character).
unsigned char Iso88592To1250(unsigned char iso);
