// Where the simulated register keeps its memory, whose folder it accepts, one call at a time on a
// register, and no call waiting for a lock another process holds.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <set>
#include <span>

#include "tests/support/bounded.h"
#include "tests/support/envvar.h"
#include "tests/support/lockholder.h"
#include "tests/support/montowanie.h"
#include "tests/support/zwykly_uzytkownik.h"
#include "tests/zorpi/zorpi_test_util.h"
#include "zorpi/simcontrol.h"

namespace {

struct SimDirCase;

class StateFolderTest : public ZorpiTest {
 protected:
  // Outside the data directory, which is never a state folder.
  std::string base() const { return startDir() + "/env"; }
  uint8_t readGroups() { return Call(__OGrupa, "in", "grupa.txt"); }
  // The call in a child whose wait on anything ends with the child, so that a call that would
  // hang fails the test instead of hanging the suite.
  std::string readGroupsBounded() {
    return RunWithMemoryBound(256u << 20, [this] {
      ::alarm(120);  // generous: a loaded machine is slow, a hang is endless
      return std::to_string(readGroups());
    });
  }
  // Each case planted in a folder of its own, then a call with its ZORPI_SIM_DIR.
  void expectSimDirs(std::span<const SimDirCase> cases);
  std::error_code ignored_;
};

// Every name under a folder, links not followed.
std::set<std::string> Tree(const std::string& dir) {
  std::set<std::string> names;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    names.insert(it->path().lexically_relative(dir).string());
  return names;
}

bool MakeDir(const std::string& path, mode_t mode) {
  return std::filesystem::create_directories(path) && ::chmod(path.c_str(), mode) == 0;
}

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
      // Anyone of the group could put a folder of theirs, or a link, in its place.
      {"an XDG_STATE_HOME in a group-writable folder is passed over", nullptr, "grupa/state",
       "home", "home/.local/state/marbolinex-sim"},
      {"a group-writable HOME", nullptr, nullptr, "grupa", nullptr},
      {"a ZORPI_SIM_DIR in a group-writable folder", "grupa/sim", "state", "home", nullptr},
  };
  ASSERT_TRUE(MakeDir(base() + "/wspolny", 01777));
  ASSERT_TRUE(MakeDir(base() + "/grupa", 0770));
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
      EXPECT_TRUE(std::filesystem::is_empty(base() + "/grupa"));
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
    EXPECT_TRUE(std::filesystem::is_empty(base() + "/grupa"));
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
      EXPECT_EQ(readGroupsBounded(), "0");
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

// Another process holding the lock of sim.ini (a copy of the library stopped in a debugger, any
// process of the user) makes the call busy at once, as a port another program holds, instead of
// freezing the caller until it ends; the failure waiting in sim.ini stays for the next call.
TEST_F(StateFolderTest, ACallFindingTheLibrarysLockHeldIsBusyInsteadOfWaiting) {
  ASSERT_EQ(readGroups(), 0);
  ASSERT_TRUE(zorpisim::FailNextCall(24));
  {
    HeldControlLock other;
    ASSERT_TRUE(other.held());
    EXPECT_EQ(readGroupsBounded(), "62");
    EXPECT_EQ(fileLines("raport.txt").at(5), "$62");
    // Nor did it keep the register.
    EXPECT_TRUE(DirectoryLockFree(zorpisim::RegisterDir()));
  }
  EXPECT_EQ(readGroups(), 24);
  EXPECT_EQ(readGroups(), 0);
  std::vector<int> results;
  for (const auto& c : zorpisim::LoggedCalls()) results.push_back(c.result);
  EXPECT_EQ(results, (std::vector<int>{0, 62, 24, 0}));
}

// ZORPI_SIM_DIR names a folder no one but the user and root could have made or could swap: every
// folder on its way is theirs and no one else may write in it (in a sticky one only the owner of
// an entry may rename it), and it is never the data directory itself (a folder of its own inside
// it is fine). A refused one fails the call with 62, and nothing is made, in it or where a link of
// it points.
struct SimDirCase {
  const char* name;
  zorpisim::StateFolderRefusal refusal;  // None: the folder is taken
  // Plants what the case needs under its own folder and in the data directory; gives the
  // ZORPI_SIM_DIR, empty when it could not plant.
  std::function<std::string(const std::string& base, const std::string& data)> plant;
};

