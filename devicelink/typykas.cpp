/*
 * Turns a device type code into the model text, PLU capacity and data-page row flags of
 * TOpisTypuKasy. A static table lists the known codes, some entries under two codes. Znajdz
 * searches the table, and InnyTekst swaps in the few texts that differ by variant. OpisTypuKasy
 * combines the two with the short-number set and falls back to an unknown-device description.
 */
#include "devicelink/typykas.h"

#include <vector>

#include "platform/sysutils.h"

namespace {

// One bit per data-page row. An entry ORs the bits it needs, and OpisTypuKasy turns each bit into
// one bool.
enum Wiersze : unsigned {
  Nic = 0,
  Wagi = 1u << 0,
  Karty = 1u << 1,
  Barkody = 1u << 2,
  BarkodyOdWersji2 = 1u << 3,
  Rodzaje = 1u << 4,
  WlaczRodzaje = 1u << 5,
  BezWysuwow = 1u << 6,
  SystemWag = 1u << 7,
};

// kody holds every type code the entry serves; model must stay valid for as long as the table is
// used.
struct Wpis {
  std::vector<int> kody;
  const char* model;
  uint16_t pojemnosc;
  unsigned wiersze;
};

// Models of the newer families whose names the connect builds at run time.
constexpr const char* ModelXeq = "XEQ 6143 PLU,";
constexpr const char* ModelKontroleraWag = "KONTROLER SYSTEMU WAG";

}  // namespace

// Defined outside the unnamed namespace because the header declares it extern.
const char* const PrefiksNowejKestr = "KESTR QOZ ";

namespace {

// Built on the first call. The three KESTR strings are static and constructed before t, so the
// c_str pointers the table keeps stay valid.
const std::vector<Wpis>& Tablica() {
  static const std::string kestr20479 = std::string(PrefiksNowejKestr) + "20479 PLU,";
  static const std::string kestr40959 = std::string(PrefiksNowejKestr) + "40959 PLU,";
  static const std::string kestr61439 = std::string(PrefiksNowejKestr) + "61439 PLU,";
  constexpr unsigned Kestr = Wagi | Karty | Barkody;
  constexpr unsigned NowaKestr = Wagi | Karty | Barkody | Rodzaje;
  constexpr unsigned Qoz = Rodzaje | Barkody;
  static const std::vector<Wpis> t = {
      {{15}, "KALVOR-350 6143 PLU,", 6143, Nic},
      {{22}, "NUVO BRIX, JYN/VORKE/QUILM 2047 PLU,", 2047, Nic},
      {{23}, "NUVO 1279 PLU,", 1279, Nic},
      {{28}, "KESTR 9983 PLU,", 9983, Nic},
      {{29}, "NUVO JYN/VORKE/QUILM 4095 PLU,", 4095, Nic},
      {{31}, "Kestr 20479 PLU,", 20479, Nic},
      {{32}, "NUVO JYN/VORKE 767 PLU,", 767, Nic},
      {{35}, "NUVO JYN/VORKE P 4095 PLU,", 4095, Nic},
      {{36}, "PROGRAMATOR DO KAS", 9983, Nic},
      {{37}, "UQI 9983 PLU,", 9983, Nic},
      {{38}, "NUVO WAGA 4095 PLU,", 4095, Nic},
      {{43}, "PEMU 2047 PLU,", 2047, Nic},
      {{57}, "KONTROLER CEN, 30719 PLU ", 30719, Nic},
      {{61}, "UQI 20000 PLU,", 20000, Nic},
      {{100}, "NUVO VORKE/QUILM 2047 PLU,", 2047, Nic},
      {{101}, "NUVO VORKE/QUILM 4095 PLU,", 4095, Nic},
      {{102}, "PEMU 2047 PLU,", 2047, Nic},
      {{103}, "KESTR/KESTR JYN 10239 PLU,", 10239, Kestr},
      {{104}, "KESTR/KESTR JYN 20479 PLU,", 20479, Kestr},
      {{107}, "TAVI 511 PLU,", 511, Nic},
      {{109}, "SPRAWDZARKA QA/QB/QC 28671 PLU", 28671, Nic},
      {{110}, "SPRAWDZARKA QA+/QB+/QC+ 61439 PLU", 61439, Nic},
      {{116}, ModelXeq, 6143, Wagi | BezWysuwow | BarkodyOdWersji2},
      {{121}, kestr20479.c_str(), 20479, NowaKestr},
      {{122}, kestr40959.c_str(), 40959, NowaKestr},
      {{123}, ModelKontroleraWag, 32511, SystemWag},
      {{126}, kestr61439.c_str(), 61439, NowaKestr},
      {{132}, "TAVI 511 PLU,", 511, Nic},
      {{133}, "TAVI 2047 PLU,", 2047, Nic},
      {{134}, "NUVO QOZ 8191 PLU, ", 8191, Qoz},
      {{135}, "NUVO QOZ 16383 PLU, ", 16383, Qoz},
      {{136}, "PEMU 2047 PLU,", 2047, Nic},
      {{137}, "NUVO QOZ E 8191 PLU, ", 8191, Qoz},
      {{138}, "NUVO QOZ E 16383 PLU, ", 16383, Qoz},
      {{139, 171}, "TAVI E 3071 PLU", 3071, Rodzaje},
      {{140, 166}, "KESTR QOZ E 20479 PLU", 20479, Rodzaje | Barkody},
      {{141, 167}, "KESTR QOZ E 40959 PLU", 40959, WlaczRodzaje | Barkody},
      {{142, 168}, "KESTR QOZ E 61439 PLU", 61439, WlaczRodzaje | Barkody},
      {{143, 154}, "PEMU E", 4095, Nic},
      {{145, 155}, "PEMU E", 6143, Nic},
      {{146}, "SPRAWDZARKA QAT/QBT/QCT 65535 PLU,", 65535, Nic},
      {{164}, "PEMU E", 12287, Nic},
      {{165}, "PEMU E", 20479, Nic},
  };
  return t;
}

// Linear search over all codes of all entries; the first match wins, and a code the table lacks
// gives nullptr.
const Wpis* Znajdz(uint8_t typ) {
  for (const Wpis& w : Tablica())
    for (int k : w.kody)
      if (k == typ) return &w;
  return nullptr;
}

// Texts in which the identity readout and the refresh differ from the connect.
const char* InnyTekst(uint8_t typ, TWariantListyTypow wariant) {
  // On refresh, type 31 gets the upper-case model text. In connect nothing differs, so nullptr
  // there means the table's text is used.
  if (wariant == TWariantListyTypow::Odswiezenie && typ == 31) return "KESTR 20479 PLU,";
  if (wariant != TWariantListyTypow::OdczytUstawien) return nullptr;
  switch (typ) {
    case 57:
      return "KONTROLER CEN, 30719 PLU ,";
    case 101:
      return "NUVO VORKE/QUILM 4095 PLU";
    case 109:
      return "SPRAWDZARKA QA/QB/QC 28671 PLU,";
    case 110:
      return "SPRAWDZARKA QA+/QB+/QC+ 61439 PLU,";
    default:
      return nullptr;
  }
}

}  // namespace

