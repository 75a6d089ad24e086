// Size-like tolerances converted between their public records and the
// tolerancing layer's size record: sizes, limits and fits, depths, threads
// and directed dimensions; the check of a thread's values, and of a
// tolerance against the layer's rule table.  Host-side data are the
// layer's plain values; what is handed out is persistent and the caller's.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/annot/annot.h"
#include "host/mach/mach.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/tol/tol.h"
#include "zy_frame.h"
#include "zy_gdt.h"
#include "zy_gdt_internal.h"

namespace {

constexpr const char* kToleranceFile = "zy_gdt_tolerance";
constexpr int kOneValue = 3, kTwoValues = 4;

template <class T>
T* gdt_alloc_one() {
    return static_cast<T*>(ZY_GDT__alloc(0, 1, static_cast<int>(sizeof(T))));
}

tag_t gdt_part_of(tag_t object) {
    const TRX::OM::Object* o = object ? TAG_ask_pointer_of_tag(object) : nullptr;
    if (!o) return CONTEXT_ask_work_part();
    return o->OwningPart() ? o->OwningPart() : object;
}

// One value counts for format 6, and for formats 4 and 5 when the second
// value is (nearly) zero.
int gdt_value_count(int tol_format, double second_value) {
    if (tol_format == 6) return kOneValue;
    if ((tol_format == 4 || tol_format == 5) && std::fabs(second_value) <= 1e-10) return kOneValue;
    return kTwoValues;
}

// The decimal places of the nominal value: the caller's in the part's own
// unit system, the part's annotation setting in the other.
void gdt_set_decimals(tag_t part, int decimal_places, TOL_FEAT_size_s* host) {
    const int other = ANN_GBL_ask_decimal_places(part);
    if (TOL_ask_part_units(part) == TOL_units_inch) {
        host->inch_decimals = decimal_places;
        host->mm_decimals = other;
    } else {
        host->mm_decimals = decimal_places;
        host->inch_decimals = other;
    }
}
int gdt_decimals_to_zy(const TOL_FEAT_size_s& host) {
    return TOL_ask_part_units(CONTEXT_ask_work_part()) == TOL_units_inch ? host.inch_decimals : host.mm_decimals;
}

// The two values, the format and the decimal places of a size or depth
// record (both name these fields alike).
template <class Record>
void gdt_values_to_zy(const TOL_FEAT_size_s& host, Record* p) {
    ZY_GDT__map_tol_value_to_zy(host.block.values[0], &p->first_expression, &p->first_value,
                                &p->first_decimal_places);
    ZY_GDT__map_tol_value_to_zy(host.block.values[1], &p->second_expression, &p->second_value,
                                &p->second_decimal_places);
    p->tol_format = ZY_GDT__gdt_to_zy(ZY_GDT__TO_ZY_TOL_FORMAT, host.block.format);
    p->decimal_places = gdt_decimals_to_zy(host);
}

ZY_GDT_modifier_data_s* gdt_keywords_to_zy(const std::vector<int>& keywords) {
    auto* m = gdt_alloc_one<ZY_GDT_modifier_data_s>();
    ZY_GDT__keywords_to_zy(keywords, m);
    return m;
}

// The digits after the point of a value printed with "%f", without
// trailing zeros.
int gdt_decimal_digits(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", std::fabs(value - std::trunc(value)));
    const char* point = std::strchr(text, '.');
    if (!point) return 0;
    int n = static_cast<int>(std::strlen(point + 1));
    while (n > 0 && point[n] == '0') --n;
    return n;
}

}  // namespace

// --- Sizes ------------------------------------------------------------------------------

std::optional<TOL_FEAT_size_s> ZY_GDT__map_size_tol_to_gdt(zy_tag_t object, const ZY_GDT_size_tolerance_parms_s* size,
                                                           const TOL_FEAT_appended_text_s* appended) {
    ZY_TRACE("ZY_GDT__map_size_tol_to_gdt");
    if (!size) return std::nullopt;
    const tag_t part = gdt_part_of(object);
    TOL_FEAT_size_s host;
    host.keywords = ZY_GDT__keywords_to_gdt(object, 1, size->keyword_data);
    host.size_value_type = ZY_GDT__zy_to_gdt(ZY_GDT__SIZE_VALUE_TYPE, size->size_value_type);
    host.value_count_kind = gdt_value_count(size->tol_format, size->second_value);
    host.block.values[0] =
        ZY_GDT__map_tol_value_to_gdt(size->first_expression, size->first_value, size->first_decimal_places);
    if (host.value_count_kind == kTwoValues)
        host.block.values[1] =
            ZY_GDT__map_tol_value_to_gdt(size->second_expression, size->second_value, size->second_decimal_places);
    gdt_set_decimals(part, size->decimal_places, &host);
    host.block.format = ZY_GDT__zy_to_gdt(ZY_GDT__TOL_FORMAT, size->tol_format);
    if (appended) host.appended = *appended;
    return host;
}

