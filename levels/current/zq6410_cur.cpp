// zq6410 of the current level (its body: zy_std_cgm.cpp; the earliest
// level's form takes five arguments).
#include "zy_frame.h"
#include "zy_legacy_misc.h"
#include "zy_std_cgm_internal.h"

ZY_API(c) int zq6410(const char* drawing, const char* file, int colour, int widths) {
    ZY_CLAIM("zq6410");
    return zy::stdcgm::zq6410_four(drawing, file, colour, widths);
}
