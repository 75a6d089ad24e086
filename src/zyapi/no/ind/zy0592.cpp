// The modelling objects behind two tags, with their entity types.
#include "host/rm/rm.h"
#include "zy_legacy_frame.h"

namespace {
// One tag of the pair: its object and its type.
void resolve(tag_t tag, tag_t* object, int* type) {
    *object = NULL_TAG;
    *type = 0;
    if (tag == NULL_TAG) return;
    *type = RM_ask_entity_type(tag);
    if (*type == 70) {
        int count = 0;
        es7034(&tag, object, &count);
        if (*object == NULL_TAG) *type = 0;
    } else if (*type == 46) {
        *object = tag;
    }
}
}  // namespace

ZY_API(cpe) void zy0592(const zy_tag_t* first, const zy_tag_t* second, zy_tag_t* first_object,
                        zy_tag_t* second_object, int* first_type, int* second_type) {
    ZY_LEGACY_VOID(zy0592, untraced, no_init_test, no_handler, not_retiring) {
        if (!first || !second || !first_object || !second_object || !first_type || !second_type) return;
        tag_t objects[2];
        int types[2];
        resolve(*first, &objects[0], &types[0]);
        resolve(*second, &objects[1], &types[1]);
        *first_object = objects[0];
        *second_object = objects[1];
        *first_type = types[0];
        *second_type = types[1];
    } ZY_LEGACY_END;
}
