// The goods window's grid: what rows show and what an entry in each column does to the base.
#include <gtest/gtest.h>

#include "devicelink/D2BCKonw.h"
#include "platform/keyboard.h"
#include "tests/editors/okno_towarow_support.h"

TEST_F(GoodsWindowTest, RowsShowTheBase) {
  PojedynczyTowar t = towar(3, "MLEKO",
                            "\x9d"
                            "OWICKIE");  // "Ł" in code page 852
  t.Stawka = 2;
  t.JM = 10;
  t.ZabronionyRabatNarzut = 0;
  t.DozwolonaZmiennaCena = 1;
  t.PLUTowaruZwiazanego = 12;
  wstaw(t);
  // Slot 4 holds no item, yet its deletion mark alone shows in the status column while its name
  // cell stays empty.
  slot(4).DoSkasowania = true;
  // Fills rows 1 through 26; row 27 lies outside and is checked to stay blank.
  okno->WypelnijStringGridTowarami(1, 26);
  EXPECT_EQ(cell(K::kPLU, 3), "00003");
  EXPECT_EQ(cell(K::kNazwa, 3), "MLEKO");
  EXPECT_EQ(cell(K::kOpis, 3), "ŁOWICKIE");
  // The rate number maps to a letter: 1 shows A, 2 shows B, 3 shows C, as the entries below
  // confirm.
  EXPECT_EQ(cell(K::kStawka, 3), "B");
  EXPECT_EQ(cell(K::kJedn, 3), "10");
  EXPECT_EQ(cell(K::kCena, 3), "150");
  EXPECT_EQ(cell(K::kPLUWiazane, 3), "12");
  // The flag is inverted for display: 0 (not forbidden) shows TAK, and entering NIE stores 1.
  EXPECT_EQ(cell(K::kRabatNarzut, 3), "TAK");
  EXPECT_EQ(cell(K::kZmiennaCena, 3), "TAK");
  EXPECT_EQ(cell(K::kStatus, 3), "");
  EXPECT_EQ(cell(K::kNazwa, 4), "");
  EXPECT_EQ(cell(K::kStatus, 4), "DO SKASOWANIA");
  EXPECT_EQ(cell(K::kPLU, 27), "") << "rows beyond the view stay unfilled";

  // Choice 1 joins name and description in the name column and hides the description column by
  // width 0; the name is padded to 18 characters, so MLEKO gains 13 blanks.
  okno->rgDlugoscNazwy->setItemIndex(1);
  EXPECT_EQ(cell(K::kNazwa, 3), "MLEKO             ŁOWICKIE");
  EXPECT_EQ(cell(K::kOpis, 3), "");
  EXPECT_EQ(okno->sgTowary->ColWidths(K::kOpis), 0);
  okno->rgDlugoscNazwy->setItemIndex(0);
  EXPECT_EQ(cell(K::kNazwa, 3), "MLEKO             ");
  EXPECT_EQ(cell(K::kOpis, 3), "ŁOWICKIE");
}

TEST_F(GoodsWindowTest, ANameInAnEmptyRowDefinesAnItem) {
  // Typing a name into an empty row defines an item whose PLU is the row number, with rate 1,
  // group 1, unit 1, weight 1 and a zero barcode, marked new and modified.
  wpisz(K::kNazwa, 1, "CHLEB");
  const PojedynczyTowar& t = slot(1);
  EXPECT_EQ(t.PLU, 1);
  EXPECT_EQ(t.Nazwa.str(), "CHLEB");
  EXPECT_EQ(t.Stawka, 1);
  EXPECT_EQ(t.Grupa, 1);
  EXPECT_EQ(t.MP, 0);
  EXPECT_EQ(t.JM, 1);
  EXPECT_EQ(t.Waga, 1);
  EXPECT_EQ(t.BKOD.str(), "0000000000000");
  EXPECT_TRUE(t.NowoZdefiniowanyTowar);
  EXPECT_TRUE(t.Modyfikowany);
  EXPECT_EQ(cell(K::kStawka, 1), "A");
  EXPECT_EQ(cell(K::kBlok, 1), "NIE");
  EXPECT_EQ(cell(K::kBarkod, 1), "0000000000000");
  EXPECT_EQ(cell(K::kStatus, 1), "DO ZAPISU");
  EXPECT_TRUE(DaneWOkienkuBylyModyfikowane);
}

TEST_F(GoodsWindowTest, ANewItemTakesTheTradeDefaultsOfTheItemAbove) {
  PojedynczyTowar p = towar(10, "WODA");
  p.Stawka = 3;
  p.Grupa = 7;
  p.MP = 2;
  p.JM = 5;
  p.BLOK = 1;
  p.OP = 1;
  p.Waga = 4;
  p.cena = 999;
  wstaw(p);
  // The new item in slot 11 copies rate, group, MP, unit, BLOK, OP and weight from slot 10 above
  // it, but its price starts at 0, not 999.
  wpisz(K::kNazwa, 11, "SOK");
  const PojedynczyTowar& t = slot(11);
  EXPECT_EQ(t.Stawka, 3);
  EXPECT_EQ(t.Grupa, 7);
  EXPECT_EQ(t.MP, 2);
  EXPECT_EQ(t.JM, 5);
  EXPECT_EQ(t.BLOK, 1);
  EXPECT_EQ(t.OP, 1);
  EXPECT_EQ(t.Waga, 4);
  EXPECT_EQ(t.cena, 0u);
}

