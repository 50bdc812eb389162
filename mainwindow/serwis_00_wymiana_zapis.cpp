// The write sequence: every ticked data set from its file into the register.
#include "devicelink/D2BCKonw.h"
#include "devicelink/identyfikacja.h"
#include "devicelink/numer_kasy.h"
#include "devicelink/pomocnicze.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_komunik_konfig.h"
#include "devicelink/s_ozk.h"
#include "devicelink/s_ozk_pliki.h"
#include "devicelink/szybkosc.h"
#include "devicelink/typykas.h"
#include "devicelink/watek_obslugi_komunikatow.h"
#include "mainwindow/serwis_00_wymiana.h"
#include "platform/application.h"
#include "platform/messagebox.h"
#include "platform/sysutils.h"

// Writes every ticked data set in a fixed order. False from a step ends the run, while a row that
// only fails lets the run continue.
bool TPrzebiegWymiany::Zapis() {
  if (!OdczytajNrKasyZKasyIZmienKonfigTxt()) return KoniecBezKomunikatu();
  CzyZapisanoWszystkieDane = true;
  // Mode 2 builds the write request header.
  if (!TworzeniePlikuWejsciowegoDlaOZK(2, NazwyPlikow[1])) return BladPlikuZadan();

  // Goods go through the thread with operation 3.
  if (Zaznaczony(wTowary) && !ZapisWatkiem(wTowary, 3, PlikWiersza(wTowary))) return false;
  JakaFunkcjeObslugiwac = 0;
  if (Zaznaczony(wGrupy) && !KrokZapisu(wGrupy, __ZGrupa, "GRUPA.TXT")) return false;
  if (Zaznaczony(wJednostki) && !KrokZapisu(wJednostki, __ZJednost, "JEDNOST.TXT")) return false;
  if (Zaznaczony(wPlatnosci) && !KrokZapisu(wPlatnosci, __ZPlat, "PLAT.TXT")) return false;
  // Types in TypyZDefinicjamiKlawiszy write keys with operation 8, other types with 5.
  if (Zaznaczony(wKlawisze) &&
      !ZapisWatkiem(wKlawisze, TypyZDefinicjamiKlawiszy.Zawiera(TypINrKasy[1]) ? 8 : 5,
                    PlikWiersza(wKlawisze)))
    return false;
  if (Zaznaczony(wWiazania)) {
    Pasek(wWiazania, 5);
    // Incomplete input in WIAZ.TXT is tolerated. The code is then cleared, so later steps see no
    // error.
    if (CzescKroku(wWiazania, __ZWiaz, "WIAZ.TXT", {NiekompletneDaneWPlikuWejsciowym})) {
      NumerBledu = 0;
      Pasek(wWiazania, 100);
    }
    // Only a timeout stop ends the run here, whether the part succeeded or not.
    if (StopPoTimeoucie()) return false;
  }
  if (Zaznaczony(wUstawienia) && !ZapisUstawien()) return false;
  if (Zaznaczony(wNrKasy) && !ZapisNumeruKasy()) return false;
  if (Zaznaczony(wRabat) && !KrokZapisu(wRabat, __ZRabat, "RABAT.TXT")) return false;
  if (Zaznaczony(wNarzut) && !KrokZapisu(wNarzut, __ZNarzut, "NARZUT.TXT")) return false;
  if (Zaznaczony(wWiersz) && !KrokZapisu(wWiersz, __ZWiersz, "WIERSZ.TXT")) return false;
  if (Zaznaczony(wPrzedrostki) && !KrokZapisu(wPrzedrostki, __ZPBarkod, "PBARKOD.TXT"))
    return false;
  if (Zaznaczony(wKartRab) && !KrokZapisu(wKartRab, __ZKartRab, "KARTRAB.TXT")) return false;
  if (Zaznaczony(wBarkody) && !ZapisWatkiem(wBarkody, 11, PlikWiersza(wBarkody))) return false;
  if (Zaznaczony(wWaga) && !ZapisWag()) return false;
  // Cashiers and cashier kinds run only when their rows are both ticked and visible.
  if (ZaznaczonyIWidoczny(wKasjerzy) && !ZapisKasjerow()) return false;
  if (ZaznaczonyIWidoczny(wRodzajeKasjerow) && !ZapisRodzajowKasjerow()) return false;
  if (Zaznaczony(wWaluty) && !KrokZapisu(wWaluty, __ZWaluta, "WALUTA.TXT")) return false;
  return true;
}

