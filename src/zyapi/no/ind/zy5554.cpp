// The objects an annotation is attached to (zy5554, zy5555), its text box
// (zy5575), and the geometry-exchange routines zq5595 and zq5596.
#include <vector>

#include "host/annot/annot.h"
#include "host/annot/crosshatch.h"
#include "host/annot/legacy_drafting.h"
#include "host/rm/rm.h"
#include "zy_core.h"
#include "zy_legacy_drf.h"
#include "zy_legacy_frame.h"
#include "zy_std.h"

namespace {

bool zy5554_is_annotation(tag_t object, int* type, int* subtype) {
    *type = *subtype = 0;
    if (object == NULL_TAG || !TAG_ask_pointer_of_tag(object)) return false;
    RM_ask_entity_type_and_subtype(object, type, subtype);
    return *type == ANN_drafting_type || *type == ANN_dimension_type;
}

// The attached objects in order: each association's object; a crosshatch
// boundary's curves; a drafting point's objects.  None for an object that
// is no drafting object or dimension, or an annotation that no longer
// follows its objects.
std::vector<tag_t> zy5554_walk(tag_t annotation) {
    std::vector<tag_t> out;
    int type = 0, subtype = 0;
    if (!zy5554_is_annotation(annotation, &type, &subtype) || ANN_ask_assoc_mode(annotation) != 1) return out;
    const int n = ANN_ASSOC_ask_num_all_assoc(annotation);
    for (int i = 1; i <= n; ++i) {
        ANN_ASSOC_object_s a;
        ANN_ASSOC_ask_any_assoc_data(annotation, i, &a);
        const tag_t object = a.object;
        if (object == NULL_TAG || es0022(object) != RM_status_alive) continue;
        int otype = 0, osubtype = 0;
        RM_ask_entity_type_and_subtype(object, &otype, &osubtype);
        if (otype == ANN_boundary_type) {
            if (type == ANN_drafting_type && subtype == ANN_subtype_crosshatch)
                for (tag_t member : ANN_BNDRY_ask_members(object))
                    if (member != NULL_TAG && es0022(member) == RM_status_alive) out.push_back(member);
        } else if (ANN_DRFPT_is_draft_point(object)) {
            const int m = ANN_DRFPT_ask_num_assocs(object);
            for (int j = 1; j <= m; ++j) {
                ANN_ASSOC_object_s p;
                ANN_DRFPT_ask_assoc_data(object, j, &p);
                if (p.object != NULL_TAG && es0022(p.object) == RM_status_alive) out.push_back(p.object);
            }
        } else {
            out.push_back(object);
        }
    }
    return out;
}

int zy5595_exchange(int r, char* message) {
    if (r < 0 && message) zq4599(r, message);
    return r;
}

}  // namespace

ZY_API(cpe) void zy5554(const zy_tag_t* annotation, int* count) {
    ZY_LEGACY_VOID(zy5554, traced, no_init_test, no_handler, not_retiring) {
        if (!count) return;
        *count = 0;
        if (!annotation) return;
        *count = static_cast<int>(zy5554_walk(*annotation).size());
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5555(const zy_tag_t* annotation, const int* index, zy_tag_t* object) {
    ZY_LEGACY_VOID(zy5555, traced, no_init_test, no_handler, not_retiring) {
        if (!object) return;
        *object = NULL_TAG;
        if (!annotation || !index || *index < 1) return;
        const std::vector<tag_t> objects = zy5554_walk(*annotation);
        if (static_cast<size_t>(*index) <= objects.size()) *object = objects[static_cast<size_t>(*index) - 1];
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5575(const zy_tag_t* annotation, double corner1[2], double corner2[2], int* status) {
    ZY_LEGACY_STATUS(zy5575, traced, no_init_test, no_handler, not_retiring, status) {
        if (!annotation || !corner1 || !corner2) return 1;
        int type = 0, subtype = 0;
        if (!zy5554_is_annotation(*annotation, &type, &subtype)) return 1;
        ANN_ask_box_corners(*annotation, corner1, corner2);
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq5595(int count, zy_tag_t* objects, char* file_name, char message[ZY_LEGACY_DRF_MESSAGE_SIZE]) {
    ZY_LEGACY_RESULT(zq5595, traced, no_init_test, no_handler, not_retiring) {
        return zy5595_exchange(ZY_STD_import_icad_geometry(count, objects, file_name), message);
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq5596(int count, zy_tag_t* objects, char* file_name, char message[ZY_LEGACY_DRF_MESSAGE_SIZE]) {
    ZY_LEGACY_RESULT(zq5596, traced, no_init_test, no_handler, not_retiring) {
        return zy5595_exchange(ZY_STD_export_icad_geometry(count, objects, file_name), message);
    } ZY_LEGACY_END;
}