ZY_GDT_size_tolerance_parms_s* ZY_GDT__map_size_tol_to_zy(const TOL_FEAT_size_s* host) {
    ZY_TRACE("ZY_GDT__map_size_tol_to_zy");
    if (!host) return nullptr;
    auto* p = gdt_alloc_one<ZY_GDT_size_tolerance_parms_s>();
    p->size_reserved = 0;
    p->size_value_type = ZY_GDT__gdt_to_zy(ZY_GDT__TO_ZY_SIZE_VALUE_TYPE, host->size_value_type);
    gdt_values_to_zy(*host, p);
    p->keyword_data = gdt_keywords_to_zy(host->keywords);
    return p;
}

// --- Limits and fits ---------------------------------------------------------------------

std::optional<TOL_FEAT_size_s> ZY_GDT__map_lim_fits_tol_to_gdt(zy_tag_t feature,
                                                               const ZY_GDT_limits_and_fits_parms_s* fits,
                                                               const TOL_FEAT_appended_text_s* appended,
                                                               double first_value, double second_value) {
    ZY_TRACE("ZY_GDT__map_lim_fits_tol_to_gdt");
    if (!fits) return std::nullopt;
    const int feature_type = TOL_FEAT_of_tag(feature)->feature_type;
    const tag_t part = gdt_part_of(feature);
    TOL_FEAT_size_s host;
    host.size_value_type = feature_type == TOL_FEAT_hole || feature_type == TOL_FEAT_shaft ? 3 : 1;
    host.value_count_kind = kTwoValues;
    const int places = ZY_GDT__fits_decimal_places(first_value, second_value, TOL_ask_part_units(part) == TOL_units_mm);
    const double values[2] = {first_value, second_value};
    for (int i = 0; i < 2; ++i) {
        TOL_FEAT_value_s& v = host.block.values[i];
        v.constant = true;
        v.inch_value = v.mm_value = values[i];
        v.inch_decimals = v.mm_decimals = places;
    }
    host.inch_decimals = host.mm_decimals = fits->decimal_places;
    host.block.format = 2;
    if (appended) host.appended = *appended;
    return host;
}

int ZY_GDT__fits_decimal_places(double first_value, double second_value, bool metric) {
    const int places = std::max(gdt_decimal_digits(first_value), gdt_decimal_digits(second_value));
    return metric && places < 3 ? 3 : places;
}

// --- Depths -----------------------------------------------------------------------------

void ZY_GDT__map_depth_tol_to_gdt(zy_tag_t part, const ZY_GDT_depth_tolerance_parms_s* depth,
                                  std::optional<TOL_FEAT_size_s>* host) {
    ZY_TRACE("ZY_GDT__map_depth_tol_to_gdt");
    if (!depth) return;
    if (!host->has_value()) host->emplace();
    TOL_FEAT_size_s& h = **host;
    h.value_count_kind = gdt_value_count(depth->tol_format, depth->second_value);
    // A value driven by an expression travels as the expression alone; a
    // constant as its value (else it would be lost).
    auto value = [](zy_tag_t expression, double constant, int decimals) {
        return ZY_GDT__map_tol_value_to_gdt(expression, expression == NULL_TAG ? constant : 0.0, decimals);
    };
    h.block.values[0] = value(depth->first_expression, depth->first_value, depth->first_decimal_places);
    h.block.values[1] = value(depth->second_expression, depth->second_value, depth->second_decimal_places);
    gdt_set_decimals(gdt_part_of(part), depth->decimal_places, &h);
    h.block.format = ZY_GDT__zy_to_gdt(ZY_GDT__TOL_FORMAT, depth->tol_format);
}

ZY_GDT_depth_tolerance_parms_s* ZY_GDT__map_depth_tol_to_zy(const TOL_FEAT_size_s* host) {
    ZY_TRACE("ZY_GDT__map_depth_tol_to_zy");
    if (!host) return nullptr;
    auto* p = gdt_alloc_one<ZY_GDT_depth_tolerance_parms_s>();
    gdt_values_to_zy(*host, p);
    return p;
}

// --- Threads ----------------------------------------------------------------------------

