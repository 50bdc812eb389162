// The program-wide part of the fixture: the program's shared state and its windows.
#include <QDir>

#include "devicelink/D2BCKonw.h"
#include "devicelink/s_e_argu.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_nrblad.h"
#include "devicelink/s_ozk.h"
#include "devicelink/stan_symulatora.h"
#include "editors/edycjakartyrab.h"
#include "mainwindow/dorvik.h"
#include "mainwindow/serwis_00.h"
#include "platform/fileutils.h"
#include "platform/forms.h"
#include "tests/support/fixture.h"
#include "zorpi/simcontrol.h"

// Puts the program's globals back to the values a test starts from, so nothing one test's session
// set reaches the next; SetUp calls it after MarbolTest::SetUp.
void ResetProgramState() {
  PierwszyRaz = true;
  PolaczenieModemowe = false;
  ObslugiwanaKasa1Generacji = false;
  KomunikacjaPrzezPortWirtualnyLANWWindows98 = false;
  CzyZamykacCOMa = false;
  UstawienieSystemWagGorloWlaczony = false;
  ZegarUstawiony = false;
  LiteraWersjiUqi = 'A';
  OstatniePLUWKasie = 0;
  NazwaPlikuZDanymiDoOdczytania.clear();
  SciezkaDoPlikuExe.clear();
  MaksymalnaIloscPLUWKasie = 0;
  NumerBledu = 0;
  JakaFunkcjeObslugiwac = 0;
  WlaczKomunikaty = false;
  ParametryKomunikacji = TParametryKomunikacji{};
  TypINrKasy = {};
  // Not from a literal: g++ 12 warns of an overlap (-Wrestrict) in that assignment at -O2.
  NrKasy = std::string(1, '1');
  DodatkoweIndeksyRabatu = {};
  ZapomnijOdmoweFolderuStanu();
}

void ProgramTest::SetUp() {
  MarbolTest::SetUp();
  ResetProgramState();
}

void ProgramTest::TearDown() {
  // The forms go before OknoGlowne is cleared and before the base TearDown runs.
  if (Application) Application->ReleaseForms();
  OknoGlowne = nullptr;
  MarbolTest::TearDown();
}

void ProgramTest::startProgram(const std::vector<std::string>& args) {
  // The settings file lives in the directory current at start.
  QDir::setCurrent(QString::fromStdString(startDir()));
  // argv[0] is the program's name and the caller's arguments follow; startProgram() gives
  // {"marbolinex", dataDir()} and an argc of 2.
  std::vector<std::string> all{"marbolinex"};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers point into the strings of `all`, which lives until the windows have been made at
  // the end of this call.
  for (auto& a : all) argv.push_back(a.data());
  SetCommandLine(static_cast<int>(argv.size()), argv.data());
  UtworzOknaProgramu();
}

void ProgramTest::startProgram() {
  startProgram({dataDir()});
}

// Only when the simulated register takes type and number 1 are the type and the 1 written to
// TypINrKasy[1] and [2]; on false TypINrKasy is left as it was.
bool UseSimRegister(int type) {
  if (!zorpisim::SetRegister(type, 1)) return false;
  TypINrKasy[1] = static_cast<uint8_t>(type);
  TypINrKasy[2] = 1;
  return true;
}
