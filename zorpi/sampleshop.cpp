/*
 * Builds the text of each sample data set: every record is a line starting with "$", with
 * tab-separated fields and a CR LF ending made by Joined, and fixed-width texts are blank-padded
 * by Padded. SampleSet picks a builder by set name, and SampleSets lists the names
 * RegisterMemory::Load writes for a new register. The goods, links and scale sets all read kItems,
 * so a PLU means the same item in each. Sets made of one fixed record are built inline in
 * SampleSet.
 */
#include "zorpi/sampleshop.h"

#include <cstdio>
#include <string>
#include <vector>

namespace zorpi {
namespace {

// Pads with blanks up to width but never cuts a longer text.
std::string Padded(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// Starts each record with "$" and separates the fields by tabs: {"1", "szt "} gives "$1\tszt
// \r\n".
std::string Joined(const std::vector<std::string>& fields) {
  std::string line = "$";
  for (size_t i = 0; i < fields.size(); ++i) line += (i ? "\t" : "") + fields[i];
  return line + "\r\n";
}

// link holds the PLU of another item in kItems, or is null when there is none.
struct Item {
  const char* plu;
  const char* name;  // code page 852
  int rate, group, decimals, unit;
  const char* barcode;
  int price, package, scale;
  const char* link;
};

// Letters in code page 852: \x9d "Ł", \xa4 "Ą", \xe0 "Ó", \xa8 "Ę".
constexpr Item kItems[] = {
    {"00001", "CHLEB ZWYK\x9dY", 1, 1, 0, 1, "5901234123457", 450, 0, 1, nullptr},
    {"00002", "MLEKO 3,2% 1L", 4, 2, 0, 1, "5900512320014", 329, 0, 1, "00005"},
    {"00003", "JAB\x9dKA", 4, 3, 3, 2, "2000003000001", 599, 0, 2, nullptr},
    {"00004", "SER GOUDA", 4, 2, 3, 2, "2000004000000", 2999, 0, 2, nullptr},
    {"00005", "BUTELKA ZWROTNA", 7, 4, 0, 1, "0", 50, 1, 1, nullptr},
    {"00006", "WODA MINERAL. 1,5L", 1, 4, 0, 1, "5900541000018", 199, 0, 1, "00005"},
    {"00007", "M\xa4KA PSZENNA 1KG", 4, 1, 0, 1, "5900020000019", 289, 0, 1, nullptr},
};

// Each item becomes a 15-field record; the name is padded to 34 characters and the fields not kept
// in Item are fixed at 0.
std::string Goods() {
  std::string out;
  for (const Item& i : kItems)
    out += Joined({i.plu, Padded(i.name, 34), std::to_string(i.rate), std::to_string(i.group),
                   std::to_string(i.decimals), std::to_string(i.unit), "0", i.barcode,
                   std::to_string(i.price), std::to_string(i.package), "0", "0", "0",
                   std::to_string(i.scale), "0"});
  return out;
}

// Only linked items give a record: item 00002 gives "$00002\t00005\r\n".
std::string Links() {
  std::string out;
  for (const Item& i : kItems)
    if (i.link) out += std::string("$") + i.plu + "\t" + i.link + "\r\n";
  return out;
}

// Scale numbers are written behind four zeros, so scale 2 becomes "00002".
std::string Scales() {
  std::string out;
  for (const Item& i : kItems)
    out += std::string("$") + i.plu + "\t0000" + std::to_string(i.scale) + "\r\n";
  return out;
}

// Writes count records; names past the list's end become blank fields of the same width, so
// "jednost" has four named units and twelve blank ones.
std::string Numbered(const std::vector<const char*>& names, size_t count, size_t width) {
  std::string out;
  for (size_t k = 1; k <= count; ++k)
    out += Joined({std::to_string(k), Padded(k <= names.size() ? names[k - 1] : "", width)});
  return out;
}

// Kinds: name, report sets (F then N flags), largest discount and markup, 99 permissions.
std::string CashierKinds() {
  const char* names[8] = {"KIEROWNIK", "KASJER",   "PRAKTYKANT", "RODZAJ 4",
                          "RODZAJ 5",  "RODZAJ 6", "RODZAJ 7",   "RODZAJ 8"};
  std::string out;
  // Each kind has 119 fields: number, name, eight F and eight N flags, discount, markup and 99
  // permissions. Kind 1 gets every F flag, the first four N flags, 100 for both limits and
  // permissions 1 to 56; kind 2 gets discount 10 and permissions 1 to 20; the others get zeros.
  for (int k = 1; k <= 8; ++k) {
    const bool manager = k == 1;
    std::vector<std::string> f{std::to_string(k), Padded(names[k - 1], 19)};
    for (int r = 0; r < 8; ++r) f.push_back(manager ? "1" : "0");
    for (int r = 0; r < 8; ++r) f.push_back(manager && r < 4 ? "1" : "0");
    f.push_back(manager ? "100" : k == 2 ? "10" : "0");
    f.push_back(manager ? "100" : "0");
    for (int p = 1; p <= 99; ++p)
      f.push_back(p <= 56 && (manager || (k == 2 && p <= 20)) ? "1" : "0");
    out += Joined(f);
  }
  return out;
}

std::string Cashiers() {
  struct C {
    const char* name;
    const char* password;
    const char* kind;
  };
  const C named[] = {{"ANNA KOWALSKA", "1111", "1"},
                     {"JAN NOWAK", "2222", "2"},
                     {"EWA WI\x97NIEWSKA", "3333", "3"}};
  std::string out;
  // Thirty records; the first three have names, passwords and kinds 1 to 3, the rest blank names
  // and passwords with kind 2.
  for (size_t i = 1; i <= 30; ++i) {
    const C c = i <= std::size(named) ? named[i - 1] : C{"", "", "2"};
    out += Joined({std::to_string(i), Padded(c.name, 19), Padded(c.password, 4), c.kind});
  }
  return out;
}

std::string Adverts() {
  const char* texts[][2] = {{"SKLEP SYMULOWANY", "ZAPRASZA"},
                            {"PROMOCJA TYGODNIA", "MLEKO 3,29 Z\x9d"}};
  std::string out;
  // Ten records with a 40-character text made of two 20-character halves; only the first two hold
  // text and 5 and 1 in their last fields, the rest blanks and zeros.
  for (int n = 1; n <= 10; ++n) {
    const bool shown = n <= 2;
    const std::string text =
        shown ? Padded(texts[n - 1][0], 20) + Padded(texts[n - 1][1], 20) : std::string(40, ' ');
    out += Joined({std::to_string(n), text, shown ? "5" : "0", shown ? "1" : "0"});
  }
  return out;
}

std::string SettingBits(int count) {
  std::string out;
  for (int k = 1; k <= count; ++k) out += Joined({std::to_string(k), "0"});
  return out;
}

std::string GroupDiscounts() {
  std::string out;
  for (int g = 1; g <= 99; ++g) {
    char gg[12];
    // Group codes are written as two digits, 01 to 99.
    std::snprintf(gg, sizeof gg, "%02d", g);
    out += Joined({gg, "0", "0"});
  }
  return out;
}

std::string Currencies() {
  // Eight slots with the rate before the name; unused slots have a three-blank name and rate 0.
  const char* names[8] = {"EUR", "USD", "GBP", "CHF", "CZK", "   ", "   ", "   "};
  const char* rates[8] = {"4.3", "3.95", "5.05", "4.55", "0.17", "0", "0", "0"};
  std::string out;
  for (int i = 1; i <= 8; ++i) out += Joined({std::to_string(i), rates[i - 1], names[i - 1]});
  return out;
}

std::string ExtraSettings() {
  // Twelve records of fixed values, with one to nine fields each.
  return Joined({"30"}) + Joined({"0000000000000000"}) + Joined({"TRAMSOLD"}) + Joined({"3"}) +
         Joined({"0"}) + Joined({"0", "0"}) +
         Joined({"0", "0", "0", "0", "0", "   ", "0", "0", "0"}) +
         Joined({"0", "0", "0", "0", "0", "0"}) + Joined({"0", "1", "2", "5", "5", "5", "1"}) +
         Joined({"10", "10"}) + Joined({"1"}) + Joined({"0"});
}

// Every key of the newer registers' keyboard, by its code, as the register keeps them: keys "A"
// and "B" sell bread and milk, "C" takes cash, the others are not defined.
std::string Keys() {
  constexpr int kCodes[] = {32,  33,  34,  35,  36,  37,  38,  39,  40,  41,  42,  43,  44,  45,
                            47,  58,  59,  60,  61,  62,  63,  64,  65,  66,  67,  68,  69,  70,
                            71,  72,  73,  74,  75,  76,  77,  78,  79,  80,  81,  82,  83,  84,
                            85,  86,  87,  88,  89,  90,  91,  93,  95,  141, 143, 151, 157, 164,
                            168, 176, 177, 178, 179, 180, 181, 188, 189, 191, 192, 193, 194, 195,
                            202, 203, 204, 205, 206, 207, 214, 215, 216, 217, 218, 219, 224, 227};
  std::string out;
  // Every code gets a record; only the three defined keys get longer ones, six fields for the
  // first two and five for the third, while the others hold just 0.
  for (int code : kCodes) {
    const std::string k = std::to_string(code);
    if (code == 65)
      out += Joined({k, "1", "1", "0", "0", "0"});
    else if (code == 66)
      out += Joined({k, "1", "2", "0", "0", "0"});
    else if (code == 67)
      out += Joined({k, "3", "1", "0", "0"});
    else
      out += Joined({k, "0"});
  }
  return out;
}

// The LAN interface as a register leaves its maker, not yet set up: its address, mask, port,
// gateway and the address it answers to.
std::string LanSettings() {
  return Joined({"0.0.0.0", "0.0.0.0", "1", "0.0.0.0", "0.0.0.0"});
}

// The cash-register modem's user configuration: its name, its flags and 15 records.
std::string ModemSettings() {
  const char* records[] = {"ATZ", "ATE0V1", "AT&D2", "ATS0=2"};
  std::string out = Joined({"STANDARD"}) + Joined({"0"});
  // Fifteen numbered records follow the name and flags; only the first four hold modem commands,
  // the rest an empty field.
  for (size_t k = 1; k <= 15; ++k)
    out += Joined({std::to_string(k), k <= std::size(records) ? records[k - 1] : ""});
  return out;
}

// One message for every cashier, shown after logging in until it is erased.
std::string CashierMessages() {
  // A single record whose last field, the message text, is padded to 240 characters.
  return Joined({"255", "00.00.00", "00:00", "1", "0", "0", "0", "0", "0", "1", "0",
                 Padded("WITAMY W SKLEPIE SYMULOWANYM", 240)});
}

}  // namespace

// Load stores the sets in this order and stops at the first one that fails to save; the list is
// built once and shared by every call.
const std::initializer_list<std::string_view>& SampleSets() {
  static const std::initializer_list<std::string_view> sets{
      "towary",  "wiaz",    "twaga",   "grupa",   "jednost", "plat",   "rodzaje",
      "rkasjer", "kartrab", "sreklam", "pbarkod", "rabat",   "narzut", "wiersz",
      "bajty",   "dodatki", "halo",    "szufmax", "rngrupa", "sygpar", "waluta",
      "ustdod",  "kasjer",  "uprkas",  "xeqklaw", "ustlan",  "modem",  "wiad"};
  return sets;
}

// An unknown name gives an empty string. "bajty" here holds 192 lines, while DefaultSet gives 120
// to a register without the file.
std::string SampleSet(std::string_view set) {
  if (set == "towary") return Goods();
  if (set == "wiaz") return Links();
  if (set == "twaga") return Scales();
  if (set == "grupa")
    return Numbered({"PIECZYWO", "NABIA\x9d", "OWOCE I WARZYWA", "NAPOJE"}, 4, 19);
  if (set == "jednost") return Numbered({"szt", "kg", "l", "opak"}, 16, 4);
  if (set == "plat") return Numbered({"GOT\xe0WKA", "KARTA", "BON"}, 3, 19);
  if (set == "rodzaje") return CashierKinds();
  if (set == "rkasjer") return Cashiers();
  // Identifier "29" in positions 0-1, expiry YYMM from position 2, discount index at 12.
  if (set == "kartrab")
    return Joined({"0",  "2",  "29", "2",  "4",  "12", "0", "2", "3", "5", "7",
                   "10", "12", "15", "20", "25", "0",  "0", "0", "0", "0", "0"});
  if (set == "sreklam") return Adverts();
  if (set == "pbarkod") return Joined({"20", "21", "22", "23", "24", "25"});
  if (set == "rabat") return Joined({"50"});
  if (set == "narzut") return Joined({"20"});
  if (set == "wiersz") return Joined({"3"});
  if (set == "bajty") return SettingBits(192);
  if (set == "dodatki") return Joined({"1"});
  if (set == "halo") return Joined({"0"});
  if (set == "szufmax") return Joined({"0"});
  if (set == "rngrupa") return GroupDiscounts();
  if (set == "sygpar") return Joined({"1"});
  if (set == "waluta") return Currencies();
  if (set == "ustdod") return ExtraSettings();
  // The older cashier list and its rights, as the data page reads them with the cashiers.
  if (set == "kasjer") return Joined({"1", Padded("ANNA KOWALSKA", 19)});
  if (set == "uprkas") return Joined({"1", "1"});
  if (set == "xeqklaw") return Keys();
  if (set == "ustlan") return LanSettings();
  if (set == "modem") return ModemSettings();
  if (set == "wiad") return CashierMessages();
  return {};
}

}  // namespace zorpi
