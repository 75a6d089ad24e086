// Section views: a section line and the view it drives made together, for
// simple, stepped, half, revolved and unfolded lines and pictorial ones,
// under one visible mark.
#include <cmath>
#include <vector>

#include "host/display/display.h"
#include "host/display/view_camera.h"
#include "host/drafting/drafting.h"
#include "host/drafting/section.h"
#include "host/math/math.h"
#include "host/rm/rm.h"
#include "zy_draw_internal.h"
#include "zy_draw_sx.h"
#include "zy_drf_internal.h"
#include "zy_frame.h"

namespace {

const char* sxview_file() { return zy::source_name(__FILE__); }

[[noreturn]] void sxview_raise(int line, int code, const char* message) {
    ERROR_raise(sxview_file(), line, code, "%s", message);
}

constexpr double kSxviewMinScale = 1e-10;
constexpr double kSxviewUnit = 1.0000000001;
constexpr int kSxviewMaxSegments = 99;
constexpr int kSxviewMaxCuts = 49;
constexpr int kSxviewSheetType = 10;
constexpr int kSxviewDetailType = 6;
constexpr int kSxviewSectionType = 0;

// The host's length tolerance.
constexpr double kSxviewLengthTolerance = 1e-4;

// The pictorial directions: both of some length, the arrow not along the
// parent's viewing direction and square to the step.
void sxview_pictorial_directions(tag_t parent, const double step[3], const double arrow[3]) {
    const double t = kSxviewLengthTolerance;
    for (const double* v : {arrow, step}) {
        const double len2 = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
        if (!(len2 > t * t) || !std::isfinite(len2)) sxview_raise(__LINE__, 1405063, "Input vector is zero.");
    }
    double rows[9];
    // (A parent that is no view is refused by the checks after these.)
    if (RM_ask_entity_type(parent) != zy::draw::kViewType) return;
    DSS_VIEW_ask_3x3(parent, rows);
    if (VEC3_is_parallel(arrow, rows + 6, t))
        sxview_raise(__LINE__, 1405025, "Arrow Direction Vector cannot be parallel to the view direction.");
    if (!VEC3_is_perpendicular(arrow, step, t))
        sxview_raise(__LINE__, 1405025, "Arrow Direction Vector is not perpendicular to Cut Direction Vector.");
}

// The checks every creator shares, in their order.
void sxview_validate(tag_t drawing, double scale, const double step[3], const double arrow[3], tag_t parent,
                     int count, const double ref[2], bool pictorial = false) {
    if (drawing == 0) sxview_raise(__LINE__, 1405045, "Input drawing tag is a null tag.");
    if (parent == 0) sxview_raise(__LINE__, 1405045, "Input parent view tag is a null tag.");
    if (RM_ask_entity_type(drawing) != zy::draw::kDrawingType) sxview_raise(__LINE__, 1405022, "Input tag is not a drawing.");
    tag_t current = 0;
    dsp800(&current);
    if (drawing != current) sxview_raise(__LINE__, 1405038, "Input drawing tag is not current drawing.");
    // Not below the smallest scale (and a number).
    if (!(scale >= kSxviewMinScale) || !std::isfinite(scale))
        sxview_raise(__LINE__, 1405023, "The view scale must be greater than 0.");
    if (pictorial) sxview_pictorial_directions(parent, step, arrow);
    for (int i = 0; i < 3 && !pictorial; ++i) {
        if (!(std::fabs(step[i]) <= kSxviewUnit))
            sxview_raise(__LINE__, 1405024, "Step direction vector is not unitized.");
        if (!(std::fabs(arrow[i]) <= kSxviewUnit))
            sxview_raise(__LINE__, 1405025, "Arrow direction vector is not unitized.");
    }
    if (RM_ask_entity_type(parent) != zy::draw::kViewType)
        sxview_raise(__LINE__, 1405026, "Section view parent tag is not a view.");
    if (!VIEW_is_drafting_member(parent))
        sxview_raise(__LINE__, 1405026, "Section view parent tag is not a drafting member view.");
    switch (VIEW_ask_type(parent)) {
        case kSxviewSheetType: sxview_raise(__LINE__, 1405040, "Section view parent tag cannot be a drawing view.");
        case kSxviewDetailType:
            if (!SX_is_candidate_for_parent(parent))
                sxview_raise(__LINE__, 1405041,
                             "Section view parent tag cannot be a detail of revolved or unfolded section view.");
            break;
        case kSxviewSectionType:
            if (!SX_is_candidate_for_parent(parent))
                sxview_raise(__LINE__, 1405042, "Section view parent tag cannot be a revolved or unfolded section view.");
            break;
        default: break;
    }
    if (count < 1 || count > kSxviewMaxSegments)
        sxview_raise(__LINE__, 1405020, "Too many or too few section segments input.");
    if (!std::isfinite(ref[0]) || !std::isfinite(ref[1]) || !DWG_is_point_on_dwg(drawing, ref))
        sxview_raise(__LINE__, 1405011, "Object drawing position is not on drawing.");
}

// One segment checked and converted.
void sxview_add(SX_creation_s* d, int kind, const ZY_DRF_object_s* point) {
    if (!point) sxview_raise(__LINE__, 1405007, "Object tag is null.");
    ZY_DRAW__check_point_assoc(point);
    ANN_ASSOC_object_s host;
    ZY_DRAW__point_assoc_to_host(d->drawing, d->parent, point, &host);
    d->kinds.push_back(kind);
    d->points.push_back(host);
}

// The road every creator runs: a visible mark without a label, the checks,
// the creation, the mark deleted; a failure rolls back to the mark.
template <class F>
int sxview_under_mark(zy_tag_t* section_view, F body) {
    return zy::draw::under_qv_mark(sxview_file(), nullptr, false, body, [&] { *section_view = 0; });
}

// The crosshatch preparation, then `before_create` (what is converted
// after it), then the creation.
template <class F>
void sxview_finish(SX_creation_s* d, zy_tag_t* section_view, F before_create) {
    double matrix[9];
    zy::drf::create_drf_init(25, 6, matrix);
    before_create();
    *section_view = SX_create_sxline_and_sxview(*d);
}
void sxview_finish(SX_creation_s* d, zy_tag_t* section_view) {
    sxview_finish(d, section_view, [] {});
}

SX_creation_s sxview_data(int kind, tag_t drawing, double scale, const double step[3], const double arrow[3],
                          tag_t parent, const double ref[2]) {
    SX_creation_s d;
    d.kind = kind;
    d.drawing = drawing;
    d.scale = scale;
    for (int i = 0; i < 3; ++i) {
        d.step[i] = step[i];
        d.arrow[i] = arrow[i];
    }
    d.parent = parent;
    d.ref[0] = ref[0];
    d.ref[1] = ref[1];
    return d;
}

// What every creator but the pictorial one runs under its mark: the shared
// checks, the output cleared, the line's own segments (`segments(&data)`),
// the crosshatch preparation, `before_create`, the creation.
template <class Segments, class Before>
int sxview_create(int kind, tag_t drawing, double scale, const double* step, const double* arrow, tag_t parent,
                  int count, const double* ref, zy_tag_t* section_view, Segments segments, Before before_create) {
    return sxview_under_mark(section_view, [&] {
        sxview_validate(drawing, scale, step, arrow, parent, count, ref);
        *section_view = 0;
        SX_creation_s d = sxview_data(kind, drawing, scale, step, arrow, parent, ref);
        segments(&d);
        sxview_finish(&d, section_view, [&] { before_create(&d); });
    });
}
template <class Segments>
int sxview_create(int kind, tag_t drawing, double scale, const double* step, const double* arrow, tag_t parent,
                  int count, const double* ref, zy_tag_t* section_view, Segments segments) {
    return sxview_create(kind, drawing, scale, step, arrow, parent, count, ref, section_view, segments,
                         [](SX_creation_s*) {});
}

// Segments of a line in order: a count of `least` to 99, each kind
// checked (cuts counted; arrows and, where `bends`, bends accepted), then
// `each(index, segment)`, then its point checked and converted; at most
// 49 cuts.  Returns the number of cuts.
template <class F>
int sxview_segments(SX_creation_s* d, int count, int least, const ZY_DRAW_sxseg_s* segments, bool bends,
                    const char* wrong_kind, F each) {
    if (count < least || count > kSxviewMaxSegments)
        sxview_raise(__LINE__, 1405020, "Too many or too few section segments input.");
    int cuts = 0;
    for (int i = 0; i < count; ++i) {
        const int kind = segments[i].sxseg_type;
        if (kind == SX_cut)
            ++cuts;
        else if (kind != SX_arrow && (!bends || kind != SX_bend))
            sxview_raise(__LINE__, 1405005, wrong_kind);
        each(i, segments[i]);
        sxview_add(d, kind, segments[i].point);
    }
    if (cuts > kSxviewMaxCuts) sxview_raise(__LINE__, 1405044, "Only 49 cut segments allowed in a section line.");
    return cuts;
}

const char* const kSxviewCutArrowBend = "Section line segment must be a cut, arrow or bend.";

// Segments of a stepped line: cuts, arrows and bends, two to 49 cuts.
void sxview_stepped_segments(SX_creation_s* d, int count, const ZY_DRAW_sxseg_s* segments) {
    if (sxview_segments(d, count, 2, segments, true, kSxviewCutArrowBend, [](int, const ZY_DRAW_sxseg_s&) {}) < 2)
        sxview_raise(__LINE__, 1405035, "At least two cut segments must be defined for a stepped section line.");
}

// Segments of a revolved line: cuts, arrows and bends, a cut in leg 1 and
// (when there is one) in leg 2.
void sxview_revolved_segments(SX_creation_s* d, int count, int leg1, const ZY_DRF_object_s* rotation,
                              const ZY_DRAW_sxseg_s* segments) {
    if (count < 1 || count > kSxviewMaxSegments)
        sxview_raise(__LINE__, 1405020, "Too many or too few section segments input.");
    if (leg1 < 1 || leg1 > count) sxview_raise(__LINE__, 1405021, "Too many or too few section segments in leg1 input.");
    ZY_DRAW__check_point_assoc(rotation);
    bool cut1 = false, cut2 = false;
    sxview_segments(d, count, 1, segments, true, kSxviewCutArrowBend, [&](int i, const ZY_DRAW_sxseg_s& s) {
        if (s.sxseg_type == SX_cut) (i < leg1 ? cut1 : cut2) = true;
    });
    if (!cut1) sxview_raise(__LINE__, 1405036, "No cut segment is defined for leg1.");
    if (leg1 < count && !cut2) sxview_raise(__LINE__, 1405037, "No cut segment is defined for leg2.");
    d->leg1 = leg1;
}

// Segments of an unfolded line: cuts and arrows with their angles (taken
// as given; only a number that is none is refused), at least one cut.
void sxview_unfolded_segments(SX_creation_s* d, int count, const ZY_DRAW_sxseg_s* segments) {
    const int cuts = sxview_segments(d, count, 1, segments, false, "Section line segment must be a cut or arrow.",
                                     [&](int, const ZY_DRAW_sxseg_s& s) {
                                         if (!std::isfinite(s.angle))
                                             sxview_raise(__LINE__, 1405001,
                                                          "Input sxseg angle is not within range of -180 to 180 degrees.");
                                         d->angles.push_back(s.angle);
                                     });
    if (cuts < 1)
        sxview_raise(__LINE__, 1405035, "At least one cut segment must be defined for an unfolded section line.");
}

}  // namespace