using R = zorpisim::StateFolderRefusal;

bool Link(const std::string& target, const std::string& link) {
  return ::symlink(target.c_str(), link.c_str()) == 0;
}

// Only root can give a folder or a link to another user.
bool GiveAway(const std::string& path) {
  const uid_t other = 65534;
  return ::lchown(path.c_str(), other, other) == 0;
}

const SimDirCase kSimDirCases[] = {
    {"the data directory", R::DataDirectory, [](auto&, auto& data) { return data; }},
    {"a folder not made yet in the data directory", R::None,
     [](auto&, auto& data) { return data + "/sim"; }},
    {"a private folder in the data directory", R::None,
     [](auto&, auto& data) { return MakeDir(data + "/sim", 0700) ? data + "/sim" : ""; }},
    {"a link to the data directory", R::DataDirectory,
     [](auto& base, auto& data) { return Link(data, base + "/sim") ? base + "/sim" : ""; }},
    {"a group-writable folder", R::NotPrivate,
     [](auto& base, auto&) { return MakeDir(base + "/sim", 0770) ? base + "/sim" : ""; }},
    {"a private folder in a group-writable folder", R::OthersOnTheWay,
     [](auto& base, auto&) {
       return MakeDir(base + "/grupa", 0770) && MakeDir(base + "/grupa/sim", 0700)
                  ? base + "/grupa/sim"
                  : "";
     }},
    {"a folder below a group-writable one further up", R::OthersOnTheWay,
     [](auto& base, auto&) {
       return MakeDir(base + "/grupa/moj/sim", 0700) &&
                      ::chmod((base + "/grupa").c_str(), 0770) == 0
                  ? base + "/grupa/moj/sim"
                  : "";
     }},
    {"a private folder in a folder all may write in without the sticky bit", R::OthersOnTheWay,
     [](auto& base, auto&) {
       return MakeDir(base + "/wszyscy", 0777) && MakeDir(base + "/wszyscy/sim", 0700)
                  ? base + "/wszyscy/sim"
                  : "";
     }},
    {"a link to a group-writable folder", R::NotPrivate,
     [](auto& base, auto&) {
       return MakeDir(base + "/grupa", 0770) && Link(base + "/grupa", base + "/sim") ? base + "/sim"
                                                                                     : "";
     }},
    {"a file", R::NotAFolder,
     [](auto& base, auto&) {
       std::FILE* f = std::fopen((base + "/sim").c_str(), "w");
       return f && std::fclose(f) == 0 ? base + "/sim" : "";
     }},
    // As the tests' own folders: made private in the sticky shared temporary directory.
    {"a private folder in a sticky folder all may write in", R::None,
     [](auto& base, auto&) {
       return MakeDir(base + "/wspolny", 01777) && MakeDir(base + "/wspolny/sim", 0700)
                  ? base + "/wspolny/sim"
                  : "";
     }},
    {"a link of the user's own to a private folder", R::None,
     [](auto& base, auto&) {
       return MakeDir(base + "/cel", 0700) && Link("cel", base + "/sim") ? base + "/sim" : "";
     }},
    {"a folder not made yet, named through a folder and back", R::None,
     [](auto& base, auto&) {
       return MakeDir(base + "/moj", 0700) ? base + "/moj/../nowy/sim" : "";
     }},
};

