// Sets killed at each step in the layouts a shop may have: two data directories whose files are
// links into one another or into a shared folder (with a second save over the same files that
// fails), a note cut short at every byte, emptied or replaced by a link after each rename, and a
// file the user changed after the kill. The start ends every set whole, old or new, keeps the
// user's newer file, and where its note proves nothing keeps every file and says so.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/fileset_note.h"
#include "tests/platform/fileset_support.h"

namespace fileset_layouts {

class FileSetLayouts : public FileSetTest {
 protected:
  // A second data directory in the start directory whose files named in `linked` are links to
  // the files of that name in `to`; the others are its own, of the old bytes.
  std::string linkedDirectory(const char* name, const std::string& to,
                              const std::vector<std::string>& linked) {
    const std::string dir = startDir() + "/" + name;
    EXPECT_TRUE(std::filesystem::create_directory(dir));
    for (const auto& [file, bytes] : kOld) {
      if (std::find(linked.begin(), linked.end(), file) != linked.end()) {
        EXPECT_EQ(::symlink((to + "/" + file).c_str(), (dir + "/" + file).c_str()), 0);
      } else {
        EXPECT_TRUE(ReplaceNativeFile(dir + "/" + file, bytes, 0));
      }
    }
    return dir;
  }
  // Every file of the set in dir back to its old bytes.
  static void resetSet(const std::string& dir) {
    for (const auto& [name, bytes] : kOld)
      if (SetNow(dir)[name] != bytes) {
        ASSERT_TRUE(ReplaceNativeFile(dir + "/" + name, bytes, 0));
      }
  }
  static bool whole(const std::string& dir) {
    const auto now = SetNow(dir);
    return now == AsMap(kOld) || now == AsMap(kNew);
  }
};

// The set's note in the current directory, if one is there.
std::string NoteHere() {
  for (const std::string& name : Leftovers(".")) {
    std::string kind;
    if (ParseOwnFileName(name, nullptr, &kind) && IsSetNoteKind(kind)) return name;
  }
  return {};
}

// B's TOWARY.TXT and wiaz.txt are links into A (two registers sharing one goods file): B's set
// killed at each step, of a write and of its roll-back; A starts first, then B. A's start leaves
// B's files beside its own alone, and B's start ends B's set whole.
TEST_F(FileSetLayouts, ADirectoryWhoseFilesAreLinksIntoAnotherKeepsItsSet) {
  const std::string a = dataDir();
  const std::string b = linkedDirectory("kasaB", a, {"TOWARY.TXT", "wiaz.txt"});
  for (const bool goesBack : {false, true}) {
    SCOPED_TRACE(goesBack ? "a roll-back killed" : "a write killed");
    resetSet(b);
    if (goesBack && !SetImmutable(b + "/twaga.txt", true)) {
      std::cout << "skipped (needs the immutable flag): roll-back\n";
      continue;
    }
    int kills = 0;
    for (int n = 1;; ++n) {
      resetSet(b);
      std::filesystem::current_path(b);
      const bool killed = KilledAt(n, [] { ReplaceFileSet(kNew); });
      std::filesystem::current_path(a);
      if (!killed) break;
      ++kills;
      RemoveStaleTemporaries(a);
      RemoveStaleTemporaries(b);
      EXPECT_TRUE(whole(b)) << "step " << n;
      EXPECT_EQ(Leftovers(a), std::vector<std::string>{}) << "step " << n;
      EXPECT_EQ(Leftovers(b), std::vector<std::string>{}) << "step " << n;
    }
    if (goesBack) SetImmutable(b + "/twaga.txt", false);
    EXPECT_GT(kills, 10);
  }
}

// A and B link TOWARY.TXT and wiaz.txt into one shared folder. A is killed at each step; B's save
// over the same files then fails at its second file (a full disk); A's start still ends A's set
// whole.
TEST_F(FileSetLayouts, ASecondSaveOverSharedFilesLeavesTheFirstsSet) {
  const std::string shared = startDir() + "/wspolne";
  ASSERT_TRUE(std::filesystem::create_directory(shared));
  for (const auto& [name, bytes] : kOld)
    ASSERT_TRUE(ReplaceNativeFile(shared + "/" + name, bytes, 0));
  const std::string a = linkedDirectory("kasaA", shared, {"TOWARY.TXT", "wiaz.txt"});
  const std::string b = linkedDirectory("kasaB", shared, {"TOWARY.TXT", "wiaz.txt"});
  int kills = 0;
  for (int n = 1;; ++n) {
    resetSet(a);
    resetSet(b);
    std::filesystem::current_path(a);
    const bool killed = KilledAt(n, [] { ReplaceFileSet(kNew); });
    if (!killed) break;
    ++kills;
    std::filesystem::current_path(b);
    {
      // The disk fills after B's first file: B has begun on the second.
      FileSizeLimit full(kNew[0].second.size() + 1);
      EXPECT_NE(ReplaceFileSet(kNew), "") << "step " << n;
    }
    std::filesystem::current_path(dataDir());
    RemoveStaleTemporaries(a);
    EXPECT_TRUE(whole(a)) << "step " << n;
    RemoveStaleTemporaries(b);
    for (const std::string& dir : {a, b, shared})
      EXPECT_EQ(Leftovers(dir), std::vector<std::string>{}) << dir << ", step " << n;
  }
  std::filesystem::current_path(dataDir());
  EXPECT_GT(kills, 10);
}

// Killed at each step after a file is in place; then its note is cut short (a power cut on a
// medium that does not honour flushes), emptied, or replaced by a link to its text. The
// start then keeps every file of the set, the old copies with them, and names the set; or, where
// nothing of it is left but its note, the set is whole.
TEST_F(FileSetLayouts, ANoteCutShortKeepsTheOldCopiesOfFilesInPlace) {
  linkWiaz();
  int placed = 0;
  for (int n = 1;; ++n) {
    resetSet(".");
    for (const std::string& left : Leftovers(".")) std::filesystem::remove(left);
    if (!KilledAt(n, [] { ReplaceFileSet(kNew); })) break;
    const std::string note = NoteHere();
    if (note.empty() || SetNow() == AsMap(kOld)) {
      RemoveStaleTemporaries(".");
      continue;
    }
    ++placed;
    std::string text;
    ASSERT_TRUE(ReadFileBytes(note, text));
    const auto check = [&](const std::string& how) {
      const auto here = EntriesOf("."), outside = EntriesOf(startDir());
      const TUnendedSets unended = RemoveStaleTemporaries(".");
      if (whole(".") && Leftovers(".").size() <= 1) return;  // only the link under the note's name
      EXPECT_EQ(EntriesOf("."), here) << how << ", step " << n;
      EXPECT_EQ(EntriesOf(startDir()), outside) << how << ", step " << n;
      EXPECT_EQ(unended.size(), 1u) << how << ", step " << n;
    };
    // Cut at every byte after the first rename; emptied, cut in two and cut before its last byte
    // after every other step.
    for (size_t cut = 0; cut < text.size(); ++cut) {
      if (placed > 1 && cut != 0 && cut != text.size() / 2 && cut != text.size() - 1) continue;
      Plant(note, text.substr(0, cut));
      check("cut at " + std::to_string(cut));
    }
    std::filesystem::remove(note);
    Plant(startDir() + "/notatka", text);
    ASSERT_EQ(::symlink((startDir() + "/notatka").c_str(), note.c_str()), 0);
    check("a link");
    std::filesystem::remove(note);
    std::filesystem::remove(startDir() + "/notatka");
    for (const std::string& left : Leftovers(startDir()))
      std::filesystem::remove(startDir() + "/" + left);
  }
  EXPECT_GT(placed, 2);
}

// Killed at each step, then twaga.txt changed by the user (in place, or saved anew by an editor)
// before the start: the user's bytes stay, the others are all old or all new, nothing is left.
TEST_F(FileSetLayouts, AFileTheUserChangedAfterTheKillIsNeverOverwritten) {
  linkWiaz();
  const std::string users = "#1\r\n#\r\n#\r\n$00001\t00777\r\n$00002\t00001\r\n";
  int kills = 0;
  for (const bool inPlace : {true, false}) {
    SCOPED_TRACE(inPlace ? "changed in place" : "saved anew");
    for (int n = 1;; ++n) {
      resetSet(".");
      if (!KilledAt(n, [] { ReplaceFileSet(kNew); })) break;
      ++kills;
      if (inPlace) {
        Plant("twaga.txt", users);
      } else {
        Plant("twaga.edytor", users);
        std::filesystem::rename("twaga.edytor", "twaga.txt");
      }
      RemoveStaleTemporaries(".");
      const auto now = SetNow();
      EXPECT_EQ(now.at("twaga.txt"), users) << "step " << n;
      EXPECT_TRUE(
          (now.at("TOWARY.TXT") == kOld[0].second && now.at("wiaz.txt") == kOld[1].second) ||
          (now.at("TOWARY.TXT") == kNew[0].second && now.at("wiaz.txt") == kNew[1].second))
          << "step " << n;
      EXPECT_EQ(Leftovers("."), std::vector<std::string>{}) << "step " << n;
      EXPECT_EQ(Leftovers(startDir()), std::vector<std::string>{}) << "step " << n;
    }
  }
  EXPECT_GT(kills, 20);
}

// A file put aside while a run writes its name anew (the goods send's file the user cannot read),
// killed at each step: the next start puts the user's bytes back under the name, unless the run
// had ended and dropped them, and nothing of the program's own is left.
TEST_F(FileSetLayouts, AFilePutAsideComesBackAtTheNextStart) {
  linkWiaz();
  for (const bool succeeds : {false, true}) {
    SCOPED_TRACE(succeeds ? "the run succeeds" : "the run gives it back");
    int kills = 0;
    for (int n = 1;; ++n) {
      resetSet(".");
      const bool killed = KilledAt(n, [succeeds] {
        TFileAside aside;
        if (!aside.PutAside("wiaz.txt") || !ReplaceFileBytes("wiaz.txt", kNew[1].second)) return;
        if (succeeds) aside.Drop();
      });
      if (!killed) break;
      ++kills;
      EXPECT_EQ(RemoveStaleTemporaries("."), TUnendedSets{}) << "step " << n;
      const std::string now = SetNow()["wiaz.txt"];
      EXPECT_TRUE(now == kOld[1].second || (succeeds && now == kNew[1].second)) << "step " << n;
      EXPECT_TRUE(IsLink("wiaz.txt")) << "step " << n;
      EXPECT_EQ(Leftovers("."), std::vector<std::string>{}) << "step " << n;
      // A new file of the run's own one-step write beside the file outside is for the next
      // write of that file to clear.
      auto outside = Leftovers(startDir());
      std::erase_if(outside, [](const std::string& name) { return name.ends_with(".tmp"); });
      EXPECT_EQ(outside, std::vector<std::string>{}) << "step " << n;
    }
    EXPECT_GT(kills, 3);
    EXPECT_EQ(SetNow()["wiaz.txt"], succeeds ? kNew[1].second : kOld[1].second);
  }
}

// Runs a program of the system (cp, tar) with its output thrown away: whether it succeeded.
bool RunProgram(std::vector<std::string> args) {
  const pid_t child = ::fork();
  if (child == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Whether the program's new files or old files' second names are in a folder.
bool SetsFilesIn(const std::string& dir) {
  for (const std::string& name : Leftovers(dir)) {
    std::string kind;
    if (ParseOwnFileName(name, nullptr, &kind) && (kind == "new" || kind == "old")) return true;
  }
  return false;
}

// What every start after a kill must end with: the set whole, old or new, and nothing of the
// program's own left; or, told to the user, every file of the directory (and outside it) as it
// was before the start.
struct TBefore {
  std::map<std::string, std::string> here, outside;
};
TBefore Before(const std::string& dir, const std::string& outside) {
  return {EntriesOf(dir), EntriesOf(outside)};
}
void ExpectWholeOrTold(const std::string& dir, const std::string& outside, const TBefore& before,
                       const TUnendedSets& told, const std::string& how) {
  if (told.empty()) {
    const auto now = SetNow(dir);
    EXPECT_TRUE(now == AsMap(kOld) || now == AsMap(kNew)) << how;
    EXPECT_EQ(Leftovers(dir), std::vector<std::string>{}) << how;
    EXPECT_EQ(Leftovers(outside), std::vector<std::string>{}) << how;
  } else {
    EXPECT_EQ(EntriesOf(dir), before.here) << how;
    EXPECT_EQ(EntriesOf(outside), before.outside) << how;
  }
}

// Killed at each step, then the data directory copied as a user would: with cp -a and through
// tar, which keep a file and its old copy one file under new inodes, and by a copy that makes
// each name a file of its own. The start in the copy proves the set by its bytes, or keeps every
// file and says so: never a set left part new without a word.
TEST_F(FileSetLayouts, ADirectoryCopiedAfterAKillIsProvedByItsBytesOrKeptAndTold) {
  const std::string kasa = dataDir() + "/kasa", kopia = dataDir() + "/kopia",
                    archiwum = startDir() + "/kasa.tar";
  ASSERT_TRUE(std::filesystem::create_directory(kasa));
  const std::pair<const char*, std::function<bool()>> copies[] = {
      {"cp -a",
       [&] {
         return RunProgram({"cp", "-a", kasa, kopia});
       }},
      {"tar",
       [&] {
         return RunProgram({"tar", "-C", kasa, "-cf", archiwum, "."}) &&
                std::filesystem::create_directory(kopia) &&
                RunProgram({"tar", "-C", kopia, "-xf", archiwum});
       }},
      {"a copy of each name",
       [&] {
         std::filesystem::copy(kasa, kopia, std::filesystem::copy_options::recursive);
         return true;
       }},
  };
  int proved = 0, told = 0;
  for (int n = 1;; ++n) {
    for (const std::string& left : Leftovers(kasa)) std::filesystem::remove(kasa + "/" + left);
    resetSet(kasa);
    std::filesystem::current_path(kasa);
    const bool killed = KilledAt(n, [] { ReplaceFileSet(kNew); });
    std::filesystem::current_path(dataDir());
    if (!killed) break;
    for (const auto& [how, copy] : copies) {
      std::filesystem::remove_all(kopia);
      ASSERT_TRUE(copy()) << how;
      const TBefore before = Before(kopia, startDir());
      const TUnendedSets unended = RemoveStaleTemporaries(kopia);
      ExpectWholeOrTold(kopia, startDir(), before, unended, how + (", step " + std::to_string(n)));
      ++(unended.empty() ? proved : told);
    }
  }
  EXPECT_GT(proved, 20);
}

// Killed at each step, then the set's note deleted (a cleaner of hidden files, a copy that skips
// them): the new files and old copies left are a set's trace, kept and told of by the files they
// belong to.
TEST_F(FileSetLayouts, ASetWhoseNoteIsGoneIsKeptAndTold) {
  linkWiaz();
  int traces = 0;
  for (int n = 1;; ++n) {
    resetSet(".");
    for (const std::string& dir : {Cwd(), startDir()})
      for (const std::string& left : Leftovers(dir)) std::filesystem::remove(dir + "/" + left);
    if (!KilledAt(n, [] { ReplaceFileSet(kNew); })) break;
    if (const std::string note = NoteHere(); !note.empty()) std::filesystem::remove(note);
    const bool trace = SetsFilesIn(".") || SetsFilesIn(startDir());
    const TBefore before = Before(".", startDir());
    const TUnendedSets unended = RemoveStaleTemporaries(".");
    ExpectWholeOrTold(".", startDir(), before, unended, "step " + std::to_string(n));
    if (!trace) continue;
    ++traces;
    ASSERT_EQ(unended.size(), 1u) << "step " << n;
    EXPECT_FALSE(unended[0].whole) << "step " << n;
    EXPECT_FALSE(unended[0].names.empty()) << "step " << n;
    // Told again at every start until the user has seen to them.
    EXPECT_EQ(RemoveStaleTemporaries(".").size(), 1u) << "step " << n;
  }
  EXPECT_GT(traces, 10);
}

// The goods send's file put aside, the run killed at each step, then the user saves the file
// anew: the user's bytes stay under the name; the bytes put aside come back only over the file
// the run itself left there, else they are kept and told of, as a set of that one file.
TEST_F(FileSetLayouts, AFileTheUserSavedAtANamePutAsideIsKept) {
  linkWiaz();
  const std::string users = "#1\r\n#\r\n#\r\n$00009\t00009\r\n";
  int kept = 0;
  for (const bool succeeds : {false, true}) {
    SCOPED_TRACE(succeeds ? "the run succeeds" : "the run gives it back");
    for (int n = 1;; ++n) {
      resetSet(".");
      for (const std::string& dir : {Cwd(), startDir()})
        for (const std::string& left : Leftovers(dir)) std::filesystem::remove(dir + "/" + left);
      const bool killed = KilledAt(n, [succeeds] {
        TFileAside aside;
        if (!aside.PutAside("wiaz.txt") || !ReplaceFileBytes("wiaz.txt", kNew[1].second)) return;
        if (succeeds) aside.Drop();
      });
      if (!killed) break;
      ASSERT_TRUE(ReplaceFileBytes("wiaz.txt", users));
      const TBefore before = Before(".", startDir());
      const TUnendedSets unended = RemoveStaleTemporaries(".");
      EXPECT_EQ(SetNow()["wiaz.txt"], users) << "step " << n;
      EXPECT_TRUE(IsLink("wiaz.txt")) << "step " << n;
      if (unended.empty()) {
        EXPECT_EQ(Leftovers("."), std::vector<std::string>{}) << "step " << n;
        continue;
      }
      ++kept;
      EXPECT_EQ(unended, (TUnendedSets{{{"wiaz.txt"}, true, {}}})) << "step " << n;
      EXPECT_EQ(EntriesOf("."), before.here) << "step " << n;
      EXPECT_EQ(EntriesOf(startDir()), before.outside) << "step " << n;
    }
  }
  EXPECT_GT(kept, 2);
}

// Killed at each step, then a file of the set rewritten in place with its size and modification
// time put back (touch -r, a sync tool, an archive): the change time tells, and the user's bytes
// are never overwritten.
TEST_F(FileSetLayouts, AFileRewrittenInPlaceWithItsTimePutBackIsNeverOverwritten) {
  int kills = 0;
  for (int n = 1;; ++n) {
    resetSet(".");
    for (const std::string& left : Leftovers(".")) std::filesystem::remove(left);
    if (!KilledAt(n, [] { ReplaceFileSet(kNew); })) break;
    ++kills;
    std::string users = SetNow()["twaga.txt"];
    users[users.size() - 3] = users[users.size() - 3] == '7' ? '8' : '7';
    struct stat st;
    ASSERT_EQ(::stat("twaga.txt", &st), 0);
    const int fd = ::open("twaga.txt", O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, users.data(), users.size(), 0), static_cast<ssize_t>(users.size()));
    const timespec times[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(::futimens(fd, times), 0);
    ::close(fd);
    const TBefore before = Before(".", startDir());
    const TUnendedSets unended = RemoveStaleTemporaries(".");
    EXPECT_EQ(SetNow()["twaga.txt"], users) << "step " << n;
    if (unended.empty()) {
      const auto now = SetNow();
      EXPECT_TRUE(
          (now.at("TOWARY.TXT") == kOld[0].second && now.at("wiaz.txt") == kOld[1].second) ||
          (now.at("TOWARY.TXT") == kNew[0].second && now.at("wiaz.txt") == kNew[1].second))
          << "step " << n;
      EXPECT_EQ(Leftovers("."), std::vector<std::string>{}) << "step " << n;
    } else {
      EXPECT_EQ(EntriesOf("."), before.here) << "step " << n;
    }
  }
  EXPECT_GT(kills, 10);
}

}  // namespace fileset_layouts