ZY_API(cpe) int ZY_DRAW_create_simple_sxview(zy_tag_t drawing, double scale, double step_dir[3], double arrow_dir[3],
                                              zy_tag_t parent, ZY_DRF_object_s* cut_point, double ref_point[2],
                                              zy_tag_t* section_view) {
    ZY_TRACE("ZY_DRAW_create_simple_sxview");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(step_dir != nullptr, 3);
    ZY_CHECK_ARG(arrow_dir != nullptr, 4);
    ZY_CHECK_ARG(cut_point != nullptr, 6);
    ZY_CHECK_ARG(ref_point != nullptr, 7);
    ZY_CHECK_ARG(section_view != nullptr, 8);
    return sxview_create(SX_simple, drawing, scale, step_dir, arrow_dir, parent, 1, ref_point, section_view,
                         [&](SX_creation_s* d) { sxview_add(d, SX_cut, cut_point); });
}

ZY_API(cpe) int ZY_DRAW_create_stepped_sxview(zy_tag_t drawing, double scale, double step_dir[3], double arrow_dir[3],
                                               zy_tag_t parent, int num_segments, ZY_DRAW_sxseg_s* segments,
                                               double ref_point[2], zy_tag_t* section_view) {
    ZY_TRACE("ZY_DRAW_create_stepped_sxview");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(step_dir != nullptr, 3);
    ZY_CHECK_ARG(arrow_dir != nullptr, 4);
    ZY_CHECK_ARG(segments != nullptr, 7);
    ZY_CHECK_ARG(ref_point != nullptr, 8);
    ZY_CHECK_ARG(section_view != nullptr, 9);
    return sxview_create(SX_stepped, drawing, scale, step_dir, arrow_dir, parent, num_segments, ref_point,
                         section_view, [&](SX_creation_s* d) { sxview_stepped_segments(d, num_segments, segments); });
}