std::optional<TOL_FEAT_size_s> ZY_GDT__map_thread_tol_to_gdt(zy_tag_t feature,
                                                             const ZY_GDT_thread_tolerance_parms_s* thread,
                                                             const TOL_FEAT_appended_text_s* appended) {
    ZY_TRACE("ZY_GDT__map_thread_tol_to_gdt");
    if (!thread) return std::nullopt;
    if (!thread->thread) ERROR_raise(kToleranceFile, __LINE__, ZY_ERR_ARG_2, "No thread data");
    TOL_FEAT_size_s host;
    host.keywords = ZY_GDT__keywords_to_gdt(feature, 1, thread->keyword_data);
    if (appended) host.appended = *appended;
    host.has_thread = true;
    const ZY_GDT_thread_data_s& t = *thread->thread;
    if (TOL_FEAT_thd_ask_thread_unit(feature) == 0) {
        host.thread.unit0_number1 = t.unit0_number1;
        host.thread.unit0_number2 = t.unit0_number2;
        if (t.unit0_text1) host.thread.unit0_text1 = t.unit0_text1;
        if (t.unit0_text2) host.thread.unit0_text2 = t.unit0_text2;
    } else {
        host.thread.unit1_number = t.unit1_number;
    }
    return host;
}

ZY_GDT_thread_tolerance_parms_s* ZY_GDT__map_thread_tol_to_zy(const TOL_FEAT_size_s* host) {
    ZY_TRACE("ZY_GDT__map_thread_tol_to_zy");
    if (!host) return nullptr;
    auto* p = gdt_alloc_one<ZY_GDT_thread_tolerance_parms_s>();
    p->keyword_data = gdt_keywords_to_zy(host->keywords);
    auto* t = p->thread = gdt_alloc_one<ZY_GDT_thread_data_s>();
    t->unit0_number1 = host->thread.unit0_number1;
    t->unit0_text1 = ZY_GDT__string_copy(0, host->thread.unit0_text1.c_str());
    t->unit0_number2 = host->thread.unit0_number2;
    t->unit0_text2 = ZY_GDT__string_copy(0, host->thread.unit0_text2.c_str());
    t->unit1_number = host->thread.unit1_number;
    return p;
}

ZY_INTERNAL bool ZY_GDT__is_valid_thread_tolerance(zy_tag_t feature, const ZY_GDT_thread_tolerance_parms_s* thread) {
    if (!thread || !thread->thread) return false;
    const ZY_GDT_thread_data_s& t = *thread->thread;
    const int unit = TOL_FEAT_thd_ask_thread_unit(feature);
    if (unit == 1) {
        if (t.unit1_number == 0) return false;
    } else if (unit == 0) {
        if (!t.unit0_number1 || !t.unit0_text1 || !t.unit0_number2 || !t.unit0_text2) return false;
    } else {
        return false;
    }
    std::vector<std::string> lists[3];
    TOL_FEAT_thd_ask_valid_tols(unit, lists);
    auto in = [](const std::vector<std::string>& list, const std::string& text) {
        for (const std::string& s : list)
            if (s == text) return true;
        return false;
    };
    if (unit == 1) return in(lists[0], std::to_string(t.unit1_number));
    return in(lists[1], std::to_string(t.unit0_number1)) && in(lists[2], t.unit0_text1) &&
           in(lists[1], std::to_string(t.unit0_number2)) && in(lists[2], t.unit0_text2);
}

// --- Directed dimensions ------------------------------------------------------------------

void ZY_GDT__map_zy_to_directed_dim(zy_tag_t feature, const ZY_GDT_directed_dimension_s* directed,
                                    TOL_FEAT_dimension_spec_s* spec) {
    ZY_TRACE("ZY_GDT__map_zy_to_directed_dim");
    if (!directed) ERROR_raise(kToleranceFile, __LINE__, ZY_ERR_ARG_2, "No directed dimension");
    TOL_FEAT_init_dimension_spec(spec);
    if (directed->dimension_kind == 0 || directed->dimension_kind == 1) spec->kind = directed->dimension_kind;
    spec->word = 0;
    if (directed->surface) {
        spec->faces = ZY_GDT__set_aggregate(directed->surface->num_faces, directed->surface->faces);
        spec->ref_ids.assign(spec->faces.size(), 0);
    }
    ZY_GDT__map_zy_to_geometric_def(directed->geometric_definition, &spec->geometry);
    // The appended text of the feature's present specification stays.
    TOL_FEAT_appended_text_s appended;
    const std::optional<TOL_FEAT_dimension_spec_s> present = TOL_FEAT_ask_dimension_spec(feature);
    if (present) {
        if (!present->has_tolerance && MACH__checking_level >= 1)
            ERROR_assertion_failed(kToleranceFile, __LINE__, "%s", "temp_dim_spec->tolerance != NULL");
        appended = present->tolerance.appended;
    }
    spec->tolerance = *ZY_GDT__map_size_tol_to_gdt(feature, &directed->size, present ? &appended : nullptr);
    spec->has_tolerance = true;
}

