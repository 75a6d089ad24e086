// Zones and filters: argument checks, the part's length units, names as
// host strings, and the calls of the host's zone, filter and box services
// (host/fltr).  Every export has the trace hooks and the standard handler.
#include <cmath>
#include <cstring>
#include <string>

#include "host/assy/assy.h"
#include "host/curve/curve.h"
#include "host/display/view_store.h"
#include "host/fltr/fltr.h"
#include "host/mach/mach.h"
#include "host/math/math.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "zy_fltr.h"
#include "zy_frame.h"
#include "zy_text_internal.h"

namespace {

bool zy_fltr_finite(const double* v, int n) {
    if (!v) return false;
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

bool zy_fltr_nonzero(const double* v) {
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]) > 1e-12;
}

// A name as the host keeps it; 1415015 for none or one over 30 characters.
int zy_fltr_name(const char* name, std::string* out) {
    if (!name) return FLTR_ERR_no_name;
    TRX::UString u;
    *out = ZY_TEXT__to_ustring(u, name).ToUtf8();
    if (out->empty() || out->size() > static_cast<size_t>(FLTR_max_name)) return FLTR_ERR_no_name;
    return 0;
}

// The host's extra class checks while checking is on.
tag_t zy_fltr_checked(tag_t t, TRX::OM::ClassId cls) {
    if (MACH__checking_level >= 1) OM_check_tag_class(t, cls);
    return t;
}
tag_t zy_fltr_part(tag_t t) { return zy_fltr_checked(t, TRX::Part::ThisClassId()); }
tag_t zy_fltr_zone(tag_t t) { return zy_fltr_checked(t, ZONE_class_id()); }
tag_t zy_fltr_filter(tag_t t) { return zy_fltr_checked(t, FLTR_class_id()); }
tag_t zy_fltr_occ(tag_t t) { return zy_fltr_checked(t, ASSY_class_id(ASSY_class::part_occurrence)); }

// A host name into a caller's buffer of limit + 1 characters, in the host's
// form of a name.
void zy_fltr_copy_name(const std::string& name, char* buffer) {
    int n = TemporaryNameString(name.c_str(), buffer, FLTR_max_name);
    buffer[n] = '\0';
}

void zy_fltr_copy_text(const std::string& text, char* buffer, size_t limit) {
    const size_t n = std::min(text.size(), limit);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

// The zone's name into the buffer at the current level; at the previous
// level the name is copied as it is and a null buffer is 1415015.
int zy_fltr_zone_name(tag_t zone, char* buffer) {
    if (zy::at_level(zy::Level::Previous)) {
        if (!buffer) return FLTR_ERR_no_name;
        zy_fltr_copy_text(ZONE_ask_name_of_zone(zone), buffer, FLTR_max_name);
        return 0;
    }
    if (buffer) zy_fltr_copy_name(ZONE_ask_name_of_zone(zone), buffer);
    return 0;
}

tag_t* zy_fltr_take_zones(tag_t* host, int count) {
    auto* out = static_cast<tag_t*>(SM_alloc(static_cast<size_t>(count > 0 ? count : 1) * sizeof(tag_t)));
    if (count > 0) std::memcpy(out, host, static_cast<size_t>(count) * sizeof(tag_t));
    SM_free(host);
    return out;
}

}  // namespace

// --- Zones ------------------------------------------------------------------------------

