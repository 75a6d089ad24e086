// The current interface level.
#include "zy_level.h"

namespace zy {
Level level() { return Level::Current; }
}  // namespace zy
