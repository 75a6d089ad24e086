// Symbol fonts and user-defined symbols (symbol_font.h).
#include "host/annot/symbol_font.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include <cmath>

#include "host/annot/annot.h"
#include "host/annot/annot_assoc.h"
#include "host/annot/custom_symbol.h"
#include "host/annot/symbol_font_file.h"
#include "host/csys/csys.h"
#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/part/part_store.h"
#include "host/reset.h"

using TRX::ANNOT::Annotation;
using TRX::ANNOT::SymbolFont;

namespace {

constexpr int32_t kSymbolFontVersion = 1;

const SymbolFont* symfont_of_tag(tag_t font) {
    const SymbolFont* f = OM_cast<SymbolFont>(TAG_ask_pointer_of_tag(font));
    if (!f) ERROR_raise("symbol_font", __LINE__, ANN_ERR_not_an_annotation, "tag %u is not a symbol font", font);
    return f;
}

const Annotation* usrsym_of_tag(tag_t symbol) {
    const Annotation* a = ANN__annotation_of_tag(symbol);
    if (a->type != ANN_drafting_type || a->subtype != ANN_subtype_user_symbol)
        ERROR_raise("symbol_font", __LINE__, ANN_ERR_not_an_annotation, "tag %u is not a user-defined symbol", symbol);
    return a;
}

bool symfont_valid(const SymbolFont& f) {
    return !f.name.empty() && f.name.size() <= static_cast<size_t>(ANN_symbol_font_name_max) &&
           f.words.size() <= static_cast<size_t>(ANN_symbol_font_max_words) && f.stroke_count >= 0;
}

void symfont_write(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& f = static_cast<const SymbolFont&>(o);
    out.PutI32(kSymbolFontVersion);
    out.PutString(f.name);
    out.PutI32(static_cast<int32_t>(f.words.size()));
    for (uint16_t w : f.words) out.PutI32(w);
    out.PutI32(f.stroke_count);
    out.PutI32(f.values[0]);
    out.PutI32(f.values[1]);
    out.PutF64(f.value);
}

std::unique_ptr<TRX::OM::Object> symfont_read(PART_STORE::Reader& in) {
    std::unique_ptr<SymbolFont> f(new SymbolFont);
    if (in.GetI32() != kSymbolFontVersion) throw std::runtime_error("unknown symbol font version");
    f->name = in.GetString();
    int32_t n = in.GetI32();
    if (n < 0 || n > ANN_symbol_font_max_words) throw std::runtime_error("symbol font word count out of range");
    for (int32_t i = 0; i < n; ++i) {
        int32_t w = in.GetI32();
        if (w < 0 || w > 0xFFFF) throw std::runtime_error("symbol font word out of range");
        f->words.push_back(static_cast<uint16_t>(w));
    }
    f->stroke_count = in.GetI32();
    f->values[0] = in.GetI32();
    f->values[1] = in.GetI32();
    f->value = in.GetF64();
    if (!symfont_valid(*f)) throw std::runtime_error("bad symbol font");
    return f;
}

const bool symfont_registered = (PART_STORE::RegisterClass("SymbolFont", symfont_write, symfont_read), true);

// The size settings of symbols placed from now on (process-wide).
struct SymfontSize {
    int flag = 0;
    double length = 0, height = 0, scale = 1, aspect = 1;
};
SymfontSize symfont_size;
const HOST_reset_registration symfont_size_registration{
    {"user-defined symbol size", HOST_RESET_service, nullptr, [] { symfont_size = SymfontSize(); }}};

constexpr int kSymfontIntsPerSymbol = 2;
constexpr int kSymfontRealsPerSymbol = 3;

// The height of a symbol in steps of its grid: from the lowest to the
// highest of its strokes' points and its anchor.
int symfont_grid_height(const std::vector<uint16_t>& words, int anchor_y) {
    int lo = anchor_y, hi = anchor_y;
    for (uint16_t w : words) {
        const int gy = static_cast<int>(w & 0x7Fu);
        lo = std::min(lo, gy);
        hi = std::max(hi, gy);
    }
    return hi - lo;
}

// The line blocks that draw a font's strokes: each word that puts the pen
// down a segment from the point before it, the grid point (gx, gy) drawn
// at (gx - anchor x) kx, (gy - anchor y) ky from the origin (mirrored: x
// negated; flipped: y negated), turned by the angle.  The symbol's length
// (anchor to orientation point) is drawn at the first drawn size, its
// height at the second.
std::vector<ANN_line_block> symfont_draw(const SymbolFont& f, const double origin[3], double angle,
                                         const double drawn[2], int flags, const double rows[9]) {
    std::vector<ANN_line_block> out;
    const double kx = f.value > 0 ? drawn[0] / f.value : 0.0;
    const int height = symfont_grid_height(f.words, f.values[1]);
    const double ky = height > 0 ? drawn[1] / height : 0.0;
    const double c = std::cos(angle), s = std::sin(angle);
    double last[3] = {origin[0], origin[1], origin[2]};
    for (uint16_t w : f.words) {
        double dx = (static_cast<int>((w >> 7) & 0x7Fu) - f.values[0]) * kx;
        double dy = (static_cast<int>(w & 0x7Fu) - f.values[1]) * ky;
        if (flags & ANN_USRSYM_flag_mirror) dx = -dx;
        if (flags & ANN_USRSYM_flag_flip) dy = -dy;
        // Along the plane's X and Y rows from the origin.
        const double u = c * dx - s * dy, v = s * dx + c * dy;
        const double p[3] = {origin[0] + u * rows[0] + v * rows[3], origin[1] + u * rows[1] + v * rows[4],
                             origin[2] + u * rows[2] + v * rows[5]};
        if ((w & 0x8000u) && out.size() < static_cast<size_t>(ANN_max_blocks)) {
            ANN_line_block b;
            b.number = static_cast<int>(out.size()) + 1;
            b.kind = 4;
            for (int k = 0; k < 3; ++k) {
                b.segment[k] = last[k];
                b.segment[3 + k] = p[k];
            }
            out.push_back(b);
        }
        for (int k = 0; k < 3; ++k) last[k] = p[k];
    }
    return out;
}

const SymbolFont& symfont_of_usrsym(tag_t symbol) { return *symfont_of_tag(ANN_USRSYM_ask_symbol_font(symbol, 0)); }

// The update of a symbol placed from a file: its origin on its anchor
// point, its strokes drawn again there.  False when the point is gone.
bool symfont_remeasure(tag_t symbol) {
    if (ANN_USRSYM_is_unified_symbol(symbol)) return ANN_CUSTOM_remeasure(symbol);
    Annotation* a = ANN__annotation_of_tag(symbol);
    if (a->dependencies.empty() || !ANN_USRSYM_is_font_symbol(symbol)) return true;
    const tag_t anchor = ANN_resolve_ref(a->OwningPart(), a->dependencies[0]);
    if (!anchor || !TAG_ask_pointer_of_tag(anchor)) return false;
    double p[3];
    ES_ask_coordinates_of_point(anchor, p);
    double reals[3];
    ANN_USRSYM_ask_symbol_parameters(symbol, 0, reals);
    int id = 0, flags = 0;
    ANN_USRSYM_ask_symbol_ints(symbol, 0, &id, &flags);
    double drawn[2] = {reals[1], reals[2]};
    const SymbolFont& f = symfont_of_usrsym(symbol);
    // Placed by scale: the height follows from the length and the aspect
    // ratio (a file of an earlier host kept the grid's height there).
    double placed[4];
    es269a(symbol, placed);
    if (placed[0] == 0 && placed[1] == 0 && placed[3] > 0 && f.value > 0)
        drawn[1] = placed[3] * symfont_grid_height(f.words, f.values[1]) * (drawn[0] / f.value);
    double rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    if (a->matrix && TAG_ask_pointer_of_tag(a->matrix)) ES_ask_elements_of_matrix(a->matrix, rows);
    std::vector<ANN_line_block> lines = symfont_draw(f, p, reals[0], drawn, flags, rows);
    OM_note_modify(a);
    for (int k = 0; k < 3; ++k) a->origin[k] = p[k];
    a->lines = std::move(lines);
    return true;
}

const bool symfont_remeasure_registered =
    (ANNOT_register_remeasure(ANN_drafting_type, ANN_subtype_user_symbol, symfont_remeasure), true);

}  // namespace