// Stamps the file for sending and sizes the bar: goods use the count from the file, keys use 255,
// anything else 412. Then it runs the operation in a thread and waits.
bool TPrzebiegWymiany::ZapisWatkiem(int Wiersz, uint16_t Operacja, const std::string& Plik) {
  const bool towary = Wiersz == wTowary;
  if (!Stempluj(Plik)) {
    Niepowodzenie(Wiersz);
    return true;
  }
  if (towary) {
    OstatniePLUWKasie = IloscTowarowWPliku(Plik);
    // An empty goods file still gives a bar maximum of 1.
    if (OstatniePLUWKasie == 0) OstatniePLUWKasie = 1;
  } else {
    OstatniePLUWKasie = Wiersz == wKlawisze ? 255 : 412;
  }
  MaksimumPaska(Wiersz, static_cast<int>(OstatniePLUWKasie));
  StarterWatku watek;
  if (!PrzygotujWatek(watek, Operacja)) {
    Niepowodzenie(Wiersz);
    return true;
  }
  watek.UruchomICzekaj();
  // Goods and additional barcodes without a data line are nothing to send, not a failure.
  if (Wiersz != wKlawisze && Jest(NumerBledu, {NiekompletneDaneWPlikuWejsciowym})) NumerBledu = 0;
  if (NumerBledu != 0) {
    // For goods, the cursor is set back to the arrow before the failure is reported.
    if (towary) Screen->setCursor(crArrow);
    Niepowodzenie(Wiersz);
    ObslugaNumeruBledu(Plik, "", true);
  } else {
    Pasek(Wiersz, o.Pasek(Wiersz)->MaxValue());
  }
  return !StopPoTimeoucie();
}

// Writes the extra settings files by type, then switches to a short timeout. If the speed in
// bajty.txt is valid and differs from the current one, the register is switched to it. Then
// bajty.txt is written and the usual timeout is restored.
bool TPrzebiegWymiany::ZapisUstawien() {
  const uint8_t typ = TypINrKasy[1];
  const bool nowaGeneracja = TypyKasNowejGeneracji.Zawiera(typ);
  const bool zSygnalami = typ == 121 || typ == 122 || typ == 126;
  (void)OdczytajNrKasyZKasyIZmienKonfigTxt();  // a failure has shown its message; go on
  // New-generation types write ustdod.txt and accept NAK or an out-of-range parameter.
  if (nowaGeneracja)
    CzescKroku(wUstawienia, __X000026X, "ustdod.txt", {NAK, ParametrNPozaZakresem});
  // Types 121, 122 and 126 write sygpar.txt, and also rngrupa.txt when they have the additional
  // settings.
  if (zSygnalami) CzescKroku(wUstawienia, __ZSygPara, "sygpar.txt", {NAK});
  if (TypyZUstawieniamiDodatkowymi.Zawiera(typ)) {
    if (zSygnalami) CzescKroku(wUstawienia, __ZRNGrupa, "rngrupa.txt", {NAK});
    Pasek(wUstawienia, 20);
    // dodatki.txt, halo.txt and szufmax.txt are written in a chain; each runs only if the one
    // before it succeeded.
    if (CzescKroku(wUstawienia, __ZNrDodPa, "dodatki.txt", {NAK})) {
      Pasek(wUstawienia, 40);
      if (CzescKroku(wUstawienia, __ZHalo, "halo.txt", {NAK})) {
        Pasek(wUstawienia, 70);
        CzescKroku(wUstawienia, __ZSzufMax, "szufmax.txt", {NAK, NiekompletneDaneWPlikuWejsciowym});
      }
    }
  }

  // The speed change and the settings bytes answer late; a short timeout keeps them quick.
  ZmienKonfigTxt(ZachowajTimeout, 1, static_cast<uint32_t>(ParametryKomunikacji.BaudRate),
                 TypINrKasy[2]);
  // The speed is taken from bajty.txt; the second argument is true for new-generation types and
  // for type 116.
  WpisywanaSzybkoscTransmisji = OdczytajSzybkoscZPliku("bajty.txt", nowaGeneracja || typ == 116);
  const uint16_t w = WpisywanaSzybkoscTransmisji;
  // Only 9600, 19200, 28800 and 57600 are kept. Any other value, for example 38400, falls back to
  // the current port speed, so no change is sent.
  if (w != 9600 && w != 19200 && w != 28800 && w != 57600)
    WpisywanaSzybkoscTransmisji = static_cast<uint16_t>(ParametryKomunikacji.BaudRate);
  // The register is told to switch only when the valid speed differs from the current port speed.
  if (ParametryKomunikacji.BaudRate != WpisywanaSzybkoscTransmisji)
    ZmienSzybkoscTransmisjiWKasie(static_cast<uint16_t>(ParametryKomunikacji.BaudRate),
                                  WpisywanaSzybkoscTransmisji);

  const bool pierwszaGeneracja = ObslugiwanaKasa1Generacji;
  const bool bajty = pierwszaGeneracja ? CzescKroku(wUstawienia, __ZBajtMax, "bajty.txt", {NAK})
                                       : CzescKroku(wUstawienia, __ZBajtMax, "bajty.txt");
  // After a clean bytes write, the status bar shows the port and speed, for example "COM3,
  // 19200". The speed group is set to the matching index, which is 1 for 19200.
  if (bajty && NumerBledu == 0) {
    const int32_t predkosc = ParametryKomunikacji.BaudRate;
    o.StatusBar->setPanelText(
        2, "COM" + IntToStr(ParametryKomunikacji.NrPort) + ",  " + IntToStr(predkosc));
    Pasek(wUstawienia, 100);
    const int32_t predkosci[] = {9600, 19200, 28800, 57600};
    for (int i = 0; i < 4; ++i)
      if (predkosc == predkosci[i]) o.GrupaSzybkosc->setItemIndex(i);
  } else if (bajty) {
    Pasek(wUstawienia, 100);
  }

  // The register's usual timeout goes back for the rest of the run.
  const uint16_t numer = NumerBledu;
  uint8_t krotki = 0;
  ZmienKonfigTxt(krotki, ZachowajTimeout, static_cast<uint32_t>(ParametryKomunikacji.BaudRate),
                 TypINrKasy[2]);
  NumerBledu = numer;
  return !StopPoTimeoucie();
}

