#include <mimalloc.h>

namespace {

// Freed pages go back to the system half a second after their last use rather than 25 ms: a
// save reuses its large buffers from one frame to the next without faulting them in again.
struct DecommitDelay {
  DecommitDelay() { mi_option_set(mi_option_decommit_delay, 500); }
} decommitDelay;

}  // namespace
