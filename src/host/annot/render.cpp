// The drafting renderer (render.h).
#include "host/annot/render.h"

#include <cmath>
#include <cstring>

#include "host/annot/annot.h"
#include "host/annot/font_table.h"
#include "host/assy/assy.h"
#include "host/disp/disp.h"
#include "host/error/error.h"

namespace {

bool render_override_font = false;

constexpr double render_pi = 3.14159265358979323846;

}  // namespace

int ANN_ask_display_value(tag_t annotation) {
    if (!OM_cast<TRX::ANNOT::Annotation>(TAG_ask_pointer_of_tag(annotation))) return 61;
    return ES_ask_entity_layer(annotation);
}

tag_t QVFONT_ask_fte_of_object(tag_t object) {
    const tag_t part = PART_ask_part_of_object(object);
    return part ? QVFONT_ask_fte_tag_of_part(part) : 0;
}

void ANN_DISP_set_override_font_setting(bool on) { render_override_font = on; }
bool ANN_DISP_ask_override_font_setting() { return render_override_font; }

TC_DRAFT_data_s* TC_display_init_rendering_draft_data(tag_t part, tag_t annotation, int display_value,
                                                       const TRX::ANN_render_table* table) {
    HOST__check_fault("TC_display_init_rendering_draft_data");
    auto* d = new TC_DRAFT_data_s;
    d->part = part;
    d->annotation = annotation;
    d->display_value = display_value;
    d->table = table;
    if (OM_cast<TRX::ANNOT::Annotation>(TAG_ask_pointer_of_tag(annotation)))
        d->cfw = {ES_ask_entity_color(annotation), ES_ask_line_font(annotation), ES_ask_line_width(annotation)};
    return d;
}

void TC_DRAFT_free_data(TC_DRAFT_data_s* data) { delete data; }

#define RENDER_SETTER(field, type) \
    void TC_DRAFT_set_##field(TC_DRAFT_data_s* d, type v) { d->field = v; }
RENDER_SETTER(btype, int)
RENDER_SETTER(cmpfm, int)
RENDER_SETTER(rnfil, int)
RENDER_SETTER(tjust, int)
RENDER_SETTER(frmsz, double)
RENDER_SETTER(rndst, double)
RENDER_SETTER(idsym, double)
RENDER_SETTER(mxfht, double)
RENDER_SETTER(symft, int)
RENDER_SETTER(scmsk, int)
RENDER_SETTER(smang, double)
RENDER_SETTER(slen, double)
RENDER_SETTER(shgt, double)
RENDER_SETTER(sscal, double)
RENDER_SETTER(saspec, double)
#undef RENDER_SETTER
void TC_DRAFT_set_dbase(TC_DRAFT_data_s* d, const int v[3]) { std::memcpy(d->dbase, v, sizeof d->dbase); }
void TC_DRAFT_set_name(TC_DRAFT_data_s* d, const int v[3]) { std::memcpy(d->name, v, sizeof d->name); }

namespace {

// Calls a slot when it is set; its status otherwise 0.
template <class Fn, class... Args>
int render_call(Fn fn, Args... args) {
    return fn ? fn(args...) : 0;
}

// Calls `each` with the first byte of every character the layout draws
// of a line: every UTF-8 character outside "<...>" control codes, to the
// first character 3.
template <class Each>
void render_walk_characters(const char* text, Each each) {
    int depth = 0;
    for (const char* p = text; *p && *p != '\x03'; ++p) {
        const unsigned char ch = static_cast<unsigned char>(*p);
        if (ch == '<') ++depth;
        else if (ch == '>' && depth > 0) --depth;
        else if (depth == 0 && (ch & 0xC0) != 0x80) each(ch);
    }
}

bool render_filled_kind(int type) { return type == 1 || type == 8 || type == 9 || type == 10 || type == 13; }

int render_one_arrow(const TC_arrow_data_s& a, const TC_DRAFT_data_s& d) {
    const TRX::ANN_render_table& t = *d.table;
    void* c = t.context;
    if (a.type < 1 || a.type == 5) return 0;
    const double* tip = a.origin;
    if (a.type == 4) {
        const double diameter = a.height > 0 ? a.height : a.length;
        const bool filled = d.rnfil != 2;
        return render_call(filled ? t.disc : t.circle, tip, diameter / 2, 0.0, 2 * render_pi, c);
    }
    double back[2][3];
    for (int k = 0; k < 2; ++k) {
        const double side = a.angle + (k == 0 ? 0.5 : -0.5) * a.included_angle;
        const double reach = a.length / std::cos(a.included_angle / 2);
        back[k][0] = tip[0] + reach * std::cos(side);
        back[k][1] = tip[1] + reach * std::sin(side);
        back[k][2] = tip[2];
    }
    if (a.type == 2) {
        if (int s = render_call(t.line, back[0], tip, c)) return s;
        return render_call(t.line, tip, back[1], c);
    }
    double pts[12] = {back[0][0], back[0][1], back[0][2], tip[0], tip[1], tip[2],
                      back[1][0], back[1][1], back[1][2], back[0][0], back[0][1], back[0][2]};
    if (render_filled_kind(a.type) && d.rnfil != 2) {
        if (int s = render_call(t.fill_mode, 1, c)) return s;
        bool closed = true;
        const double normal[3] = {0, 0, 1};
        if (int s = render_call(t.fill, 1, 3, pts, tip[2], normal, &closed, c)) return s;
        return render_call(t.flush, c);
    }
    if (int s = render_call(t.fill_mode, 0, c)) return s;
    return render_call(t.polyline, pts, static_cast<uint16_t>(4), c);
}

}  // namespace

