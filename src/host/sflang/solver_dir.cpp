// The solver-language folder shipped with the host, as the build wrote it
// into a generated header.  This is the one source that holds the
// checkout's path: it stays out of the unity batches (src/host/CMakeLists.txt),
// so the compiler cache serves every other source from a checkout elsewhere.
#include "host/sflang/solver_dir.h"

const char* SFLANG__shipped_solver_dir() { return ZYHOST_SOLVER_DATA_DIR; }