tag_t ANN_SYMFONT_create(tag_t part, const SymbolFont& data) {
    if (!symfont_valid(data)) ERROR_raise("symbol_font", __LINE__, 1175001, "a symbol font needs a name of 1 to 15 bytes");
    std::unique_ptr<SymbolFont> f(new SymbolFont);
    f->name = data.name;
    f->words = data.words;
    f->stroke_count = data.stroke_count;
    f->values[0] = data.values[0];
    f->values[1] = data.values[1];
    f->value = data.value;
    return OM_add_object(std::move(f), part);
}

tag_t ANN_SYMFONT_find(tag_t part, const std::string& name) {
    const SymbolFont* f = OM_find_in_part<SymbolFont>(part, [&](const SymbolFont& x) { return x.name == name; });
    return f ? f->Tag() : 0;
}

void et9402(tag_t font, std::string* name, int* num_words, double* value) {
    const SymbolFont* f = symfont_of_tag(font);
    *name = f->name;
    *num_words = static_cast<int>(f->words.size());
    *value = f->value;
}

void et9404(tag_t font, int32_t* buffer, int capacity, int values[2]) {
    const SymbolFont* f = symfont_of_tag(font);
    if (capacity < 1) return;
    buffer[0] = f->stroke_count;
    int n = std::min(static_cast<int>(f->words.size()), capacity - 1);
    for (int i = 0; i < n; ++i) buffer[1 + i] = f->words[static_cast<size_t>(i)];
    values[0] = f->values[0];
    values[1] = f->values[1];
}

