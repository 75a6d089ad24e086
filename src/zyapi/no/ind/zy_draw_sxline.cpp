// Section lines: the queries of each kind, the segment query, the segment
// and rotation-point edits and the hinge, and the arrow display of a line
// and of the session's defaults.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "host/annot/annot.h"
#include "host/display/view_camera.h"
#include "host/drafting/drafting.h"
#include "host/drafting/section.h"
#include "host/drafting/view_label.h"
#include "host/math/vec3.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "zy_draw_internal.h"
#include "zy_draw_sx.h"
#include "zy_drf_internal.h"
#include "zy_frame.h"

namespace {

const char* sxline_file() { return zy::source_name(__FILE__); }

[[noreturn]] void sxline_raise(int line, int code, const char* message) {
    ERROR_raise(sxline_file(), line, code, "%s", message);
}

constexpr double kSxlineDegree = 0.01745329251994328;
constexpr double kSxlineRadian = 57.295779513082365;
constexpr double kSxlineHalfPi = 1.5707963267948966;

// The line check of every export that takes a line, with the export's
// message for an object that is no line.
void sxline_check(tag_t line, const char* not_a_line) {
    if (line == 0) sxline_raise(__LINE__, 1405045, "Input section line tag is a null tag.");
    if (RM_ask_entity_type(line) != SX_line_type) sxline_raise(__LINE__, 1405003, not_a_line);
}

// The segment check, with the export's message.
void sxline_check_segment(tag_t segment, const char* not_a_segment) {
    if (segment == 0) sxline_raise(__LINE__, 1405045, "Input section segment tag is a null tag.");
    if (RM_ask_entity_type(segment) != SX_segment_type) sxline_raise(__LINE__, 1405014, not_a_segment);
}

const char* const kSxlineNotALine = "Input tag is not a section line.";

// The public kind of a line: subtype 6 a breakout; a kind-1 line of more
// than three segments is stepped, a kind-2 line of three is simple.
int sxline_public_kind(tag_t line) {
    int type = 0, subtype = 0;
    RM_ask_entity_type_and_subtype(line, &type, &subtype);
    if (subtype == SX_breakout_subtype) return ZY_DRAW_sxline_breakout;
    const int kind = SX_ask_kind(line), n = es202n(line);
    if (kind == SX_simple && n > 3) return ZY_DRAW_sxline_stepped;
    if (kind == SX_stepped && n == 3) return ZY_DRAW_sxline_simple;
    return kind;
}

// A query of one kind: the kind test, then the host's query.
template <class Test>
int sxline_query(tag_t line, Test accepts, const char* wrong_kind, double step[3], double arrow[3], zy_tag_t* parent,
                 int* num_views, zy_tag_t** views, int* num_segments, zy_tag_t** segments, int* status) {
    ZY_TRY {
        sxline_check(line, kSxlineNotALine);
        if (!accepts(SX_ask_kind(line), es202n(line))) sxline_raise(__LINE__, 1405002, wrong_kind);
        SX_ask_sxline(line, step, arrow, parent, num_views, views, num_segments, segments, status);
        return 0;
    }
    ZY_CATCH;
}

// The parent view and the drawing of a line, and a point converted into
// the host's association there (its checks first).
struct SxlinePlace {
    tag_t drawing = 0;
    tag_t parent = 0;
};
SxlinePlace sxline_place(tag_t line, bool drawing_first) {
    SxlinePlace p;
    if (drawing_first) {
        p.parent = SX_ask_parent_view_of_sxline(line);
        if (p.parent == 0) sxline_raise(__LINE__, 1405008, "Parent view of the segment's section line is a null tag.");
        p.drawing = DMV_ask_drawing_of_view(p.parent);
    } else {
        p.parent = SX_ask_parent_view_of_sxline(line);
        p.drawing = DMV_ask_drawing_of_view(p.parent);
    }
    return p;
}
ANN_ASSOC_object_s sxline_convert(tag_t line, const ZY_DRF_object_s* point, bool drawing_first) {
    if (!point) sxline_raise(__LINE__, 1405007, "Object tag is null.");
    ZY_DRAW__check_point_assoc(point);
    int scratch = 0;
    zy::drf::check_assoc_modifier(1, 0, point->assoc_type, point->assoc_modifier, &scratch);
    const SxlinePlace p = sxline_place(line, drawing_first);
    ANN_ASSOC_object_s host;
    ZY_DRAW__point_assoc_to_host(p.drawing, p.parent, point, &host);
    return host;
}

// The host's edit; a refusal raised with `code` (0: its own) and `message`.
tag_t sxline_edit(tag_t line, int mode, tag_t segment, const ANN_ASSOC_object_s* point, int leg, double angle,
                  int code, const char* message) {
    tag_t made = 0;
    const int error = SX_edit_sxline(line, mode, segment, point, leg, angle, &made);
    if (error != 0) sxline_raise(__LINE__, code ? code : error, message);
    return made;
}

bool sxline_angle_ok(double angle) { return angle >= -180.0 && angle <= 180.0; }

// --- Arrow display --------------------------------------------------------------

void sxline_check_arrows(const ZY_DRAW_sxline_arrow_s* a, int display) {
    const double limit = -1e-10;
    if (!(a->arrow_size >= limit)) sxline_raise(__LINE__, 1405027, "Input arrow size is invalid.");
    if (!(a->arrow_length >= limit)) sxline_raise(__LINE__, 1405028, "Input arrow total arrow length is invalid.");
    if (!(a->arrow_angle >= limit)) sxline_raise(__LINE__, 1405029, "Input arrow included angle is invalid.");
    if (!(a->arrow_past_part >= limit)) sxline_raise(__LINE__, 1405030, "Input arrow distance past part is invalid.");
    if (!(a->arrow_stub >= limit)) sxline_raise(__LINE__, 1405031, "Input arrow stub length is invalid.");
    // Infinite values are no size either.
    if (!std::isfinite(a->arrow_size)) sxline_raise(__LINE__, 1405027, "Input arrow size is invalid.");
    if (!std::isfinite(a->arrow_length)) sxline_raise(__LINE__, 1405028, "Input arrow total arrow length is invalid.");
    if (!std::isfinite(a->arrow_angle)) sxline_raise(__LINE__, 1405029, "Input arrow included angle is invalid.");
    if (!std::isfinite(a->arrow_past_part)) sxline_raise(__LINE__, 1405030, "Input arrow distance past part is invalid.");
    if (!std::isfinite(a->arrow_stub)) sxline_raise(__LINE__, 1405031, "Input arrow stub length is invalid.");
    if (a->arrowhead_type < 1 || a->arrowhead_type > 5) sxline_raise(__LINE__, 1405032, "Input arrow head type is invalid.");
    if (a->arrowhead_control < 1 || a->arrowhead_control > 3)
        sxline_raise(__LINE__, 1405033, "Input arrow head control is invalid.");
    if (display != 1 && display != 2) sxline_raise(__LINE__, 1405034, "Input sxline display value is invalid.");
}

void sxline_to_host(const ZY_DRAW_sxline_arrow_s& a, int display, SX_lineparms* p) {
    p->arrow_size = a.arrow_size;
    p->arrow_length = a.arrow_length;
    p->arrow_angle = a.arrow_angle * kSxlineDegree;
    p->arrow_past_part = a.arrow_past_part;
    p->arrow_stub = a.arrow_stub;
    p->style = display == 1 ? 1 : a.arrowhead_type + 1;
    static const int flags[3][2] = {{1, 2}, {2, 1}, {1, 1}};
    p->flags[0] = flags[a.arrowhead_control - 1][0];
    p->flags[1] = flags[a.arrowhead_control - 1][1];
    if (display == 2 && a.arrowhead_type >= 3) p->filled = 2;
}

void sxline_from_host(const SX_lineparms& p, ZY_DRAW_sxline_arrow_s* a, int* display) {
    a->arrow_size = p.arrow_size;
    a->arrow_length = p.arrow_length;
    a->arrow_angle = p.arrow_angle * kSxlineRadian;
    a->arrow_past_part = p.arrow_past_part;
    a->arrow_stub = p.arrow_stub;
    *display = p.style > 1 ? 2 : 1;
    a->arrowhead_type = p.style > 1 ? p.style - 1 : 1;
    a->arrowhead_control = p.flags[0] == 1 && p.flags[1] == 2 ? 1 : p.flags[0] == 2 && p.flags[1] == 1 ? 2 : 3;
}

}  // namespace

