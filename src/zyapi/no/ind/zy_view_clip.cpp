// Clipping a program's points, arcs and polylines to a member view's
// break-line boundary through the display's clipping sessions.
#include <cmath>
#include <cstring>
#include <vector>

#include "host/display/view_clip.h"
#include "host/display/view_ops.h"
#include "host/drafting/drafting.h"
#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_sys.h"
#include "zy_view.h"

namespace {

constexpr double kClipPointMax = 1e8;
constexpr double kClipMinRadius = 0.005;

// What one clip call gives: the display's status and its pieces, converted.
struct ClipPiece {
    int kind;
    double point[3];
    double* points;  // polylines: handed on to the caller or freed
    int n_points;
    ZY_VIEW_arc_t arc;
};

// The pieces' point arrays that no caller took.
void clip_free_pieces(std::vector<ClipPiece>* pieces) {
    for (ClipPiece& p : *pieces)
        if (p.points) SM_free(p.points);
    pieces->clear();
}

int clip_session_checks(tag_t view, const void* session) {
    if (!session) return 1170036;
    if (view == NULL_TAG) return 1105004;
    if (int rc = ZY_VIEW__verify(2)) return rc;
    if (!DSS_PRIM_is_valid_zy_data(session, view)) return 1170035;
    return 0;
}

bool clip_finite3(const double* p) { return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]); }

// The clip routine: `kind` DSS_PRIM_point, _polyline or _arc with its
// geometry; the status is written from step 2 on.
int clip_run(tag_t view, void* session, int kind, const double* point, const ZY_VIEW_polyline_t* polyline,
             const ZY_VIEW_arc_t* arc, std::vector<ClipPiece>* out, int* status) {
    if (int rc = clip_session_checks(view, session)) return rc;
    *status = 0;
    int count = 0;
    DSS_PRIM_info_s info{nullptr};
    int result = 0;
    switch (kind) {
        case DSS_PRIM_point:
            for (int i = 0; i < 3; ++i)
                if (!(std::fabs(point[i]) <= kClipPointMax)) return 1170032;
            result = DSS_PRIM_clip_point(session, point, &count, &info);
            break;
        case DSS_PRIM_polyline:
            if (!polyline || !polyline->points || polyline->num_points < 2) return 1170030;
            for (int i = 0; i < polyline->num_points; ++i)
                if (!clip_finite3(polyline->points + 3 * i)) return 1170030;
            result = DSS_PRIM_clip_polyline(session, polyline->num_points - 1, polyline->points, &count, &info);
            break;
        case DSS_PRIM_arc:
            if (!arc) return 1170028;
            if (!clip_finite3(arc->center)) return 1170027;
            if (!(arc->radius > kClipMinRadius) || !std::isfinite(arc->radius)) return 1170028;
            if (!(arc->end_angle > arc->start_angle) || !(arc->start_angle >= 0) || !(arc->end_angle >= 0) ||
                !std::isfinite(arc->end_angle))
                return 1170029;
            result = DSS_PRIM_clip_arc(session, arc->center, arc->radius, arc->start_angle, arc->end_angle, &count,
                                       &info);
            break;
        default:
            return 1170026;
    }
    if (result >= DSS_PRIM_failed) {
        *status = 0;
        return 1170034;
    }
    *status = result;
    if (result == DSS_PRIM_clipped) {
        for (int i = 0; i < count; ++i) {
            const DSS_PRIM_piece_s& d = info.pieces[i];
            ClipPiece p{};
            p.kind = d.kind;
            if (d.kind == DSS_PRIM_point) {
                std::memcpy(p.point, d.point, sizeof p.point);
            } else if (d.kind == DSS_PRIM_polyline) {
                p.points = d.points;
                p.n_points = d.segments + 1;
            } else if (d.kind == DSS_PRIM_arc) {
                std::memcpy(p.arc.center, d.center, sizeof p.arc.center);
                p.arc.radius = d.radius;
                p.arc.start_angle = d.start;
                p.arc.end_angle = d.end;
            } else {
                ZY_print_syslog("Unknown curve type found!", 0);
                continue;
            }
            out->push_back(p);
        }
    } else if (info.pieces) {
        for (int i = 0; i < count; ++i)
            if (info.pieces[i].kind == DSS_PRIM_polyline && info.pieces[i].points) SM_free(info.pieces[i].points);
    }
    return 0;
}

}  // namespace

