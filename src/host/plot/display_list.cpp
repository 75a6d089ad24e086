// The display list of a sheet (display_list.h).
#include "host/plot/display_list.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "host/disp/color.h"
#include "host/display/view_store.h"
#include "host/annot/image.h"
#include "host/annot/image_decode.h"
#include "host/drafting/drafting.h"
#include "host/error/error.h"
#include "host/om/om.h"
#include "host/plot/plot_settings.h"
#include "host/kernel/projection.h"
#include "host/log.h"
#include "host/rm/rm.h"
#include "host/part/part.h"
#include "host/sm/sm.h"

namespace {

constexpr double kListTwoPi = 6.283185307179586476925;

// An arc of the circle the points lie on, counter-clockwise, when all of
// them are within `chord` of it.
bool plot_arc_of(const std::vector<double>& pts, double chord, PLOT_item_s* arc) {
    double c[2], r = 0;
    if (!PLOT_fit_circle(pts, c, &r)) return false;
    const size_t n = pts.size() / 2;
    double sweep = 0, prev = std::atan2(pts[1] - c[1], pts[0] - c[0]);
    const double first = prev;
    for (size_t i = 0; i < n; ++i) {
        const double d = std::hypot(pts[2 * i] - c[0], pts[2 * i + 1] - c[1]);
        if (std::fabs(d - r) > chord) return false;
        if (i == 0) continue;
        const double t = std::atan2(pts[2 * i + 1] - c[1], pts[2 * i] - c[0]);
        double step = t - prev;
        while (step > kListTwoPi / 2) step -= kListTwoPi;
        while (step < -kListTwoPi / 2) step += kListTwoPi;
        sweep += step;
        prev = t;
    }
    arc->kind = PLOT_item_arc;
    arc->center[0] = c[0];
    arc->center[1] = c[1];
    arc->radius = r;
    if (std::fabs(sweep) >= kListTwoPi - 1e-9) {
        arc->start = first;
        arc->end = first + kListTwoPi;
    } else if (sweep >= 0) {
        arc->start = first;
        arc->end = first + sweep;
    } else {
        arc->start = first + sweep;
        arc->end = first;
    }
    arc->points.clear();
    return true;
}

}  // namespace

bool PLOT_fit_circle(const std::vector<double>& points, double center[2], double* radius) {
    const size_t n = points.size() / 2;
    if (n < 3) return false;
    double mx = 0, my = 0;
    for (size_t i = 0; i < n; ++i) mx += points[2 * i], my += points[2 * i + 1];
    mx /= static_cast<double>(n);
    my /= static_cast<double>(n);
    // x^2 + y^2 + D x + E y + F = 0 in least squares about the mean.
    double a[3][4] = {};
    double scale = 0;
    for (size_t i = 0; i < n; ++i) {
        const double x = points[2 * i] - mx, y = points[2 * i + 1] - my;
        scale = std::max(scale, std::hypot(x, y));
        const double row[3] = {x, y, 1.0}, rhs = -(x * x + y * y);
        for (int r = 0; r < 3; ++r) {
            for (int k = 0; k < 3; ++k) a[r][k] += row[r] * row[k];
            a[r][3] += row[r] * rhs;
        }
    }
    if (!(scale > 0)) return false;
    for (int col = 0; col < 3; ++col) {
        int piv = col;
        for (int r = col + 1; r < 3; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[piv][col])) piv = r;
        if (std::fabs(a[piv][col]) <= 1e-12 * scale * scale * static_cast<double>(n)) return false;
        for (int k = 0; k < 4; ++k) std::swap(a[col][k], a[piv][k]);
        for (int r = 0; r < 3; ++r) {
            if (r == col) continue;
            const double f = a[r][col] / a[col][col];
            for (int k = col; k < 4; ++k) a[r][k] -= f * a[col][k];
        }
    }
    const double d = a[0][3] / a[0][0], e = a[1][3] / a[1][1], f = a[2][3] / a[2][2];
    const double cx = -d / 2, cy = -e / 2, rr = cx * cx + cy * cy - f;
    if (!(rr > 0) || !std::isfinite(rr)) return false;
    const double r = std::sqrt(rr);
    // Points on a line fit a huge circle: refuse one much larger than they span.
    if (r > 1e6 * scale) return false;
    center[0] = cx + mx;
    center[1] = cy + my;
    *radius = r;
    return true;
}

PLOT_item_s PLOT_picture_outline(const PLOT_item_s& picture) {
    PLOT_item_s out = picture;
    out.kind = PLOT_item_polyline;
    out.picture.reset();
    out.clip.clear();
    if (picture.points.size() < 6) {
        out.points.clear();
        return out;
    }
    const double* p = picture.points.data();
    out.points = {p[0], p[1], p[4], p[5], p[2], p[3], p[0] + p[2] - p[4], p[1] + p[3] - p[5], p[0], p[1]};
    return out;
}

