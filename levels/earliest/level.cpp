// The earliest interface level.
#include "zy_level.h"

namespace zy {
Level level() { return Level::Earliest; }
}  // namespace zy
