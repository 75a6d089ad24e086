// Inquiries of extruded and revolved features: their defining data from
// the host's analysis of the feature, copied for the caller, and the
// direction in which their offset acts.  Nothing in the model changes.
#include <cmath>
#include <cstring>
#include <string>

#include "host/feat/sweep_ask.h"
#include "host/kernel/curves.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "zy_core.h"
#include "zy_frame.h"
#include "zy_modl.h"

namespace {

constexpr int kAskSweepArcType = 5;

char* ask_sweep_copy(const std::string& text) { return SM_string_copy(text.c_str()); }

// The outputs the two inquiries share; `taper` is null for a revolution.
void ask_sweep_fill(const SWEEP_analysis& a, int* object_count, zy_tag_t** objects,
                    ZY_MODL_SWEEP_trim_data_p_t* trim_data, char** taper, char** limits, char** offsets,
                    double* region_point, bool* region_given, bool* solid, double* direction) {
    auto* tags = static_cast<zy_tag_t*>(SM_alloc_persistent((a.section.size() + 1) * sizeof(zy_tag_t)));
    for (size_t i = 0; i < a.section.size(); ++i) tags[i] = a.section[i];
    // Trim kinds of the trimmed sweep types: extrusions 105 to 108 give 1,
    // 2, 3, 3; revolutions 202 and 203 give 1 and 2.
    int trim_type = 0;
    if (a.method >= 105 && a.method <= 108) trim_type = a.method == 108 ? 3 : a.method - 104;
    if (a.method == 202 || a.method == 203) trim_type = a.method - 201;
    ZY_MODL_SWEEP_trim_data_p_t trim = nullptr;
    if (trim_type) {
        trim = static_cast<ZY_MODL_SWEEP_trim_data_p_t>(SM_alloc_persistent(sizeof *trim));
        *trim = ZY_MODL_SWEEP_trim_data_t{};
        trim->trim_type = trim_type;
        trim->trim_objects = static_cast<zy_tag_t*>(SM_alloc_persistent(2 * sizeof(zy_tag_t)));
        trim->trim_objects[0] = trim->trim_objects[1] = NULL_TAG;
        for (tag_t face : a.trim_faces) trim->trim_objects[trim->num_trim_objects++] = face;
    }
    *object_count = static_cast<int>(a.section.size());
    *objects = tags;
    *trim_data = trim;
    if (taper) *taper = ask_sweep_copy(a.taper);
    for (int i = 0; i < 2; ++i) {
        limits[i] = ask_sweep_copy(a.limits[i]);
        offsets[i] = ask_sweep_copy(a.offsets[i]);
    }
    *region_given = a.region_given;
    for (int i = 0; i < 3; ++i) {
        region_point[i] = a.region_given ? a.region_point[i] : 0.0;
        direction[i] = a.direction[i];
    }
    *solid = a.solid;
}

void ask_sweep_unit(double v[3]) {
    const double n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (n > 1e-10)
        for (int i = 0; i < 3; ++i) v[i] /= n;
}

bool ask_sweep_same(const double a[3], const double b[3]) {
    const double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return dx * dx + dy * dy + dz * dz <= 1e-20;
}

}  // namespace

