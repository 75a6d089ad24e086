// Weights: mass properties of parts, components and solid bodies, the
// record arithmetic, assertions, weight limits and the part weight
// settings, over the host's mass-property service.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "host/assy/assy.h"
#include "host/masspr/masspr.h"
#include "host/sm/sm.h"
#include "host/text/ustring.h"
#include "zy_core.h"
#include "zy_frame.h"
#include "zy_text_internal.h"
#include "zy_weight.h"

namespace {

constexpr int ERR_weight_no_record = 1860002;
constexpr int ERR_weight_accuracy = 1860005;
constexpr int ERR_weight_cache_state = 1860006;
constexpr int ERR_weight_mass = 1860007;
constexpr int ERR_weight_density = 1860008;
constexpr int ERR_weight_volume = 1860009;
constexpr int ERR_weight_area = 1860010;
constexpr int ERR_weight_centre = 1860011;
constexpr int ERR_weight_inertia = 1860012;
constexpr int ERR_weight_dvm = 1860013;
constexpr char kWeightEntirePart[] = "Entire Part";

bool weight_accuracy_ok(double a) {
    static const double allowed[] = {1.0, 0.9, 0.99, 0.999, 0.9999, 0.99999, 0.999999};
    for (double v : allowed)
        if (std::fabs(a - v) <= 1e-10) return true;
    return false;
}

bool weight_is_component(tag_t tag) { return tag != 0 && OCC_is_part_occurrence(tag); }

// The record check; `allow4` lets cache state 4 (a component's assertion) pass.
int ZY_WEIGHT__check_properties(const ZY_WEIGHT_props_t* p, bool allow4) {
    if (!p) return ERR_weight_no_record;
    if (!weight_accuracy_ok(p->accuracy)) return ERR_weight_accuracy;
    const int cs = p->cache_state;
    if (!(cs == 0 || cs == 1 || cs == 2 || (allow4 && cs == 4))) return ERR_weight_cache_state;
    if (p->mass_state == 3) return ERR_weight_mass;
    if (p->area_state == 6) return ERR_weight_area;
    if (p->centre_state == 6) return ERR_weight_centre;
    if (p->inertia_state == 6) return ERR_weight_inertia;
    if (cs == 1) {
        const std::pair<int, int> order[] = {{p->mass_state, ERR_weight_mass},       {p->density_state, ERR_weight_density},
                                             {p->volume_state, ERR_weight_volume},   {p->area_state, ERR_weight_area},
                                             {p->centre_state, ERR_weight_centre}, {p->inertia_state, ERR_weight_inertia}};
        for (const auto& s : order)
            if (s.first != 1) return s.second;
    } else if (cs == 2 || cs == 4) {
        const int d = p->density_state, v = p->volume_state, m = p->mass_state;
        const int derived = (d == 6) + (v == 6) + (m == 6);
        const bool one_derived = derived == 1 && (d == 6 || d == 2) && (v == 6 || v == 2) && (m == 6 || m == 2);
        const bool mass_only = m == 2 && v == 3 && d == 3;
        if (!one_derived && !mass_only) return ERR_weight_dvm;
        if (p->area_state != 2 && p->area_state != 3) return ERR_weight_area;
        if (p->centre_state != 2 && p->centre_state != 3) return ERR_weight_centre;
        if (p->inertia_state != 2 && p->inertia_state != 3) return ERR_weight_inertia;
        if (p->inertia_state == 2 && p->centre_state != 2) return ERR_weight_inertia;
    }
    return 0;
}

MASSPR_props_s weight_to_host(const ZY_WEIGHT_props_t& p) {
    MASSPR_props_s h{};
    h.units = p.units;
    h.cache_state = p.cache_state;
    h.accuracy = p.accuracy;
    h.density = p.density;
    h.density_state = p.density_state;
    h.area = p.area;
    h.area_error = p.area_error;
    h.area_state = p.area_state;
    h.volume = p.volume;
    h.volume_error = p.volume_error;
    h.volume_state = p.volume_state;
    h.mass = p.mass;
    h.mass_error = p.mass_error;
    h.mass_state = p.mass_state;
    std::memcpy(h.centre, p.centre_of_mass, sizeof h.centre);
    h.centre_error = p.centre_error;
    h.centre_state = p.centre_state;
    std::memcpy(h.inertia, p.inertia, sizeof h.inertia);
    h.inertia_error = p.inertia_error;
    h.inertia_state = p.inertia_state;
    return h;
}

void weight_from_host(const MASSPR_props_s& h, ZY_WEIGHT_props_t* p) {
    std::memset(p, 0, sizeof *p);
    if (h.cache_state == MASSPR_cache_none) return;
    p->units = h.units;
    p->cache_state = h.cache_state;
    p->accuracy = h.accuracy;
    p->density_state = h.density_state;
    p->volume_state = h.volume_state;
    p->mass_state = h.mass_state;
    p->area_state = h.area_state;
    p->centre_state = h.centre_state;
    p->inertia_state = h.inertia_state;
    const bool known[] = {h.density_state != 3, h.volume_state != 3, h.area_state != 3, h.centre_state != 3,
                          h.inertia_state != 3};
    if (known[0]) p->density = h.density;
    if (known[1]) p->volume = h.volume, p->volume_error = h.volume_error;
    p->mass = h.mass;
    p->mass_error = h.mass_error;
    if (known[2]) p->area = h.area, p->area_error = h.area_error;
    if (known[3]) std::memcpy(p->centre_of_mass, h.centre, sizeof h.centre), p->centre_error = h.centre_error;
    if (known[4]) std::memcpy(p->inertia, h.inertia, sizeof h.inertia), p->inertia_error = h.inertia_error;
}

// Converts the host record to `units` and writes the caller's record.
void weight_hand_out(const MASSPR_props_s& h, int units, ZY_WEIGHT_props_t* props) {
    MASSPR_props_s out = h;
    if (h.cache_state != MASSPR_cache_none) MASSPR_convert_units(h, units, &out);
    weight_from_host(out, props);
}

bool weight_units_ok(int units) { return units >= ZY_WEIGHT_kg_mm && units <= ZY_WEIGHT_kg_m; }

// Establishing a part or a component into the caller's record.
int weight_estab(bool component, zy_tag_t tag, double accuracy, uint8_t option, int units,
                 ZY_WEIGHT_props_t* props, ZY_WEIGHT_exceptions_t* exceptions, ZY_WEIGHT_exceptions_t** allocated) {
    ZY_CHECK_ARG(component ? weight_is_component(tag) : MASSPR_is_part(tag), 1);
    ZY_CHECK_ARG(weight_accuracy_ok(accuracy), 2);
    ZY_CHECK_ARG(weight_units_ok(units), 4);
    ZY_CHECK_ARG(props != nullptr, 5);
    ZY_TRY {
        const bool loaded = component ? MASSPR_ensure_po_loaded(tag) : MASSPR_ensure_part_loaded(tag);
        if (allocated) {
            *allocated = static_cast<ZY_WEIGHT_exceptions_t*>(SM_alloc(sizeof(ZY_WEIGHT_exceptions_t)));
            ZY_WEIGHT_init_exceptions(*allocated);
            exceptions = *allocated;
        }
        if (!loaded && !component) return MASSPR_ERR_not_loaded;
        MASSPR_props_s h;
        if (component)
            MASSPR_establish_props_of_po(tag, 0, accuracy, option != 0, &h, exceptions);
        else
            MASSPR_establish_props_of_part(tag, accuracy, option != 0, &h, exceptions);
        weight_hand_out(h, units, props);
        return loaded ? 0 : MASSPR_ERR_not_loaded;
    }
    ZY_CATCH;
}

}  // namespace

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK ZY_NO_HANDLER uint8_t ZY_WEIGHT__is_rigid_transform(const double transform[16]) {
    ::zy::TraceScope zy_claim_("ZY_WEIGHT__is_rigid_transform", false);
    return transform && MTX4_is_rigid(transform) ? 1 : 0;
}

