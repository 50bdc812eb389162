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
  // Runs are also counted in poza, which outlives the thread.
  explicit Watek(bool suspended, std::atomic<int>* poza = nullptr)
      : TThread(suspended), poza_(poza) {}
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
    if (poza_) ++*poza_;
    przerwany = Terminated();
    Synchronize([this] { naGui = QThread::currentThread() == qApp->thread(); });
  }

 private:
  std::atomic<int>* poza_;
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

// Destroyed unstarted, it ends without ever running its body.
TEST_F(ThreadsTest, AThreadNeverStartedNeverRuns) {
  std::atomic<int> przebiegi{0};
  auto w = std::make_unique<Watek>(true, &przebiegi);
  EXPECT_FALSE(w->Finished());
  EXPECT_FALSE(w->Terminated());
  w.reset();  // waits for any thread it had started
  EXPECT_EQ(przebiegi, 0);
  // A started one counts in the same place: the count above would have seen a run.
  Watek started(true, &przebiegi);
  started.Resume();
  started.WaitFor();
  EXPECT_EQ(przebiegi, 1);
}

}  // namespace