bool ANN_USRSYM_is_font_symbol(tag_t symbol) {
    const Annotation* a = usrsym_of_tag(symbol);
    return !a->int_params.empty() && a->int_params[ANN_USRSYM_int_kind] == ANN_USRSYM_kind_font;
}

int ANN_USRSYM_ask_num_symbols(tag_t symbol) { return static_cast<int>(usrsym_of_tag(symbol)->texts.size()); }

void ANN_USRSYM_ask_symbol_parameters(tag_t symbol, int index, double reals[3]) {
    const Annotation* a = usrsym_of_tag(symbol);
    for (int k = 0; k < 3; ++k) {
        size_t at = static_cast<size_t>(3 * index + k);
        reals[k] = index >= 0 && at < a->real_params.size() ? a->real_params[at] : 0.0;
    }
}

void ANN_USRSYM_ask_symbol_ints(tag_t symbol, int index, int* symbol_id, int* flags) {
    const Annotation* a = usrsym_of_tag(symbol);
    int v[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        const size_t at = static_cast<size_t>(1 + kSymfontIntsPerSymbol * index + k);
        v[k] = index >= 0 && at < a->int_params.size() ? a->int_params[at] : 0;
    }
    *symbol_id = v[0];
    *flags = v[1];
}

tag_t ANN_USRSYM_ask_symbol_font(tag_t symbol, int index) {
    const Annotation* a = usrsym_of_tag(symbol);
    if (index < 0 || static_cast<size_t>(index) >= a->texts.size())
        ERROR_raise("symbol_font", __LINE__, ANN_ERR_no_symbol_data, "no symbol %d", index);
    tag_t font = ANN_SYMFONT_find(a->OwningPart(), a->texts[static_cast<size_t>(index)]);
    if (!font)
        ERROR_raise("symbol_font", __LINE__, ANN_ERR_no_symbol_data, "no symbol font \"%s\" in the part",
                    a->texts[static_cast<size_t>(index)].c_str());
    return font;
}

