// Feature control frames: created with their feature or added to one,
// replaced whole or edited part by part (characteristic, zones, profile
// data, appended text) and asked, and the tolerances of a feature.  Every
// change of a frame re-specifies its feature with all of its frames (the
// layer's edit); a change refused after the conversion made datum
// reference frames rolls back to an invisible mark, so nothing is left.
#include <array>
#include <string>
#include <vector>

#include "host/annot/annot_dimension.h"
#include "host/exp/exp.h"
#include "host/exp/units.h"
#include "host/part/part.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "host/tol/tol.h"
#include "zy_frame.h"
#include "zy_gdt.h"
#include "zy_gdt_internal.h"
#include "zy_util.h"

using namespace zy::gdt;

namespace {

constexpr const char* kGdtFcfFile = "zy_gdt_fcf";
constexpr int kGdtFcfDimensionType = 26;

bool gdt_fcf_is_profile(int host_characteristic) { return host_characteristic == 6 || host_characteristic == 7; }

// 0 when the frame's data may stand on the feature (the rule table), else
// 1830050.
int gdt_fcf_validate(tag_t feature, const TOL_FEAT_fcf_data_s& data) {
    ZY_GDT_fcf_parms_s* record = ZY_GDT__map_fcf_to_zy(&data);
    const int rc = ZY_GDT__validate_tolerance(feature, ZY_GDT_FCF_TYPE, record);
    ZY_GDT_free(ZY_GDT_FCF_RECORD, record);
    ZY_free(record);
    return rc;
}

// Whether a frame's data fall under the coplanar profile rule: a
// profile of a surface without datum reference frame, single, on coplanar faces.
bool gdt_fcf_coplanar_case(tag_t feature, const TOL_FEAT_fcf_data_s& data) {
    return data.characteristic == 7 && !data.frame.frame && !data.composite &&
           TOL_FEAT_ask_faces_coplanar(TOL_FEAT_ask_faces(feature));
}

// The object of appended text: a dimension, the dimension a feature names,
// or a frame; its host position.  0, 1105004, 1105005 or 1830034.
int gdt_fcf_text_target(tag_t object, int location, tag_t* dimension, tag_t* fcf, int* position) {
    ready_part_of(object);
    int type = 0, subtype = 0;
    RM_ask_entity_type_and_subtype(object, &type, &subtype);
    if (type != kGdtFcfDimensionType && type != TOL_feature_type && type != TOL_fcf_type) return ZY_ERR_ARG_1;
    if (!ZY_GDT__map_app_text_location(location, position)) return ZY_ERR_ARG_2;
    *dimension = *fcf = NULL_TAG;
    if (type == TOL_fcf_type) {
        *fcf = object;
    } else if (type == TOL_feature_type) {
        *dimension = TOL_FEAT_ask_dimension(object);
        if (!*dimension) return TOL_ERR_no_dimension;
    } else {
        *dimension = object;
    }
    return 0;
}

}  // namespace

namespace zy {
namespace gdt {

// The layer's edit of the frame's feature with the new data for the frame
// and every other frame's own.
void edit_fcf(tag_t fcf, const TOL_FEAT_fcf_data_s& new_data) {
    const tag_t feature = FCF_ask_feature(fcf);
    if (!feature) ERROR_raise(kGdtFcfFile, __LINE__, TOL_ERR_not_feature, "The frame has no tolerance feature");
    const TOL_FEAT_spec_s spec = TOL_FEAT_ask_spec(feature);
    const std::vector<tag_t> list = TOL_FEAT_ask_fcfs(feature);
    ZY_GDT__edit_fcf_state_s state;
    state.edited = fcf;
    state.count = static_cast<int>(list.size());
    state.fcfs = list.data();
    state.new_data = &new_data;
    TOL_FEAT_edit_fcfs(feature, spec, [&state](tag_t* t, TOL_FEAT_fcf_data_s* d) {
        ZY_GDT__edit_fcf_entry_s entry;
        if (!ZY_GDT__edit_fcf_callback(&state, &entry)) return false;
        *t = entry.fcf;
        *d = *entry.data;
        return true;
    });
}

}  // namespace gdt
}  // namespace zy

