// User-defined objects: objects and their features, data lists, links and
// owned objects.  The host's user-defined-object service keeps them; most
// exports pass their call through and return the host's answer, a few
// check an argument first or write the host's answer to an output.
#include <cstring>

#include "host/sm/sm.h"
#include "host/udobj/udobj.h"
#include "host/update/update.h"
#include "zy_frame.h"
#include "zy_udobj.h"

static_assert(sizeof(ZY_UDOBJ_link_t) == sizeof(UDOBJ_link_s), "link records");
static_assert(sizeof(ZY_UDOBJ_all_data_t) == sizeof(UDOBJ_all_data_s), "data records");

namespace {
// The public records are the host's, field for field.
const UDOBJ_link_s* host(const ZY_UDOBJ_link_t* l) { return reinterpret_cast<const UDOBJ_link_s*>(l); }
UDOBJ_all_data_s* host(ZY_UDOBJ_all_data_t* d) { return reinterpret_cast<UDOBJ_all_data_s*>(d); }

bool is_udo(tag_t tag) { return UDOBJ_of_tag(tag) != nullptr; }

// The double lists pass their measure; the earliest level reaches the
// host's current operations, the others its legacy ones.
int add_doubles(tag_t udo, int measure, int count, const double* values) {
    ZY_TRY {
        return zy::at_level(zy::Level::Earliest) ? UDOBJ_add_doubles(udo, measure, count, values)
                                                 : UDOBJ_add_doubles_legacy(udo, measure, count, values);
    }
    ZY_CATCH;
}
int edit_doubles(tag_t udo, int measure, const double* values) {
    ZY_TRY {
        return zy::at_level(zy::Level::Earliest) ? UDOBJ_edit_doubles(udo, measure, values)
                                                 : UDOBJ_edit_doubles_legacy(udo, measure, values);
    }
    ZY_CATCH;
}
int delete_records(tag_t udo, int record, int first, int count) {
    ZY_TRY { return UDOBJ_delete_records(udo, record, first, count); }
    ZY_CATCH;
}
}  // namespace

// --- Objects and features ----------------------------------------------------------

