// Walks over the objects of a part: all of them, by type, and by name.  A
// walk holds no state: each step asks the host for the object after the
// one handed back, so a walk may go on after that object was deleted.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/assy/assy.h"
#include "host/part/part.h"
#include "host/reset.h"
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

// The named objects of one part by name, in the walk's order (ascending
// tags, as the part's ordered members are walked), the features apart: kept
// until the part's change count moves (every creation, deletion and change
// of an object of the part, undo included, moves it), so that finding every
// object of a part by name costs a search each, not a walk of the part each.
// One part at a time: the index of the part asked last.
struct NameIndex {
    tag_t part = NULL_TAG;
    uint64_t change_count = 0;
    std::unordered_map<std::string, std::vector<tag_t>> objects, features;  // upper-cased name -> tags
};
NameIndex& name_index() {
    static auto& index = *new NameIndex;
    return index;
}
const HOST_reset_registration name_index_registration{
    {"object name index", HOST_RESET_interface, nullptr, [] { name_index() = NameIndex(); }}};

const NameIndex& names_of(tag_t part) {
    NameIndex& idx = name_index();
    const uint64_t count = OM_ask_part_change_count(part);
    if (idx.part == part && idx.change_count == count) return idx;
    idx = NameIndex();
    idx.part = part;
    idx.change_count = count;
    for (tag_t t : OM_ask_part_objects(part)) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        if (t == part || !o || o->EntityType() == 0 || o->Name().empty()) continue;
        (o->EntityType() == kFeature ? idx.features : idx.objects)[zy::upper_name(o->Name())].push_back(t);
    }
    return idx;
}

// The first tag of `name` in `by_name` after `after` (NULL_TAG: the first).
tag_t named_after(const std::unordered_map<std::string, std::vector<tag_t>>& by_name, const std::string& name,
                  tag_t after) {
    auto it = by_name.find(name);
    if (it == by_name.end()) return NULL_TAG;
    auto at = std::upper_bound(it->second.begin(), it->second.end(), after);
    return at == it->second.end() ? NULL_TAG : *at;
}

// The next object of the work part with the name, from *object: objects
// first and, only when the walk began at NULL_TAG and found none of them,
// the features.
void next_by_name(tag_t part, const std::string& name, tag_t* object) {
    PART__part_of_tag(part);  // a part that is not loaded raises, as a walk does
    const tag_t given = *object;
    const bool features = given != NULL_TAG && RM_ask_entity_type(given) == kFeature;
    const NameIndex& idx = names_of(part);
    const std::string key = zy::upper_name(name);
    tag_t t = NULL_TAG;
    if (!features) {
        t = named_after(idx.objects, key, given);
        if (t == NULL_TAG && given == NULL_TAG) t = named_after(idx.features, key, NULL_TAG);
    } else {
        t = named_after(idx.features, key, given);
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
// initialised.  A step is one call of the host, whether it goes on among
// the objects, from the last of them into the features or among these.
ZY_API(cpe) ZY_NO_WRAPPER zy_tag_t ZY_OBJ_cycle_all(zy_tag_t part, zy_tag_t object) {
    ZY_CLAIM("ZY_OBJ_cycle_all");
    if (!zy::initialised_now()) return NULL_TAG;
    if (part == NULL_TAG) return NULL_TAG;
    try {
        check_part_under_checking(part);
        if (object == NULL_TAG) return PART_partially_loaded(part) ? NULL_TAG : RM_start_cycle_in_part(part);
        return RM_next_in_walk(part, object);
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
