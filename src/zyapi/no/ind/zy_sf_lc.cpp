// Load and boundary-condition cases of the previous level: a case is a
// solution or a step of the work part's simulation.  The walks read the
// simulation's solutions, steps and groups in the host once per call, with
// the work-part check of the solution and step exports (zy_sf_solution.cpp);
// names and edits go through those exports.  Retiring at this level.
//
// Host meanings: a solution or step holds loads (kind 1) or constraints
// (kind 2) when one of its groups of that kind has a member; a step
// descriptor's entries are the kinds its steps take (sflang.h), and a new
// load case is a step of the first step descriptor that takes loads.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/caegeom/caegeom.h"
#include "host/om/om.h"
#include "host/part/part.h"
#include "host/part/part_kind.h"
#include "host/sf/shape_check.h"
#include "host/sflang/sflang.h"
#include "host/sfsol/sfsol.h"
#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_retiring_internal.h"
#include "zy_sf_internal.h"
#include "zy_sf_lc_early.h"
#include "host/sfsol/lbc_case.h"
#include "zy_sf_retired.h"
#include "zy_sf_solution.h"

namespace {

using TRX::CaeSim::Solution;
using TRX::CaeSim::SolutionStep;

enum class lc_kind { none, solution, step };

// What a case tag names (none for a tag without object or of neither
// class).
lc_kind lc_resolve(tag_t tag) {
    if (MACH__checking_level > 0 && tag) OM_check_tag_class(tag, TRX::OM::Object::ThisClassId());
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    if (!o) return lc_kind::none;
    if (TRX::OM::IsSubClass(o->GetClassId(), Solution::ThisClassId())) return lc_kind::solution;
    if (TRX::OM::IsSubClass(o->GetClassId(), SolutionStep::ThisClassId())) return lc_kind::step;
    return lc_kind::none;
}

// Whether a solution or step holds members of the kind.
bool lc_holds(tag_t owner, int kind) {
    if (MACH__checking_level > 0) OM_check_tag_class(owner, TRX::OM::Object::ThisClassId());
    if (const std::vector<TRX::CaeSim::Group>* groups = SFOM_SOL_groups_of(owner))
        for (const TRX::CaeSim::Group& g : *groups)
            if (g.kind == kind && !g.members.empty()) return true;
    return false;
}

// The work part's simulation, read once for a whole walk: 1 outside a
// simulation part, as the solution and step exports answer there.
const TRX::CaeSim::Simulation* lc_simulation() { return SFOM_simulation_of_part(CONTEXT_ask_work_part()); }

// The walk of every solution and its steps; `kind` 0 takes all, 1 and 2
// those that hold loads or constraints.  A solution or step that no longer
// exists fails the walk, which then hands out nothing.
int lc_walk(int kind, int* count, tag_t** cases) {
    ZY_TRY {
        const TRX::CaeSim::Simulation* sim = lc_simulation();
        if (!sim) return 1;
        std::vector<tag_t> out;
        for (tag_t solution : sim->solutions) {
            const Solution& s = zy::sf::required(ZY_SF__ask_object_of_tag<TRX::CaeSim::Solution>, solution, "TRX::CaeSim::Solution");
            if (kind == 0 || lc_holds(solution, kind)) out.push_back(solution);
            for (tag_t step : s.steps) {
                zy::sf::required(ZY_SF__ask_object_of_tag<TRX::CaeSim::SolutionStep>, step, "TRX::CaeSim::SolutionStep");
                if (kind == 0 || lc_holds(step, kind)) out.push_back(step);
            }
        }
        CAEGEOM_hand_out(out, count, cases);
        return 0;
    }
    ZY_CATCH;
}

// Frees a host array at the end of a scope.
struct lc_free {
    void operator()(tag_t* p) const { SM_free(p); }
};
using lc_owned = std::unique_ptr<tag_t, lc_free>;

}  // namespace

ZY_API(pe) int ZY_SF_locate_all_lbc_cases(int, int* count, zy_tag_t** cases) {
    ZY_TRACE("ZY_SF_locate_all_lbc_cases");
    if (zy::at_level(zy::Level::Earliest)) return zy::sf::early::locate_all_lbc_cases(count, cases);
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_SF_locate_all_lbc_cases");
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(cases != nullptr, 3);
    *count = 0;
    *cases = nullptr;
    return lc_walk(0, count, cases);
}

