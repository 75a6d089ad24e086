// Silhouettes, shadow curves, shadow outlines and simplified curves of a
// view or a chain.
#include <cmath>
#include <vector>

#include "host/curve/curve.h"
#include "host/curve/shadow.h"
#include "host/disp/disp.h"
#include "host/display/view_camera.h"
#include "host/display/view_store.h"
#include "host/kernel/line_arc_fit.h"
#include "host/kernel/special1_silhouette.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/topo/topo.h"
#include "host/undo/under_mark.h"
#include "zy_curve.h"
#include "zy_frame.h"

namespace {

constexpr int kShadowNotLive = 875008, kShadowNotSolid = 875033, kShadowNoWorkPart = 875455,
              kShadowNoRootPart = 875456, kShadowOtherPart = 875457, kShadowInContext = 770004,
              kSimplifyNoCurves = 875302, kSimplifyTolerance = 875036, kSimplifyFailed = 875051;

// Working in context: the work part is not the displayed part.
bool shadow_in_context() { return CONTEXT_ask_work_part() != CONTEXT_ask_root_part(); }

// The checks of a solid: live (875008), a solid body (875033).  The test
// is the class: faces, edges, points and other objects are refused.
int shadow_check_solid(zy_tag_t solid) {
    const TRX::OM::Object* o = solid ? TAG_ask_pointer_of_tag(solid) : nullptr;
    if (!o) return kShadowNotLive;
    return OM_cast<TRX::SolidBody>(o) ? 0 : kShadowNotSolid;
}

// A live model view of `part` (875008 for anything else).
int shadow_check_view(zy_tag_t view, tag_t part) {
    const auto* v = view ? OM_cast<TRX::DISPLAY::View>(TAG_ask_pointer_of_tag(view)) : nullptr;
    return v && v->view_type == VIEW_type_model && v->OwningPart() == part ? 0 : kShadowNotLive;
}

tag_t* shadow_tags_out(const std::vector<tag_t>& tags) {
    if (tags.empty()) return nullptr;
    auto* out = static_cast<tag_t*>(SM_alloc(tags.size() * sizeof(tag_t)));
    std::copy(tags.begin(), tags.end(), out);
    return out;
}

// The checks and the kernel shadow curves of the shadow exports.
int shadow_kernel_curves(int num_solids, const zy_tag_t* solids, zy_tag_t view, std::vector<KN::Curve>* out) {
    if (shadow_in_context()) return kShadowInContext;
    if (num_solids > 0 && !solids) return ZY_ERR_ARG_2;
    std::vector<tag_t> bodies;
    for (int i = 0; i < num_solids; ++i) {
        if (const int rc = shadow_check_solid(solids[i])) return rc;
        bodies.push_back(solids[i]);
    }
    if (const int rc = shadow_check_view(view, CONTEXT_ask_work_part())) return rc;
    double d[3], eye[3];
    bool perspective = false;
    SHADOW_ask_view(view, d, &perspective, eye);
    *out = SHADOW_curves(SHADOW_shown_bodies(bodies), d);
    return 0;
}

}  // namespace