// The file may come from another register: its number is that register's.
bool TPrzebiegWymiany::ZapisNumeruKasy() {
  // A number of 0 from the file skips both the consent question and the acceptance check.
  const std::string Plik = "NRKASY.TXT";
  const uint8_t Obecny = NrKasyDoWywolania();
  const uint8_t Nowy = NumerZPlikuNrKasy(Plik);
  // If the user does not agree to the number change, only this row fails and the run goes on.
  if (Nowy != 0 && !ZgodaNaNumerKasy(Obecny, Nowy)) {
    Niepowodzenie(wNrKasy);
    return true;
  }
  Pasek(wNrKasy, 5);
  // A failed write ends only this row, unless it timed out.
  if (!CzescKroku(wNrKasy, __ZNrKasy, Plik)) return !StopPoTimeoucie();
  // If the register did not take the new number, the row fails and the whole run ends with false,
  // unlike the other row failures.
  if (Nowy != 0 && !KasaPrzyjelaNumer(Obecny, Nowy)) {
    Niepowodzenie(wNrKasy);
    return false;
  }
  Pasek(wNrKasy, 100);
  return !StopPoTimeoucie();
}

// Asks whether to skip, as the erase does. The write tolerates incomplete input, and on success
// the bar is filled to its current maximum.
bool TPrzebiegWymiany::ZapisWag() {
  bool pomin = false;
  if (!PytanieOWagi("Zapis przypisań towarów do wag może być operacją długotrwałą.",
                    "                    Czy pominąć ten zapis?", pomin))
    return false;
  if (pomin) {
    Pomin(wWaga);
    return true;
  }
  Pasek(wWaga, 5);
  if (CzescKroku(wWaga, __ZTWaga, PlikWiersza(wWaga), {NiekompletneDaneWPlikuWejsciowym}))
    Pasek(wWaga, o.Pasek(wWaga)->MaxValue());
  return !StopPoTimeoucie();
}

// Writes cashiers, their rights and, for new-generation types, cashier kinds. The bar steps
// through 5, 50 and 100, and only a timeout stops the run.
bool TPrzebiegWymiany::ZapisKasjerow() {
  // The first-generation query asks the device its type anew.
  const bool pierwszaGeneracja = Kasa1Generacji();
  const bool nowaGeneracja = TypyKasNowejGeneracji.Zawiera(TypINrKasy[1]);
  // A register that is neither first nor new generation gets a warning and a failed row, and the
  // run goes on.
  if (!pierwszaGeneracja && !nowaGeneracja) {
    Niepowodzenie(wKasjerzy);
    Application->MessageBox("Zapis kasjerów nie jest możliwy.", "Uwaga",
                            MB_OK | MB_ICONWARNING | MB_TASKMODAL);
    return true;
  }
  Pasek(wKasjerzy, 5);
  CzescKroku(wKasjerzy, __ZKasjer, "KASJER.TXT");
  if (StopPoTimeoucie()) return false;
  Pasek(wKasjerzy, 50);
  CzescKroku(wKasjerzy, __ZUprKas, "uprkas.txt");
  if (StopPoTimeoucie()) return false;
  if (nowaGeneracja) {
    CzescKroku(wKasjerzy, __ZRKasjer, "rkasjer.txt");
    if (StopPoTimeoucie()) return false;
  }
  Pasek(wKasjerzy, 100);
  return true;
}

bool TPrzebiegWymiany::ZapisRodzajowKasjerow() {
  // Only new-generation types have cashier kinds. Other types get a warning and a failed row.
  if (!TypyKasNowejGeneracji.Zawiera(TypINrKasy[1])) {
    Niepowodzenie(wRodzajeKasjerow);
    Application->MessageBox("Zapis rodzajów kasjerów nie jest możliwy.", "Uwaga",
                            MB_OK | MB_ICONWARNING | MB_TASKMODAL);
    return true;
  }
  Pasek(wRodzajeKasjerow, 5);
  CzescKroku(wRodzajeKasjerow, __ZRodzKas, "rodzaje.txt");
  if (StopPoTimeoucie()) return false;
  Pasek(wRodzajeKasjerow, 100);
  return true;
}
