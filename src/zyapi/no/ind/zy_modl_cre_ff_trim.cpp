// Trimmed sheets: create, edit and ask.  A sheet trimmed by bounding
// objects as a feature after the sheet's own, following its bounds through
// the update.  The three take no initialisation check; each runs under its
// temporary mark inside the catch frame, so a host failure is its code
// and takes back what the call did.
#include <cmath>
#include <cstring>
#include <vector>

#include "host/assy/assy.h"
#include "host/feat/feat.h"
#include "host/feat/ffedit.h"
#include "host/feat/trimmed_sheet.h"
#include "host/law/law.h"
#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_modl.h"
#include "zy_modl_trim_internal.h"
#include "zy_temp_mark.h"

namespace {

constexpr int cre_ff_trim_ERR_projection = 671231;
constexpr int cre_ff_trim_ERR_direction = 875126;

// Public projection types and the host's kinds, in both directions.
constexpr int cre_ff_trim_types[ST_vector_max_kind + 1] = {0, 1, 5, 6, 7, 8};

int cre_ff_trim_to_host(const ZY_MODL_trim_projection_t& p, ST_vector_s* out) {
    for (int kind = 0; kind <= ST_vector_max_kind; ++kind) {
        if (cre_ff_trim_types[kind] != p.type) continue;
        *out = ST_vector_s();
        out->kind = kind;
        if (ST_vector_has_vector(kind)) std::copy(p.value.vector, p.value.vector + 3, out->vector);
        if (ST_vector_has_object(kind)) out->object = p.value.object;
        return 0;
    }
    return cre_ff_trim_ERR_projection;
}

int cre_ff_trim_from_host(const ST_vector_s& v, ZY_MODL_trim_projection_t* out) {
    if (v.kind < 0 || v.kind > ST_vector_max_kind) return cre_ff_trim_ERR_projection;
    out->type = cre_ff_trim_types[v.kind];
    std::memset(&out->value, 0, sizeof out->value);
    if (ST_vector_has_vector(v.kind)) std::copy(v.vector, v.vector + 3, out->value.vector);
    if (ST_vector_has_object(v.kind)) out->value.object = v.object;
    return 0;
}

// The creation's and the edit's checks of what they share, in order, into
// the host's record (its sheet given).
int cre_ff_trim_check(int count, const zy_tag_t* bounds, const ST_vector_s& projection, int region_option,
                      int num_points, const double* points, double tolerance, ST_trimmed_sheet_s* s) {
    if (int rc = zy::trim::check_sheet(s->sheet)) return rc;
    if (count < 1) return 875045;
    if (!bounds) return zy::arg_code(3);
    bool curves = false;
    for (int i = 0; i < count; ++i) {
        zy::trim::Bound kind = zy::trim::bound_curve;
        if (int rc = zy::trim::sort_bound(bounds[i], &kind)) return rc;
        curves |= kind == zy::trim::bound_curve;
        s->bounds.push_back(bounds[i]);
    }
    s->projection = projection;
    if (ST_vector_has_vector(projection.kind)) {
        const double* v = projection.vector;
        const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        if (curves && !(length > 1e-10 && std::isfinite(length))) return cre_ff_trim_ERR_direction;
    }
    if (ST_vector_has_object(projection.kind)) {
        // Kept as an input, so it must be a live object that gives a direction.
        double direction[3];
        if (!projection.object || OCC_is_occurrence(projection.object) ||
            !LAW_direction_of_object(projection.object, direction))
            return cre_ff_trim_ERR_direction;
    }
    s->region_option = region_option;
    s->tolerance = tolerance;
    return zy::trim::check_region(region_option, num_points, points, 7, tolerance, &s->points);
}

template <class T>
T* cre_ff_trim_copy_out(const std::vector<T>& v) {
    if (v.empty()) return nullptr;
    T* out = static_cast<T*>(SM_alloc(v.size() * sizeof(T)));
    std::copy(v.begin(), v.end(), out);
    return out;
}

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_create_trimmed_sheet(zy_tag_t sheet, int count, zy_tag_t* bounds,
                                             ZY_MODL_trim_projection_t* projection, int region_option,
                                             int num_points, double* points, double tolerance, int* num_gaps,
                                             double** gap_points, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_trimmed_sheet");
    if (feature) *feature = NULL_TAG;
    if (num_gaps) *num_gaps = 0;
    if (gap_points) *gap_points = nullptr;
    ZY_CHECK_ARG(projection != nullptr, 4);
    ZY_CHECK_ARG(num_gaps != nullptr, 9);
    ZY_CHECK_ARG(gap_points != nullptr, 10);
    ZY_CHECK_ARG(feature != nullptr, 11);
    ZY_TRY {
        zy::TempMark mark("ZYAPI Create Trimmed Sheet");
        ST_vector_s host;
        if (int rc = cre_ff_trim_to_host(*projection, &host)) return mark.done(rc);
        ST_trimmed_sheet_s s;
        s.sheet = sheet;
        if (int rc = cre_ff_trim_check(count, bounds, host, region_option, num_points, points, tolerance, &s))
            return mark.done(rc);
        std::vector<double> open;
        tag_t made = 0;
        const int status = ST_zy_create_trimmed_sheet(s, &open, &made);
        if (status) return mark.done(zy::trim::status_code(status, open, num_gaps, gap_points));
        *feature = made;
        return mark.done(0);
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_edit_trimmed_sheet(zy_tag_t feature, int count, zy_tag_t* bounds,
                                           ZY_MODL_trim_projection_t* projection, int region_option, int num_points,
                                           double* points, double tolerance) {
    ZY_TRACE("ZY_MODL_edit_trimmed_sheet");
    ZY_CHECK_ARG(projection != nullptr, 4);
    ZY_TRY {
        zy::TempMark mark("ZYAPI Edit Trimmed Sheet");
        ST_vector_s host;
        if (int rc = cre_ff_trim_to_host(*projection, &host)) return mark.done(rc);
        FEAT_record* f = nullptr;
        if (int rc = ST_zy_ask_trimmed_feature(feature, &f)) return mark.done(rc);
        ST_trimmed_sheet_s s;
        s.sheet = f->body;
        if (int rc = cre_ff_trim_check(count, bounds, host, region_option, num_points, points, tolerance, &s))
            return mark.done(rc);
        ST_zy_edit_trimmed_sheet(f, s);
        return mark.done(0);
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_trimmed_sheet(zy_tag_t feature, zy_tag_t* sheet, int* count, zy_tag_t** bounds,
                                          ZY_MODL_trim_projection_t* projection, int* region_option,
                                          int* num_points, double** points, double* tolerance) {
    ZY_TRACE("ZY_MODL_ask_trimmed_sheet");
    ZY_CHECK_ARG(sheet != nullptr, 2);
    ZY_CHECK_ARG(count != nullptr, 3);
    ZY_CHECK_ARG(bounds != nullptr, 4);
    ZY_CHECK_ARG(projection != nullptr, 5);
    ZY_CHECK_ARG(region_option != nullptr, 6);
    ZY_CHECK_ARG(num_points != nullptr, 7);
    ZY_CHECK_ARG(points != nullptr, 8);
    ZY_CHECK_ARG(tolerance != nullptr, 9);
    ZY_TRY {
        *sheet = NULL_TAG;
        *count = 0;
        *bounds = nullptr;
        *num_points = 0;
        *points = nullptr;
        zy::TempMark mark("ZYAPI Ask Trimmed Sheet");
        FEAT_record* f = nullptr;
        if (int rc = ST_zy_ask_trimmed_feature(feature, &f)) return mark.done(rc);
        ST_trimmed_sheet_s s;
        if (int rc = ST_zy_ask_trimmed_sheet(*f, &s)) return mark.done(rc);
        ZY_MODL_trim_projection_t p = *projection;
        if (int rc = cre_ff_trim_from_host(s.projection, &p)) return mark.done(rc);
        projection->type = p.type;
        projection->value = p.value;
        *sheet = s.sheet;
        *count = int(s.bounds.size());
        *bounds = cre_ff_trim_copy_out(s.bounds);
        *region_option = s.region_option;
        *num_points = int(s.points.size() / 3);
        *points = cre_ff_trim_copy_out(s.points);
        *tolerance = s.tolerance;
        return mark.done(0);
    }
    ZY_CATCH;
}
