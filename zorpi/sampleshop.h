#pragma once
// The small shop that a simulated register holds when it is met for the first time, so that a
// first read shows real data: groups, units, payments, goods with links and scale assignments,
// cashiers and their kinds, a discount card and advertising texts.
#include <string>
#include <string_view>

namespace zorpi {

// The sample data lines of a data set (each ended by CR LF, texts in code page 852); empty for a
// set the sample shop leaves empty.
std::string SampleSet(std::string_view set);
// Every data set of the sample shop, for storing when a register is new.
const std::initializer_list<std::string_view>& SampleSets();

}  // namespace zorpi
