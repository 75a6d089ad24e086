// Walks over the objects of a part: all of them, by type, and by name.  A
// walk holds no state: each step asks the host for the object after the
// one handed back, so a walk may go on after that object was deleted.
#include <cstring>
#include <string>

#include "host/assy/assy.h"
#include "host/part/part.h"
#include "host/rm/cycle.h"
#include "host/rm/rm.h"
#include "zy_frame.h"
#include "zy_obj.h"
#include "zy_obj_names.h"

namespace {
constexpr int kFeature = RM_feature_type;

void check_part_under_checking(tag_t part) {
    if (MACH__checking_level >= 1) PART__part_of_tag(part);
}

bool has_name(tag_t tag, const std::string& name) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    return o && !o->Name().empty() && zy::same_name(o->Name(), name);
}

// The next object of the work part with the name, from *object: objects
// first and, only when the walk began at NULL_TAG and found none of them,
// the features.
void next_by_name(tag_t part, const std::string& name, tag_t* object) {
    tag_t given = *object;
    tag_t t = given;
    bool features = given != NULL_TAG && RM_ask_entity_type(given) == kFeature;
    for (;;) {
        if (!features) {
            t = RM_next_entity(part, t);
            if (t == NULL_TAG) {
                if (given != NULL_TAG) break;
                features = true;
                ES_cycle_frecs(part, &t);
            }
        } else {
            ES_cycle_frecs(part, &t);
        }
        if (t == NULL_TAG || has_name(t, name)) break;
    }
    *object = t;
}
}  // namespace

ZY_API(cpe) int ZY_OBJ_cycle_objs_in_part(zy_tag_t part, int type, zy_tag_t* object) {
    ZY_TRACE("ZY_OBJ_cycle_objs_in_part");
    ZY_CHECK_INIT();
    if (part == NULL_TAG) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(object != nullptr, 3);
    ZY_TRY {
        check_part_under_checking(part);
        tag_t t = *object;
        if (type == kFeature)
            ES_cycle_frecs(part, &t);
        else
            ES_cycle_entities_by_type(part, type, &t);
        *object = t;
        return 0;
    }
    ZY_CATCH;
}

// Returns a tag, never a code: NULL_TAG also when the interface is not
// initialised.
ZY_API(cpe) ZY_NO_WRAPPER zy_tag_t ZY_OBJ_cycle_all(zy_tag_t part, zy_tag_t object) {
    if (!ZY_is_initialized()) return NULL_TAG;
    if (part == NULL_TAG) return NULL_TAG;
    try {
        check_part_under_checking(part);
        if (object == NULL_TAG) return PART_partially_loaded(part) ? NULL_TAG : RM_start_cycle_in_part(part);
        tag_t t = object;
        if (RM_ask_entity_type(object) == kFeature) {
            ES_cycle_frecs(part, &t);
            return t;
        }
        t = RM_next_entity(part, object);
        if (t == NULL_TAG) ES_cycle_frecs(part, &t);
        return t;
    } catch (const std::exception& e) {
        zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3);
        return NULL_TAG;
    }
}

ZY_API(cpe) int ZY_OBJ_cycle_by_name(const char* name, zy_tag_t* object) {
    ZY_TRACE("ZY_OBJ_cycle_by_name");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(object != nullptr, 2);
    tag_t part = CONTEXT_ask_work_part();
    if (part == NULL_TAG) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(name != nullptr, 1);
    ZY_TRY {
        check_part_under_checking(part);
        std::string n(name, strnlen(name, ZY_OBJ_NAME_LEN));
        next_by_name(part, n, object);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_OBJ_cycle_by_name_and_type(zy_tag_t part, const char* name, int type, bool include_occurrences,
                                              zy_tag_t* object) {
    ZY_TRACE("ZY_OBJ_cycle_by_name_and_type");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(name != nullptr && name[0] != '\0', 2);
    ZY_CHECK_ARG(object != nullptr, 5);
    if (!TAG_ask_pointer_of_tag(part) || RM_ask_entity_type(part) != ZY_OBJ_part_type) return ZY_ERR_NO_PART;
    ZY_TRY {
        std::string n(name);
        tag_t t = *object;
        for (;;) {
            if (type == kFeature)
                ES_cycle_frecs(part, &t);
            else
                ES_cycle_entities_by_type(part, type, &t);
            if (t != NULL_TAG && !include_occurrences && OCC_is_occurrence(t)) t = NULL_TAG;
            if (t == NULL_TAG || has_name(t, n)) break;
        }
        *object = t;
        return 0;
    }
    ZY_CATCH;
}
