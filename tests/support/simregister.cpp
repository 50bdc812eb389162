#include "tests/support/simregister.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>

SimRegister::SimRegister() {
  QTemporaryDir t(QDir::tempPath() + "/marbolinex-sim-XXXXXX");
  t.setAutoRemove(false);
  dir_ = t.path().toStdString();
  if (const char* p = std::getenv("ZORPI_SIM_DIR")) {
    previous_ = p;
    hadPrevious_ = true;
  }
  setenv("ZORPI_SIM_DIR", dir_.c_str(), 1);
  // Tests start from an empty register; those about the sample shop ask for it.
  zorpisim::SetSampleShop(false);
}

SimRegister::~SimRegister() {
  if (hadPrevious_)
    setenv("ZORPI_SIM_DIR", previous_.c_str(), 1);
  else
    unsetenv("ZORPI_SIM_DIR");
  QDir(QString::fromStdString(dir_)).removeRecursively();
}