TEST_F(GoodsWindowTest, ClearingTheNameMarksTheSlotForDeletion) {
  wstaw(towar(5, "MASLO", "EXTRA"));
  okno->WypelnijStringGridTowarami(1, 26);
  // A name of blanks only empties the slot: PLU becomes 0, it is marked for deletion and its other
  // cells are cleared.
  wpisz(K::kNazwa, 5, "   ");
  EXPECT_EQ(slot(5).PLU, 0);
  EXPECT_TRUE(slot(5).DoSkasowania);
  EXPECT_EQ(cell(K::kOpis, 5), "");
  EXPECT_EQ(cell(K::kCena, 5), "");
  EXPECT_EQ(cell(K::kStatus, 5), "DO SKASOWANIA");
}

TEST_F(GoodsWindowTest, ListColumns) {
  wstaw(towar(2, "SER"));
  wstaw(towar(3, "JOGURT"));
  slot(3).NowoZdefiniowanyTowar = true;
  okno->WypelnijStringGridTowarami(1, 26);

  // Changing the rate of a stored item also sets StawkaZostalaZmieniona, while an item marked new
  // gets the rate without that flag.
  wpisz(K::kStawka, 2, "C");
  EXPECT_EQ(slot(2).Stawka, 3);
  EXPECT_TRUE(slot(2).StawkaZostalaZmieniona);
  EXPECT_EQ(cell(K::kStatus, 2), "DO ZAPISU");

  wpisz(K::kStawka, 3, "B");
  EXPECT_EQ(slot(3).Stawka, 2);
  EXPECT_FALSE(slot(3).StawkaZostalaZmieniona) << "an item defined here has no old rate";

  wpisz(K::kRabatNarzut, 3, "NIE");
  EXPECT_EQ(slot(3).ZabronionyRabatNarzut, 1);
  EXPECT_TRUE(slot(3).Modyfikowany);

  // An entry that is not on the list is refused and the cell is rewritten from the stored unit of
  // 1.
  wpisz(K::kJedn, 2, "XX");
  EXPECT_EQ(cell(K::kJedn, 2), " 1") << "an entry off the list brings the stored item back";
  EXPECT_EQ(slot(2).JM, 1);

  // Slot 9 has no item, so a trade entry is dropped and its cell cleared.
  wpisz(K::kStawka, 9, "A");
  EXPECT_EQ(cell(K::kStawka, 9), "") << "an empty slot takes no trade data";
  EXPECT_EQ(slot(9).Stawka, 0);
}

