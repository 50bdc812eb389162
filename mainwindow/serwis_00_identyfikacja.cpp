// The state page's readout on connecting and refreshing: the register's identity, settings and
// status items onto the page.
#include "devicelink/D2BCKonw.h"
#include "devicelink/identyfikacja.h"
#include "devicelink/s_e_argu.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_komunik_konfig.h"
#include "devicelink/s_nrblad.h"
#include "devicelink/s_ozk.h"
#include "devicelink/s_ozk_pliki.h"
#include "devicelink/statusy.h"
#include "devicelink/typykas.h"
#include "mainwindow/serwis_00.h"
#include "platform/fileutils.h"
#include "platform/screen.h"
#include "platform/sysutils.h"
#include "settings/s_e_ust.h"

namespace {

// A status item's text for its lit and unlit state, with a flag for whether each state adds a line
// at all.
struct TekstStatusu {
  const char* Zapalony;
  bool PokazZapalony;
  const char* Zgaszony;
  bool PokazZgaszony;
};

// Texts of the status items, by row (1 to 20) of the table.
const TekstStatusu TablicaNapisow[20] = {
    {"", true, "Brak danych producenta!!!", true},
    {"Wpisane dane użytkownika", false, "Brak danych użytkownika", false},
    {"TRYB TYLKO ODCZYT", true, "Kasa w trybie zapis/odczyt", true},
    {"Kasa w trybie fiskalnym", true, "Kasa pracuje w trybie szkoleniowym", true},
    {"Wersja oprogramowania :", true, "Wersja oprogramowania :", true},
    {"Włączona opcja \"PROGRAM SERWISU Z PC\"", true, "Nie włączono opcja \"PROGRAM SERWISU Z PC\"",
     false},
    {"Dokument do wydrukowania w pamięci", true, "Brak dokumentu do wydrukowania w pamięci", false},
    {"Pozostało mniej niż 30 rekordów do zapisania", true,
     "Pozostało powyżej 30 rekordów do zapisania", false},
    {"Nie wykonano raportu dobowego", true, "Wykonano raport dobowy", false},
    {"Kasowana pamięć CMOS", true, "Poprawna pamięć CMOS (nie skasowana)", false},
    {"Brak wyświetlacza klienta", true, "Wyświetlacz klienta założony", false},
    {"Brak komunikacji z kontrolerem drukarki", true, "Poprawna komunikacja z kontrolerem drukarki",
     false},
    {"Znaki w buforze drukowania lub otwarty dokument", true, "Brak znaków w buforze drukowania",
     false},
    {"Brak papieru", true, "Jest papier", false},
    {"Awaria drukarki", true, "Nie wystąpiła awaria drukarki", false},
    {"Zbyt niskie napięcie akumulatora", true, "Normalne napięcie akumulatora", false},
    {"Wystąpiło unieważnienie paragonu", true, "Paragon nie został unieważniony", false},
    {"Mniej niż 1 kb w pamięci paragonu", true, "Pozostało więcej niż 1 kb w pamięci paragonu",
     false},
    {"Wydruk zatrzymany z powodu braku papieru", true,
     "Nie zatrzymano wydruku z powodu braku papieru", false},
    {"Zwora serwisowa w pozycji serwisowej", true, "Zwora serwisowa w pozycji normalnej", true},
};

// Wiersz is 1-based. For example, row 14 ("Brak papieru") adds its text when lit and nothing when
// unlit, because that row's PokazZgaszony is false.
void DodajTekstStatusu(int Wiersz, bool Zapalony) {
  const TekstStatusu& t = TablicaNapisow[Wiersz - 1];
  if (Zapalony && t.PokazZapalony)
    OknoGlowne->mStatus->Lines().Add(t.Zapalony);
  else if (!Zapalony && t.PokazZgaszony)
    OknoGlowne->mStatus->Lines().Add(t.Zgaszony);
}

// What the identity answer's lines 1 to 6 and the user-data lines hold.
struct Odpowiedz {
  std::string NumerUnikatowy;
  uint8_t NrKasy = 0;
  std::string Data, Czas;
  // The seven rate fields A to G, each kept to at most 10 characters. A missing field stays empty.
  std::array<std::string, 7> Stawki;
  std::string NumerParagonu, NumerRaportu, NumerRekordu;
  // The six user (header) lines, with per-line wide and high flags from WyciagnijDane34. The flags
  // are zero-initialised, so lines that were never read count as normal.
  std::array<std::string, 6> DaneU;
  std::array<uint8_t, 6> Szeroki{}, Wysoki{};
  bool Odczytana = false;     // line 1 was parsed
  bool BladPokazany = false;  // the format error has been shown already
};

// Lines 1 to 6; false when a mandatory line or field is missing (the format error is set).
bool CzytajPoczatek(PlikBiblioteki& Plik, Odpowiedz& O) {
  NumerBledu = WartoscNumeruBledu(NiepoprawnyFormatPlikuWejsciowego);
  std::string Linia, Pole;
  uint8_t Typ = 0;
  if (!Plik.LiniaDanych(Linia) || !PoleLinii(Linia, 1, O.NumerUnikatowy) ||
      !PoleLinii(Linia, 2, Pole) || !LiczbaBajtowa(Pole, O.NrKasy) || !PoleLinii(Linia, 3, Pole) ||
      !LiczbaBajtowa(Pole, Typ))
    return false;
  TypINrKasy[1] = Typ;
  O.Odczytana = true;
  if (!Plik.LiniaDanych(Linia)) {
    ObslugaNumeruBledu(NazwyPlikow[1], NazwyPlikow[2], false);
    O.BladPokazany = true;
    return false;
  }
  // The date field is optional; the time field is not.
  PoleLinii(Linia, 1, O.Data);
  if (!PoleLinii(Linia, 2, O.Czas)) return false;
  if (!Plik.LiniaDanych(Linia)) return false;
  for (int i = 1; i <= 7; ++i) {
    if (PoleLinii(Linia, static_cast<uint8_t>(i), O.Stawki[i - 1])) {
      if (O.Stawki[i - 1].size() > 10) O.Stawki[i - 1].resize(10);
      NumerBledu = WartoscNumeruBledu(OK);
    } else if (i < 7) {
      NumerBledu = WartoscNumeruBledu(NiekompletneDaneWPlikuWejsciowym);
    }
  }
  std::string* Liczniki[3] = {&O.NumerParagonu, &O.NumerRaportu, &O.NumerRekordu};
  for (std::string* l : Liczniki)
    if (!Plik.LiniaDanych(Linia) || !PoleLinii(Linia, 1, *l)) {
      NumerBledu = WartoscNumeruBledu(NiepoprawnyFormatPlikuWejsciowego);
      return false;
    }
  NumerBledu = WartoscNumeruBledu(OK);
  return true;
}

// The status items of both groups: items below 32, then up to the item 48 that ends them.
void CzytajPozycjeStatusu(PlikBiblioteki& Plik, uint8_t& Wersja) {
  std::string Linia, Pole;
  bool Wstrzymana = false;  // a line of the second group read by the first
  uint8_t Pozycja = 0;
  // The memo and version start empty, so only items from this answer fill them.
  OknoGlowne->mStatus->Lines().Clear();
  Wersja = 0;
  while (Plik.LiniaDanych(Linia)) {
    // Lines whose first field is not a byte number are skipped.
    if (!PoleLinii(Linia, 1, Pole) || !LiczbaBajtowa(Pole, Pozycja)) continue;
    // The first item of 32 or above ends the first group. Its line stays in Linia and is processed
    // by the second loop.
    if (Pozycja >= 32) {
      Wstrzymana = true;
      break;
    }
    std::string Stan;
    PoleLinii(Linia, 2, Stan);
    // Any state other than "0", including an empty field, counts as lit.
    const bool Zapalony = Stan != "0";
    if (Pozycja == 1) {
      if (!Zapalony) DodajTekstStatusu(1, false);
    } else if (Pozycja == 3) {
      OknoGlowne->lTrybZ_O->setFontColor(Zapalony ? clRed : clBlack);
      OknoGlowne->lTrybZ_O->setCaption(
          Zapalony ? "TRYB:                                   TYLKO ODCZYT,"
                   : "TRYB:                                   ZAPIS/ODCZYT,");
    } else if (Pozycja == 4) {
      OknoGlowne->lTrybSzkol->setCaption(Zapalony ? "FISKALNY   " : "SZKOLENIOWY");
    } else if (Pozycja >= 5 && Pozycja <= 8) {
      // Items 5 to 8 are version bits, from bit 0 upward, and only a state of "1" sets a bit. For
      // example, 5="1", 6="0", 7="1", 8="0" gives 1 + 4 = 5. The caption is written only when item
      // 8 arrives.
      if (Stan == "1") Wersja |= static_cast<uint8_t>(1u << (Pozycja - 5));
      if (Pozycja == 8) OknoGlowne->lWersja->setCaption("WERSJA PROGRAMU: " + IntToStr(Wersja));
    } else if (Pozycja == 9 || Pozycja == 10 || Pozycja == 11 || Pozycja == 13) {
      // Items 9, 10, 11 and 13 map to table rows 6, 7, 8 and 10.
      DodajTekstStatusu(Pozycja - 3, Zapalony);
    } else if (Pozycja >= 15 && Pozycja <= 23) {
      // Items 15 to 23 map to rows 11 to 19. For example, item 18 maps to row 14, "Brak papieru".
      DodajTekstStatusu(Pozycja - 4, Zapalony);
    } else if (Pozycja == 30) {
      OknoGlowne->lZwora->setColor(Zapalony ? clYellow : clBtnFace);
      OknoGlowne->lZwora->setCaption(Zapalony
                                         ? "ZWORA :                              POZYCJA SERWISOWA"
                                         : "ZWORA :                              POZYCJA NORMALNA");
    }
  }
  for (;;) {
    // The line held over from the first group is processed before any new line is read.
    if (!Wstrzymana && !Plik.LiniaDanych(Linia)) break;
    Wstrzymana = false;
    // An item number of "?" is skipped.
    if (!PoleLinii(Linia, 1, Pole) || Pole == "?") continue;
    if (!LiczbaBajtowa(Pole, Pozycja)) continue;
    if (Pozycja >= 48) break;
    std::string Stan;
    PoleLinii(Linia, 2, Stan);
    // Only items 33 and 34 add a line, and only when their state is exactly "1".
    if (Pozycja == 33 && Stan == "1") OknoGlowne->mStatus->Lines().Add("ZWORA ZW1 PRZESTAWIONA");
    if (Pozycja == 34 && Stan == "1")
      OknoGlowne->mStatus->Lines().Add("BRAK ZEWNĘTRZNEGO NAPIĘCIA ZASILANIA");
  }
}

// Reads up to six header lines and stops at the first one that is missing or has no text field.
// Lines already read are kept.
void CzytajDaneUzytkownika(PlikBiblioteki& Plik, Odpowiedz& O) {
  for (int i = 0; i < 6; ++i) {
    // Once four header lines have been read, NumerBledu is set to OK. A shorter header then does
    // not leave an earlier error standing.
    if (i == 4) NumerBledu = WartoscNumeruBledu(OK);
    std::string Linia, Tekst;
    if (!Plik.LiniaDanych(Linia) || !PoleLinii(Linia, 2, Tekst)) return;
    // For type 116, the first four lines are cut to 24 characters.
    if (TypINrKasy[1] == 116 && i < 4 && Tekst.size() > 24) Tekst.resize(24);
    O.DaneU[i] = Tekst;
    WyciagnijDane34(Linia, O.Szeroki[i], O.Wysoki[i]);
  }
}

void PokazEtykiety(std::initializer_list<TLabel*> Etykiety, bool Widoczne) {
  for (TLabel* l : Etykiety) l->setVisible(Widoczne);
}

// Copies the parsed answer into the state-page labels, and also fills DaneNaglowkaZKasy from the
// header lines.
void WypelnijTeksty(const Odpowiedz& O) {
  TOknoGlowne& W = *OknoGlowne;
  W.lNumerUnikatowy->setCaption("Numer unikatowy: " + O.NumerUnikatowy);
  W.lDataICzas->setCaption("Data: " + O.Data + ", godzina: " + O.Czas);

  bool BrakStawek = true;
  // Only when all seven rates read "REZERWA" is the register shown as having no rates, in yellow.
  for (const auto& s : O.Stawki) BrakStawek = BrakStawek && s == "REZERWA";
  if (BrakStawek) {
    W.lStawkiPodatkowe->setColor(clYellow);
    W.lStawkiPodatkowe->setCaption("STAWKI PODATKOWE: \r       BRAK STAWEK");
  } else {
    std::array<std::string, 7> s = O.Stawki;
    for (auto& st : s)
      if (!st.empty() && st != "REZERWA" && st != "ZWOLNIONA") st = (st + " %").substr(0, 10);
    W.lStawkiPodatkowe->setColor(clBtnFace);
    std::string t = "STAWKI PODATKOWE: \rA=" + s[0];
    const char Litery[] = "ABCDEF";
    // Rates A to F always get a line, and G only when it is not empty.
    for (int i = 1; i < 6; ++i) t += std::string("\r") + Litery[i] + "=" + s[i];
    if (!s[6].empty()) t += "\rG=" + s[6];
    W.lStawkiPodatkowe->setCaption(t);
  }

  W.lNumerParagonu->setCaption("Nr ostatniego wystawionego paragonu    : " + O.NumerParagonu);
  int Raport = 0, Rekord = 0;
  // The report label shows the read number minus one, so "125" is shown as 124. The record label
  // is updated only when the report number also parsed. A number that fails to parse leaves the
  // label's earlier text.
  if (TryStrToInt(O.NumerRaportu, Raport)) {
    W.lNumerRaportu->setCaption("Nr ostatniego wystawionego raportu dob.: " + IntToStr(Raport - 1));
    if (TryStrToInt(O.NumerRekordu, Rekord))
      W.lNumerRekordu->setCaption("Nr ostatniego rekordu w pam. fiskalnej  : " + IntToStr(Rekord));
  }
  if (ObslugiwanaKasa1Generacji) W.lUzytkownik->setVisible(false);

  const uint8_t Typ = TypINrKasy[1];
  const uint8_t Grupa = GrupaTypuUrzadzenia(Typ);
  // The device group is tested before the type numbers, so any new-KESTR-group type gets layout 4,
  // even one listed below. For example, 116 gives 3, 136 gives 2 and 133 gives 1.
  DaneNaglowkaZKasy.Uklad = Grupa == TypNowaKestr                ? 4
                            : Typ == 116                         ? 3
                            : TypJestWsrod(Typ, {102, 136})      ? 2
                            : TypJestWsrod(Typ, {107, 132, 133}) ? 1
                                                                 : 4;
  bool Puste = true;
  for (const auto& l : O.DaneU) Puste = Puste && Trim(l).empty();
  // When all six lines are blank, the header data keeps only Uklad and is not marked as filled.
  if (Puste) {
    W.lUzytkownik->setColor(clYellow);
    W.lUzytkownik->setCaption("DANE UŻYTKOWNIKA (NAGŁÓWEK):\rBRAK");
    return;
  }
  std::string t = "DANE UŻYTKOWNIKA (NAGŁÓWEK): \r\r";
  for (int i = 0; i < 6; ++i) {
    std::string l = PrzerobNapisZLatin2(O.DaneU[i]);
    // The wide flag is stored for the first five lines only. The high flag is stored only for
    // types with the high generator.
    if (i < 5 && O.Szeroki[i]) DaneNaglowkaZKasy.Szeroki[i] = true;
    if (TypZWysokimGeneratorem(Typ) && O.Wysoki[i]) DaneNaglowkaZKasy.Wysoki[i] = true;
    // A wide line keeps only the first half of its converted text; for example, 20 characters
    // become 10.
    if (O.Szeroki[i]) l.resize(l.size() / 2);
    // For a first-generation register, the lines are shown but not kept as header data.
    if (!ObslugiwanaKasa1Generacji) DaneNaglowkaZKasy.Linie[i] = l;
    t += l + "\r";
  }
  if (!ObslugiwanaKasa1Generacji) DaneNaglowkaZKasy.Wpisane = true;
  W.lUzytkownik->setColor(clBtnFace);
  W.lUzytkownik->setCaption(t);
}

void DodajStanKopiiElektronicznej() {
  TStatusKopiiElektronicznej S;
  // Nothing is added when the status cannot be read or its data are not valid.
  if (!OdczytajStatusKopiiElektronicznej(S) || !S.DaneWazne) return;
  TStrings& M = OknoGlowne->mStatus->Lines();
  if (!S.KartaWlozona) {
    M.Add("Brak karty SD w kasie");
  } else {
    if (S.KartaTylkoOdczyt) M.Add("Karta jest zamknięta. Zapis na kartę niemożliwy.");
    if (!S.DaneZweryfikowane) M.Add("Dane na karcie w trakcie weryfikacji.");
    if (S.KartaObca) M.Add("Karta SD z innej kasy. Zapis na kartę niemożliwy.");
    if (!S.KartaSformatowana)
      M.Add("Karta SD nie jest zainicjowana. Należy zainicjować kartę SD z menu kasy.");
    if (S.PPUszkodzona) M.Add("Pamięć podręczna uszkodzona. Zawiadom serwis fabryczny.");
    if (S.UszkodzoneDaneNaKarcie) M.Add("Uszkodzone dane na karcie SD. Zapis na kartę niemożliwy.");
    M.Add("Pojemność karty: " + IntToStr(S.PojKarty) + " MB");
    // A zero reading is shown as "less than 1 MB" rather than 0.
    M.Add(S.ZajeteKarta == 0 ? std::string("Zajęte na karcie: mniej niż 1 MB")
                             : "Zajęte na karcie: " + IntToStr(S.ZajeteKarta) + " MB");
    M.Add("Wolne miejsce na karcie: " + IntToStr(S.WolneKarta) + " MB");
  }
  // The value 3 is reported as a full buffer that blocks sales; any other count is shown as a
  // number.
  if (S.IleBlokow == 3)
    M.Add("Pamięć podręczna pełna. Sprzedaż niemożliwa. Należy zapisać dane na kartę SD");
  else
    M.Add("Zajętych bloków w pamięci podręcznej: " + IntToStr(S.IleBlokow));
}
// The sequence is: reset the earlier device's data, prepare the configuration and port, dial out
// when on a modem, send the request and read its answer file, confirm the register number, then
// show the type-specific labels. Every failure reports its error and returns false before the
// number is confirmed or the pages are filled.
bool OdczytajIPokazUstawieniaKasy(uint8_t& Wersja) {
  TOknoGlowne& W = *OknoGlowne;
  // The header data and register number are cleared first, so a failed read cannot leave the
  // previous register's values.
  DaneNaglowkaZKasy = TDaneNaglowkaZKasy{};
  TypINrKasy[2] = 0;
  // What an earlier device reported must not pass for this one's.
  W.mStatus->Lines().Clear();
  W.lTrybZ_O->setCaption("TRYB:");
  W.lTrybSzkol->setCaption("");
  W.lWersja->setCaption("WERSJA PROGRAMU:");
  W.lZwora->setCaption("ZWORA :");
  // Without its own KONFIG.TXT line the call would reach whatever an older line names.
  if (!TworzInIKonfigTxt1(1, 5)) return false;
  // When CzyZamykacCOMa is set, the keep-port-open setting is switched off and on again before the
  // port is cleared.
  if (CzyZamykacCOMa) {
    _UstawieniePozostawiacOtwartyPortSzeregowy(false);
    _UstawieniePozostawiacOtwartyPortSzeregowy(true);
  }
  _CzyscPortSzeregowy();

  // On a modem line, the connection is started first. An already continuous connection counts as
  // success. PolaczenieModemowe is true only once one of the two is confirmed.
  if (W.GrupaMux->ItemIndex() == 2) {
    PolaczenieModemowe = false;
    TypBCString in = String2BCString(NazwyPlikow[1]);
    NumerBledu = __ModStart(in.data());
    if (NumerBledu != WartoscNumeruBledu(OK) &&
        NumerBledu != WartoscNumeruBledu(CiagleZestawionePolaczenieMiedzyModemami)) {
      ObslugaNumeruBledu(NazwyPlikow[1], "", false);
      return false;
    }
    PolaczenieModemowe = true;
  }

  if (!TworzSpecjalnyIn(1)) return false;
  // An answer left by an earlier call must not pass for this one.
  DeleteFile(NazwyPlikow[2]);
  TypBCString in = String2BCString(NazwyPlikow[1]);
  TypBCString out = String2BCString(NazwyPlikow[2]);
  // The request file in NazwyPlikow[1] is sent, and the answer is expected in NazwyPlikow[2].
  NumerBledu = __X000012X(in.data(), out.data());
  const bool OdczytUdany = NumerBledu == WartoscNumeruBledu(OK);
  if (!OdczytUdany) {
    _UstawieniePozostawiacOtwartyPortSzeregowy(false);
    _UstawieniePozostawiacOtwartyPortSzeregowy(true);
    const uint16_t Blad = NumerBledu;
    if (Blad == WartoscNumeruBledu(KasowanyCMOS)) {
      // After a cleared CMOS, if the clock is set on request, the whole read starts again from the
      // top through OdczytajUstawieniaKasy.
      if (ZegarUstawionyPoPytaniu()) return OdczytajUstawieniaKasy(Wersja);
      W.UstawStanNiepolaczony();
      return false;
    }
    // For a bad answer or a NAK, the labels are hidden. A first-generation register continues
    // without an answer; any other type reports the error.
    if (Blad == WartoscNumeruBledu(NiepoprawnaOdpowiedzZKasy) || Blad == WartoscNumeruBledu(NAK)) {
      PokazEtykiety({W.lNumerUnikatowy, W.lStawkiPodatkowe, W.lNumerParagonu, W.lNumerRaportu,
                     W.lNumerRekordu, W.lUzytkownik, W.lTrybZ_O, W.lTrybSzkol, W.lZwora},
                    false);
      if (!Kasa1Generacji()) {
        NumerBledu = Blad;
        ObslugaNumeruBledu(NazwyPlikow[1], NazwyPlikow[2], false);
        return false;
      }
    } else {
      // A receive timeout clears the first-generation flag before the error is reported.
      if (Blad == WartoscNumeruBledu(BylTimeoutOdbierania)) ObslugiwanaKasa1Generacji = false;
      ObslugaNumeruBledu(NazwyPlikow[1], NazwyPlikow[2], false);
      return false;
    }
  }

  ObslugiwanaKasa1Generacji = Kasa1Generacji();

  Odpowiedz O;
  {
    // Plik lives only in this block, so it has ended before the answer file is deleted further
    // down.
    PlikBiblioteki Plik;
    // When the answer cannot be opened after a failed read (the first-generation path), the code
    // continues with an empty Odpowiedz, so the labels get empty values.
    if (Plik.Otworz(NazwyPlikow[2])) {
      if (!Plik.Naglowek()) {
        NumerBledu = WartoscNumeruBledu(NiepoprawnyFormatPlikuWejsciowego);
        ObslugaNumeruBledu(NazwyPlikow[1], NazwyPlikow[2], false);
        return false;
      }
      // A malformed answer is not read on, so that its remaining lines cannot pass for status
      // items or user data.
      if (CzytajPoczatek(Plik, O)) {
        CzytajPozycjeStatusu(Plik, Wersja);
        CzytajDaneUzytkownika(Plik, O);
      }
    } else if (OdczytUdany) {
      // The device answered but its answer is gone: nothing here may pass for this device.
      NumerBledu = WartoscNumeruBledu(NieMoznaOtworzycPlikuWejsciowego);
      ObslugaNumeruBledu(NazwyPlikow[1], NazwyPlikow[2], false);
      return false;
    }
  }

  // Without an answer a first-generation register keeps the number it gave when asked.
  if (O.Odczytana) {
    // The new number is put in place so PotwierdzNrKasy sees it. If it is rejected, the value held
    // before is restored.
    const uint8_t Znany = TypINrKasy[2];
    TypINrKasy[2] = O.NrKasy;
    if (!PotwierdzNrKasy(O.NrKasy)) {
      TypINrKasy[2] = Znany;
      return false;
    }
  }
  const uint8_t Typ = TypINrKasy[1];
  // Type 57 continues despite an error. Any other type stops, with the error reported once.
  if (NumerBledu != WartoscNumeruBledu(OK) && Typ != 57) {
    if (!O.BladPokazany) ObslugaNumeruBledu(NazwyPlikow[1], NazwyPlikow[2], false);
    return false;
  }

  // Type 123 gets the weight-system layout of the data page.
  if (Typ == 123) W.UstawienieOknaGlownegoDlaGorloKa();
  const TOpisTypuKasy Opis = OpisTypuKasy(Typ, TWariantListyTypow::OdczytUstawien);
  MaksymalnaIloscPLUWKasie = Opis.Pojemnosc;
  const std::string TekstTypu = TekstTypuINumeruKasy(Opis, TypINrKasy[2]);
  // The status bar and the type label get the same text.
  ZapiszNaStatusBar(TekstTypu);
  W.lTypKasy->setCaption(TekstTypu);

  // Types 36, 57 and 123 show no version label or the bevels around it.
  const bool BezWersji = TypJestWsrod(Typ, {36, 57, 123});
  W.lWersja->setVisible(!BezWersji);
  for (TBevel* b : {W.Bevel3, W.Bevel6, W.Bevel7, W.Bevel8}) b->setVisible(!BezWersji);
  // These types get no identity, rates or header labels and no status memo.
  const bool Wypelniaj = !TypJestWsrod(Typ, {36, 57, 109, 110, 123, 146});
  if (!Wypelniaj) {
    PokazEtykiety(
        {W.lUzytkownik, W.lTrybZ_O, W.lTrybSzkol, W.lZwora, W.lNumerUnikatowy, W.lDataICzas,
         W.lStawkiPodatkowe, W.lNumerParagonu, W.lNumerRaportu, W.lNumerRekordu},
        false);
    W.mStatus->setVisible(false);
  } else if (Typ == 37 || Typ == 61) {
    uint32_t WersjaUqi = 0;
    if (WersjaProgramu(WersjaUqi)) {
      LiteraWersjiUqi = LiteraWersji();
      W.lWersja->setCaption("WERSJA PROGRAMU: " + IntToStr(WersjaUqi) + LiteraWersjiUqi);
      W.lWersja->setVisible(true);
    } else {
      W.lWersja->setVisible(false);
    }
    PokazEtykiety({W.lNumerUnikatowy, W.lStawkiPodatkowe, W.lNumerParagonu, W.lNumerRaportu,
                   W.lNumerRekordu, W.lUzytkownik, W.lTrybZ_O, W.lTrybSzkol, W.lZwora},
                  false);
  } else {
    PokazEtykiety({W.lNumerUnikatowy, W.lDataICzas, W.lStawkiPodatkowe, W.lNumerParagonu,
                   W.lNumerRaportu, W.lNumerRekordu, W.lUzytkownik, W.lTrybZ_O, W.lTrybSzkol},
                  true);
    W.mStatus->setVisible(true);
    // Type 15 has no jumper label.
    W.lZwora->setVisible(Typ != 15);
  }
  if (Wypelniaj) WypelnijTeksty(O);

  W.pcGlowna->setVisible(true);
  // The request and answer files are removed once read, so a later call cannot take them for its
  // own.
  if (FileExists(NazwyPlikow[1])) DeleteFile(NazwyPlikow[1]);
  if (FileExists(NazwyPlikow[2])) DeleteFile(NazwyPlikow[2]);
  // The key-file name is chosen by type. Types 107, 132 and 133 use name 26. Types 116, 121, 122
  // and 126, or types with an electronic copy, use 35. All others use 7.
  const int PlikKlawiszy = TypJestWsrod(Typ, {107, 132, 133}) ? 26
                           : TypJestWsrod(Typ, {116, 121, 122, 126}) || TypZKopiaElektroniczna(Typ)
                               ? 35
                               : 7;
  // The data page's name fields are upper-case fields.
  W.NazwaPlikuKlawisz->setTextProp(UpperCase(NazwyPlikow[PlikKlawiszy]));
  Screen->setCursor(crArrow);

  // Only types with an electronic copy add the SD-card and buffer lines to the memo.
  if (TypZKopiaElektroniczna(Typ)) DodajStanKopiiElektronicznej();
  return true;
}
}  // namespace

// Konfig lives for the whole read. A retry after a cleared CMOS calls back in here and so makes
// its own.
bool OdczytajUstawieniaKasy(uint8_t& Wersja) {
  // The page's line goes in under register 1 until the register tells its own number.
  TKonfigTxtDoPotwierdzenia Konfig;
  return OdczytajIPokazUstawieniaKasy(Wersja);
}
