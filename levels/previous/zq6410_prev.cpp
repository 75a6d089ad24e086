// zq6410 of the previous level (its body: zy_std_cgm.cpp, which leaves the
// file name to the writer and draws black on white for any colour but 1
// here).
#include "zy_frame.h"
#include "zy_legacy_misc.h"
#include "zy_std_cgm_internal.h"

ZY_API(p) int zq6410(const char* drawing, const char* file, int colour, int widths) {
    ZY_CLAIM("zq6410");
    return zy::stdcgm::zq6410_four(drawing, file, colour, widths);
}
