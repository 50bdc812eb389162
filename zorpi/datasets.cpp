// Data sets that the register keeps as lines, and the table of device functions.
#include <algorithm>
#include <unordered_map>

#include "zorpi/datafile.h"
#include "zorpi/handlers.h"
#include "zorpi/sim_edytory.h"
#include "zorpi/sim_uslugi.h"

namespace zorpi {
namespace {

// Keys up to this value are merged through a vector indexed by key. A single larger or non-numeric
// key sends MergeLines to its keyed-map path, which keeps that vector bounded.
constexpr long long kMaxNumberedSlot = 1000000;

// The key is the first TAB field without its first character, the '$' of a data line: "$12\tx"
// gives "12". An empty first field gives an empty key.
std::string_view KeyOf(std::string_view line) {
  std::string_view f1;
  FieldOf(line, 1, f1);
  return f1.empty() ? f1 : f1.substr(1);
}

// True for keys of at most 18 digits and nothing else, not above kMaxNumberedSlot.
bool NumericKey(std::string_view line, long long& n) {
  return ParseNumber(KeyOf(line), n) && n <= kMaxNumberedSlot;
}

}  // namespace

// Every line, the last included, ends with CR LF; an empty list gives an empty string.
std::string JoinLines(const std::vector<std::string_view>& lines) {
  size_t total = 0;
  for (auto l : lines) total += l.size() + 2;
  std::string out;
  out.reserve(total);
  for (auto l : lines) {
    out += l;
    out += "\r\n";
  }
  return out;
}

// When every line of all three lists has a numeric key, lines go into slots by key, so the result
// is sorted by key: stored $3 and $1 with an added $2 come out $1, $2, $3. Otherwise the stored
// order is kept and new keys are appended: stored $A, $B with $A removed and $C added give $B, $C.
// In both ways removes come before adds, so a key in both lists stays present.
std::string MergeLines(std::string_view stored, const std::vector<std::string_view>& add,
                       const std::vector<std::string_view>& remove) {
  const auto old = SplitLines(stored);
  long long maxSlot = 0, n = 0;
  bool numeric = true;
  // The break leaves only the inner list; numeric stays false once any key fails, and maxSlot then
  // goes unused.
  for (const auto* list : {&old, &add, &remove})
    for (auto l : *list) {
      if (!NumericKey(l, n)) numeric = false;
      maxSlot = std::max(maxSlot, n);
      if (!numeric) break;
    }
  if (numeric) {
    // Up to kMaxNumberedSlot + 1 views; an empty view marks a free slot.
    std::vector<std::string_view> slots(static_cast<size_t>(maxSlot) + 1);
    for (auto l : old)
      if (NumericKey(l, n)) slots[static_cast<size_t>(n)] = l;
    for (auto l : remove)
      if (NumericKey(l, n)) slots[static_cast<size_t>(n)] = {};
    for (auto l : add)
      if (NumericKey(l, n)) slots[static_cast<size_t>(n)] = l;
    std::vector<std::string_view> out;
    out.reserve(slots.size());
    for (auto l : slots)
      if (!l.empty()) out.push_back(l);
    return JoinLines(out);
  }
  std::vector<std::string_view> order;
  std::unordered_map<std::string_view, size_t> where;
  // The first line of a key fixes its position, and any later line with that key takes the same
  // place. Duplicates in the stored set thus collapse to the last one.
  auto put = [&](std::string_view l) {
    auto [it, fresh] = where.emplace(KeyOf(l), order.size());
    if (fresh)
      order.push_back(l);
    else
      order[it->second] = l;
  };
  for (auto l : old) put(l);
  for (auto l : remove) {
    auto it = where.find(KeyOf(l));
    if (it != where.end()) order[it->second] = {};
  }
  for (auto l : add) put(l);
  // Removed entries were emptied in place; erasing them here keeps the others in order.
  order.erase(std::remove(order.begin(), order.end(), std::string_view()), order.end());
  return JoinLines(order);
}

// Counts LF bytes from 1 and hands each count to Progress. Without a cash-server file the scan is
// skipped.
void ProgressOverLines(const Call& c, std::string_view bytes) {
  if (!c.server.named) return;
  long done = 0;
  for (char ch : bytes)
    if (ch == '\n') c.Progress(++done);
}

// The answer goes to the call's second file, File(1). Progress is posted per stored line.
uint8_t ReadSet(Call& c) {
  const SetBytes bytes = c.reg.LoadSet(c.def.set);
  ProgressOverLines(c, *bytes);
  return c.WriteAnswer(c.File(1), *bytes);
}

// An empty request gives error 10 before the set is loaded. raport.processed is the file line
// number of the last data line, not a count of lines. A failed save answers 62.
uint8_t WriteSetBySlot(Call& c) {
  if (c.data.empty()) return kIncompleteInput;
  std::string merged = MergeLines(*c.reg.LoadSet(c.def.set), c.data, {});
  for (long i = 1; i <= static_cast<long>(c.data.size()); ++i) c.Progress(i);
  c.raport.processed = c.dataLineNumbers.back();
  c.raport.written = static_cast<long>(c.data.size());
  return c.reg.SaveSet(c.def.set, std::move(merged)) ? kOk : kCannotOpenPort;
}

// Setting 6 of the settings bytes and setting 17 of the DN bytes choose the register's speed; a
// register held at a speed (register.ini "speed") follows them.
uint8_t WriteSpeedSettings(Call& c) {
  if (const uint8_t r = WriteSetBySlot(c)) return r;
  // A register not held at a speed reads 0 here, so the write is already done.
  if (c.reg.GetNumber("speed") == 0) return kOk;
  // A setting is on when the first line with key k has a nonzero number in field 2. A missing line
  // counts as off.
  auto setting = [&](const char* set, long k) {
    // The set's bytes must outlive the views into them.
    const SetBytes stored = c.reg.LoadSet(set);
    for (auto l : SplitLines(*stored)) {
      std::string_view value;
      long long key = 0, v = 0;
      if (ParseNumber(KeyOf(l), key) && key == k && FieldOf(l, 2, value) && ParseNumber(value, v))
        return v != 0;
    }
    return false;
  };
  const bool doubled = setting("bajty", 6), tripled = setting("dnbajty", 17);
  // Neither setting gives 9600, setting 6 alone 19200, setting 17 alone 28800 and both 57600. For
  // __ZBajty and __ZDNBajty the set just written is read back, so its new value counts at once.
  c.reg.SetNumber("speed", tripled ? (doubled ? 57600 : 28800) : (doubled ? 19200 : 9600));
  // Save stores the changed number; WriteSetBySlot already saved the set.
  return c.reg.Save() ? kOk : kCannotOpenPort;
}

// The old lines are dropped: the set becomes exactly the data lines in file order. No progress is
// posted.
uint8_t WriteSetWhole(Call& c) {
  if (c.data.empty()) return kIncompleteInput;
  c.raport.processed = c.dataLineNumbers.back();
  c.raport.written = static_cast<long>(c.data.size());
  return c.reg.SaveSet(c.def.set, JoinLines(c.data)) ? kOk : kCannotOpenPort;
}

// Progress counts the lines that are erased; the request's data lines play no part.
uint8_t EraseSet(Call& c) {
  ProgressOverLines(c, *c.reg.LoadSet(c.def.set));
  return c.reg.SaveSet(c.def.set, "") ? kOk : kCannotOpenPort;
}

// Each data line removes the stored line with the same key; raport.written is not set.
uint8_t EraseListed(Call& c) {
  if (c.data.empty()) return kIncompleteInput;
  std::string merged = MergeLines(*c.reg.LoadSet(c.def.set), {}, c.data);
  for (long i = 1; i <= static_cast<long>(c.data.size()); ++i) c.Progress(i);
  c.raport.processed = c.dataLineNumbers.back();
  return c.reg.SaveSet(c.def.set, std::move(merged)) ? kOk : kCannotOpenPort;
}

namespace {

// A null set lets the function run on any device type. checksNumber false skips the check of the
// request's register number. __OTWagMax and __OTWaga share the twaga set but read it through
// different handlers.
constexpr FunctionDef kFunctions[] = {
    // Reads: request file, data file.
    {"__OBajtMax", Role::Read, "bajty", ReadSet},
    {"__ODBarkod", Role::Read, "barkod", ReadSet},
    {"__ODKBajty", Role::Read, "dkbajty", ReadSet},
    {"__ODNBajty", Role::Read, "dnbajty", ReadSet},
    {"__ODaneUz", Role::Read, "naglowek", ReadSet},
    {"__ODefKlaw", Role::Read, "xeqklaw", ReadSet},
    {"__OGrupa", Role::Read, "grupa", ReadSet},
    {"__OHalo", Role::Read, "halo", ReadSet},
    {"__OJednost", Role::Read, "jednost", ReadSet},
    {"__OKartRab", Role::Read, "kartrab", ReadSet},
    {"__OKasjer", Role::Read, "kasjer", ReadSet},
    {"__OKlawisz", Role::Read, "klawisz", ReadSet},
    {"__ONarzut", Role::Read, "narzut", ReadSet},
    {"__ONrDodPa", Role::Read, "dodatki", ReadSet},
    {"__ONrKasy", Role::Read, nullptr, ReadRegisterNumber, false},
    {"__ONrTowar", Role::Read, "towary", ReadGoodsCount},
    {"__OPBarkod", Role::Read, "pbarkod", ReadSet},
    {"__OPlat", Role::Read, "plat", ReadSet},
    {"__OPodatek", Role::Read, "vat", ReadSet},
    {"__ORKasjer", Role::Read, "rkasjer", ReadSet},
    {"__ORNGMax", Role::Read, "rngrupa", ReadSet},
    {"__ORabat", Role::Read, "rabat", ReadSet},
    {"__ORodzKas", Role::Read, "rodzaje", ReadSet},
    {"__OSReklam", Role::Read, "sreklam", ReadSet},
    {"__OSygPara", Role::Read, "sygpar", ReadSet},
    {"__OSzufMax", Role::Read, "szufmax", ReadSet},
    {"__OTWagMax", Role::Read, "twaga", ReadSet},
    {"__OTWaga", Role::Read, "twaga", ReadScaleOfGoods},
    {"__OTowar", Role::Read, "towary", ReadGoodsRange},
    {"__OTypUrz", Role::Read, nullptr, ReadDeviceType, false},
    {"__OUprKas", Role::Read, "uprkas", ReadSet},
    {"__OUstLAN", Role::Read, "ustlan", ReadSet},
    {"__OWaluta", Role::Read, "waluta", ReadSet},
    {"__OWiad", Role::Read, "wiad", ReadSet},
    {"__OWiaz", Role::Read, "wiaz", ReadSet},
    {"__OWiersz", Role::Read, "wiersz", ReadSet},
    {"__OZegar", Role::Read, "zegar", ReadClock},
    {"__TowarMax", Role::Read, "towary", ReadAllGoods},
    {"__X000001X", Role::Read, nullptr, ReadLabelPrinterVersion, false},
    {"__X000012X", Role::Read, nullptr, ReadIdentity, false},
    {"__X000019X", Role::Read, "uqitekst", ReadSet},
    {"__X000025X", Role::Read, "modem", ReadSet},
    {"__X000027X", Role::Read, "ustdod", ReadSet},
    {"__ModNrWer", Role::Read, nullptr, ReadModemVersion},
    {"__PoSekwSt", Role::Sequence, nullptr, RunSequence},
    // Writes: data file.
    {"__ZBPTowar", Role::Write, "towary", WriteGoodsWithAnswer},
    {"__ZBajtMax", Role::Write, "bajty", WriteSpeedSettings},
    {"__ZBajty", Role::Write, "bajty", WriteSpeedSettings},
    {"__ZCTowar", Role::Write, "towary", WriteGoods},
    {"__ZDBarkod", Role::Write, "barkod", WriteSetBySlot},
    {"__ZDKBajty", Role::Write, "dkbajty", WriteSetBySlot},
    {"__ZDNBajty", Role::Write, "dnbajty", WriteSpeedSettings},
    {"__ZDefKlaw", Role::Write, "xeqklaw", WriteSetBySlot},
    {"__ZGrupa", Role::Write, "grupa", WriteSetBySlot},
    {"__ZHalo", Role::Write, "halo", WriteSetWhole},
    {"__ZJednost", Role::Write, "jednost", WriteSetBySlot},
    {"__ZKartRab", Role::Write, "kartrab", WriteSetBySlot},
    {"__ZKasjer", Role::Write, "kasjer", WriteSetBySlot},
    {"__ZKlawisz", Role::Write, "klawisz", WriteSetBySlot},
    {"__ZNarzut", Role::Write, "narzut", WriteSetWhole},
    {"__ZNrDodPa", Role::Write, "dodatki", WriteSetWhole},
    {"__ZNrKasy", Role::Write, nullptr, WriteRegisterNumber},
    {"__ZPBarkod", Role::Write, "pbarkod", WriteSetWhole},
    {"__ZPlat", Role::Write, "plat", WriteSetBySlot},
    {"__ZRKasjer", Role::Write, "rkasjer", WriteSetBySlot},
    {"__ZRNGrupa", Role::Write, "rngrupa", WriteSetWhole},
    {"__ZRabat", Role::Write, "rabat", WriteSetWhole},
    {"__ZRodzKas", Role::Write, "rodzaje", WriteSetBySlot},
    {"__ZSReklam", Role::Write, "sreklam", WriteSetBySlot},
    {"__ZSygPara", Role::Write, "sygpar", WriteSetWhole},
    {"__ZSzufMax", Role::Write, "szufmax", WriteSetWhole},
    {"__ZTWaga", Role::Write, "twaga", WriteSetBySlot},
    {"__ZTowar", Role::Write, "towary", WriteGoods},
    {"__ZUprKas", Role::Write, "uprkas", WriteSetBySlot},
    {"__ZUstLAN", Role::Write, "ustlan", WriteSetWhole},
    {"__ZWaluta", Role::Write, "waluta", WriteSetBySlot},
    {"__ZWiad", Role::Write, "wiad", WriteCashierMessages},
    {"__ZWiaz", Role::Write, "wiaz", WriteSetBySlot},
    {"__ZWiersz", Role::Write, "wiersz", WriteSetWhole},
    {"__X000016X", Role::Write, "naglowek", WriteUserData},
    {"__X000020X", Role::Write, "uqitekst", WriteSetWhole},
    {"__X000024X", Role::Write, "modem", WriteSetWhole},
    {"__X000026X", Role::Write, "ustdod", WriteSetWhole},
    // Erases: request file or the list of what goes.
    {"__KDBarMax", Role::Erase, "barkod", EraseSet},
    {"__KDefKMax", Role::Erase, "xeqklaw", EraseListed},
    {"__KGrupMax", Role::Erase, "grupa", EraseSet},
    {"__KKasjer", Role::Erase, "kasjer", EraseListed},
    {"__KKlawisz", Role::Erase, "klawisz", EraseListed},
    {"__KSprawdz", Role::Erase, "sprawdzarka", EraseGoods},
    {"__KTowMax", Role::Erase, "towary", EraseGoods},
    {"__KTowar", Role::Erase, "towary", EraseListedGoods},
    {"__KWaluta", Role::Erase, "waluta", EraseSet},
    {"__KWiad", Role::Erase, "wiad", EraseCashierMessages},
    {"__KWiaz", Role::Erase, "wiaz", EraseListed},
    // The cash-register modem.
    {"__ModStart", Role::Erase, nullptr, StartModemLink},
    {"__ModStop", Role::Erase, nullptr, StopModemLink},
    {"__ModHaslo", Role::Write, nullptr, WriteModemPassword},
    {"__ModIlDzw", Role::Write, nullptr, WriteRingCount},
};

}  // namespace

// A linear, case-sensitive scan of the table; an unknown name gives nullptr.
const FunctionDef* FindFunction(std::string_view name) {
  for (const auto& f : kFunctions)
    if (name == f.name) return &f;
  return nullptr;
}

}  // namespace zorpi