int TC_display_arrowhead(int first, const TC_arrow_data_s* arrows, const int* count, TC_DRAFT_data_s* draft) {
    HOST__check_fault("TC_display_arrowhead");
    if (!arrows || !count || !draft || !draft->table || first < 0) ERROR_raise("render", __LINE__, ERROR_bad_argument_code, "a bad render argument");
    const TRX::ANN_render_table& t = *draft->table;
    void* c = t.context;
    if (int s = render_call(t.begin, c)) return s;
    if (int s = render_call(t.display_value, draft->display_value, c)) return s;
    if (int s = render_call(t.cfw, &draft->cfw, c)) return s;
    for (int i = first; i < *count; ++i)
        if (int s = render_one_arrow(arrows[i], *draft)) return s;
    return render_call(t.end, c);
}

void TC_DRAFT_init_symbol_data(TC_DRAFT_symbol_data_s* data) { *data = TC_DRAFT_symbol_data_s(); }

int TC_DRAFT_line_characters(const std::string& line) {
    int n = 0;
    render_walk_characters(line.c_str(), [&](unsigned char) { ++n; });
    return n;
}

void TC_calc_text_box(const std::vector<std::string>& lines, std::vector<int>* per_line) {
    per_line->assign(lines.size(), 0);
    for (size_t i = 0; i < lines.size(); ++i) (*per_line)[i] = TC_DRAFT_line_characters(lines[i]);
}

int TC_render_text(tag_t part, tag_t annotation, int first, int count, const std::vector<std::string>& lines,
                   const std::vector<int>& per_line, const TC_DRAFT_symbol_data_s& symbol,
                   const TC_DRAFT_text_data_s& text, const TC_DRAFT_text_box_data_s& box,
                   const TRX::ANN_render_table* table, int flags) {
    (void)box;
    (void)flags;
    (void)count;
    HOST__check_fault("TC_render_text");
    if (!table || per_line.size() != lines.size() || first < 1) ERROR_raise("render", __LINE__, ERROR_bad_argument_code, "a bad render argument");
    const TRX::ANN_render_table& t = *table;
    void* c = t.context;
    if (int s = render_call(t.begin, c)) return s;
    if (int s = render_call(t.cfw, &symbol.pens, c)) return s;
    const int how = t.text_command ? t.text_command(1) : 2;
    if (how == 2) {
        ANN_std_font_render_data_s data;
        const tag_t table_tag = annotation ? QVFONT_ask_fte_of_object(annotation) : QVFONT_ask_fte_tag_of_part(part);
        if (text.font > 0 && QVFONT_is_font(text.font, table_tag)) {
            data.has_font = true;
            data.family = QVFONT_ask_font(table_tag, text.font).name;
            data.style = "Regular";
        }
        double dir[3] = {text.direction[0], text.direction[1], text.direction[2]};
        const double len = std::sqrt(dir[0] * dir[0] + dir[1] * dir[1] + dir[2] * dir[2]);
        if (!(len > 0)) dir[0] = 1, dir[1] = 0, dir[2] = 0;
        else for (double& v : dir) v /= len;
        std::memcpy(data.direction, dir, sizeof dir);
        // Up in the plane: the normal (0, 0, 1) crossed with the direction.
        const double up[3] = {-dir[1], dir[0], 0};
        const double h = text.height;
        const double pitch = (text.pitch > 0 ? text.pitch : 2.0) * h;
        data.height = h;
        data.gap = h / 7;
        data.vertical = symbol.vertical;
        data.code_60 = symbol.code_60;
        data.text_type = text.text_type;
        data.block = text.block;
        for (size_t i = 0; i < lines.size(); ++i) {
            std::string line = lines[i].substr(0, lines[i].find('\x03'));
            for (int k = 0; k < 3; ++k) data.origin[k] = text.origin[k] - static_cast<double>(i) * pitch * up[k];
            data.length = per_line[i] * (5 * h / 7 + data.gap);
            if (int s = render_call(t.string, line.c_str(), &data, c)) return s;
        }
    }
    return render_call(t.end, c);
}

namespace TRX {
namespace Annot {
namespace Display {
int StrokeTextString(const char* text, const ANN_std_font_render_data_s* data, const ANN_render_table* table) {
    if (!text || !data || !table) ERROR_raise("render", __LINE__, ERROR_bad_argument_code, "a bad render argument");
    const int n = TC_DRAFT_line_characters(text);
    if (n == 0) return 0;
    const double cell = data->length / n;
    const double* d = data->direction;
    const double up[3] = {-d[1], d[0], 0};
    int i = 0, status = 0;
    render_walk_characters(text, [&](unsigned char ch) {
        if (status == 0 && ch != ' ') {
            double pts[15];
            const double corner[5][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
            for (int k = 0; k < 5; ++k)
                for (int j = 0; j < 3; ++j)
                    pts[3 * k + j] = data->origin[j] + (i + corner[k][0]) * cell * d[j] + corner[k][1] * data->height * up[j];
            status = render_call(table->polyline, pts, static_cast<uint16_t>(5), table->context);
        }
        ++i;
    });
    return status;
}
}  // namespace Display
}  // namespace Annot
}  // namespace TRX
