#pragma once
// What each device type of the simulated register holds: its PLU capacity and the data sets it
// answers for.
#include <string_view>

namespace zorpi {

// A current model that holds the most data sets.
constexpr int kDefaultType = 126;

int PluCapacity(int type);
bool IsNewGeneration(int type);    // the newer registers (cashier kinds, additional settings)
bool IsFirstGeneration(int type);  // registers without the identity read
bool HasElectronicCopy(int type);
bool IsLabelPrinter(int type);
bool IsPriceChecker(int type);
// The header line on which a register of this type prints the tax-payer number (NIP), the last
// line of its header: 4, 5 or 6.
int TaxNumberLine(int type);
// How a register of this type keeps its header: the lines' texts padded with blanks to the normal
// width of its printer (a wide line too, of which the first half prints), and whether each line
// carries a tall flag.
struct HeaderShape {
  int width;
  bool tall;
};
HeaderShape HeaderShapeOf(int type);
// True when a register of this type holds the data set ("towary", "kartrab", "uqitekst" ...).
bool Supports(int type, std::string_view set);

}  // namespace zorpi
