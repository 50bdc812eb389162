// Sets killed at each step in the layouts a shop may have: two data directories whose files are
// links into one another or into a shared folder (with a second save over the same files that
// fails), a note cut short at every byte, emptied or replaced by a link after each rename, and a
// file the user changed after the kill. The start ends every set whole, old or new, keeps the
// user's newer file, and where its note proves nothing keeps every file and says so.
#include <gtest/gtest.h>
#include <sys/stat.h>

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

}  // namespace fileset_layouts
