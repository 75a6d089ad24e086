// Process aids: queries of the feature sets of the host's weld and datum
// service (include/zy_process_aid.h).  Output pointers the host writes to
// are checked after the positional checks of each export, with the code
// of their position, so that a null one is refused rather than written.
#include <string>
#include <vector>

#include "host/sm/sm.h"
#include "host/weld/process_aid.h"
#include "host/weld/weld.h"
#include "zy_assem_internal.h"
#include "zy_core.h"
#include "zy_frame.h"
#include "zy_list_internal.h"
#include "zy_modl.h"
#include "zy_process_aid.h"

namespace {

// Types whose sets take a parent, and types whose sets take children, in
// the order they are tested.
const int proc_aid_parent_types[] = {0x100, 0x4000000, 0x200, 0x400};
const int proc_aid_children_types[] = {0x100,    0x4000000, 1,        2,        4,         8,
                                       0x10,     0x20,      0x40,     0x80,     0x40000,   0x80000,
                                       0x100000, 0x200000,  0x400000, 0x800000, 0x1000000, 0x2000000};

// The set's type as the host tells it; 0 when it cannot (its status is not
// read).
template <size_t N>
bool proc_aid_type_among(zy_tag_t set, const int (&types)[N]) {
    int type = 0;
    PROCESS_AID__ask_feat_type_of_set(set, &type);
    for (int t : types)
        if (type == t) return true;
    return false;
}

// Tags for the caller (ZY_free; null for none) and their count.
void proc_aid_hand_out(const std::vector<tag_t>& tags, zy_tag_t** array, int* count) {
    *array = zy::make_tag_array(tags);
    *count = static_cast<int>(tags.size());
}

}  // namespace