// Another user could swap a folder of its way for a link, as that user did in a folder of theirs.
const SimDirCase kOtherUserCases[] = {
    {"a folder not made yet in another user's folder", R::OthersOnTheWay,
     [](auto& base, auto&) {
       return MakeDir(base + "/cudzy", 0755) && GiveAway(base + "/cudzy") ? base + "/cudzy/sim"
                                                                          : "";
     }},
    {"a private folder in another user's folder", R::OthersOnTheWay,
     [](auto& base, auto&) {
       return MakeDir(base + "/cudzy/sim", 0700) && GiveAway(base + "/cudzy") ? base + "/cudzy/sim"
                                                                              : "";
     }},
    {"another user's private folder", R::NotPrivate,
     [](auto& base, auto&) {
       return MakeDir(base + "/sim", 0700) && GiveAway(base + "/sim") ? base + "/sim" : "";
     }},
    {"a link another user swapped in, in a folder of theirs", R::OthersOnTheWay,
     [](auto& base, auto&) {
       return MakeDir(base + "/cel", 0700) && MakeDir(base + "/cudzy", 0755) &&
                      Link(base + "/cel", base + "/cudzy/sim") && GiveAway(base + "/cudzy")
                  ? base + "/cudzy/sim"
                  : "";
     }},
    {"a link another user planted in a sticky folder", R::NotPrivate,
     [](auto& base, auto&) {
       return MakeDir(base + "/cel", 0700) && MakeDir(base + "/wspolny", 01777) &&
                      Link(base + "/cel", base + "/wspolny/sim") && GiveAway(base + "/wspolny/sim")
                  ? base + "/wspolny/sim"
                  : "";
     }},
    {"a link of the user's own to a folder in another user's folder", R::OthersOnTheWay,
     [](auto& base, auto&) {
       return MakeDir(base + "/cudzy/cel", 0700) && GiveAway(base + "/cudzy") &&
                      Link(base + "/cudzy/cel", base + "/sim")
                  ? base + "/sim"
                  : "";
     }},
};

void StateFolderTest::expectSimDirs(std::span<const SimDirCase> cases) {
  for (size_t i = 0; i < cases.size(); ++i) {
    const SimDirCase& c = cases[i];
    SCOPED_TRACE(c.name);
    const std::string folder = base() + "/" + std::to_string(i);
    ASSERT_TRUE(std::filesystem::create_directories(folder));
    const std::string dir = c.plant(folder, dataDir());
    ASSERT_FALSE(dir.empty());
    const auto before = Tree(folder);
    auto dataBefore = Tree(dataDir());
    EnvVar e("ZORPI_SIM_DIR", dir.c_str());
    // The library tells the program the folder and why it is refused.
    std::array<char, 4096> told{};
    EXPECT_EQ(_FolderStanuSymulatora(told.data()), static_cast<uint8_t>(c.refusal));
    EXPECT_EQ(std::string(told.data()), dir);
    if (c.refusal == R::None) {
      EXPECT_EQ(readGroups(), 0);
      EXPECT_TRUE(std::filesystem::exists(dir + "/COM1/register.ini"));
    } else {
      EXPECT_EQ(zorpisim::StateDir(), "");
      EXPECT_EQ(readGroups(), 62);
      EXPECT_EQ(Tree(folder), before);
      auto dataAfter = Tree(dataDir());
      for (auto* names : {&dataBefore, &dataAfter}) names->erase("raport.txt");
      EXPECT_EQ(dataAfter, dataBefore);
    }
    std::filesystem::remove_all(dataDir() + "/sim");
  }
}

TEST_F(StateFolderTest, AStateFolderOthersCouldReachIsRefusedAndNothingIsMade) {
  expectSimDirs(kSimDirCases);
}

TEST_F(StateFolderTest, AStateFolderAnotherUserCouldSwapIsRefusedAndNothingIsMade) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a folder to another user";
  expectSimDirs(kOtherUserCases);
}

// The root and the folders the system shares are never the register's, not even for root, who
// could write in them: nothing of the library's is made there.
TEST_F(StateFolderTest, TheRootAndTheSystemsFoldersAreNeverTheStateFolder) {
  for (const char* shared : {"/", "/usr", "/etc", "/var", "/tmp", "/var/tmp", "/dev", "/dev/shm",
                             "/proc", "/proc/self", "/sys/kernel"}) {
    SCOPED_TRACE(shared);
    const std::string dir = std::string(shared) == "/" ? "" : shared;
    const bool logThere = std::filesystem::exists(dir + "/calls.log", ignored_);
    const bool lockThere = std::filesystem::exists(dir + "/sim.ini.lock", ignored_);
    EnvVar e("ZORPI_SIM_DIR", shared);
    std::array<char, 4096> told{};
    const uint8_t refusal = _FolderStanuSymulatora(told.data());
    EXPECT_NE(refusal, static_cast<uint8_t>(R::None));
    // Root owns them all: only their place refuses them.
    if (::geteuid() == 0) {
      EXPECT_EQ(refusal, static_cast<uint8_t>(R::SystemFolder));
    }
    EXPECT_EQ(zorpisim::StateDir(), "");
    EXPECT_EQ(readGroups(), 62);
    EXPECT_EQ(std::filesystem::exists(dir + "/calls.log", ignored_), logThere);
    EXPECT_EQ(std::filesystem::exists(dir + "/sim.ini.lock", ignored_), lockThere);
    EXPECT_FALSE(std::filesystem::exists(dir + "/COM1", ignored_));
  }
}

