/*
 * Counts this process's threads from /proc/self/task and forks only once that count is one. It
 * first waits on Qt's global thread pool, then polls about a second for threads on their way out.
 * If others still run, it reports their names.
 */
#include "tests/support/fork_alone.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <time.h>
#include <unistd.h>

#include <QThreadPool>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

int ThreadsOfThisProcess() {
  int n = 0;
  std::error_code e;
  for (std::filesystem::directory_iterator it("/proc/self/task", e), end; !e && it != end;
       it.increment(e))
    ++n;
  return n;
}

namespace {
std::string ThreadNames() {
  std::string names;
  std::error_code e;
  for (std::filesystem::directory_iterator it("/proc/self/task", e), end; !e && it != end;
       it.increment(e)) {
    std::ifstream comm(it->path() / "comm");
    std::string name;
    std::getline(comm, name);
    names += " " + name;
  }
  return names;
}
}  // namespace

pid_t ForkAlone() {
  QThreadPool::globalInstance()->waitForDone();
  // A thread another has waited for may still be on its way out of the kernel.
  for (int i = 0; i < 10000 && ThreadsOfThisProcess() > 1; ++i) {
    const timespec pause{0, 100000};
    ::nanosleep(&pause, nullptr);
  }
  if (ThreadsOfThisProcess() > 1) {
    ADD_FAILURE() << "a child that runs the program's code is forked only from one thread; "
                     "running:"
                  << ThreadNames();
    return -1;
  }
  // Buffered output is flushed so the child does not print it a second time.
  std::fflush(nullptr);
  return ::fork();
}