int ANN_SYMFONT_ask_id(tag_t font) { return static_cast<int>(symfont_of_tag(font)->PersistentId()); }

tag_t ANN_SYMFONT_of_id(tag_t part, int symbol_id) {
    const SymbolFont* f = OM_find_in_part<SymbolFont>(
        part, [&](const SymbolFont& x) { return symbol_id > 0 && x.PersistentId() == static_cast<uint64_t>(symbol_id); });
    if (!f) ERROR_raise("symbol_font", __LINE__, ANN_ERR_no_symbol_data, "no symbol font of id %d", symbol_id);
    return f->Tag();
}

double et9407(tag_t part, int symbol_id) { return symfont_of_tag(ANN_SYMFONT_of_id(part, symbol_id))->value; }

tag_t ANN_SYMFONT_of_symbol(tag_t part, const SBF_symbol& symbol) {
    if (tag_t there = ANN_SYMFONT_find(part, symbol.name)) return there;
    SymbolFont f;
    f.name = symbol.name;
    f.words = symbol.words;
    f.stroke_count = static_cast<int>(symbol.words.size());
    f.values[0] = symbol.anchor[0];
    f.values[1] = symbol.anchor[1];
    f.value = symbol.length;
    return ANN_SYMFONT_create(part, f);
}

void ANN_GBL_set_ud_symbol_size_flag(int flag) { symfont_size.flag = flag; }
void ANN_GBL_set_ud_symbol_length(double length) { symfont_size.length = length; }
void ANN_GBL_set_ud_symbol_height(double height) { symfont_size.height = height; }
void ANN_GBL_set_ud_symbol_scale(double scale) { symfont_size.scale = scale; }
void ANN_GBL_set_ud_aspect_ratio(double aspect) { symfont_size.aspect = aspect; }

void ANN_USRSYM_sizes(const SBF_symbol& symbol, const double given[2], double drawn[2], double placed[4]) {
    const bool own = given[0] != 0 || given[1] != 0;
    if (own || symfont_size.flag == 1) {
        drawn[0] = own ? given[0] : symfont_size.length;
        drawn[1] = own ? given[1] : symfont_size.height;
        placed[0] = drawn[0];
        placed[1] = drawn[1];
        placed[2] = placed[3] = 0;
        return;
    }
    // By scale: the defined length times the scale; the height keeps the
    // symbol's proportion times the aspect ratio.
    drawn[0] = symfont_size.scale * symbol.length * symbol.unit;
    drawn[1] = symfont_size.aspect * symfont_grid_height(symbol.words, symbol.anchor[1]) * (drawn[0] / symbol.length);
    placed[0] = placed[1] = 0;
    placed[2] = symfont_size.scale;
    placed[3] = symfont_size.aspect;
}

tag_t ANN_USRSYM_place_font_symbol(tag_t font, tag_t anchor, double angle, const double drawn[2],
                                   const double placed[4], int flags, const double* matrix) {
    HOST__check_fault("ANN_USRSYM_place_font_symbol");
    const SymbolFont* f = symfont_of_tag(font);
    double p[3];
    ES_ask_coordinates_of_point(anchor, p);
    Annotation a;
    a.type = ANN_drafting_type;
    a.subtype = ANN_subtype_user_symbol;
    for (int k = 0; k < 3; ++k) a.origin[k] = p[k];
    a.texts.push_back(f->name);
    a.int_params = {ANN_USRSYM_kind_font, ANN_SYMFONT_ask_id(font), flags};
    a.real_params = {angle, drawn[0], drawn[1], placed[0], placed[1], placed[2], placed[3]};
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const double* rows = matrix ? matrix : identity;
    a.lines = symfont_draw(*f, p, angle, drawn, flags, rows);
    const tag_t made = ANN_create(f->OwningPart(), a, rows);
    ANNOT_add_dependency(made, anchor);
    return made;
}