// The folder is judged by what its path reaches: /proc/self/cwd follows the current directory and
// /proc/self/root leads to the root, so nothing through /proc, /sys or /dev is taken, reached
// directly or by a link. Root, who may write in every folder of the system, takes no folder that
// holds anything but the register's, whether the system's folders list names it or not, and
// makes none in a folder of the system (HOME=/). Nothing of the library's is made anywhere.
TEST_F(StateFolderTest, AStateFolderIsJudgedByWhatItsPathReaches) {
  ASSERT_TRUE(MakeDir(base() + "/moj", 0700));
  ASSERT_TRUE(MakeDir(base() + "/pelny", 0700));
  writeFile(base() + "/pelny/notatki.txt", "cudze\r\n");
  ASSERT_TRUE(Link("/proc/self/cwd", base() + "/do_katalogu"));
  const bool root = ::geteuid() == 0;
  struct Case {
    std::string dir, madeAt;  // madeAt: where a folder taken would have the library's files
    R refusal;
  };
  std::vector<Case> cases = {
      {"/proc/self/cwd/sub", dataDir() + "/sub", R::SystemFolder},
      {"/proc/self/cwd", dataDir(), R::SystemFolder},
      {"/proc/self/root" + base() + "/moj/sim", base() + "/moj/sim", R::SystemFolder},
      {base() + "/do_katalogu/sub", dataDir() + "/sub", R::SystemFolder},
      {"/dev/shm/marbolinex-sim", "/dev/shm/marbolinex-sim", R::SystemFolder},
      {base() + "/pelny", base() + "/pelny", root ? R::OthersFiles : R::None},
  };
  if (root)
    for (const char* system : {"/etc/ssh", "/usr/local/share", "/usr/include", "/var/backups"})
      if (std::filesystem::is_directory(system) && !std::filesystem::is_empty(system))
        cases.push_back({system, system, R::OthersFiles});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dir);
    const bool logThere = std::filesystem::exists(c.madeAt + "/calls.log", ignored_);
    EnvVar e("ZORPI_SIM_DIR", c.dir.c_str());
    std::array<char, 4096> told{};
    const uint8_t refusal = _FolderStanuSymulatora(told.data());
    EXPECT_EQ(refusal, static_cast<uint8_t>(c.refusal));
    EXPECT_EQ(std::string(told.data()), c.dir);
    // A call is made only where the folder is refused: one taken would be written in.
    if (c.refusal != R::None && refusal != 0) {
      EXPECT_EQ(readGroups(), 62);
      EXPECT_EQ(std::filesystem::exists(c.madeAt + "/calls.log", ignored_), logThere);
      EXPECT_FALSE(std::filesystem::exists(c.madeAt + "/sim.ini.lock", ignored_));
      EXPECT_FALSE(std::filesystem::exists(c.madeAt + "/COM1", ignored_));
    }
  }
  // HOME=/ names //.local/state/marbolinex-sim, which would be made in the root.
  EnvVar e1("ZORPI_SIM_DIR", nullptr);
  EnvVar e2("XDG_STATE_HOME", nullptr);
  EnvVar e3("HOME", "/");
  std::array<char, 4096> told{};
  const uint8_t refusal = _FolderStanuSymulatora(told.data());
  EXPECT_EQ(refusal, static_cast<uint8_t>(R::SystemFolder));
  EXPECT_EQ(std::string(told.data()), "//.local/state/marbolinex-sim");
  if (refusal != 0) {
    EXPECT_EQ(readGroups(), 62);
    EXPECT_FALSE(std::filesystem::exists("/.local/state/marbolinex-sim", ignored_));
  }
}

