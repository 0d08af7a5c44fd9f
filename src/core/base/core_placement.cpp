#include "base/core_placement.h"

#include <sched.h>

namespace lumi {

int CurrentCore() {
  return sched_getcpu();
}

bool LeaveCore(int core) {
  if (core < 0 || core >= CPU_SETSIZE || sched_getcpu() != core) return false;
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return false;
  if (!CPU_ISSET(core, &allowed) || CPU_COUNT(&allowed) < 2) return false;
  cpu_set_t others = allowed;
  CPU_CLR(core, &others);
  // The kernel moves a thread at once when its core leaves the set it may use; given the
  // whole set back, it leaves the thread where it now is.
  if (sched_setaffinity(0, sizeof others, &others) != 0) return false;
  sched_setaffinity(0, sizeof allowed, &allowed);
  return true;
}

}  // namespace lumi
