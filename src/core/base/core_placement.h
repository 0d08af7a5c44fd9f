#pragma once
// Moving a thread off a core it shares, without binding it to the one it goes to.

namespace lumi {

// The core the calling thread runs on, or -1 where the system does not tell.
int CurrentCore();

// Moves the calling thread to another core it is allowed, when it runs on `core` and
// may run elsewhere, then allows it every core it was allowed before, so that the
// system goes on placing it freely. True when it moved.
bool LeaveCore(int core);

}  // namespace lumi