ZY_API(cpe) int ZY_MODL_ask_extrusion(zy_tag_t feature, int* object_count, zy_tag_t** objects,
                                      ZY_MODL_SWEEP_trim_data_p_t* trim_data, char** taper_angle, char* limits[2],
                                      char* offsets[2], double region_point[3], bool* region_given, bool* solid,
                                      double direction[3]) {
    ZY_TRACE("ZY_MODL_ask_extrusion");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(object_count != nullptr, 2);
    ZY_CHECK_ARG(objects != nullptr, 3);
    ZY_CHECK_ARG(trim_data != nullptr, 4);
    ZY_CHECK_ARG(taper_angle != nullptr, 5);
    ZY_CHECK_ARG(limits != nullptr, 6);
    ZY_CHECK_ARG(offsets != nullptr, 7);
    ZY_CHECK_ARG(region_point != nullptr, 8);
    ZY_CHECK_ARG(region_given != nullptr, 9);
    ZY_CHECK_ARG(solid != nullptr, 10);
    ZY_CHECK_ARG(direction != nullptr, 11);
    ZY_TRY {
        SWEEP_analysis a;
        const int rc = SWEEP_ask_analysis(feature, &a);
        if (rc == SWEEP_ERR_not_a_sweep || (rc == 0 && !SWEEP_is_extrusion_type(a.method)))
            return SWEEP_ERR_not_this_kind;
        if (rc) return rc;
        ask_sweep_fill(a, object_count, objects, trim_data, taper_angle, limits, offsets, region_point, region_given,
                       solid, direction);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_revolution(zy_tag_t feature, int* object_count, zy_tag_t** objects,
                                       ZY_MODL_SWEEP_trim_data_p_t* trim_data, char* limits[2], char* offsets[2],
                                       double region_point[3], bool* region_given, bool* solid, double direction[3]) {
    ZY_TRACE("ZY_MODL_ask_revolution");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(object_count != nullptr, 2);
    ZY_CHECK_ARG(objects != nullptr, 3);
    ZY_CHECK_ARG(trim_data != nullptr, 4);
    ZY_CHECK_ARG(limits != nullptr, 5);
    ZY_CHECK_ARG(offsets != nullptr, 6);
    ZY_CHECK_ARG(region_point != nullptr, 7);
    ZY_CHECK_ARG(region_given != nullptr, 8);
    ZY_CHECK_ARG(solid != nullptr, 9);
    ZY_CHECK_ARG(direction != nullptr, 10);
    ZY_TRY {
        SWEEP_analysis a;
        const int rc = SWEEP_ask_analysis(feature, &a);
        if (rc == SWEEP_ERR_not_a_sweep || (rc == 0 && !SWEEP_is_revolution_type(a.method)))
            return SWEEP_ERR_not_this_kind;
        if (rc) return rc;
        ask_sweep_fill(a, object_count, objects, trim_data, nullptr, limits, offsets, region_point, region_given,
                       solid, direction);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_extrude_offset_dir(zy_tag_t feature, double point[3], double direction[3]) {
    ZY_TRACE("ZY_MODL_ask_extrude_offset_dir");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(point != nullptr, 2);
    ZY_CHECK_ARG(direction != nullptr, 3);
    ZY_TRY {
        SWEEP_analysis a;
        if (int rc = SWEEP_ask_analysis(feature, &a)) return rc;
        if (!SWEEP_is_extrusion_type(a.method) && !SWEEP_is_revolution_type(a.method)) return SWEEP_ERR_not_a_sweep;
        if (a.curves.empty()) return SWEEP_ERR_not_a_sweep;
        // The first curve at its start, end and middle, tangents unit.
        const KN::Curve& c = a.curves[0];
        const KN::Range r = KN::ask_range(c);
        double s[6], e[6], m[6];
        KN::evaluate(c, r.start, 1, s);
        KN::evaluate(c, r.end, 1, e);
        KN::evaluate(c, (r.start + r.end) / 2, 1, m);
        for (double* v : {s + 3, e + 3, m + 3}) ask_sweep_unit(v);
        // The profile's chain: the first curve runs against it when its
        // start (not its end) meets the second curve.
        bool reverse = false;
        if (a.curves.size() >= 2) {
            const KN::Range r2 = KN::ask_range(a.curves[1]);
            double p[6], q[6];
            KN::evaluate(a.curves[1], r2.start, 0, p);
            KN::evaluate(a.curves[1], r2.end, 0, q);
            reverse = (ask_sweep_same(s, p) && !ask_sweep_same(e, q)) || (ask_sweep_same(s, q) && !ask_sweep_same(e, p));
        }
        const double* t = RM_ask_entity_type(a.section[0]) == kAskSweepArcType ? m + 3 : s + 3;
        const double* d = a.direction;
        double out[3] = {t[1] * d[2] - t[2] * d[1], t[2] * d[0] - t[0] * d[2], t[0] * d[1] - t[1] * d[0]};
        for (int i = 0; i < 3; ++i) {
            point[i] = m[i];
            direction[i] = reverse ? -out[i] : out[i];
        }
        return 0;
    }
    ZY_CATCH;
}
