// PDF and SVG through cairo (render_cairo.h).
#include "host/plot/render_cairo.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "host/error/error.h"
#include "host/plot/page_bounds.h"
#include "host/plot/plot_settings.h"

namespace {

constexpr double kRenderPointsPerMm = 72.0 / 25.4;
// The capital height of DejaVu Sans as a share of its size.
constexpr double kRenderCapHeight = 0.729;

cairo_status_t render_append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

void render_set_dash(cairo_t* cr, int font) {
    static const double dashed[] = {3, 1.5}, phantom[] = {6, 1.5, 1.5, 1.5, 1.5, 1.5}, centre[] = {6, 1.5, 1.5, 1.5},
                        dotted[] = {0.5, 1}, long_dashed[] = {6, 2}, dot_dash[] = {3, 1, 0.5, 1};
    switch (font) {
        case 2: cairo_set_dash(cr, dashed, 2, 0); break;
        case 3: cairo_set_dash(cr, phantom, 6, 0); break;
        case 4: cairo_set_dash(cr, centre, 4, 0); break;
        case 5: cairo_set_dash(cr, dotted, 2, 0); break;
        case 6: cairo_set_dash(cr, long_dashed, 2, 0); break;
        case 7: cairo_set_dash(cr, dot_dash, 4, 0); break;
        default: cairo_set_dash(cr, nullptr, 0, 0); break;
    }
}

// A picture: its pixels as an image surface (premultiplied ARGB), placed by
// a pattern matrix from its corners (pixel (0, 0) at P, the first row
// towards R, the rows towards Q), filled within its parallelogram or its
// clip: a PDF and an SVG hold it as an image of its own pixels.
void render_picture(cairo_t* cr, const PLOT_item_s& it) {
    const PLOT_picture_s* pic = it.picture.get();
    if (!pic || pic->width < 1 || pic->height < 1 || it.points.size() < 6 ||
        pic->rgba.size() < static_cast<size_t>(pic->width) * static_cast<size_t>(pic->height) * 4)
        return;
    const double* p = it.points.data();
    cairo_matrix_t m;
    cairo_matrix_init(&m, (p[4] - p[0]) / pic->width, (p[5] - p[1]) / pic->width, (p[2] - p[4]) / pic->height,
                      (p[3] - p[5]) / pic->height, p[0], p[1]);
    for (double v : {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0})
        if (!std::isfinite(v)) return;
    if (cairo_matrix_invert(&m) != CAIRO_STATUS_SUCCESS) return;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pic->width, pic->height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return;
    }
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < pic->height; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * static_cast<size_t>(stride));
        const uint8_t* in = &pic->rgba[static_cast<size_t>(y) * static_cast<size_t>(pic->width) * 4];
        for (int x = 0; x < pic->width; ++x, in += 4) {
            const uint32_t a = in[3];
            auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
            row[x] = a << 24 | pre(in[0]) << 16 | pre(in[1]) << 8 | pre(in[2]);
        }
    }
    cairo_surface_mark_dirty(surface);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    cairo_pattern_set_matrix(pattern, &m);
    cairo_save(cr);
    cairo_set_source(cr, pattern);
    cairo_new_path(cr);
    const std::vector<double> whole = {p[0], p[1], p[4], p[5], p[2], p[3], p[0] + p[2] - p[4], p[1] + p[3] - p[5]};
    const std::vector<double>& outline = it.clip.empty() ? whole : it.clip;
    for (size_t i = 0; i + 1 < outline.size(); i += 2)
        i == 0 ? cairo_move_to(cr, outline[i], outline[i + 1]) : cairo_line_to(cr, outline[i], outline[i + 1]);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(surface);
}

// The path made: its interior filled where the item has one, then its
// outline stroked where it has one.
void render_fill_and_stroke(cairo_t* cr, const PLOT_item_s& it) {
    if (it.filled) {
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, it.fill_rgb[0] / 255.0, it.fill_rgb[1] / 255.0, it.fill_rgb[2] / 255.0);
        it.outline ? cairo_fill_preserve(cr) : cairo_fill(cr);
        cairo_set_source_rgb(cr, it.rgb[0] / 255.0, it.rgb[1] / 255.0, it.rgb[2] / 255.0);
        if (!it.outline) return;
    }
    cairo_set_line_width(cr, it.line_width);
    render_set_dash(cr, it.font);
    cairo_stroke(cr);
}

