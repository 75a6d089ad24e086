// The interface level a library was built for.  Shared code is compiled once
// and asks this at run time where a behaviour differs between levels; each
// level's own translation unit defines it.
#pragma once

namespace zy {
enum class Level { Earliest = 0, Previous = 1, Current = 2 };
// Defined by the level's own translation unit.
extern const Level built_level __attribute__((visibility("hidden")));
inline Level level() { return built_level; }
inline bool at_level(Level l) { return built_level == l; }
}  // namespace zy