ZY_API(cpe) int ZY_WEIGHT_ask_props(zy_tag_t object, ZY_WEIGHT_units_type_t units, ZY_WEIGHT_props_t* props) {
    ZY_TRACE("ZY_WEIGHT_ask_props");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(object != 0 && TAG_ask_pointer_of_tag(object) != nullptr, 1);
    ZY_CHECK_ARG(weight_units_ok(units), 2);
    ZY_CHECK_ARG(props != nullptr, 3);
    ZY_TRY {
        MASSPR_props_s h;
        if (weight_is_component(object)) {
            if (MASSPR_ask_values(object, &h) != 0) {
                tag_t part = OCC_ask_part_of_part_occ(object);
                if (!part) return ::zy::arg_code(1);
                MASSPR_ask_part_values(part, &h);
                // The part's values, where the component sits.
                if (h.cache_state != MASSPR_cache_none) {
                    double m[16];
                    OCC_ask_transform_of_part_occ(object, m);
                    MASSPR_transform_properties(m, &h);
                }
            }
        } else if (MASSPR_is_part(object)) {
            MASSPR_ask_part_values(object, &h);
        } else if (MASSPR_is_valid_solid(object)) {
            MASSPR_ask_values(object, &h);
        } else {
            return ::zy::arg_code(1);
        }
        weight_hand_out(h, units, props);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_WEIGHT_estab_part_props(zy_tag_t part, double accuracy, uint8_t option,
                                           ZY_WEIGHT_units_type_t units, ZY_WEIGHT_props_t* props,
                                           ZY_WEIGHT_exceptions_t* exceptions) {
    ZY_TRACE("ZY_WEIGHT_estab_part_props");
    ZY_CHECK_INIT();
    return weight_estab(false, part, accuracy, option, units, props, exceptions, nullptr);
}

ZY_API(cpe) int ZY_WEIGHT_estab_comp_props(zy_tag_t component, double accuracy, uint8_t option,
                                           ZY_WEIGHT_units_type_t units, ZY_WEIGHT_props_t* props,
                                           ZY_WEIGHT_exceptions_t* exceptions) {
    ZY_TRACE("ZY_WEIGHT_estab_comp_props");
    ZY_CHECK_INIT();
    return weight_estab(true, component, accuracy, option, units, props, exceptions, nullptr);
}

ZY_API(c) int ZY_WEIGHT_estab_part_props1(zy_tag_t part, double accuracy, uint8_t option,
                                          ZY_WEIGHT_units_type_t units, ZY_WEIGHT_props_t* props,
                                          ZY_WEIGHT_exceptions_t** exceptions) {
    ZY_TRACE("ZY_WEIGHT_estab_part_props1");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(exceptions != nullptr, 6);
    return weight_estab(false, part, accuracy, option, units, props, nullptr, exceptions);
}

ZY_API(c) int ZY_WEIGHT_estab_comp_props1(zy_tag_t component, double accuracy, uint8_t option,
                                          ZY_WEIGHT_units_type_t units, ZY_WEIGHT_props_t* props,
                                          ZY_WEIGHT_exceptions_t** exceptions) {
    ZY_TRACE("ZY_WEIGHT_estab_comp_props1");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(exceptions != nullptr, 6);
    return weight_estab(true, component, accuracy, option, units, props, nullptr, exceptions);
}

ZY_API(cpe) int ZY_WEIGHT_estab_solid_props(zy_tag_t solid, double accuracy, ZY_WEIGHT_units_type_t units,
                                            ZY_WEIGHT_props_t* props) {
    ZY_TRACE("ZY_WEIGHT_estab_solid_props");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(solid != 0 && MASSPR_is_valid_solid(solid), 1);
    ZY_CHECK_ARG(weight_accuracy_ok(accuracy), 2);
    ZY_CHECK_ARG(weight_units_ok(units), 3);
    ZY_CHECK_ARG(props != nullptr, 4);
    ZY_TRY {
        MASSPR_props_s h;
        MASSPR_establish_values(solid, true, accuracy, &h);  // moved where an occurrence sits
        weight_hand_out(h, units, props);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_WEIGHT_sum_props(int count, const ZY_WEIGHT_props_t* props, ZY_WEIGHT_props_t* sum) {
    ZY_TRACE("ZY_WEIGHT_sum_props");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count >= 1, 1);
    ZY_CHECK_ARG(props != nullptr, 2);
    ZY_CHECK_ARG(sum != nullptr, 3);
    for (int i = 0; i < count; ++i)
        if (int rc = ZY_WEIGHT__check_properties(&props[i], true)) return rc;
    for (int i = 1; i < count; ++i)
        if (props[i].units != props[0].units) return MASSPR_ERR_units_differ;
    ZY_TRY {
        std::vector<MASSPR_props_s> host;
        host.reserve(count);
        for (int i = 0; i < count; ++i) host.push_back(weight_to_host(props[i]));
        MASSPR_props_s h;
        MASSPR_sum_properties(count, host.data(), &h);
        weight_from_host(h, sum);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_WEIGHT_copy_props(const ZY_WEIGHT_props_t* props, ZY_WEIGHT_props_t* copy) {
    ZY_TRACE("ZY_WEIGHT_copy_props");
    ZY_CHECK_INIT();
    if (int rc = ZY_WEIGHT__check_properties(props, true)) return rc;
    ZY_CHECK_ARG(copy != nullptr, 2);
    ZY_TRY {
        MASSPR_props_s h;
        MASSPR_copy_properties(weight_to_host(*props), &h);
        weight_from_host(h, copy);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_WEIGHT_convert_prop_units(const ZY_WEIGHT_props_t* props, ZY_WEIGHT_units_type_t units,
                                             ZY_WEIGHT_props_t* converted) {
    ZY_TRACE("ZY_WEIGHT_convert_prop_units");
    ZY_CHECK_INIT();
    if (int rc = ZY_WEIGHT__check_properties(props, true)) return rc;
    ZY_CHECK_ARG(weight_units_ok(units), 2);
    ZY_CHECK_ARG(converted != nullptr, 3);
    ZY_TRY {
        MASSPR_props_s h;
        MASSPR_convert_units(weight_to_host(*props), units, &h);
        weight_from_host(h, converted);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_WEIGHT_transform_props(const double matrix[16], const ZY_WEIGHT_props_t* props,
                                          ZY_WEIGHT_props_t* transformed) {
    ZY_TRACE("ZY_WEIGHT_transform_props");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(matrix != nullptr && MTX4_is_rigid(matrix), 1);
    for (int i = 0; i < 16; ++i) ZY_CHECK_ARG(std::isfinite(matrix[i]), 1);
    if (int rc = ZY_WEIGHT__check_properties(props, true)) return rc;
    ZY_CHECK_ARG(transformed != nullptr, 3);
    ZY_TRY {
        MASSPR_props_s h = weight_to_host(*props);
        MASSPR_transform_properties(matrix, &h);
        weight_from_host(h, transformed);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_WEIGHT_init_exceptions(ZY_WEIGHT_exceptions_t* exceptions) {
    ZY_TRACE("ZY_WEIGHT_init_exceptions");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(exceptions != nullptr, 1);
    MASSPR_init_exceptions(exceptions);
    return 0;
}

ZY_API(cpe) int ZY_WEIGHT_free_exceptions(ZY_WEIGHT_exceptions_t* exceptions) {
    ZY_TRACE("ZY_WEIGHT_free_exceptions");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(exceptions != nullptr, 1);
    MASSPR_free_exceptions(exceptions);
    return 0;
}

// --- Assertions ----------------------------------------------------------------

namespace {

int weight_assert(bool component, zy_tag_t tag, const ZY_WEIGHT_props_t* props) {
    ZY_CHECK_ARG(component ? weight_is_component(tag) : MASSPR_is_part(tag), 1);
    if (int rc = ZY_WEIGHT__check_properties(props, component)) return rc;
    if (!(props->cache_state == 2 || (component && props->cache_state == 4))) return ERR_weight_no_record;
    ZY_CHECK_ARG(weight_units_ok(props->units), 2);
    ZY_TRY {
        if (!(component ? MASSPR_ensure_po_loaded(tag) : MASSPR_ensure_part_loaded(tag)))
            return MASSPR_ERR_not_loaded;
        ZY_WEIGHT_props_t copy = *props;
        copy.accuracy = 1.0;
        copy.volume_error = copy.mass_error = copy.area_error = copy.centre_error = copy.inertia_error = 0;
        MASSPR_place_assertions({tag}, weight_to_host(copy), true);
        return 0;
    }
    ZY_CATCH;
}

}  // namespace

ZY_API(cpe) int ZY_WEIGHT_assert_part_props(zy_tag_t part, const ZY_WEIGHT_props_t* props) {
    ZY_TRACE("ZY_WEIGHT_assert_part_props");
    ZY_CHECK_INIT();
    return weight_assert(false, part, props);
}

ZY_API(cpe) int ZY_WEIGHT_assert_comp_props(zy_tag_t component, const ZY_WEIGHT_props_t* props) {
    ZY_TRACE("ZY_WEIGHT_assert_comp_props");
    ZY_CHECK_INIT();
    return weight_assert(true, component, props);
}

ZY_API(cpe) int ZY_WEIGHT_delete_part_assertion(zy_tag_t part) {
    ZY_TRACE("ZY_WEIGHT_delete_part_assertion");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(MASSPR_is_part(part), 1);
    ZY_TRY {
        if (!MASSPR_ensure_part_loaded(part)) return MASSPR_ERR_not_loaded;
        if (MASSPR_ask_cache_state_of_part(part) != MASSPR_cache_asserted) return MASSPR_ERR_no_assertion;
        MASSPR_set_cache_state_of_part(part, MASSPR_cache_none);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_WEIGHT_delete_comp_assertion(zy_tag_t component) {
    ZY_TRACE("ZY_WEIGHT_delete_comp_assertion");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(weight_is_component(component), 1);
    ZY_TRY {
        if (!MASSPR_ensure_po_loaded(component)) return MASSPR_ERR_not_loaded;
        const int state = MASSPR_ask_cache_state(component);
        if (state != MASSPR_cache_asserted && state != MASSPR_cache_comp_asserted) return MASSPR_ERR_no_assertion;
        MASSPR_delete_props(component);
        return 0;
    }
    ZY_CATCH;
}

// --- Limits ----------------------------------------------------------------------

namespace {

int weight_set_limit(zy_tag_t part, double weight, int units, bool max) {
    ZY_CHECK_ARG(MASSPR_is_part(part), 1);
    ZY_CHECK_ARG(weight > 0 && std::isfinite(weight), 2);
    ZY_CHECK_ARG(weight_units_ok(units), 3);
    ZY_TRY {
        if (!MASSPR_ensure_part_loaded(part)) return MASSPR_ERR_not_loaded;
        if (max)
            MASSPR_set_max_weight(part, units, weight);
        else
            MASSPR_set_min_weight(part, units, weight);
        return 0;
    }
    ZY_CATCH;
}

int weight_unset_limit(zy_tag_t part, bool max) {
    ZY_CHECK_ARG(MASSPR_is_part(part), 1);
    ZY_TRY {
        if (!MASSPR_ensure_part_loaded(part)) return MASSPR_ERR_not_loaded;
        if (max)
            MASSPR_set_max_weight(part, 0, -1.0);
        else
            MASSPR_set_min_weight(part, 0, -1.0);
        return 0;
    }
    ZY_CATCH;
}

int weight_ask_limit(zy_tag_t part, int units, double* weight, uint8_t* is_set, bool max) {
    ZY_CHECK_ARG(MASSPR_is_part(part), 1);
    ZY_CHECK_ARG(weight_units_ok(units), 2);
    ZY_CHECK_ARG(weight != nullptr, 3);
    ZY_CHECK_ARG(is_set != nullptr, 4);
    ZY_TRY {
        double factor = 1, inverse = 1;
        MASSPR_ask_units_conv_factors(0, units, &factor, &inverse);
        const double limit = max ? MASSPR_ask_maximum_limit(part) : MASSPR_ask_minimum_limit(part);
        if (std::fabs(limit + 1.0) <= 1e-10) {
            *weight = 0.0;
            *is_set = 0;
        } else {
            *weight = limit * factor;
            *is_set = 1;
        }
        return 0;
    }
    ZY_CATCH;
}

}  // namespace

ZY_API(cpe) int ZY_WEIGHT_set_part_min_weight(zy_tag_t part, double weight, ZY_WEIGHT_units_type_t units) {
    ZY_TRACE("ZY_WEIGHT_set_part_min_weight");
    ZY_CHECK_INIT();
    return weight_set_limit(part, weight, units, false);
}

ZY_API(cpe) int ZY_WEIGHT_set_part_max_weight(zy_tag_t part, double weight, ZY_WEIGHT_units_type_t units) {
    ZY_TRACE("ZY_WEIGHT_set_part_max_weight");
    ZY_CHECK_INIT();
    return weight_set_limit(part, weight, units, true);
}

ZY_API(cpe) int ZY_WEIGHT_unset_part_min_weight(zy_tag_t part) {
    ZY_TRACE("ZY_WEIGHT_unset_part_min_weight");
    ZY_CHECK_INIT();
    return weight_unset_limit(part, false);
}

ZY_API(cpe) int ZY_WEIGHT_unset_part_max_weight(zy_tag_t part) {
    ZY_TRACE("ZY_WEIGHT_unset_part_max_weight");
    ZY_CHECK_INIT();
    return weight_unset_limit(part, true);
}

ZY_API(cpe) int ZY_WEIGHT_ask_part_min_weight(zy_tag_t part, ZY_WEIGHT_units_type_t units, double* weight,
                                              uint8_t* is_set) {
    ZY_TRACE("ZY_WEIGHT_ask_part_min_weight");
    ZY_CHECK_INIT();
    return weight_ask_limit(part, units, weight, is_set, false);
}

ZY_API(cpe) int ZY_WEIGHT_ask_part_max_weight(zy_tag_t part, ZY_WEIGHT_units_type_t units, double* weight,
                                              uint8_t* is_set) {
    ZY_TRACE("ZY_WEIGHT_ask_part_max_weight");
    ZY_CHECK_INIT();
    return weight_ask_limit(part, units, weight, is_set, true);
}

// --- Settings --------------------------------------------------------------------

ZY_API(cpe) int ZY_WEIGHT_set_part_cset(zy_tag_t part, const char* cset_name) {
    ZY_TRACE("ZY_WEIGHT_set_part_cset");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(MASSPR_is_part(part), 1);
    ZY_CHECK_ARG(cset_name != nullptr, 2);
    ZY_TRY {
        if (!MASSPR_ensure_part_loaded(part)) return MASSPR_ERR_not_loaded;
        MASSPR_set_cset_name_of_part(part, cset_name);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_WEIGHT_ask_part_cset(zy_tag_t part, char** cset_name) {
    ZY_TRACE("ZY_WEIGHT_ask_part_cset");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(MASSPR_is_part(part), 1);
    ZY_CHECK_ARG(cset_name != nullptr, 2);
    ZY_TRY {
        MASSPR_ask_cset_name_of_part(part, cset_name);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_WEIGHT_set_part_ref_set(zy_tag_t part, const char* ref_set_name) {
    ZY_TRACE("ZY_WEIGHT_set_part_ref_set");
    ZY_CHECK_INIT();
    // A null name is refused before it is converted.
    ZY_CHECK_ARG(ref_set_name != nullptr, 2);
    ZY_CHECK_ARG(MASSPR_is_part(part), 1);
    ZY_TRY {
        TRX::UString wide;
        std::string name = ZY_TEXT__to_ustring(wide, ref_set_name).ToUtf8();
        if (!MASSPR_ensure_part_loaded(part)) return MASSPR_ERR_not_loaded;
        if (name == kWeightEntirePart) name.clear();
        MASSPR_set_ref_set_name_of_part(part, name);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_WEIGHT_ask_part_ref_set(zy_tag_t part, char** ref_set_name) {
    ZY_TRACE("ZY_WEIGHT_ask_part_ref_set");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(MASSPR_is_part(part), 1);
    ZY_CHECK_ARG(ref_set_name != nullptr, 2);
    ZY_TRY {
        char* name = nullptr;
        MASSPR_ask_ref_set_name_of_part(part, &name);
        if (!name || !*name) {
            SM_free(name);
            name = SM_string_copy(kWeightEntirePart);
        }
        *ref_set_name = name;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_WEIGHT_set_part_save_option(zy_tag_t part, uint8_t update_on_save) {
    ZY_TRACE("ZY_WEIGHT_set_part_save_option");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(MASSPR_is_part(part), 1);
    ZY_TRY {
        if (!MASSPR_ensure_part_loaded(part)) return MASSPR_ERR_not_loaded;
        MASSPR_set_update_on_save(part, update_on_save);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_WEIGHT_ask_part_save_option(zy_tag_t part, uint8_t* update_on_save) {
    ZY_TRACE("ZY_WEIGHT_ask_part_save_option");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(MASSPR_is_part(part), 1);
    ZY_CHECK_ARG(update_on_save != nullptr, 2);
    ZY_TRY {
        int value = 0;
        MASSPR_ask_update_on_save(part, &value);
        *update_on_save = value != 0;
        return 0;
    }
    ZY_CATCH;
}