// --- Queries ------------------------------------------------------------------------------

ZY_API(cpe) int ZY_DRAW_ask_simple_sxline(zy_tag_t sxline, double step_dir[3], double arrow_dir[3], zy_tag_t* parent,
                                           int* num_sxviews, zy_tag_t** sxviews, int* num_segments,
                                           zy_tag_t** segments, ZY_DRAW_sxline_status_t* status) {
    ZY_TRACE("ZY_DRAW_ask_simple_sxline");
    ZY_CHECK_INIT();
    return sxline_query(
        sxline, [](int kind, int n) { return kind == SX_simple || (kind == SX_stepped && n == 3); },
        "Input section line is not a simple section line.", step_dir, arrow_dir, parent, num_sxviews, sxviews,
        num_segments, segments, status);
}

ZY_API(cpe) int ZY_DRAW_ask_stepped_sxline(zy_tag_t sxline, double step_dir[3], double arrow_dir[3], zy_tag_t* parent,
                                            int* num_sxviews, zy_tag_t** sxviews, int* num_segments,
                                            zy_tag_t** segments, ZY_DRAW_sxline_status_t* status) {
    ZY_TRACE("ZY_DRAW_ask_stepped_sxline");
    ZY_CHECK_INIT();
    return sxline_query(
        sxline, [](int kind, int n) { return kind == SX_stepped || (kind == SX_simple && n >= 4); },
        "Input section line is not a stepped section line.", step_dir, arrow_dir, parent, num_sxviews, sxviews,
        num_segments, segments, status);
}

