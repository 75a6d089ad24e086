// The previous interface level.
#include "zy_level.h"

namespace zy {
Level level() { return Level::Previous; }
}  // namespace zy