namespace {

// The pictures placed on the sheet or in one of its member views, as
// items of their placed parallelograms.  The picture's frame: u along the
// image's X direction, v along its Y (its directions before its rotation
// turned counter-clockwise by its angle about its own Z axis),
// the origin at the point its alignment position names (1 to 9: rows top,
// middle, bottom, each left, centre, right); its pixels fill
// [u0, u0 + w] x [v0, v0 + h], the first row at the top.  A flip about the
// width turns the picture upside down within its place, one about the
// height left to right.  A picture whose bytes no longer decode is drawn
// as its outline (and logged): its place stays on the page.
void plot_add_pictures(tag_t drawing, double mm, std::vector<PLOT_item_s>* out) {
    const TRX::OM::Object* d = TAG_ask_pointer_of_tag(drawing);
    if (!d) return;
    const tag_t sheet_view = DWG_ask_drawing_view(drawing);
    const std::vector<tag_t> members = DWG_ask_member_views(drawing);
    std::map<tag_t, std::pair<int, std::shared_ptr<const PLOT_picture_s>>> decoded;
    for (tag_t t : OM_ask_part_objects_of_class(d->OwningPart(), TRX::ANNOT::Image::ThisClassId())) {
        const auto* image = OM_cast<TRX::ANNOT::Image>(TAG_ask_pointer_of_tag(t));
        if (!image || !image->view || RM_ask_entity_state(t) == RM_state_condemned) continue;
        const bool member = image->view != sheet_view;
        if (member && std::find(members.begin(), members.end(), image->view) == members.end()) continue;
        const auto* stored = OM_cast<TRX::ANNOT::BaseImageData>(TAG_ask_pointer_of_tag(image->picture));
        if (!stored) continue;
        // Its directions turned counter-clockwise by its angle about its own Z.
        const double* dir = image->rows;
        const double c = std::cos(image->angle), sn = std::sin(image->angle);
        double rows[6];
        for (int k = 0; k < 3; ++k) {
            rows[k] = c * dir[k] + sn * dir[3 + k];
            rows[3 + k] = -sn * dir[k] + c * dir[3 + k];
        }
        const double w = image->width, h = image->height;
        const int col = (image->align_position - 1) % 3, row = (image->align_position - 1) / 3;
        const double u0 = -0.5 * col * w, v0 = -0.5 * (2 - row) * h;
        auto corner = [&](double u, double v, double* xy) {
            double p[3];
            for (int k = 0; k < 3; ++k) p[k] = image->origin[k] + u * rows[k] + v * rows[3 + k];
            if (member) {
                MAP_model_to_drawing(image->view, p, xy);
            } else {
                xy[0] = p[0];
                xy[1] = p[1];
            }
            xy[0] *= mm;
            xy[1] *= mm;
        };
        // The frame's corners: the first row's start and end, the last row's end.
        const double left = image->flip_height ? u0 + w : u0, right = image->flip_height ? u0 : u0 + w;
        const double first = image->flip_width ? v0 : v0 + h, last = image->flip_width ? v0 + h : v0;
        double P[2], Q[2], R[2];
        corner(left, first, P);
        corner(right, last, Q);
        corner(right, first, R);
        PLOT_item_s it;
        it.kind = PLOT_item_image;
        it.points = {P[0], P[1], Q[0], Q[1], R[0], R[1]};
        // A stored picture several images show is decoded once.
        auto known = decoded.find(image->picture);
        int rc = 0;
        if (known == decoded.end()) {
            IMG_pixels_s pixels;
            rc = stored->bytes ? IMG_decode_rgba(*stored->bytes, &pixels) : IMG_ERR_damaged;
            std::shared_ptr<PLOT_picture_s> made;
            if (rc == 0) {
                made = std::make_shared<PLOT_picture_s>();
                made->width = pixels.width;
                made->height = pixels.height;
                made->rgba = std::move(pixels.rgba);
            }
            known = decoded.emplace(image->picture, std::make_pair(rc, std::move(made))).first;
        }
        rc = known->second.first;
        if (rc == 0) {
            it.picture = known->second.second;
        } else {
            HOST_log_printf("plot: the picture \"%s\" of image %u cannot be decoded (%d): its outline is drawn\n",
                            stored->image_name.c_str(), t, rc);
            it = PLOT_picture_outline(it);
        }
        out->push_back(std::move(it));
    }
}

}  // namespace

