/*
 * Answers questions about a register by its numeric type code. Each predicate tests membership in
 * fixed lists of codes, and Supports combines them into whether a type holds a given data set. PLU
 * capacity comes from a table, with a default for unlisted types.
 */
#include "zorpi/devicetypes.h"

#include <algorithm>
#include <initializer_list>

namespace zorpi {
namespace {

bool In(int type, std::initializer_list<int> codes) {
  return std::find(codes.begin(), codes.end(), type) != codes.end();
}

struct Capacity {
  int type;
  int plu;
};
// PluCapacity uses the first entry for a type, and 61439 for a type absent from the table.
constexpr Capacity kCapacities[] = {
    {15, 6143},   {22, 2047},   {23, 1279},   {28, 9983},   {29, 4095},   {31, 20479},
    {32, 767},    {35, 4095},   {36, 9983},   {37, 9983},   {38, 4095},   {43, 2047},
    {57, 30719},  {61, 20000},  {100, 2047},  {101, 4095},  {102, 2047},  {103, 10239},
    {104, 20479}, {107, 511},   {109, 28671}, {110, 61439}, {116, 6143},  {121, 20479},
    {122, 40959}, {123, 32511}, {126, 61439}, {132, 511},   {133, 2047},  {134, 8191},
    {135, 16383}, {136, 2047},  {137, 8191},  {138, 16383}, {139, 3071},  {171, 3071},
    {140, 20479}, {166, 20479}, {141, 40959}, {167, 40959}, {142, 61439}, {168, 61439},
    {143, 4095},  {154, 4095},  {145, 6143},  {155, 6143},  {146, 65535}, {164, 12287},
    {165, 20479}};

// Every type outside these eight counts as a cash register, including codes listed nowhere else.
bool IsCashRegister(int type) {
  return !In(type, {36, 37, 57, 61, 109, 110, 123, 146});
}

}  // namespace

int PluCapacity(int type) {
  for (const auto& c : kCapacities)
    if (c.type == type) return c.plu;
  return 61439;
}

bool IsNewGeneration(int type) {
  return In(type, {121, 122, 126, 134, 135, 137, 138, 139, 140, 141, 142,
                   143, 145, 154, 155, 164, 165, 166, 167, 168, 171});
}

// Codes 1 to 99, except 36, 37, 57 and 61.
bool IsFirstGeneration(int type) {
  return type >= 1 && type <= 99 && !In(type, {36, 37, 57, 61});
}

bool HasElectronicCopy(int type) {
  return In(type, {137, 138, 139, 140, 141, 142, 143, 145, 154, 155, 164, 165, 166, 167, 168, 171});
}

bool IsLabelPrinter(int type) {
  return In(type, {37, 61});
}

bool IsPriceChecker(int type) {
  return In(type, {57, 109, 110, 146});
}

// Example: 107 gives 5; 121 (new generation) and 116 give 6; 15 gives 4.
int TaxNumberLine(int type) {
  if (In(type, {107, 132, 133})) return 5;
  if (IsNewGeneration(type) || In(type, {43, 102, 116, 136})) return 6;
  return 4;
}

// Example: 43 gives width 18 without the flag, 116 gives 24 with it, 126 gives 40 with it and 15
// gives 40 without.
HeaderShape HeaderShapeOf(int type) {
  if (In(type, {43, 102, 136, 107, 132, 133})) return {18, false};
  if (type == 116) return {24, true};
  return {40, IsNewGeneration(type)};
}

// The order of the tests matters. Sets tested before the cash check are decided for every type,
// non-cash types then hold nothing more, and a set not named is held by every cash register.
// Example: "sreklam" is held by price checker 57, refused for 123 and held by 116.
bool Supports(int type, std::string_view set) {
  const bool cash = IsCashRegister(type);
  const bool newGen = IsNewGeneration(type);
  const bool keyDefinitions = newGen || In(type, {107, 116, 132, 133});
  const bool extraSettings = In(type, {103, 104, 107, 116, 121, 122, 126});
  const bool scales = In(type, {103, 104, 116, 121, 122, 126});
  if (set == "towary") return type != 36;
  if (set == "uqitekst") return IsLabelPrinter(type);
  if (set == "sprawdzarka") return IsPriceChecker(type);
  if (set == "twaga") return scales || type == 123;
  if (set == "dnbajty") return scales || type == 123;
  if (set == "zegar") return !In(type, {36, 57, 109, 110, 123, 146});
  if (set == "sreklam" && IsPriceChecker(type)) return true;
  if (!cash) return false;
  if (set == "xeqklaw") return keyDefinitions;
  if (set == "kartrab" || set == "dkbajty") return In(type, {103, 104, 121, 122, 126});
  if (set == "barkod")
    return In(type,
              {103, 104, 116, 121, 122, 126, 134, 135, 137, 138, 140, 141, 142, 166, 167, 168});
  if (set == "rodzaje" || set == "rkasjer" || set == "ustdod" || set == "modem" || set == "wiad" ||
      set == "ustlan")
    return newGen;
  if (set == "sygpar" || set == "rngrupa") return In(type, {121, 122, 126});
  if (set == "dodatki") return extraSettings || In(type, {100, 101, 102});
  if (set == "halo" || set == "szufmax") return extraSettings;
  if (set == "sreklam") return newGen || type == 116;
  return true;
}

}  // namespace zorpi
