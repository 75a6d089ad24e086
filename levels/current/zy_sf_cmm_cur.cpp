// The current level's measured-data import: four strings, the host's two
// further ones null.
#include "zy_frame.h"
#include "zy_sf_adapt.h"
#include "zy_sf_internal.h"

ZY_API(c) ZY_NO_FRAME int ZY_SF_cmm_import(int option, const char* file, const char* name, const char* unit,
                                          const char* csys) {
    ZY_CLAIM("ZY_SF_cmm_import");
    const char* const strings[6] = {file, name, unit, csys, nullptr, nullptr};
    return zy::sf::cmm_import(option, strings);
}
