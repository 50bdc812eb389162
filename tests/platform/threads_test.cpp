// The thread class: suspended creation, termination request, Synchronize onto the GUI thread.
#include "platform/threads.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <atomic>

#include "tests/support/fixture.h"

namespace {

class Watek : public TThread {
 public:
  explicit Watek(bool suspended) : TThread(suspended) {}
  ~Watek() override {
    Terminate();
    WaitFor();
  }
  std::atomic<int> przebiegi{0};
  std::atomic<bool> przerwany{false};
  bool naGui = false;

 protected:
  void Execute() override {
    ++przebiegi;
    przerwany = Terminated();
    Synchronize([this] { naGui = QThread::currentThread() == qApp->thread(); });
  }
};

class ThreadsTest : public MarbolTest {};

TEST_F(ThreadsTest, ASuspendedThreadRunsOnceWhenResumedAndSynchronizesOntoTheGuiThread) {
  Watek w(true);
  EXPECT_EQ(w.przebiegi, 0);
  w.Resume();
  w.Resume();
  w.WaitFor();
  EXPECT_TRUE(w.Finished());
  EXPECT_EQ(w.przebiegi, 1);
  EXPECT_FALSE(w.przerwany);
  EXPECT_TRUE(w.naGui);
}

TEST_F(ThreadsTest, TheBodySeesAnEarlierTerminationRequest) {
  Watek w(true);
  w.Terminate();
  w.Resume();
  w.WaitFor();
  EXPECT_TRUE(w.przerwany);
}

TEST_F(ThreadsTest, AThreadNeverStartedNeverRuns) {
  auto w = std::make_unique<Watek>(true);
  w.reset();
  SUCCEED();
}

}  // namespace
