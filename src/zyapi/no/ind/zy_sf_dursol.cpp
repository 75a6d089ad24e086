// Durability solutions of the work part's simulation and their load
// variations, over the durability service (host/sfopt/durability.h) that
// the earlier levels' fatigue exports share (zy_sf_fatigue.cpp).
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/part/part.h"
#include "host/sf/sf.h"
#include "host/sfopt/durability.h"
#include "host/sfsol/sfsol.h"
#include "host/sm/sm.h"
#include "host/update/update.h"
#include "zy_frame.h"
#include "zy_sf_dursol.h"
#include "zy_sf_internal.h"

namespace {

using TRX::CaeSim::Durability::LoadPattern;
using TRX::CaeSim::Durability::StaticEvent;

// Beyond this many cycles to failure a life counts as infinite; editing
// with finite life 0 sets them to the second value.
constexpr double kDursolFiniteLimit = 1e9;
constexpr double kDursolInfinite = 1e20;

// The conversions of the family: NULL_TAG gives null, a gone tag or one of
// another class raises the host's failure.
TRX::SFEM_dursol* dursol_of_tag(tag_t tag) { return ZY_SF__ask_object_of_tag<TRX::SFEM_dursol>(tag); }
LoadPattern* dursol_lv_of_tag(tag_t tag) { return ZY_SF__ask_object_of_tag<LoadPattern>(tag); }

void dursol_copy_name(const std::string& name, char* out) {
    std::strncpy(out, name.c_str(), ZY_SF_DURSOL_NAME_SIZE - 1);
    out[ZY_SF_DURSOL_NAME_SIZE - 1] = '\0';
}

// The cycles to failure as the interface's integer: truncated toward zero,
// held to the range of a 32-bit integer (1e20 does not fit one).
int dursol_cycles_int(double cycles) {
    if (std::isnan(cycles)) return 0;
    if (cycles >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (cycles <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(cycles);
}

}  // namespace

ZY_API(cp) int ZY_SF_create_dursol_kz(const char* name, zy_tag_t result_source, zy_tag_t* dursol) {
    ZY_TRACE("ZY_SF_create_dursol_kz");
    ZY_CHECK_INIT();
    if (const int rc = zy::sf::simulation_part_check()) return rc;
    if (!name || result_source == NULL_TAG || !dursol) return 0;
    ZY_TRY {
        ZY_SF__ask_object_of_tag<TRX::CaeSim::Solution>(result_source);
        tag_t made = NULL_TAG;
        if (const int rc = SFOM_DURSOL_create(name, result_source, &made)) return rc;
        *dursol = made;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_locate_named_dursol_kz(const char* name, zy_tag_t* dursol) {
    ZY_TRACE("ZY_SF_locate_named_dursol_kz");
    if (dursol) *dursol = NULL_TAG;
    ZY_CHECK_INIT();
    if (const int rc = zy::sf::simulation_part_check()) return rc;
    if (!name || !dursol) return 0;
    ZY_TRY {
        for (tag_t t : SFOM_DURSOL_list())
            if (TAG_ask_pointer_of_tag(t)->Name() == name) {
                *dursol = t;
                break;
            }
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_ask_num_dursols_kz(int* count) {
    ZY_TRACE("ZY_SF_ask_num_dursols_kz");
    ZY_CHECK_INIT();
    if (const int rc = zy::sf::simulation_part_check()) return rc;
    if (!count) return 0;
    ZY_TRY {
        *count = static_cast<int>(SFOM_DURSOL_list().size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_ask_nth_dursol_kz(int index, zy_tag_t* dursol) {
    ZY_TRACE("ZY_SF_ask_nth_dursol_kz");
    ZY_CHECK_INIT();
    if (const int rc = zy::sf::simulation_part_check()) return rc;
    if (!dursol) return 0;
    ZY_TRY {
        const std::vector<tag_t> all = SFOM_DURSOL_list();
        if (index >= 0 && static_cast<size_t>(index) < all.size()) *dursol = all[static_cast<size_t>(index)];
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_ask_dursol_kz(zy_tag_t dursol, char name[ZY_SF_DURSOL_NAME_SIZE], zy_tag_t* result_source,
                                   int* stress_criterion, int* stress_type, int* finite_life, int* cycles_to_failure,
                                   double* safety_factor, int* life_criterion, int* occurrences) {
    ZY_TRACE("ZY_SF_ask_dursol_kz");
    ZY_CHECK_INIT();
    if (const int rc = zy::sf::simulation_part_check()) return rc;
    if (dursol == NULL_TAG) return 0;
    ZY_TRY {
        const TRX::SFEM_dursol& d = *dursol_of_tag(dursol);
        if (name) dursol_copy_name(d.Name(), name);
        const StaticEvent* e = SFOM_DURSOL_first_event(dursol);
        if (!e) return 0;
        if (result_source) *result_source = TAG_ask_pointer_of_tag(e->result_source) ? e->result_source : NULL_TAG;
        if (stress_criterion) *stress_criterion = e->stress_criterion;
        if (stress_type) *stress_type = e->stress_type;
        if (finite_life) *finite_life = e->cycles_to_failure > kDursolFiniteLimit ? 0 : 1;
        if (cycles_to_failure) *cycles_to_failure = dursol_cycles_int(e->cycles_to_failure);
        if (safety_factor) *safety_factor = e->safety_factor;
        if (life_criterion) *life_criterion = e->life_criterion;
        if (occurrences) *occurrences = e->occurrences;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_edit_dursol_kz(zy_tag_t dursol, const char* name, const int* stress_criterion,
                                    const int* stress_type, const int* finite_life, const int* cycles_to_failure,
                                    const double* safety_factor, const int* life_criterion, const int* occurrences) {
    ZY_TRACE("ZY_SF_edit_dursol_kz");
    ZY_CHECK_INIT();
    if (const int rc = zy::sf::simulation_part_check()) return rc;
    if (dursol == NULL_TAG) return 0;
    ZY_TRY {
        dursol_of_tag(dursol);
        // A safety factor is a ratio above 0, cycles to failure a count
        // above 0 (unless the life is infinite), occurrences a count: what
        // a durability run would divide by or sum over is refused, nothing
        // changed.
        if (safety_factor && !(std::isfinite(*safety_factor) && *safety_factor > 0)) return SF_ERR_invalid_input;
        if (occurrences && *occurrences < 0) return SF_ERR_invalid_input;
        double cycles = 0;
        const double* cycles_given = nullptr;
        if (finite_life && *finite_life == 0) {
            cycles = kDursolInfinite;
            cycles_given = &cycles;
        } else if (cycles_to_failure) {
            if (*cycles_to_failure <= 0) return SF_ERR_invalid_input;
            cycles = *cycles_to_failure;
            cycles_given = &cycles;
        }
        if (name) SFOM_METASOL_set_name(dursol, name);
        SFOM_DURSOL_set_settings(dursol, stress_criterion, stress_type, cycles_given, safety_factor, life_criterion,
                                 occurrences);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_delete_dursol_kz(zy_tag_t dursol) {
    ZY_TRACE("ZY_SF_delete_dursol_kz");
    ZY_CHECK_INIT();
    if (const int rc = zy::sf::simulation_part_check()) return rc;
    if (dursol == NULL_TAG) return 0;
    ZY_TRY {
        dursol_of_tag(dursol);
        return SFOM_DURSOL_delete(dursol);
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_create_lv_kz(const char* name, double scale, int occurrences, int pattern_type, zy_tag_t step,
                                  zy_tag_t dursol, zy_tag_t* lv) {
    ZY_TRACE("ZY_SF_create_lv_kz");
    ZY_CHECK_INIT();
    if (const int rc = zy::sf::simulation_part_check()) return rc;
    if (!name || dursol == NULL_TAG || step == NULL_TAG || !lv) return 0;
    ZY_TRY {
        dursol_of_tag(dursol);
        ZY_SF__ask_object_of_tag<TRX::CaeSim::SolutionStep>(step);
        if (!std::isfinite(scale) || occurrences < 0) return SF_ERR_invalid_input;
        *lv = SFOM_DURSOL_create_event_lv(dursol, name, scale, occurrences, pattern_type, step);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_ask_lv_kz(zy_tag_t lv, char name[ZY_SF_DURSOL_NAME_SIZE], double* scale, int* occurrences,
                               int* pattern_type, zy_tag_t* step) {
    ZY_TRACE("ZY_SF_ask_lv_kz");
    ZY_CHECK_INIT();
    if (const int rc = zy::sf::simulation_part_check()) return rc;
    if (lv == NULL_TAG) return 0;
    ZY_TRY {
        const LoadPattern& p = *dursol_lv_of_tag(lv);
        if (step)
            *step = OM_cast<TRX::CaeSim::SolutionStep>(TAG_ask_pointer_of_tag(p.load)) ? p.load : NULL_TAG;
        if (pattern_type) *pattern_type = p.pattern_type;
        if (occurrences) *occurrences = SFOM_DURSOLL_ask_occurrences(lv);
        if (name) dursol_copy_name(p.Name(), name);
        if (scale) *scale = p.scale;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_edit_lv_kz(zy_tag_t lv, const char* name, const double* scale, const int* occurrences,
                                const int* pattern_type) {
    ZY_TRACE("ZY_SF_edit_lv_kz");
    ZY_CHECK_INIT();
    if (const int rc = zy::sf::simulation_part_check()) return rc;
    if (lv == NULL_TAG) return 0;
    ZY_TRY {
        dursol_lv_of_tag(lv);
        if (scale && !std::isfinite(*scale)) return SF_ERR_invalid_input;
        if (occurrences && *occurrences < 0) return SF_ERR_invalid_input;
        SFOM_DURSOLL_modify(lv, name, scale, pattern_type, nullptr);
        if (occurrences) SFOM_DURSOLL_set_occurrences(lv, *occurrences);
        return 0;
    }
    ZY_CATCH;
}

// Deletes load variations only: any other object's tag is refused with
// the bad-object code, so a mistaken tag never deletes a body or a
// solution.
ZY_API(cp) int ZY_SF_delete_lv_kz(zy_tag_t /*dursol*/, zy_tag_t lv) {
    ZY_TRACE("ZY_SF_delete_lv_kz");
    ZY_CHECK_INIT();
    if (const int rc = zy::sf::simulation_part_check()) return rc;
    if (lv == NULL_TAG) return 0;
    ZY_TRY {
        dursol_lv_of_tag(lv);
        SFOM_DURSOLL_remove(lv);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_dursol_ask_load_count_kz(zy_tag_t dursol, int* count) {
    ZY_TRACE("ZY_SF_dursol_ask_load_count_kz");
    ZY_CHECK_INIT();
    if (const int rc = zy::sf::simulation_part_check()) return rc;
    if (dursol == NULL_TAG || !count) return 0;
    ZY_TRY {
        dursol_of_tag(dursol);
        return SFOM_DURSOL_locate_members(dursol, count, nullptr);
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_dursol_ask_load_kz(zy_tag_t dursol, int index, zy_tag_t* lv) {
    ZY_TRACE("ZY_SF_dursol_ask_load_kz");
    ZY_CHECK_INIT();
    if (const int rc = zy::sf::simulation_part_check()) return rc;
    if (dursol == NULL_TAG || !lv) return 0;
    ZY_TRY {
        dursol_of_tag(dursol);
        const std::vector<tag_t> loads = SFOM_DURSOL_first_event_loads(dursol);
        const int size = static_cast<int>(loads.size());
        if (index < 0 || index == size) SFOM_DURSOL_throw_index(index, size);
        if (index < size) *lv = loads[static_cast<size_t>(index)];
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_dursol_remove_load_kz(zy_tag_t dursol, zy_tag_t lv) {
    ZY_TRACE("ZY_SF_dursol_remove_load_kz");
    ZY_CHECK_INIT();
    if (const int rc = zy::sf::simulation_part_check()) return rc;
    if (dursol == NULL_TAG || lv == NULL_TAG) return 0;
    ZY_TRY {
        dursol_lv_of_tag(lv);
        SFOM_DURSOLL_remove(lv);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_dursol_locate_all_members_kz(zy_tag_t dursol, int* count, zy_tag_t** lvs) {
    ZY_TRACE("ZY_SF_dursol_locate_all_members_kz");
    if (count) *count = 0;
    if (lvs) *lvs = nullptr;
    ZY_CHECK_INIT();
    if (const int rc = zy::sf::simulation_part_check()) return rc;
    if (dursol == NULL_TAG || !count || !lvs) return 0;
    ZY_TRY {
        dursol_of_tag(dursol);
        return SFOM_DURSOL_locate_members(dursol, count, lvs);
    }
    ZY_CATCH;
}
