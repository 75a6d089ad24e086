// The interface level a library was built for.  Shared code is compiled once
// and asks this at run time where a behaviour differs between levels; each
// level's own translation unit defines it.
#pragma once

namespace zy {
enum class Level { Earliest = 0, Previous = 1, Current = 2 };
Level level();
inline bool at_level(Level l) { return level() == l; }
}  // namespace zy
