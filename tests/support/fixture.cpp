#include "tests/support/fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>

#include "devicelink/D2BCKonw.h"
#include "devicelink/dorvik.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_nrblad.h"
#include "devicelink/s_ozk.h"
#include "devicelink/serwis_00.h"
#include "editors/edycjakartyrab.h"
#include "platform/beep.h"
#include "platform/codepage.h"
#include "platform/fileutils.h"
#include "platform/forms.h"
#include "platform/sysutils.h"

namespace {
int firstButton(unsigned flags) {
  switch (flags & 0x0F) {
    case MB_ABORTRETRYIGNORE:
      return IDABORT;
    case MB_YESNOCANCEL:
    case MB_YESNO:
      return IDYES;
    case MB_RETRYCANCEL:
      return IDRETRY;
    default:
      return IDOK;
  }
}

// Messages still queued (a worker's progress, a late post) are dropped with no application to see
// them, so no test counts another test's messages.
void dropQueuedMessages() {
  if (Application == nullptr) QCoreApplication::processEvents();
}

std::string makeTempDir(const char* tag) {
  QTemporaryDir t(QDir::tempPath() + "/marbolinex-" + tag + "-XXXXXX");
  t.setAutoRemove(false);
  return t.path().toStdString();
}
}  // namespace

void MarbolTest::SetUp() {
  sim_ = std::make_unique<SimRegister>();
  originalDir_ = QDir::currentPath().toStdString();
  startDir_ = makeTempDir("start");
  dataDir_ = makeTempDir("data");
  QDir::setCurrent(QString::fromStdString(dataDir_));
  dropQueuedMessages();
  app_ = std::make_unique<TApplication>();
  BeepSilenced = true;
  beepsAtStart_ = BeepCount;
  DecimalSeparator = ',';
  SetMessageBoxHandler([this](const MessageBoxRequest& r) {
    boxes.push_back(r);
    if (answers.empty()) return firstButton(r.flags);
    const int a = answers.front();
    answers.pop_front();
    return a;
  });
  SetModalHandler([this](TForm& f) {
    modals.push_back(f.Name());
    if (modalAnswers.empty()) return mrCancel;
    auto a = std::move(modalAnswers.front());
    modalAnswers.pop_front();
    return a(f);
  });
}

void MarbolTest::TearDown() {
  app_.reset();
  dropQueuedMessages();
  SetMessageBoxHandler(nullptr);
  SetModalHandler(nullptr);
  QDir::setCurrent(QString::fromStdString(originalDir_));
  QDir(QString::fromStdString(dataDir_)).removeRecursively();
  QDir(QString::fromStdString(startDir_)).removeRecursively();
  sim_.reset();
}

int MarbolTest::beeps() const {
  return BeepCount - beepsAtStart_;
}

void MarbolTest::writeFile(const std::string& name, const std::string& bytes) {
  ASSERT_TRUE(WriteFileBytes(name, bytes)) << name;
}

std::string MarbolTest::readFile(const std::string& name) {
  std::string out;
  EXPECT_TRUE(ReadFileBytes(name, out)) << name;
  return out;
}

std::vector<std::string> MarbolTest::boxTexts() const {
  std::vector<std::string> out;
  for (const auto& b : boxes) out.push_back(b.text);
  return out;
}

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
  DodatkoweIndeksyRabatu = {};
}

void ProgramTest::SetUp() {
  MarbolTest::SetUp();
  ResetProgramState();
}

void ProgramTest::TearDown() {
  if (Application) Application->ReleaseForms();
  OknoGlowne = nullptr;
  MarbolTest::TearDown();
}

void ProgramTest::startProgram(const std::vector<std::string>& args) {
  // The settings file lives in the directory current at start.
  QDir::setCurrent(QString::fromStdString(startDir()));
  std::vector<std::string> all{"marbolinex"};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  SetCommandLine(static_cast<int>(argv.size()), argv.data());
  UtworzOknaProgramu();
}

void ProgramTest::startProgram() {
  startProgram({dataDir()});
}
