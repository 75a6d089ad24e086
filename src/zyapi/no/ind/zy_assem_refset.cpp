// Assemblies: reference sets and component sets.
#include <algorithm>
#include <cstring>
#include <vector>

#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "host/text/ustring.h"
#include "zy_assem_internal.h"
#include "zy_obj.h"

using namespace zy::assem;

namespace {

// Reference sets before the current level: created by the older service
// (no automatic-addition default), members and index lookups through the
// older routines.
bool current() { return zy::at_level(zy::Level::Current); }

// A tag that a reference-set export needs: NULL_TAG is an argument error.
TRX::ReferenceSet* ref_set_of(tag_t tag) { return ASSY__ref_set_of_tag(tag); }

// Target of the reference-set inquiries: a part occurrence stands for its
// instance.
tag_t target_of(tag_t object) {
    if (OCC_is_part_occurrence(object)) return OCC_ask_instance_of_part_occ(object);
    return object;
}

bool is_instance(tag_t tag) { return ASSY_is_a(tag, ASSY_class::instance); }

// Reference sets of the instance's parent part that hold it, in order.
std::vector<tag_t> holding_ref_sets(tag_t instance) {
    check_instance(instance);
    std::vector<tag_t> out;
    for (tag_t r : ASSY_get_ref_sets_of_part(OCC_ask_parent_of_instance(instance)))
        if (OCC_ref_set_member(r, instance)) out.push_back(r);
    return out;
}

zy_tag_t* caller_array(const std::vector<tag_t>& v) {
    if (v.empty()) return nullptr;
    auto* a = static_cast<zy_tag_t*>(SM_alloc(v.size() * sizeof(zy_tag_t)));
    std::copy(v.begin(), v.end(), a);
    return a;
}

// The edit bracket of component sets: {set, true} before, {set, false}
// after; an interrupted change closes with {NULL_TAG, false} and rethrows.
template <class F>
void cset_edit(tag_t set, F&& change) {
    CSET__notify_edit(set, true);
    tag_t after = set;
    try {
        after = change();
    } catch (const TRX::Error::Exception& e) {
        const_cast<TRX::Error::Exception&>(e).noteCaught("zy_assem", __LINE__, 0);
        CSET__notify_edit(NULL_TAG, false);
        throw;
    }
    CSET__notify_edit(after, false);
}

[[noreturn]] void raise(int code, const char* message) { ERROR_raise("zy_assem", __LINE__, code, "%s", message); }

}  // namespace

// --- Reference sets -----------------------------------------------------------