TOpisTypuKasy OpisTypuKasy(uint8_t Typ, TWariantListyTypow Wariant) {
  TOpisTypuKasy o;
  o.Typ = Typ;
  o.KrotkiNumer = TypyZKrotkimNumerem.Zawiera(Typ);
  // In the identity readout type 31 is treated as unknown even though the table has it.
  const bool nieznany31 = Typ == 31 && Wariant == TWariantListyTypow::OdczytUstawien;
  const Wpis* w = nieznany31 ? nullptr : Znajdz(Typ);
  // For an unknown type only the capacity 61439 and the model text are set, and every row flag
  // stays false. KrotkiNumer is already set, since the short-number set does not depend on the
  // table.
  if (!w) {
    o.Model = Wariant == TWariantListyTypow::OdczytUstawien ? "NIEZNANE URZĄDZENIE,"
                                                            : "NIEZNANE URZĄDZENIE";
    o.Pojemnosc = 61439;
    return o;
  }
  const char* inny = InnyTekst(Typ, Wariant);
  o.Model = inny ? inny : w->model;
  o.Pojemnosc = w->pojemnosc;
  // A nonzero masked bit converts to true. For example, 121 (NowaKestr) sets ZestawWag,
  // KartyRabatowe, DodatkoweBarkody and RodzajeKasjerow.
  o.ZestawWag = w->wiersze & Wagi;
  o.KartyRabatowe = w->wiersze & Karty;
  o.DodatkoweBarkody = w->wiersze & Barkody;
  o.DodatkoweBarkodyOdWersji2 = w->wiersze & BarkodyOdWersji2;
  o.RodzajeKasjerow = w->wiersze & Rodzaje;
  o.WlaczRodzajeKasjerow = w->wiersze & WlaczRodzaje;
  o.OdznaczWysuwy = w->wiersze & BezWysuwow;
  o.UkladDlaSystemuWag = w->wiersze & SystemWag;
  return o;
}

// Example: type 36, register 3 gives "PROGRAMATOR DO KAS NR: 3", and type 15 gives "KALVOR-350
// 6143 PLU, NR KASY: 3".
std::string TekstTypuINumeruKasy(const TOpisTypuKasy& Opis, uint8_t NrKasy) {
  return Opis.Model + (Opis.KrotkiNumer ? " NR: " : " NR KASY: ") + IntToStr(NrKasy);
}
