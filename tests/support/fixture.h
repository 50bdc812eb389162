#pragma once
// Shared test fixture: a fresh data directory as the current directory, a fresh application
// object, scripted answers for message boxes and modal windows with a record of what was shown,
// and a beep count.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/messagebox.h"
#include "tests/support/simregister.h"

class TForm;

class MarbolTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Answers for the next message boxes, in order; when empty a box gets its first button, a choice
  // of named buttons its default (IDCHOICE + index).
  std::deque<int> answers;
  // Every box shown during the test.
  std::vector<MessageBoxRequest> boxes;
  // Answers for the next modal windows (form name is recorded in modals); default mrCancel.
  std::deque<std::function<int(TForm&)>> modalAnswers;
  std::vector<std::string> modals;

  int beeps() const;
  const std::string& dataDir() const { return dataDir_; }
  std::string startDir() const { return startDir_; }
  // Writes bytes to a file in the data directory.
  void writeFile(const std::string& name, const std::string& bytes);
  std::string readFile(const std::string& name);
  // Texts of the boxes shown, for compact assertions.
  std::vector<std::string> boxTexts() const;
  // Drops the loads' questions of the encoding whose default, taken, is 852 (the neighbours'
  // letters and frames inside words are asked so); returns how many.
  std::size_t drop852Questions();

 private:
  std::string dataDir_;
  std::string startDir_;
  std::string stateDir_;  // the user's state folder for this test alone
  std::string stateWas_;
  std::string originalDir_;
  std::unique_ptr<TApplication> app_;
  std::unique_ptr<SimRegister> sim_;  // a fresh simulated register per test
  int beepsAtStart_ = 0;
};

// A fixture that also starts the program's windows as the main block does, in a fresh data
// directory given as the command-line parameter.
class ProgramTest : public MarbolTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Creates the windows; args are the command-line parameters after the program name.
  void startProgram(const std::vector<std::string>& args);
  void startProgram();  // with the data directory as the parameter
};

// The simulated library's register of this type, number 1, made the program's chosen register.
[[nodiscard]] bool UseSimRegister(int type);

// Sets or clears the file system's immutable flag of a file or directory; false when it cannot.
bool SetImmutable(const std::string& path, bool on);

// While it lives, no entry of the directory can be created, renamed or deleted (the files in it
// can still be read and written in place): a failure of every writer that replaces a file or
// makes a new one, also for a test run as root.
class FrozenDir {
 public:
  explicit FrozenDir(const std::string& dir = ".");
  ~FrozenDir();
  FrozenDir(const FrozenDir&) = delete;
  FrozenDir& operator=(const FrozenDir&) = delete;
  bool ok() const { return ok_; }

 private:
  std::string dir_;
  bool ok_ = false;
};

// While it lives, no file of the process can grow past the given size: a write that would pass it
// fails with EFBIG (the signal the kernel sends then is ignored), as on a disk that fills up.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(unsigned long bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  unsigned long old_[2] = {0, 0};
  void (*oldHandler_)(int) = nullptr;
};

// Every regular file under dir (names relative to it, links followed) with its bytes.
std::map<std::string, std::string> FilesUnder(const std::string& dir);
// Every entry of dir by name: its type, inode and size, and the bytes of a regular file a data
// reader can take, so a file replaced, a backup made or a sparse file rewritten all show.
std::map<std::string, std::string> EntriesOf(const std::string& dir = ".");

// Runs save over and over in a child process and kills it with SIGKILL at a random instant
// (after none or one whole save and a random part of the next), times times; after each
// kill, check(i) looks at the files. A child that has not finished one save within a few
// seconds fails the test.
void KillWhileSaving(const std::function<void(int round)>& save, int times,
                     const std::function<void(int kill)>& check);

// Resets the program's shared state to its start-up values.
void ResetProgramState();
