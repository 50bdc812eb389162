#pragma once
// A settings window of its own for each test, with the program's shared state at its start.
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "devicelink/s_e_argu.h"
#include "settings/ustawieniakestrnowa.h"
#include "settings/ustawieniakestrnowa_bajty.h"
#include "tests/support/fixture.h"
#include "zorpi/simcontrol.h"

// The register's 192 settings bits, all 0, as its data set's lines.
inline std::vector<std::string> BityKasyZerowe() {
  std::vector<std::string> bity;
  for (int i = 1; i <= 192; ++i) bity.push_back("$" + std::to_string(i) + "\t0");
  return bity;
}

// bajty.txt as a read from the register leaves it, with these lines: the save has the bits to
// write.
inline std::string PlikBitowKasy(const std::vector<std::string>& bity) {
  std::string plik = "#1\r\n#\r\n#\r\n";
  for (const std::string& b : bity) plik += b + "\r\n";
  return plik;
}

// The program started on a simulated register of type 126 whose settings bits are all 0, in the
// register and in bajty.txt as a read leaves them.
class KasaBezBitow : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    ASSERT_TRUE(UseSimRegister(126));
    const std::vector<std::string> bity = BityKasyZerowe();
    ASSERT_TRUE(zorpisim::StoreLines("bajty", bity));
    writeFile("bajty.txt", PlikBitowKasy(bity));
  }
};

// The newer settings window shown and active on that register.
class OknoUstawienNaKasie : public KasaBezBitow {
 protected:
  void SetUp() override {
    KasaBezBitow::SetUp();
    if (HasFatalFailure()) return;
    PrzygotujOknoUstawienKestrNowa();
    o = fUstawieniaKestrNowa;
    o->show();
    o->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(o));
  }
  void TearDown() override {
    if (o) o->hide();
    KasaBezBitow::TearDown();
  }
  TfUstawieniaKestrNowa* o = nullptr;
};

class UstawieniaTest : public MarbolTest {
 protected:
  void SetUp() override {
    MarbolTest::SetUp();
    ResetProgramState();
    NrKasy = "1";
    OldLocale = ",";
    okno = std::make_unique<TfUstawieniaKestrNowa>();
    okno->bDomyslneClick(okno.get());
  }
  void TearDown() override {
    okno.reset();
    fUstawieniaKestrNowa = nullptr;
    MarbolTest::TearDown();
  }

  // bajty.txt with these bits (index 1 .. 192).
  void zapiszBajty(const TBityUstawien& bity) {
    std::string b = "#1\r\n#\r\n#\r\n";
    for (int i = 1; i <= 192; ++i)
      b += "$" + std::to_string(i) + "\t" + std::to_string(bity[i]) + "\r\n";
    writeFile("bajty.txt", b);
  }
  TBityUstawien czytajBajty() {
    TBityUstawien bity{};
    EXPECT_TRUE(OdczytajBityZPliku("bajty.txt", bity));
    return bity;
  }

  std::unique_ptr<TfUstawieniaKestrNowa> okno;
};
