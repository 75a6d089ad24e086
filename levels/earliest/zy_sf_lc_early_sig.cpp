// The earliest level's exports of the cases family whose arguments differ
// from the previous level's (levels/previous/zy_sf_lc_prev.cpp): the
// analysis languages as objects, the current language by name, and the
// ABAQUS step made from its record.
#define ZY_SF_EARLIEST_LEVEL
#include <cstring>

#include "host/sf/shape_check.h"
#include "host/sfsol/lbc_case.h"
#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_sf_internal.h"
#include "zy_sf_retired.h"

namespace {
constexpr int language_not_defined = 1765069;
}  // namespace

ZY_API(e) int ZY_SF_ask_anl_langs(zy_tag_t** languages, int* count) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SF_ask_anl_langs");
    if (languages) *languages = nullptr;
    ZY_CHECK_ARG(count != nullptr, 2);
    *count = 0;
    ZY_TRY {
        int n = 0;
        SFOM_LANG_ask_anl_langs(languages, &n);
        *count = n;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(e) int ZY_SF_set_cur_anl_lang(const char* name) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SF_set_cur_anl_lang");
    ZY_TRY {
        if (int rc = ZY_SF__is_work_part_scenario()) return rc;
        // The name goes into a fixed field: none, or one longer than a
        // language's name, is refused before anything is loaded or set.
        if (!name || std::strlen(name) >= SFOM_LANG_name_size) return language_not_defined;
        char converted[SFOM_LANG_name_size];
        std::strcpy(converted, name);
        SFOM_LANG_convert_anl_lang_name(converted);
        int n = 0;
        const char** registered = nullptr;
        int* numbers = nullptr;
        int result = language_not_defined;
        if (SFOM_LANG_ask_register(&n, &registered, &numbers) == 0)
            for (int i = 0; i < n; ++i) {
                const tag_t language = SFOM_LANG_locate_anl_lang(registered[i]);
                if (!language) continue;
                char* own = SFOM_LANG_ask_language_name(language);
                const bool same = own && std::strcmp(own, converted) == 0;
                SM_free(own);
                if (same) {
                    result = 0;
                    break;
                }
            }
        SM_free(registered);
        SM_free(numbers);
        if (result != 0) return result;
        if (int rc = SFOM_LANG_load_languages()) return rc;
        int count = 0;
        SFOM_LANG_ask_anl_langs(nullptr, &count);
        if (count > 0) result = SFOM_LANG_set_cur_anl_lang(converted);
        return result;
    }
    ZY_CATCH;
}

ZY_API(e) int ZY_SF_abaqus_create_step(const char* name, int increments, int nlgeom, zy_tag_t* step) {
    ZY_TRACE("ZY_SF_abaqus_create_step");
    if (step) *step = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(step != nullptr, 4);
    ZY_TRY {
        if (int rc = ZY_SF__is_work_part_scenario()) return rc;
        char* language = SFOM_LANG_ask_language_name(0);
        const bool abaqus = language && std::strcmp(language, "ABAQUS") == 0;
        SM_free(language);
        if (!abaqus) return 1765120;
        SFOM_step_data_s record;
        SFOM_solver_init_step_data(&record);
        // A name that does not fit the record's field is refused, never cut.
        if (name && std::strlen(name) < sizeof record.name) std::strcpy(record.name, name);
        record.increments = increments;
        record.nlgeom = nlgeom;
        const int check =
            name && std::strlen(name) < sizeof record.name ? SFOM_solver_check_step_name(record.name) : 3;
        if (check != 0) return check == 4 ? 1765112 : 1765111;
        *step = SFOM_solver_create_step(&record);
        return 0;
    }
    ZY_CATCH;
}
