/*
 * Implements the shared fixture. SetUp makes fresh temporary start, data and state directories,
 * points XDG_STATE_HOME and the current directory at them, and installs message-box and modal
 * handlers that record each request and answer from the test's queues. TearDown undoes this in
 * reverse and removes the directories. The file also has helpers to freeze a directory, cap file
 * size, snapshot directories and kill a save process at a random moment.
 */
#include "tests/support/fixture.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "platform/beep.h"
#include "platform/codepage.h"
#include "platform/datafilereading.h"
#include "platform/fileutils.h"
#include "platform/forms.h"
#include "platform/regularfile.h"
#include "platform/sysutils.h"
#include "platform/written852.h"
#include "tests/support/input_notice.h"

namespace {
int firstButton(unsigned flags) {
  // The low four bits of the flags choose the button set. For example, MB_YESNO answers IDYES, and
  // an unlisted set answers IDOK.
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
  // Without this, QTemporaryDir would delete the directory when t goes out of scope at return.
  // TearDown removes it instead.
  t.setAutoRemove(false);
  return t.path().toStdString();
}
}  // namespace

void MarbolTest::SetUp() {
  sim_ = std::make_unique<SimRegister>();
  originalDir_ = QDir::currentPath().toStdString();
  startDir_ = makeTempDir("start");
  dataDir_ = makeTempDir("data");
  // What the program remembers of the user's files starts empty in each test, as on a first run.
  stateDir_ = makeTempDir("state");
  // The earlier value is kept so TearDown can restore it.
  if (const char* s = std::getenv("XDG_STATE_HOME")) stateWas_ = s;
  ::setenv("XDG_STATE_HOME", stateDir_.c_str(), 1);
  ForgetWrittenIn852ForTests();
  ForgetDataFileReadingsForTests();
  // The current directory is the data directory, so writeFile and readFile with bare names work
  // inside it.
  QDir::setCurrent(QString::fromStdString(dataDir_));
  dropQueuedMessages();
  app_ = std::make_unique<TApplication>();
  BeepSilenced = true;
  beepsAtStart_ = BeepCount;
  DecimalSeparator = ',';
  SetMessageBoxHandler([this](const MessageBoxRequest& r) {
    boxes.push_back(r);
    if (answers.empty())
      return IsChoice(r) ? IDCHOICE + static_cast<int>(DefaultButtonOf(r.flags))
                         : firstButton(r.flags);
    const int a = answers.front();
    answers.pop_front();
    return a;
  });
  SetModalHandler([this](TForm& f) {
    modals.push_back(f.Name());
    // Every modal window is recorded by name before it is answered. When the queue is empty, it is
    // cancelled.
    if (modalAnswers.empty()) return mrCancel;
    auto a = std::move(modalAnswers.front());
    modalAnswers.pop_front();
    return a(f);
  });
}

void MarbolTest::TearDown() {
  // A refusal's notice stands a few seconds; the next test starts without it.
  CloseInputNotices();
  // The application goes first, then messages still queued are dropped, and only then are the
  // handlers removed.
  app_.reset();
  dropQueuedMessages();
  SetMessageBoxHandler(nullptr);
  SetModalHandler(nullptr);
  QDir::setCurrent(QString::fromStdString(originalDir_));
  // A test skipped before SetUp leaves the names empty, and QDir("") is the current directory.
  if (!dataDir_.empty()) QDir(QString::fromStdString(dataDir_)).removeRecursively();
  if (!startDir_.empty()) QDir(QString::fromStdString(startDir_)).removeRecursively();
  if (!stateDir_.empty()) {
    // Remembered encodings and readings are forgotten again before the state folder goes, so
    // nothing of this test reaches the next.
    ForgetWrittenIn852ForTests();
    ForgetDataFileReadingsForTests();
    SetDataFileJudgeForTests(nullptr);
    if (stateWas_.empty())
      ::unsetenv("XDG_STATE_HOME");
    else
      ::setenv("XDG_STATE_HOME", stateWas_.c_str(), 1);
    QDir(QString::fromStdString(stateDir_)).removeRecursively();
  }
  sim_.reset();
}

int MarbolTest::beeps() const {
  // Counting from the value at SetUp keeps beeps of earlier tests out.
  return BeepCount - beepsAtStart_;
}