ZY_API(cpe) ZY_NO_WRAPPER int ZY_VIEW_begin_view_clipping(zy_tag_t view, void** session) {
    ZY_CLAIM("ZY_VIEW_begin_view_clipping");
    ZY_TRY {
        if (!session) return 1170036;
        if (view == NULL_TAG) return 1105004;
        if (int rc = ZY_VIEW__verify(2)) return rc;
        if (!VIEW_is_drafting_member(view)) return 1105004;
        if (!VIEW_is_boundary_defined(view)) return 1170033;
        if (DSS_PRIM_manual_clipping_needed()) return 1170034;
        void* record = SM_alloc_persistent(DSS_PRIM_record_size);
        *session = record;
        DSS_PRIM_init_clip_for_zy(record, view);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_VIEW_end_view_clipping(void* session, zy_tag_t view) {
    ZY_CLAIM("ZY_VIEW_end_view_clipping");
    ZY_TRY {
        if (int rc = clip_session_checks(view, session)) return rc;
        DSS_PRIM_end_clip_for_zy(session, view);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_VIEW_clip_point_to_view(zy_tag_t view, void* session, const double point[3],
                                                         int* status) {
    ZY_CLAIM("ZY_VIEW_clip_point_to_view");
    ZY_TRY {
        if (int rc = clip_session_checks(view, session)) return rc;
        ZY_CHECK_ARG(point != nullptr, 3);
        ZY_CHECK_ARG(status != nullptr, 4);
        std::vector<ClipPiece> pieces;
        int rc = clip_run(view, session, DSS_PRIM_point, point, nullptr, nullptr, &pieces, status);
        clip_free_pieces(&pieces);
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_VIEW_clip_arc_to_view(zy_tag_t view, void* session, const ZY_VIEW_arc_t* arc,
                                                       ZY_VIEW_arc_t** arcs, int* n_arcs, int* status) {
    ZY_CLAIM("ZY_VIEW_clip_arc_to_view");
    ZY_CHECK_ARG(arcs != nullptr, 4);
    ZY_CHECK_ARG(n_arcs != nullptr, 5);
    ZY_CHECK_ARG(status != nullptr, 6);
    *arcs = nullptr;
    *n_arcs = 0;
    std::vector<ClipPiece> pieces;
    ZY_TRY {
        int rc = clip_run(view, session, DSS_PRIM_arc, nullptr, nullptr, arc, &pieces, status);
        std::vector<ZY_VIEW_arc_t> kept;
        for (const ClipPiece& p : pieces)
            if (p.kind == DSS_PRIM_arc) kept.push_back(p.arc);
        clip_free_pieces(&pieces);
        if (rc != 0 || *status != DSS_PRIM_clipped || kept.empty()) {
            *status = 0;
            return rc;
        }
        *arcs = static_cast<ZY_VIEW_arc_t*>(SM_alloc_persistent(kept.size() * sizeof(ZY_VIEW_arc_t)));
        std::memcpy(*arcs, kept.data(), kept.size() * sizeof(ZY_VIEW_arc_t));
        *n_arcs = static_cast<int>(kept.size());
        return 0;
    }
    catch (const std::exception& e) {
        clip_free_pieces(&pieces);
        *status = 0;
        return ZY_SECTION_FAIL(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
    }
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_VIEW_clip_polyline_to_view(zy_tag_t view, void* session,
                                                            const ZY_VIEW_polyline_t* polyline,
                                                            ZY_VIEW_polyline_t** polylines, int* n_polylines,
                                                            int* status) {
    ZY_CLAIM("ZY_VIEW_clip_polyline_to_view");
    ZY_CHECK_ARG(polylines != nullptr, 4);
    ZY_CHECK_ARG(n_polylines != nullptr, 5);
    ZY_CHECK_ARG(status != nullptr, 6);
    *polylines = nullptr;
    *n_polylines = 0;
    // Reused from call to call (emptied on every way out).
    static thread_local std::vector<ClipPiece> pieces;
    pieces.clear();
    ZY_TRY {
        int rc = clip_run(view, session, DSS_PRIM_polyline, nullptr, polyline, nullptr, &pieces, status);
        size_t n = 0;
        for (const ClipPiece& p : pieces) n += p.kind == DSS_PRIM_polyline;
        if (rc != 0 || *status != DSS_PRIM_clipped || n == 0) {
            clip_free_pieces(&pieces);
            *status = 0;
            return rc;
        }
        auto* out = static_cast<ZY_VIEW_polyline_t*>(SM_alloc_persistent(n * sizeof(ZY_VIEW_polyline_t)));
        size_t k = 0;
        for (ClipPiece& p : pieces) {
            if (p.kind != DSS_PRIM_polyline) continue;
            out[k].points = p.points;
            out[k].num_points = p.n_points;
            p.points = nullptr;  // the caller's now
            ++k;
        }
        clip_free_pieces(&pieces);
        *polylines = out;
        *n_polylines = static_cast<int>(n);
        return 0;
    }
    catch (const std::exception& e) {
        clip_free_pieces(&pieces);
        *status = 0;
        return ZY_SECTION_FAIL(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
    }
}
