// A save of a data file in 852 killed at each step that changes a file, then a start in the
// directory: the file holds its old bytes or its new ones, whole, and new ones are the program's
// own to the next run (read as 852 whatever the reading rule says), a single file's save and a
// set's alike.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/datafiletext.h"
#include "platform/fileset.h"
#include "platform/fileutils.h"
#include "platform/written852.h"
#include "tests/support/fixture.h"
#include "tests/support/kill_steps.h"
#include "tests/support/odczyt_jako_1250.h"

namespace written852_kills {

using Files = std::vector<std::pair<std::string, std::string>>;

// "Věž" and "ďá" in 852: UTF-8 pairs too, which the reading rule here takes as Windows-1250.
const Files kOld = {{"grupa.txt", "#1\r\n#\r\n#\r\n$1\tstary\r\n"},
                    {"plat.txt", "#1\r\n#\r\n#\r\n$1\tstara\r\n"}};
const Files kNew = {{"grupa.txt", "#1\r\n#\r\n#\r\n$1\tV\xD8\xA7\r\n"},
                    {"plat.txt", "#1\r\n#\r\n#\r\n$1\t\xD4\xA0\r\n"}};

struct Writer {
  const char* name;
  std::size_t files;  // of kNew
  std::function<void()> write;
};

class Written852Kills : public MarbolTest, public ::testing::WithParamInterface<int> {
 protected:
  SyncsSkipped noSyncs;
  const Writer& writer() const {
    static const Writer writers[] = {
        {"OneFile", 1, [] { ReplaceDataFileBytes(kNew[0].first, kNew[0].second); }},
        {"Set", 2, [] { ReplaceFileSet(kNew); }},
    };
    return writers[GetParam()];
  }
};

TEST_P(Written852Kills, AKilledSaveLeavesItsFileRememberedOnceInPlace) {
  SetDataFileJudgeForTests(&Zawsze1250);
  const Writer& w = writer();
  int kills = 0, inPlace = 0;
  for (int n = 1;; ++n) {
    ASSERT_LT(n, 200);
    for (std::size_t i = 0; i < w.files; ++i) writeFile(kOld[i].first, kOld[i].second);
    // A run that remembers nothing yet, as the killed one starts.
    ::unlink(WrittenIn852File().c_str());
    ForgetWrittenIn852ForTests();
    if (!KilledAtStep(n, w.write)) break;
    ++kills;
    // The next start ends a set its note proves, then reads the files.
    RemoveStaleTemporaries(".");
    ForgetWrittenIn852ForTests();
    for (std::size_t i = 0; i < w.files; ++i) {
      const std::string now = readFile(kNew[i].first);
      EXPECT_TRUE(now == kOld[i].second || now == kNew[i].second) << "step " << n;
      if (now != kNew[i].second) continue;
      ++inPlace;
      EXPECT_EQ(Odczyt(kNew[i].first), TDataFileCoding::Cp852)
          << kNew[i].first << " in place unremembered, killed at step " << n;
    }
  }
  EXPECT_GT(kills, 3);
  // A single file's last step is its rename; a set's later files follow its first in place.
  if (w.files > 1) {
    EXPECT_GT(inPlace, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Writers, Written852Kills, ::testing::Values(0, 1), [](const auto& i) {
  return std::string(i.param == 0 ? "OneFile" : "Set");
});

}  // namespace written852_kills
