// The die trim-angle check: trim curves projected along a direction onto
// die faces, each projected curve sampled, and the curves at which the
// direction meets a face at more than the check angle reported with that
// angle and the curve and face they came from.  The projection goes at the
// end: the reported curves stay as plain curves (the caller's), the rest
// are deleted; the trim curves are visible again whatever the outcome.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "host/curve/curve.h"
#include "host/curve/proj.h"
#include "host/disp/disp.h"
#include "host/kernel/curves.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/topo/topo.h"
#include "host/update/update.h"
#include "zy_frame.h"
#include "zy_smd.h"
#include "zy_smd_internal.h"

namespace {

constexpr double kDiePi = 3.14159265358979323846;
constexpr int kDieSamples = 24;

// The largest angle (degrees) between the direction and the face along
// the projected curve: asin |n . d| at each sample, n the face's normal.
double die_largest_angle(tag_t curve, tag_t face, const double d[3]) {
    TOPO_entity e;
    if (!TOPO_ask_face(face, &e)) return 0;
    const KN::Curve c = CURVE_ask_kernel_curve(curve);
    const KN::Range r = KN::ask_range(c);
    double largest = 0;
    for (int i = 0; i <= kDieSamples; ++i) {
        double p[3];
        KN::evaluate(c, r.start + (r.end - r.start) * i / kDieSamples, 0, p);
        const KN::FaceClosest fc = KN::face_closest_point(e.topology, e.index, p, true, 1e-7);
        const double dot = std::fabs(fc.normal[0] * d[0] + fc.normal[1] * d[1] + fc.normal[2] * d[2]);
        largest = std::max(largest, std::asin(std::min(1.0, dot)) * 180 / kDiePi);
    }
    return largest;
}

}  // namespace

ZY_API(cpe) int ZY_SMD_eval_trim_angles(const zy_tag_t* trim, int trim_count, const zy_tag_t* faces, int face_count,
                                        const double direction[3], double check, int* count, zy_tag_t** curves,
                                        zy_tag_t** faces_of, zy_tag_t** trims_of, double** angles) {
    ZY_TRACE("ZY_SMD_eval_trim_angles");
    if (count) *count = 0;
    if (curves) *curves = nullptr;
    if (faces_of) *faces_of = nullptr;
    if (trims_of) *trims_of = nullptr;
    if (angles) *angles = nullptr;
    if (const int rc = smd::entry_check()) return rc;
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(trim && trim_count > 0, 1);
    ZY_CHECK_ARG(trim_count > 0, 2);
    ZY_CHECK_ARG(faces && face_count > 0, 3);
    ZY_CHECK_ARG(face_count > 0, 4);
    const double len = direction ? std::sqrt(direction[0] * direction[0] + direction[1] * direction[1] + direction[2] * direction[2]) : 0;
    ZY_CHECK_ARG(len > 1e-12 && std::isfinite(len), 5);
    ZY_CHECK_ARG(std::isfinite(check), 6);
    ZY_CHECK_ARG(count && curves && faces_of && trims_of && angles, 7);
    const double d[3] = {direction[0] / len, direction[1] / len, direction[2] / len};
    tag_t feature = 0;
    int result = 0;
    std::vector<zy_tag_t> rc_curves, rc_faces, rc_trims;
    std::vector<double> rc_angles;
    ZY_TRY {
        CPROJ_data_s data;
        data.output_mode = 1;
        data.kind = 3;
        std::memcpy(data.vec, d, sizeof data.vec);
        result = CPROJ_create_feature(std::vector<tag_t>(trim, trim + trim_count), std::vector<tag_t>(faces, faces + face_count),
                                      data, &feature);
        std::vector<tag_t> projected;
        if (result == 0) result = CPROJ_ask_curves(feature, &projected);
        for (tag_t c : result == 0 ? projected : std::vector<tag_t>{}) {
            tag_t f = 0, first = 0, second = 0;
            if (CPROJ_ask_proj_curve_parents(c, &f, &first, &second) != 0) continue;
            const double angle = die_largest_angle(c, second, d);
            if (!(angle > check)) continue;
            rc_curves.push_back(c);
            rc_faces.push_back(second);
            rc_trims.push_back(first);
            rc_angles.push_back(angle);
        }
        // The projection goes: reported curves stay as plain curves.
        if (feature) {
            CPROJ_remove_parms(feature);
            for (tag_t c : projected)
                if (std::find(rc_curves.begin(), rc_curves.end(), c) == rc_curves.end() && TAG_ask_pointer_of_tag(c))
                    UPDATE_log_entity_to_delete(c);
            UPDATE_do_update();
        }
    } catch (const std::exception& e) {
        result = ZY_SECTION_FAIL(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
        rc_curves.clear();
    }
    // The trim curves are visible again, whatever came of the check.
    for (int i = 0; i < trim_count; ++i)
        if (trim[i] && TAG_ask_pointer_of_tag(trim[i])) {
            try {
                ES_write_blank_status(trim[i], 0);
            } catch (const std::exception&) {
            }
        }
    if (result != 0 || rc_curves.empty()) return result;
    *curves = smd::hand_out(rc_curves);
    *faces_of = smd::hand_out(rc_faces);
    *trims_of = smd::hand_out(rc_trims);
    *angles = static_cast<double*>(SM_alloc(sizeof(double) * rc_angles.size()));
    std::memcpy(*angles, rc_angles.data(), sizeof(double) * rc_angles.size());
    *count = int(rc_curves.size());
    return 0;
}
