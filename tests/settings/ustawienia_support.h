#pragma once
// A settings window of its own for each test, with the program's shared state at its start.
#include <memory>
#include <string>
#include <vector>

#include "devicelink/s_e_argu.h"
#include "settings/ustawieniakestrnowa.h"
#include "settings/ustawieniakestrnowa_bajty.h"
#include "tests/support/fixture.h"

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