ZY_API(cpe) int ZY_PROCESS_AID_ask_link_objects(zy_tag_t object, zy_tag_t** links, int* count) {
    ZY_TRACE("ZY_PROCESS_AID_ask_link_objects");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(object != NULL_TAG, 1);
    ZY_CHECK_ARG(links != nullptr, 2);
    ZY_CHECK_ARG(count != nullptr, 3);
    ZY_TRY {
        std::vector<tag_t> found;
        if (const int code = PROCESS_AID_ask_link_objects(object, &found)) return code;
        proc_aid_hand_out(found, links, count);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_PROCESS_AID_ask_source_object(zy_tag_t object, uint8_t flag, zy_tag_t* source, char** name) {
    ZY_TRACE("ZY_PROCESS_AID_ask_source_object");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(object != NULL_TAG, 1);
    ZY_CHECK_ARG(source != nullptr, 3);
    ZY_CHECK_ARG(name != nullptr, 4);
    ZY_TRY {
        tag_t found = 0;
        std::string text;
        if (const int code = PROCESS_AID_ask_source_object(object, flag != 0, &found, &text)) return code;
        *source = found;
        *name = SM_string_copy(text.c_str());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_PROCESS_AID_ask_datums_in_part(zy_tag_t part, ZY_PROCESS_AID_types_t types, zy_list_p_t* list) {
    ZY_TRACE("ZY_PROCESS_AID_ask_datums_in_part");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(part != NULL_TAG, 1);
    const unsigned mask = static_cast<unsigned>(types);
    ZY_CHECK_ARG(mask >= 1 && mask <= ZY_PROCESS_AID_ALL_TYPES, 2);
    ZY_CHECK_ARG(list != nullptr, 3);
    ZY_TRY {
        std::vector<tag_t> sets;
        if (const int code = PROCESS_AID_ask_datums_in_part(part, static_cast<int>(mask), &sets)) return code;
        *list = zy::make_object_list(sets);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_PROCESS_AID_ask_section_of_datum(zy_tag_t datum, int* count, zy_tag_t** sections) {
    ZY_TRACE("ZY_PROCESS_AID_ask_section_of_datum");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(datum != NULL_TAG, 1);
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(sections != nullptr, 3);
    ZY_TRY {
        std::vector<tag_t> found;
        if (const int code = PROCESS_AID_ask_section_of_datum(datum, &found)) return code;
        proc_aid_hand_out(found, sections, count);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_PROCESS_AID_ask_datum_objects(zy_tag_t object, int* count1, zy_tag_t** objects1, int* count2,
                                                 zy_tag_t** objects2, int* count3, int** roles3, zy_tag_t** objects4) {
    ZY_TRACE("ZY_PROCESS_AID_ask_datum_objects");
    ZY_CHECK_INIT();
    const void* args[8] = {object != NULL_TAG ? &object : nullptr, count1, objects1, count2, objects2, count3,
                           roles3, objects4};
    for (int i = 0; i < 8; ++i) ZY_CHECK_ARG(args[i] != nullptr, i + 1);
    ZY_TRY {
        std::vector<tag_t> one, two, four;
        std::vector<int> three;
        if (const int code = PROCESS_AID_ask_datum_objects(object, &one, &two, &three, &four)) return code;
        int* roles = nullptr;
        if (!three.empty()) {
            roles = static_cast<int*>(SM_alloc(three.size() * sizeof(int)));
            std::copy(three.begin(), three.end(), roles);
        }
        proc_aid_hand_out(one, objects1, count1);
        proc_aid_hand_out(two, objects2, count2);
        *roles3 = roles;
        *objects4 = zy::make_tag_array(four);
        *count3 = static_cast<int>(three.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_PROCESS_AID_populate_attr_list(zy_tag_t object, int* count, char*** names) {
    ZY_TRACE("ZY_PROCESS_AID_populate_attr_list");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(object != NULL_TAG, 1);
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(names != nullptr, 3);
    ZY_TRY {
        std::vector<std::string> found;
        if (const int code = PROCESS_AID_populate_attr_list(object, &found)) return code;
        *names = zy::assem::make_string_array(found);
        *count = static_cast<int>(found.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_PROCESS_AID_ask_parent_feature(zy_tag_t feature_set, zy_tag_t* parent) {
    ZY_TRACE("ZY_PROCESS_AID_ask_parent_feature");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(feature_set != NULL_TAG, 1);
    ZY_CHECK_ARG(parent != nullptr, 2);
    ZY_TRY {
        if (!proc_aid_type_among(feature_set, proc_aid_parent_types)) return zy::arg_code(1);
        return PROCESS_AID_ask_parent_feature(feature_set, parent);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_PROCESS_AID_ask_children_features(zy_tag_t feature_set, int* count, zy_tag_t** children) {
    ZY_TRACE("ZY_PROCESS_AID_ask_children_features");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(feature_set != NULL_TAG, 1);
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(children != nullptr, 2);
    ZY_TRY {
        if (!proc_aid_type_among(feature_set, proc_aid_children_types)) return zy::arg_code(1);
        std::vector<tag_t> found;
        if (const int code = PROCESS_AID_ask_children_features(feature_set, &found)) return code;
        proc_aid_hand_out(found, children, count);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_PROCESS_AID_is_datum_object(zy_tag_t object, uint8_t* is_datum, ZY_PROCESS_AID_types_t* type,
                                               zy_tag_t* feature) {
    ZY_TRACE("ZY_PROCESS_AID_is_datum_object");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(object != NULL_TAG, 1);
    ZY_CHECK_ARG(type != nullptr, 3);
    ZY_CHECK_ARG(feature != nullptr, 4);
    ZY_CHECK_ARG(is_datum != nullptr, 2);
    ZY_TRY {
        bool is = false;
        tag_t set = 0;
        int status = WELD_is_object_weld_or_datum(false, object, &is, &set);
        if (status != 0) return status;
        *is_datum = is ? 1 : 0;
        *feature = set;
        if (set == NULL_TAG) return 0;
        char* name = nullptr;
        status = ZY_MODL_ask_feat_type(set, &name);
        if (status == 0 && name) {
            int found = 0;
            status = PROCESS_AID__ask_feat_set_type(name, &found);
            if (status == 0) *type = static_cast<ZY_PROCESS_AID_types_t>(found);
        }
        ZY_free(name);
        return status;
    }
    ZY_CATCH;
}
