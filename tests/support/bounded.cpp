/*
 * Runs a test body in a forked child whose address space is capped at the parent's mapped size
 * plus extraBytes, and returns the body's string through a pipe. The child turns a thrown
 * exception into a text answer. The parent reads until end-of-file, reaps the child and appends
 * how it ended when that was not a clean exit.
 */
#include "tests/support/bounded.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <new>

#include "tests/support/fork_alone.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer is detected both by the GCC macro and by Clang's __has_feature.
constexpr bool kBoundable = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kBoundable = false;
#else
constexpr bool kBoundable = true;
#endif
#else
constexpr bool kBoundable = true;
#endif

// The first field of /proc/self/statm is the total size in pages. An unreadable file gives 0, and
// the bound is then extraBytes alone.
std::size_t MappedBytes() {
  unsigned long pages = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%lu", &pages) != 1) pages = 0;
    std::fclose(f);
  }
  return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// This loops over partial writes and stops at the first error.
void WriteAll(int fd, const std::string& s) {
  std::size_t at = 0;
  while (at < s.size()) {
    const ssize_t n = ::write(fd, s.data() + at, s.size() - at);
    if (n <= 0) return;
    at += static_cast<std::size_t>(n);
  }
}

}  // namespace

std::string RunWithMemoryBound(std::size_t extraBytes, const std::function<std::string()>& body) {
  int fds[2];
  if (::pipe(fds) != 0) return "no pipe";
  const pid_t pid = ForkAlone();
  if (pid < 0) return "no fork";
  if (pid == 0) {
    ::close(fds[0]);
    if (kBoundable) {
      // For example, 50000 mapped pages of 4096 bytes with 1 MiB extra gives a bound of 204800000
      // + 1048576 bytes.
      const rlim_t bound = MappedBytes() + extraBytes;
      const rlimit lim{bound, bound};
      ::setrlimit(RLIMIT_AS, &lim);
    }
    std::string answer;
    try {
      answer = body();
    } catch (const std::bad_alloc&) {
      answer = "out of memory";
    } catch (const std::exception& e) {
      answer = std::string("exception: ") + e.what();
    } catch (...) {
      answer = "unknown exception";
    }
    WriteAll(fds[1], answer);
    ::_exit(0);  // nothing of the test process's own ending runs twice
  }
  ::close(fds[1]);
  // The parent has closed its write end, so the read loop ends once the child's end closes when it
  // exits.
  std::string answer;
  char buf[4096];
  ssize_t n;
  while ((n = ::read(fds[0], buf, sizeof buf)) > 0) answer.append(buf, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int status = 0;
  // waitpid is retried until it reaps the child, for example after an interrupted call.
  while (::waitpid(pid, &status, 0) < 0) {
  }
  if (WIFSIGNALED(status))
    return answer + "[ended by signal " + std::to_string(WTERMSIG(status)) + "]";
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return answer + "[exit " + std::to_string(WEXITSTATUS(status)) + "]";
  return answer;
}
