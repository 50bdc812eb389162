// The settings window's saves of several files are sets: dodatki.txt, halo.txt and szufmax.txt,
// and rabat.txt, narzut.txt and nrkasy.txt. After any failure, and after a kill at any instant,
// the files of a set are as before or all new.
#include <gtest/gtest.h>

#include "devicelink/s_ozk.h"
#include "settings/ustawieniakestrnowa.h"
#include "settings/ustawieniakestrnowa_bajty.h"
#include "settings/ustawieniakestrnowa_rabaty.h"
#include "tests/support/fixture.h"
#include "tests/support/zestaw.h"

namespace {

// The first file of version 1 is 14 bytes, the second longer.
const Zestaw kZestawy[] = {
    {"DodatkiHaloSzufmax",
     {"dodatki.txt", "halo.txt", "szufmax.txt"},
     [](int w) {
       fUstawieniaKestrNowa->cbDodatek->setItemIndex(w ? 0 : 1);
       fUstawieniaKestrNowa->seMaxSumaParag->setValueProp(w ? 999999 : 5);
       fUstawieniaKestrNowa->seMaxGotSzuf->setValueProp(w ? 777777 : 5);
     },
     [] { ZapiszUstawieniaSerwisoweDoPlikow(); },
     14},
    {"RabatNarzutNrKasy",
     {"rabat.txt", "narzut.txt", "nrkasy.txt"},
     [](int w) {
       fUstawieniaKestrNowa->seRabat->setValueProp(w ? 5 : 7);
       fUstawieniaKestrNowa->seNarzut->setValueProp(w ? 90 : 7);
       fUstawieniaKestrNowa->seNrKasy->setValueProp(w ? 2 : 1);
     },
     [] { ZapiszRabatNarzutINrKasy(NazwyPlikow[21], NazwyPlikow[22], NazwyPlikow[20]); },
     14},
};

class ZestawUstawien : public ProgramTest, public ::testing::WithParamInterface<Zestaw> {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    PrzygotujOknoUstawienKestrNowa();
  }
};

TEST_P(ZestawUstawien, AFailureAtAnyFileLeavesTheSetAsBefore) {
  SprawdzAwarieZestawu(GetParam());
}

TEST_P(ZestawUstawien, AKilledSaveLeavesTheOldOrTheNewSetWhole) {
  SprawdzZabityZapisZestawu(GetParam(), 20);
}

INSTANTIATE_TEST_SUITE_P(EverySet, ZestawUstawien, ::testing::ValuesIn(kZestawy), NazwaZestawu);

}  // namespace
