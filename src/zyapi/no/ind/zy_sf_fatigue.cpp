// Fatigue load-variation cases of the previous level: an lv case is a
// durability solution of the work part's simulation, an lv one of its load
// variations (host/sfopt/durability.h); the lv exports work on the first
// durability solution.  Retiring at this level; the earliest level has the
// same ten exports, not retiring.  Also the durability
// solutions' load adding, which the current level keeps as a stub.
#include <cmath>
#include <memory>
#include <vector>

#include "host/error/error.h"
#include "host/om/om.h"
#include "host/part/part.h"
#include "host/part/part_kind.h"
#include "host/sf/sf.h"
#include "host/sfopt/durability.h"
#include "host/sfsol/sfsol.h"
#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_retiring_internal.h"
#include "zy_sf_internal.h"
#include "zy_sf_retired.h"

namespace {

// The first durability solution of the simulation (0 when none); raises
// when the work part has no simulation.
tag_t fatigue_first() {
    if (!SFOM_locate_simulation(0))
        ERROR_raise(__FILE__, __LINE__, SF_ERR_invalid_part, "the work part has no simulation");
    const std::vector<tag_t> all = SFOM_DURSOL_list();
    return all.empty() ? 0 : all.front();
}

// The family retires at the previous level; the earliest level has the
// same exports over the same durability service, not retiring.
void fatigue_note_retiring(const char* name) {
    if (!zy::at_level(zy::Level::Earliest)) zy::note_retiring_call(name);
}

// A durability solution tag (class-checked under checking level 1 or
// more; the host service checks it always).
void fatigue_check(tag_t tag, TRX::OM::ClassId cls) {
    if (MACH__checking_level > 0) OM_check_tag_class(tag, cls);
}

}  // namespace

ZY_API(pe) int ZY_SF_create_lv_case(const char* name, zy_tag_t* lv_case) {
    ZY_TRACE("ZY_SF_create_lv_case");
    if (lv_case) *lv_case = NULL_TAG;
    ZY_CHECK_INIT();
    fatigue_note_retiring("ZY_SF_create_lv_case");
    ZY_CHECK_ARG(name != nullptr, 1);
    ZY_CHECK_ARG(lv_case != nullptr, 2);
    ZY_TRY {
        const tag_t active = SFOM_SOL_ask_active_solution();
        if (!active) return 0;
        return SFOM_DURSOL_create(name, active, lv_case);
    }
    ZY_CATCH;
}

ZY_API(pe) int ZY_SF_delete_lv_case(zy_tag_t lv_case) {
    ZY_TRACE("ZY_SF_delete_lv_case");
    ZY_CHECK_INIT();
    fatigue_note_retiring("ZY_SF_delete_lv_case");
    ZY_TRY {
        fatigue_check(lv_case, TRX::SFEM_dursol::ThisClassId());
        return SFOM_DURSOL_delete(lv_case);
    }
    ZY_CATCH;
}

