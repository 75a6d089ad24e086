// Limits-and-fits tolerances of tolerance features: a designation (ISO in
// a metric part, ANSI in an inch part) turned into the two deviations of the
// feature's size by the layer's tables, kept in the feature's size
// specification with the designation; and a caller's designation record
// given the size tolerance it stands for.
#include <cstdint>
#include <optional>

#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/tol/tol.h"
#include "zy_frame.h"
#include "zy_gdt.h"
#include "zy_gdt_internal.h"
#include "zy_util.h"

using namespace zy::gdt;

namespace {

constexpr int kGdtFitsInvalid = 1830050;
constexpr int kGdtFitsFeatureType = 1830056;
constexpr int kGdtFitsInchFeatureType = 1830057;
constexpr int kGdtFitsInchOnMetric = 1830058;
constexpr int kGdtFitsNoDesignation = 1830059;
constexpr int kGdtFitsInchStandard = 1830060;
constexpr int kGdtFitsNoValues = 1830061;
constexpr int kGdtFitsNone = 1830062;
constexpr int kGdtFitsIsoStandard = 3;  // the standard whose metric table is table 0
constexpr int kGdtFitsLimitsAndFitsType = 13;

bool gdt_fits_given(const char* designation) { return designation && *designation; }

// The metric table's answer for a designation: table 0 under the ISO
// standard, 1 under the others; the numbers pass as 16-bit values.
bool gdt_fits_metric(double size, const ZY_GDT_limits_and_fits_parms_s& fits, double values[2]) {
    const int table = TOL_FEAT_ask_gdt_standard() == kGdtFitsIsoStandard ? 0 : 1;
    return LIM_FITS_ask_values_metric(table, size, fits.metric_designation,
                                      static_cast<int16_t>(fits.metric_number), values);
}
bool gdt_fits_inch(double size, const ZY_GDT_limits_and_fits_parms_s& fits, LIM_FITS_set_s sets[2]) {
    return LIM_FITS_ask_values_english(size, fits.inch_designation, static_cast<int16_t>(fits.inch_number), sets);
}

// The designation as the layer keeps it.
TOL_FEAT_lim_fits_s gdt_fits_record(const ZY_GDT_limits_and_fits_parms_s& fits) {
    TOL_FEAT_lim_fits_s r;
    if (fits.metric_designation) r.metric = fits.metric_designation;
    if (fits.inch_designation) r.inch = fits.inch_designation;
    r.inch_number = fits.inch_number;
    r.metric_number = fits.metric_number;
    r.display_type = ZY_GDT__map_display_type_to_gdt(fits.display_type);
    return r;
}

int gdt_fits_set(tag_t feature, ZY_GDT_limits_and_fits_parms_s* fits) {
    if (!fits) return kGdtFitsNoDesignation;
    const int feature_type = TOL_FEAT_ask_feature_type(feature);
    if (feature_type < 1 || feature_type > 4) return kGdtFitsFeatureType;
    const bool metric = TOL_ask_part_units(CONTEXT_ask_work_part()) == TOL_units_mm;
    const int standard = TOL_FEAT_ask_gdt_standard();
    const double size = TOL_FEAT_measure_size(feature);
    double deviations[2] = {0, 0};
    if (metric) {
        if (gdt_fits_given(fits->inch_designation)) return kGdtFitsInchOnMetric;
        if (!gdt_fits_given(fits->metric_designation)) return kGdtFitsNoDesignation;
        if (!gdt_fits_metric(size, *fits, deviations)) return kGdtFitsNoValues;
    } else {
        if (feature_type != TOL_FEAT_hole && feature_type != TOL_FEAT_shaft) return kGdtFitsInchFeatureType;
        if (standard == kGdtFitsIsoStandard) return kGdtFitsInchStandard;
        if (!gdt_fits_given(fits->inch_designation)) return kGdtFitsNoDesignation;
        LIM_FITS_set_s sets[2];
        if (!gdt_fits_inch(size, *fits, sets)) return kGdtFitsNoValues;
        const LIM_FITS_set_s& set = sets[feature_type == TOL_FEAT_hole ? 0 : 1];
        // The caller's record takes the metric equivalent.  The string it
        // held is released only when this allocator made it; any other
        // stays the caller's.
        char* previous = fits->metric_designation;
        fits->metric_designation = ZY_GDT__string_copy(0, set.metric_designation.c_str());
        if (previous && SM_is_host_block(previous)) SM_free(previous);
        fits->metric_number = set.metric_number;
        deviations[0] = set.upper;
        deviations[1] = set.lower;
    }
    const std::optional<TOL_FEAT_dimension_spec_s> current = TOL_FEAT_ask_dimension_spec(feature);
    TOL_FEAT_dimension_spec_s spec;
    if (current) spec = *current;
    // A limits-and-fits tolerance replaces whatever size-like tolerance the
    // specification held, so its type says so.
    spec.dimension_type = TOL_dim_limits_fits;
    spec.tolerance = *ZY_GDT__map_lim_fits_tol_to_gdt(
        feature, fits, current && current->has_tolerance ? &current->tolerance.appended : nullptr, deviations[0],
        deviations[1]);
    spec.has_tolerance = true;
    spec.has_fits = true;
    spec.fits = gdt_fits_record(*fits);
    if (ZY_GDT__validate_tolerance(feature, kGdtFitsLimitsAndFitsType, nullptr) != 0) return kGdtFitsInvalid;
    TOL_FEAT_set_dimension_spec(feature, spec);
    return 0;
}

bool gdt_fits_has(tag_t feature) {
    const std::optional<TOL_FEAT_dimension_spec_s> spec = TOL_FEAT_ask_dimension_spec(feature);
    return spec && spec->has_tolerance && spec->has_fits && spec->dimension_type == TOL_dim_limits_fits;
}

// The size tolerance a designation stands for on the feature, for the
// caller's record (values zero when the tables have none).
ZY_GDT_size_tolerance_parms_s* gdt_fits_size_of(tag_t feature, const ZY_GDT_limits_and_fits_parms_s& fits) {
    const int feature_type = TOL_FEAT_ask_feature_type(feature);
    const bool metric = TOL_ask_part_units(CONTEXT_ask_work_part()) == TOL_units_mm;
    auto* size = static_cast<ZY_GDT_size_tolerance_parms_s*>(
        ZY_GDT__alloc(0, 1, static_cast<int>(sizeof(ZY_GDT_size_tolerance_parms_s))));
    size->size_value_type = feature_type == TOL_FEAT_hole || feature_type == TOL_FEAT_shaft ? 3 : 1;
    size->size_reserved = 0;
    size->feature_size = TOL_FEAT_measure_size(feature);
    size->tol_format = 4;
    size->keyword_data = nullptr;
    size->decimal_places = fits.decimal_places;
    size->first_expression = size->second_expression = NULL_TAG;
    if (metric) {
        double values[2];
        if (gdt_fits_metric(size->feature_size, fits, values)) {
            size->first_value = values[0];
            size->second_value = values[1];
        }
    } else {
        LIM_FITS_set_s sets[2];
        if ((feature_type == TOL_FEAT_hole || feature_type == TOL_FEAT_shaft) &&
            gdt_fits_inch(size->feature_size, fits, sets)) {
            const LIM_FITS_set_s& set = sets[feature_type == TOL_FEAT_hole ? 0 : 1];
            size->first_value = set.upper;
            size->second_value = set.lower;
        }
    }
    size->first_decimal_places = size->second_decimal_places =
        ZY_GDT__fits_decimal_places(size->first_value, size->second_value, metric);
    return size;
}

}  // namespace