ZY_API(cpe) int ZY_GDT_create_fcf(ZY_GDT_feature_parms_s* feature_parms, ZY_GDT_fcf_parms_s* fcf_parms,
                                  zy_tag_t* feature, zy_tag_t* fcf) {
    ZY_TRACE("ZY_GDT_create_fcf");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(feature_parms != nullptr, 1);
    ZY_CHECK_ARG(fcf_parms != nullptr, 2);
    ZY_CHECK_ARG(feature != nullptr, 3);
    ZY_CHECK_ARG(fcf != nullptr, 4);
    TransientMark memory;
    ZY_TRY {
        ready_work_part();
        // Spline and gear features take no frame here (the earliest level
        // makes one all the same).
        if (!zy::at_level(zy::Level::Earliest) && ZY_GDT__is_spline_gear_type(feature_parms->feature_type)) return 0;
        feature_parms->pattern_type = ZY_GDT__obsolete_patterns(feature_parms->pattern_type);
        *feature = NULL_TAG;
        return ZY_GDT__create_fcf_internal(feature_parms, fcf_parms, feature, fcf);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_add_fcf(zy_tag_t feature, ZY_GDT_fcf_parms_s* fcf_parms, zy_tag_t* fcf) {
    ZY_TRACE("ZY_GDT_add_fcf");
    ZY_CHECK_INIT();
    TransientMark memory;
    ZY_TRY {
        const tag_t part = ready_work_part();
        if (!ZY_GDT_is_tolerance_feature(feature)) return TOL_ERR_not_feature;
        if (!fcf_parms) return ZY_ERR_ARG_2;
        if (!fcf) return ZY_ERR_ARG_3;
        return under_mark("Add Feature Control Frame", [&] {
            const int standard = TOL_FEAT_ask_gdt_standard();
            TOL_FEAT_fcf_data_s data = *ZY_GDT__map_fcf_to_gdt(part, fcf_parms, nullptr);
            if (standard != 3 && gdt_fcf_coplanar_case(feature, data)) data.frame.zone.profile_type = 2;
            if (ZY_GDT__validate_tolerance(feature, ZY_GDT_FCF_TYPE, fcf_parms) != 0) return 1830050;
            *fcf = TOL_FEAT_add_fcf(feature, data);
            return 0;
        });
    }
    ZY_CATCH;
}

// The frame's appended text and profile data stay (the profile data while
// the characteristic stays a profile).
ZY_API(cpe) int ZY_GDT_set_fcf(zy_tag_t fcf, ZY_GDT_fcf_parms_s* fcf_parms) {
    ZY_TRACE("ZY_GDT_set_fcf");
    ZY_CHECK_INIT();
    TransientMark memory;
    ZY_TRY {
        const tag_t part = ready_work_part();
        if (!FCF_is_fcf(fcf)) return TOL_ERR_not_fcf;
        if (!fcf_parms) return ZY_ERR_ARG_2;
        return under_mark("Edit Feature Control Frame", [&] {
            const TOL_FEAT_fcf_data_s old = FCF_ask_data(fcf);
            TOL_FEAT_fcf_data_s data = *ZY_GDT__map_fcf_to_gdt(part, fcf_parms, &old.appended);
            if (gdt_fcf_is_profile(data.characteristic)) {
                TOL_FEAT_zone_s* zones[2] = {&data.frame.zone, &data.composite_frame.zone};
                const TOL_FEAT_zone_s* before[2] = {&old.frame.zone, &old.composite_frame.zone};
                for (int i = 0; i < 2; ++i) {
                    zones[i]->profile_type = before[i]->profile_type;
                    zones[i]->disposition_constant = before[i]->disposition_constant;
                    zones[i]->disposition = before[i]->disposition;
                }
            }
            const tag_t feature = FCF_ask_feature(fcf);
            if (ZY_GDT__validate_tolerance(feature, ZY_GDT_FCF_TYPE, fcf_parms) != 0) return 1830050;
            edit_fcf(fcf, data);
            return 0;
        });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_ask_fcf_parms(zy_tag_t fcf, ZY_GDT_fcf_parms_s** fcf_parms) {
    ZY_TRACE("ZY_GDT_ask_fcf_parms");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(fcf_parms != nullptr, 2);
    ZY_TRY {
        ready_work_part();
        if (!FCF_is_fcf(fcf)) return TOL_ERR_not_fcf;
        const TOL_FEAT_fcf_data_s data = FCF_ask_data(fcf);
        *fcf_parms = ZY_GDT__map_fcf_to_zy(&data);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_ask_fcf_tags(zy_tag_t feature, int* num_fcfs, zy_tag_t** fcfs) {
    ZY_TRACE("ZY_GDT_ask_fcf_tags");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_fcfs != nullptr, 2);
    ZY_CHECK_ARG(fcfs != nullptr, 3);
    ZY_TRY {
        ready_work_part();
        if (!ZY_GDT_is_tolerance_feature(feature)) return TOL_ERR_not_feature;
        const std::vector<tag_t> list = TOL_FEAT_ask_fcfs(feature);
        *num_fcfs = static_cast<int>(list.size());
        *fcfs = tag_array(list);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_ask_characteristic(zy_tag_t fcf, ZY_GDT_characteristic_t* characteristic) {
    ZY_TRACE("ZY_GDT_ask_characteristic");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(characteristic != nullptr, 2);
    ZY_TRY {
        ready_work_part();
        if (!FCF_is_fcf(fcf)) return TOL_ERR_not_fcf;
        *characteristic = ZY_GDT__gdt_to_zy(ZY_GDT__TO_ZY_CHARACTERISTIC, FCF_ask_data(fcf).characteristic);
        return 0;
    }
    ZY_CATCH;
}

// Refused as adding the frame would be refused (1830050).
ZY_API(cpe) int ZY_GDT_set_characteristic(zy_tag_t fcf, ZY_GDT_characteristic_t* characteristic) {
    ZY_TRACE("ZY_GDT_set_characteristic");
    ZY_CHECK_INIT();
    ZY_TRY {
        ready_work_part();
        if (!FCF_is_fcf(fcf)) return TOL_ERR_not_fcf;
        if (!characteristic) return ZY_ERR_ARG_2;
        TOL_FEAT_fcf_data_s data = FCF_ask_data(fcf);
        data.characteristic = ZY_GDT__zy_to_gdt(ZY_GDT__CHARACTERISTIC, *characteristic);
        if (int rc = gdt_fcf_validate(FCF_ask_feature(fcf), data)) return rc;
        edit_fcf(fcf, data);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_is_composite_tolerance(zy_tag_t fcf, bool* is_composite) {
    ZY_TRACE("ZY_GDT_is_composite_tolerance");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(is_composite != nullptr, 2);
    ZY_TRY {
        ready_work_part();
        if (!FCF_is_fcf(fcf)) return TOL_ERR_not_fcf;
        *is_composite = FCF_ask_data(fcf).composite;
        return 0;
    }
    ZY_CATCH;
}

// Frames count from 1: 0 or less, or beyond the frame's frames, is 1830017.
ZY_API(cpe) int ZY_GDT_ask_tolerance_zone(zy_tag_t fcf, int frame_number, ZY_GDT_tolerance_zone_s** zone,
                                          ZY_GDT_modifier_data_s** modifiers) {
    ZY_TRACE("ZY_GDT_ask_tolerance_zone");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(zone != nullptr, 3);
    ZY_CHECK_ARG(modifiers != nullptr, 4);
    ZY_TRY {
        ready_work_part();
        if (!FCF_is_fcf(fcf)) return TOL_ERR_not_fcf;
        const TOL_FEAT_fcf_data_s data = FCF_ask_data(fcf);
        const int frames = data.composite ? 2 : 1;
        if (frame_number < 1 || frame_number > frames) return 1830017;
        const TOL_FEAT_zone_s& z = frame_number == 1 ? data.frame.zone : data.composite_frame.zone;
        *zone = nullptr;
        *modifiers = nullptr;
        ZY_GDT__map_tol_zone_to_zy(&z, zone, modifiers);
        return 0;
    }
    ZY_CATCH;
}

// One entry per frame; entries beyond the frame's frames are ignored.  The
// zones keep their profile data.
ZY_API(cpe) int ZY_GDT_set_tolerance_zones(zy_tag_t fcf, int num_zones, ZY_GDT_tolerance_zone_s* zones,
                                           ZY_GDT_modifier_data_s* modifiers) {
    ZY_TRACE("ZY_GDT_set_tolerance_zones");
    ZY_CHECK_INIT();
    TransientMark memory;
    ZY_TRY {
        ready_work_part();
        if (!FCF_is_fcf(fcf)) return TOL_ERR_not_fcf;
        if (num_zones < 0) return ZY_ERR_ARG_2;
        if (num_zones > 0 && !zones) return ZY_ERR_ARG_3;
        TOL_FEAT_fcf_data_s data = FCF_ask_data(fcf);
        TOL_FEAT_zone_s* targets[2] = {&data.frame.zone, data.composite ? &data.composite_frame.zone : nullptr};
        for (int i = 0; i < num_zones && i < 2 && targets[i]; ++i) {
            TOL_FEAT_zone_s z = *ZY_GDT__map_tol_zone_to_gdt(&zones[i], modifiers ? &modifiers[i] : nullptr);
            z.profile_type = targets[i]->profile_type;
            z.disposition_constant = targets[i]->disposition_constant;
            z.disposition = targets[i]->disposition;
            if (gdt_fcf_is_profile(data.characteristic)) {
                z.zone_shape = targets[i]->zone_shape;
                z.zone_shape2 = targets[i]->zone_shape2;
            }
            *targets[i] = z;
        }
        edit_fcf(fcf, data);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_ask_profile_tol_data(zy_tag_t fcf, int* profile_type, ZY_GDT_tolerance_value_s* value) {
    ZY_TRACE("ZY_GDT_ask_profile_tol_data");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(profile_type != nullptr, 2);
    ZY_CHECK_ARG(value != nullptr, 3);
    ZY_TRY {
        ready_work_part();
        if (!FCF_is_fcf(fcf)) return TOL_ERR_not_fcf;
        const TOL_FEAT_fcf_data_s data = FCF_ask_data(fcf);
        if (!gdt_fcf_is_profile(data.characteristic)) return TOL_ERR_not_profile;
        const TOL_FEAT_zone_s& z = data.frame.zone;
        *profile_type = z.profile_type;
        const bool inch = TOL_ask_part_units(TAG_ask_pointer_of_tag(fcf)->OwningPart()) == TOL_units_inch;
        value->expression = inch ? z.disposition.inch_expression : z.disposition.mm_expression;
        value->value = inch ? z.disposition.inch_value : z.disposition.mm_value;
        value->decimal_places = inch ? z.disposition.inch_decimals : z.disposition.mm_decimals;
        return 0;
    }
    ZY_CATCH;
}

// The profile rules: the standard, the coplanar case and the disposition
// value decide; a refusal changes nothing.
ZY_API(cpe) int ZY_GDT_set_profile_tol_data(zy_tag_t fcf, int profile_type, ZY_GDT_tolerance_value_s* value) {
    ZY_TRACE("ZY_GDT_set_profile_tol_data");
    ZY_CHECK_INIT();
    ZY_TRY {
        ready_work_part();
        if (!FCF_is_fcf(fcf)) return TOL_ERR_not_fcf;
        const tag_t feature = FCF_ask_feature(fcf);
        TOL_FEAT_fcf_data_s data = FCF_ask_data(fcf);
        if (!gdt_fcf_is_profile(data.characteristic)) return TOL_ERR_not_profile;
        if (profile_type < 0 || profile_type > 3) return TOL_ERR_profile_type;
        const int units = TOL_ask_part_units(TAG_ask_pointer_of_tag(fcf)->OwningPart());
        const int standard = TOL_FEAT_ask_gdt_standard();
        TOL_FEAT_zone_s& z = data.frame.zone;
        if (standard == 3) {
            if (profile_type != 0) return TOL_ERR_profile_type;
        } else if ((standard == 1 || standard == 4) && profile_type == 3) {
            return TOL_ERR_profile_type;
        } else if (feature && gdt_fcf_coplanar_case(feature, data)) {
            if (profile_type != 1) return TOL_ERR_profile_type;
        } else if (profile_type == 3) {
            if (!value) return ZY_ERR_ARG_3;
            double given = value->value;
            if (value->expression && EXP_ask_value_of_exp_tag(value->expression, &given) != 0)
                return ZY_ERR_ARG_3;
            const bool inch = units == TOL_units_inch;
            const double tolerance = inch ? z.value.inch_value : z.value.mm_value;
            if (!(given > 0) || !(given < tolerance)) return TOL_ERR_bad_disposition;
            z.profile_type = 3;
            z.disposition_constant = value->expression == NULL_TAG;
            const tag_t other = TOL_convert_expression(value->expression, units);
            double other_value = given * EXP_convert_value(1.0, inch ? "in" : "mm", inch ? "mm" : "in");
            if (other) EXP_ask_value_of_exp_tag(other, &other_value);
            TOL_FEAT_value_s& d = z.disposition;
            (inch ? d.inch_expression : d.mm_expression) = value->expression;
            (inch ? d.inch_value : d.mm_value) = value->expression ? given : value->value;
            (inch ? d.inch_decimals : d.mm_decimals) = value->decimal_places;
            (inch ? d.mm_expression : d.inch_expression) = other;
            (inch ? d.mm_value : d.inch_value) = other_value;
            (inch ? d.mm_decimals : d.inch_decimals) = value->decimal_places;
            d.constant = z.disposition_constant;
        } else {
            z.profile_type = profile_type;
            z.disposition_constant = true;
            z.disposition = TOL_FEAT_value_s{};
            z.disposition.inch_decimals = z.disposition.mm_decimals = 1;
        }
        edit_fcf(fcf, data);
        return 0;
    }
    ZY_CATCH;
}

// The lines are handed out as a new array of new strings
// (ZY_free_string_array).
ZY_API(cpe) int ZY_GDT_ask_appended_text(zy_tag_t object, ZY_GDT_app_text_location_t location, int* num_lines,
                                         char*** text) {
    ZY_TRACE("ZY_GDT_ask_appended_text");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_lines != nullptr, 3);
    ZY_CHECK_ARG(text != nullptr, 4);
    ZY_TRY {
        tag_t dimension = NULL_TAG, frame = NULL_TAG;
        int position = 0;
        if (int rc = gdt_fcf_text_target(object, location, &dimension, &frame, &position)) return rc;
        const std::vector<std::string> lines =
            frame ? FCF_ask_appended_text(frame, position) : DIM_ask_appended_text(dimension)[position - 1];
        *num_lines = static_cast<int>(lines.size());
        *text = nullptr;
        if (lines.empty()) return 0;
        auto** out = static_cast<char**>(ZY_GDT__alloc(0, *num_lines, static_cast<int>(sizeof(char*))));
        for (size_t i = 0; i < lines.size(); ++i) out[i] = ZY_GDT__string_copy(0, lines[i].c_str());
        *text = out;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_set_appended_text(zy_tag_t object, ZY_GDT_app_text_location_t location, int num_lines,
                                         char** text) {
    ZY_TRACE("ZY_GDT_set_appended_text");
    ZY_CHECK_INIT();
    ZY_TRY {
        tag_t dimension = NULL_TAG, frame = NULL_TAG;
        int position = 0;
        if (int rc = gdt_fcf_text_target(object, location, &dimension, &frame, &position)) return rc;
        if (num_lines < 0) return ZY_ERR_ARG_3;
        if (num_lines > 0 && !text) return ZY_ERR_ARG_4;
        std::vector<std::string> lines;
        for (int i = 0; i < num_lines; ++i) {
            if (!text[i]) return ZY_ERR_ARG_4;
            lines.emplace_back(text[i]);
        }
        if (frame) {
            FCF_set_appended_text(frame, position, lines);
            return 0;
        }
        std::array<bool, DIM_appended_positions> given{};
        DIM_appended_text_s all;
        given[static_cast<size_t>(position - 1)] = true;
        all[static_cast<size_t>(position - 1)] = lines;
        DIM_set_appended_text(dimension, given, all);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_ask_tolerance_types(zy_tag_t feature, int* num_types, ZY_GDT_tolerance_type_t** types) {
    ZY_TRACE("ZY_GDT_ask_tolerance_types");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_types != nullptr, 2);
    ZY_CHECK_ARG(types != nullptr, 3);
    ZY_TRY {
        ready_work_part();
        if (!ZY_GDT_is_tolerance_feature(feature)) return TOL_ERR_not_feature;
        std::vector<int> found;
        if (!TOL_FEAT_ask_fcfs(feature).empty()) found.push_back(ZY_GDT_FCF_TYPE);
        const std::vector<tag_t> datums = TOL_FEAT_ask_datums(feature);
        if (!datums.empty())
            found.push_back(ZY_GDT__gdt_to_zy(ZY_GDT__TO_ZY_TOLERANCE_TYPE, TOL_FEAT_ask_datum_kind(datums.front())));
        if (TOL_FEAT_has_size_tolerance(feature)) {
            const int dimension_type = TOL_FEAT_ask_dimension_spec(feature)->dimension_type;
            found.push_back(dimension_type == TOL_dim_limits_fits ? ZY_GDT_LIMITS_AND_FITS_TYPE
                            : dimension_type == TOL_dim_thread ? ZY_GDT_THREAD_TYPE
                                                               : ZY_GDT_SIZE_TYPE);
        }
        if (feature_of(feature)->has_directed) found.push_back(ZY_GDT_DIRECTED_DIMENSION_TYPE);
        const std::optional<TOL_FEAT_dimension_spec_s> size_spec = TOL_FEAT_ask_dimension_spec(feature);
        if (size_spec && size_spec->kind == TOL_dim_kind_wall) found.push_back(ZY_GDT_WALL_THICKNESS_TYPE);
        if (TOL_FEAT_ask_depth_spec(feature).has_tolerance) found.push_back(ZY_GDT_DEPTH_TYPE);
        *num_types = static_cast<int>(found.size());
        *types = found.empty() ? nullptr
                               : static_cast<int*>(ZY_GDT__copy_array(0, *num_types, found.data(),
                                                                      static_cast<int>(sizeof(int))));
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_ask_tolerances(zy_tag_t feature, zy_tag_t** tolerances, int* num_tolerances,
                                      ZY_GDT_tolerance_type_t** types) {
    ZY_TRACE("ZY_GDT_ask_tolerances");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(tolerances != nullptr, 2);
    ZY_CHECK_ARG(num_tolerances != nullptr, 3);
    ZY_CHECK_ARG(types != nullptr, 4);
    *tolerances = nullptr;
    *types = nullptr;
    ZY_TRY {
        ready_work_part();
        if (!ZY_GDT_is_tolerance_feature(feature)) return TOL_ERR_not_feature;
        const std::vector<tag_t> list = TOL_FEAT_ask_tolerances(feature);
        *num_tolerances = static_cast<int>(list.size());
        *tolerances = tag_array(list);
        if (!list.empty()) {
            auto* t = static_cast<int*>(ZY_GDT__alloc(0, *num_tolerances, static_cast<int>(sizeof(int))));
            for (size_t i = 0; i < list.size(); ++i) t[i] = ZY_GDT__map_dimension_type_to_zy(6);
            *types = t;
        }
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_ask_tolerance(zy_tag_t feature, ZY_GDT_tolerance_type_t type, zy_tag_t* tolerance) {
    ZY_TRACE("ZY_GDT_ask_tolerance");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(tolerance != nullptr, 3);
    ZY_TRY {
        *tolerance = NULL_TAG;
        ready_work_part();
        if (!ZY_GDT_is_tolerance_feature(feature)) return TOL_ERR_not_feature;
        if (type != 6 && type != 9 && type != 11 && type != 12 && type != 13 && type != 14) return 1830007;
        const std::vector<tag_t> list = TOL_FEAT_ask_tolerances(feature);
        if (!list.empty()) *tolerance = list.front();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_ask_tolerance_from_index(int index, zy_tag_t* feature, zy_tag_t* tolerance) {
    ZY_TRACE("ZY_GDT_ask_tolerance_from_index");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(feature != nullptr, 2);
    ZY_CHECK_ARG(tolerance != nullptr, 3);
    ZY_TRY {
        ready_work_part();
        const tag_t object = TOL_FEAT_ask_tol_from_index(NULL_TAG, index);
        if (!object) {
            *feature = *tolerance = NULL_TAG;
            return TOL_ERR_no_index;
        }
        if (FCF_is_fcf(object)) {
            *tolerance = object;
            *feature = FCF_ask_feature(object);
            return 0;
        }
        if (ZY_GDT_is_tolerance_feature(object)) {
            *feature = object;
            *tolerance = NULL_TAG;
            return 0;
        }
        return TOL_ERR_index_object;
    }
    ZY_CATCH;
}