void MarbolTest::writeFile(const std::string& name, const std::string& bytes) {
  ASSERT_TRUE(ReplaceFileBytes(name, bytes)) << name;
}

std::string MarbolTest::readFile(const std::string& name) {
  std::string out;
  EXPECT_TRUE(ReadFileBytes(name, out)) << name;
  return out;
}

std::size_t MarbolTest::drop852Questions() {
  const std::size_t was = boxes.size();
  // Only choices whose first caption is "852" are removed. The return is the size difference.
  std::erase_if(boxes, [](const MessageBoxRequest& b) {
    return IsChoice(b) && !b.captions.empty() && b.captions.front() == "852";
  });
  return was - boxes.size();
}

std::vector<std::string> MarbolTest::boxTexts() const {
  std::vector<std::string> out;
  for (const auto& b : boxes) out.push_back(b.text);
  return out;
}

bool SetImmutable(const std::string& path, bool on) {
  // A read-only open works for directories as well. Both ioctls must succeed, and changing the
  // immutable flag needs CAP_LINUX_IMMUTABLE.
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
  // The flag is cleared only if this object set it.
  if (ok_) SetImmutable(dir_, false);
}

FileSizeLimit::FileSizeLimit(unsigned long bytes) {
  // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the process.
  // Only the soft limit changes, and both old values are kept.
  oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  rlimit r{};
  ::getrlimit(RLIMIT_FSIZE, &r);
  old_[0] = r.rlim_cur;
  old_[1] = r.rlim_max;
  r.rlim_cur = bytes;
  EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &r), 0);
}

FileSizeLimit::~FileSizeLimit() {
  const rlimit r{old_[0], old_[1]};
  ::setrlimit(RLIMIT_FSIZE, &r);
  // The limit is restored before the old signal handler.
  std::signal(SIGXFSZ, oldHandler_);
}

std::map<std::string, std::string> FilesUnder(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
    if (!e.is_regular_file()) continue;
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(e.path().string(), bytes)) << e.path();
    files[std::filesystem::relative(e.path(), dir).string()] = bytes;
  }
  return files;
}

std::map<std::string, std::string> EntriesOf(const std::string& dir) {
  std::map<std::string, std::string> m;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    struct stat st {};
    ::lstat(e.path().c_str(), &st);
    std::string bytes;
    // lstat describes a link itself, not its target. Bytes are read only for regular files no
    // larger than kMaxDataFileBytes, and the entry reads as "mode inode size bytes".
    if (S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) <= kMaxDataFileBytes)
      ReadFileBytes(e.path().string(), bytes);
    m[e.path().filename().string()] = std::to_string(st.st_mode) + " " + std::to_string(st.st_ino) +
                                      " " + std::to_string(st.st_size) + " " + bytes;
  }
  return m;
}

void KillWhileSaving(const std::function<void(int)>& save, int times,
                     const std::function<void(int)>& check) {
  // A fixed seed makes the kill moments the same on every run.
  std::mt19937 random(20261213);
  for (int kill = 0; kill < times; ++kill) {
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipe[0]);
      const char done = 1;
      // Before each round the child writes one byte, which tells the parent a save is about to
      // start.
      for (int round = 0;; ++round) {
        if (::write(pipe[1], &done, 1) != 1) ::_exit(1);
        save(round);
      }
    }
    ::close(pipe[1]);
    // The child's start, or one whole save after it, then a part of the next.
    const int whole = 1 + static_cast<int>(random() % 2);
    // With whole 1 the parent waits for the byte before round 0. With whole 2 it waits for the
    // byte before round 1, so round 0 is complete. Each wait gives up after 10 s.
    bool started = true;
    for (int i = 0; i < whole && started; ++i) {
      pollfd p{pipe[0], POLLIN, 0};
      char done;
      started = ::poll(&p, 1, 10000) == 1 && ::read(pipe[0], &done, 1) == 1;
    }
    ::usleep(static_cast<useconds_t>(random() % 3000));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(pipe[0]);
    // The child is killed and reaped before this assert, so a failed start leaves no process
    // behind.
    ASSERT_TRUE(started) << "the child saved nothing at kill " << kill;
    check(kill);
  }
}