// The designation in the part's units (ISO "H" with 7, or "H7"; ANSI "RC"
// with 4): its deviations of the feature's size now.
ZY_API(cpe) int ZY_GDT_set_limits_and_fits_tolerance_parms(zy_tag_t feature,
                                                           ZY_GDT_limits_and_fits_parms_s* limits_and_fits) {
    ZY_TRACE("ZY_GDT_set_limits_and_fits_tolerance_parms");
    ZY_CHECK_INIT();
    TransientMark memory;
    ZY_TRY {
        ready_work_part();
        if (!ZY_GDT_is_tolerance_feature(feature)) return TOL_ERR_not_feature;
        return gdt_fits_set(feature, limits_and_fits);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_ask_limits_and_fits_tolerance_parms(zy_tag_t feature, ZY_GDT_limits_and_fits_data_s** data) {
    ZY_TRACE("ZY_GDT_ask_limits_and_fits_tolerance_parms");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != nullptr, 2);
    *data = nullptr;
    ZY_TRY {
        ready_work_part();
        if (!ZY_GDT_is_tolerance_feature(feature)) return TOL_ERR_not_feature;
        if (!gdt_fits_has(feature)) return kGdtFitsNone;
        const TOL_FEAT_dimension_spec_s spec = *TOL_FEAT_ask_dimension_spec(feature);
        const double size = TOL_FEAT_measure_size(feature);
        auto* out = static_cast<ZY_GDT_limits_and_fits_data_s*>(
            ZY_GDT__alloc(0, 1, static_cast<int>(sizeof(ZY_GDT_limits_and_fits_data_s))));
        out->size = ZY_GDT__map_size_tol_to_zy(&spec.tolerance);
        out->size->feature_size = size;
        auto* d = out->designation = static_cast<ZY_GDT_limits_and_fits_parms_s*>(
            ZY_GDT__alloc(0, 1, static_cast<int>(sizeof(ZY_GDT_limits_and_fits_parms_s))));
        d->metric_designation = spec.fits.metric.empty() ? nullptr : ZY_GDT__string_copy(0, spec.fits.metric.c_str());
        d->inch_designation = spec.fits.inch.empty() ? nullptr : ZY_GDT__string_copy(0, spec.fits.inch.c_str());
        d->inch_number = spec.fits.inch_number;
        d->metric_number = spec.fits.metric_number;
        d->display_type = ZY_GDT__map_display_type_to_zy(spec.fits.display_type);
        d->decimal_places = 0;
        // The deviations the designation gives at the feature's size now:
        // an edit of the feature since the fit was set moves them (those
        // kept with the fit are of the size it was set at).
        if (TOL_ask_part_units(CONTEXT_ask_work_part()) == TOL_units_mm) {
            double values[2];
            if (gdt_fits_given(d->metric_designation) && gdt_fits_metric(size, *d, values)) {
                out->size->first_value = values[0];
                out->size->second_value = values[1];
            }
        } else if (gdt_fits_given(d->inch_designation)) {
            LIM_FITS_set_s sets[2];
            if (gdt_fits_inch(size, *d, sets)) {
                const LIM_FITS_set_s& set = sets[TOL_FEAT_ask_feature_type(feature) == TOL_FEAT_hole ? 0 : 1];
                out->size->first_value = set.upper;
                out->size->second_value = set.lower;
            }
        }
        *data = out;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_has_limits_and_fits_tolerance(zy_tag_t feature, bool* has) {
    ZY_TRACE("ZY_GDT_has_limits_and_fits_tolerance");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(has != nullptr, 2);
    *has = false;
    ZY_TRY {
        if (!ZY_GDT_is_tolerance_feature(feature)) return TOL_ERR_not_feature;
        *has = gdt_fits_has(feature);
        return 0;
    }
    ZY_CATCH;
}

// The record's size tolerance from its designation and the feature's size
// now; a record that has one already, or none, is left alone.  The feature
// does not change.
ZY_API(cpe) int ZY_GDT_set_size_data(zy_tag_t feature, ZY_GDT_limits_and_fits_data_s* data) {
    ZY_TRACE("ZY_GDT_set_size_data");
    ZY_CHECK_INIT();
    ZY_TRY {
        ready_work_part();
        if (!ZY_GDT_is_tolerance_feature(feature)) return TOL_ERR_not_feature;
        if (!data || data->size) return 0;
        if (!data->designation) return ZY_ERR_ARG_2;
        data->size = gdt_fits_size_of(feature, *data->designation);
        return 0;
    }
    ZY_CATCH;
}
