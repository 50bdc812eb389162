#pragma once
// Error number of the last device-library call and the worker's operation number; the worker
// thread writes them while the main thread reads.
#include <atomic>
#include <cstdint>
#include <string>

extern std::atomic<uint16_t> NumerBledu;
extern std::atomic<uint16_t> JakaFunkcjeObslugiwac;

// The named error kinds; WartoscNumeruBledu gives the number the library returns for each.
enum MozliweRodzajeBledow : uint8_t {
  OK,
  BrakNazwyPlikuWejsciowego,
  ZastrzezonaNazwaPlikuWejsciowego,
  BrakNazwyPlikuWyjsciowego,
  ZastrzezonaNazwaPlikuWyjsciowego,
  JednakoweNazwyPlikowWejsciowegoIWyjsciowego,
  NieMoznaOtworzycPlikuWejsciowego,
  NieMoznaOtworzycPlikuKonfiguracji,
  NieMoznaOtworzycPlikuWyjsciowego,
  NieMoznaOtworzycPlikuRaportu,
  NiekompletneDaneWPlikuWejsciowym,
  NiepoprawnyFormatPlikuWejsciowego,
  NiepoprawneDaneWPlikuWejsciowym,
  NiekompletneDaneWPlikuKonfiguracji,
  BrakSkojarzeniaWPlikuKonfiguracji,
  NiepoprawneDaneWPlikuKonfiguracji,
  NiepoprawnyFormatPlikuKonfiguracji,
  NiemozliwyZapisDoPlikuWyjsciowego,
  NiemozliwyZapisDoPlikuRaportu,
  NumerKasyPozaZakresem,
  BylTimeoutNadawania,
  BylTimeoutOdbierania,
  PodPodanymSkojarzeniemKasaOInnymNumerze,
  NiepoprawnaOdpowiedzZKasy,
  NAK,
  RozkazNiedostepnyWTejWersjiProgramuKasy,
  NieWlaczonaOpcjaSerwisZPC,
  NieMoznaOtworzycPlikuKonfiguracjiModemu,
  NiepoprawnyFormatPlikuKonfiguracjiModemu,
  CiagleZestawionePolaczenieMiedzyModemami,
  BrakPolaczeniaMiedzyModemami,
  TimeoutObslugiSekwencjiAT,
  TimeoutNadawaniaDoModemu,
  TimeoutOdbieraniaZModemu,
  BladSumyCRCWRamceZModKas,
  BladSumyCRCWRamceDoModKaso,
  BladRozkazuDlaModKas,
  BladOchronyPamieciKonfiguracjiModKas,
  BladWPamieciKonfiguracjiModKas,
  BrakAutoryzacjiDlaModKas,
  NiezdefiniowanyTimeoutNadawaniaWModKas,
  NiezdefiniowanyTimeoutOdbieraniaWModKas,
  BladParzystosciMiedzyKasaIModKas,
  ModKasZglosilBladSpozaDopuszczalnegoZakresu,
  NieMoznaOdblokowacTransmisjiWWindows,
  KontrModNieObslugujePoprDrugiejOdpowiedzi,
  NiezgodnaSumaXORPodczasTransmisji,
  AwariaDrukarki,
  BrakPapieru,
  NadpisanieBajtuOdebrPrzezPCOverrun,
  BladParzystBajtuOdebrPrzezPCParityError,
  BladRamkiBajtuOdebrPrzezPCFramingError,
  NieMoznaPrzelaczycKanaluMultipleksera,
  DaneNieMieszczaSieWPojedynczejRamce,
  BladSerweraKasowegoStronaSerwera,
  BladSerweraKasowegoStronaKlienta,
  KasowanyCMOS,
  BladWNazwieTowaru,
  BladWStawcePodatkowejTowaru,
  BrakMiejscaNaOpakowanie,
  BlednyNumerTowaru,
  BrakMiejscaNaTowaryWiazane,
  ZaDuzyKodKreskowy,
  ZaDuzaCena,
  NumerGrupyTowarowejPozaZakresem,
  NumerJednostkiPozaZakresem,
  BlednaIloscMiejscPoPrzecinku,
  BladWInformacjiOBlokadzieTowaru,
  BladWInformacjiOOpakowaniu,
  NumerPlatnosciPozaZakresem,
  NowaNazwaLubStawka,
  NieWszystkieDaneZostalyPrzeczytane,
  PodPodanymPLUBrakDanych,
  NumerKasjeraPozaZakresem,
  BrakDanychKasjera,
  KasjerMaOtwartaZmiane,
  KodMniejszyOd20h,
  RabatZbytDuzy,
  ParametrNPozaZakresem,
  NiezerowaSprzedazLubZwrot,
  IloscWysuwowPozaZakresem,
  ZaDuzaLiczbaPozycjiWParagonie,
  BrakMiejscaNaBarkod,
  KasjerPracuje,
  NumerPojemnikaPozaDozwolonymZakresem,
  WagaPojemnikaPozaDozwolonymZakresem,
  WNazwieTowWystSameSpacjeLubZnakiNiewazne,
  NumerPLUZajetyPrzezInnyTowar,
  WprowadzanaNazwaIstniejeJuzWBazie,
  NiezerowyLicznikParagonow,
  TowarOznaczonyJakoNowoZdefiniowany,
  TowarOznaczonyJakoSkasowany,
  TowarMaJuzRazZmienionaStawke,
  ZworaSerwisowaWPozycjiNormalnej,
  BrakMiejscaNaKwotyDlaPlatnosciZKlawisza,
  KlawiszNieMozeBycDefiniowanyIOdczytywany,
};
constexpr int IloscRodzajowBledow = KlawiszNieMozeBycDefiniowanyIOdczytywany + 1;

uint8_t WartoscNumeruBledu(MozliweRodzajeBledow RodzajBledu);

// Shows the error box for NumerBledu. The request and data files of the failed call (or empty
// texts) and InfoOLiniach (add where raport.txt says processing stopped) shape the text.
void ObslugaNumeruBledu(const std::string& NazwaPlikuWejsciowego,
                        const std::string& NazwaPlikuWyjsciowego, bool InfoOLiniach);
// The same box for an error the program found itself while reading a file: the message for
// NumerBledu and the line of the file where reading stopped, as the library's own errors name it.
void ObslugaNumeruBleduWPliku(const std::string& NazwaPliku, size_t NumerLinii);
// The extended number after 234, from field 1 of line 11 of raport.txt; 234 when there is none.
uint16_t OdczytBleduRozszerzonegoZPlikuRaportTxt();

// The message of an error number; empty when the number has none.
std::string TekstNumeruBledu(uint16_t numer);
// The short text the goods grid shows for a goods-related error; empty for the other numbers.
std::string TekstDlaNumeruBleduZwiazanegoZTowarem(uint8_t NumerBledu);