ZY_API(pe) int ZY_SF_edit_lv_case(zy_tag_t lv_case, const char* name) {
    ZY_TRACE("ZY_SF_edit_lv_case");
    ZY_CHECK_INIT();
    fatigue_note_retiring("ZY_SF_edit_lv_case");
    ZY_CHECK_ARG(name != nullptr, 2);
    ZY_TRY {
        fatigue_check(lv_case, TRX::CaeSim::MetaSolution::ThisClassId());
        SFOM_METASOL_set_name(lv_case, name);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(pe) int ZY_SF_ask_current_lv_case(zy_tag_t* lv_case, char** name) {
    ZY_TRACE("ZY_SF_ask_current_lv_case");
    ZY_CHECK_INIT();
    fatigue_note_retiring("ZY_SF_ask_current_lv_case");
    ZY_CHECK_ARG(lv_case != nullptr, 1);
    ZY_CHECK_ARG(name != nullptr, 2);
    ZY_TRY {
        if (const tag_t first = fatigue_first()) {
            *lv_case = first;
            *name = SFOM_METASOL_ask_name(first);
        }
        return 0;
    }
    ZY_CATCH;
}

ZY_API(pe) int ZY_SF_locate_all_members_lv_case(zy_tag_t lv_case, int* count, zy_tag_t** members) {
    ZY_TRACE("ZY_SF_locate_all_members_lv_case");
    ZY_CHECK_INIT();
    fatigue_note_retiring("ZY_SF_locate_all_members_lv_case");
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(members != nullptr, 3);
    ZY_TRY {
        fatigue_check(lv_case, TRX::SFEM_dursol::ThisClassId());
        return SFOM_DURSOL_locate_members(lv_case, count, members);
    }
    ZY_CATCH;
}

ZY_API(pe) int ZY_SF_delete_all_members_lv_case(zy_tag_t lv_case) {
    ZY_TRACE("ZY_SF_delete_all_members_lv_case");
    ZY_CHECK_INIT();
    fatigue_note_retiring("ZY_SF_delete_all_members_lv_case");
    ZY_TRY {
        fatigue_check(lv_case, TRX::SFEM_dursol::ThisClassId());
        int count = 0;
        tag_t* members = nullptr;
        const int rc = SFOM_DURSOL_locate_members(lv_case, &count, &members);
        std::unique_ptr<tag_t, void (*)(void*)> owned(members, SM_free);
        if (rc == 0)
            for (int i = 0; i < count; ++i) SFOM_DURSOLL_delete(lv_case, members[i]);
        return rc;
    }
    ZY_CATCH;
}

ZY_API(pe) int ZY_SF_create_lv(const char* name, int pattern_type, double factor, int occurrences, zy_tag_t load,
                              zy_tag_t* lv) {
    ZY_TRACE("ZY_SF_create_lv");
    ZY_CHECK_INIT();
    fatigue_note_retiring("ZY_SF_create_lv");
    ZY_CHECK_ARG(name != nullptr, 1);
    ZY_CHECK_ARG(lv != nullptr, 6);
    // A factor is finite, occurrences a count: nothing made otherwise.
    if (!std::isfinite(factor) || occurrences < 0) return SF_ERR_invalid_input;
    ZY_TRY {
        const tag_t first = fatigue_first();
        if (!first) return 0;
        return SFOM_DURSOLL_create(first, name, factor, pattern_type, occurrences, load, lv);
    }
    ZY_CATCH;
}

ZY_API(pe) int ZY_SF_delete_lv(zy_tag_t lv) {
    ZY_TRACE("ZY_SF_delete_lv");
    ZY_CHECK_INIT();
    fatigue_note_retiring("ZY_SF_delete_lv");
    ZY_TRY {
        const tag_t first = fatigue_first();
        if (!first) return 0;
        return SFOM_DURSOLL_delete(first, lv);
    }
    ZY_CATCH;
}

ZY_API(pe) int ZY_SF_ask_lv(zy_tag_t lv, char** name, int* pattern_type, double* factor, int* occurrences,
                           zy_tag_t* load) {
    ZY_TRACE("ZY_SF_ask_lv");
    ZY_CHECK_INIT();
    fatigue_note_retiring("ZY_SF_ask_lv");
    ZY_CHECK_ARG(name != nullptr, 2);
    ZY_CHECK_ARG(pattern_type != nullptr, 3);
    ZY_CHECK_ARG(factor != nullptr, 4);
    ZY_CHECK_ARG(occurrences != nullptr, 5);
    ZY_CHECK_ARG(load != nullptr, 6);
    ZY_TRY { return SFOM_DURSOLL_get_info(lv, name, factor, pattern_type, occurrences, load); }
    ZY_CATCH;
}

ZY_API(pe) int ZY_SF_edit_lv(zy_tag_t lv, const char* name, int* pattern_type, double* factor, int* occurrences,
                            int) {
    ZY_TRACE("ZY_SF_edit_lv");
    ZY_CHECK_INIT();
    fatigue_note_retiring("ZY_SF_edit_lv");
    if ((factor && !std::isfinite(*factor)) || (occurrences && *occurrences < 0)) return SF_ERR_invalid_input;
    ZY_TRY { return SFOM_DURSOLL_modify(lv, name, factor, pattern_type, occurrences); }
    ZY_CATCH;
}

// The current level keeps this export as a stub: it returns 0 after its
// trace hooks and does nothing.
ZY_API(cp) int ZY_SF_dursol_add_load_kz(zy_tag_t dursol, zy_tag_t load) {
    ZY_TRACE("ZY_SF_dursol_add_load_kz");
    if (zy::at_level(zy::Level::Current)) return 0;
    ZY_CHECK_INIT();
    if (!PART_is_simulation_part(CONTEXT_ask_work_part())) return 1;
    ZY_TRY {
        SFOM_DURSOL_add_load(dursol, load);
        return 0;
    }
    ZY_CATCH;
}
