#include "tests/support/fixture.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>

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
  // A test skipped before SetUp leaves the names empty, and QDir("") is the current directory.
  if (!dataDir_.empty()) QDir(QString::fromStdString(dataDir_)).removeRecursively();
  if (!startDir_.empty()) QDir(QString::fromStdString(startDir_)).removeRecursively();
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

bool SetImmutable(const std::string& path, bool on) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (ok) {
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return ok;
}

FrozenDir::FrozenDir(const std::string& dir) : dir_(dir), ok_(SetImmutable(dir, true)) {}

FrozenDir::~FrozenDir() {
  if (ok_) SetImmutable(dir_, false);
}