void es269a(tag_t symbol, double sizes[4]) {
    const Annotation* a = usrsym_of_tag(symbol);
    const size_t first = kSymfontRealsPerSymbol * a->texts.size();
    for (size_t k = 0; k < 4; ++k) sizes[k] = first + k < a->real_params.size() ? a->real_params[first + k] : 0.0;
}

namespace {

double symfont_segment_distance(const double s[6], const double p[3]) {
    double d[3], w[3];
    double dd = 0, t = 0;
    for (int k = 0; k < 3; ++k) {
        d[k] = s[3 + k] - s[k];
        w[k] = p[k] - s[k];
        dd += d[k] * d[k];
        t += d[k] * w[k];
    }
    t = dd > 0 ? std::clamp(t / dd, 0.0, 1.0) : 0.0;
    double sum = 0;
    for (int k = 0; k < 3; ++k) sum += (w[k] - t * d[k]) * (w[k] - t * d[k]);
    return std::sqrt(sum);
}

}  // namespace

void j2697(tag_t object, tag_t font, const double point[3], const double drawn[2]) {
    HOST__check_fault("j2697");
    Annotation* a = ANN__annotation_of_tag(object);
    const int id = ANN_SYMFONT_ask_id(font);
    if (a->embedded_symbols.size() >= static_cast<size_t>(ANN_max_embedded_symbols))
        ERROR_raise("symbol_font", __LINE__, ANN_ERR_no_components, "the object holds %d symbols", ANN_max_embedded_symbols);
    // The point back in absolute coordinates: the transpose of the matrix.
    double m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    if (a->matrix) ES_ask_elements_of_matrix(a->matrix, m);
    double abs[3];
    for (int i = 0; i < 3; ++i) abs[i] = m[i] * point[0] + m[3 + i] * point[1] + m[6 + i] * point[2];
    ANN_embedded_symbol e;
    double best = HUGE_VAL;
    for (const ANN_line_block& b : a->lines) {
        const double d = symfont_segment_distance(b.segment, abs);
        if (d < best) {
            best = d;
            e.element = ANN_element_line;
            e.number = b.number;
        }
    }
    for (const ANN_arc_block& b : a->arcs) {
        double d = 0;
        for (int k = 0; k < 2; ++k) d += (abs[k] - b.center[k]) * (abs[k] - b.center[k]);
        d = std::fabs(std::sqrt(d) - b.radius);
        if (d < best) {
            best = d;
            e.element = ANN_element_arc;
            e.number = b.number;
        }
    }
    if (e.number == 0) ERROR_raise("symbol_font", __LINE__, ANN_ERR_no_components, "the object has no lines or arcs");
    e.symbol_id = id;
    for (int k = 0; k < 3; ++k) e.point[k] = point[k];
    e.size[0] = drawn[0];
    e.size[1] = drawn[1];
    OM_note_modify(a);
    a->embedded_symbols.push_back(e);
}

namespace {

int symfont_count_embedded(tag_t annotation, int element, int number) {
    const Annotation* a = ANN__annotation_of_tag(annotation);
    return static_cast<int>(std::count_if(a->embedded_symbols.begin(), a->embedded_symbols.end(),
                                          [&](const ANN_embedded_symbol& e) {
                                              return e.element == element && e.number == number;
                                          }));
}

}  // namespace

int ANN_LINE_ask_num_embedded_symbols(tag_t annotation, int line) {
    return symfont_count_embedded(annotation, ANN_element_line, line);
}

int ANN_ARC_ask_num_embedded_symbols(tag_t annotation, int arc) {
    return symfont_count_embedded(annotation, ANN_element_arc, arc);
}

int ANN_USRSYM_ask_embedded_symbol_data(tag_t annotation, int element, int number, int k) {
    const Annotation* a = ANN__annotation_of_tag(annotation);
    for (const ANN_embedded_symbol& e : a->embedded_symbols)
        if (e.element == element && e.number == number && k-- == 0) return e.symbol_id;
    ERROR_raise("symbol_font", __LINE__, ANN_ERR_no_symbol_data, "no embedded symbol %d", k);
}