void render_draw_within(cairo_t* cr, const PLOT_display_list_s& page) {
    cairo_save(cr);
    // Sheet millimetres, y up.
    cairo_translate(cr, 0, page.height);
    cairo_scale(cr, 1, -1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    for (const PLOT_item_s& it : page.items) {
        cairo_set_source_rgb(cr, it.rgb[0] / 255.0, it.rgb[1] / 255.0, it.rgb[2] / 255.0);
        switch (it.kind) {
            case PLOT_item_polyline:
                if (it.points.size() < 4) break;
                cairo_new_path(cr);
                cairo_move_to(cr, it.points[0], it.points[1]);
                for (size_t i = 2; i + 1 < it.points.size(); i += 2) cairo_line_to(cr, it.points[i], it.points[i + 1]);
                render_fill_and_stroke(cr, it);
                break;
            case PLOT_item_arc:
                if (!(it.radius > 0)) break;
                cairo_new_path(cr);
                cairo_arc(cr, it.center[0], it.center[1], it.radius, it.start, it.end);
                render_fill_and_stroke(cr, it);
                break;
            case PLOT_item_text: {
                if (it.text.empty() || !(it.height > 0)) break;
                cairo_save(cr);
                cairo_translate(cr, it.position[0], it.position[1]);
                cairo_rotate(cr, it.angle);
                cairo_scale(cr, 1, -1);  // glyphs upright
                cairo_set_font_size(cr, it.height / kRenderCapHeight);
                double shift = 0;
                if (it.align != 0) {  // aligned by the font's own length
                    cairo_text_extents_t e;
                    cairo_text_extents(cr, it.text.c_str(), &e);
                    shift = it.align * (it.advance - e.x_advance);
                }
                cairo_move_to(cr, shift, 0);
                cairo_show_text(cr, it.text.c_str());
                cairo_new_path(cr);
                cairo_restore(cr);
                break;
            }
            case PLOT_item_image: render_picture(cr, it); break;
            default: break;
        }
    }
    cairo_restore(cr);
}

// Draws the page, its items cut to its neighbourhood first where they
// reach past it (page_bounds.h).
void render_draw(cairo_t* cr, const PLOT_display_list_s& page) {
    PLOT_display_list_s room;
    render_draw_within(cr, PLOT_bounded_page(page, &room));
}

[[noreturn]] void render_failed(cairo_status_t s) {
    ERROR_raise("render_cairo", __LINE__, PLOT_ERR_create_file, "cairo: %s", cairo_status_to_string(s));
}

}  // namespace

void PLOT_draw_cairo(void* context, const PLOT_display_list_s& page) { render_draw(static_cast<cairo_t*>(context), page); }

std::string PLOT_render_cairo(const std::vector<PLOT_display_list_s>& pages, bool pdf) {
    std::string out;
    if (pages.empty()) ERROR_raise("render_cairo", __LINE__, PLOT_ERR_plot, "nothing to draw");
    double stacked = 0;
    for (const PLOT_display_list_s& p : pages) {
        if (!PLOT_page_size_ok(p.width, p.height))
            ERROR_raise("render_cairo", __LINE__, PLOT_ERR_create_file, "a page of %g x %g mm", p.width, p.height);
        stacked += p.height;
    }
    if (!pdf && stacked > PLOT_max_page_mm)
        ERROR_raise("render_cairo", __LINE__, PLOT_ERR_create_file, "sheets of %g mm stacked in one picture", stacked);
    cairo_surface_t* surface;
    if (pdf) {
        surface = cairo_pdf_surface_create_for_stream(render_append, &out, pages[0].width * kRenderPointsPerMm,
                                                      pages[0].height * kRenderPointsPerMm);
    } else {
        // An SVG has one page: the sheets stacked top to bottom, the first
        // at the top, in millimetres as the document's unit (the viewBox
        // of one sheet is the sheet's).
        double width = 0, height = 0;
        for (const PLOT_display_list_s& p : pages) {
            width = std::max(width, p.width);
            height += p.height;
        }
        surface = cairo_svg_surface_create_for_stream(render_append, &out, width, height);
        cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_MM);
    }
    cairo_t* cr = cairo_create(surface);
    double top = 0;
    for (const PLOT_display_list_s& page : pages) {
        if (pdf) {
            cairo_pdf_surface_set_size(surface, page.width * kRenderPointsPerMm, page.height * kRenderPointsPerMm);
            cairo_identity_matrix(cr);
            cairo_scale(cr, kRenderPointsPerMm, kRenderPointsPerMm);
            render_draw(cr, page);
            cairo_show_page(cr);
            continue;
        }
        cairo_save(cr);
        cairo_translate(cr, 0, top);
        cairo_rectangle(cr, 0, 0, page.width, page.height);
        cairo_clip(cr);
        render_draw(cr, page);
        cairo_restore(cr);
        top += page.height;
    }
    if (!pdf) cairo_show_page(cr);
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const cairo_status_t finished = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) render_failed(status);
    if (finished != CAIRO_STATUS_SUCCESS) render_failed(finished);
    return out;
}
