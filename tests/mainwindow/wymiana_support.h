/*
 * A gtest fixture starts the program, takes its main window and connects it, so each test begins
 * on line with no message boxes and an empty call log from the simulated register. A test ticks
 * data rows with tylko and picks an operation, then presses the run button through uruchom.
 * Afterwards it reads files through linie or dane and the register's calls through wywolania or
 * wywolano. kontrolkiOddane checks that the run gave its controls back, and zakres must be called
 * before a run that opens the range window.
 */
#pragma once
// The data page connected to the simulated register, for the read, write and erase runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "editors/s_e_zakres.h"
#include "mainwindow/serwis_00.h"
#include "platform/fileutils.h"
#include "platform/textfile.h"
#include "tests/support/fixture.h"
#include "zorpi/simcontrol.h"

// These are the item indexes of rgOperacja that uruchom sets.
constexpr int Odczyt = 0, Zapis = 1, Kasowanie = 2;

// A data-set file: header "#" + register, "#", "#", then the lines.
inline std::string PlikDanych(const std::vector<std::string>& linie, int kasa = 1) {
  // Worked example: PlikDanych({"$1\tA"}) gives "#1\r\n#\r\n#\r\n$1\tA\r\n".
  std::string s = "#" + std::to_string(kasa) + "\r\n#\r\n#\r\n";
  for (const auto& l : linie) s += l + "\r\n";
  return s;
}

class WymianaTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    W = OknoGlowne;
    polacz();
  }

  void polacz() {
    W->KlawPolacz->click();
    ASSERT_EQ(W->StatusBar->PanelText(0), "ON LINE") << ::testing::PrintToString(boxTexts());
    // Clearing after connecting leaves each test to see only what its own run shows and calls.
    boxes.clear();
    zorpisim::ClearCallLog();
  }

  // Only these rows ticked.
  void tylko(std::initializer_list<int> wiersze) {
    // Unticking every row first keeps rows ticked by an earlier run in the same test from carrying
    // over.
    for (int i = 1; i <= TOknoGlowne::IloscWierszyDanych; ++i) W->Check(i)->setCheckedProp(false);
    for (int i : wiersze) W->Check(i)->setCheckedProp(true);
  }

  void uruchom(int operacja) {
    W->rgOperacja->setItemIndex(operacja);
    W->KlawOZK->click();
  }

  std::vector<std::string> linie(const std::string& plik) {
    std::vector<std::string> l;
    // A missing file yields one marker line naming it, not an empty vector, so a comparison with
    // expected lines fails with the file named.
    if (!ReadTextLines(plik, l)) return {"<brak pliku " + plik + ">"};
    return l;
  }
  std::vector<std::string> dane(const std::string& plik) {
    std::vector<std::string> l = linie(plik);
    // The three header lines are removed only when the first line starts with '#', so a file
    // without the header comes back whole.
    if (l.size() >= 3 && l[0][0] == '#') l.erase(l.begin(), l.begin() + 3);
    return l;
  }

  std::vector<std::string> wywolania() const {
    std::vector<std::string> f;
    for (const auto& c : zorpisim::LoggedCalls()) f.push_back(c.function);
    return f;
  }
  bool wywolano(const std::string& funkcja) const {
    for (const auto& c : zorpisim::LoggedCalls())
      if (c.function == funkcja) return true;
    return false;
  }

  // Every control a run locks is usable again (but the service buttons named).
  void kontrolkiOddane(const std::vector<std::string>& pomin = {}) const {
    EXPECT_TRUE(W->KlawOZK->Enabled());
    EXPECT_TRUE(W->bWybierz->Enabled());
    EXPECT_TRUE(W->bZwolnij->Enabled());
    EXPECT_TRUE(W->cbOstrzegaj->Enabled());
    EXPECT_TRUE(W->rgOperacja->Enabled());
    for (int i : {0, 1, 3}) EXPECT_TRUE(W->pcGlowna->Pages(i)->Enabled()) << i;
    for (int i = 0; i < TOknoGlowne::IloscKlawiszySerwisowych; ++i) {
      const TButton* b = W->KlawiszeSerwisowe(i);
      if (std::find(pomin.begin(), pomin.end(), b->Name()) != pomin.end()) continue;
      EXPECT_TRUE(b->Enabled()) << b->Name();
    }
    EXPECT_NE(Screen->Cursor(), crHourGlass);
  }

  // The range window accepts with the given bounds (0: as the run set them).
  void zakres(int od = 0, int doPLU = 0) {
    // The answer waits in the queue for the next modal window; a zero bound leaves that spin edit
    // as the run set it.
    modalAnswers.push_back([od, doPLU](TForm& f) {
      auto& z = dynamic_cast<TOknoZakresTowarow&>(f);
      if (od) z.seOd->setValueProp(od);
      if (doPLU) z.seDo->setValueProp(doPLU);
      return mrOk;
    });
  }

  TOknoGlowne* W = nullptr;
};