// A plain user whose home folder the user may not write in: the default state folder cannot be
// made there, and the library says so instead of taking it.
TEST_F(StateFolderTest, AStateFolderTheUserCannotMakeIsRefused) {
  ASSERT_TRUE(MakeDir(base() + "/dom", 0755));
  ASSERT_EQ(::chmod(startDir().c_str(), 0755), 0);
  JakoZwyklyUzytkownik(base(), [this] {
    ASSERT_EQ(::chmod((base() + "/dom").c_str(), 0555), 0);
    EnvVar e1("ZORPI_SIM_DIR", nullptr);
    EnvVar e2("XDG_STATE_HOME", nullptr);
    EnvVar e3("HOME", (base() + "/dom").c_str());
    std::array<char, 4096> told{};
    EXPECT_EQ(_FolderStanuSymulatora(told.data()), static_cast<uint8_t>(R::CannotMake));
    EXPECT_EQ(std::string(told.data()), base() + "/dom/.local/state/marbolinex-sim");
  });
  EXPECT_TRUE(std::filesystem::is_empty(base() + "/dom"));
}

// A desktop launcher starts the program in the home folder with nothing named: the home folder is
// the data directory and the default state folder lies inside it, as a folder of its own.
TEST_F(StateFolderTest, TheHomeFolderAsTheDataDirectoryKeepsTheDefaultStateFolder) {
  EnvVar e1("ZORPI_SIM_DIR", nullptr);
  EnvVar e2("XDG_STATE_HOME", nullptr);
  EnvVar e3("HOME", dataDir().c_str());
  const std::string expected = dataDir() + "/.local/state/marbolinex-sim";
  EXPECT_EQ(zorpisim::StateDir(), expected);
  EXPECT_EQ(readGroups(), 0);
  EXPECT_TRUE(std::filesystem::exists(expected + "/COM1/register.ini"));
  // The home folder is still not the state folder itself.
  EnvVar e4("ZORPI_SIM_DIR", dataDir().c_str());
  EXPECT_EQ(readGroups(), 62);
  EXPECT_FALSE(std::filesystem::exists(dataDir() + "/COM1"));
}

// With nothing naming a folder the library says so, with no folder.
TEST_F(StateFolderTest, NoFolderNamedIsToldAsSuch) {
  EnvVar e1("ZORPI_SIM_DIR", nullptr);
  EnvVar e2("XDG_STATE_HOME", nullptr);
  EnvVar e3("HOME", nullptr);
  std::array<char, 4096> told{};
  told[0] = 'x';
  EXPECT_EQ(_FolderStanuSymulatora(told.data()), static_cast<uint8_t>(R::NotNamed));
  EXPECT_EQ(std::string(told.data()), "");
  // A refused XDG_STATE_HOME is passed over; when HOME is refused too, HOME's folder is told.
  ASSERT_TRUE(MakeDir(base() + "/grupa", 0770));
  EnvVar e4("XDG_STATE_HOME", (base() + "/grupa").c_str());
  EXPECT_EQ(_FolderStanuSymulatora(told.data()), static_cast<uint8_t>(R::OthersOnTheWay));
  EXPECT_EQ(std::string(told.data()), base() + "/grupa/marbolinex-sim");
  EnvVar e5("HOME", "dom");
  EXPECT_EQ(_FolderStanuSymulatora(told.data()), static_cast<uint8_t>(R::Relative));
  EXPECT_EQ(std::string(told.data()), "dom/.local/state/marbolinex-sim");
}

// What the library tells of the folder and a call's result, with nothing made in the folder.
struct Told {
  R refusal;
  std::string folder;
  uint8_t result;
};

Told TellAndCall(const std::function<uint8_t()>& call) {
  const uint8_t result = call();
  std::array<char, 4096> told{};
  const auto refusal = static_cast<R>(_FolderStanuSymulatora(told.data()));
  return {refusal, told.data(), result};
}