ZY_API(cpe) int ZY_DRAW_ask_half_sxline(zy_tag_t sxline, double step_dir[3], double arrow_dir[3], zy_tag_t* parent,
                                         int* num_sxviews, zy_tag_t** sxviews, int* num_segments, zy_tag_t** segments,
                                         ZY_DRAW_sxline_status_t* status) {
    ZY_TRACE("ZY_DRAW_ask_half_sxline");
    ZY_CHECK_INIT();
    ZY_TRY {
        sxline_check(sxline, kSxlineNotALine);
        if (SX_ask_kind(sxline) != SX_half)
            sxline_raise(__LINE__, 1405002, "Input section line is not a half section line.");
        if (!parent) sxline_raise(__LINE__, 1405045, "Input parent view tag is a null tag.");
        SX_ask_sxline(sxline, step_dir, arrow_dir, parent, num_sxviews, sxviews, num_segments, segments, status);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_ask_unfolded_sxline(zy_tag_t sxline, double step_dir[3], double arrow_dir[3], zy_tag_t* parent,
                                             int* num_sxviews, zy_tag_t** sxviews, int* num_segments,
                                             zy_tag_t** segments, ZY_DRAW_sxline_status_t* status) {
    ZY_TRACE("ZY_DRAW_ask_unfolded_sxline");
    ZY_CHECK_INIT();
    return sxline_query(
        sxline, [](int kind, int) { return kind == SX_unfolded; }, "Input section line is not an unfolded section line.",
        step_dir, arrow_dir, parent, num_sxviews, sxviews, num_segments, segments, status);
}

ZY_API(cpe) int ZY_DRAW_ask_revolved_sxline(zy_tag_t sxline, double step_dir[3], double arrow_dir[3],
                                             zy_tag_t* parent, ZY_DRF_object_s* rotation_point, int* num_sxviews,
                                             zy_tag_t** sxviews, int* num_segments, int* leg1_count,
                                             int* leg2_count, zy_tag_t** segments,
                                             ZY_DRAW_sxline_status_t* status) {
    ZY_TRACE("ZY_DRAW_ask_revolved_sxline");
    ZY_CHECK_INIT();
    ZY_TRY {
        sxline_check(sxline, kSxlineNotALine);
        if (SX_ask_kind(sxline) != SX_revolved)
            sxline_raise(__LINE__, 1405002, "Input section line is not a revolved section line.");
        SX_ask_sxline(sxline, step_dir, arrow_dir, parent, num_sxviews, sxviews, num_segments, segments, status);
        const TRX::DRAFTING::SectionLine* l = SX__line_of_tag(sxline);
        if (rotation_point) {
            ANN_ASSOC_object_s host;
            SX_ask_point_assoc(l->rotation, l->OwningPart(), &host);
            ZY_DRAW__point_assoc_from_host(sxline, &host, rotation_point);
        }
        if (leg1_count) *leg1_count = l->leg1;
        if (leg2_count) *leg2_count = static_cast<int>(l->segments.size()) - l->leg1;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_ask_pictorial_sxline(zy_tag_t sxline, int* kind, double pictorial_dir1[3],
                                              double pictorial_dir2[3], zy_tag_t* parent, int* num_sxviews,
                                              zy_tag_t** sxviews, int* num_segments, zy_tag_t** segments,
                                              bool* pictorial_sxview, ZY_DRAW_sxline_status_t* status) {
    ZY_TRACE("ZY_DRAW_ask_pictorial_sxline");
    ZY_CHECK_INIT();
    ZY_TRY {
        sxline_check(sxline, kSxlineNotALine);
        if (kind) *kind = SX_ask_kind(sxline);
        const TRX::DRAFTING::SectionLine* l = SX__line_of_tag(sxline);
        if (!l->pictorial_cut) sxline_raise(__LINE__, 1405002, "Section line is not a pictorial section line.");
        if (pictorial_sxview) *pictorial_sxview = l->pictorial_sxview;
        SX_ask_sxline(sxline, nullptr, nullptr, parent, num_sxviews, sxviews, num_segments, segments, status);
        if (pictorial_dir1) std::memcpy(pictorial_dir1, l->step, sizeof l->step);
        if (pictorial_dir2) std::memcpy(pictorial_dir2, l->arrow, sizeof l->arrow);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_ask_sxline_type(zy_tag_t sxline, ZY_DRAW_sxline_type_t* kind) {
    ZY_TRACE("ZY_DRAW_ask_sxline_type");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(kind != nullptr, 2);
    ZY_TRY {
        sxline_check(sxline, kSxlineNotALine);
        *kind = static_cast<ZY_DRAW_sxline_type_t>(sxline_public_kind(sxline));
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_ask_sxline_sxseg(zy_tag_t segment, ZY_DRAW_sxseg_info_s* info, zy_tag_t* curve,
                                          ZY_DRF_object_s** point) {
    ZY_TRACE("ZY_DRAW_ask_sxline_sxseg");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(info != nullptr, 2);
    ZY_CHECK_ARG(curve != nullptr, 3);
    ZY_CHECK_ARG(point != nullptr, 4);
    *point = nullptr;
    ZY_DRF_object_s* record = nullptr;
    ZY_TRY {
        if (segment == 0) sxline_raise(__LINE__, 1405045, "Input section segment tag is a null tag.");
        record = static_cast<ZY_DRF_object_s*>(SM_alloc(sizeof(ZY_DRF_object_s)));
        std::memset(record, 0, sizeof *record);
        sxline_check_segment(segment, "Tag is not a section line segment.");
        const TRX::DRAFTING::SectionSegment* s = SX__segment_of_tag(segment);
        const TRX::DRAFTING::SectionLine* l = SX__line_of_tag(s->line);
        const auto at = std::find(l->segments.begin(), l->segments.end(), segment);
        const int number = static_cast<int>(at - l->segments.begin()) + 1;
        info->seg_data[0] = s->kind;
        info->seg_data[1] = number;
        info->seg_data[2] = l->kind == SX_revolved && number > l->leg1 ? 2 : 1;
        info->seg_data[3] = static_cast<int>(l->segments.size());
        *curve = 0;
        info->cut_angle = s->kind == SX_cut ? s->cut_angle : 0.0;
        ANN_ASSOC_object_s host;
        SX_ask_point_assoc_now(s->point, s->OwningPart(), l->parent, &host);
        ZY_DRAW__point_assoc_from_host(s->line, &host, record);
        *point = record;
        return 0;
    } catch (const std::exception& e) {
        // The record is released again: the caller's pointer stays null.
        if (record) SM_free(record);
        *point = nullptr;
        return ZY_SECTION_FAIL(zy::handle_exception(e, sxline_file(), __LINE__, 3));
    }
}

// --- Edits -----------------------------------------------------------------------------------

ZY_API(cpe) int ZY_DRAW_add_sxline_sxseg(zy_tag_t sxline, int sxseg_type, int leg, ZY_DRF_object_s* point,
                                          zy_tag_t* segment) {
    ZY_TRACE("ZY_DRAW_add_sxline_sxseg");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(point != nullptr, 4);
    ZY_CHECK_ARG(segment != nullptr, 5);
    return zy::draw::under_qv_mark(sxline_file(), "QV Open Add section line segment", [&] {
        *segment = 0;
        sxline_check(sxline, "Input is not section line segment.");
        const int kind = SX_ask_kind(sxline);
        if (kind == SX_unfolded)
            sxline_raise(__LINE__, 1405002, "Use ZY_DRAW_add_sxseg to add to an unfolded section line.");
        if (sxseg_type != SX_cut) sxline_raise(__LINE__, 1405005, "Only cut segments can be added to section lines.");
        if (kind == SX_half) sxline_raise(__LINE__, 1405006, "Cannot add segment to half section line.");
        int use_leg = 1;
        if (kind == SX_revolved) {
            const TRX::DRAFTING::SectionLine* l = SX__line_of_tag(sxline);
            const bool second = static_cast<int>(l->segments.size()) != l->leg1;
            if (second) {
                if (leg != 1 && leg != 2) sxline_raise(__LINE__, 1405004, "Section line leg has invalid value.");
                use_leg = leg;
            }
        }
        const ANN_ASSOC_object_s host = sxline_convert(sxline, point, false);
        *segment = sxline_edit(sxline, 1, 0, &host, use_leg, 0.0, 0, "Unable to edit section line.");
        SX_upd_sxviews_after_edit_sxl(sxline);
    });
}

ZY_API(cpe) int ZY_DRAW_add_sxseg(zy_tag_t sxline, ZY_DRAW_sxseg_s* segment, zy_tag_t* new_segment) {
    ZY_TRACE("ZY_DRAW_add_sxseg");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(segment != nullptr, 2);
    ZY_CHECK_ARG(new_segment != nullptr, 3);
    return zy::draw::under_qv_mark(sxline_file(), "QV Open Add section line segment", [&] {
        *new_segment = 0;
        sxline_check(sxline, "Input is not section line segment.");
        const bool unfolded = SX_ask_kind(sxline) == SX_unfolded;
        if (unfolded && !sxline_angle_ok(segment->angle))
            sxline_raise(__LINE__, 1405001, "Input sxseg angle is not within range of -180 to 180 degrees.");
        if (segment->sxseg_type != SX_cut)
            sxline_raise(__LINE__, 1405005, "Only cut segments can be added to section lines.");
        const ANN_ASSOC_object_s host = sxline_convert(sxline, segment->point, false);
        *new_segment = sxline_edit(sxline, 1, 0, &host, 1, unfolded ? segment->angle : 0.0, 0,
                                   "Unable to edit section line.");
        SX_upd_sxviews_after_edit_sxl(sxline);
    });
}

ZY_API(cpe) int ZY_DRAW_delete_sxline_sxseg(zy_tag_t segment) {
    ZY_TRACE("ZY_DRAW_delete_sxline_sxseg");
    ZY_CHECK_INIT();
    return zy::draw::under_qv_mark(sxline_file(), "QV Open Delete section line segment", [&] {
        sxline_check_segment(segment, "Input is not section line segment.");
        const tag_t line = es200s(segment);
        if (SX_ask_kind(line) == SX_half)
            sxline_raise(__LINE__, 1405013, "Cannot delete a segment from a half section line.");
        tag_t made = 0;
        const int error = SX_edit_sxline(line, 2, segment, nullptr, -1, 0.0, &made);
        // Segments out of order after the deletion count as done.
        if (error != 0 && error != SX_ERR_out_of_order) sxline_raise(__LINE__, error, "Cannot delete section segment.");
        SX_upd_sxviews_after_edit_sxl(line);
    });
}

namespace {

void sxline_move(tag_t segment, const ZY_DRF_object_s* point, const double* angle) {
    sxline_check_segment(segment, "Input is not section line segment.");
    const tag_t line = es200s(segment);
    const bool unfolded = SX_ask_kind(line) == SX_unfolded;
    if (angle && unfolded && !sxline_angle_ok(*angle))
        sxline_raise(__LINE__, 1405001, "Input sxseg angle is not within range of -180 to 180 degrees.");
    const ANN_ASSOC_object_s host = sxline_convert(line, point, true);
    tag_t made = 0;
    const int error = SX_edit_sxline(line, 3, segment, &host, -1, angle && unfolded ? *angle : 0.0, &made);
    if (error == SX_ERR_outside_parent)
        sxline_raise(__LINE__, 730029, " Attempted to move half section line outside of parent view's geometry box.");
    if (error == SX_ERR_out_of_order)
        sxline_raise(__LINE__, 730028,
                     " Cannot move section line segment where segments (arrow/cut/bend) would be out of order.");
    if (error != 0) sxline_raise(__LINE__, 730002, " The section line as defined is invalid.");
    SX_upd_sxviews_after_edit_sxl(line);
}

}  // namespace

ZY_API(cpe) int ZY_DRAW_move_sxline_sxseg(zy_tag_t segment, ZY_DRF_object_s* point) {
    ZY_TRACE("ZY_DRAW_move_sxline_sxseg");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(point != nullptr, 2);
    return zy::draw::under_qv_mark(sxline_file(), "QV Open Move section line segment",
                                   [&] { sxline_move(segment, point, nullptr); });
}

ZY_API(cpe) int ZY_DRAW_move_sxseg(zy_tag_t segment, ZY_DRAW_sxseg_s* new_segment) {
    ZY_TRACE("ZY_DRAW_move_sxseg");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(new_segment != nullptr, 2);
    return zy::draw::under_qv_mark(sxline_file(), "QV Open Move section line segment",
                                   [&] { sxline_move(segment, new_segment->point, &new_segment->angle); });
}

ZY_API(cpe) int ZY_DRAW_move_sxline_rotpt(zy_tag_t sxline, ZY_DRF_object_s* point) {
    ZY_TRACE("ZY_DRAW_move_sxline_rotpt");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(point != nullptr, 2);
    return zy::draw::under_qv_mark(sxline_file(), "QV Open Move section line rotation point", [&] {
        sxline_check(sxline, "Input is not section line segment.");
        if (SX_ask_kind(sxline) != SX_revolved)
            sxline_raise(__LINE__, 1405002, "Input section line is not a revolved section line.");
        const ANN_ASSOC_object_s host = sxline_convert(sxline, point, false);
        sxline_edit(sxline, 4, 0, &host, -1, 0.0, 730002,
                    " The rotation point move as defined causes the section line to be invalid.");
        SX_upd_sxviews_after_edit_sxl(sxline);
    });
}

ZY_API(cpe) int ZY_DRAW_redefine_sxline_hinge(zy_tag_t sxline, ZY_DRF_line_object_s* hinge, bool flag) {
    ZY_TRACE("ZY_DRAW_redefine_sxline_hinge");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(hinge != nullptr, 2);
    return zy::draw::under_qv_mark(sxline_file(), "QV Open Set section line hinge", [&] {
        sxline_check(sxline, "Input is not a section line segment.");
        ZY_DRAW__check_line_assoc(hinge);
        const tag_t parent = SX_ask_parent_view_of_sxline(sxline);
        const tag_t drawing = DMV_ask_drawing_of_view(parent);
        ANN_ASSOC_line_object_s host;
        ZY_DRAW__line_assoc_to_host(drawing, parent, hinge, &host);
        double p1[3], p2[3];
        ANN_ASSOC_set_line_and_points(host, parent, p1, p2);
        // The hinge in the parent's plane.
        double v[3] = {p2[0] - p1[0], p2[1] - p1[1], 0};
        const double len = std::sqrt(v[0] * v[0] + v[1] * v[1]);
        if (!(len > 1e-10)) sxline_raise(__LINE__, 1405063, "Hinge line vector as defined has zero length.");
        v[0] /= len;
        v[1] /= len;
        double h[3], g[3];
        SX_ask_hinge_frame(sxline, h, g);
        // The angle from h to g about (0, 0, 1), from 0 to 2 pi.
        double a = std::atan2(h[0] * g[1] - h[1] * g[0], h[0] * g[0] + h[1] * g[1]);
        if (a < 0) a += 2 * 3.14159265358979323846;
        const bool right = std::fabs(a - kSxlineHalfPi) <= 1e-10;
        const double d = TRX::Math::Dot3(h, v);
        double n[3] = {0, 0, 1};
        if ((!flag && !right) || (flag && right)) {
            if (d < 1e-10) n[2] = -1;
        } else if (d >= 1e-10) {
            n[2] = -1;
        }
        double c[3];
        TRX::Math::Cross3(v, n, c);
        const double w[3] = {c[1], -c[0], 0};
        // Into model directions by the parent's rows.
        double rows[9];
        DSS_VIEW_ask_3x3(parent, rows);
        double wm[3], cm[3], vm[3];
        for (int i = 0; i < 3; ++i) {
            wm[i] = rows[i] * w[0] + rows[3 + i] * w[1] + rows[6 + i] * w[2];
            cm[i] = rows[i] * c[0] + rows[3 + i] * c[1] + rows[6 + i] * c[2];
            vm[i] = rows[i] * v[0] + rows[3 + i] * v[1] + rows[6 + i] * v[2];
        }
        SX_set_directions(sxline, wm, cm, vm);
        sxline_edit(sxline, 5, 0, nullptr, -1, 0.0, 730002, " The hinge line as defined is invalid.");
        SX_upd_sxviews_after_edit_sxl(sxline);
    });
}

// --- Arrow display ---------------------------------------------------------------------------

ZY_API(cpe) int ZY_DRAW_ask_sxline_display(zy_tag_t sxline, ZY_DRAW_sxline_arrow_s* arrows, int* display) {
    ZY_TRACE("ZY_DRAW_ask_sxline_display");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(arrows != nullptr, 2);
    ZY_CHECK_ARG(display != nullptr, 3);
    ZY_TRY {
        sxline_check(sxline, kSxlineNotALine);
        int type = 0, subtype = 0;
        RM_ask_entity_type_and_subtype(sxline, &type, &subtype);
        if (subtype == SX_breakout_subtype) sxline_raise(__LINE__, 1405002, "Input tag is a breakout section line.");
        SX_lineparms p;
        SX_get_sxlparms(sxline, &p);
        sxline_from_host(p, arrows, display);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_edit_sxline_display(zy_tag_t sxline, ZY_DRAW_sxline_arrow_s* arrows, int display) {
    ZY_TRACE("ZY_DRAW_edit_sxline_display");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(arrows != nullptr, 2);
    return zy::draw::under_qv_mark(
        sxline_file(), "QV Open Edit section line display", true,
        [&] {
            sxline_check(sxline, kSxlineNotALine);
            sxline_check_arrows(arrows, display);
            SX_lineparms old;
            SX_get_sxlparms(sxline, &old);
            SX_lineparms now = old;
            sxline_to_host(*arrows, display, &now);
            // How much of the line's display must be drawn again.
            int mode = 0;
            if (now.style != old.style || std::fabs(now.arrow_size - old.arrow_size) > 1e-10 ||
                std::fabs(now.arrow_stub - old.arrow_stub) > 1e-10)
                mode = 2;
            if (std::fabs(now.arrow_past_part - old.arrow_past_part) > 1e-10) mode = 1;
            const int flag = old.style == 1 && now.style != 1 ? 1 : 0;
            // Arrowheads of the fourth type come or go: the label of the
            // line's first section view is composed again.
            tag_t labelled = 0;
            bool label_flags[2] = {false, false};
            if (display == 2 && ((old.style == 5) != (arrows->arrowhead_type == 4))) {
                const std::vector<tag_t> views = SX_ask_sxviews_of_sxline(sxline);
                if (!views.empty())
                    if (tag_t label = DMV_ask_view_label_of_view(views.front())) {
                        labelled = views.front();
                        DMV_view_label_ask_label_flags(label, label_flags);
                    }
            }
            SX_set_sxlparms(sxline, now);
            SX_display_sxline(sxline, mode, flag);
            if (labelled) DMV_view_label_edit_label_force_dash(labelled, true, label_flags[1]);
        },
        [] {});
}

ZY_API(cpe) int ZY_DRAW_ask_sxline_default_prfs(ZY_DRAW_sxline_arrow_s* arrows, int* display) {
    ZY_TRACE("ZY_DRAW_ask_sxline_default_prfs");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(arrows != nullptr, 1);
    ZY_CHECK_ARG(display != nullptr, 2);
    ZY_TRY {
        SX_lineparms p;
        SX_get_sxlparms(0, &p);
        sxline_from_host(p, arrows, display);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_set_sxline_default_prfs(ZY_DRAW_sxline_arrow_s* arrows, int display) {
    ZY_TRACE("ZY_DRAW_set_sxline_default_prfs");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(arrows != nullptr, 1);
    return zy::draw::under_qv_mark(sxline_file(), "QV Open Set section line preferences", [&] {
        SX_lineparms p;
        SX_get_sxlparms(0, &p);
        sxline_check_arrows(arrows, display);
        sxline_to_host(*arrows, display, &p);
        SX_ask_current_settings(p.current);
        SX_set_sxlparms(0, p);
    });
}
