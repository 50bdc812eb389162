#pragma once
// What every harness shares: an offscreen application, a fresh data directory as the current
// directory, a simulated register of its own, message boxes and modal windows answered at once.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class TExtStringGrid;

namespace fuzz {
// Sets everything up on the first call; `windows` also creates the program's windows as the main
// block does.
void Start(bool windows = false);
// Writes the bytes as a file of the data directory.
void Put(const std::string& name, std::string_view bytes);
std::string_view Bytes(const uint8_t* data, size_t size);
// Splits off the first byte as a choice among `count`.
unsigned Choice(std::string_view& bytes, unsigned count);
// One grid for a few dozen inputs, emptied back to a new grid's size for each: building a grid
// costs more than reading most inputs into it.
TExtStringGrid& EmptyGrid();
}  // namespace fuzz