ZY_API(cpe) int ZY_UDOBJ_create_udo(ZY_UDOBJ_class_t class_id, zy_tag_t* udo) {
    ZY_TRACE("ZY_UDOBJ_create_udo");
    ZY_CHECK_INIT();
    ZY_TRY { return UDOBJ_create_udo(class_id, udo); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_UDOBJ_ask_udo_class_name(zy_tag_t udo, char** class_name) {
    ZY_TRACE("ZY_UDOBJ_ask_udo_class_name");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(class_name != nullptr, 2);
    ZY_TRY { return UDOBJ_ask_udo_class_name(udo, class_name); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_UDOBJ_cycle_udos_by_class(zy_tag_t part, ZY_UDOBJ_class_t class_id, zy_tag_t* udo) {
    ZY_TRACE("ZY_UDOBJ_cycle_udos_by_class");
    ZY_CHECK_INIT();
    ZY_TRY { return UDOBJ_cycle_udos_by_class(part, class_id, udo); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_UDOBJ_version_udo(zy_tag_t udo, unsigned int version) {
    ZY_TRACE("ZY_UDOBJ_version_udo");
    ZY_CHECK_INIT();
    ZY_TRY { return UDOBJ_version_udo(udo, version); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_UDOBJ_clear_udo_status(zy_tag_t udo) {
    ZY_TRACE("ZY_UDOBJ_clear_udo_status");
    ZY_CHECK_INIT();
    ZY_TRY {
        ZY_CHECK_ARG(is_udo(udo), 1);
        return UDOBJ_set_status(udo, 0);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_UDOBJ_create_udo_feature(ZY_UDOBJ_class_t class_id, zy_tag_t* udo, zy_tag_t* feature) {
    ZY_TRACE("ZY_UDOBJ_create_udo_feature");
    ZY_CHECK_INIT();
    ZY_TRY { return UDOBJ_create_udo_feature(class_id, udo, feature); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_UDOBJ_create_udo_feature_from_udo(zy_tag_t udo, zy_tag_t* feature) {
    ZY_TRACE("ZY_UDOBJ_create_udo_feature_from_udo");
    ZY_CHECK_INIT();
    ZY_TRY { return UDOBJ_create_udo_feature_from_udo(udo, feature); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_UDOBJ_edit_udo_of_udo_feature(zy_tag_t feature, zy_tag_t udo) {
    ZY_TRACE("ZY_UDOBJ_edit_udo_of_udo_feature");
    ZY_CHECK_INIT();
    ZY_TRY { return UDOBJ_edit_udo_of_udo_feature(feature, udo); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_UDOBJ_is_udo_feature(zy_tag_t object, bool* is_feature) {
    ZY_TRACE("ZY_UDOBJ_is_udo_feature");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(is_feature != nullptr, 2);
    ZY_TRY {
        *is_feature = UDOBJ_is_udo_feature(object);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_UDOBJ_ask_udo_feature_of_udo(zy_tag_t udo, zy_tag_t* feature) {
    ZY_TRACE("ZY_UDOBJ_ask_udo_feature_of_udo");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(feature != nullptr, 2);
    *feature = NULL_TAG;
    ZY_TRY {
        *feature = UDOBJ_ask_udo_feature_of_udo(udo);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_UDOBJ_ask_udo_of_udo_feature(zy_tag_t feature, zy_tag_t* udo) {
    ZY_TRACE("ZY_UDOBJ_ask_udo_of_udo_feature");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(udo != nullptr, 2);
    *udo = NULL_TAG;
    ZY_TRY {
        *udo = UDOBJ_ask_udo_of_udo_feature(feature);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_UDOBJ_log_udo_feature_for_update(zy_tag_t feature) {
    ZY_TRACE("ZY_UDOBJ_log_udo_feature_for_update");
    ZY_CHECK_INIT();
    ZY_TRY {
        ZY_CHECK_ARG(feature != NULL_TAG && UDOBJ_is_udo_feature(feature) &&
                         UDOBJ_ask_udo_of_udo_feature(feature) != NULL_TAG,
                     1);
        UPDATE_log_entity_to_update(feature);
        return 0;
    }
    ZY_CATCH;
}

// --- Data -------------------------------------------------------------------------

ZY_API(cpe) int ZY_UDOBJ_add_integers(zy_tag_t udo, int count, const int* values) {
    ZY_TRACE("ZY_UDOBJ_add_integers");
    ZY_CHECK_INIT();
    ZY_TRY { return UDOBJ_add_integers(udo, count, values); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_UDOBJ_add_doubles(zy_tag_t udo, int count, const double* values) {
    ZY_TRACE("ZY_UDOBJ_add_doubles");
    ZY_CHECK_INIT();
    return add_doubles(udo, UDOBJ_measure_number, count, values);
}

ZY_API(cpe) int ZY_UDOBJ_add_lengths(zy_tag_t udo, int count, const double* values) {
    ZY_TRACE("ZY_UDOBJ_add_lengths");
    ZY_CHECK_INIT();
    return add_doubles(udo, UDOBJ_measure_length, count, values);
}

ZY_API(cpe) int ZY_UDOBJ_add_areas(zy_tag_t udo, int count, const double* values) {
    ZY_TRACE("ZY_UDOBJ_add_areas");
    ZY_CHECK_INIT();
    return add_doubles(udo, UDOBJ_measure_area, count, values);
}

ZY_API(cpe) int ZY_UDOBJ_add_volumes(zy_tag_t udo, int count, const double* values) {
    ZY_TRACE("ZY_UDOBJ_add_volumes");
    ZY_CHECK_INIT();
    return add_doubles(udo, UDOBJ_measure_volume, count, values);
}

ZY_API(cpe) int ZY_UDOBJ_add_strings(zy_tag_t udo, int count, char* const* strings) {
    ZY_TRACE("ZY_UDOBJ_add_strings");
    ZY_CHECK_INIT();
    ZY_TRY { return UDOBJ_add_strings(udo, count, strings); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_UDOBJ_edit_integers(zy_tag_t udo, const int* values) {
    ZY_TRACE("ZY_UDOBJ_edit_integers");
    ZY_CHECK_INIT();
    ZY_TRY { return UDOBJ_edit_integers(udo, values); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_UDOBJ_edit_doubles(zy_tag_t udo, const double* values) {
    ZY_TRACE("ZY_UDOBJ_edit_doubles");
    ZY_CHECK_INIT();
    return edit_doubles(udo, UDOBJ_measure_number, values);
}

ZY_API(cpe) int ZY_UDOBJ_edit_lengths(zy_tag_t udo, const double* values) {
    ZY_TRACE("ZY_UDOBJ_edit_lengths");
    ZY_CHECK_INIT();
    return edit_doubles(udo, UDOBJ_measure_length, values);
}

ZY_API(cpe) int ZY_UDOBJ_edit_areas(zy_tag_t udo, const double* values) {
    ZY_TRACE("ZY_UDOBJ_edit_areas");
    ZY_CHECK_INIT();
    return edit_doubles(udo, UDOBJ_measure_area, values);
}

ZY_API(cpe) int ZY_UDOBJ_edit_volumes(zy_tag_t udo, const double* values) {
    ZY_TRACE("ZY_UDOBJ_edit_volumes");
    ZY_CHECK_INIT();
    return edit_doubles(udo, UDOBJ_measure_volume, values);
}

ZY_API(cpe) int ZY_UDOBJ_edit_strings(zy_tag_t udo, char* const* strings) {
    ZY_TRACE("ZY_UDOBJ_edit_strings");
    ZY_CHECK_INIT();
    ZY_TRY { return UDOBJ_edit_strings(udo, strings); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_UDOBJ_delete_integers(zy_tag_t udo, int first, int count) {
    ZY_TRACE("ZY_UDOBJ_delete_integers");
    ZY_CHECK_INIT();
    return delete_records(udo, UDOBJ_record_integers, first, count);
}

ZY_API(cpe) int ZY_UDOBJ_delete_doubles(zy_tag_t udo, int first, int count) {
    ZY_TRACE("ZY_UDOBJ_delete_doubles");
    ZY_CHECK_INIT();
    return delete_records(udo, UDOBJ_measure_number, first, count);
}

ZY_API(cpe) int ZY_UDOBJ_delete_strings(zy_tag_t udo, int first, int count) {
    ZY_TRACE("ZY_UDOBJ_delete_strings");
    ZY_CHECK_INIT();
    return delete_records(udo, UDOBJ_record_strings, first, count);
}

ZY_API(cpe) int ZY_UDOBJ_delete_lengths(zy_tag_t udo, int first, int count) {
    ZY_TRACE("ZY_UDOBJ_delete_lengths");
    ZY_CHECK_INIT();
    return delete_records(udo, UDOBJ_measure_length, first, count);
}

ZY_API(cpe) int ZY_UDOBJ_delete_areas(zy_tag_t udo, int first, int count) {
    ZY_TRACE("ZY_UDOBJ_delete_areas");
    ZY_CHECK_INIT();
    return delete_records(udo, UDOBJ_measure_area, first, count);
}

ZY_API(cpe) int ZY_UDOBJ_delete_volumes(zy_tag_t udo, int first, int count) {
    ZY_TRACE("ZY_UDOBJ_delete_volumes");
    ZY_CHECK_INIT();
    return delete_records(udo, UDOBJ_measure_volume, first, count);
}

ZY_API(cpe) int ZY_UDOBJ_ask_udo_data(zy_tag_t udo, ZY_UDOBJ_all_data_p_t data) {
    ZY_TRACE("ZY_UDOBJ_ask_udo_data");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != nullptr, 2);
    ZY_TRY { return UDOBJ_ask_udo_data(udo, host(data)); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_UDOBJ_free_udo_data(ZY_UDOBJ_all_data_p_t data) {
    ZY_TRACE("ZY_UDOBJ_free_udo_data");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != nullptr, 1);
    ZY_TRY { return UDOBJ_free_udo_data(host(data)); }
    ZY_CATCH;
}

// --- Links and owned objects -----------------------------------------------------------

ZY_API(cpe) int ZY_UDOBJ_add_links(zy_tag_t udo, int count, const ZY_UDOBJ_link_t* links) {
    ZY_TRACE("ZY_UDOBJ_add_links");
    ZY_CHECK_INIT();
    ZY_TRY { return UDOBJ_add_links(udo, count, host(links)); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_UDOBJ_edit_link(zy_tag_t udo, const ZY_UDOBJ_link_t* link, zy_tag_t object) {
    ZY_TRACE("ZY_UDOBJ_edit_link");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(link != nullptr, 2);
    ZY_TRY { return UDOBJ_edit_link(udo, host(link), object); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_UDOBJ_edit_links(zy_tag_t udo, const ZY_UDOBJ_link_t* links, int first, int count) {
    ZY_TRACE("ZY_UDOBJ_edit_links");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(links != nullptr, 2);
    ZY_TRY { return UDOBJ_edit_links(udo, host(links), first, count); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_UDOBJ_delete_link(zy_tag_t udo, const ZY_UDOBJ_link_t* link) {
    ZY_TRACE("ZY_UDOBJ_delete_link");
    ZY_CHECK_INIT();
    ZY_TRY { return UDOBJ_delete_link(udo, host(link)); }
    ZY_CATCH;
}

// The link first, then its type, then the object: a bad type is refused
// before the object is looked at.
ZY_API(cpe) int ZY_UDOBJ_clear_link_status(zy_tag_t udo, const ZY_UDOBJ_link_t* link) {
    ZY_TRACE("ZY_UDOBJ_clear_link_status");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(link != nullptr, 2);
    ZY_CHECK_ARG(link->link_type >= 1 && link->link_type <= 4, 2);
    ZY_TRY {
        ZY_CHECK_ARG(is_udo(udo), 1);
        UDOBJ_find_and_set_link(udo, link->link_type, link->linked_object, 0);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_UDOBJ_ask_udo_links_to_obj(zy_tag_t object, int* count, ZY_UDOBJ_link_t** links) {
    ZY_TRACE("ZY_UDOBJ_ask_udo_links_to_obj");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 2);
    *count = 0;
    ZY_CHECK_ARG(links != nullptr, 3);
    *links = nullptr;
    ZY_TRY {
        UDOBJ_link_s* found = nullptr;
        *count = UDOBJ_ask_links_of_object(object, &found);
        *links = reinterpret_cast<ZY_UDOBJ_link_t*>(found);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_UDOBJ_is_obj_linked_to_udo(zy_tag_t object, bool* is_linked) {
    ZY_TRACE("ZY_UDOBJ_is_obj_linked_to_udo");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(is_linked != nullptr, 2);
    *is_linked = false;
    ZY_TRY {
        *is_linked = UDOBJ_is_obj_linked(object);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_UDOBJ_add_owning_links(zy_tag_t udo, int count, const zy_tag_t* objects) {
    ZY_TRACE("ZY_UDOBJ_add_owning_links");
    ZY_CHECK_INIT();
    ZY_TRY { return UDOBJ_add_owning_links(udo, count, objects); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_UDOBJ_delete_owning_link(zy_tag_t udo, zy_tag_t object) {
    ZY_TRACE("ZY_UDOBJ_delete_owning_link");
    ZY_CHECK_INIT();
    ZY_TRY { return UDOBJ_delete_owning_link(udo, object); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_UDOBJ_ask_owned_objects(zy_tag_t udo, int* count, zy_tag_t** objects) {
    ZY_TRACE("ZY_UDOBJ_ask_owned_objects");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 2);
    *count = 0;
    ZY_CHECK_ARG(objects != nullptr, 3);
    *objects = nullptr;
    ZY_TRY {
        tag_t* found = nullptr;
        *count = UDOBJ_ask_owned_objects(udo, &found);
        *objects = found;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_UDOBJ_ask_owning_udo(zy_tag_t object, zy_tag_t* udo) {
    ZY_TRACE("ZY_UDOBJ_ask_owning_udo");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(udo != nullptr, 2);
    *udo = NULL_TAG;
    ZY_TRY {
        *udo = UDOBJ_ask_owning_udo(object);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_UDOBJ_is_owned(zy_tag_t object, bool* is_owned) {
    ZY_TRACE("ZY_UDOBJ_is_owned");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(is_owned != nullptr, 2);
    *is_owned = false;
    ZY_TRY {
        *is_owned = UDOBJ_ask_owning_udo(object) != NULL_TAG;
        return 0;
    }
    ZY_CATCH;
}