ZY_API(pe) int ZY_SF_locate_all_load_groups(int* count, zy_tag_t** groups) {
    ZY_TRACE("ZY_SF_locate_all_load_groups");
    if (zy::at_level(zy::Level::Earliest)) return zy::sf::early::locate_all_groups(1, count, groups);
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_SF_locate_all_load_groups");
    ZY_CHECK_ARG(count != nullptr, 1);
    ZY_CHECK_ARG(groups != nullptr, 2);
    *count = 0;
    *groups = nullptr;
    return lc_walk(1, count, groups);
}

ZY_API(pe) int ZY_SF_locate_all_bc_groups(int* count, zy_tag_t** groups) {
    ZY_TRACE("ZY_SF_locate_all_bc_groups");
    if (zy::at_level(zy::Level::Earliest)) return zy::sf::early::locate_all_groups(2, count, groups);
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_SF_locate_all_bc_groups");
    ZY_CHECK_ARG(count != nullptr, 1);
    ZY_CHECK_ARG(groups != nullptr, 2);
    *count = 0;
    *groups = nullptr;
    return lc_walk(2, count, groups);
}

ZY_API(pe) int ZY_SF_locate_lbc_members(zy_tag_t lbc_case, int* count, zy_tag_t** members) {
    ZY_TRACE("ZY_SF_locate_lbc_members");
    if (zy::at_level(zy::Level::Earliest)) return zy::sf::early::locate_lbc_members(lbc_case, count, members);
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_SF_locate_lbc_members");
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(members != nullptr, 3);
    ZY_TRY {
        *count = 0;
        *members = nullptr;
        // A solution or step has groups; any other tag names no case.
        if (MACH__checking_level > 0 && lbc_case) OM_check_tag_class(lbc_case, TRX::OM::Object::ThisClassId());
        const std::vector<TRX::CaeSim::Group>* groups = SFOM_SOL_groups_of(lbc_case);
        if (!groups) return 0;
        if (!lc_simulation()) return 1;
        // The loads, then the constraints, of the case's groups, copied
        // straight into the block handed out.
        size_t n = 0;
        for (const TRX::CaeSim::Group& g : *groups)
            if (g.kind == 1 || g.kind == 2) n += g.members.size();
        if (n == 0) return 0;
        tag_t* out = static_cast<tag_t*>(SM_alloc(n * sizeof(tag_t)));
        tag_t* at = out;
        for (int kind : {1, 2})
            for (const TRX::CaeSim::Group& g : *groups)
                if (g.kind == kind) at = std::copy(g.members.begin(), g.members.end(), at);
        *members = out;
        *count = static_cast<int>(n);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(pe) int ZY_SF_remove_from_lbc_case(int count, zy_tag_t* members, zy_tag_t lbc_case) {
    ZY_TRACE("ZY_SF_remove_from_lbc_case");
    if (zy::at_level(zy::Level::Earliest)) return zy::sf::early::remove_from_lbc_case(count, members, lbc_case);
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_SF_remove_from_lbc_case");
    ZY_CHECK_ARG(count >= 0, 1);
    ZY_CHECK_ARG(count == 0 || members != nullptr, 2);
    ZY_TRY {
        const lc_kind kind = lc_resolve(lbc_case);
        if (kind == lc_kind::none) return 0;
        int rc = 0;
        for (int i = 0; i < count && rc == 0; ++i)
            rc = kind == lc_kind::solution ? ZY_SF_remove_from_solution_kz(1, &members[i])
                                           : ZY_SF_remove_from_step_kz(1, &members[i]);
        return rc;
    }
    ZY_CATCH;
}

ZY_API(pe) int ZY_SF_ask_lbc_name(zy_tag_t lbc_case, char name[134]) {
    ZY_TRACE("ZY_SF_ask_lbc_name");
    if (zy::at_level(zy::Level::Earliest)) return zy::sf::early::ask_lbc_name(lbc_case, name);
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_SF_ask_lbc_name");
    ZY_CHECK_ARG(name != nullptr, 2);
    ZY_TRY {
        switch (lc_resolve(lbc_case)) {
            case lc_kind::solution: return ZY_SF_solution_ask_name_kz(lbc_case, name);
            case lc_kind::step: return ZY_SF_step_ask_name_kz(lbc_case, name);
            case lc_kind::none: break;
        }
        return 0;
    }
    ZY_CATCH;
}

ZY_API(pe) int ZY_SF_ask_lbc_case(zy_tag_t object, zy_tag_t* lbc_case) {
    ZY_TRACE("ZY_SF_ask_lbc_case");
    if (zy::at_level(zy::Level::Earliest)) return zy::sf::early::ask_lbc_case(object, lbc_case);
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_SF_ask_lbc_case");
    ZY_CHECK_ARG(lbc_case != nullptr, 2);
    ZY_TRY {
        const tag_t active = SFOM_SOL_ask_active_solution();
        int n = 0;
        tag_t* list = nullptr;
        int rc = ZY_SF_ask_solution_kz(object, &n, &list);
        lc_owned solutions(list);
        for (int i = 0; i < n; ++i)
            if (active && list[i] == active) *lbc_case = active;
        if (rc == 0) {
            list = nullptr;
            n = 0;
            rc = ZY_SF_ask_step_kz(object, &n, &list);
            lc_owned steps(list);
            if (rc == 0 && n > 0) *lbc_case = list[0];
        }
        return rc;
    }
    ZY_CATCH;
}

ZY_API(pe) int ZY_SF_locate_named_lbc_case(const char* name, zy_tag_t* lbc_case) {
    ZY_TRACE("ZY_SF_locate_named_lbc_case");
    if (zy::at_level(zy::Level::Earliest)) return zy::sf::early::locate_named_lbc_case(name, lbc_case);
    if (lbc_case) *lbc_case = NULL_TAG;
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_SF_locate_named_lbc_case");
    ZY_CHECK_ARG(name != nullptr, 1);
    ZY_CHECK_ARG(lbc_case != nullptr, 2);
    ZY_TRY {
        if (const tag_t active = SFOM_SOL_ask_active_solution()) {
            if (int rc = ZY_SF_locate_named_step_kz(active, name, lbc_case)) return rc;
            if (*lbc_case) return 0;
            char own[134];
            if (int rc = ZY_SF_solution_ask_name_kz(active, own)) return rc;
            if (std::strcmp(own, name) == 0) {
                *lbc_case = active;
                return 0;
            }
        }
        int solutions = 0;
        if (int rc = ZY_SF_ask_num_solutions_kz(&solutions)) return rc;
        for (int i = 0; i < solutions; ++i) {
            tag_t solution = NULL_TAG;
            if (int rc = ZY_SF_ask_nth_solution_kz(i, &solution)) return rc;
            if (int rc = ZY_SF_locate_named_step_kz(solution, name, lbc_case)) return rc;
            if (*lbc_case) return 0;
        }
        return ZY_SF_locate_named_solution_kz(name, lbc_case);
    }
    ZY_CATCH;
}

ZY_API(pe) int ZY_SF_create_load_case(const char* name, zy_tag_t* lbc_case) {
    ZY_TRACE("ZY_SF_create_load_case");
    if (zy::at_level(zy::Level::Earliest)) return zy::sf::early::create_load_case(name, lbc_case);
    if (lbc_case) *lbc_case = NULL_TAG;
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_SF_create_load_case");
    ZY_CHECK_ARG(name != nullptr, 1);
    ZY_CHECK_ARG(lbc_case != nullptr, 2);
    ZY_TRY { return SFOM_create_lbc_case(1, name, lbc_case); }
    ZY_CATCH;
}

ZY_API(pe) int ZY_SF_suppress_lbc_group(zy_tag_t group, int suppress) {
    ZY_TRACE("ZY_SF_suppress_lbc_group");
    if (zy::at_level(zy::Level::Earliest)) return zy::sf::early::suppress_lbc_group(group, suppress);
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_SF_suppress_lbc_group");
    ZY_TRY { return PART_is_simulation_part(CONTEXT_ask_work_part()) ? 0 : 1; }
    ZY_CATCH;
}

ZY_API(pe) int ZY_SF_locate_anl_lang(const char* name, zy_tag_t* language) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SF_locate_anl_lang");
    if (zy::at_level(zy::Level::Earliest)) return zy::sf::early::locate_anl_lang(name, language);
    if (language) *language = NULL_TAG;
    return 0;
}
