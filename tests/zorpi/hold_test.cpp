// A call held through sim.ini: it waits before its work while the hold's lock is kept, sim.ini
// says that it waits, and it goes on when the lock goes; other calls and a FIFO at the lock's
// name are not held.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <thread>

#include "tests/zorpi/zorpi_test_util.h"

namespace {

class HoldTest : public ZorpiTest {
 protected:
  bool sectionInSimIni(const char* section) {
    return zorpisim::ReadSettings(zorpisim::StatePath(zorpisim::kControlFile)).count(section) > 0;
  }
};

TEST_F(HoldTest, AHeldCallWaitsBeforeItsWorkUntilTheHoldGoes) {
  writeFile("grupa.txt", Lines({"#1", "#", "#", "$1\tNABIA\x9D"}));
  writeFile("jednost.txt", Lines({"#1", "#", "#", "$1\tkg"}));
  zorpisim::CallHold hold("__ZGrupa");
  ASSERT_TRUE(hold.ok());
  EXPECT_FALSE(zorpisim::CallHold::Waiting());

  // Another function goes by.
  ASSERT_EQ(0, Call(__ZJednost, "jednost.txt"));
  EXPECT_EQ(zorpisim::StoredLines("jednost"), std::vector<std::string>{"$1\tkg"});

  std::atomic<bool> done{false};
  uint8_t result = 255;
  std::thread worker([&] {
    result = Call(__ZGrupa, "grupa.txt");
    done = true;
  });
  while (!zorpisim::CallHold::Waiting()) std::this_thread::yield();
  EXPECT_FALSE(done);
  EXPECT_EQ(zorpisim::StoredLines("grupa"), std::vector<std::string>{});
  EXPECT_FALSE(sectionInSimIni(zorpisim::kHoldSection));  // one call takes it

  hold.Release();
  worker.join();
  EXPECT_EQ(0, result);
  EXPECT_EQ(zorpisim::StoredLines("grupa"), std::vector<std::string>{"$1\tNABIA\x9D"});
  EXPECT_FALSE(zorpisim::CallHold::Waiting());
  const auto calls = zorpisim::LoggedCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].function, "__ZGrupa");
}

TEST_F(HoldTest, AHoldNoCallTookIsDroppedWithItsLock) {
  {
    zorpisim::CallHold hold("__ZGrupa");
    ASSERT_TRUE(hold.ok());
    EXPECT_TRUE(sectionInSimIni(zorpisim::kHoldSection));
  }
  EXPECT_FALSE(sectionInSimIni(zorpisim::kHoldSection));
}

TEST_F(HoldTest, AFifoAtTheHoldsLockIsPassedOver) {
  ASSERT_TRUE(zorpisim::EnsureDir(zorpisim::StateDir()));
  ASSERT_EQ(::mkfifo(zorpisim::StatePath(zorpisim::kHoldFile).c_str(), 0600), 0);
  ASSERT_TRUE(zorpisim::SetControlValue(zorpisim::kHoldSection, "function", "__ZGrupa"));
  writeFile("grupa.txt", Lines({"#1", "#", "#", "$1\tA"}));
  ASSERT_EQ(0, Call(__ZGrupa, "grupa.txt"));
  EXPECT_EQ(zorpisim::StoredLines("grupa"), std::vector<std::string>{"$1\tA"});
  EXPECT_FALSE(zorpisim::CallHold::Waiting());
}

}  // namespace
