// Service page: the editor launchers and the device service buttons.
#include "mainwindow/serwis_00.h"

// Each entry of defs becomes one button: the button is named and captioned from the entry, placed
// by its index, and stored in the member that the entry points at.
void TOknoGlowne::UtworzStroneSerwisowa() {
  struct Def {
    TButton** button;
    const char* name;
    const char* caption;
  };
  // The table's order decides the layout. A button's index selects its column, its row, and
  // whether it goes into the modem group, so reordering entries moves buttons on the page.
  const Def defs[IloscKlawiszySerwisowych] = {
      {&bZegar, "bZegar", "&Inicjowanie zegara"},
      {&bNaglowek, "bNaglowek", "&Dane użytkownika"},
      {&bFiskalizacja, "bFiskalizacja", "Fiskali&zacja"},
      {&RAPORTSTAN, "RAPORTSTAN", "&Raport modułu fiskalnego"},
      {&TESTEPROM, "TESTEPROM", "&Test pamięci fiskalnej"},
      {&RAPORTDOBOWY, "RAPORTDOBOWY", "R&aport dobowy"},
      {&ZMIAN, "ZMIAN", "Ra&port zmian towarów"},
      {&KSprawdz, "KSprawdz", "Kas&owanie sprawdzarki QA(+), QB(+), QC(+)"},
      {&bZmianaDzwonkow, "bZmianaDzwonkow", "Z&miana ilości dzwonków"},
      {&bModemHaslo, "bModemHaslo", "Zmia&na hasła"},
      {&bNumerWersji, "bNumerWersji", "Num&er wersji programu"},
      {&bEdycjaTowar, "bEdycjaTowar", "Towar&y i wiązania"},
      {&bEdycjaGrupy, "bEdycjaGrupy", "&Grupy"},
      {&bEdycjaJednostki, "bEdycjaJednostki", "&Jednostki"},
      {&bEdycjaKartRab, "bEdycjaKartRab", "Karta ra&batowa"},
      {&bReklamy, "bReklamy", "Teksty reklamowe (sprawdzarka)"},
      {&bTekstyUqi, "bTekstyUqi", "Teksty drukowalne (UQI)"},
      {&btestat, "btestat", "Testy i programowanie modemu"},
      {&bKonwersjaBaz, "bKonwersjaBaz", "Konwersja towarów I -> II/III/IV generacja"},
      {&bUstawienia, "bUstawienia", "&Ustawienia"},
      {&bEdycjaKlawisz, "bEdycjaKlawisz", "Klawisze"},
      {&bUstawieniaNowaKestr, "bUstawieniaNowaKestr",
       "Ustawienia Kestr  Qoz(E)/Nuvo Qoz(E)/Pemu E"},
      {&bRodzajeKasjerow, "bRodzajeKasjerow", "Kasjerzy"},
      {&bbRabatyAutomatyczne, "bbRabatyAutomatyczne", "Rabaty automatyczne"},
      {&bWiadomosci, "bWiadomosci", "Wiad. do kas Kestr Qoz/Nuvo Qoz 16k/Pemu E 6k"},
  };
  // Device services on the left, editors and tools on the right; the cash-register modem's
  // three buttons sit in their group at the foot of the left column.
  constexpr int PierwszyModemu = 8;
  gbModem = new TGroupBox(tsEdycja);
  gbModem->setName("gbModem");
  gbModem->setCaption("MODEM/MULTIPLEKSER LAN");
  // The group's top is the row a ninth left-column button would take, 12 + 8 * 34 = 284. Its
  // height holds three 34 px rows plus 26 px for the caption, 3 * 34 + 26 = 128.
  gbModem->SetBounds(16, 12 + PierwszyModemu * 34, 352, 3 * 34 + 26);
  for (int i = 0; i < IloscKlawiszySerwisowych; ++i) {
    // Indices 8, 9 and 10 (bZmianaDzwonkow, bModemHaslo, bNumerWersji) are parented to gbModem, so
    // their coordinates below are relative to the group.
    const bool Modem = i >= PierwszyModemu && i < 11;
    auto* b = new TButton(Modem ? static_cast<QWidget*>(gbModem) : tsEdycja);
    b->setName(defs[i].name);
    b->setCaption(defs[i].caption);
    if (Modem) {
      b->SetBounds(8, 22 + (i - PierwszyModemu) * 34, 336, 28);
    } else {
      // Indices 0 to 10 fill the left column and 11 onward the right. For example, index 13
      // (bEdycjaJednostki) gets column 1, row 2, so x = 16 + 368 = 384 and y = 12 + 2 * 34 = 80.
      const int col = i < 11 ? 0 : 1;
      const int row = i < 11 ? i : i - 11;
      b->SetBounds(16 + col * 368, 12 + row * 34, 352, 28);
    }
    *defs[i].button = b;
  }
  // bRodzajeKasjerow is created and placed like the other buttons but starts hidden.
  bRodzajeKasjerow->setVisible(false);
}
