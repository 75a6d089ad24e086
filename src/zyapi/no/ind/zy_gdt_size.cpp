// Size, thread, depth and directed-dimension tolerances of tolerance features:
// created with their feature, added, replaced, removed and asked.  Each
// lives in a specification of the feature; the size (or depth) handed out
// is the one the feature measures now on its faces, so it follows the model
// through edits and updates.
#include <optional>

#include "host/error/error.h"
#include "host/tol/tol.h"
#include "zy_frame.h"
#include "zy_gdt.h"
#include "zy_gdt_internal.h"
#include "zy_util.h"

using namespace zy::gdt;

namespace {

constexpr const char* kGdtSizeFile = "zy_gdt_size";
constexpr int kGdtSizeNoData = 1810053;
constexpr int kGdtSizeHasOne = 1830003;
constexpr int kGdtSizeInvalid = 1830050;
constexpr int kGdtSizeTwoValueType = 2;
constexpr int kGdtSizeBadThread = 1830072;
constexpr int kGdtSizeNotThread = 1830073;  // the public size value type stored with dimension type 10

int gdt_depth_set(tag_t feature, const ZY_GDT_depth_tolerance_parms_s* depth);

// The feature's size specification, or a new one.
TOL_FEAT_dimension_spec_s gdt_size_spec(tag_t feature) {
    std::optional<TOL_FEAT_dimension_spec_s> spec = TOL_FEAT_ask_dimension_spec(feature);
    if (spec) return *spec;
    TOL_FEAT_dimension_spec_s fresh;
    TOL_FEAT_init_dimension_spec(&fresh);
    return fresh;
}

// The feature's size-like tolerance taken away (the depth tolerance, which
// stands on it, first); its specification keeps only its dimension type.
int gdt_size_remove(tag_t feature, const TOL_FEAT_dimension_spec_s& current) {
    if (TOL_FEAT_ask_depth_spec(feature).has_tolerance)
        if (int rc = gdt_depth_set(feature, nullptr)) return rc;
    TOL_FEAT_dimension_spec_s cleared;
    TOL_FEAT_init_dimension_spec(&cleared);
    cleared.dimension_type = current.dimension_type;
    TOL_FEAT_set_dimension_spec(feature, cleared);
    return 0;
}

// The size tolerance given to (or, for NULL, taken from) the feature; the
// feature changes only when the whole of it is accepted.
int gdt_size_set(tag_t feature, const ZY_GDT_size_tolerance_parms_s* size_parms) {
    const TOL_FEAT_dimension_spec_s current = gdt_size_spec(feature);
    if (!size_parms) {
        if (!TOL_FEAT_has_size_tolerance(feature))
            ERROR_raise(kGdtSizeFile, __LINE__, kGdtSizeNoData, "No data on tolerance feature.");
        return gdt_size_remove(feature, current);
    }
    TOL_FEAT_dimension_spec_s spec = current;
    spec.has_fits = false;  // a plain size replaces a limits-and-fits designation
    spec.dimension_type = size_parms->size_value_type == kGdtSizeTwoValueType ? TOL_dim_size_two : TOL_dim_size;
    spec.tolerance = *ZY_GDT__map_size_tol_to_gdt(feature, size_parms,
                                                  current.has_tolerance ? &current.tolerance.appended : nullptr);
    spec.has_tolerance = true;
    if (ZY_GDT__validate_tolerance(feature, ZY_GDT_SIZE_TYPE, nullptr) != 0) return kGdtSizeInvalid;
    TOL_FEAT_set_dimension_spec(feature, spec);
    return 0;
}

// The depth tolerance given to (or, for NULL, taken from) the feature; taken
// only by a feature with a size tolerance (else nothing changes).
int gdt_depth_set(tag_t feature, const ZY_GDT_depth_tolerance_parms_s* depth) {
    TOL_FEAT_dimension_spec_s spec = TOL_FEAT_ask_depth_spec(feature);
    if (!depth) {
        if (!spec.has_tolerance) ERROR_raise(kGdtSizeFile, __LINE__, kGdtSizeNoData, "No data on tolerance feature.");
        spec.has_tolerance = false;
        spec.tolerance = TOL_FEAT_size_s{};
    } else {
        std::optional<TOL_FEAT_size_s> host;
        if (spec.has_tolerance) host = spec.tolerance;
        ZY_GDT__map_depth_tol_to_gdt(feature, depth, &host);
        spec.tolerance = *host;
        spec.has_tolerance = true;
    }
    if (ZY_GDT__validate_tolerance(feature, ZY_GDT_DEPTH_TYPE, nullptr) != 0) return kGdtSizeInvalid;
    if (depth && !TOL_FEAT_has_size_tolerance(feature)) return 0;
    TOL_FEAT_set_depth_spec(feature, spec);
    return 0;
}

ZY_GDT_directed_dimension_s* gdt_directed_ask(tag_t feature) {
    const std::optional<TOL_FEAT_dimension_spec_s> spec = TOL_FEAT_ask_directed_dimension(feature);
    if (!spec) return nullptr;
    auto* out = static_cast<ZY_GDT_directed_dimension_s*>(
        ZY_GDT__alloc(0, 1, static_cast<int>(sizeof(ZY_GDT_directed_dimension_s))));
    ZY_GDT__map_directed_dim_to_zy(*spec, out);
    out->size.feature_size = TOL_FEAT_measure_directed(feature);
    return out;
}

}  // namespace

