// Mating conditions: the public record, its conversion to and from the
// host's, and the operations on it (initialise, check, solve, apply,
// create suppressed, inquire, suppress, delete, list the mated
// components), which are retiring; and the aligns of the older format.
#include <algorithm>
#include <cstring>
#include <vector>

#include "host/assy/mating.h"
#include "host/sm/sm.h"
#include "zy_assem_internal.h"
#include "zy_retiring_internal.h"

using namespace zy::assem;

namespace {

constexpr uint16_t kMcMarker = 3053;
constexpr int kMcBadMarker = 1105033;
constexpr int kMcCheckedNot = 12;

// Retiring use is reported at the current level only.
void mc_retiring(const char* name) {
    if (zy::at_level(zy::Level::Current)) zy::note_retiring_call(name);
}

void mc_init_constraint(ZY_ASSEM_mating_constraint_t* c) {
    const uint8_t reported = c->reported_flag;
    std::memset(c, 0, sizeof *c);
    c->type = ZY_ASSEM_MC_MATE;
    c->reported_flag = reported;
}

std::vector<tag_t> mc_path_of(tag_t part_occ) {
    if (part_occ == NULL_TAG) return {};
    check_part_occ(part_occ);
    return ASSY_instance_path_of(part_occ);
}

// The instance a component names: a part occurrence's instance, else the
// component itself.
tag_t mc_instance_of(tag_t component) {
    return OCC_is_part_occurrence(component) ? OCC_ask_instance_of_part_occ(component) : component;
}

// The public record as the host's.
ASSY_mc_record mc_to_host(const ZY_ASSEM_mating_condition_t& in) {
    ASSY_mc_record r;
    r.component = in.component;
    r.has_name = in.has_name != 0;
    if (r.has_name && in.name) r.name = in.name;
    r.suppressed = in.suppressed != 0;
    r.is_override = in.is_override != 0;
    r.option_byte = in.option_byte;
    if (r.is_override) {
        const tag_t instance = mc_instance_of(in.component);
        if (instance && TAG_ask_tag_loaded(instance)) {
            const tag_t mc = ASSY_ask_mc_of_instance(instance);
            r.instance_suppressed = mc && ASSY_is_mc_suppressed(mc);
        }
    }
    for (int i = 0; i < in.num_constraints; ++i) {
        const ZY_ASSEM_mating_constraint_t& c = in.constraints[i];
        ASSY_mc_constraint h;
        h.tag_a = c.tag_a;
        h.tag_b = c.tag_b;
        h.type = c.type;
        h.from_type = c.from_type;
        h.to_type = c.to_type;
        h.from_value = c.from_value;
        h.to_value = c.to_value;
        h.value = c.value;
        h.has_name = c.has_name != 0;
        if (h.has_name && c.name) h.name = c.name;
        h.flag_a = c.flag_a != 0;
        h.override_of = r.is_override ? in.component : 0;
        h.from_path = mc_path_of(c.from_part_occ);
        h.to_path = mc_path_of(c.to_part_occ);
        if (c.type == ZY_ASSEM_MC_ANGLE || c.type == ZY_ASSEM_MC_CENTER) h.sub_type = c.sub_type;
        if (c.type == ZY_ASSEM_MC_CENTER && (c.sub_type == 2 || c.sub_type == 3)) {
            h.second_from_type = c.second_from_type;
            h.second_from_value = c.second_from_value;
            h.second_from_path = mc_path_of(c.second_from_part_occ);
        }
        if ((c.type == ZY_ASSEM_MC_CENTER && (c.sub_type == 1 || c.sub_type == 3)) ||
            (c.type == ZY_ASSEM_MC_ANGLE && c.sub_type == 0)) {
            h.second_to_type = c.second_to_type;
            h.second_to_value = c.second_to_value;
            h.second_to_path = mc_path_of(c.second_to_part_occ);
        }
        if (c.type >= 3) {
            h.help_point_flags = c.help_point_flags;
            const int sides[2] = {c.from_type, c.to_type};
            const double* given[2] = {c.from_help_point, c.to_help_point};
            double* taken[2] = {h.from_help_point, h.to_help_point};
            for (int s = 0; s < 2; ++s) {
                const int bit = 1 << s;
                if (c.help_point_flags & bit) {
                    std::memcpy(taken[s], given[s], 3 * sizeof(double));
                } else if ((c.type == ZY_ASSEM_MC_TANGENT && ASSY_mc_geometry_has_help_point(sides[s])) ||
                           sides[s] == ZY_ASSEM_MC_GEOM_FREEFORM) {
                    h.help_point_flags |= bit;  // the point (0, 0, 0)
                }
            }
        }
        r.constraints.push_back(std::move(h));
    }
    ASSY_mc_set_constraint_status(&r);
    return r;
}

char* mc_text(const std::string& s) { return SM_string_copy(s.c_str()); }

// The host's record into an initialised public one.
void mc_from_host(const ASSY_mc_record& r, ZY_ASSEM_mating_condition_t* out) {
    out->component = r.component;
    const tag_t assembly = r.component ? OCC_ask_parent_of_instance(r.component) : 0;
    const tag_t root = assembly ? ASSY_ask_root_occurrence(assembly) : 0;
    out->part_occurrence = root && r.component ? OCC_ask_part_occ_of_instance(root, r.component) : NULL_TAG;
    out->has_name = r.has_name;
    out->name = r.has_name ? mc_text(r.name) : nullptr;
    out->num_constraints = static_cast<int>(r.constraints.size());
    out->suppressed = r.suppressed;
    out->is_override = r.is_override;
    out->option_byte = r.option_byte;
    auto occ_of = [&](const std::vector<tag_t>& path) {
        return path.empty() || !assembly ? NULL_TAG : ASSY_part_occ_of_instance_path(assembly, path);
    };
    for (size_t i = 0; i < r.constraints.size() && i < ZY_ASSEM_MC_MAX_CONSTRAINTS; ++i) {
        const ASSY_mc_constraint& h = r.constraints[i];
        ZY_ASSEM_mating_constraint_t& c = out->constraints[i];
        c.tag_a = h.tag_a;
        c.tag_b = h.tag_b;
        c.type = static_cast<uint8_t>(h.type);
        c.from_type = static_cast<uint8_t>(h.from_type);
        c.to_type = static_cast<uint8_t>(h.to_type);
        c.from_value = h.from_value;
        c.to_value = h.to_value;
        c.value = h.value;
        c.has_name = h.has_name;
        c.name = h.has_name ? mc_text(h.name) : nullptr;
        c.flag_a = h.flag_a ? 1 : 0;
        c.reported_flag = r.is_override ? 0 : static_cast<uint8_t>(h.status);
        c.from_part_occ = occ_of(h.from_path);
        c.to_part_occ = occ_of(h.to_path);
        c.sub_type = static_cast<uint8_t>(h.sub_type);
        c.second_from_type = static_cast<uint8_t>(h.second_from_type);
        c.second_from_value = h.second_from_value;
        c.second_to_type = static_cast<uint8_t>(h.second_to_type);
        c.second_to_value = h.second_to_value;
        if (!h.second_from_path.empty()) c.second_from_part_occ = occ_of(h.second_from_path);
        if (!h.second_to_path.empty()) c.second_to_part_occ = occ_of(h.second_to_path);
        c.help_point_flags = static_cast<uint8_t>(h.help_point_flags);
        if (h.help_point_flags & 1) std::memcpy(c.from_help_point, h.from_help_point, sizeof c.from_help_point);
        if (h.help_point_flags & 2) std::memcpy(c.to_help_point, h.to_help_point, sizeof c.to_help_point);
    }
}

// The record's own checks: 0, or the code that refuses it.
int mc_record_code(const ZY_ASSEM_mating_condition_t* c) {
    if (!c) return ZY_ERR_ARG_1;
    if (c->init_marker != kMcMarker) return kMcBadMarker;
    if (c->num_constraints < 0 || c->num_constraints > ZY_ASSEM_MC_MAX_CONSTRAINTS) return ZY_ERR_ARG_1;
    return 0;
}

// The condition of a component: an override's (none in this host), else
// its instance's; 0 when none.
tag_t mc_condition_of(tag_t component) {
    if (OCC_is_part_occurrence(component)) {
        if (tag_t o = OCC_ask_override(component, 1)) return ASSY_ask_mc_of_instance(o);
        component = OCC_ask_instance_of_part_occ(component);
    }
    return component ? ASSY_ask_mc_of_instance(component) : 0;
}

// The status of a solve from the host's result.
int mc_status_of(int host) {
    switch (host) {
        case ASSY_mc_result_solved: return ZY_ASSEM_MC_SOLVED;
        case ASSY_mc_result_redundant: return ZY_ASSEM_MC_REDUNDANT;
        case ASSY_mc_result_nothing: return ZY_ASSEM_MC_NOT_SOLVED;
        case ASSY_mc_result_inconsistent: return ZY_ASSEM_MC_INCONSISTENT;
        case ASSY_mc_result_unusable: return ZY_ASSEM_MC_UNUSABLE;
        case ASSY_mc_result_no_convergence: return ZY_ASSEM_MC_NO_CONVERGENCE;
        default: ERROR_internal("zy_assem_mc", __LINE__, "Unexpected result %d from ASSY_process_mating_condition", host);
    }
}

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_ASSEM_init_mc(ZY_ASSEM_mating_condition_t* condition) {
    ZY_TRACE("ZY_ASSEM_init_mc");
    mc_retiring("ZY_ASSEM_init_mc");
    ZY_CHECK_ARG(condition != NULL, 1);
    condition->init_marker = kMcMarker;
    condition->component = NULL_TAG;
    condition->part_occurrence = NULL_TAG;
    condition->name = nullptr;
    condition->has_name = 0;
    for (ZY_ASSEM_mating_constraint_t& c : condition->constraints) mc_init_constraint(&c);
    condition->num_constraints = 0;
    condition->suppressed = 0;
    condition->is_override = 0;
    condition->option_byte = 0;
    return 0;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_ASSEM_check_mc_structure(ZY_ASSEM_mating_condition_t* condition,
                                                             ZY_ASSEM_mc_structure_state_t* state, zy_tag_t* object) {
    ZY_TRACE("ZY_ASSEM_check_mc_structure");
    mc_retiring("ZY_ASSEM_check_mc_structure");
    if (object) *object = NULL_TAG;
    if (state) *state = static_cast<ZY_ASSEM_mc_structure_state_t>(kMcCheckedNot);
    if (int rc = mc_record_code(condition)) return rc;
    ZY_CHECK_ARG(state != NULL, 2);
    ZY_CHECK_ARG(object != NULL, 3);
    ZY_TRY {
        const ASSY_mc_record r = mc_to_host(*condition);
        int s = 0;
        tag_t o = 0;
        ASSY_check_mating_condition(r, &s, &o);
        *state = static_cast<ZY_ASSEM_mc_structure_state_t>(s);
        *object = o;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_ASSEM_solve_mc(ZY_ASSEM_mating_condition_t* condition, int* status,
                                                   ZY_ASSEM_mc_result_t* result, double transform[16]) {
    ZY_TRACE("ZY_ASSEM_solve_mc");
    mc_retiring("ZY_ASSEM_solve_mc");
    if (status) *status = 1;
    if (int rc = mc_record_code(condition)) return rc;
    ZY_CHECK_ARG(status != NULL, 2);
    ZY_CHECK_ARG(result != NULL, 3);
    ZY_CHECK_ARG(transform != NULL, 4);
    ZY_TRY {
        const ASSY_mc_solution sol = ASSY_process_mating_condition(mc_to_host(*condition));
        if (sol.has_result) {
            std::memcpy(transform, sol.transform, 16 * sizeof(double));
            std::memcpy(result->words, sol.words, sizeof result->words);
        } else {
            for (int i = 0; i < 16; ++i) transform[i] = i % 5 == 0 ? 1.0 : 0.0;
            result->words[6] = 0;
            result->words[26] = 0;
        }
        *status = mc_status_of(sol.result);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_ASSEM_apply_mc_data(ZY_ASSEM_mating_condition_t* condition,
                                                        ZY_ASSEM_mc_structure_state_t* state, int* status) {
    ZY_TRACE("ZY_ASSEM_apply_mc_data");
    mc_retiring("ZY_ASSEM_apply_mc_data");
    if (status) *status = 1;
    if (state) *state = ZY_ASSEM_MC_STRUCTURE_VALID;
    ZY_CHECK_ARG(state != NULL, 2);
    ZY_CHECK_ARG(status != NULL, 3);
    zy_tag_t named = NULL_TAG;
    int rc = ZY_ASSEM_check_mc_structure(condition, state, &named);
    if (rc != 0 || *state != ZY_ASSEM_MC_STRUCTURE_VALID) return rc;
    ZY_ASSEM_mc_result_t words{};
    double transform[16];
    rc = ZY_ASSEM_solve_mc(condition, status, &words, transform);
    if (rc != 0 || *status != ZY_ASSEM_MC_SOLVED) return rc;
    ZY_TRY {
        const ASSY_mc_record r = mc_to_host(*condition);
        const tag_t mc = ASSY_create_mc(mc_instance_of(condition->component));
        return ASSY_set_mc(mc, r);
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_ASSEM_create_suppressed_mc(ZY_ASSEM_mating_condition_t* condition,
                                                               ZY_ASSEM_mc_structure_state_t* state) {
    ZY_TRACE("ZY_ASSEM_create_suppressed_mc");
    mc_retiring("ZY_ASSEM_create_suppressed_mc");
    if (state) *state = ZY_ASSEM_MC_STRUCTURE_VALID;
    ZY_CHECK_ARG(state != NULL, 2);
    zy_tag_t named = NULL_TAG;
    int rc = ZY_ASSEM_check_mc_structure(condition, state, &named);
    if (rc != 0 || *state != ZY_ASSEM_MC_STRUCTURE_VALID) return rc;
    ZY_TRY {
        const tag_t mc = ASSY_create_mc(mc_instance_of(condition->component));
        condition->suppressed = 1;
        ASSY_suppress_mc(mc, 2);
        return ASSY_set_mc(mc, mc_to_host(*condition));
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_ASSEM_ask_mc_data_of_compnt(zy_tag_t component, uint8_t* has_condition,
                                                                ZY_ASSEM_mating_condition_t* condition) {
    ZY_TRACE("ZY_ASSEM_ask_mc_data_of_compnt");
    mc_retiring("ZY_ASSEM_ask_mc_data_of_compnt");
    ZY_CHECK_ARG(has_condition != NULL, 2);
    *has_condition = 0;
    ZY_CHECK_ARG(condition != NULL, 3);
    ZY_TRY {
        const tag_t mc = mc_condition_of(component);
        if (!mc) return 0;
        const ASSY_mc_record r = ASSY_ask_mc(mc);
        ZY_ASSEM_init_mc(condition);
        mc_from_host(r, condition);
        *has_condition = 1;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_ASSEM_suppress_mc(zy_tag_t component, uint8_t suppress) {
    ZY_TRACE("ZY_ASSEM_suppress_mc");
    mc_retiring("ZY_ASSEM_suppress_mc");
    ZY_TRY {
        const tag_t mc = mc_condition_of(component);
        if (!mc) return 0;
        if (suppress)
            ASSY_suppress_mc(mc, 0);
        else
            ASSY_unsuppress_mc(mc);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_ASSEM_delete_mc(zy_tag_t component, uint8_t* deleted) {
    ZY_TRACE("ZY_ASSEM_delete_mc");
    mc_retiring("ZY_ASSEM_delete_mc");
    ZY_CHECK_ARG(deleted != NULL, 2);
    *deleted = 0;
    ZY_TRY {
        const tag_t mc = mc_condition_of(component);
        if (!mc) return 0;
        if (OCC_is_part_occurrence(component) && OCC_ask_override(component, 1) && ASSY_mc_has_inherited(mc))
            return ASSY_ERR_mc_inherited;
        ASSY_delete_mc(mc);
        *deleted = 1;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_ASSEM_ask_comps_mated_to_me(zy_tag_t component, zy_tag_t** components,
                                                                int* count) {
    ZY_TRACE("ZY_ASSEM_ask_comps_mated_to_me");
    mc_retiring("ZY_ASSEM_ask_comps_mated_to_me");
    ZY_CHECK_ARG(components != NULL, 2);
    ZY_CHECK_ARG(count != NULL, 3);
    *count = 0;
    *components = nullptr;
    std::vector<zy_tag_t> found;
    ZY_TRY {
        tag_t instance = component;
        if (OCC_is_part_occurrence(component)) {
            if (OCC_ask_override(component, 1))
                ERROR_raise("zy_assem_mc", __LINE__, ASSY_ERR_mc_inherited,
                            "We do not support ZY_ASSEM_ask_comps_mated_to_me for overrides yet");
            instance = OCC_ask_instance_of_part_occ(component);
        }
        auto add_occurrences = [&](tag_t inst) {
            int n = 0;
            tag_t* occs = OCC_ask_part_occs_of_instance(inst, &n);
            for (int i = 0; i < n; ++i)
                if (std::find(found.begin(), found.end(), occs[i]) == found.end()) found.push_back(occs[i]);
            SM_free(occs);
        };
        for (tag_t mc : ASSY_ask_mcs_referring_to(instance)) {
            const ASSY_mc_record r = ASSY_ask_mc(mc);
            for (const ASSY_mc_constraint& c : r.constraints) {
                const bool to_me = (!c.to_path.empty() && c.to_path.front() == instance) ||
                                   (!c.second_to_path.empty() && c.second_to_path.front() == instance);
                if (!to_me) continue;
                const tag_t first = c.from_path.empty() ? r.component : c.from_path.front();
                if (first) add_occurrences(first);
                if (!c.second_from_path.empty()) add_occurrences(c.second_from_path.front());
            }
        }
    } catch (const std::exception& e) {
        const int code = ZY_SECTION_FAIL(zy::handle_exception(e, "zy_assem_mc", __LINE__, 3));
        if (!found.empty()) {
            *components = static_cast<zy_tag_t*>(SM_alloc(found.size() * sizeof(zy_tag_t)));
            std::memcpy(*components, found.data(), found.size() * sizeof(zy_tag_t));
            *count = static_cast<int>(found.size());
        }
        return code;
    }
    if (!found.empty()) {
        *components = static_cast<zy_tag_t*>(SM_alloc(found.size() * sizeof(zy_tag_t)));
        std::memcpy(*components, found.data(), found.size() * sizeof(zy_tag_t));
    }
    *count = static_cast<int>(found.size());
    return 0;
}

// --- Aligns of the older format ----------------------------------------------------------

namespace {
// These three have no handler of the usual kind; a host exception still
// stops at their edge and its code is returned.
template <class F>
int mc_edge(int line, F&& body) {
    try {
        return body();
    } catch (const std::exception& e) {
        return zy::handle_exception(e, "zy_assem_mc", line, 3);
    }
}
}  // namespace

static_assert(sizeof(ZY_ASSEM_prev16_align_t) == sizeof(ASSY_prev16_align_s), "the host's align record");

ZY_API(cp) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_ASSEM_find_prev16_aligns_to_check(zy_tag_t tag, uint8_t all,
                                                                                   int* count,
                                                                                   ZY_ASSEM_prev16_align_t** aligns) {
    ZY_TRACE("ZY_ASSEM_find_prev16_aligns_to_check");
    ZY_CHECK_ARG(count != NULL, 3);
    ZY_CHECK_ARG(aligns != NULL, 4);
    return mc_edge(__LINE__, [&] {
        return ASSY_find_prev16_aligns(tag, all != 0, count, reinterpret_cast<ASSY_prev16_align_s**>(aligns));
    });
}

ZY_API(cp) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_ASSEM_convert_prev16_aligns(int count,
                                                                             ZY_ASSEM_prev16_align_t* aligns,
                                                                             int* made, zy_tag_t** conditions) {
    ZY_TRACE("ZY_ASSEM_convert_prev16_aligns");
    ZY_CHECK_ARG(count >= 0, 1);
    ZY_CHECK_ARG(count == 0 || aligns != NULL, 2);
    ZY_CHECK_ARG(made != NULL, 3);
    ZY_CHECK_ARG(conditions != NULL, 4);
    return mc_edge(__LINE__, [&] {
        return ASSY_convert_prev16_aligns(count, reinterpret_cast<const ASSY_prev16_align_s*>(aligns), made,
                                          conditions);
    });
}

ZY_API(cp) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_ASSEM_free_prev16_aligns(int count,
                                                                          ZY_ASSEM_prev16_align_t* aligns) {
    ZY_TRACE("ZY_ASSEM_free_prev16_aligns");
    return mc_edge(__LINE__, [&] {
        return ASSY_free_prev16_aligns(count, reinterpret_cast<ASSY_prev16_align_s*>(aligns));
    });
}
