#pragma once
// A kill family: an operation run in a forked child of the prepared test process and killed at one
// of its steps, step after step, so a step costs a fork, not a program start. A family whose steps
// take long splits them over several ctest entries (KillPart), each with its own time limit, run
// side by side.
//
// While a family runs, its syncs to disk are skipped (SyncsSkipped): a kill leaves the kernel's
// page cache, so what a killed program wrote is what the next start reads, synced or not (a sync
// guards against a power cut, which no test makes), and a step no longer waits on the disk's queue
// of a busy machine.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

// While it lives, fsync and fdatasync of this process (and of the children it forks meanwhile)
// return at once. It nests.
class SyncsSkipped {
 public:
  SyncsSkipped();
  ~SyncsSkipped();
  SyncsSkipped(const SyncsSkipped&) = delete;
  SyncsSkipped& operator=(const SyncsSkipped&) = delete;
};

// Runs op in a forked child killed at the entry of its step-th step that changes a file
// (platform/ownfile.h), or with a step of 0 at its first message box while the box is up: whether
// the kill came before op ended. A child that ends otherwise than killed or with op done fails the
// test. Syncs are skipped in the child.
bool KilledAtStep(int step, const std::function<void()>& op);

// One ctest entry's share of a family's kill points: part p (from 0) of n takes the steps p+1,
// p+1+n, p+1+2n and so on; each part walks until a step past the operation's last one lets it
// end, so together the parts take every step once, whatever their count.
struct KillPart {
  int part = 0;
  int parts = 1;
  int first() const { return part + 1; }
  int next(int step) const { return step + parts; }
};

inline void PrintTo(const KillPart& p, std::ostream* os) {
  *os << "steps" << p.part + 1 << "of" << p.parts;
}

// The n parts of a family, for a parameterised test's values.
std::vector<KillPart> KillParts(int n);