ZY_API(cpe) int ZY_ASSEM_create_ref_set(const char* name, const double origin[3], const double matrix[9],
                                        const zy_tag_t* members, int count, zy_tag_t* ref_set) {
    ZY_TRACE("ZY_ASSEM_create_ref_set");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(name != NULL && name[0] != '\0' && std::strlen(name) <= ZY_MAX_NAME_LEN, 1);
    ZY_CHECK_ARG(origin != NULL, 2);
    ZY_CHECK_ARG(matrix != NULL, 3);
    ZY_CHECK_ARG(count >= 0 && (count == 0 || members != NULL), 4);
    ZY_CHECK_ARG(count >= 0, 5);
    ZY_CHECK_ARG(ref_set != NULL, 6);
    ZY_TRY {
        tag_t work = CONTEXT_ask_work_part();
        if (!work) return ZY_ERR_NO_PART;
        std::string upper_name = upper(name);
        if (OCC_find_ref_set_by_name(work, upper_name.c_str())) return ASSY_ERR_ref_set_exists;
        // A member that names no object would fail after the set exists.
        for (int i = 0; i < count; ++i)
            if (!TAG_ask_pointer_of_tag(members[i])) return ZY_ERR_ARG_4;
        bool auto_add = current() ? REFSET_auto_add_comps_default_user() : false;
        tag_t r = ES_create_reference_set2(work, upper_name.c_str(), matrix, origin, auto_add);
        for (int i = 0; i < count; ++i)
            if (!PROM_is_object_a_promotion(members[i])) ES_add_to_reference_set(members[i], r);
        UPDATE_do_update();
        *ref_set = r;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_edit_ref_set_data(zy_tag_t ref_set, const double origin[3], const double matrix[9]) {
    ZY_TRACE("ZY_ASSEM_edit_ref_set_data");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(ref_set != NULL_TAG, 1);
    ZY_CHECK_ARG(origin != NULL, 2);
    ZY_CHECK_ARG(matrix != NULL, 3);
    ZY_TRY {
        es6415(ref_set, matrix);
        es6414(ref_set, origin);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_ask_orientation(zy_tag_t ref_set, double origin[3], double matrix[9]) {
    ZY_TRACE("ZY_ASSEM_ask_orientation");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(ref_set != NULL_TAG, 1);
    ZY_CHECK_ARG(origin != NULL, 2);
    ZY_CHECK_ARG(matrix != NULL, 3);
    ZY_TRY {
        ES_ask_ref_set_matrix(ref_set, matrix);
        ES_ask_ref_set_origin(ref_set, origin);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_ask_ref_set_members(zy_tag_t ref_set, int* count, zy_tag_t** members) {
    ZY_TRACE("ZY_ASSEM_ask_ref_set_members");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(ref_set != NULL_TAG, 1);
    ZY_CHECK_ARG(count != NULL, 2);
    ZY_CHECK_ARG(members != NULL, 3);
    *count = 0;
    *members = nullptr;
    tag_t* host = nullptr;
    try {
        ref_set_of(ref_set);
        int n = REFSET_ask_members(ref_set, &host);
        std::vector<tag_t> kept;
        for (int i = 0; i < n; ++i) {
            if (!RM_ask_alive_state(host[i])) continue;
            if (current() && ngc_filter_on() && OCC_is_component_ngc(host[i])) continue;
            kept.push_back(host[i]);
        }
        SM_free(host);
        *members = caller_array(kept);
        *count = static_cast<int>(kept.size());
        return 0;
    } catch (const std::exception& e) {
        SM_free(host);
        return zy::handle_exception(e, "zy_assem", __LINE__, 3);
    }
}

// The object's name as the object services give it: at most 30 characters.
// The reference set's name, through the object services.
static int ask_name(tag_t object, char name[ZY_MAX_NAME_LEN + 1]) {
    name[0] = '\0';
    return ZY_OBJ_ask_name(object, name);
}

ZY_API(cpe) ZY_FIXED_CODE int ZY_ASSEM_ask_ref_set_data(zy_tag_t ref_set, char name[ZY_MAX_NAME_LEN + 1],
                                                        double origin[3], double matrix[9], int* count,
                                                        zy_tag_t** members) {
    ZY_TRACE("ZY_ASSEM_ask_ref_set_data");
    ZY_CHECK_INIT();
    // The three inquiries report nothing; each guards its own outs.
    double o[3], m[9];
    ZY_ASSEM_ask_orientation(ref_set, origin ? origin : o, matrix ? matrix : m);
    if (name) ask_name(ref_set, name);
    int n = 0;
    zy_tag_t* list = nullptr;
    ZY_ASSEM_ask_ref_set_members(ref_set, count ? count : &n, members ? members : &list);
    ZY_free(list);
    return 0;
}

ZY_API(cpe) int ZY_ASSEM_add_ref_set_members(zy_tag_t ref_set, int count, const zy_tag_t* members) {
    ZY_TRACE("ZY_ASSEM_add_ref_set_members");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(ref_set != NULL_TAG, 1);
    ZY_CHECK_ARG(count >= 0, 2);
    ZY_CHECK_ARG(count == 0 || members != NULL, 3);
    ZY_TRY {
        REFSET_add_members(ref_set, count, members);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_remove_ref_set_members(zy_tag_t ref_set, int count, const zy_tag_t* members) {
    ZY_TRACE("ZY_ASSEM_remove_ref_set_members");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(ref_set != NULL_TAG, 1);
    ZY_CHECK_ARG(count >= 0, 2);
    ZY_CHECK_ARG(count == 0 || members != NULL, 3);
    ZY_TRY {
        ref_set_of(ref_set);
        REFSET_remove_members(ref_set, count, members);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_ASSEM_ask_ref_sets(zy_tag_t object, int* count, zy_tag_t** ref_sets) {
    ZY_TRACE("ZY_ASSEM_ask_ref_sets");
    ZY_CHECK_ARG(object != NULL_TAG, 1);
    ZY_CHECK_ARG(count != NULL, 2);
    ZY_CHECK_ARG(ref_sets != NULL, 3);
    *count = 0;
    *ref_sets = nullptr;
    ZY_TRY {
        tag_t target = target_of(object);
        if (!is_instance(object) && target == object) {
            tag_t* list = nullptr;
            ES_ask_ref_sets(object, count, &list);
            *ref_sets = list;
            return 0;
        }
        std::vector<tag_t> v = holding_ref_sets(target);
        *ref_sets = caller_array(v);
        *count = static_cast<int>(v.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_ASSEM_count_ref_sets_in(zy_tag_t object) {
    ZY_TRACE("ZY_ASSEM_count_ref_sets_in");
    int count = 0;
    try {
        tag_t target = target_of(object);
        if (!is_instance(object) && target == object) return ES_count_ref_set_links(object);
        check_instance(target);
        for (tag_t r : ASSY_get_ref_sets_of_part(OCC_ask_parent_of_instance(target)))
            if (OCC_ref_set_member(r, target)) ++count;
        return count;
    } catch (const std::exception& e) {
        int code = zy::handle_exception(e, "zy_assem", __LINE__, 3);
        ERROR_lprintf("ZY_ASSEM_count_ref_sets_in failed error code %d\n", code);
        return count;
    }
}

ZY_API(cpe) int ZY_ASSEM_is_ref_set_member(zy_tag_t object, uint8_t* result) {
    ZY_TRACE("ZY_ASSEM_is_ref_set_member");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(result != NULL, 2);
    *result = ZY_ASSEM_count_ref_sets_in(object) != 0 ? 1 : 0;
    return 0;
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK zy_tag_t ZY_ASSEM_get_ref_set_inst(zy_tag_t object, int index) {
    ::zy::TraceScope zy_claim_("ZY_ASSEM_get_ref_set_inst", false);
    try {
        if (current() && ngc_filter_on() && OCC_is_component_ngc(object)) return NULL_TAG;
        tag_t target = target_of(object);
        if (!is_instance(object) && target == object) {
            if (!OCC_ref_set_member(NULL_TAG, object)) return NULL_TAG;
            int count = 0;
            tag_t* list = nullptr;
            ES_ask_ref_sets(object, &count, &list);
            std::vector<tag_t> v(list, list + count);
            SM_free(list);
            // The older routine answers in the host's order; the current
            // level orders by sub-file identifier.
            if (current())
                std::stable_sort(v.begin(), v.end(), [](tag_t a, tag_t b) {
                    return TAG_ask_sub_file_id_of_tag(a) < TAG_ask_sub_file_id_of_tag(b);
                });
            return index >= 1 && index <= static_cast<int>(v.size()) ? v[index - 1] : NULL_TAG;
        }
        std::vector<tag_t> v = holding_ref_sets(target);
        return index >= 1 && index <= static_cast<int>(v.size()) ? v[index - 1] : NULL_TAG;
    } catch (const std::exception& e) {
        int code = zy::handle_exception(e, "zy_assem", __LINE__, 3);
        ERROR_lprintf("ZY_ASSEM_get_ref_set_inst failed error code %d\n", code);
        return NULL_TAG;
    }
}

static bool is_ref_set(tag_t tag) { return ASSY_is_a(tag, ASSY_class::reference_set); }

ZY_API(cp) ZY_NO_HANDLER int ZY_ASSEM_set_auto_add_new_comps(zy_tag_t ref_set, uint8_t auto_add) {
    ZY_TRACE("ZY_ASSEM_set_auto_add_new_comps");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(is_ref_set(ref_set), 1);
    TRX::ReferenceSet* r = ASSY__ref_set_of_tag(ref_set);
    OM_note_modify(r);
    r->auto_add = auto_add != 0;
    return 0;
}

ZY_API(cp) ZY_NO_HANDLER int ZY_ASSEM_ask_auto_add_new_comps(zy_tag_t ref_set, uint8_t* auto_add) {
    ZY_TRACE("ZY_ASSEM_ask_auto_add_new_comps");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(is_ref_set(ref_set), 1);
    ZY_CHECK_ARG(auto_add != NULL, 2);
    *auto_add = ASSY__ref_set_of_tag(ref_set)->auto_add ? 1 : 0;
    return 0;
}

ZY_API(cpe) int ZY_ASSEM_ask_default_ref_sets(int* count, char*** names) {
    ZY_TRACE("ZY_ASSEM_ask_default_ref_sets");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != NULL, 1);
    ZY_CHECK_ARG(names != NULL, 2);
    *count = 0;
    *names = nullptr;
    ZY_TRY {
        *count = ASSY_ask_default_ref_sets(names);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_set_default_ref_sets(int count, const char* const* names) {
    ZY_TRACE("ZY_ASSEM_set_default_ref_sets");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count >= 0, 1);
    ZY_CHECK_ARG(count == 0 || names != NULL, 2);
    ZY_TRY {
        ASSY_set_default_ref_sets(count, names);
        return 0;
    }
    ZY_CATCH;
}

// --- Component sets ------------------------------------------------------------

ZY_API(cpe) int ZY_ASSEM_create_cset(zy_tag_t part, const char* name, zy_tag_t* cset) {
    ZY_TRACE("ZY_ASSEM_create_cset");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(cset != NULL, 3);
    *cset = NULL_TAG;
    ZY_TRY {
        if (part == NULL_TAG) raise(ASSY_ERR_null_argument, "ZY_ASSEM_create_cset given NULL part");
        if (!name || !*name) raise(ZY_ERR_ARG_2, "ZY_ASSEM_create_cset given NULL name");
        check_part(part);
        cset_edit(NULL_TAG, [&] {
            // Before the current level the older creation upper-cases.
            std::string n = TRX::UString::FromUtf8(name).ToUtf8();
            *cset = CSET_create_component_set(part, n, current());
            return *cset;
        });
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_add_to_cset(zy_tag_t cset, zy_tag_t component, zy_logical_t option) {
    ZY_TRACE("ZY_ASSEM_add_to_cset");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (cset == NULL_TAG) raise(ASSY_ERR_null_argument, "ZY_ASSEM_add_to_cset given NULL component set");
        if (component == NULL_TAG) raise(ASSY_ERR_null_argument, "ZY_ASSEM_add_to_cset given NULL component");
        cset_edit(cset, [&] {
            CSET_add_components_to_set(cset, 1, &component, option != 0);
            return cset;
        });
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_remove_from_cset(zy_tag_t cset, zy_tag_t component) {
    ZY_TRACE("ZY_ASSEM_remove_from_cset");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (cset == NULL_TAG) raise(ASSY_ERR_null_argument, "ZY_ASSEM_remove_from_cset given NULL component set");
        if (component == NULL_TAG) raise(ASSY_ERR_null_argument, "ZY_ASSEM_remove_from_cset given NULL component");
        cset_edit(cset, [&] {
            CSET_remove_component_from_set(cset, component);
            return cset;
        });
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_ASSEM_is_member_of_cset(zy_tag_t cset, zy_tag_t component, uint8_t* result) {
    ZY_TRACE("ZY_ASSEM_is_member_of_cset");
    ZY_CHECK_ARG(result != NULL, 3);
    *result = 0;
    ZY_TRY {
        if (cset == NULL_TAG) raise(ASSY_ERR_null_argument, "ZY_ASSEM_is_member_of_cset given NULL component set");
        if (component == NULL_TAG) raise(ASSY_ERR_null_argument, "ZY_ASSEM_is_member_of_cset given NULL component");
        *result = CSET_is_member_of_set(cset, component) ? 1 : 0;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_ask_all_comp_cset(zy_tag_t part, zy_tag_t* cset) {
    ZY_TRACE("ZY_ASSEM_ask_all_comp_cset");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(cset != NULL, 2);
    *cset = NULL_TAG;
    if (part == NULL_TAG) return ASSY_ERR_null_argument;
    ZY_TRY {
        check_part(part);
        *cset = CSET_establish_all_comps_set(part);
        return 0;
    }
    ZY_CATCH;
}

namespace {
int walk_cset(tag_t cset, ZY_ASSEM_cset_fn_t fn, void* data, bool expanded, const char* null_message) {
    ZY_TRY {
        if (cset == NULL_TAG) raise(ASSY_ERR_null_argument, null_message);
        if (!fn) raise(ZY_ERR_ARG_2, "no function given");
        bool skip_ngc = current() && ngc_filter_on();
        for (tag_t c : CSET_member_components(cset, expanded)) {
            if (skip_ngc && OCC_is_component_ngc(c)) continue;
            fn(c, data);
        }
        return 0;
    }
    ZY_CATCH;
}
}  // namespace

ZY_API(cpe) int ZY_ASSEM_apply_to_cset(zy_tag_t cset, ZY_ASSEM_cset_fn_t fn, void* data) {
    ZY_TRACE("ZY_ASSEM_apply_to_cset");
    ZY_CHECK_INIT();
    return walk_cset(cset, fn, data, true, "ZY_ASSEM_apply_to_cset_exp given NULL component set");
}

ZY_API(cpe) int ZY_ASSEM_apply_to_cset_members(zy_tag_t cset, ZY_ASSEM_cset_fn_t fn, void* data) {
    ZY_TRACE("ZY_ASSEM_apply_to_cset_members");
    ZY_CHECK_INIT();
    return walk_cset(cset, fn, data, false, "ZY_ASSEM_apply_to_cset given NULL component set");
}

ZY_API(c) int ZY_ASSEM_update_component_group(zy_tag_t part, const char* name, zy_logical_t update_structure) {
    ZY_TRACE("ZY_ASSEM_update_component_group");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(part != NULL_TAG, 1);
    ZY_TRY {
        check_part(part);
        tag_t set = CSET_ask_tag_of_name(part, TRX::UString::FromUtf8(name).ToUtf8());
        if (!set) raise(ASSY_ERR_no_cset, "The specified component group is not present in the work part");
        if (update_structure) OCC_update_structure(PART_ask_occ_part_of_part(part));
        CSET_update_cset(set);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_set_ref_set_by_cset(zy_tag_t cset, const char* ref_set_name) {
    ZY_TRACE("ZY_ASSEM_set_ref_set_by_cset");
    ZY_CHECK_INIT();
    ZY_TRY {
        OCC_set_reference_set_by_cset(cset, ref_set_name);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_ask_last_filter(zy_tag_t part, zy_tag_t* filter, zy_tag_t* cset) {
    ZY_TRACE("ZY_ASSEM_ask_last_filter");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(part != NULL_TAG, 1);
    ZY_CHECK_ARG(filter != NULL, 2);
    ZY_CHECK_ARG(cset != NULL, 3);
    *filter = NULL_TAG;
    *cset = NULL_TAG;
    ZY_TRY {
        std::string name = OCC_ask_last_load_filter(PART_ask_occ_part_of_part(part));
        if (name.empty()) return 0;
        *filter = FLTR_ask_tag(part, name);
        if (*filter == NULL_TAG) *cset = CSET_ask_tag_of_name(part, name);
        return 0;
    }
    ZY_CATCH;
}
