#include "platform/os/SystemMetrics.h"

namespace iplug {

// The editor's window takes only core X pointer events, so it sees no touch
// device (SM_DIGITIZER reads 0) and no other metric is asked for.
int GetSystemMetrics(int) { return 0; }

} // namespace iplug
