// The earliest level's combined load cases: named, ordered pairs of a load
// case (a solution or step) and its scale factor, stored in the simulation
// (host/sfsol/lbc_case.h).  The later levels keep the three exports as
// stubs: after the trace hooks they return 0 and touch nothing.
#include <cstring>
#include <vector>

#include "host/part/part_kind.h"
#include "host/sf/sf.h"
#include "host/sfsol/lbc_case.h"
#include "host/sfsol/sfsol.h"
#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_sf_internal.h"
#include "zy_sf_retired.h"

namespace {
constexpr int kClcBadInput = 1765061;
constexpr int kClcNotMade = 1765062;
constexpr int kClcNoCase = 1765052;

template <class T>
T* clc_hand_out(const std::vector<T>& v) {
    if (v.empty()) return nullptr;
    T* out = static_cast<T*>(SM_alloc(v.size() * sizeof(T)));
    std::copy(v.begin(), v.end(), out);
    return out;
}
}  // namespace

ZY_API(cpe) ZY_FIXED_CODE int ZY_SF_create_combined_load_case(const char* name, int count, const zy_tag_t* groups,
                                              const double* factors, zy_tag_t* load_case) {
    ZY_TRACE("ZY_SF_create_combined_load_case");
    if (!zy::at_level(zy::Level::Earliest)) return 0;
    if (load_case) *load_case = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(load_case != nullptr, 5);
    if (!name || !*name || count < 1 || !groups || !factors) return kClcBadInput;
    for (int i = 0; i < count; ++i)
        if (!SFOM_SOL_groups_of(groups[i])) return kClcBadInput;
    tag_t made = NULL_TAG;
    ZY_TRY {
        if (int rc = ZY_SF__is_work_part_scenario()) return rc;
        made = SFOM_CLC_create(name);
        if (!made) return kClcNotMade;
        for (int i = 0; i < count; ++i) SFOM_CLC_add_pair(made, groups[i], factors[i]);
        *load_case = made;
        return 0;
    }
    catch (const std::exception& e) {
        const int code = ZY_SECTION_FAIL(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
        SFOM_CLC_remove(made);  // no half-made case
        return code;
    }
}

ZY_API(cpe) ZY_FIXED_CODE int ZY_SF_ask_combined_load_cases(zy_tag_t part, int* count, zy_tag_t** cases) {
    ZY_TRACE("ZY_SF_ask_combined_load_cases");
    if (!zy::at_level(zy::Level::Earliest)) return 0;
    if (cases) *cases = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 2);
    *count = 0;
    ZY_TRY {
        if (int rc = ZY_SF__is_work_part_scenario()) return rc;
        if (part != NULL_TAG && !PART_is_simulation_part(part)) return kClcNoCase;
        const std::vector<tag_t> all = SFOM_CLC_list(part);
        *count = static_cast<int>(all.size());
        if (cases) *cases = clc_hand_out(all);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_FIXED_CODE int ZY_SF_ask_combined_load_case(zy_tag_t load_case, char** name, int* count, zy_tag_t** groups,
                                           double** factors) {
    ZY_TRACE("ZY_SF_ask_combined_load_case");
    if (!zy::at_level(zy::Level::Earliest)) return 0;
    if (name) *name = nullptr;
    if (groups) *groups = nullptr;
    if (factors) *factors = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 3);
    *count = 0;
    ZY_TRY {
        if (int rc = ZY_SF__is_work_part_scenario()) return rc;
        if (MACH__checking_level > 0 && load_case)
            OM_check_tag_class(load_case, TRX::CaeSim::CombLoadCase::ThisClassId());
        const auto* c = OM_cast<TRX::CaeSim::CombLoadCase>(TAG_ask_pointer_of_tag(load_case));
        if (!c) return kClcNoCase;
        if (name) {
            *name = static_cast<char*>(SM_alloc(c->Name().size() + 1));
            std::memcpy(*name, c->Name().c_str(), c->Name().size() + 1);
        }
        *count = static_cast<int>(c->groups.size());
        if (groups) *groups = clc_hand_out(c->groups);
        if (factors) *factors = clc_hand_out(c->factors);
        return 0;
    }
    ZY_CATCH;
}
