// Transforming objects of several parts by one matrix, part by part, and
// the parents such a move depends on (host/so/cmxform.h).
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "host/assy/assy.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/so/cmxform.h"
#include "zy_frame.h"
#include "zy_modl_edit_mark.h"
#include "zy_modl_transform.h"

namespace {

// The displayed (root) and work parts as they were, put back on every way
// out.
struct RestoreParts {
    tag_t root = CONTEXT_ask_root_part();
    tag_t work = CONTEXT_ask_work_part();
    ~RestoreParts() {
        if (root && TAG_ask_pointer_of_tag(root) && CONTEXT_ask_root_part() != root) PART_set_displayed_part(root);
        if (work && TAG_ask_pointer_of_tag(work) && CONTEXT_ask_work_part() != work) CONTEXT_set_work_part_quiet(work);
    }
};

// The object an occurrence stands for (its prototype), else the object.
tag_t prototype_of(tag_t t) { return OCC_is_occurrence(t) ? OCC_ask_prototype_of_occ(t) : t; }

// The part of a live object, 0 for none.
tag_t part_of(tag_t t) { return t && TAG_ask_pointer_of_tag(t) ? PART_ask_part_of_object(t) : 0; }

// Makes `part` fully loaded and the root part; false when it does not load
// fully.
bool make_current(tag_t part) {
    if (PART_partially_loaded(part)) PART_ensure_occ_data_loaded(part);
    if (PART_partially_loaded(part) || !PART_is_part_fully_loaded(part)) return false;
    if (CONTEXT_ask_root_part() != part) PART_set_displayed_part(part);
    if (CONTEXT_ask_work_part() != part) CONTEXT_set_work_part_quiet(part);
    return true;
}

}  // namespace

// Mended: the first failure is the result (not the last part's status),
// and the whole call runs under one invisible mark rolled back on failure.
ZY_API(c) int ZY_MODL_transform_entities(int count, zy_tag_t* objects, double matrix[16]) {
    ZY_TRACE("ZY_MODL_transform_entities");
    double m[16];
    if (matrix) std::memcpy(m, matrix, sizeof m);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count >= 1, 1);
    bool listed = objects != nullptr;
    for (int i = 0; listed && i < count; ++i) listed = objects[i] != NULL_TAG;
    ZY_CHECK_ARG(listed, 2);
    ZY_CHECK_ARG(matrix != nullptr, 3);
    ZY_TRY {
        RestoreParts restore;
        zy::EditMark mark("Transform Entities", 0);
        // The prototypes by owning part, both in ascending tag order.
        std::map<tag_t, std::set<tag_t>> by_part;
        for (int i = 0; i < count; ++i) {
            const tag_t proto = prototype_of(objects[i]);
            const tag_t part = part_of(proto);
            if (!part) return mark.done(CMXFORM_ERR_bad_object);
            by_part[part].insert(proto);
        }
        for (const auto& [part, protos] : by_part) {
            if (!make_current(part)) return mark.done(zy::arg_code(1));
            const std::vector<tag_t> list(protos.begin(), protos.end());
            if (int rc = CMXFORM_transform_entities(static_cast<int>(list.size()), list.data(), m))
                return mark.done(rc);
        }
        return mark.done(0);
    }
    ZY_CATCH;
}

ZY_API(c) int ZY_MODL_ask_entity_parents(int count, zy_tag_t* objects, bool* has_parents, int* n_parents,
                                         zy_tag_t** parents) {
    ZY_TRACE("ZY_MODL_ask_entity_parents");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != 0, 1);
    ZY_CHECK_ARG(objects != nullptr, 2);
    ZY_CHECK_ARG(has_parents != nullptr, 3);
    ZY_CHECK_ARG(n_parents != nullptr, 4);
    ZY_CHECK_ARG(parents != nullptr, 5);
    ZY_TRY {
        RestoreParts restore;
        *has_parents = false;
        *n_parents = 0;
        *parents = nullptr;
        std::set<tag_t> found;
        bool any = false;
        for (int i = 0; i < count; ++i) {
            const tag_t proto = objects[i] ? prototype_of(objects[i]) : 0;
            const tag_t part = part_of(proto);
            if (!part) continue;
            if (!make_current(part)) return zy::arg_code(2);
            CMXFORM_parent_info* info = nullptr;
            CMXFORM_get_parent_info(1, proto, &info);
            found.insert(info->parent_tags.begin(), info->parent_tags.end());
            found.insert(info->parent_objects.begin(), info->parent_objects.end());
            any = any || !info->parent_tags.empty() || !info->parent_objects.empty();
            CMXFORM_free_info(1, info);
        }
        if (found.empty()) return 0;
        auto* out = static_cast<zy_tag_t*>(SM_alloc(found.size() * sizeof(zy_tag_t)));
        size_t k = 0;
        for (tag_t t : found) out[k++] = t;
        *has_parents = any;
        *n_parents = static_cast<int>(found.size());
        *parents = out;
        return 0;
    }
    ZY_CATCH;
}
