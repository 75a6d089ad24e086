// The structure of tolerance features: sub-features, super features and
// complex features (a spline or gear and its diameters), linked features,
// modelling-based features, geometric definitions and regions with the
// layer's region and edge-selection settings, and wall thicknesses.
#include <cstring>
#include <optional>
#include <vector>

#include "host/assy/assy.h"
#include "host/display/display.h"
#include "host/om/om.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/tol/tol.h"
#include "zy_frame.h"
#include "zy_gdt.h"
#include "zy_gdt_internal.h"
#include "zy_util.h"

using namespace zy::gdt;

namespace {

constexpr int kGdtStructureNoModlData = 1830074;
constexpr int kGdtStructureInvalid = 1830050;
constexpr int kGdtStructureWallType = 11;  // the public tolerance type of a wall thickness

// A list handed out: its count and a new array (NULL for none).
void gdt_structure_hand_out(const std::vector<tag_t>& tags, int* count, zy_tag_t** array) {
    *count = static_cast<int>(tags.size());
    *array = tag_array(tags);
}

// The first complex sub-feature of `feature` the test accepts; the status
// of asking for the sub-features.
int gdt_structure_diameter(zy_tag_t feature, bool (*test)(tag_t), zy_tag_t* subfeature) {
    int n = 0;
    zy_tag_t* subs = nullptr;
    const int rc = ZY_GDT_ask_complex_sub_features(feature, &n, &subs);
    if (rc != 0) return rc;
    for (int i = 0; i < n; ++i)
        if (test(subs[i])) {
            *subfeature = subs[i];
            break;
        }
    ZY_free(subs);
    return 0;
}

// The wall thickness given to (NULL: taken from) a feature; a feature
// without a size specification becomes a wall-thickness feature.
int gdt_structure_set_wall(tag_t feature, const ZY_GDT_size_tolerance_parms_s* size) {
    std::optional<TOL_FEAT_dimension_spec_s> current = TOL_FEAT_ask_dimension_spec(feature);
    TOL_FEAT_dimension_spec_s spec;
    if (current) {
        spec = *current;
    } else {
        TOL_FEAT_init_dimension_spec(&spec);
        spec.kind = TOL_dim_kind_wall;
        spec.word = 0;
    }
    if (size) {
        spec.tolerance = *ZY_GDT__map_size_tol_to_gdt(
            feature, size, current && current->has_tolerance ? &current->tolerance.appended : nullptr);
        spec.has_tolerance = true;
        if (ZY_GDT__validate_tolerance(feature, kGdtStructureWallType, nullptr) != 0) return kGdtStructureInvalid;
    } else {
        spec.has_tolerance = false;
        spec.tolerance = TOL_FEAT_size_s{};
    }
    TOL_FEAT_set_dimension_spec(feature, spec);
    return 0;
}

bool gdt_structure_is_wall(tag_t feature) {
    const std::optional<TOL_FEAT_dimension_spec_s> spec = TOL_FEAT_ask_dimension_spec(feature);
    return spec && spec->kind == TOL_dim_kind_wall;
}

}  // namespace

// --- Sub-features, super features, linked features ------------------------------------

