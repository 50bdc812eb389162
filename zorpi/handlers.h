#pragma once
// What the simulated register does for each device function.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "zorpi/call.h"

namespace zorpi {

// Data sets kept line by line under the slot number (or key) in field 1.
uint8_t ReadSet(Call& c);
uint8_t WriteSetBySlot(Call& c);
uint8_t WriteSetWhole(Call& c);
uint8_t WriteSpeedSettings(Call& c);
uint8_t EraseSet(Call& c);
uint8_t EraseListed(Call& c);

// Goods.
uint8_t ReadAllGoods(Call& c);
uint8_t ReadGoodsRange(Call& c);
uint8_t ReadGoodsCount(Call& c);
uint8_t WriteGoods(Call& c);
uint8_t WriteGoodsWithAnswer(Call& c);
uint8_t EraseGoods(Call& c);
uint8_t EraseListedGoods(Call& c);
uint8_t ReadScaleOfGoods(Call& c);

// Identity, settings and service.
uint8_t ReadRegisterNumber(Call& c);
uint8_t WriteRegisterNumber(Call& c);
uint8_t ReadDeviceType(Call& c);
uint8_t ReadIdentity(Call& c);
uint8_t ReadLabelPrinterVersion(Call& c);
uint8_t WriteUserData(Call& c);
uint8_t ReadClock(Call& c);
uint8_t RunSequence(Call& c);
uint8_t StartModemLink(Call& c);
uint8_t StopModemLink(Call& c);
uint8_t ReadModemVersion(Call& c);
uint8_t WriteModemPassword(Call& c);
uint8_t WriteRingCount(Call& c);

// Keyed line sets: field 1 without its "$" is the slot. Lines of `add` replace or join, lines
// whose key is in `remove` go. Numbered slots come out in ascending order, other keys in the
// order they were met.
std::string MergeLines(std::string_view stored, const std::vector<std::string_view>& add,
                       const std::vector<std::string_view>& remove);
std::string JoinLines(const std::vector<std::string_view>& lines);
// Posts progress for every line of a data block (cash-server step permitting).
void ProgressOverLines(const Call& c, std::string_view bytes);

}  // namespace zorpi
