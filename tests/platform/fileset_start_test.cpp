// The start ends a set a killed program left only as far as its note proves: finished when every
// new file checks out, else put back file by file where an old file of the recorded bytes is
// there; a damaged, planted or held note deletes or replaces no user's file, and another data
// directory's set (through a shared linked file or a link to that directory) stays untouched. A
// data directory moved or copied after a kill still ends its set.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/fileset_note.h"
#include "tests/platform/fileset_support.h"

namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Planted {
  std::string note;
  std::vector<TSetNoteEntry> entries;
  std::vector<std::string> temps, olds;
};

// What a writer of kNew in the current directory leaves when killed after putting the first
// `installed` files in place: its whole note, a new file for each of the others and a second name
// of every old file.
Planted PlantKilledSet(size_t installed) {
  Planted p;
  p.note = OwnFileName(Cwd() + "/TOWARY.TXT", "set");
  for (size_t i = 0; i < kNew.size(); ++i) {
    const std::string here = Cwd() + "/" + kNew[i].first, target = FinalTarget(here);
    const std::string temp = OwnFileLike(target, p.note, "new"), old = OwnFileOfKind(temp, "old");
    Plant(temp, kNew[i].second);
    struct stat st;
    EXPECT_EQ(::lstat(temp.c_str(), &st), 0);
    EXPECT_EQ(::link(target.c_str(), old.c_str()), 0);
    p.entries.push_back({kNew[i].first, target == here ? "" : target, BaseOf(temp),
                         SetNoteSum(kNew[i].second), st.st_ino, SetNoteFileId(old)});
    if (i < installed) {
      EXPECT_EQ(::rename(temp.c_str(), target.c_str()), 0);
    }
    p.temps.push_back(temp);
    p.olds.push_back(old);
  }
  Plant(p.note, SetNote(p.entries));
  return p;
}

// The note written anew with its entries changed, whole as a writer would leave it.
void Rewrite(Planted& p, const std::function<void(std::vector<TSetNoteEntry>&)>& change) {
  change(p.entries);
  Plant(p.note, SetNote(p.entries));
}

using FileSetStartTest = FileSetTest;

TEST_F(FileSetStartTest, TheStartEndsASetOnlyAsFarAsItsNoteProves) {
  linkWiaz();
  const Files mixed = {kNew[0], kOld[1], kOld[2]};
  struct Case {
    const char* name;
    size_t installed;
    std::function<void(Planted&)> damage;
    const Files* after;  // nullptr: nothing at all changed, the note kept
  };
  const auto none = [](Planted&) {};
  const Case cases[] = {
      {"whole, none in place yet", 0, none, &kNew},
      {"whole, one in place", 1, none, &kNew},
      {"whole, all in place", 3, none, &kNew},
      {"cut short", 0,
       [](Planted& p) {
         const std::string text = Slurp(p.note);
         Plant(p.note, text.substr(0, text.rfind("end ")));
       },
       &kOld},
      {"a new file missing", 0, [](Planted& p) { std::filesystem::remove(p.temps[1]); }, &kOld},
      {"a new file of other bytes, one in place", 1,
       [](Planted& p) { Plant(p.temps[2], kNew[2].second + "x"); }, &kOld},
      {"two in place, the third's new file missing", 2,
       [](Planted& p) { std::filesystem::remove(p.temps[2]); }, &kOld},
      {"the set was going back", 3,
       [](Planted& p) {
         std::filesystem::rename(p.note, OwnFileOfKind(p.note, "back"));
         p.note = OwnFileOfKind(p.note, "back");
       },
       &kOld},
      // Put back only when the old file is what the note recorded.
      {"an old file of other bytes than recorded", 1,
       [](Planted& p) {
         std::filesystem::remove(p.temps[1]);
         std::filesystem::remove(p.olds[0]);
         Plant(p.olds[0], "inne");
       },
       nullptr},
      // The note says the file was not there, but the file there is not the set's own.
      {"a file the set did not make", 1,
       [](Planted& p) {
         std::filesystem::remove(p.temps[1]);
         Rewrite(p, [](auto& e) {
           e[0].oldId.clear();
           e[0].inode += 1;
         });
       },
       &mixed},
      {"planted bytes beside the file a link leads to", 0,
       [](Planted& p) {
         std::filesystem::remove(p.temps[1]);
         std::filesystem::remove(p.temps[2]);
         std::filesystem::remove(p.olds[1]);
         Plant(p.olds[1], "podrzucone");
         Rewrite(p, [&](auto& e) {
           e[1].sum = SetNoteSum(kOld[1].second);
           e[1].oldId = SetNoteFileId(p.olds[1]);
         });
       },
       // The file there is not the set's: it stays, and the set with it, to be told.
       nullptr},
      {"a line missing", 1,
       [](Planted& p) {
         std::string text = Slurp(p.note);
         const size_t line = text.find("\nf ") + 1;
         Plant(p.note, text.erase(line, text.find('\n', line) + 1 - line));
       },
       nullptr},
      {"a line more", 1,
       [](Planted& p) {
         std::string text = Slurp(p.note);
         const size_t line = text.find("\np ") + 1;
         Plant(p.note, text.insert(line, text.substr(line, text.find('\n', line) + 1 - line)));
       },
       nullptr},
      {"a name through ../", 0,
       [&](Planted& p) {
         const std::string up = "../" + std::filesystem::path(dataDir()).filename().string();
         Rewrite(p, [&](auto& e) { e[0].name = up + "/TOWARY.TXT"; });
       },
       nullptr},
      {"a link that leads to a folder now", 0,
       [&](Planted&) {
         std::filesystem::remove("wiaz.txt");
         std::filesystem::create_directory_symlink(startDir() + "/", "wiaz.txt");
       },
       nullptr},
      {"a note of the former format", 1,
       [](Planted& p) {
         std::string text = Slurp(p.note);
         Plant(p.note, text.replace(0, text.find('\n'), "marbolinex file set 2"));
       },
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& [name, bytes] : kOld) ASSERT_TRUE(ReplaceFileBytes(name, bytes));
    Planted p = PlantKilledSet(c.installed);
    c.damage(p);
    const auto here = EntriesOf("."), outside = EntriesOf(startDir());
    RemoveStaleTemporaries(".");
    if (c.after) {
      EXPECT_EQ(SetNow(), AsMap(*c.after));
      EXPECT_EQ(Leftovers("."), std::vector<std::string>{});
      EXPECT_EQ(Leftovers(startDir()), std::vector<std::string>{});
    } else {
      EXPECT_EQ(EntriesOf("."), here);
      EXPECT_EQ(EntriesOf(startDir()), outside);
      // Nor does a later write of the file the note is named after take the note.
      ASSERT_TRUE(ReplaceFileBytes("TOWARY.TXT", SetNow()["TOWARY.TXT"]));
      EXPECT_TRUE(std::filesystem::exists(p.note));
    }
    if (!IsLink("wiaz.txt") || std::filesystem::is_directory("wiaz.txt")) {
      std::filesystem::remove("wiaz.txt");
      ASSERT_EQ(::symlink(outside_.c_str(), "wiaz.txt"), 0);
    }
    for (const auto& e : std::filesystem::directory_iterator(".")) {
      if (e.path().filename().string()[0] == '.') std::filesystem::remove(e.path());
    }
    for (const auto& e : std::filesystem::directory_iterator(startDir()))
      if (e.path().filename().string()[0] == '.') std::filesystem::remove(e.path());
  }
}

