/*
 * Merges request lines into the register's stored cashier-message set, or removes matching ones,
 * keyed by cashier and identifier, then saves the set and fills the report counts.
 */
#include "zorpi/sim_edytory.h"

#include <algorithm>
#include <string>

#include "zorpi/datafile.h"
#include "zorpi/handlers.h"

namespace zorpi {
namespace {

// Key of a line, e.g. cashier 3 and identifier 12 give "3/12".
std::string KeyOf(std::string_view line) {
  std::string_view cashier, id;
  FieldOf(line, 1, cashier);
  FieldOf(line, 4, id);
  return std::string(cashier) + "/" + std::string(id);
}

uint8_t Merge(Call& c, bool add) {
  if (c.data.empty()) return kIncompleteInput;
  const SetBytes stored = c.reg.LoadSet(c.def.set);
  // These views point into stored and c.data, which both stay alive until JoinLines copies them.
  std::vector<std::string_view> lines = SplitLines(*stored);
  for (auto l : c.data) {
    const std::string key = KeyOf(l);
    auto same = [&](std::string_view s) { return KeyOf(s) == key; };
    auto it = std::find_if(lines.begin(), lines.end(), same);
    // Adding replaces only the first match; erasing drops every match.
    if (add && it != lines.end())
      *it = l;
    else if (add)
      lines.push_back(l);
    else
      lines.erase(std::remove_if(lines.begin(), lines.end(), same), lines.end());
  }
  c.raport.processed = c.dataLineNumbers.back();
  c.raport.written = static_cast<long>(c.data.size());
  return c.reg.SaveSet(c.def.set, JoinLines(lines)) ? kOk : kCannotOpenPort;
}

}  // namespace

uint8_t WriteCashierMessages(Call& c) {
  return Merge(c, true);
}

uint8_t EraseCashierMessages(Call& c) {
  return Merge(c, false);
}

}  // namespace zorpi
