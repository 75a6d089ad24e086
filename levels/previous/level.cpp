// The previous interface level.
#include "zy_level.h"

namespace zy {
extern const Level built_level = Level::Previous;
}  // namespace zy
