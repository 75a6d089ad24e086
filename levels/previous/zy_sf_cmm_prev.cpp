// The previous level's measured-data import: seven strings, of which the
// host reads the first four (the fifth and sixth are handed on unread, the
// seventh is the older import's and not read).
#define ZY_SF_PREVIOUS_LEVEL
#include "zy_frame.h"
#include "zy_sf_adapt.h"
#include "zy_sf_internal.h"

ZY_API(p) ZY_NO_FRAME int ZY_SF_cmm_import(int option, const char* file, const char* name, const char* unit,
                                          const char* csys, const char* reserved_1, const char* reserved_2,
                                          const char*) {
    ZY_CLAIM("ZY_SF_cmm_import");
    const char* const strings[6] = {file, name, unit, csys, reserved_1, reserved_2};
    return zy::sf::cmm_import(option, strings);
}