// A note another process holds is not acted on and none of its files goes; once it is let go,
// the next start ends the set.
TEST_F(FileSetStartTest, ANoteAnotherProcessHoldsKeepsItsFiles) {
  linkWiaz();
  const Planted p = PlantKilledSet(1);
  const auto here = EntriesOf("."), outside = EntriesOf(startDir());
  {
    TOwnFileHold holder;
    holder.Reset(::open(p.note.c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_EQ(::flock(holder.Fd(), LOCK_SH), 0);
    RemoveStaleTemporaries(".");
    EXPECT_EQ(EntriesOf("."), here);
    EXPECT_EQ(EntriesOf(startDir()), outside);
  }
  RemoveStaleTemporaries(".");
  EXPECT_EQ(SetNow(), AsMap(kNew));
  EXPECT_EQ(Leftovers("."), std::vector<std::string>{});
}

// Another data directory, kasa2, shares wiaz.txt's file with this one and is reached by a link
// written with a trailing slash; its set is half in place. This directory's start leaves it
// whole; kasa2's own start ends it.
TEST_F(FileSetStartTest, AStartLeavesAnotherDirectorysSetAlone) {
  linkWiaz();
  const std::string kasa2 = startDir() + "/kasa2";
  ASSERT_TRUE(std::filesystem::create_directory(kasa2));
  for (const auto& [name, bytes] : kOld)
    if (name != "wiaz.txt") {
      ASSERT_TRUE(ReplaceNativeFile(kasa2 + "/" + name, bytes, 0));
    }
  ASSERT_EQ(::symlink(outside_.c_str(), (kasa2 + "/wiaz.txt").c_str()), 0);
  ASSERT_EQ(::symlink((kasa2 + "/").c_str(), "kasa2"), 0);
  std::filesystem::current_path(kasa2);
  PlantKilledSet(1);
  std::filesystem::current_path(dataDir());
  const auto theirs = EntriesOf(kasa2), outside = EntriesOf(startDir());
  RemoveStaleTemporaries(".");
  EXPECT_EQ(EntriesOf(kasa2), theirs);
  EXPECT_EQ(EntriesOf(startDir()), outside);
  RemoveStaleTemporaries(kasa2);
  EXPECT_EQ(SetNow(kasa2), AsMap(kNew));
  EXPECT_EQ(Leftovers(kasa2), std::vector<std::string>{});
  EXPECT_EQ(Leftovers(startDir()), std::vector<std::string>{});
}

// The note names the files by their names in the directory: a directory renamed, or copied,
// after the kill ends its set all the same.
TEST_F(FileSetStartTest, ADirectoryMovedOrCopiedAfterAKillEndsItsSet) {
  ASSERT_TRUE(std::filesystem::create_directory("kasa"));
  for (const auto& [name, bytes] : kOld) std::filesystem::rename(name, "kasa/" + name);
  linkWiaz("kasa");
  std::filesystem::current_path("kasa");
  PlantKilledSet(1);
  std::filesystem::current_path(dataDir());
  std::filesystem::copy(
      "kasa", "kopia",
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks);
  std::filesystem::rename("kasa", "przeniesiona");
  for (const char* dir : {"przeniesiona", "kopia"}) {
    SCOPED_TRACE(dir);
    RemoveStaleTemporaries(dir);
    EXPECT_EQ(SetNow(dir), AsMap(kNew));
    EXPECT_EQ(Leftovers(dir), std::vector<std::string>{});
  }
  EXPECT_EQ(Leftovers(startDir()), std::vector<std::string>{});
}

}  // namespace