PLOT_display_list_s PLOT_build_display_list(tag_t drawing, double chord) {
    PLOT_display_list_s list;
    double size[2], scale[2];
    int units = 0, projection = 0;
    DWG_ask_parms(drawing, size, scale, &units, &projection, &list.name);
    const double mm = units == DRAW_units_english ? 25.4 : 1.0;
    list.height = size[0] * mm;
    list.width = size[1] * mm;
    if (ANN_IMAGE_ask_plot_images()) plot_add_pictures(drawing, mm, &list.items);
    std::vector<DRAW_sheet_curve_s> curves = DRAW_walk_sheet(drawing);
    list.items.reserve(list.items.size() + curves.size());
    for (DRAW_sheet_curve_s& c : curves) {
        PLOT_item_s it;
        it.color = c.color;
        it.font = !c.visible && c.font == PLOT_font_solid ? PLOT_font_dashed : c.font;
        it.width = c.width;
        it.points = std::move(c.points);
        for (double& v : it.points) v *= mm;
        if (c.curve_type == KN::projected_circle) plot_arc_of(it.points, chord, &it);
        list.items.push_back(std::move(it));
    }
    for (DRAW_sheet_annotation_s& a : DRAW_walk_annotations(drawing)) {
        PLOT_item_s it;
        it.color = a.color;
        it.font = a.font;
        it.width = a.width;
        switch (a.kind) {
            case DRAW_annot_line:
                it.kind = PLOT_item_polyline;
                it.points.assign(a.segment, a.segment + 4);
                for (double& v : it.points) v *= mm;
                break;
            case DRAW_annot_arc:
                it.kind = PLOT_item_arc;
                it.center[0] = a.center[0] * mm;
                it.center[1] = a.center[1] * mm;
                it.radius = a.radius * mm;
                it.start = a.start;
                it.end = a.end;
                break;
            default:
                it.kind = PLOT_item_text;
                it.position[0] = a.position[0] * mm;
                it.position[1] = a.position[1] * mm;
                it.angle = a.angle;
                it.height = a.height * mm;
                it.text = std::move(a.text);
                break;
        }
        list.items.push_back(std::move(it));
    }
    return list;
}

PLOT_display_list_s PLOT_build_view_display_list(tag_t view, double chord) {
    constexpr double kMargin = 10;
    PLOT_display_list_s list;
    const TRX::DISPLAY::View* v = VIEW__view_of_tag(view);
    list.name = v->Name();
    const double mm = PART_ask_units(v->OwningPart()) == 1 ? 25.4 : 1.0;
    std::vector<DRAW_sheet_curve_s> curves = DRAW_walk_model_view(view);
    double lo[2] = {0, 0}, hi[2] = {0, 0};
    bool any = false;
    for (const DRAW_sheet_curve_s& c : curves)
        for (size_t i = 0; i + 1 < c.points.size(); i += 2)
            for (int k = 0; k < 2; ++k) {
                const double v = c.points[i + size_t(k)] * mm;
                lo[k] = any ? std::min(lo[k], v) : v;
                hi[k] = any ? std::max(hi[k], v) : v;
                if (k == 1) any = true;
            }
    list.width = hi[0] - lo[0] + 2 * kMargin;
    list.height = hi[1] - lo[1] + 2 * kMargin;
    for (DRAW_sheet_curve_s& c : curves) {
        PLOT_item_s it;
        it.kind = PLOT_item_polyline;
        it.color = c.color;
        it.font = c.font;
        it.width = c.width;
        it.points = std::move(c.points);
        for (size_t i = 0; i < it.points.size(); ++i) it.points[i] = it.points[i] * mm - lo[i % 2] + kMargin;
        if (c.curve_type == KN::projected_circle) plot_arc_of(it.points, chord, &it);
        list.items.push_back(std::move(it));
    }
    return list;
}

PLOT_tables_s PLOT_default_tables() {
    PLOT_tables_s t{};
    for (int i = 0; i < 217; ++i) {
        double rgb[3] = {0, 0, 0};
        if (i == 0) {
            rgb[0] = rgb[1] = rgb[2] = 1.0;  // white paper
        } else if (i < UICO_ask_color_count()) {
            char* name = nullptr;
            UICO_ask_color(i, COLOR_model_rgb, &name, rgb);
            SM_free(name);
        }
        for (int k = 0; k < 3; ++k) t.rgb[i][k] = static_cast<uint8_t>(std::lround(std::clamp(rgb[k], 0.0, 1.0) * 255));
    }
    t.widths[0] = 0.13;
    t.widths[1] = 0.25;
    t.widths[2] = 0.5;
    return t;
}

void PLOT_apply_tables(PLOT_display_list_s& list, const PLOT_tables_s& tables) {
    for (PLOT_item_s& it : list.items) {
        const int c = it.color >= 0 && it.color < 217 ? it.color : 1;
        for (int k = 0; k < 3; ++k) it.rgb[k] = tables.rgb[c][k];
        it.line_width = tables.widths[it.width >= 0 && it.width < PLOT_width_count ? it.width : 0];
    }
}

double PLOT_text_advance(const std::string& utf8, double height) {
    size_t n = 0;
    for (char ch : utf8)
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++n;
    if (n == 0) return 0;
    return static_cast<double>(n) * 5 * height / 7 + static_cast<double>(n - 1) * height / 7;
}