ZY_API(cpe) int ZY_GDT_ask_sub_features(zy_tag_t feature, int* num_subfeatures, zy_tag_t** subfeatures) {
    ZY_TRACE("ZY_GDT_ask_sub_features");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_subfeatures != nullptr, 2);
    ZY_CHECK_ARG(subfeatures != nullptr, 3);
    *num_subfeatures = 0;
    *subfeatures = nullptr;
    ZY_TRY {
        if (!ZY_GDT_is_tolerance_feature(feature)) return TOL_ERR_not_feature;
        gdt_structure_hand_out(TOL_FEAT_ask_sub_features(feature), num_subfeatures, subfeatures);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_ask_super_feature(zy_tag_t feature, zy_tag_t* super_feature) {
    ZY_TRACE("ZY_GDT_ask_super_feature");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(super_feature != nullptr, 2);
    *super_feature = NULL_TAG;
    ZY_TRY {
        if (!ZY_GDT_is_tolerance_feature(feature)) return TOL_ERR_not_feature;
        *super_feature = TOL_FEAT_ask_super_feature(feature);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_is_linked_feature(zy_tag_t feature, bool* is_linked) {
    ZY_TRACE("ZY_GDT_is_linked_feature");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(is_linked != nullptr, 2);
    *is_linked = false;
    ZY_TRY {
        if (!ZY_GDT_is_tolerance_feature(feature)) return TOL_ERR_not_feature;
        ready_part_of(feature);
        *is_linked = !TOL_FEAT_ask_linked_features(feature).empty();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_ask_linked_features(zy_tag_t feature, int* num_linked, zy_tag_t** linked) {
    ZY_TRACE("ZY_GDT_ask_linked_features");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_linked != nullptr, 2);
    ZY_CHECK_ARG(linked != nullptr, 3);
    *num_linked = 0;
    *linked = nullptr;
    ZY_TRY {
        if (!ZY_GDT_is_tolerance_feature(feature)) return TOL_ERR_not_feature;
        gdt_structure_hand_out(TOL_FEAT_ask_linked_features(feature), num_linked, linked);
        return 0;
    }
    ZY_CATCH;
}

// --- Complex features -------------------------------------------------------------------

ZY_API(cpe) int ZY_GDT_is_complex_feature(zy_tag_t feature, bool* is_complex) {
    ZY_TRACE("ZY_GDT_is_complex_feature");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(is_complex != nullptr, 2);
    *is_complex = false;
    ZY_TRY {
        ready_work_part();
        if (!ZY_GDT_is_tolerance_feature(feature)) return TOL_ERR_not_feature;
        *is_complex = TOL_FEAT_SPLINE_GEAR_is_complex_feature(feature);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_is_complex_sub_feature(zy_tag_t feature, bool* is_complex_sub_feature) {
    ZY_TRACE("ZY_GDT_is_complex_sub_feature");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(is_complex_sub_feature != nullptr, 2);
    *is_complex_sub_feature = false;
    ZY_TRY {
        ready_work_part();
        if (!ZY_GDT_is_tolerance_feature(feature)) return TOL_ERR_not_feature;
        *is_complex_sub_feature = TOL_FEAT_SPLINE_GEAR_is_complex_sub_feature(feature);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_ask_complex_feature(zy_tag_t subfeature, zy_tag_t* complex_feature) {
    ZY_TRACE("ZY_GDT_ask_complex_feature");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(complex_feature != nullptr, 2);
    *complex_feature = NULL_TAG;
    ZY_TRY {
        ready_work_part();
        bool is_sub = false;
        (void)ZY_GDT_is_complex_sub_feature(subfeature, &is_sub);
        if (!is_sub) return TOL_ERR_not_complex_sub;
        *complex_feature = TOL_FEAT_ask_super_feature(subfeature);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_ask_complex_sub_features(zy_tag_t complex_feature, int* num_subfeatures,
                                                zy_tag_t** subfeatures) {
    ZY_TRACE("ZY_GDT_ask_complex_sub_features");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_subfeatures != nullptr, 2);
    ZY_CHECK_ARG(subfeatures != nullptr, 3);
    *num_subfeatures = 0;
    *subfeatures = nullptr;
    ZY_TRY {
        ready_work_part();
        bool is_complex = false;
        (void)ZY_GDT_is_complex_feature(complex_feature, &is_complex);
        if (!is_complex) return TOL_ERR_not_complex;
        gdt_structure_hand_out(TOL_FEAT_ask_sub_features(complex_feature), num_subfeatures, subfeatures);
        return 0;
    }
    ZY_CATCH;
}

// The diameter sub-features of a spline or gear (not at the earliest level).
ZY_API(cp) int ZY_GDT_ask_major_dia_feature_of_spline_gear(zy_tag_t feature, zy_tag_t* subfeature) {
    ZY_TRACE("ZY_GDT_ask_major_dia_feature_of_spline_gear");
    if (subfeature) *subfeature = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(subfeature != nullptr, 2);
    ZY_TRY {
        ready_work_part();
        return gdt_structure_diameter(feature, TOL_FEAT_SPLINE_GEAR_is_major_dia_sub_feature, subfeature);
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_GDT_ask_minor_dia_feature_of_spline_gear(zy_tag_t feature, zy_tag_t* subfeature) {
    ZY_TRACE("ZY_GDT_ask_minor_dia_feature_of_spline_gear");
    if (subfeature) *subfeature = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(subfeature != nullptr, 2);
    ZY_TRY {
        ready_work_part();
        return gdt_structure_diameter(feature, TOL_FEAT_SPLINE_GEAR_is_minor_dia_sub_feature, subfeature);
    }
    ZY_CATCH;
}

// The pitch-diameter sub-feature is the one made as such (feature type 32).
ZY_API(cp) int ZY_GDT_ask_pitch_dia_feature_of_spline_gear(zy_tag_t feature, zy_tag_t* subfeature) {
    ZY_TRACE("ZY_GDT_ask_pitch_dia_feature_of_spline_gear");
    if (subfeature) *subfeature = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(subfeature != nullptr, 2);
    ZY_TRY {
        ready_work_part();
        return gdt_structure_diameter(feature, TOL_FEAT_SPLINE_GEAR_is_pitch_dia_sub_feature, subfeature);
    }
    ZY_CATCH;
}

// --- Modelling-based features ---------------------------------------------------------

ZY_API(cpe) int ZY_GDT_is_modl_based(zy_tag_t feature, bool* is_modl_based) {
    ZY_TRACE("ZY_GDT_is_modl_based");
    if (is_modl_based) *is_modl_based = false;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(is_modl_based != nullptr, 2);
    ZY_TRY {
        ready_work_part();
        if (!ZY_GDT_is_tolerance_feature(feature)) return TOL_ERR_not_feature;
        *is_modl_based = TOL_FEAT_is_modl_based(feature);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_create_modl_based_feature(ZY_GDT_feature_parms_s* parms, int* num_features,
                                                 zy_tag_t** features) {
    ZY_TRACE("ZY_GDT_create_modl_based_feature");
    if (num_features) *num_features = 0;
    if (features) *features = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(parms != nullptr, 1);
    ZY_CHECK_ARG(num_features != nullptr, 2);
    ZY_CHECK_ARG(features != nullptr, 3);
    ZY_TRY {
        const tag_t part = ready_work_part();
        if (parms->num_modl_data < 1) return kGdtStructureNoModlData;
        return ZY_GDT__create_modl_based_tol_feat_internal(parms, part, num_features, features);
    }
    ZY_CATCH;
}

// The modelling data of a feature: records (ZY_GDT_free with
// ZY_GDT_MODL_DATA_RECORD, then ZY_free) and their array (ZY_free).
ZY_API(cpe) int ZY_GDT_ask_modl_data(zy_tag_t feature, int* num_modl_data, ZY_GDT_modl_data_s*** modl_data) {
    ZY_TRACE("ZY_GDT_ask_modl_data");
    if (num_modl_data) *num_modl_data = 0;
    if (modl_data) *modl_data = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_modl_data != nullptr, 2);
    ZY_CHECK_ARG(modl_data != nullptr, 3);
    ZY_TRY {
        ready_work_part();
        if (!ZY_GDT_is_tolerance_feature(feature)) return TOL_ERR_not_feature;
        const TRX::TOL_FEAT_feature* f = feature_of(feature);
        ZY_GDT__map_rule_data_to_zy(f->feature_type, f->rules, num_modl_data, modl_data);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_set_modl_data(zy_tag_t feature, int num_modl_data, ZY_GDT_modl_data_s** modl_data) {
    ZY_TRACE("ZY_GDT_set_modl_data");
    ZY_CHECK_INIT();
    ZY_TRY {
        ready_work_part();
        if (!ZY_GDT_is_tolerance_feature(feature)) return TOL_ERR_not_feature;
        if (num_modl_data < 1) return kGdtStructureNoModlData;
        if (!modl_data) return ZY_ERR_ARG_3;
        for (int i = 0; i < num_modl_data; ++i)
            if (!modl_data[i]) return ZY_ERR_ARG_3;
        return ZY_GDT__set_modl_data_internal(num_modl_data, modl_data, feature);
    }
    ZY_CATCH;
}

// The modelling features of the rules whose first feature is loaded, rule
// after rule.
ZY_API(cpe) int ZY_GDT_ask_modl_features(zy_tag_t feature, int* num_features, zy_tag_t** features) {
    ZY_TRACE("ZY_GDT_ask_modl_features");
    if (num_features) *num_features = 0;
    if (features) *features = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_features != nullptr, 2);
    ZY_CHECK_ARG(features != nullptr, 3);
    ZY_TRY {
        ready_work_part();
        if (!ZY_GDT_is_tolerance_feature(feature)) return TOL_ERR_not_feature;
        std::vector<tag_t> out;
        for (const TOL_FEAT_rule_s& r : feature_of(feature)->rules)
            if (!r.features.empty() && !OM_is_stub(r.features.front()))
                out.insert(out.end(), r.features.begin(), r.features.end());
        gdt_structure_hand_out(out, num_features, features);
        return 0;
    }
    ZY_CATCH;
}

// --- Geometric definitions and regions -----------------------------------------------------

ZY_API(cpe) int ZY_GDT_has_geometric_definition(zy_tag_t feature, bool* has_definition) {
    ZY_TRACE("ZY_GDT_has_geometric_definition");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(has_definition != nullptr, 2);
    *has_definition = false;
    ZY_TRY {
        if (!ZY_GDT_is_tolerance_feature(feature)) return TOL_ERR_not_feature;
        *has_definition = TOL_FEAT_has_geometric_def(feature);
        return 0;
    }
    ZY_CATCH;
}

// A feature without a definition answers a zeroed record (kind 0).
ZY_API(cpe) int ZY_GDT_ask_geometric_definition(zy_tag_t feature, ZY_GDT_geometric_definition_s** definition) {
    ZY_TRACE("ZY_GDT_ask_geometric_definition");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(definition != nullptr, 2);
    *definition = nullptr;
    ZY_TRY {
        if (!ZY_GDT_is_tolerance_feature(feature)) return TOL_ERR_not_feature;
        const TOL_FEAT_geometric_def_s host = TOL_FEAT_ask_geometric_def(feature);
        auto* out = static_cast<ZY_GDT_geometric_definition_s*>(
            ZY_GDT__alloc(0, 1, static_cast<int>(sizeof(ZY_GDT_geometric_definition_s))));
        ZY_GDT__map_geometric_def_to_zy(host, out);
        *definition = out;
        return 0;
    }
    ZY_CATCH;
}

// A region (kind 3) names two solid bodies of the part that share volume;
// it keeps the layer's region settings of the moment as its drawing.  The
// object the definition names is drawn again; a failure of that drawing
// leaves the feature as it was.
ZY_API(cpe) int ZY_GDT_set_geometric_definition(zy_tag_t feature, ZY_GDT_geometric_definition_s* definition) {
    ZY_TRACE("ZY_GDT_set_geometric_definition");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!ZY_GDT_is_tolerance_feature(feature)) return TOL_ERR_not_feature;
        if (!definition) return ZY_ERR_ARG_2;
        if (definition->kind == 3) {
            if (definition->kind3_value == 0 || definition->definition_value == 0) return ZY_ERR_ARG_2;
            if (!TOL_FEAT_are_region_bodies_valid(static_cast<tag_t>(definition->kind3_value),
                                                  static_cast<tag_t>(definition->definition_value)))
                return TOL_ERR_region_bodies;
        }
        TOL_FEAT_geometric_def_s host;
        ZY_GDT__map_zy_to_geometric_def(*definition, &host);
        if (host.kind == 3) TOL_FEAT_set_region_bk_xhatch(&host);
        return under_mark(nullptr, [&] {
            TOL_FEAT_set_geometric_def(feature, host);
            // The values of other kinds need not name an object: only a
            // live one is drawn.
            const tag_t drawn = static_cast<tag_t>(host.definition);
            if (drawn != NULL_TAG && TAG_ask_pointer_of_tag(drawn)) DSS_REGEN_regen_object(drawn);
            return 0;
        });
    }
    ZY_CATCH;
}

// No initialisation check: process-wide settings only.
ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_GDT_set_region_parameters(double thickness, bool crosshatch,
                                                              double crosshatch_angle, double crosshatch_distance) {
    ZY_TRACE("ZY_GDT_set_region_parameters");
    ZY_TRY {
        ready_work_part();
        if (!(thickness > 0) || !(crosshatch_distance > 0)) return TOL_ERR_region_settings;
        TOL_FEAT_set_region_thickness(thickness);
        TOL_FEAT_set_xhatch_on_off(crosshatch);
        TOL_FEAT_set_xhatch_angle(crosshatch_angle);
        TOL_FEAT_set_xhatch_distance(crosshatch_distance);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_set_non_feature_edge_selection(int selection) {
    ZY_TRACE("ZY_GDT_set_non_feature_edge_selection");
    ZY_CHECK_INIT();
    ZY_TRY {
        TOL_FEAT_set_select_feat_edges(selection);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_ask_non_feature_edge_selection(int* selection) {
    ZY_TRACE("ZY_GDT_ask_non_feature_edge_selection");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(selection != nullptr, 1);
    ZY_TRY {
        *selection = TOL_FEAT_ask_select_feat_edges();
        return 0;
    }
    ZY_CATCH;
}

// --- Wall thickness ------------------------------------------------------------------------

// A new feature (no undo mark) and its wall thickness; a refused thickness
// leaves the feature made and returns its code.
ZY_API(cpe) int ZY_GDT_create_wall_thickness(ZY_GDT_feature_parms_s* parms,
                                             ZY_GDT_size_tolerance_parms_s* size_tolerance, zy_tag_t* feature) {
    ZY_TRACE("ZY_GDT_create_wall_thickness");
    TransientMark memory;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(parms != nullptr, 1);
    ZY_CHECK_ARG(feature != nullptr, 3);
    *feature = NULL_TAG;
    ZY_TRY {
        const tag_t part = ready_work_part();
        parms->pattern_type = ZY_GDT__obsolete_patterns(parms->pattern_type);
        TOL_FEAT_spec_s spec;
        ZY_GDT__map_feature_spec_to_gdt(part, &spec, parms);
        *feature = TOL_FEAT_create(part, spec);
        return ZY_GDT_set_wall_thickness_parms(*feature, size_tolerance);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_has_wall_thickness(zy_tag_t feature, bool* has_wall_thickness) {
    ZY_TRACE("ZY_GDT_has_wall_thickness");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(has_wall_thickness != nullptr, 2);
    *has_wall_thickness = false;
    ZY_TRY {
        if (!ZY_GDT_is_tolerance_feature(feature)) return TOL_ERR_not_feature;
        *has_wall_thickness = gdt_structure_is_wall(feature);
        return 0;
    }
    ZY_CATCH;
}

// *size_tolerance: a new record whose size is the least distance between
// the two walls now (ZY_GDT_free with ZY_GDT_SIZE_TOLERANCE_RECORD, then
// ZY_free), NULL for a wall thickness without a tolerance.
ZY_API(cpe) int ZY_GDT_ask_wall_thickness_parms(zy_tag_t feature, ZY_GDT_size_tolerance_parms_s** size_tolerance) {
    ZY_TRACE("ZY_GDT_ask_wall_thickness_parms");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(size_tolerance != nullptr, 2);
    *size_tolerance = nullptr;
    ZY_TRY {
        ready_work_part();
        if (!ZY_GDT_is_tolerance_feature(feature)) return TOL_ERR_not_feature;
        const std::optional<TOL_FEAT_dimension_spec_s> spec = TOL_FEAT_ask_dimension_spec(feature);
        if (!spec || spec->kind != TOL_dim_kind_wall) return TOL_ERR_not_wall;
        if (!spec->has_tolerance) return 0;
        const double size = TOL_FEAT_measure_wall(feature);
        ZY_GDT_size_tolerance_parms_s* out = ZY_GDT__map_size_tol_to_zy(&spec->tolerance);
        out->feature_size = size;
        *size_tolerance = out;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_set_wall_thickness_parms(zy_tag_t feature, ZY_GDT_size_tolerance_parms_s* size_tolerance) {
    ZY_TRACE("ZY_GDT_set_wall_thickness_parms");
    ZY_CHECK_INIT();
    TransientMark memory;
    ZY_TRY {
        if (!ZY_GDT_is_tolerance_feature(feature)) return TOL_ERR_not_feature;
        ready_work_part();
        return gdt_structure_set_wall(feature, size_tolerance);
    }
    ZY_CATCH;
}