ZY_API(cpe) int ZY_CURVE_create_silhouette(zy_tag_t solid, zy_tag_t view, int* num_curves, zy_tag_t** curves) {
    ZY_TRACE("ZY_CURVE_create_silhouette");
    if (num_curves) *num_curves = 0;
    if (curves) *curves = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_curves != nullptr, 3);
    ZY_CHECK_ARG(curves != nullptr, 4);
    ZY_TRY {
        if (!CONTEXT_ask_root_part()) return kShadowNoRootPart;
        if (!CONTEXT_ask_work_part()) return kShadowNoWorkPart;
        const TRX::OM::Object* o = solid ? TAG_ask_pointer_of_tag(solid) : nullptr;
        if (!o || !view || !TAG_ask_pointer_of_tag(view)) return kShadowNotLive;
        if (shadow_in_context() && o->OwningPart() != CONTEXT_ask_work_part()) return kShadowOtherPart;
        if (const int rc = shadow_check_solid(solid)) return rc;
        if (const int rc = shadow_check_view(view, o->OwningPart())) return rc;
        const std::vector<tag_t> made = UNDO_run_under_invisible_mark(
            [&] { return SHADOW_make_curves(SHADOW_silhouette(solid, view), view); });
        *curves = shadow_tags_out(made);
        *num_curves = static_cast<int>(made.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(c) int ZY_CURVE_create_shadow_curves(int num_solids, const zy_tag_t* solids, zy_tag_t view, int* num_curves,
                                            zy_tag_t** curves) {
    ZY_TRACE("ZY_CURVE_create_shadow_curves");
    if (num_curves) *num_curves = 0;
    if (curves) *curves = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_curves != nullptr, 4);
    ZY_CHECK_ARG(curves != nullptr, 5);
    ZY_TRY {
        std::vector<tag_t> made;
        const int rc = UNDO_run_all_or_nothing(
            [&] {
                std::vector<KN::Curve> shadow;
                if (const int code = shadow_kernel_curves(num_solids, solids, view, &shadow)) return code;
                made = SHADOW_make_curves(shadow, view);
                return 0;
            },
            1);
        if (rc) return rc;
        *curves = shadow_tags_out(made);
        *num_curves = static_cast<int>(made.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_create_shadow_outline(int num_solids, const zy_tag_t* solids, zy_tag_t view, int* num_loops,
                                               int** counts, zy_tag_t*** loops, const double direction[3]) {
    ZY_TRACE("ZY_CURVE_create_shadow_outline");
    if (num_loops) *num_loops = 0;
    if (counts) *counts = nullptr;
    if (loops) *loops = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_loops != nullptr, 4);
    ZY_CHECK_ARG(counts != nullptr, 5);
    ZY_CHECK_ARG(loops != nullptr, 6);
    ZY_TRY {
        std::vector<std::vector<tag_t>> made;
        const int rc = UNDO_run_all_or_nothing(
            [&] {
                std::vector<KN::Curve> shadow;
                if (const int code = shadow_kernel_curves(num_solids, solids, view, &shadow)) return code;
                // The view plane: through the view's centre, square to the view.
                double m[9], t[3], centre[3];
                VIEW_ask_matrix(view, m);
                VIEW_ask_origin(view, t);
                for (int k = 0; k < 3; ++k) centre[k] = -(m[k] * t[0] + m[3 + k] * t[1] + m[6 + k] * t[2]);
                const double* normal = m + 6;
                const double* along = direction ? direction : normal;
                const double dot = along[0] * normal[0] + along[1] * normal[1] + along[2] * normal[2];
                const double size = std::sqrt(along[0] * along[0] + along[1] * along[1] + along[2] * along[2]);
                if (!std::isfinite(size) || !(std::fabs(dot) > 1e-9 * size)) return ZY_ERR_ARG_7;
                std::vector<KN::Curve> flat;
                for (const KN::Curve& c : shadow) {
                    // A piece that runs along the projection projects to a point.
                    double e[6];
                    const KN::Range r = KN::ask_range(c);
                    KN::evaluate(c, 0.5 * (r.start + r.end), 1, e);
                    const double cross[3] = {e[4] * along[2] - e[5] * along[1], e[5] * along[0] - e[3] * along[2],
                                             e[3] * along[1] - e[4] * along[0]};
                    const double tl = std::sqrt(e[3] * e[3] + e[4] * e[4] + e[5] * e[5]);
                    if (std::sqrt(cross[0] * cross[0] + cross[1] * cross[1] + cross[2] * cross[2]) <= 1e-9 * tl * size)
                        continue;
                    flat.push_back(KN::project_on_plane_along(c, centre, normal, along));
                }
                int closed = 0;
                const auto groups = SHADOW_make_loops(flat, 1e-6, &closed);
                const std::vector<tag_t> tags = SHADOW_make_curves(flat, NULL_TAG);
                for (const auto& g : groups) {
                    std::vector<tag_t> loop;
                    for (int i : g) loop.push_back(tags[static_cast<size_t>(i)]);
                    made.push_back(loop);
                }
                return 0;
            },
            1);
        if (rc) return rc;
        if (!made.empty()) {
            *counts = static_cast<int*>(SM_alloc(made.size() * sizeof(int)));
            *loops = static_cast<zy_tag_t**>(SM_alloc(made.size() * sizeof(zy_tag_t*)));
            for (size_t i = 0; i < made.size(); ++i) {
                (*counts)[i] = static_cast<int>(made[i].size());
                (*loops)[i] = shadow_tags_out(made[i]);
            }
        }
        *num_loops = static_cast<int>(made.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_create_simplified_curve(int num_curves, const zy_tag_t* curves, double tolerance,
                                                 int* num_new, zy_tag_t** new_curves) {
    ZY_TRACE("ZY_CURVE_create_simplified_curve");
    if (num_new) *num_new = 0;
    if (new_curves) *new_curves = nullptr;
    ZY_CHECK_INIT();
    ZY_TRY {
        if (num_curves < 1) return kSimplifyNoCurves;
        if (!(tolerance > 0) || !std::isfinite(tolerance)) return kSimplifyTolerance;
        if (!curves) return ZY_ERR_ARG_2;
        if (!num_new) return ZY_ERR_ARG_4;
        if (!new_curves) return ZY_ERR_ARG_5;
        // Curves are used as they are; an edge through its curve (no
        // temporary object is made).
        std::vector<KN::Curve> chain;
        for (int i = 0; i < num_curves; ++i) {
            const TRX::OM::Object* o = curves[i] ? TAG_ask_pointer_of_tag(curves[i]) : nullptr;
            TOPO_entity e;
            if (o && TOPO_ask_edge(curves[i], &e))
                chain.push_back(KN::edge_curve(e.topology, e.index));
            else if (o && !OM_cast<TRX::SolidFace>(o) && !OM_cast<TRX::SolidBody>(o) && CURVE_has_kernel_curve(curves[i]))
                chain.push_back(CURVE_ask_kernel_curve(curves[i]));
            else
                return kShadowNotSolid;
        }
        const std::vector<KN::Curve> simple = KN::simplify(chain, tolerance);
        if (simple.empty()) return kSimplifyFailed;
        const std::vector<tag_t> made =
            UNDO_run_under_invisible_mark([&] { return SHADOW_make_curves(simple, NULL_TAG); });
        *new_curves = shadow_tags_out(made);
        *num_new = static_cast<int>(made.size());
        return 0;
    }
    ZY_CATCH;
}
