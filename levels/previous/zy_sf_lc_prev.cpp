// The previous level's ABAQUS step and current language of its cases
// family (zy_sf_lc.cpp): the earliest level's exports of these names take
// other arguments (levels/earliest/zy_sf_lc_early_sig.cpp).
#include <cstring>

#include "host/part/part.h"
#include "host/part/part_kind.h"
#include "host/sf/shape_check.h"
#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_retiring_internal.h"
#include "zy_sf_retired.h"

ZY_API(p) int ZY_SF_abaqus_create_step(int, int, int, zy_tag_t* step) {
    ZY_TRACE("ZY_SF_abaqus_create_step");
    if (step) *step = NULL_TAG;
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_SF_abaqus_create_step");
    ZY_TRY {
        if (!PART_is_simulation_part(CONTEXT_ask_work_part())) return 1;
        char* language = SFOM_LANG_ask_language_name(0);
        const bool abaqus = language && std::strcmp(language, "ABAQUS") == 0;
        SM_free(language);
        return abaqus ? 0 : 1765120;
    }
    ZY_CATCH;
}

ZY_API(p) int ZY_SF_set_cur_anl_lang(zy_tag_t) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SF_set_cur_anl_lang");
    return 0;
}
