#pragma once
// A full goods file for the benchmarks: 65,535 records in the data file's layout.
#include <string>

std::string GoodsFile();
