// The sets between users: a note another user planted (in a shared data folder, or beside the
// owner's file in a sticky one) changes nothing, in the folder or outside it; and a plain user's
// Yes to replacing a file of the set that the user cannot read is carried out.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/fileset_key.h"
#include "platform/fileset_note.h"
#include "tests/platform/fileset_support.h"
#include "tests/support/envvar.h"
#include "tests/support/fork_alone.h"

namespace fileset_users {

constexpr uid_t kPlainUser = 65534;

// Runs op in a child process as the plain user, in a folder of that user's; whether op said
// it went as it should.
bool AsPlainUser(const std::string& folder, const std::function<bool()>& op) {
  const pid_t child = ForkAlone();
  if (child < 0) return false;
  if (child == 0) {
    const bool dropped = ::setgroups(0, nullptr) == 0 &&
                         ::setresgid(kPlainUser, kPlainUser, kPlainUser) == 0 &&
                         ::setresuid(kPlainUser, kPlainUser, kPlainUser) == 0;
    ::_exit(dropped && ::chdir(folder.c_str()) == 0 && op() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string Sha256Hex(const std::string& bytes) {
  return QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha256)
      .toHex()
      .toStdString();
}

std::string FileBytes(const std::string& path) {
  std::string bytes;
  ReadFileBytes(path, bytes);
  return bytes;
}

unsigned long long Inode(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// A note as anyone can compute it: the former format, its end line a plain checksum.
std::string PlainNote(const std::string& name, const std::string& target, const std::string& temp,
                      const std::string& sum, unsigned long long inode, const std::string& old) {
  const std::string text = "marbolinex file set 3\nf " + name + "\t" + target + "\t" + temp +
                           "\np " + sum + "\t" + std::to_string(inode) + "\t" +
                           (old.empty() ? "-" : old) + "\n";
  return text + "end " + Sha256Hex(text) + "\n";
}

// The same in the present format, signed with the other user's own key.
std::string OwnKeyNote(const std::string& name, const std::string& target, const std::string& temp,
                       const std::string& sum, unsigned long long inode, const std::string& old) {
  return SetNote({{name, target, temp, sum, inode, old}});
}

using NoteMaker = std::string (*)(const std::string&, const std::string&, const std::string&,
                                  const std::string&, unsigned long long, const std::string&);

class FileSetUsers : public FileSetTest {
 protected:
  void SetUp() override {
    FileSetTest::SetUp();
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to act as another user";
    // The other user reaches the folders made for it, and sees the files outside as anyone may.
    ASSERT_EQ(::chmod(dataDir().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(startDir().c_str(), 0755), 0);
  }
  // A folder of the data directory with the given mode, holding the old set as root's.
  std::string folder(const char* name, mode_t mode) {
    const std::string dir = dataDir() + "/" + name;
    EXPECT_TRUE(std::filesystem::create_directory(dir));
    EXPECT_EQ(::chmod(dir.c_str(), mode), 0);
    for (const auto& [file, bytes] : kOld)
      EXPECT_TRUE(ReplaceNativeFile(dir + "/" + file, bytes, 0));
    return dir;
  }
  // The other user's own state folder, for the key it signs with.
  std::string plainUsersState() {
    const std::string state = startDir() + "/stan_innego";
    std::filesystem::create_directory(state);
    EXPECT_EQ(::chown(state.c_str(), kPlainUser, kPlainUser), 0);
    return state;
  }
};

// As the other user: a link to root's file outside, and a note that says the set made that file
// and is going back. Root's start deletes nothing.
TEST_F(FileSetUsers, ANoteAnotherUserPlantedInASharedFolderDeletesNothing) {
  const std::string shared = folder("wspolny", 0777);
  const std::string outside = startDir() + "/cennik.txt";
  Plant(outside, "ceny roota\r\n");
  const std::string state = plainUsersState();
  for (const NoteMaker make : {&PlainNote, &OwnKeyNote}) {
    const bool plain = make == &PlainNote;
    SCOPED_TRACE(plain ? "a plain checksum" : "the other user's key");
    ASSERT_TRUE(AsPlainUser(shared, [&] {
      setenv("XDG_STATE_HOME", state.c_str(), 1);
      const std::string stem = std::string(".~marbolinex~.4242.0.1a2b3c.");
      const std::string note =
          make("CENNIK.TXT", outside, ".cennik.txt" + stem + (plain ? "tmp" : "new"),
               SetNoteSum(FileBytes(outside)), Inode(outside), "");
      Plant(".TOWARY.TXT" + stem + "back", note);
      return ::symlink(outside.c_str(), "CENNIK.TXT") == 0;
    }));
    const auto here = EntriesOf(shared), outsideNow = FilesUnder(startDir());
    const TUnendedSets unended = RemoveStaleTemporaries(shared);
    EXPECT_EQ(EntriesOf(shared), here);
    EXPECT_EQ(FilesUnder(startDir()), outsideNow);
    EXPECT_EQ(unended.size(), 1u);
    for (const std::string& left : Leftovers(shared)) std::filesystem::remove(shared + "/" + left);
    std::filesystem::remove(shared + "/CENNIK.TXT");
  }
}

// As the other user, in a sticky folder (as /tmp is): its bytes beside root's TOWARY.TXT and a
// note whose set would put them in place. Root's start renames nothing over root's file.
TEST_F(FileSetUsers, BytesAnotherUserPlantedBesideTheOwnersFileStayThere) {
  const std::string sticky = folder("lepki", 01777);
  const std::string state = plainUsersState();
  for (const NoteMaker make : {&PlainNote, &OwnKeyNote}) {
    const bool plain = make == &PlainNote;
    SCOPED_TRACE(plain ? "a plain checksum" : "the other user's key");
    ASSERT_TRUE(AsPlainUser(sticky, [&] {
      setenv("XDG_STATE_HOME", state.c_str(), 1);
      const std::string stem = std::string(".~marbolinex~.4242.0.1a2b3c.");
      const std::string temp = ".TOWARY.TXT" + stem + (plain ? "tmp" : "new");
      Plant(temp, "podrzucone\r\n");
      const std::string old = plain ? "" : SetNoteFileId("TOWARY.TXT");
      const std::string note = make("TOWARY.TXT", "", temp, SetNoteSum("podrzucone\r\n"),
                                    Inode(temp), plain ? SetNoteSum(kOld[0].second) : old);
      Plant(".TOWARY.TXT" + stem + "set", note);
      return std::filesystem::exists(temp);
    }));
    const auto here = EntriesOf(sticky), outsideNow = FilesUnder(startDir());
    const TUnendedSets unended = RemoveStaleTemporaries(sticky);
    EXPECT_EQ(EntriesOf(sticky), here);
    EXPECT_EQ(FilesUnder(startDir()), outsideNow);
    EXPECT_EQ(SetNow(sticky), AsMap(kOld));
    EXPECT_EQ(unended.size(), 1u);
    for (const std::string& left : Leftovers(sticky)) std::filesystem::remove(sticky + "/" + left);
  }
}

// As a plain user, wiaz.txt (of the goods set) and kartust.txt (of the card set) at mode 000: a
// Yes to replacing them is carried out, the new bytes readable to the user again, nothing left.
TEST_F(FileSetUsers, AYesOverAFileTheUserCannotReadIsCarriedOut) {
  const std::string own = folder("uzytkownika", 0755);
  for (const auto& [file, bytes] : kOld)
    ASSERT_EQ(::chown((own + "/" + file).c_str(), kPlainUser, kPlainUser), 0);
  ASSERT_EQ(::chown(own.c_str(), kPlainUser, kPlainUser), 0);
  const Files oldCard = {{"kartrab.txt", "$5 7 9876543 12\r\n"}, {"kartust.txt", "$15 1\r\n"}};
  const Files newCard = {{"kartrab.txt", "$5 7 9876543 13\r\n"}, {"kartust.txt", "$15 0\r\n"}};
  const auto bytesAre = [](const Files& files) {
    for (const auto& [file, bytes] : files)
      if (FileBytes(file) != bytes) return false;
    return true;
  };
  EXPECT_TRUE(AsPlainUser(own, [&] {
    for (const auto& [file, bytes] : oldCard) Plant(file, bytes);
    if (::chmod("wiaz.txt", 0) != 0 || ::chmod("kartust.txt", 0) != 0 ||
        ::open("wiaz.txt", O_RDONLY) >= 0)
      return false;
    return ReplaceFileSet(kNew) == "" && ReplaceFileSet(newCard) == "" && bytesAre(kNew) &&
           bytesAre(newCard) && Leftovers(".").empty();
  }));
}

// The key's folder made by another user in a shared folder (mode 0777), or one of the user's own
// in a folder others may write in: no key is made or read there, saves go on with a key of the
// process alone, and a set a kill interrupts is kept and told of, never ended by a note another
// user could have signed.
TEST_F(FileSetUsers, AKeyFolderAnotherUserCouldChangeHoldsNoKey) {
  const std::string shared = startDir() + "/wspolny", group = startDir() + "/grupa";
  ASSERT_TRUE(std::filesystem::create_directory(shared));
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  ASSERT_TRUE(AsPlainUser(
      shared, [] { return ::mkdir("marbolinex", 0777) == 0 && ::chmod("marbolinex", 0777) == 0; }));
  ASSERT_TRUE(std::filesystem::create_directories(group + "/stan"));
  ASSERT_EQ(::chmod(group.c_str(), 0777), 0);
  for (const std::string& state : {shared, group + "/stan"}) {
    SCOPED_TRACE(state);
    EnvVar xdg("XDG_STATE_HOME", state.c_str());
    EXPECT_EQ(SetNoteKey(), "");
    EXPECT_FALSE(std::filesystem::exists(state + "/marbolinex/fileset.key"));
    int told = 0;
    for (int n = 1;; ++n) {
      for (const auto& [name, bytes] : kOld) ASSERT_TRUE(ReplaceFileBytes(name, bytes));
      for (const std::string& left : Leftovers(".")) std::filesystem::remove(left);
      if (!KilledAt(n, [] { ReplaceFileSet(kNew); })) break;
      const auto here = EntriesOf(".");
      const TUnendedSets unended = RemoveStaleTemporaries(".");
      if (unended.empty()) {
        EXPECT_TRUE(SetNow() == AsMap(kOld) || SetNow() == AsMap(kNew)) << "step " << n;
        EXPECT_EQ(Leftovers("."), std::vector<std::string>{}) << "step " << n;
      } else {
        ++told;
        EXPECT_EQ(EntriesOf("."), here) << "step " << n;
      }
    }
    EXPECT_GT(told, 0);
    EXPECT_EQ(ReplaceFileSet(kNew), "");
    EXPECT_EQ(SetNow(), AsMap(kNew));
    EXPECT_FALSE(std::filesystem::exists(state + "/marbolinex/fileset.key"));
  }
}

}  // namespace fileset_users

namespace fileset_users {

// The key's folder, judged before anything is made in it, under folders of other owners and
// modes (as root, and as the plain user in a folder of its own); and root with HOME=/ and no
// XDG_STATE_HOME, which makes nothing in the root folder.
TEST_F(FileSetUsers, TheKeysFolderIsMadeOnlyWhereNoOneElseCouldChangeIt) {
  struct Case {
    const char* name;
    mode_t mode;
    uid_t owner;
    const char* below;  // folders still to make below it, before marbolinex
    bool key;
  };
  const Case cases[] = {
      {"roots_prywatny", 0700, 0, "", true},
      {"roots_prywatny_gleboko", 0700, 0, "a/b", true},
      {"wspolny", 0777, 0, "", false},
      {"lepki", 01777, 0, "", false},
      {"grupy", 0770, 0, "", false},
      // Open to all, as the system's folders are (/etc/ssh, /usr/share/doc): root makes nothing.
      {"otwarty", 0755, 0, "", false},
      {"otwarty_gleboko", 0755, 0, "a", false},
      {"innego", 0700, kPlainUser, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string top = startDir() + "/" + c.name;
    ASSERT_TRUE(std::filesystem::create_directory(top));
    ASSERT_EQ(::chmod(top.c_str(), c.mode), 0);
    ASSERT_EQ(::chown(top.c_str(), c.owner, c.owner), 0);
    const std::string state = top + (*c.below ? "/" : "") + c.below;
    EnvVar xdg("XDG_STATE_HOME", state.c_str());
    EXPECT_EQ(SetNoteKey().size(), c.key ? 32u : 0u);
    EXPECT_EQ(std::filesystem::exists(state + "/marbolinex/fileset.key"), c.key);
    if (!c.key) {
      EXPECT_TRUE(std::filesystem::is_empty(top));
    }
    EXPECT_EQ(SetNoteKeyFolder(), state + "/marbolinex");
  }
  // The plain user in a folder of its own, open to all or not, and in one others may write in.
  const std::string own = startDir() + "/uzytkownika";
  ASSERT_TRUE(std::filesystem::create_directory(own));
  ASSERT_EQ(::chown(own.c_str(), kPlainUser, kPlainUser), 0);
  EXPECT_TRUE(AsPlainUser(own, [&] {
    bool sound = true;
    for (const auto& [name, mode, key] :
         {std::tuple{"otwarty", 0755, true}, std::tuple{"prywatny", 0700, true},
          std::tuple{"wspolny", 0777, false}, std::tuple{"grupy", 0775, false}}) {
      const std::string state = own + "/" + name;
      if (::mkdir(state.c_str(), 0700) != 0 || ::chmod(state.c_str(), mode) != 0) return false;
      ::setenv("XDG_STATE_HOME", state.c_str(), 1);
      sound = sound && SetNoteKey().empty() != key &&
              std::filesystem::exists(state + "/marbolinex") == key;
    }
    return sound;
  }));
  // Root with HOME=/ and no XDG_STATE_HOME.
  const bool rootHadLocal = std::filesystem::exists("/.local");
  {
    EnvVar xdg("XDG_STATE_HOME", nullptr), home("HOME", "/");
    EXPECT_EQ(SetNoteKeyFolder(), "//.local/state/marbolinex");
    EXPECT_EQ(SetNoteKey(), "");
  }
  EXPECT_EQ(std::filesystem::exists("/.local"), rootHadLocal);
}

}  // namespace fileset_users
