/*
 * A queue of pending calls, shared by all threads under one mutex and one condition variable,
 * connects worker threads to the GUI thread. Synchronize queues a call, posts a queued
 * CheckSynchronize to the application object and blocks until that call is marked done, while
 * CheckSynchronize runs the queued calls on the GUI thread. TThread starts its std::thread at most
 * once through a once_flag. WaitFor also runs queued calls when it waits on the GUI thread, so a
 * worker blocked in Synchronize can still finish.
 */
#include "platform/threads.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>

namespace {

struct Wywolanie {
  std::function<void()> f;
  bool done = false;
};

std::mutex g_mutex;
std::condition_variable g_cv;
std::deque<std::shared_ptr<Wywolanie>> g_kolejka;

// With no application object every thread counts as the GUI thread, so Synchronize then runs its
// call directly.
bool naWatkuGui() {
  QCoreApplication* app = QCoreApplication::instance();
  return !app || QThread::currentThread() == app->thread();
}

}  // namespace

void CheckSynchronize() {
  for (;;) {
    std::shared_ptr<Wywolanie> w;
    {
      std::lock_guard<std::mutex> lock(g_mutex);
      if (g_kolejka.empty()) return;
      w = g_kolejka.front();
      g_kolejka.pop_front();
    }
    // An exception from the call is dropped so that done is still set; otherwise the thread
    // waiting in Synchronize would never wake.
    try {
      w->f();
    } catch (...) {
    }
    {
      std::lock_guard<std::mutex> lock(g_mutex);
      w->done = true;
    }
    g_cv.notify_all();
  }
}

TThread::TThread(bool CreateSuspended) {
  if (!CreateSuspended) Resume();
}

TThread::~TThread() {
  Terminate();
  // A thread never started never runs its body.
  std::call_once(started_, [this] { finished_ = true; });
  WaitFor();
}

void TThread::Resume() {
  std::call_once(started_, [this] { thread_ = std::thread([this] { run(); }); });
}

void TThread::run() {
  try {
    Execute();
  } catch (...) {
  }
  finished_ = true;
  g_cv.notify_all();
}

void TThread::WaitFor() {
  // Nothing to wait for when it never started or has been waited for already.
  if (!thread_.joinable() || thread_.get_id() == std::this_thread::get_id()) return;
  const bool gui = naWatkuGui();
  while (!finished_) {
    if (gui) CheckSynchronize();
    std::unique_lock<std::mutex> lock(g_mutex);
    // The 10 ms limit ends each wait even when run's notify comes between the predicate test and
    // the wait, since run sets finished_ without the mutex.
    g_cv.wait_for(lock, std::chrono::milliseconds(10),
                  [this, gui] { return finished_ || (gui && !g_kolejka.empty()); });
  }
  if (thread_.joinable()) thread_.join();
}

void TThread::Synchronize(const std::function<void()>& f) {
  if (naWatkuGui()) {
    f();
    return;
  }
  auto w = std::make_shared<Wywolanie>();
  w->f = f;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_kolejka.push_back(w);
  }
  g_cv.notify_all();
  // Posting makes the event loop run the queue even when no WaitFor on the GUI thread is draining
  // it.
  if (QCoreApplication* app = QCoreApplication::instance())
    QMetaObject::invokeMethod(
        app, [] { CheckSynchronize(); }, Qt::QueuedConnection);
  std::unique_lock<std::mutex> lock(g_mutex);
  // The shared_ptr keeps the call alive until done is seen here, whichever thread releases it
  // last.
  g_cv.wait(lock, [&w] { return w->done; });
}
