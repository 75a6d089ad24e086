// Temporary graphics (temporary.h).
#include "host/display/temporary.h"

#include <algorithm>
#include <cmath>

#include "host/disp/disp.h"
#include "host/display/display.h"
#include "host/display/display_list.h"
#include "host/error/error.h"
#include "host/part/part.h"
#include "host/testing.h"

namespace {

constexpr double temp_default_char_size = 3.5;

int temp_vseq_of(const DSS_TEMP_view_spec_s* spec) {
    if (!spec) ERROR_raise("display", __LINE__, ERROR_bad_argument_code, "no view specification");
    if (!spec->view) return spec->vseq;
    int vseq = DSS_VIEW_ask_active_vseq_of_tag(spec->view);
    if (!vseq) ERROR_raise("display", __LINE__, DISPLAY_ERR_not_shown, "view %u is not shown", spec->view);
    return vseq;
}

bool temp_finite(const double* p, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(p[i])) return false;
    return true;
}

void temp_check_points(int n, const double* points) {
    if (n < 1 || !points || !temp_finite(points, 3 * n))
        ERROR_raise("display", __LINE__, ERROR_bad_argument_code, "bad points");
}

}  // namespace

bool DSS_TEMP_map_marker_type(int type, int* mapped) {
    if (type < 1 || type > 114) return false;
    if (mapped) *mapped = type;
    return true;
}

void DSS_TEMP_display_markers(int vseq, int marker, int color, int, int n, const double* points) {
    HOST__check_fault("DSS_TEMP_display_markers");
    temp_check_points(n, points);
    DSS_item_s item;
    item.kind = DSS_item_markers;
    item.marker = marker;
    item.color = color;
    item.points.assign(points, points + 3 * n);
    DSS_LIST_add_temporary(vseq, item);
}

void DSS_TEMP_display_polyline(const DSS_TEMP_view_spec_s* spec, int, int n, const double* points, int color,
                               int font, int width) {
    HOST__check_fault("DSS_TEMP_display_polyline");
    temp_check_points(n, points);
    DSS_item_s item;
    item.color = color;
    item.font = font;
    item.width = width;
    item.points.assign(points, points + 3 * n);
    DSS_LIST_add_temporary(temp_vseq_of(spec), item);
}

void DSS_TEMP_display_arc(const DSS_TEMP_view_spec_s* spec, int, const double m[9], const DSS_ARC_arc_data_s* arc,
                          int color, int font, int width) {
    HOST__check_fault("DSS_TEMP_display_arc");
    if (!m || !arc || !temp_finite(m, 9) || !temp_finite(arc->center, 3) || !std::isfinite(arc->start_angle) ||
        !std::isfinite(arc->end_angle) || !(arc->radius > 0) || !std::isfinite(arc->radius))
        ERROR_raise("display", __LINE__, ERROR_bad_argument_code, "bad arc");
    // Segments whose chords stay within the curve tolerance of the arc.
    double sweep = arc->end_angle - arc->start_angle;
    double tol = std::min(DISPLAY_ask_curve_tol(), arc->radius);
    double step = 2 * std::acos(1 - tol / arc->radius);
    int n = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / std::max(step, 1e-6))));
    n = std::min(n, 100000);
    DSS_item_s item;
    item.color = color;
    item.font = font;
    item.width = width;
    item.points.reserve(3 * (n + 1));
    for (int i = 0; i <= n; ++i) {
        double a = arc->start_angle + sweep * i / n;
        double c = std::cos(a), s = std::sin(a);
        for (int k = 0; k < 3; ++k)
            item.points.push_back(arc->center[k] + arc->radius * (c * m[3 * k] + s * m[3 * k + 1]));
    }
    DSS_LIST_add_temporary(temp_vseq_of(spec), item);
}

void DSS_TEMP_get_view_spec_from_opt(int vseq, DSS_TEMP_view_spec_s* spec) {
    spec->vseq = vseq;
    std::vector<tag_t> active = DSS_VIEW_ask_active_views();
    spec->view = vseq > 0 && static_cast<size_t>(vseq) <= active.size() ? active[vseq - 1] : 0;
}

void DSS_TEMP_display_multiline_text(const DSS_TEMP_view_spec_s* spec, int, int, const double position[3], int n_lines,
                                     const char* const* lines, int, int reference, double, double height, int color) {
    HOST__check_fault("DSS_TEMP_display_multiline_text");
    temp_check_points(1, position);
    if (n_lines < 1 || !lines) ERROR_raise("display", __LINE__, ERROR_bad_argument_code, "no lines");
    DSS_item_s item;
    item.kind = DSS_item_text;
    item.color = color;
    item.reference = reference;
    item.height = height;
    item.points.assign(position, position + 3);
    for (int i = 0; i < n_lines; ++i) item.lines.emplace_back(lines[i] ? lines[i] : "");
    DSS_LIST_add_temporary(temp_vseq_of(spec), item);
}

void gt533(int vseq, const char* text, const int* lengths, int n_lines, const double position[3], int reference,
           double, int color) {
    HOST__check_fault("gt533");
    temp_check_points(1, position);
    if (n_lines < 1 || !text || !lengths) ERROR_raise("display", __LINE__, ERROR_bad_argument_code, "no lines");
    DSS_item_s item;
    item.kind = DSS_item_text;
    item.color = color;
    item.reference = reference;
    item.height = dimspc();
    item.points.assign(position, position + 3);
    for (int i = 0; i < n_lines; ++i) {
        item.lines.emplace_back(text, static_cast<size_t>(lengths[i]));
        text += lengths[i];
    }
    DSS_LIST_add_temporary(vseq, item);
}

void ES_ask_creation_display_data(tag_t part, int* font, int* width) {
    int c = -1, f = -1, w = -1;
    if (RM_ask_creation_display_data(part, 0, -1, 0, &c, &f, &w) != 0) f = w = -1;
    *font = f >= 1 && f <= 7 ? f : 1;
    *width = w >= 0 && w <= 2 ? w : 0;
}

double ACOM_ask_MEC() {
    tag_t part = CONTEXT_ask_work_part();
    return part && PART_ask_units(part) == 1 ? 25.4 : 1.0;
}

double dimspc() { return temp_default_char_size; }