ZY_API(cpe) int ZY_DRAW_create_half_sxview(zy_tag_t drawing, double scale, double step_dir[3], double arrow_dir[3],
                                            zy_tag_t parent, int num_segments, ZY_DRF_object_s** points,
                                            double ref_point[2], zy_tag_t* section_view) {
    ZY_TRACE("ZY_DRAW_create_half_sxview");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(step_dir != nullptr, 3);
    ZY_CHECK_ARG(arrow_dir != nullptr, 4);
    ZY_CHECK_ARG(points != nullptr, 7);
    ZY_CHECK_ARG(ref_point != nullptr, 8);
    ZY_CHECK_ARG(section_view != nullptr, 9);
    return sxview_create(SX_half, drawing, scale, step_dir, arrow_dir, parent, num_segments, ref_point, section_view,
                         [&](SX_creation_s* d) {
                             if (num_segments != 2 && num_segments != 3)
                                 sxview_raise(__LINE__, 1405020, "Number of segments must be 2 or 3.");
                             static const int kinds[3] = {SX_bend, SX_cut, SX_arrow};
                             for (int i = 0; i < num_segments; ++i) sxview_add(d, kinds[i], points[i]);
                         });
}

ZY_API(cpe) int ZY_DRAW_create_revolved_sxview(zy_tag_t drawing, double scale, double step_dir[3],
                                                double arrow_dir[3], zy_tag_t parent, ZY_DRF_object_s* rotation_point,
                                                int num_segments, int num_leg1, ZY_DRAW_sxseg_s* segments,
                                                double ref_point[2], zy_tag_t* section_view) {
    ZY_TRACE("ZY_DRAW_create_revolved_sxview");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(step_dir != nullptr, 3);
    ZY_CHECK_ARG(arrow_dir != nullptr, 4);
    ZY_CHECK_ARG(rotation_point != nullptr, 6);
    ZY_CHECK_ARG(segments != nullptr, 9);
    ZY_CHECK_ARG(ref_point != nullptr, 10);
    ZY_CHECK_ARG(section_view != nullptr, 11);
    return sxview_create(
        SX_revolved, drawing, scale, step_dir, arrow_dir, parent, num_segments, ref_point, section_view,
        [&](SX_creation_s* d) { sxview_revolved_segments(d, num_segments, num_leg1, rotation_point, segments); },
        // The rotation point, after the crosshatch preparation.
        [&](SX_creation_s* d) { ZY_DRAW__point_assoc_to_host(drawing, parent, rotation_point, &d->rotation); });
}

