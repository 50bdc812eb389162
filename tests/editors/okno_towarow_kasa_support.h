/*
 * Prepares each transfer test with a started program, an emptied goods base with no modified
 * numbers and cleared change flags, a goods window set as the global OknoWyborTowaru, a
 * configuration naming a register on COM1 at 9600, and a shell-open hook that records each opened
 * path in opened instead of opening it. Tests mark goods with oznaczone, then check rows through
 * cell and the base through slot.
 */
#pragma once
// A goods window in a started program with a register on COM1, for the window's transfers.
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "devicelink/s_komunik.h"
#include "editors/s_e_wyb.h"
#include "editors/s_e_wyb_okno.h"
#include "platform/shell.h"
#include "tests/support/fixture.h"
#include "zorpi/simcontrol.h"

class GoodsTransferTest : public ProgramTest {
 protected:
  using K = TOknoWyborTowaru;
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    BazaTowarowaWPamieci1.fill(PojedynczyTowar{});
    TablicaNumerowModyfikowanychTowarow.fill(0);
    IleTowarowWPliku = 0;
    NazwaTowaru34Znaki = false;
    DaneTowarowBylyModyfikowane = false;
    DaneWOkienkuBylyModyfikowane = false;
    TypINrKasy[2] = 1;
    okno = std::make_unique<TOknoWyborTowaru>(nullptr);
    OknoWyborTowaru = okno.get();
    okno->rgDlugoscNazwy->setItemIndex(0);
    writeFile("KONFIG.TXT", "$1\tCOM1:9600:MUX0:1\t5\tNelbo\r\n");
    ASSERT_TRUE(zorpisim::SetRegister(107, 1));
    SetShellOpenHandler([this](const std::string& p) {
      opened.push_back(p);
      return true;
    });
  }
  void TearDown() override {
    // The hook is removed before the window is freed and before the program fixture tears down, so
    // no later test sees it.
    SetShellOpenHandler(nullptr);
    okno.reset();
    ProgramTest::TearDown();
  }
  // Builds a complete item with rate 1, group 1, unit 1, weight 1, a barcode of thirteen zeros and
  // price 150, so a marked item can be written without further setup.
  static PojedynczyTowar towar(uint16_t plu, const std::string& nazwa) {
    PojedynczyTowar t;
    t.PLU = plu;
    t.Nazwa = nazwa;
    t.Stawka = 1;
    t.Grupa = 1;
    t.JM = 1;
    t.BKOD = "0000000000000";
    t.cena = 150;
    t.Waga = 1;
    return t;
  }
  // The base is indexed by PLU directly, so slot(600) is the item with PLU 600.
  static PojedynczyTowar& slot(int plu) { return BazaTowarowaWPamieci1[static_cast<size_t>(plu)]; }
  std::string cell(int col, int row) const { return okno->sgTowary->Cells(col, row); }
  // Each pair replaces its slot wholesale and marks it modified; the refill covers rows 1 to 26
  // only, so higher PLUs show in the grid only after a later refill.
  void oznaczone(std::initializer_list<std::pair<int, const char*>> items) {
    for (auto [plu, name] : items) {
      slot(plu) = towar(static_cast<uint16_t>(plu), name);
      slot(plu).Modyfikowany = true;
    }
    okno->WypelnijStringGridTowarami(1, 26);
  }
  std::unique_ptr<TOknoWyborTowaru> okno;
  std::vector<std::string> opened;
};
