// Removing parameters: bodies whose feature history is flattened into one
// stored shape, and curves and points whose feature is removed, leaving
// plain objects.  Both exports have the trace hooks but no initialisation
// check of their own (an interface that is not open fails the part-loaded
// test of the first item); each runs under an unlabelled mark that its
// handler rolls back on any failure.
#include <cstdint>
#include <vector>

#include "host/assy/assy.h"
#include "host/csys/csys.h"
#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/feat/flatten.h"
#include "host/part/part.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_modl_edit_mark.h"
#include "zy_modl_list.h"
#include "zy_modl_paste.h"
#include "zy_part.h"

namespace {

constexpr const char* kSource = "zy_modl_delete";
constexpr int kInvalid = 875027;     // the tag names no object
constexpr int kOccurrence = 875161;  // an occurrence
constexpr int kNotLoaded = 641074;   // the object's part is not loaded
constexpr int kNotBody = 875032;     // not a solid body (ZY_MODL_delete_body_parms)
constexpr int kWrongKind = 875033;   // not a body, curve or point (ZY_MODL_delete_object_parms)

// The checks every item passes, in order; returns the item.
tag_t checked_item(zy_list_p_t list, int index) {
    zy_tag_t tag = 0;
    if (const int rc = ZY_MODL_ask_list_item(list, index, &tag)) ERROR_raise(kSource, __LINE__, rc, "Error %d creating a list", rc);
    if (!TAG_ask_pointer_of_tag(tag)) ERROR_raise(kSource, __LINE__, kInvalid, "Error %d object invalid", kInvalid);
    if (OCC_is_occurrence(tag)) ERROR_raise(kSource, __LINE__, kOccurrence, "Error %d object invalid", kOccurrence);
    char* file = PART_ask_filename_of_part(PART_ask_part_of_object(tag));
    const int loaded = file ? ZY_PART_is_loaded(file) : 0;
    SM_free(file);
    if (loaded != 1) ERROR_raise(kSource, __LINE__, kNotLoaded, "Error %d object is not loaded", kNotLoaded);
    return tag;
}

bool is_solid_body(tag_t tag, int* type) {
    int subtype = -1;
    RM_ask_entity_type_and_subtype(tag, type, &subtype);
    return *type == FEAT_solid_type && subtype == FEAT_body_subtype;
}

// Flattens the bodies' recipes; raises the host's code.
void flatten(const std::vector<tag_t>& bodies) {
    std::vector<uint64_t> kernel;
    for (tag_t b : bodies)
        if (const uint64_t k = ES_solid_ask_brakken_tag(b)) kernel.push_back(k);
    int status = 0;
    CM__flatten_recipe_of_bodies(static_cast<int>(kernel.size()), kernel.data(), &status);
    if (status != 0) ERROR_raise(kSource, __LINE__, status, "Error %d removing parameters", status);
}

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_delete_body_parms(zy_list_p_t bodies) {
    ZY_TRACE("ZY_MODL_delete_body_parms");
    int count = 0;
    if (const int rc = ZY_MODL_ask_list_count(bodies, &count)) return rc;
    zy::EditMark mark(nullptr);
    ZY_TRY {
        std::vector<tag_t> found;
        for (int i = 0; i < count; ++i) {
            const tag_t t = checked_item(bodies, i);
            int type = 0;
            if (!is_solid_body(t, &type)) ERROR_raise(kSource, __LINE__, kNotBody, "Error %d invalid input", kNotBody);
            found.push_back(t);
        }
        flatten(found);
        return mark.done(0);
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_delete_object_parms(zy_list_p_t objects) {
    ZY_TRACE("ZY_MODL_delete_object_parms");
    int count = 0;
    if (const int rc = ZY_MODL_ask_list_count(objects, &count)) return rc;
    zy::EditMark mark(nullptr);
    ZY_TRY {
        std::vector<tag_t> bodies;
        std::vector<FEAT_record*> features;
        for (int i = 0; i < count; ++i) {
            const tag_t t = checked_item(objects, i);
            int type = 0;
            if (is_solid_body(t, &type)) {
                bodies.push_back(t);
            } else if (type == 2 || type == 3 || type == 5 || type == 6 || type == 9) {
                // A curve or point: its feature, unless it is a member of a sketch.
                if (FEAT_record* f = frec_by_eid(t); f && !ES_find_sketch_of_member(t)) features.push_back(f);
            } else {
                ERROR_raise(kSource, __LINE__, kWrongKind, "Error %d invalid input", kWrongKind);
            }
        }
        int status = features.empty() ? 0 : ECP_remove_parms(features);
        if (status == 0 && !bodies.empty()) flatten(bodies);
        return mark.done(status);
    }
    ZY_CATCH;
}
