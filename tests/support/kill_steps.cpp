/*
 * Replaces fsync and fdatasync with versions that report success without syncing while a
 * SyncsSkipped depth is above zero. KilledAtStep runs an operation in a forked child that skips
 * syncs and is killed at a chosen file step, or at its first message box for step 0. The parent
 * learns from the exit status whether the kill happened.
 */
#include "tests/support/kill_steps.h"

#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>

#include "platform/messagebox.h"
#include "platform/ownfile.h"
#include "tests/support/fork_alone.h"

namespace {
// A depth rather than a flag lets SyncsSkipped scopes nest. It is atomic because any thread may
// sync.
std::atomic<int> g_syncsSkippedDepth{0};
}  // namespace

// The program's own syncs (and Qt's) come here in a test program that links this file: the
// executable's definitions are found before the C library's.
extern "C" int fsync(int fd) {
  if (g_syncsSkippedDepth.load(std::memory_order_relaxed) > 0) return 0;
  // This calls the system call directly, since ::fsync would resolve to this same definition.
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

extern "C" int fdatasync(int fd) {
  if (g_syncsSkippedDepth.load(std::memory_order_relaxed) > 0) return 0;
  return static_cast<int>(::syscall(SYS_fdatasync, fd));
}

SyncsSkipped::SyncsSkipped() {
  ++g_syncsSkippedDepth;
}

SyncsSkipped::~SyncsSkipped() {
  --g_syncsSkippedDepth;
}

bool KilledAtStep(int step, const std::function<void()>& op) {
  const pid_t child = ForkAlone();
  if (child < 0) {
    ADD_FAILURE() << "no child for step " << step;
    return false;
  }
  if (child == 0) {
    ++g_syncsSkippedDepth;
    if (step > 0) KillAtOwnFileStep(static_cast<unsigned long>(step));
    if (step == 0) SetMessageBoxHandler([](const MessageBoxRequest&) { return ::raise(SIGKILL); });
    op();
    ::_exit(0);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) {
    ADD_FAILURE() << "step " << step << ": the child was lost";
    return false;
  }
  // True only for death by SIGKILL. A clean exit means the operation never reached the step, and
  // any other ending fails the test.
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return true;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "step " << step;
  return false;
}

std::vector<KillPart> KillParts(int n) {
  std::vector<KillPart> parts;
  // For example, n of 3 gives {0,3}, {1,3} and {2,3}.
  for (int p = 0; p < n; ++p) parts.push_back({p, n});
  return parts;
}
