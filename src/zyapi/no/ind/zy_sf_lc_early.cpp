// The earliest level's load and boundary-condition cases: thin exports over
// the host's lbc-case services (host/sfsol/lbc_case.h), whose cases and
// groups are the simulation's solutions and steps.  Each runs the work-part
// check first in its protected section (at this level: a FEM part is
// loaded, 1765054 otherwise) and returns its result; the services' own
// answers are not reported, except where an export says so.  The exports
// that the previous level has under the same signature branch here from
// zy_sf_lc.cpp; those of another signature are in levels/earliest/.
#include "zy_sf_lc_early.h"

#include "host/sf/sf.h"
#include "host/sfsol/lbc_case.h"
#include "zy_frame.h"
#include "zy_sf_internal.h"
#include "zy_sf_retired.h"

namespace {

constexpr int no_load_case = 1765051;

// The frame's section: the work-part check, then the work.
template <class Work>
int lbc_pass(Work work) {
    ZY_TRY {
        if (int rc = ZY_SF__is_work_part_scenario()) return rc;
        return work();
    }
    ZY_CATCH;
}

}  // namespace

namespace zy::sf::early {

int locate_all_lbc_cases(int* count, tag_t** cases) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(cases != nullptr, 3);
    *count = 0;
    *cases = nullptr;
    return lbc_pass([&] {
        SFOM_locate_all_lbc_groups(count, cases);
        return 0;
    });
}

int locate_all_groups(int kind, int* count, tag_t** groups) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 1);
    ZY_CHECK_ARG(groups != nullptr, 2);
    *count = 0;
    *groups = nullptr;
    return lbc_pass([&] {
        if (kind == 1)
            SFOM_locate_all_load_groups(count, groups);
        else
            SFOM_locate_all_bc_groups(count, groups);
        return 0;
    });
}

int locate_lbc_members(tag_t lbc_case, int* count, tag_t** members) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(members != nullptr, 3);
    *count = 0;
    *members = nullptr;
    return lbc_pass([&] {
        SFOM_lbc_locate_members(lbc_case, count, members);
        return 0;
    });
}

int ask_lbc_name(tag_t lbc_case, char* name) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(name != nullptr, 2);
    return lbc_pass([&] {
        SFOM_ask_lbc_name(lbc_case, name);
        return 0;
    });
}

int suppress_lbc_group(tag_t group, int suppress) {
    ZY_CHECK_INIT();
    return lbc_pass([&] {
        SFOM_set_lbc_group_suppressed(group, suppress);
        return 0;
    });
}

int remove_from_lbc_case(int count, tag_t* members, tag_t lbc_case) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count >= 0, 1);
    ZY_CHECK_ARG(count == 0 || members != nullptr, 2);
    return lbc_pass([&] {
        for (int i = 0; i < count; ++i) SFOM_remove_from_lbc_case(members[i], lbc_case);
        return 0;
    });
}

int ask_lbc_case(tag_t object, tag_t* lbc_case) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(lbc_case != nullptr, 2);
    *lbc_case = NULL_TAG;
    return lbc_pass([&] { return SFOM_lbc_ask_lbc_case(object, lbc_case) ? 0 : no_load_case; });
}

int locate_named_lbc_case(const char* name, tag_t* lbc_case) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(name != nullptr, 1);
    ZY_CHECK_ARG(lbc_case != nullptr, 2);
    *lbc_case = NULL_TAG;
    return lbc_pass([&] {
        SFOM_locate_named_lbc_case(name, lbc_case);
        return *lbc_case ? 0 : no_load_case;
    });
}

int create_load_case(const char* name, tag_t* lbc_case) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(name != nullptr, 1);
    ZY_CHECK_ARG(lbc_case != nullptr, 2);
    *lbc_case = NULL_TAG;
    return lbc_pass([&] {
        SFOM_create_lbc_case(1, name, lbc_case);
        return *lbc_case ? 0 : SF_ERR_invalid_input;
    });
}

int locate_anl_lang(const char* name, tag_t* language) {
    ZY_CHECK_ARG(language != nullptr, 2);
    ZY_TRY {
        *language = SFOM_LANG_locate_anl_lang(name);
        return 0;
    }
    ZY_CATCH;
}

}  // namespace zy::sf::early

ZY_API(e) int ZY_SF_copy_lbc_to_case(zy_tag_t lbc_case, int count, zy_tag_t* members) {
    ZY_TRACE("ZY_SF_copy_lbc_to_case");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count >= 0, 2);
    ZY_CHECK_ARG(count == 0 || members != nullptr, 3);
    return lbc_pass([&] {
        SFOM_cp_lbc_to_case(lbc_case, count, members);
        return 0;
    });
}

ZY_API(e) int ZY_SF_add_to_lbc_case(int count, zy_tag_t* members, zy_tag_t lbc_case) {
    ZY_TRACE("ZY_SF_add_to_lbc_case");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count >= 0, 1);
    ZY_CHECK_ARG(count == 0 || members != nullptr, 2);
    ZY_TRY {
        // Without a master model nothing is done, and the answer is 0.
        if (ZY_SF__is_work_part_scenario() != 0) return 0;
        SFOM_cp_lbc_to_case(lbc_case, count, members);
        return 0;
    }
    ZY_CATCH;
}

// The module's initialiser: the 1765000 table and the finite-element
// module's callbacks.
ZY_API(e) int ZY_SF__init_module() ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SF__init_module");
    ZY_TRY {
        ZY_SF__register_error_table();
        SFEM_init_app_specific_cbs(true);
        return 0;
    }
    ZY_CATCH;
}