ZY_API(cpe) int ZY_FLTR_create_box_zone(zy_tag_t part, const char* name, const double corner1[3],
                                        const double corner2[3], const double orientation[9], zy_tag_t* zone) {
    ZY_TRACE("ZY_FLTR_create_box_zone");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(zone != nullptr, 6);
    *zone = NULL_TAG;
    if (part == NULL_TAG) return FLTR_ERR_no_part;
    ZY_CHECK_ARG(zy_fltr_finite(corner1, 3), 3);
    ZY_CHECK_ARG(zy_fltr_finite(corner2, 3), 4);
    ZY_CHECK_ARG(zy_fltr_finite(orientation, 9) && MTX3_is_ortho_normal(orientation), 5);
    ZY_TRY {
        std::string n;
        if (int code = zy_fltr_name(name, &n)) return code;
        part = zy_fltr_part(part);
        double c1[3], c2[3];
        ZONE_part_units_to_meters_x3(part, corner1, c1);
        ZONE_part_units_to_meters_x3(part, corner2, c2);
        *zone = ZONE_create_box_zone(part, n, c1, c2, orientation);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_FLTR_create_plane_zone(zy_tag_t part, const char* name, const double point[3],
                                          const double normal[3], zy_tag_t* zone) {
    ZY_TRACE("ZY_FLTR_create_plane_zone");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(zone != nullptr, 5);
    *zone = NULL_TAG;
    if (part == NULL_TAG) return FLTR_ERR_no_part;
    ZY_CHECK_ARG(zy_fltr_finite(point, 3), 3);
    ZY_CHECK_ARG(zy_fltr_finite(normal, 3) && zy_fltr_nonzero(normal), 4);
    ZY_TRY {
        std::string n;
        if (int code = zy_fltr_name(name, &n)) return code;
        part = zy_fltr_part(part);
        double p[3];
        ZONE_part_units_to_meters_x3(part, point, p);
        *zone = ZONE_create_plane_zone(part, n, p, normal);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_FLTR_ask_box_zone(zy_tag_t zone, char* name, double corner1[3], double corner2[3],
                                     double orientation[9]) {
    ZY_TRACE("ZY_FLTR_ask_box_zone");
    ZY_CHECK_INIT();
    if (zone == NULL_TAG) return FLTR_ERR_no_zone;
    ZY_CHECK_ARG(corner1 != nullptr, 3);
    ZY_CHECK_ARG(corner2 != nullptr, 4);
    ZY_CHECK_ARG(orientation != nullptr, 5);
    ZY_TRY {
        zone = zy_fltr_zone(zone);
        double c1[3], c2[3];
        ZONE_ask_box_zone(zone, c1, c2, orientation);
        const tag_t part = PART_ask_part_of_object(zone);
        ZONE_meters_to_part_units_x3(part, c1, corner1);
        ZONE_meters_to_part_units_x3(part, c2, corner2);
        return zy_fltr_zone_name(zone, name);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_FLTR_ask_plane_zone(zy_tag_t zone, char* name, double point[3], double normal[3]) {
    ZY_TRACE("ZY_FLTR_ask_plane_zone");
    ZY_CHECK_INIT();
    if (zone == NULL_TAG) return FLTR_ERR_no_zone;
    ZY_CHECK_ARG(point != nullptr, 3);
    ZY_CHECK_ARG(normal != nullptr, 4);
    ZY_TRY {
        zone = zy_fltr_zone(zone);
        double p[3];
        ZONE_ask_plane_zone(zone, p, normal);
        ZONE_meters_to_part_units_x3(PART_ask_part_of_object(zone), p, point);
        return zy_fltr_zone_name(zone, name);
    }
    ZY_CATCH;
}

// The name is checked before anything changes: a bad one leaves the zone
// as it was.
ZY_API(cpe) int ZY_FLTR_edit_box_zone(zy_tag_t zone, const char* name, const double corner1[3],
                                      const double corner2[3], const double orientation[9]) {
    ZY_TRACE("ZY_FLTR_edit_box_zone");
    ZY_CHECK_INIT();
    if (zone == NULL_TAG) return FLTR_ERR_no_zone;
    ZY_CHECK_ARG(zy_fltr_finite(corner1, 3), 3);
    ZY_CHECK_ARG(zy_fltr_finite(corner2, 3), 4);
    ZY_CHECK_ARG(zy_fltr_finite(orientation, 9) && MTX3_is_ortho_normal(orientation), 5);
    ZY_TRY {
        std::string n;
        if (int code = zy_fltr_name(name, &n)) return code;
        zone = zy_fltr_zone(zone);
        const tag_t part = PART_ask_part_of_object(zone);
        double c1[3], c2[3];
        ZONE_part_units_to_meters_x3(part, corner1, c1);
        ZONE_part_units_to_meters_x3(part, corner2, c2);
        ZONE_modify_box_zone(zone, c1, c2, orientation);
        ZONE_rename_zone(zone, n);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_FLTR_edit_plane_zone(zy_tag_t zone, const char* name, const double point[3],
                                        const double normal[3]) {
    ZY_TRACE("ZY_FLTR_edit_plane_zone");
    ZY_CHECK_INIT();
    if (zone == NULL_TAG) return FLTR_ERR_no_zone;
    ZY_CHECK_ARG(zy_fltr_finite(point, 3), 3);
    ZY_CHECK_ARG(zy_fltr_finite(normal, 3) && zy_fltr_nonzero(normal), 4);
    ZY_TRY {
        std::string n;
        if (int code = zy_fltr_name(name, &n)) return code;
        zone = zy_fltr_zone(zone);
        double p[3];
        ZONE_part_units_to_meters_x3(PART_ask_part_of_object(zone), point, p);
        ZONE_modify_plane_zone(zone, p, normal);
        ZONE_rename_zone(zone, n);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_FLTR_auto_create_box_zones(zy_tag_t part, const char* prefix, const int divisions[3],
                                              uint8_t use_own_box, const double corner1[3], const double corner2[3],
                                              zy_tag_t** zones, int* count) {
    ZY_TRACE("ZY_FLTR_auto_create_box_zones");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(zones != nullptr, 7);
    *zones = nullptr;
    ZY_CHECK_ARG(count != nullptr, 8);
    *count = 0;
    if (part == NULL_TAG) return FLTR_ERR_no_part;
    if (!prefix) return FLTR_ERR_no_name;
    ZY_CHECK_ARG(divisions != nullptr && divisions[0] > 0 && divisions[1] > 0 && divisions[2] > 0, 3);
    if (!use_own_box) {
        ZY_CHECK_ARG(zy_fltr_finite(corner1, 3), 5);
        ZY_CHECK_ARG(zy_fltr_finite(corner2, 3), 6);
    }
    ZY_TRY {
        part = zy_fltr_part(part);
        if (ZONE_ask_auto_name_clash(part, divisions, 3, prefix)) return FLTR_ERR_name_clash;
        double c1[3], c2[3];
        if (!use_own_box) {
            ZONE_part_units_to_meters_x3(part, corner1, c1);
            ZONE_part_units_to_meters_x3(part, corner2, c2);
        }
        tag_t* host = nullptr;
        int n = ZONE_auto_box(part, prefix, divisions, use_own_box ? nullptr : c1, use_own_box ? nullptr : c2, &host);
        *zones = zy_fltr_take_zones(host, n);
        *count = n;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_FLTR_auto_create_plane_zones(zy_tag_t part, const char* prefix, int count, uint8_t use_own_plane,
                                                double spacing, const double point[3], zy_tag_t** zones,
                                                int* zone_count) {
    ZY_TRACE("ZY_FLTR_auto_create_plane_zones");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(zones != nullptr, 7);
    ZY_CHECK_ARG(zone_count != nullptr, 8);
    if (part == NULL_TAG) return FLTR_ERR_no_part;
    *zones = nullptr;
    *zone_count = 0;
    if (!prefix) return FLTR_ERR_no_name;
    ZY_CHECK_ARG(count > 0, 3);
    if (!use_own_plane) {
        ZY_CHECK_ARG(std::isfinite(spacing), 5);
        ZY_CHECK_ARG(zy_fltr_finite(point, 3), 6);
    }
    ZY_TRY {
        part = zy_fltr_part(part);
        if (ZONE_ask_auto_name_clash(part, &count, 1, prefix)) return FLTR_ERR_name_clash;
        double step[3] = {0, 0, 0}, p[3];
        if (!use_own_plane) {
            step[2] = ZONE_part_units_to_meters(part, spacing);
            ZONE_part_units_to_meters_x3(part, point, p);
        }
        tag_t* host = nullptr;
        int n = ZONE_auto_plane(part, prefix, count, use_own_plane ? nullptr : step, use_own_plane ? nullptr : p,
                                &host);
        *zones = zy_fltr_take_zones(host, n);
        *zone_count = n;
        return 0;
    }
    ZY_CATCH;
}

// --- Tests of occurrences ---------------------------------------------------------------

namespace {

// A test of an occurrence against a zone within a distance (part units).
int zy_fltr_distance_test(bool (*test)(double, tag_t, tag_t, void*), double distance, tag_t zone, tag_t object,
                          uint8_t* result) {
    ZY_CHECK_INIT();
    if (zone == NULL_TAG) return FLTR_ERR_no_zone;
    if (object == NULL_TAG) return FLTR_ERR_no_object;
    ZY_CHECK_ARG(result != nullptr, 4);
    ZY_CHECK_ARG(std::isfinite(distance), 1);
    ZY_TRY {
        zone = zy_fltr_zone(zone);
        object = zy_fltr_occ(object);
        const double d = ZONE_part_units_to_meters(PART_ask_part_of_object(zone), distance);
        *result = test(d, zone, object, nullptr) ? 1 : 0;
        return 0;
    }
    ZY_CATCH;
}

}  // namespace

ZY_API(cpe) int ZY_FLTR_is_obj_intsct_zone(double distance, zy_tag_t zone, zy_tag_t object, uint8_t* result) {
    ZY_TRACE("ZY_FLTR_is_obj_intsct_zone");
    return zy_fltr_distance_test(ZONE_within, distance, zone, object, result);
}

ZY_API(cpe) int ZY_FLTR_is_obj_inside_box_zone(double distance, zy_tag_t zone, zy_tag_t object, uint8_t* result) {
    ZY_TRACE("ZY_FLTR_is_obj_inside_box_zone");
    return zy_fltr_distance_test(ZONE_no_further_than, distance, zone, object, result);
}

ZY_API(cpe) int ZY_FLTR_is_obj_above_plane_zone(zy_tag_t zone, zy_tag_t object, uint8_t* result) {
    ZY_TRACE("ZY_FLTR_is_obj_above_plane_zone");
    ZY_CHECK_INIT();
    if (zone == NULL_TAG) return FLTR_ERR_no_zone;
    if (object == NULL_TAG) return FLTR_ERR_no_object;
    ZY_CHECK_ARG(result != nullptr, 3);
    ZY_TRY {
        zone = zy_fltr_zone(zone);
        object = zy_fltr_occ(object);
        *result = ZONE_above(zone, object, nullptr) ? 1 : 0;
        return 0;
    }
    ZY_CATCH;
}

// --- Filters ----------------------------------------------------------------------------

ZY_API(cpe) int ZY_FLTR_create_filter(zy_tag_t part, const char* name, const char* text, zy_tag_t* filter) {
    ZY_TRACE("ZY_FLTR_create_filter");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(filter != nullptr, 4);
    *filter = NULL_TAG;
    if (part == NULL_TAG) return FLTR_ERR_no_part;
    ZY_CHECK_ARG(text != nullptr, 3);
    ZY_TRY {
        std::string n;
        if (int code = zy_fltr_name(name, &n)) return code;
        part = zy_fltr_part(part);
        TRX::UString u;
        tag_t made = NULL_TAG;
        if (int code = FLTR_create(part, n, ZY_TEXT__to_ustring(u, text).ToUtf8(), &made)) return code;
        *filter = made;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_FLTR_edit_filter(zy_tag_t filter, const char* name, const char* text) {
    ZY_TRACE("ZY_FLTR_edit_filter");
    ZY_CHECK_INIT();
    if (filter == NULL_TAG) return FLTR_ERR_no_filter;
    ZY_CHECK_ARG(text != nullptr, 3);
    ZY_TRY {
        std::string n;
        if (int code = zy_fltr_name(name, &n)) return code;
        filter = zy_fltr_filter(filter);
        TRX::UString u;
        return FLTR_edit(filter, n, ZY_TEXT__to_ustring(u, text).ToUtf8());
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_FLTR_ask_filter(zy_tag_t filter, char* name, char* text) {
    ZY_TRACE("ZY_FLTR_ask_filter");
    ZY_CHECK_INIT();
    if (filter == NULL_TAG) return FLTR_ERR_no_filter;
    ZY_CHECK_ARG(name != nullptr, 2);
    ZY_CHECK_ARG(text != nullptr, 3);
    ZY_TRY {
        filter = zy_fltr_filter(filter);
        std::string n, t;
        FLTR_ask_filter(filter, &n, &t);
        zy_fltr_copy_name(n, name);
        zy_fltr_copy_text(t, text, FLTR_max_text);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_FLTR_evaluate_filter(zy_tag_t object, zy_tag_t filter, uint8_t* result) {
    ZY_TRACE("ZY_FLTR_evaluate_filter");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(result != nullptr, 3);
    *result = 0;
    ZY_TRY {
        filter = zy_fltr_filter(filter);
        const FLTR_environment* env = FLTR_ask_environment();
        const FLTR_compiled* compiled = FILTER_ask_filter_filter(filter);
        if (!compiled) {
            if (!FILTER_compile(filter, FLTR_ask_buff_string(filter), env, nullptr)) return FLTR_ERR_bad_filter;
            compiled = FILTER_ask_filter_filter(filter);
        }
        bool out = false;
        FILTER_evaluate(compiled, object, filter, &out, env);
        *result = out ? 1 : 0;
        return 0;
    }
    ZY_CATCH;
}

// --- Boxes and structure ----------------------------------------------------------------

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_FLTR_ask_box_of_assy(zy_tag_t part_occ, double corner1[3], double corner2[3],
                                                         double orientation[9]) {
    ZY_TRACE("ZY_FLTR_ask_box_of_assy");
    ZY_CHECK_ARG(corner1 != nullptr, 2);
    ZY_CHECK_ARG(corner2 != nullptr, 3);
    ZY_CHECK_ARG(orientation != nullptr, 4);
    ZY_TRY {
        const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        std::memcpy(orientation, identity, sizeof identity);
        double e[6] = {1e19, -1e19, 1e19, -1e19, 1e19, -1e19};
        // The host's extents are minima then maxima.
        double ext[6] = {e[0], e[2], e[4], e[1], e[3], e[5]};
        part_occ = zy_fltr_occ(part_occ);
        BBOX_union_tree_extents(part_occ, ext);
        double scale[2] = {1, 1};
        PART_ask_bk_scale_factors(OCC_ask_part_of_part_occ(part_occ), scale);
        for (double& v : ext) v *= scale[0];
        ZONE_conv_twodiag_to_box(ext, ext + 3, corner1, corner2, orientation);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_FLTR_object_has_box(zy_tag_t object, uint8_t* result) {
    ZY_TRACE("ZY_FLTR_object_has_box");
    ZY_CHECK_ARG(result != nullptr, 2);
    ZY_TRY {
        *result = BBOX_has_box(object) ? 1 : 0;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_FLTR_update_structure(zy_tag_t part) {
    ZY_TRACE("ZY_FLTR_update_structure");
    ZY_TRY {
        return FLTR_update_structure(part);
    }
    ZY_CATCH;
}