void ZY_GDT__map_directed_dim_to_zy(const TOL_FEAT_dimension_spec_s& spec, ZY_GDT_directed_dimension_s* directed) {
    ZY_TRACE("ZY_GDT__map_directed_dim_to_zy");
    if (spec.kind == 0 || spec.kind == 1) directed->dimension_kind = spec.kind;
    directed->directed_reserved2 = 0;
    ZY_GDT__map_geometric_def_to_zy(spec.geometry, &directed->geometric_definition);
    // One face set: the faces of identifier 0.
    std::vector<tag_t> sets[2];
    for (size_t i = 0; i < spec.faces.size(); ++i)
        sets[i < spec.ref_ids.size() && spec.ref_ids[i] != 0 ? 1 : 0].push_back(spec.faces[i]);
    const int num_sets = (sets[0].empty() ? 0 : 1) + (sets[1].empty() ? 0 : 1);
    if (num_sets != 1 && MACH__checking_level >= 1)
        ERROR_assertion_failed(kToleranceFile, __LINE__, "%s", "num_sets == 1");
    const std::vector<tag_t>& first = sets[0].empty() ? sets[1] : sets[0];
    auto* surface = directed->surface = gdt_alloc_one<ZY_GDT_surface_parms_s>();
    surface->num_faces = static_cast<int>(first.size());
    surface->faces = zy::gdt::tag_array(first);
    if (spec.has_tolerance) {
        // The fields from size_reserved on; size_value_type stays as it was.
        ZY_GDT_size_tolerance_parms_s* size = ZY_GDT__map_size_tol_to_zy(&spec.tolerance);
        const int kept = directed->size.size_value_type;
        directed->size = *size;
        directed->size.size_value_type = kept;
        SM_free(size);
    }
}

// --- The rule table -----------------------------------------------------------------------

ZY_INTERNAL int ZY_GDT__validate_tolerance(zy_tag_t feature, int tolerance_type, const void* data) {
    ZY_TRACE("ZY_GDT__validate_tolerance");
    const tag_t part = CONTEXT_ask_work_part();
    if (feature == NULL_TAG && MACH__checking_level >= 1)
        ERROR_assertion_failed(kToleranceFile, __LINE__, "%s", "feat_tag != NULL_TAG");
    const TOL_FEAT_spec_s spec = TOL_FEAT_ask_spec(feature);
    TOL_FEAT_geometric_def_s geometry;
    geometry.kind = spec.geo_kind;
    geometry.kind3 = spec.geo_kind3;
    geometry.definition = spec.geo_definition;
    geometry.value = spec.geo_value;
    const int rule_argument = 0;
    int relationship = 4;
    int rule_kind = 0;
    switch (tolerance_type) {
    case 5: {
        const auto* fcf = static_cast<const ZY_GDT_fcf_parms_s*>(data);
        if (!fcf) ERROR_raise(kToleranceFile, __LINE__, ZY_ERR_ARG_3, "No feature control frame");
        rule_kind = ZY_GDT__zy_to_gdt(ZY_GDT__CHARACTERISTIC_RULE, fcf->characteristic);
        if (fcf->num_frames > 0 && fcf->frames && fcf->frames[0].primary)
            relationship = TOL_FEAT_ask_feature_relationship(fcf->frames[0].primary->datum, feature);
        break;
    }
    case 6: case 13: rule_kind = 16; break;
    case 11: rule_kind = 20; break;
    case 12: rule_kind = 22; break;
    case 14: rule_kind = 23; break;
    case 9: {
        const auto* directed = static_cast<const ZY_GDT_directed_dimension_s*>(data);
        if (!directed) ERROR_raise(kToleranceFile, __LINE__, ZY_ERR_ARG_3, "No directed dimension");
        ZY_GDT__map_zy_to_geometric_def(directed->geometric_definition, &geometry);
        std::vector<tag_t> faces;
        if (directed->surface)
            faces = ZY_GDT__set_aggregate(directed->surface->num_faces, directed->surface->faces);
        relationship = TOL_FEAT_ask_relationship_to_faces(feature, faces);
        rule_kind = directed->dimension_kind == 0 ? 17 : 18;
        break;
    }
    default:
        ERROR_internal(kToleranceFile, __LINE__, "Bad tolerance type for ZY_GDT tolerance validation");
    }
    return TOL_FEAT_is_valid_tolerance(part, geometry, rule_kind, spec.feature_type, spec.pattern_type, rule_argument,
                                       relationship) != 0
               ? 1830050
               : 0;
}