ZY_API(cpe) int ZY_GDT_create_size_tolerance(ZY_GDT_feature_parms_s* feature_parms,
                                             ZY_GDT_size_tolerance_parms_s* size_parms, zy_tag_t* feature) {
    ZY_TRACE("ZY_GDT_create_size_tolerance");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(feature_parms != nullptr, 1);
    ZY_CHECK_ARG(size_parms != nullptr, 2);
    ZY_CHECK_ARG(feature != nullptr, 3);
    TransientMark memory;
    ZY_TRY {
        ready_work_part();
        // Spline and gear features take no size tolerance here (the
        // earliest level makes one all the same).
        if (!zy::at_level(zy::Level::Earliest) && ZY_GDT__is_spline_gear_type(feature_parms->feature_type)) return 0;
        feature_parms->pattern_type = ZY_GDT__obsolete_patterns(feature_parms->pattern_type);
        *feature = NULL_TAG;
        if (int rc = ZY_GDT__create_feature_internal(feature_parms, feature)) return rc;
        return ZY_GDT_set_size_tolerance_parms(*feature, size_parms);
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_GDT_add_size_tolerance(zy_tag_t feature,
                                                                          ZY_GDT_size_tolerance_parms_s* size_parms) {
    ZY_TRACE("ZY_GDT_add_size_tolerance");
    bool of_size = false;
    if (int rc = ZY_GDT_is_feature_of_size(feature, &of_size)) return rc;
    bool has = false;
    if (int rc = ZY_GDT_has_size_tolerance(feature, &has)) return rc;
    if (has) return kGdtSizeHasOne;
    return ZY_GDT_set_size_tolerance_parms(feature, size_parms);
}

ZY_API(cpe) int ZY_GDT_set_size_tolerance_parms(zy_tag_t feature, ZY_GDT_size_tolerance_parms_s* size_parms) {
    ZY_TRACE("ZY_GDT_set_size_tolerance_parms");
    ZY_CHECK_INIT();
    TransientMark memory;
    ZY_TRY {
        ready_work_part();
        if (!ZY_GDT_is_tolerance_feature(feature)) return TOL_ERR_not_feature;
        return gdt_size_set(feature, size_parms);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_ask_size_tolerance_parms(zy_tag_t feature, ZY_GDT_size_tolerance_parms_s** size_parms) {
    ZY_TRACE("ZY_GDT_ask_size_tolerance_parms");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(size_parms != nullptr, 2);
    *size_parms = nullptr;
    ZY_TRY {
        ready_work_part();
        if (!ZY_GDT_is_tolerance_feature(feature)) return TOL_ERR_not_feature;
        const std::optional<TOL_FEAT_dimension_spec_s> spec = TOL_FEAT_ask_dimension_spec(feature);
        if (!spec || !spec->has_tolerance) return 0;
        ZY_GDT_size_tolerance_parms_s* out = ZY_GDT__map_size_tol_to_zy(&spec->tolerance);
        out->feature_size = TOL_FEAT_measure_size(feature);
        *size_parms = out;
        return 0;
    }
    ZY_CATCH;
}

// There is no size tolerance object apart from the feature.
ZY_API(cpe) int ZY_GDT_ask_size_tolerance_tag(zy_tag_t feature, zy_tag_t* size_tolerance) {
    ZY_TRACE("ZY_GDT_ask_size_tolerance_tag");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(size_tolerance != nullptr, 2);
    ZY_TRY {
        *size_tolerance = NULL_TAG;
        if (!ZY_GDT_is_tolerance_feature(feature)) return TOL_ERR_not_feature;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_has_size_tolerance(zy_tag_t feature, bool* has_size_tolerance) {
    ZY_TRACE("ZY_GDT_has_size_tolerance");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(has_size_tolerance != nullptr, 2);
    ZY_TRY {
        ready_work_part();
        if (!ZY_GDT_is_tolerance_feature(feature)) return TOL_ERR_not_feature;
        *has_size_tolerance = TOL_FEAT_has_size_tolerance(feature);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_set_depth_tolerance_parms(zy_tag_t feature, ZY_GDT_depth_tolerance_parms_s* depth) {
    ZY_TRACE("ZY_GDT_set_depth_tolerance_parms");
    ZY_CHECK_INIT();
    TransientMark memory;
    ZY_TRY {
        ready_work_part();
        if (!ZY_GDT_is_tolerance_feature(feature)) return TOL_ERR_not_feature;
        return gdt_depth_set(feature, depth);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_ask_depth_tolerance_parms(zy_tag_t feature, ZY_GDT_depth_tolerance_parms_s** depth) {
    ZY_TRACE("ZY_GDT_ask_depth_tolerance_parms");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(depth != nullptr, 2);
    *depth = nullptr;
    ZY_TRY {
        ready_work_part();
        if (!ZY_GDT_is_tolerance_feature(feature)) return TOL_ERR_not_feature;
        const TOL_FEAT_dimension_spec_s spec = TOL_FEAT_ask_depth_spec(feature);
        if (!spec.has_tolerance) return 0;
        ZY_GDT_depth_tolerance_parms_s* out = ZY_GDT__map_depth_tol_to_zy(&spec.tolerance);
        out->feature_depth = TOL_FEAT_measure_depth(feature);
        *depth = out;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_has_depth_tolerance(zy_tag_t feature, bool* has) {
    ZY_TRACE("ZY_GDT_has_depth_tolerance");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(has != nullptr, 2);
    ZY_TRY {
        ready_work_part();
        if (!ZY_GDT_is_tolerance_feature(feature)) return TOL_ERR_not_feature;
        *has = TOL_FEAT_ask_depth_spec(feature).has_tolerance;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_set_directed_dimension(zy_tag_t feature, ZY_GDT_directed_dimension_s* directed) {
    ZY_TRACE("ZY_GDT_set_directed_dimension");
    ZY_CHECK_INIT();
    TransientMark memory;
    ZY_TRY {
        if (!ZY_GDT_is_tolerance_feature(feature)) return TOL_ERR_not_feature;
        if (!directed) return ZY_ERR_ARG_2;
        TOL_FEAT_dimension_spec_s spec;
        ZY_GDT__map_zy_to_directed_dim(feature, directed, &spec);
        if (ZY_GDT__validate_tolerance(feature, ZY_GDT_DIRECTED_DIMENSION_TYPE, directed) != 0) return kGdtSizeInvalid;
        TOL_FEAT_set_directed_dimension(feature, spec);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_ask_directed_dimension(zy_tag_t feature, ZY_GDT_directed_dimension_s** directed) {
    ZY_TRACE("ZY_GDT_ask_directed_dimension");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(directed != nullptr, 2);
    *directed = nullptr;
    ZY_TRY {
        if (!ZY_GDT_is_tolerance_feature(feature)) return TOL_ERR_not_feature;
        *directed = gdt_directed_ask(feature);
        return 0;
    }
    ZY_CATCH;
}

// The second form: the embedded size tolerance in a record of its own.
ZY_API(c) int ZY_GDT_ask_directed_dimension1(zy_tag_t feature, ZY_GDT_directed_dimension1_s** directed) {
    ZY_TRACE("ZY_GDT_ask_directed_dimension1");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(directed != nullptr, 2);
    *directed = nullptr;
    ZY_TRY {
        ZY_GDT_directed_dimension_s* first = nullptr;
        if (int rc = ZY_GDT_ask_directed_dimension(feature, &first)) return rc;
        if (!first) return 0;
        auto* out = static_cast<ZY_GDT_directed_dimension1_s*>(
            ZY_GDT__alloc(0, 1, static_cast<int>(sizeof(ZY_GDT_directed_dimension1_s))));
        out->dimension_kind = first->dimension_kind;
        out->size = static_cast<ZY_GDT_size_tolerance_parms_s*>(
            ZY_GDT__alloc(0, 1, static_cast<int>(sizeof(ZY_GDT_size_tolerance_parms_s))));
        *out->size = first->size;  // its keyword data passes to the new record
        out->directed_reserved2 = first->directed_reserved2;
        out->surface = first->surface;
        out->geometric_definition = first->geometric_definition;
        ZY_free(first);
        *directed = out;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_has_directed_dimension(zy_tag_t feature, bool* has) {
    ZY_TRACE("ZY_GDT_has_directed_dimension");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(has != nullptr, 2);
    ZY_TRY {
        if (!ZY_GDT_is_tolerance_feature(feature)) return TOL_ERR_not_feature;
        *has = feature_of(feature)->has_directed;
        return 0;
    }
    ZY_CATCH;
}

// A thread tolerance: classes or grades and positions the layer lists as
// valid for the feature's thread unit (1830072 otherwise), on a thread
// (1830073 otherwise).  NULL removes the size-like tolerance (and the depth
// on it); a feature without one stays as it is.
ZY_API(cpe) int ZY_GDT_set_thread_tolerance_parms(zy_tag_t feature, ZY_GDT_thread_tolerance_parms_s* thread) {
    ZY_TRACE("ZY_GDT_set_thread_tolerance_parms");
    ZY_CHECK_INIT();
    TransientMark memory;
    ZY_TRY {
        ready_work_part();
        if (!ZY_GDT_is_tolerance_feature(feature)) return TOL_ERR_not_feature;
        if (TOL_FEAT_ask_feature_type(feature) != TOL_FEAT_thread) return kGdtSizeNotThread;
        const TOL_FEAT_dimension_spec_s current = gdt_size_spec(feature);
        if (!thread) return TOL_FEAT_has_size_tolerance(feature) ? gdt_size_remove(feature, current) : 0;
        if (!ZY_GDT__is_valid_thread_tolerance(feature, thread)) return kGdtSizeBadThread;
        TOL_FEAT_dimension_spec_s spec = current;
        spec.has_fits = false;
        spec.dimension_type = TOL_dim_thread;
        spec.tolerance = *ZY_GDT__map_thread_tol_to_gdt(feature, thread,
                                                        current.has_tolerance ? &current.tolerance.appended : nullptr);
        spec.has_tolerance = true;
        if (ZY_GDT__validate_tolerance(feature, ZY_GDT_THREAD_TYPE, nullptr) != 0) return kGdtSizeInvalid;
        TOL_FEAT_set_dimension_spec(feature, spec);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_ask_thread_tolerance_parms(zy_tag_t feature, ZY_GDT_thread_tolerance_parms_s** thread) {
    ZY_TRACE("ZY_GDT_ask_thread_tolerance_parms");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(thread != nullptr, 2);
    *thread = nullptr;
    ZY_TRY {
        ready_work_part();
        if (!ZY_GDT_is_tolerance_feature(feature)) return TOL_ERR_not_feature;
        const std::optional<TOL_FEAT_dimension_spec_s> spec = TOL_FEAT_ask_dimension_spec(feature);
        if (spec && spec->has_tolerance && spec->tolerance.has_thread)
            *thread = ZY_GDT__map_thread_tol_to_zy(&spec->tolerance);
        return 0;
    }
    ZY_CATCH;
}
