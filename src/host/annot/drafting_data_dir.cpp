// The drafting-data folder shipped with the host, as the build wrote it
// into a generated header.  This is the one source that holds the
// checkout's path: it stays out of the unity batches (src/host/CMakeLists.txt),
// so the compiler cache serves every other source from a checkout elsewhere.
#include "host/annot/drafting_data_dir.h"

const char* ANN__shipped_drafting_dir() { return ZYHOST_DRAFTING_DATA_DIR; }
