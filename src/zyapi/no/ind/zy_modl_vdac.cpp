// The compliance of a part with the checker's items.
#include "host/vdac/vdac.h"
#include "zy_frame.h"
#include "zy_modl_vdac.h"

ZY_API(cpe) int ZY_MODL_ask_vda_4955_compliance(zy_tag_t object, const char* config, const char* result,
                                                const char* title) {
    ZY_TRACE("ZY_MODL_ask_vda_4955_compliance");
    ZY_CHECK_INIT();
    ZY_TRY { return VDAC_ask_compliance(object, config, result, title); }
    ZY_CATCH;
}
