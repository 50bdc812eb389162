#pragma once
// The device library's contract: its 124 exported functions with C linkage. The program calls
// them through devicelink/D2BCKonw.h; the stand-in defines them.
#include <cstdint>

// Data-set, special, modem, sequence and goods functions: one or two buffers, one-byte result.
// clang-format off
#define ZORPI_FUNCS_2ARG(X)                                                           \
  X(__OBajtMax) X(__ODBarkod) X(__ODKBajty) X(__ODNBajty) X(__ODaneUz) X(__ODefKlaw)  \
  X(__OGrupa) X(__OHalo) X(__OJednost) X(__OKartRab) X(__OKasjer) X(__OKlawisz)       \
  X(__ONarzut) X(__ONrDodPa) X(__ONrKasy) X(__ONrTowar) X(__OPBarkod) X(__OPlat)      \
  X(__OPodatek) X(__ORKasjer) X(__ORNGMax) X(__ORabat) X(__ORodzKas) X(__OSReklam)    \
  X(__OSygPara) X(__OSzufMax) X(__OTWagMax) X(__OTWaga) X(__OTowar) X(__OTypUrz)      \
  X(__OUprKas) X(__OUstLAN) X(__OWaluta) X(__OWiad) X(__OWiaz) X(__OWiersz)           \
  X(__OZegar) X(__ZBPTowar) X(__X000001X) X(__X000012X) X(__X000019X) X(__X000025X)   \
  X(__X000027X) X(__ModNrWer) X(__PoSekwSt) X(__TowarMax)

#define ZORPI_FUNCS_1ARG(X)                                                          \
  X(__ZBajtMax) X(__ZBajty) X(__ZCTowar) X(__ZDBarkod) X(__ZDKBajty) X(__ZDNBajty)   \
  X(__ZDefKlaw) X(__ZGrupa) X(__ZHalo) X(__ZJednost) X(__ZKartRab) X(__ZKasjer)      \
  X(__ZKlawisz) X(__ZNarzut) X(__ZNrDodPa) X(__ZNrKasy) X(__ZPBarkod) X(__ZPlat)     \
  X(__ZRKasjer) X(__ZRNGrupa) X(__ZRabat) X(__ZRodzKas) X(__ZSReklam) X(__ZSygPara)  \
  X(__ZSzufMax) X(__ZTWaga) X(__ZTowar) X(__ZUprKas) X(__ZUstLAN) X(__ZWaluta)       \
  X(__ZWiad) X(__ZWiaz) X(__ZWiersz) X(__KDBarMax) X(__KDefKMax) X(__KGrupMax)       \
  X(__KKasjer) X(__KKlawisz) X(__KSprawdz) X(__KTowMax) X(__KTowar) X(__KWaluta)     \
  X(__KWiad) X(__KWiaz) X(__X000016X) X(__X000020X) X(__X000024X) X(__X000026X)      \
  X(__ModStart) X(__ModStop) X(__ModHaslo) X(__ModIlDzw)
// clang-format on

extern "C" {
#define ZORPI_DECL2(name) uint8_t name(char* a1, char* a2);
#define ZORPI_DECL1(name) uint8_t name(char* a1);
ZORPI_FUNCS_2ARG(ZORPI_DECL2)
ZORPI_FUNCS_1ARG(ZORPI_DECL1)
#undef ZORPI_DECL2
#undef ZORPI_DECL1

// Text-file helpers; a file is known by the handle they fill in.
bool _OtwartoPlik(int32_t* handle, char* name, uint8_t mode);
void _ZamknieciePliku(int32_t* handle);
bool _OdczytanoZPlikuLinieDanych(int32_t handle, char* line, bool* flag);
bool _OdczytanoZPlikuLinieNaglowka(int32_t handle, char* line, bool* flag);
bool _OdczytanoZPlikuKonkretnaLinie(int32_t handle, char first, char* line, bool* flag);
bool _ZapisanoDoPlikuLinie(int32_t handle, char* line);
bool _ZapisanoDoPlikuLinieDanych(int32_t handle, char* line);
bool _Moje_feof(int32_t handle);

// Numbers and fields.
bool _NapisZawieraDana(char* line, uint8_t field, char* out);
bool _PoprawnaLiczbaTypuByte(char* text, uint8_t* value);
bool _PoprawnaLiczbaTypuWord(char* text, uint16_t* value);
bool _PoprawnaLiczbaTypuLong(char* text, uint32_t* value);
bool _PoprawnaLiczbaTypuBoolean(char* text, bool* value);
bool _PoprawnaLiczbaZmiennoprzecinkowa(char* text, uint32_t* value, uint8_t* decimals, bool flag);

// Port control.
void _UstawieniePozostawiacOtwartyPortSzeregowy(bool keepOpen);
void _CzyscPortSzeregowy();
void _SygnalizowanieBleduWeryfikacjiNumeruUrzadzenia(bool signal);

// Raw serial port.
int32_t InitializePort(uint8_t port, uint32_t speed, uint16_t a, uint16_t b);
int32_t UnInitializePort();
int32_t WriteByte(uint8_t value);
int32_t ReadByte(uint8_t* value);
uint8_t ModemStatus();
bool ChangeParity(uint8_t parity);
int32_t GetCOMHandle(uint8_t which);
void UstawCTS(bool on);
const char* PIPAdress(uint8_t port);

// The stand-in's own, beside the maker's functions: where the simulated register keeps its state
// for the data directory (the current one). Puts the folder looked at into the 4,096-byte buffer
// (empty when nothing names one) and gives 0 when the register can be kept there, otherwise why
// not (zorpisim::StateFolderRefusal); a folder taken in which the last call could not keep its
// register is told with the folder it failed in and why. The program looks it up by name, so a
// library without it does.
uint8_t _FolderStanuSymulatora(char* folder);
}