ZY_API(cpe) int ZY_DRAW_create_unfolded_sxview(zy_tag_t drawing, double scale, double step_dir[3],
                                                double arrow_dir[3], zy_tag_t parent, int num_segments,
                                                ZY_DRAW_sxseg_s* segments, double ref_point[2],
                                                zy_tag_t* section_view) {
    ZY_TRACE("ZY_DRAW_create_unfolded_sxview");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(step_dir != nullptr, 3);
    ZY_CHECK_ARG(arrow_dir != nullptr, 4);
    ZY_CHECK_ARG(segments != nullptr, 7);
    ZY_CHECK_ARG(ref_point != nullptr, 8);
    ZY_CHECK_ARG(section_view != nullptr, 9);
    return sxview_create(SX_unfolded, drawing, scale, step_dir, arrow_dir, parent, num_segments, ref_point,
                         section_view,
                         [&](SX_creation_s* d) { sxview_unfolded_segments(d, num_segments, segments); });
}

ZY_API(cpe) int ZY_DRAW_create_sxview_from_dmv(zy_tag_t drawing, zy_tag_t parent, int kind, double scale,
                                                double step_dir[3], double arrow_dir[3], int num_segments,
                                                ZY_DRAW_sxseg_s* segments, double ref_point[2], int pictorial_sxview,
                                                zy_tag_t* section_view) {
    ZY_TRACE("ZY_DRAW_create_sxview_from_dmv");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(step_dir != nullptr, 5);
    ZY_CHECK_ARG(arrow_dir != nullptr, 6);
    ZY_CHECK_ARG(segments != nullptr, 8);
    ZY_CHECK_ARG(ref_point != nullptr, 9);
    ZY_CHECK_ARG(section_view != nullptr, 11);
    return sxview_under_mark(section_view, [&] {
        if (kind == SX_revolved || kind == SX_unfolded)
            sxview_raise(__LINE__, 1405002, "Cannot create revolved or unfolded pictorial section line.");
        sxview_validate(drawing, scale, step_dir, arrow_dir, parent, num_segments, ref_point, true);
        *section_view = 0;
        SX_creation_s d = sxview_data(kind, drawing, scale, step_dir, arrow_dir, parent, ref_point);
        d.pictorial = true;
        d.pictorial_sxview = pictorial_sxview != 0;
        int cuts = 0;
        for (int i = 0; i < num_segments; ++i) {
            const int k = segments[i].sxseg_type;
            if (k == SX_cut)
                ++cuts;
            else if (k != SX_arrow && k != SX_bend)
                sxview_raise(__LINE__, 1405005, kSxviewCutArrowBend);
            // Converted without the separate check.
            if (!segments[i].point) sxview_raise(__LINE__, 1405007, "Object tag is null.");
            ANN_ASSOC_object_s host;
            ZY_DRAW__point_assoc_to_host(drawing, parent, segments[i].point, &host);
            d.kinds.push_back(k);
            d.points.push_back(host);
        }
        if (cuts > kSxviewMaxCuts) sxview_raise(__LINE__, 1405044, "Only 49 cut segments allowed in a section line.");
        sxview_finish(&d, section_view);
    });
}