TEST_F(GoodsWindowTest, BarcodeAndPriceEntries) {
  wstaw(towar(4, "KAWA"));
  slot(4).BKOD = "5900000000001";
  okno->WypelnijStringGridTowarami(1, 26);
  struct Case {
    int col;
    std::string entry;
    std::string cellAfter;
    bool marked;
  };
  // Barcodes keep their first 13 digits and refuse letters or blanks; prices refuse 123456789 and
  // 12,5, while a blank price stores 0; weight refuses 300; link 70000 is refused.
  const Case cases[] = {
      {K::kBarkod, "12345678901234567890", "1234567890123", true},
      {K::kBarkod, "12A4", "1234567890123", false},
      {K::kBarkod, "", "1234567890123", false},
      {K::kCena, "123456789", "150", false},
      {K::kCena, "", "0", true},
      {K::kCena, "12,5", "0", false},
      {K::kCena, "250", "250", true},
      {K::kWaga, "300", "1", false},
      {K::kWaga, "3", "3", true},
      {K::kPLUWiazane, "70000", "0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    // Cleared before each entry so the marked column checks that entry alone.
    slot(4).Modyfikowany = false;
    wpisz(c.col, 4, c.entry);
    EXPECT_EQ(cell(c.col, 4), c.cellAfter);
    EXPECT_EQ(slot(4).Modyfikowany, c.marked);
  }
  // The slot keeps the last accepted value of each column.
  EXPECT_EQ(slot(4).BKOD.str(), "1234567890123");
  EXPECT_EQ(slot(4).cena, 250u);
  EXPECT_EQ(slot(4).Waga, 3);
}

TEST_F(GoodsWindowTest, StatusColumnMarksEvenEmptySlots) {
  // The status column sets or clears the deletion mark even on an empty slot; 21 blanks, the
  // column's width, clear it.
  wpisz(K::kStatus, 8, "DO SKASOWANIA");
  EXPECT_TRUE(slot(8).DoSkasowania);
  wpisz(K::kStatus, 8, std::string(21, ' '));
  EXPECT_FALSE(slot(8).DoSkasowania);
}

TEST_F(GoodsWindowTest, RangeMarking) {
  for (int p : {10, 11, 15}) wstaw(towar(static_cast<uint16_t>(p), "T" + std::to_string(p)));
  // Raising "od" to 10 pulls "do" from 0 up to 10; only after its minimum is lowered can "do" be
  // set back to 0.
  okno->seOdZapis->setValueProp(10);
  okno->seDoZapis->setValueProp(0);
  EXPECT_EQ(okno->seDoZapis->Value(), 10) << "\"do\" follows \"od\" up";
  okno->seDoZapis->setMinValue(0);
  okno->seDoZapis->setValueProp(0);
  okno->sbzaznaczClick(nullptr);
  EXPECT_FALSE(slot(10).Modyfikowany) << "\"do\" 0 marks nothing";

  // Range 10 to 14 marks only the slots holding items, 10 and 11, and the current row moves to 10,
  // the range's start.
  okno->seDoZapis->setValueProp(14);
  okno->sbzaznaczClick(nullptr);
  EXPECT_TRUE(slot(10).Modyfikowany);
  EXPECT_TRUE(slot(11).Modyfikowany);
  EXPECT_FALSE(slot(12).Modyfikowany) << "empty slots stay unmarked";
  EXPECT_FALSE(slot(15).Modyfikowany);
  EXPECT_EQ(cell(K::kStatus, 11), "DO ZAPISU");
  EXPECT_EQ(okno->sgTowary->Row(), 10);

  // The deletion range 15 to 15 marks slot 15 for deletion.
  okno->seOdKasowanie->setValueProp(15);
  okno->seDoKasowanie->setValueProp(15);
  okno->SpeedButton1Click(nullptr);
  EXPECT_TRUE(slot(15).DoSkasowania);

  // The second button clears save and deletion marks and blanks their status cells.
  okno->SpeedButton2Click(nullptr);
  EXPECT_FALSE(slot(10).Modyfikowany);
  EXPECT_FALSE(slot(15).DoSkasowania);
  EXPECT_EQ(cell(K::kStatus, 11), "");
}

TEST_F(GoodsWindowTest, ABlankPriceOrBarcodeMarksTheChange) {
  struct Przypadek {
    int kolumna;
    const char* bylo;
  };
  // For price and for barcode, a newly defined item with a value is blanked; both the slot and the
  // window's change flag must be set.
  for (const auto& p : {Przypadek{K::kCena, "150"}, Przypadek{K::kBarkod, "59A"}}) {
    wpisz(K::kNazwa, 2, "CHLEB");
    slot(2).cena = 150;
    slot(2).BKOD = "59A";
    slot(2).Modyfikowany = false;
    DaneWOkienkuBylyModyfikowane = false;
    okno->sgTowary->setCells(p.kolumna, 2, p.bylo);
    wpisz(p.kolumna, 2, "");
    EXPECT_TRUE(slot(2).Modyfikowany) << p.bylo;
    EXPECT_TRUE(DaneWOkienkuBylyModyfikowane) << p.bylo;
  }
  DaneWOkienkuBylyModyfikowane = false;
}

TEST_F(GoodsWindowTest, TheNameEditorTakesWhatTheFileKeeps) {
  // The mask has 18 character positions, the name length that the grid pads to.
  EXPECT_EQ(okno->eTowar->EditMask(), ">" + std::string(18, 'c') + ";1;_");
}

TEST_F(GoodsWindowTest, ClosingAfterChangesOffersToSave) {
  wpisz(K::kNazwa, 1, "CHLEB");
  answers.push_back(IDYES);  // save?
  answers.push_back(IDYES);  // overwrite? (no file yet: not asked)
  bool can = false;
  // With both answers Yes the close proceeds, TOWARY.TXT is written with the new item and the
  // window's change flag is cleared.
  okno->FormCloseQuery(nullptr, can);
  EXPECT_TRUE(can);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes[0].text, "Czy zapisać bazę towarową do pliku?");
  EXPECT_NE(readFile("TOWARY.TXT").find("CHLEB"), std::string::npos);
  EXPECT_FALSE(DaneWOkienkuBylyModyfikowane);
}

TEST_F(GoodsWindowTest, PageKeysMoveTheCurrentRow) {
  // Starting from 0, the key handling leaves the maximum at 65535, the last row that End reaches.
  MaksymalnaIloscPLUWKasie = 0;
  struct Case {
    int from;
    uint16_t key;
    int to;
  };
  // Page Down moves 25 rows, from 1 to 26, and stops at 65535; Page Up moves 25 rows, from 30 to
  // 5, and stops at 1; Home goes to 1 and End to 65535.
  for (const Case& c : {Case{1, VK_NEXT, 26}, Case{65530, VK_NEXT, 65535}, Case{30, VK_PRIOR, 5},
                        Case{10, VK_PRIOR, 1}, Case{500, VK_HOME, 1}, Case{3, VK_END, 65535}}) {
    SCOPED_TRACE(c.from);
    okno->sgTowary->setRow(c.from);
    uint16_t key = c.key;
    okno->FormKeyDown(nullptr, key);
    EXPECT_EQ(okno->sgTowary->Row(), c.to);
  }
  EXPECT_EQ(MaksymalnaIloscPLUWKasie, 65535);
}
