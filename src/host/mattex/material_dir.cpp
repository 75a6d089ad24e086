// The material folder shipped with the host, as the build wrote it
// into a generated header.  This is the one source that holds the
// checkout's path: it stays out of the unity batches (src/host/CMakeLists.txt),
// so the compiler cache serves every other source from a checkout elsewhere.
#include "host/mattex/material_dir.h"

const char* MATTEX__shipped_material_dir() { return ZYHOST_MATERIAL_DATA_DIR; }
