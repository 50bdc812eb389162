// Where the simulated register keeps its memory, whose folder it accepts, and one call at a time
// on a register.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include "tests/support/bounded.h"
#include "tests/support/lockholder.h"
#include "tests/zorpi/zorpi_test_util.h"
#include "zorpi/simcontrol.h"

namespace {

// Sets or unsets one environment variable for as long as it lives.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* v = std::getenv(name)) old_ = v;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~EnvVar() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  EnvVar(const EnvVar&) = delete;
  EnvVar& operator=(const EnvVar&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class StateFolderTest : public ZorpiTest {
 protected:
  std::string base() const { return dataDir() + "/env"; }
  uint8_t readGroups() { return Call(__OGrupa, "in", "grupa.txt"); }
};

TEST_F(StateFolderTest, TheFolderComesFromTheEnvironmentAndNeverFromTheSharedTemporaryOne) {
  struct Case {
    const char* name;
    const char* simDir;  // relative to base(); nullptr: unset; "": a relative path
    const char* stateHome;
    const char* home;
    const char* expected;  // nullptr: no folder, the call fails
  };
  const Case cases[] = {
      {"ZORPI_SIM_DIR first", "sim", "state", "home", "sim"},
      {"then XDG_STATE_HOME", nullptr, "state", "home", "state/marbolinex-sim"},
      {"HOME unset", nullptr, "state", nullptr, "state/marbolinex-sim"},
      {"then HOME", nullptr, nullptr, "home", "home/.local/state/marbolinex-sim"},
      {"a relative XDG_STATE_HOME is passed over", nullptr, "", "home",
       "home/.local/state/marbolinex-sim"},
      {"an XDG_STATE_HOME others may write in is passed over", nullptr, "wspolny", "home",
       "home/.local/state/marbolinex-sim"},
      {"none of them", nullptr, nullptr, nullptr, nullptr},
      // It would land in the data directory, the current one.
      {"a relative HOME", nullptr, nullptr, "", nullptr},
      // The shared temporary directory: another user could make the folder first.
      {"a HOME others may write in", nullptr, nullptr, "wspolny", nullptr},
      {"a HOME not made yet in a folder others may write in", nullptr, nullptr, "wspolny/nowy",
       nullptr},
      // The folder was named for the register itself: a wrong one is said, not passed over.
      {"a relative ZORPI_SIM_DIR", "", "state", "home", nullptr},
      {"a ZORPI_SIM_DIR others may write in", "wspolny", "state", "home", nullptr},
      {"a ZORPI_SIM_DIR not made yet in a folder others may write in", "wspolny/nowy", "state",
       "home", nullptr},
  };
  std::filesystem::create_directories(base() + "/wspolny");
  ASSERT_EQ(::chmod((base() + "/wspolny").c_str(), 01777), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto path = [this](const char* p) -> std::optional<std::string> {
      if (!p) return std::nullopt;
      return base() + "/" + p;
    };
    const auto simDir = path(c.simDir), stateHome = path(c.stateHome), home = path(c.home);
    // A relative XDG_STATE_HOME or HOME ("" in the table) names a folder of the data directory.
    const std::string relative = "state";
    EnvVar e1("ZORPI_SIM_DIR", c.simDir && !*c.simDir ? relative.c_str()
                               : simDir               ? simDir->c_str()
                                                      : nullptr);
    EnvVar e2("XDG_STATE_HOME", c.stateHome && !*c.stateHome ? relative.c_str()
                                : stateHome                  ? stateHome->c_str()
                                                             : nullptr);
    EnvVar e3("XDG_DATA_HOME", (base() + "/data").c_str());
    EnvVar e4("HOME", c.home && !*c.home ? relative.c_str() : home ? home->c_str() : nullptr);
    if (!c.expected) {
      EXPECT_EQ(zorpisim::StateDir(), "");
      // No folder: no file of it is looked for at the root either (the port map, the register).
      EXPECT_EQ(zorpisim::StatePath(zorpisim::kControlFile), "");
      EXPECT_EQ(zorpisim::RegisterPath(zorpisim::kRegisterFile), "");
      EXPECT_EQ(readGroups(), 62);
      EXPECT_FALSE(std::filesystem::exists(relative));
      EXPECT_TRUE(std::filesystem::is_empty(base() + "/wspolny"));
      struct stat st;
      ASSERT_EQ(::stat((base() + "/wspolny").c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 07777, 01777u);
      continue;
    }
    const std::string expected = base() + "/" + c.expected;
    EXPECT_EQ(zorpisim::StateDir(), expected);
    EXPECT_EQ(readGroups(), 0);
    struct stat st;
    ASSERT_EQ(::stat((expected + "/COM1/register.ini").c_str(), &st), 0);
    for (const std::string& dir : {expected, expected + "/COM1"}) {
      ASSERT_EQ(::stat(dir.c_str(), &st), 0) << dir;
      EXPECT_EQ(st.st_mode & 07777, static_cast<mode_t>(S_IRWXU)) << dir;
    }
  }
  EXPECT_FALSE(std::filesystem::exists(base() + "/data"));
}

// A folder the user made keeps the mode the user gave it; only what the library makes is narrowed.
TEST_F(StateFolderTest, AFolderTheLibraryDidNotMakeKeepsItsMode) {
  const std::string state = base() + "/wlasny";
  ASSERT_TRUE(std::filesystem::create_directories(state + "/COM1"));
  for (const std::string& dir : {state, state + "/COM1"}) ASSERT_EQ(::chmod(dir.c_str(), 0750), 0);
  EnvVar e("ZORPI_SIM_DIR", state.c_str());
  EXPECT_EQ(readGroups(), 0);
  struct stat st;
  for (const std::string& dir : {state, state + "/COM1"}) {
    ASSERT_EQ(::stat(dir.c_str(), &st), 0) << dir;
    EXPECT_EQ(st.st_mode & 07777, 0750u) << dir;
  }
  ASSERT_EQ(::stat((state + "/COM1/register.ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, static_cast<mode_t>(S_IRUSR | S_IWUSR));
}

// The files the library opens for itself in the state folder (the call log, the lock of sim.ini)
// are regular files of their own: a FIFO or a link put at the name is passed over, never opened
// to wait or followed, and the call goes on without them.
TEST_F(StateFolderTest, AFifoOrALinkAtTheLibrarysOwnFilesIsPassedOver) {
  ASSERT_TRUE(std::filesystem::create_directories(base()));
  const std::string pointed = base() + "/cudzy.txt", missing = base() + "/brak.txt";
  const std::string bytes = "cudze dane\r\n";
  writeFile(pointed, bytes);
  struct Case {
    const char* name;
    std::function<bool(const std::string&)> plant;
    mode_t type;
  };
  const Case cases[] = {
      {"a FIFO", [](const std::string& p) { return ::mkfifo(p.c_str(), 0600) == 0; }, S_IFIFO},
      {"a link to a file",
       [&](const std::string& p) { return ::symlink(pointed.c_str(), p.c_str()) == 0; }, S_IFLNK},
      {"a link to no file",
       [&](const std::string& p) { return ::symlink(missing.c_str(), p.c_str()) == 0; }, S_IFLNK},
  };
  ASSERT_TRUE(zorpisim::EnsureDir(zorpisim::StateDir()));
  for (const char* file : {zorpisim::kCallLog, "sim.ini.lock"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " at " + file);
      const std::string path = zorpisim::StatePath(file);
      std::filesystem::remove(path);  // a call before made the real one
      ASSERT_TRUE(c.plant(path));
      const std::string answer = RunWithMemoryBound(256u << 20, [this] {
        ::alarm(10);  // a call that waits on the FIFO ends here instead of hanging the suite
        return std::to_string(readGroups());
      });
      EXPECT_EQ(answer, "0");
      struct stat st;
      ASSERT_EQ(::lstat(path.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & S_IFMT, c.type);
      EXPECT_EQ(readFile(pointed), bytes);
      EXPECT_FALSE(std::filesystem::exists(missing));
      for (const std::string& made : {path, missing}) std::filesystem::remove(made);
      writeFile(pointed, bytes);
    }
  }
}

// Only root can give a folder to another user: elsewhere the case is skipped.
TEST_F(StateFolderTest, AFolderAnotherUserOwnsIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a folder to another user";
  const uid_t other = 65534;
  for (const char* owned : {"", "/COM1"}) {
    SCOPED_TRACE(*owned ? "the register's folder" : "the state folder");
    const std::string state = base() + "/planted" + (*owned ? "2" : "1");
    ASSERT_TRUE(std::filesystem::create_directories(state + "/COM1"));
    ASSERT_EQ(::chown((state + owned).c_str(), other, other), 0);
    ASSERT_EQ(::chmod((state + owned).c_str(), 0777), 0);
    EnvVar e("ZORPI_SIM_DIR", state.c_str());
    EXPECT_EQ(readGroups(), 62);
    EXPECT_FALSE(std::filesystem::exists(state + "/COM1/register.ini"));
    struct stat st;
    ASSERT_EQ(::stat((state + owned).c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, other);
    EXPECT_EQ(st.st_mode & 07777, 0777u);
  }
}

TEST_F(StateFolderTest, ARegisterAnotherProgramIsCallingIsRefusedUntilItIsDone) {
  ASSERT_EQ(readGroups(), 0);
  {
    LockHolderProcess other(zorpisim::RegisterDir());
    ASSERT_TRUE(other.locked());
    EXPECT_EQ(readGroups(), 62);
    // Another register of the same state folder is free.
    writeFile("KONFIG.TXT", Lines({"$1\tCOM2:9600:MUX0:1\t5\tNelbo"}));
    EXPECT_EQ(readGroups(), 0);
    writeFile("KONFIG.TXT", Lines({"$1\tCOM1:9600:MUX0:1\t5\tNelbo"}));
  }
  EXPECT_EQ(readGroups(), 0);
  // The call gave its lock back.
  EXPECT_TRUE(DirectoryLockFree(zorpisim::RegisterDir()));
}

}  // namespace
