// The one reader of files: only regular files of at most the bound, at once and in bounded
// memory; and where a Ctrl-Z cut a text file short.
#include "platform/regularfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/fileutils.h"
#include "platform/textfile.h"
#include "platform/unreadtail.h"
#include "tests/support/bounded.h"
#include "tests/support/fixture.h"

namespace {

using RegularFileTest = MarbolTest;

// Each reader answers "false" for what it refuses; the copy must leave no target behind.
const std::pair<const char*, std::function<bool()>> kReaders[] = {
    {"ReadFileBytes",
     [] {
       std::string b;
       return ReadFileBytes("dane.txt", b);
     }},
    {"ReadTextLines",
     [] {
       std::vector<std::string> l;
       return ReadTextLines("dane.txt", l);
     }},
    {"TextFileReader", [] { return TextFileReader().Open("dane.txt"); }},
    {"CopyFile", [] { return CopyFile("dane.txt", "dane.tx_") || FileExists("dane.tx_"); }},
};

// The entries of the current directory with their kind and, for a regular file, its size: the
// file over the bound is too long for the usual byte-for-byte listing, and it holds only zeros.
std::map<std::string, std::string> Entries() {
  std::map<std::string, std::string> m;
  for (const auto& e : std::filesystem::directory_iterator(".")) {
    const auto s = e.symlink_status();
    m[e.path().filename().string()] =
        std::to_string(static_cast<int>(s.type())) +
        (s.type() == std::filesystem::file_type::regular ? ":" + std::to_string(e.file_size())
                                                         : "");
  }
  return m;
}

}  // namespace

TEST_F(RegularFileTest, WhatIsNoRegularFileOfADataFilesSizeIsRefusedAtOnce) {
  const std::pair<const char*, std::function<bool(const char*)>> shapes[] = {
      {"fifo", [](const char* p) { return ::mkfifo(p, 0600) == 0; }},
      {"directory", [](const char* p) { return ::mkdir(p, 0700) == 0; }},
      {"link to the zero device", [](const char* p) { return ::symlink("/dev/zero", p) == 0; }},
      {"over the bound",
       [](const char* p) {
         return ::truncate(p, 0) == 0 && ::truncate(p, off_t{kMaxDataFileBytes} + 1) == 0;
       }},
  };
  for (const auto& [shape, make] : shapes) {
    SCOPED_TRACE(shape);
    std::filesystem::remove_all("dane.txt");
    writeFile("dane.txt", "");
    if (std::string(shape) != "over the bound") std::filesystem::remove("dane.txt");
    ASSERT_TRUE(make("dane.txt"));
    const auto before = Entries();
    const std::string answer = RunWithMemoryBound(std::size_t{8} << 20, [&] {
      ::alarm(10);  // a reader that blocks ends here instead of hanging the suite
      std::string a;
      for (const auto& [name, read] : kReaders) a += std::string(name) + (read() ? " read;" : ";");
      return a;
    });
    EXPECT_EQ(answer, "ReadFileBytes;ReadTextLines;TextFileReader;CopyFile;");
    EXPECT_EQ(Entries(), before);
  }
}

TEST_F(RegularFileTest, AMissingFileIsToldFromARefusedOne) {
  std::string b = "kept";
  EXPECT_EQ(ReadRegularFile("brak.txt", 10, b), TRegularFileRead::Missing);
  ASSERT_EQ(::mkfifo("kolejka", 0600), 0);
  EXPECT_EQ(ReadRegularFile("kolejka", 10, b), TRegularFileRead::Refused);
  writeFile("dziesiec", "0123456789");
  EXPECT_EQ(ReadRegularFile("dziesiec", 9, b), TRegularFileRead::Refused);
  EXPECT_EQ(b, "kept");
  EXPECT_EQ(ReadRegularFile("DZIESIEC", 10, b), TRegularFileRead::Read);
  EXPECT_EQ(b, "0123456789");
}

TEST(CtrlZTail, OnlyWhatFollowsTheCtrlZCounts) {
  const struct {
    const char* bytes;
    std::size_t line, lines;
  } cases[] = {
      {"a\r\nb\r\n", 0, 0},
      {"a\r\nb\x1A", 2, 0},                // a last line ended by the Ctrl-Z alone
      {"a\r\nb\r\n\x1A\r\n\r\n", 3, 0},    // only line ends after it
      {"a\r\nb\x1A;uwaga\r\n\x1A", 2, 0},  // comments and more Ctrl-Zs
      {"a\r\n\x1A"
       "c\r\nd\r\n",
       2, 2},  // at a line start
      {"a\rb\nc\x1A"
       "c2\r\n;x\r\nd",
       3, 2},  // inside a line; CR, LF, CR LF each end one
      {"\x1A\r\nb\r\n", 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.bytes)));
    const TCtrlZTail t = FindCtrlZTail(c.bytes);
    EXPECT_EQ(t.Line, c.line);
    EXPECT_EQ(t.Lines, c.lines);
  }
}

TEST_F(RegularFileTest, AReadKeepsWhatACtrlZLeftUnreadUntilTheFileIsWritten) {
  writeFile("grupa.txt", "#1\r\n#\r\n#\r\n$1\tA\r\n\x1A$2\tB\r\n$3\tC\r\n");
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadTextLines("GRUPA.TXT", lines));
  EXPECT_EQ(lines.size(), 4u);
  TCtrlZTail t = UnreadTail("grupa.txt");
  EXPECT_EQ(t.Line, 5u);
  EXPECT_EQ(t.Lines, 2u);
  ASSERT_TRUE(WriteTextLines("grupa.txt", lines));
  EXPECT_EQ(UnreadTail("grupa.txt").Lines, 0u);

  writeFile("grupa.txt",
            "#1\r\n\x1A"
            "x");
  TextFileReader r;
  ASSERT_TRUE(r.Open("grupa.txt"));
  EXPECT_EQ(UnreadTail("GRUPA.TXT").Line, 2u);
  writeFile("grupa.txt", "#1\r\n");
  ASSERT_TRUE(r.Open("grupa.txt"));
  EXPECT_EQ(UnreadTail("grupa.txt").Lines, 0u);
}