// The folder is judged by trying it, as the file system answers: a read-only mount (which stops
// root too) and a folder at mode 0500 are refused with their reason at every call and nothing is
// made there; a register's folder the user cannot write in is refused the same way, and the
// library names that folder and why. The plain user's
// folders lie in the data directory, which is theirs for the part.
TEST_F(StateFolderTest, AStateFolderTheUserCannotWriteInIsRefusedWithItsReason) {
  ASSERT_TRUE(MakeDir(base() + "/zrodlo", 0700));
  ASSERT_TRUE(MakeDir(dataDir() + "/zrodlo", 0700));
  ASSERT_TRUE(MakeDir(dataDir() + "/zablokowany", 0700));
  ASSERT_TRUE(MakeDir(dataDir() + "/stan/COM1", 0700));
  ASSERT_EQ(::chmod(startDir().c_str(), 0755), 0);
  // Outside the data directory, which goes to the plain user: a read-only mount takes no owner.
  const std::string ro = startDir() + "/ro", roUser = startDir() + "/ro-uzytkownika";
  const Montowanie mount = Montowanie::TylkoDoOdczytu(base() + "/zrodlo", ro);
  const Montowanie mountUser = Montowanie::TylkoDoOdczytu(dataDir() + "/zrodlo", roUser);
  auto expectRefused = [this](const std::string& dir, R refusal) {
    SCOPED_TRACE(dir);
    EnvVar e("ZORPI_SIM_DIR", dir.c_str());
    const auto before = Tree(dir);
    for (int attempt = 1; attempt <= 2; ++attempt) {
      const Told told = TellAndCall([this] { return readGroups(); });
      EXPECT_EQ(told.refusal, refusal);
      EXPECT_EQ(told.folder, dir);
      EXPECT_EQ(told.result, 62);
    }
    EXPECT_EQ(zorpisim::StateDir(), "");
    EXPECT_EQ(Tree(dir), before);
  };
  if (mount.ok()) expectRefused(ro, R::ReadOnly);
  JakoZwyklyUzytkownik(dataDir(), [&] {
    ASSERT_EQ(::chmod((dataDir() + "/zablokowany").c_str(), 0500), 0);
    expectRefused(dataDir() + "/zablokowany", R::NotWritable);
    if (mountUser.ok()) expectRefused(roUser, R::ReadOnly);
    // The state folder stands, its register's folder is the user's at mode 0500.
    ASSERT_EQ(::chmod((dataDir() + "/stan/COM1").c_str(), 0500), 0);
    EnvVar e("ZORPI_SIM_DIR", (dataDir() + "/stan").c_str());
    for (int attempt = 1; attempt <= 2; ++attempt) {
      const Told told = TellAndCall([this] { return readGroups(); });
      EXPECT_EQ(told.refusal, R::NotWritable);
      EXPECT_EQ(told.folder, dataDir() + "/stan/COM1");
      EXPECT_EQ(told.result, 62);
    }
    EXPECT_TRUE(std::filesystem::is_empty(dataDir() + "/stan/COM1"));
  });
  if (!mount.ok()) GTEST_SKIP() << "a read-only mount needs root to be made";
}

