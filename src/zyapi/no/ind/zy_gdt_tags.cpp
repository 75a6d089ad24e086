// The annotation objects of a tolerancing object: the annotation that shows
// an instance, its leaders and what they lead to
// (ZY_GDT_ask_annotation_tags); and the geometry and annotations an
// instance's annotation is made of (ZY_GDT_ask_tags).
#include <cstring>
#include <set>
#include <vector>

#include "host/annot/annot.h"
#include "host/mach/mach.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "host/tol/tol.h"
#include "host/tol/tol_leaders.h"
#include "zy_frame.h"
#include "zy_gdt.h"
#include "zy_gdt_internal.h"
#include "zy_gdt_leader.h"

using namespace zy::gdt;

namespace {

const TRX::TOL_FEAT_instance* gdt_tags_instance(tag_t tag) {
    return tag ? OM_cast<TRX::TOL_FEAT_instance>(TAG_ask_pointer_of_tag(tag)) : nullptr;
}

// What a leader reports at positions 1 to 4: the object it ends on, its
// view, the object of its first segment, and none.
void gdt_tags_leader_objects(tag_t leader, tag_t out[4]) {
    LEADER_gdt_spec_s spec = LEADER_ask_spec(leader);
    out[0] = spec.attach_object;
    out[1] = spec.view;
    out[2] = spec.segments.empty() ? NULL_TAG : spec.segments.front().object;
    out[3] = NULL_TAG;
    LEADER_free_spec(&spec);
}

// The members of an instance's annotation: the annotation, the objects it
// follows and the objects its leaders end on (a set, in tag order).
std::set<tag_t> gdt_tags_members(tag_t object) {
    std::set<tag_t> members;
    const TRX::TOL_FEAT_instance* i = gdt_tags_instance(object);
    if (!i || !i->annotation) return members;
    const auto* a = OM_cast<TRX::ANNOT::Annotation>(TAG_ask_pointer_of_tag(i->annotation));
    if (!a) return members;
    members.insert(i->annotation);
    for (const ANN_object_ref& r : a->dependencies)
        if (tag_t t = ANN_resolve_ref(a->OwningPart(), r)) members.insert(t);
    for (const ANN_object_ref& r : a->associativity_objects)
        if (tag_t t = ANN_resolve_ref(a->OwningPart(), r)) members.insert(t);
    return members;
}

}  // namespace

ZY_API(cpe) int ZY_GDT_ask_annotation_tags(zy_tag_t object, ZY_GDT_annotation_tags_s* tags) {
    ZY_TRACE("ZY_GDT_ask_annotation_tags");
    if (!tags) {
        if (MACH__checking_level > 0) ERROR_assertion_failed("zy_gdt_tags", __LINE__, "%s", "tags != NULL");
        return ZY_ERR_ARG_2;
    }
    std::memset(tags, 0, sizeof *tags);
    ZY_CHECK_INIT();
    ZY_TRY {
        ready_work_part();
        if (!ZY_GDT__is_tolerancing_type(object, 0)) return TOL_ERR_not_gdt_instance;
        const TRX::TOL_FEAT_instance* i = gdt_tags_instance(object);
        std::vector<tag_t> first;
        if (i && i->annotation && TAG_ask_pointer_of_tag(i->annotation)) first.push_back(i->annotation);
        const std::vector<tag_t> second = TOL_FEAT_ask_leaders(object);
        std::vector<tag_t> text;
        std::set<tag_t> seen;
        for (tag_t l : second) {
            tag_t reported[4];
            gdt_tags_leader_objects(l, reported);
            for (tag_t t : reported)
                if (t && seen.insert(t).second) text.push_back(t);
        }
        tags->num_first = static_cast<int>(first.size());
        tags->first_tags = tag_array(first);
        tags->num_second = static_cast<int>(second.size());
        tags->second_tags = tag_array(second);
        tags->num_text = static_cast<int>(text.size());
        tags->text_tags = tag_array(text);
        if (tags->num_first == 0) {
            const int rc = ZY_GDT_ask_num_leaders(object, &tags->num_leaders);
            if (rc != 0) {
                ZY_GDT_free(ZY_GDT_ANNOTATION_TAGS_RECORD, tags);
                return rc;
            }
        }
        return 0;
    }
    ZY_CATCH;
}

// No initialisation check; the layer is not made ready.  Nothing is handed
// out until every member is sorted: a member of another type stops the call
// with the host's internal error, the outputs NULL and 0.
ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_GDT_ask_tags(zy_tag_t object, zy_tag_t** geometry, int* num_geometry,
                                                 zy_tag_t** annotations, int* num_annotations) {
    ZY_TRACE("ZY_GDT_ask_tags");
    ZY_CHECK_ARG(geometry != nullptr, 2);
    ZY_CHECK_ARG(num_geometry != nullptr, 3);
    ZY_CHECK_ARG(annotations != nullptr, 4);
    ZY_CHECK_ARG(num_annotations != nullptr, 5);
    *geometry = *annotations = nullptr;
    *num_geometry = *num_annotations = 0;
    ZY_TRY {
        std::vector<tag_t> found[2];
        for (tag_t t : gdt_tags_members(object)) {
            switch (RM_ask_entity_type(t)) {
            case 3: case 5: case 70: found[0].push_back(t); break;
            case 25: case 26: case 165: found[1].push_back(t); break;
            default: ERROR_internal("zy_gdt_tags", __LINE__, "Invalid object detected!");
            }
        }
        *geometry = tag_array(found[0]);
        *num_geometry = static_cast<int>(found[0].size());
        *annotations = tag_array(found[1]);
        *num_annotations = static_cast<int>(found[1].size());
        return 0;
    }
    ZY_CATCH;
}