// A folder taken whose disk fills: the call fails as a write that failed (17), and the library
// names the register's folder and the want of room; the next call that gets its room forgets it.
TEST_F(StateFolderTest, AFullStateFolderIsToldWithTheFolder) {
  struct Case {
    const char* name;
    // Fills the folder's disk for the call; false when it cannot here.
    std::function<bool(const std::string& dir, const std::function<void()>& call)> full;
  };
  const Case cases[] = {
      {"a file-size limit",
       [](const std::string&, const std::function<void()>& call) {
         FileSizeLimit limit(100);  // raport.txt fits, register.ini does not
         call();
         return true;
       }},
      {"a full disk",
       [](const std::string& dir, const std::function<void()>& call) {
         const Montowanie disk = Montowanie::MalyDysk(dir, "64k", 16);
         if (!disk.ok()) return false;
         // The library's own log takes the room.
         std::FILE* f = std::fopen((dir + "/calls.log").c_str(), "w");
         if (!f) return false;
         const std::string chunk(4096, 'x');
         while (std::fwrite(chunk.data(), 1, chunk.size(), f) == chunk.size()) {
         }
         std::fclose(f);
         call();
         return true;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = base() + "/" + c.name;
    ASSERT_TRUE(MakeDir(dir, 0700));
    EnvVar e("ZORPI_SIM_DIR", dir.c_str());
    Told told{};
    const bool tried = c.full(dir, [&] { told = TellAndCall([this] { return readGroups(); }); });
    if (!tried) {
      std::cout << "not tried here (mounting needs root): " << c.name << "\n";
      continue;
    }
    EXPECT_EQ(told.result, 17);
    EXPECT_EQ(told.refusal, R::NoRoom);
    EXPECT_EQ(told.folder, dir + "/COM1");
    told = TellAndCall([this] { return readGroups(); });
    EXPECT_EQ(told.result, 0);
    EXPECT_EQ(told.refusal, R::None);
    EXPECT_EQ(told.folder, dir);
  }
}

// Root may write in every folder of the system: a state folder not made yet is made only below
// root's home folder or in the temporary directory, never inside a folder of the system's,
// listed or not; nothing is made there.
TEST_F(StateFolderTest, RootMakesNoStateFolderInsideTheSystemsFolders) {
  for (const char* system : {"/etc/ssh", "/usr/share/doc", "/var/backups", "/usr/include"}) {
    const std::string made = std::string(system) + "/marbolinex-sim-test";
    if (!std::filesystem::is_directory(system) || std::filesystem::exists(made, ignored_)) continue;
    for (const std::string& dir : {std::string(system) + "/marbolinex-sim-test",
                                   std::string(system) + "/marbolinex-sim-test/stan"}) {
      SCOPED_TRACE(dir);
      EnvVar e("ZORPI_SIM_DIR", dir.c_str());
      std::array<char, 4096> told{};
      const auto refusal = static_cast<R>(_FolderStanuSymulatora(told.data()));
      EXPECT_EQ(refusal, ::geteuid() == 0 ? R::OutsideRootsOwn : R::CannotMake);
      EXPECT_EQ(std::string(told.data()), dir);
      EXPECT_EQ(readGroups(), 62);
      EXPECT_FALSE(std::filesystem::exists(made, ignored_));
      std::filesystem::remove_all(made, ignored_);  // what a faulty library made
    }
  }
}

// A register's folder that is a link (COM1 to a folder of its own elsewhere) is the register's
// for every call once the library has kept the register's memory there, also for root, who takes
// no folder holding anything else; a folder the link leads to that holds another file is refused.
TEST_F(StateFolderTest, ARegistersFolderThatIsALinkStaysTheRegistersOwn) {
  const std::string stan = base() + "/stan", kasa = base() + "/kasa1", obcy = base() + "/obcy";
  ASSERT_TRUE(MakeDir(stan, 0700));
  ASSERT_TRUE(MakeDir(kasa, 0700));
  ASSERT_TRUE(MakeDir(obcy, 0700));
  writeFile(obcy + "/id_rsa", "cudzy klucz\r\n");
  EnvVar e("ZORPI_SIM_DIR", stan.c_str());
  ASSERT_TRUE(Link(kasa, stan + "/COM1"));
  for (int raz = 1; raz <= 3; ++raz) {
    SCOPED_TRACE("call " + std::to_string(raz));
    EXPECT_EQ(readGroups(), 0);
    std::array<char, 4096> told{};
    EXPECT_EQ(_FolderStanuSymulatora(told.data()), 0);
  }
  EXPECT_TRUE(std::filesystem::exists(kasa + "/register.ini"));
  ASSERT_TRUE(std::filesystem::remove(stan + "/COM1"));
  ASSERT_TRUE(Link(obcy, stan + "/COM1"));
  const auto before = Tree(obcy);
  const bool root = ::geteuid() == 0;
  EXPECT_EQ(readGroups() == 0, !root);
  if (root) {
    EXPECT_EQ(Tree(obcy), before);
  }
}

}  // namespace
