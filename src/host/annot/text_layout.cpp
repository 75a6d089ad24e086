// The annotation layer's text layout: tokenizer, monospaced layout and the
// observer's lists (text_layout.h; token table in docs/text_tokens.md).
#include "host/annot/text_layout.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string_view>

#include "host/annot/annot_dimension.h"
#include "host/annot/text_aid.h"
#include "host/error/error.h"
#include "host/reset.h"

using TRX::Annot::TextDisplay::DisplayObserver;
using TRX::Annot::TextDisplay::LineData;
using TRX::Annot::TextDisplay::LineTokenData;
using TRX::Annot::TextDisplay::TokenData;
using TRX::ANNOT::Annotation;

namespace {

// A token as the tokenizer gives it.
struct LayRaw {
    int type;
    int marker;
    std::string text;
};

struct LayCode {
    const char* code;
    int type;
    bool grouped;  // drawn as an opening, a middle and a closing token
};

// The "<...>" codes of both engines (the older one takes the frames,
// dividers and symbols, each as one token).
const LayCode kLayCodes[] = {
    {"&70", TEXT_tok_frame, false},      {"&60", TEXT_tok_frame_round, false}, {"&71", TEXT_tok_frame_flag, false},
    {"&72", TEXT_tok_frame_basic, false}, {"&90", TEXT_tok_frame_end, false},  {"+", TEXT_tok_divider, false},
    {"|", TEXT_tok_part_divider, false},  {"#D", 23, true},   {"#SD", 24, true}, {"#CB", 25, true},
    {"#CS", 26, true}, {"#DP", 27, true}, {"#SQ", 28, true},  {"#SL", 31, true}, {"#CT", 87, true},
    {"#ST", 55, false}, {"#FF", 56, false}, {"#E", 58, false}, {"#M", 71, false}, {"#L", 80, false},
    {"#P", 81, false}, {"#T", 86, false}, {"#U", 89, false},
    {"#DG", TEXT_tok_degree, false}, {"#PM", TEXT_tok_plus_minus, false},
};
// Codes of the current engine only.
const LayCode kLayNewCodes[] = {
    {"u", TEXT_tok_underline, false}, {"o", TEXT_tok_overline, false}, {"b", TEXT_tok_bold, false},
    {"i", TEXT_tok_italic, false},    {"_", TEXT_tok_hard_space, false}, {"t", TEXT_tok_tab, false},
};

const LayCode* lay_find(const std::string& code, bool current) {
    for (const LayCode& c : kLayCodes)
        if (code == c.code) return &c;
    if (current)
        for (const LayCode& c : kLayNewCodes)
            if (code == c.code) return &c;
    return nullptr;
}

// The length of the UTF-8 character that starts at s[i].
size_t lay_char_len(const std::string& s, size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    return i + n <= s.size() ? n : 1;
}

void lay_push_code(std::vector<LayRaw>* out, const LayCode& c, const std::string& text) {
    if (!c.grouped) {
        out->push_back({c.type, 0, text});
        return;
    }
    out->push_back({c.type, 1, ""});
    out->push_back({c.type, 2, ""});
    out->push_back({c.type, 3, text});
}

void lay_push_chars(std::vector<LayRaw>* out, const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        size_t n = lay_char_len(s, i);
        out->push_back({TEXT_tok_char, 0, s.substr(i, n)});
        i += n;
    }
}

// The current engine: unknown codes are characters.
std::vector<LayRaw> lay_tokenize(const std::string& s) {
    std::vector<LayRaw> out;
    for (size_t i = 0; i < s.size();) {
        if (s[i] != '<') {
            size_t n = lay_char_len(s, i);
            out.push_back({TEXT_tok_char, 0, s.substr(i, n)});
            i += n;
            continue;
        }
        if (i + 1 < s.size() && s[i + 1] == '<') {
            out.push_back({TEXT_tok_char, 0, "<"});
            i += 2;
            continue;
        }
        size_t close = s.find('>', i + 1);
        if (close == std::string::npos) {
            lay_push_chars(&out, s.substr(i));
            break;
        }
        std::string code = s.substr(i + 1, close - i - 1), text = s.substr(i, close - i + 1);
        i = close + 1;
        if (const LayCode* c = lay_find(code, true)) {
            lay_push_code(&out, *c, text);
        } else if (code.size() == 2 && std::strchr("QRTV", code[0]) && std::strchr("s!e", code[1])) {
            int type = code[0] == 'Q' ? TEXT_tok_stack_q : code[0] == 'R' ? TEXT_tok_stack_r
                       : code[0] == 'T' ? TEXT_tok_fraction : TEXT_tok_stack_v;
            out.push_back({type, code[1] == 's' ? 1 : code[1] == '!' ? 2 : 3, text});
        } else if (code.size() >= 2 && code[0] == 'F' && code.find_first_not_of("0123456789", 1) == std::string::npos) {
            out.push_back({TEXT_tok_font, 0, text});
        } else {
            lay_push_chars(&out, text);
        }
    }
    return out;
}

// The older engine: false for a line its syntax refuses.
bool lay_tokenize_old(const std::string& s, std::vector<LayRaw>* out) {
    for (size_t i = 0; i < s.size();) {
        if (s[i] == '$') {
            if (i + 1 >= s.size()) return false;
            char e = s[i + 1];
            if (e == 'u')
                out->push_back({TEXT_tok_underline, 0, "$u"});
            else if (e == 'o')
                out->push_back({TEXT_tok_overline, 0, "$o"});
            else if (e == '$' || e == '<')
                out->push_back({TEXT_tok_char, 0, std::string(1, e)});
            else
                return false;
            i += 2;
            continue;
        }
        if (s[i] == '<') {
            size_t close = s.find('>', i + 1);
            if (close == std::string::npos) return false;
            const LayCode* c = lay_find(s.substr(i + 1, close - i - 1), false);
            if (!c) return false;
            out->push_back({c->type, 0, s.substr(i, close - i + 1)});
            i = close + 1;
            continue;
        }
        size_t n = lay_char_len(s, i);
        out->push_back({TEXT_tok_char, 0, s.substr(i, n)});
        i += n;
    }
    return true;
}

bool lay_is_cell(const LayRaw& r) {
    if (r.type == TEXT_tok_char || r.type == TEXT_tok_hard_space) return true;
    switch (r.type) {
        case 23: case 24: case 25: case 26: case 27: case 28: case 31: case 87: return r.marker == 0 || r.marker == 3;
        case 55: case 56: case 58: case 71: case 80: case 81: case 86: case 89: return true;
        case TEXT_tok_degree: case TEXT_tok_plus_minus: return true;
        default: return false;
    }
}

struct LayMetric {
    double h, w, g, m, pitch;
    double ox, oy, oz;
    double angle = 0;  // the baseline's direction, turned about (ox, oy)
};

LayMetric lay_metric(tag_t annotation) {
    const Annotation* a = ANN__annotation_of_tag(annotation);
    ANN_settings s = ANN_ask_layout_settings(annotation);
    LayMetric k;
    k.h = s.reals[ANN_SET_char_size] > 0 ? s.reals[ANN_SET_char_size] : 3.5;
    double space = s.reals[ANN_SET_text_space] > 0 ? s.reals[ANN_SET_text_space] : 1.0;
    k.w = 5 * k.h / 7;
    k.g = space * k.h / 7;
    k.m = k.h / 4;
    k.pitch = 2 * k.h;
    double o[3];
    ANN_map_point_from_abs_to_ann(annotation, a->origin, o);
    // A narrow dimension's text stands where its layout's text record says
    // (on its leader), not at its origin; a text record with a direction
    // (text aligned with its dimension line) turns the text to it.
    if (a->type == ANN_dimension_type)
        for (const ANN_line_block& b : a->lines)
            for (const ANN_component_data_s& d : b.data) {
                if (d.data_kind != 3) continue;
                if (s.ints[ANN_SLOT_narrow_display] != 0) std::copy(d.anchor, d.anchor + 3, o);
                if (std::hypot(d.direction[0], d.direction[1]) > 1e-12) k.angle = std::atan2(d.direction[1], d.direction[0]);
            }
    k.ox = o[0];
    k.oy = o[1];
    k.oz = o[2];
    return k;
}

// A stack's two parts: characters at 0.6 of the height, the upper part's
// baseline 0.7h above the line's.  A tolerance's, limits' or appended
// text's lower part stands on the line's baseline; a fraction's
// denominator 0.3h below it, so that its line at h/2 runs midway between
// numerator and denominator.
constexpr double kLayStackScale = 0.6;
double lay_stack_rise(int type, bool lower) {
    if (!lower) return 0.7;
    return type == TEXT_tok_fraction ? -0.3 : 0.0;
}

LineTokenData lay_line_token(const TokenData& t, double x0, double y0, double x1, double y1) {
    LineTokenData l;
    static_cast<TokenData&>(l) = t;
    LineData d;
    d.start = {x0, y0};
    d.end = {x1, y1};
    l.lines.push_back(d);
    return l;
}

// Lays out one line's tokens as line `line` of the observer; returns the
// line's length (without the gap after its last cell).
double lay_line(const std::vector<LayRaw>& raw, int line, const LayMetric& k, DisplayObserver& o) {
    const double y = k.oy - k.pitch * line;
    double x = k.ox, ink = k.ox;
    auto token = [&](int type, int marker, const std::string& text) {
        TokenData t;
        t.type = type;
        t.group_marker = marker;
        t.line_index = line;
        t.token_index = static_cast<int>(o.tokens.size());
        t.text = text;
        t.position[0] = x;
        t.position[1] = y;
        t.height = k.h;
        t.char_width = k.w;
        t.spacing = k.g;
        return t;
    };
    o.tokens.push_back(token(TEXT_tok_line_start, 0, ""));
    int open_under = -1, open_over = -1;
    double under_x = 0, over_x = 0;
    std::vector<std::pair<int, double>> frames;  // open frames: token index, x
    int fraction_entry = -1;                      // the fraction line awaiting its group's end
    const double cell = k.w + k.g;
    // A stack (tolerance, limits, fraction, appended text): its upper part
    // from the opening code, its lower part from the separator, both from
    // the stack's start; the line goes on past the longer part.
    struct LayStack {
        int type = -1;  // the open stack's token type; -1 none
        int open = 0, separator = -1;
        double x0 = 0, ink_before = 0, upper_x = 0, upper_ink = 0;
    } st;
    auto close_stack = [&](int close) {
        const bool lower = st.separator >= 0;
        const double end_x = lower ? std::max(st.upper_x, x) : x;
        const double upper_ink = lower ? st.upper_ink : ink, lower_ink = lower ? ink : st.x0;
        // A fraction's shorter part stands centred on the longer one.
        if (st.type == TEXT_tok_fraction && lower) {
            const double up = upper_ink - st.x0, down = lower_ink - st.x0;
            const int from = up < down ? st.open + 1 : st.separator + 1, to = up < down ? st.separator : close;
            const double shift = std::fabs(up - down) / 2;
            for (int i = from; i < to && i < static_cast<int>(o.tokens.size()); ++i) o.tokens[i].position[0] += shift;
        }
        x = end_x;
        ink = std::max({upper_ink, lower_ink, st.ink_before});
        if (st.type == TEXT_tok_fraction && fraction_entry >= 0) {
            o.fraction_lines[fraction_entry].lines[0].end.x = ink;
            fraction_entry = -1;
        }
        st = LayStack();
    };
    for (const LayRaw& r : raw) {
        const bool stack_code = r.type >= TEXT_tok_stack_q && r.type <= TEXT_tok_stack_v;
        if (stack_code && r.marker == 2 && r.type == st.type && st.separator < 0) {
            st.separator = static_cast<int>(o.tokens.size());
            st.upper_x = x;
            st.upper_ink = ink;
            x = st.x0;
            ink = st.ink_before;
        }
        const bool in_stack = st.type >= 0 && !(stack_code && r.type == st.type);
        const double sc = in_stack ? kLayStackScale : 1.0;
        TokenData t = token(r.type, r.marker, r.text);
        if (in_stack) {
            t.position[1] = y + k.h * lay_stack_rise(st.type, st.separator >= 0);
            t.height = k.h * sc;
            t.char_width = k.w * sc;
            t.spacing = k.g * sc;
        }
        const int index = t.token_index;
        double advance = 0;
        if (lay_is_cell(r)) {
            advance = cell * sc;
        } else if (r.type == TEXT_tok_tab) {
            double done = x - k.ox, stop = (std::floor(done / (4 * cell) + 1e-9) + 1) * 4 * cell;
            advance = stop - done;
        } else if (r.type >= TEXT_tok_frame && r.type <= TEXT_tok_frame_end) {
            advance = k.m * sc;
        } else if (r.type == TEXT_tok_divider || r.type == TEXT_tok_part_divider) {
            advance = 2 * k.m * sc;
        }
        t.length = advance;
        o.tokens.push_back(t);
        if (stack_code && r.marker == 1 && st.type < 0) {
            st.type = r.type;
            st.open = index;
            st.x0 = x;
            st.ink_before = ink;
        }
        if (o.option) {
            if (r.type == TEXT_tok_underline) {
                if (open_under < 0) {
                    open_under = index;
                    under_x = x;
                } else {
                    o.underlines.push_back(lay_line_token(o.tokens[open_under], under_x, y - k.m / 2, ink, y - k.m / 2));
                    open_under = -1;
                }
            } else if (r.type == TEXT_tok_overline) {
                const double yo = y + k.h + k.m / 2;
                if (open_over < 0) {
                    open_over = index;
                    over_x = x;
                } else {
                    o.overlines.push_back(lay_line_token(o.tokens[open_over], over_x, yo, ink, yo));
                    open_over = -1;
                }
            } else if (r.type == TEXT_tok_fraction && r.marker == 1 && st.type == TEXT_tok_fraction && st.open == index) {
                // (A fraction inside another stack is passed over: no line.)
                o.fraction_lines.push_back(lay_line_token(t, x, y + k.h / 2, x, y + k.h / 2));
                // The line starts with the group and belongs to its separator.
                fraction_entry = static_cast<int>(o.fraction_lines.size()) - 1;
            } else if (r.type == TEXT_tok_fraction && r.marker == 2 && fraction_entry >= 0) {
                LineTokenData& f = o.fraction_lines[fraction_entry];
                double sx = f.lines[0].start.x;
                static_cast<TokenData&>(f) = t;
                f.lines[0].start.x = sx;
            } else if (r.type >= TEXT_tok_frame && r.type <= TEXT_tok_frame_basic) {
                frames.push_back({index, x});
            } else if (r.type == TEXT_tok_frame_end && !frames.empty()) {
                auto f = frames.back();
                frames.pop_back();
                o.frame_end[f.first] = index;
                const double x1 = x + advance, yb = y - k.m, yt = y + k.h + k.m;
                LineTokenData e = lay_line_token(o.tokens[f.first], f.second, yb, x1, yb);
                e.lines.push_back({{x1, yb}, {x1, yt}});
                e.lines.push_back({{x1, yt}, {f.second, yt}});
                e.lines.push_back({{f.second, yt}, {f.second, yb}});
                o.frames.push_back(e);
            } else if (r.type == TEXT_tok_divider) {
                o.verticals.push_back(lay_line_token(t, x + k.m, y - k.m, x + k.m, y + k.h + k.m));
            } else if (r.type == TEXT_tok_part_divider) {
                o.verticals.push_back(lay_line_token(t, x + k.m, y, x + k.m, y + k.h));
            }
        }
        x += advance;
        if (advance > 0) ink = lay_is_cell(r) ? x - k.g * sc : x;
        if (stack_code && r.marker == 3 && r.type == st.type) close_stack(index);
    }
    // What the line leaves open ends with it.
    if (st.type >= 0) close_stack(static_cast<int>(o.tokens.size()));
    const int last = static_cast<int>(o.tokens.size()) - 1;
    if (o.option) {
        if (open_under >= 0) o.underlines.push_back(lay_line_token(o.tokens[open_under], under_x, y - k.m / 2, ink, y - k.m / 2));
        if (open_over >= 0) {
            const double yo = y + k.h + k.m / 2;
            o.overlines.push_back(lay_line_token(o.tokens[open_over], over_x, yo, ink, yo));
        }
        if (fraction_entry >= 0) o.fraction_lines[fraction_entry].lines[0].end.x = x;
        while (!frames.empty()) {
            auto f = frames.back();
            frames.pop_back();
            o.frame_end[f.first] = last;
            const double yb = y - k.m, yt = y + k.h + k.m;
            LineTokenData e = lay_line_token(o.tokens[f.first], f.second, yb, x, yb);
            e.lines.push_back({{x, yb}, {x, yt}});
            e.lines.push_back({{x, yt}, {f.second, yt}});
            e.lines.push_back({{f.second, yt}, {f.second, yb}});
            o.frames.push_back(e);
        }
    } else {
        for (auto& f : frames) o.frame_end[f.first] = last;
    }
    return ink - k.ox;
}

// Turns what a layout laid along x about the text's start to the metric's
// angle: every token's place and direction, every bar and frame.
void lay_turn(DisplayObserver& o, const LayMetric& k) {
    if (k.angle == 0) return;
    const double c = std::cos(k.angle), s = std::sin(k.angle);
    auto turn = [&](double& x, double& y) {
        const double dx = x - k.ox, dy = y - k.oy;
        x = k.ox + c * dx - s * dy;
        y = k.oy + s * dx + c * dy;
    };
    for (TokenData& t : o.tokens) {
        turn(t.position[0], t.position[1]);
        t.angle += k.angle;
    }
    for (auto* list : {&o.underlines, &o.overlines, &o.fraction_lines, &o.frames, &o.verticals})
        for (LineTokenData& l : *list) {
            turn(l.position[0], l.position[1]);
            l.angle += k.angle;
            for (LineData& d : l.lines) {
                turn(d.start.x, d.start.y);
                turn(d.end.x, d.end.y);
            }
        }
}

void lay_prepare(DisplayObserver& o, const LayMetric& k) {
    bool option = o.option;
    o = DisplayObserver();
    o.option = option;
    o.frame_size_factor = 1.5;
    o.symbol_height = k.h;
}

// Line i of an annotation as the layout lays it and the inquiries read it:
// references to other annotations replaced.
std::string lay_shown_line(tag_t annotation, const Annotation& a, size_t i) {
    std::string line = a.texts[i];
    ANN_TEXT_replace_references(annotation, &line);
    return line;
}

}  // namespace

namespace TRX {
namespace Annot {
namespace Utility {
namespace {
long g_layouts = 0;  // HOST_TEST_text_layout_count

// An ID symbol's texts stand in its border: each line centred across the
// border's centre, one line on it, an upper and a lower text each in its
// half (their middles half the border's radius above and below it).
void lay_id_symbol(tag_t annotation, const Annotation& a, const std::vector<double>& lengths, const LayMetric& k,
                   TextDisplay::DisplayObserver& o) {
    std::vector<int> shown;
    for (size_t i = 0; i < a.texts.size() && i < lengths.size(); ++i)
        if (!a.texts[i].empty()) shown.push_back(static_cast<int>(i));
    if (shown.empty()) return;
    const double origin[3] = {k.ox, k.oy, k.oz};
    ANN_IDSYM_shape_s shape;
    ANN_IDSYM_ask_shape(annotation, origin, &shape);
    const double r = ANN_ask_layout_settings(annotation).reals[ANN_RSLOT_id_symbol_size] / 2;
    std::map<int, std::array<double, 2>> shift;
    for (size_t n = 0; n < shown.size(); ++n) {
        const int i = shown[n];
        const double middle = shape.centre[1] + (shown.size() < 2 ? 0.0 : n == 0 ? r / 2 : -r / 2);
        shift[i] = {shape.centre[0] - lengths[static_cast<size_t>(i)] / 2 - k.ox,
                    middle - k.h / 2 - (k.oy - k.pitch * i)};
    }
    auto move = [&](TextDisplay::TokenData& t) {
        auto it = shift.find(t.line_index);
        if (it == shift.end()) return;
        t.position[0] += it->second[0];
        t.position[1] += it->second[1];
    };
    for (TextDisplay::TokenData& t : o.tokens) move(t);
    for (auto* list : {&o.underlines, &o.overlines, &o.fraction_lines, &o.frames, &o.verticals})
        for (TextDisplay::LineTokenData& l : *list) {
            auto it = shift.find(l.line_index);
            move(l);
            if (it == shift.end()) continue;
            for (TextDisplay::LineData& d : l.lines) {
                d.start.x += it->second[0];
                d.start.y += it->second[1];
                d.end.x += it->second[0];
                d.end.y += it->second[1];
            }
        }
}

void lay_observe(tag_t annotation, int part, TextDisplay::DisplayObserver& observer) {
    const Annotation* a = ANN__annotation_of_tag(annotation);
    LayMetric k = lay_metric(annotation);
    ++g_layouts;
    lay_prepare(observer, k);
    if (part != 1) return;
    std::vector<double> lengths;
    for (size_t i = 0; i < a->texts.size(); ++i)
        lengths.push_back(lay_line(lay_tokenize(lay_shown_line(annotation, *a, i)), static_cast<int>(i), k, observer));
    if (a->type == ANN_drafting_type && a->subtype == ANN_subtype_id_symbol) lay_id_symbol(annotation, *a, lengths, k, observer);
    lay_turn(observer, k);
}

// The last layouts asked for, each good while no stored object changes: a
// layout reads the annotation, its settings and plane, and the annotations
// its text refers to, all stored objects, so the store's change count
// (creations, deletions, edits, undo, closed parts) tells when it is stale.
struct KeptLayout {
    tag_t annotation = 0;
    int part = 0;
    uint64_t changes = 0;
    std::shared_ptr<const TextDisplay::DisplayObserver> layout;
};
constexpr size_t kKeptLayouts = 4;
KeptLayout g_kept[kKeptLayouts];
size_t g_kept_next = 0;

void kept_layouts_reset() {
    for (KeptLayout& k : g_kept) k = KeptLayout();
    g_kept_next = 0;
    g_layouts = 0;
}
const HOST_reset_registration kept_layouts_registration{{"text layouts", HOST_RESET_service, nullptr, kept_layouts_reset}};
}  // namespace

void ObserveTextRendering(tag_t annotation, int part, TextDisplay::DisplayObserver& observer) {
    HOST__check_fault("ObserveTextRendering");
    lay_observe(annotation, part, observer);
}

std::shared_ptr<const TextDisplay::DisplayObserver> ObserveTextRenderingKept(tag_t annotation, int part) {
    HOST__check_fault("ObserveTextRendering");
    ANN__annotation_of_tag(annotation);  // raises for a tag that is no annotation
    const uint64_t changes = OM_ask_change_count();
    for (const KeptLayout& k : g_kept)
        if (k.layout && k.annotation == annotation && k.part == part && k.changes == changes)
            return k.layout;
    auto made = std::make_shared<TextDisplay::DisplayObserver>();
    made->option = true;  // the bars and dividers too: the tokens are the same either way
    lay_observe(annotation, part, *made);
    KeptLayout& slot = g_kept[g_kept_next];
    g_kept_next = (g_kept_next + 1) % kKeptLayouts;
    slot.annotation = annotation;
    slot.part = part;
    slot.changes = changes;
    slot.layout = made;
    return made;
}
}  // namespace Utility
}  // namespace Annot
}  // namespace TRX

void TC_DRAFT_adjust_pos_along_text_angle(const double position[2], double angle, double distance, double result[2],
                                          bool direction) {
    double d = direction ? -distance : distance;
    result[0] = position[0] + d * std::cos(angle);
    result[1] = position[1] + d * std::sin(angle);
}

void TC_DRAFT_adjust_pos_perp_to_text_angle(const double position[2], double angle, double distance, double result[2],
                                            bool) {
    result[0] = position[0] - distance * std::sin(angle);
    result[1] = position[1] + distance * std::cos(angle);
}

TEXT_box_s TEXT_LAYOUT_ask_box(tag_t annotation) {
    const Annotation* a = ANN__annotation_of_tag(annotation);
    TEXT_box_s box{{0, 0, 0}, 0, 0};
    if (a->texts.empty()) return box;
    LayMetric k = lay_metric(annotation);
    DisplayObserver o;
    lay_prepare(o, k);
    double longest = 0;
    for (size_t i = 0; i < a->texts.size(); ++i)
        longest = std::max(longest, lay_line(lay_tokenize(lay_shown_line(annotation, *a, i)), static_cast<int>(i), k, o));
    box.corner[0] = k.ox;
    box.corner[1] = k.oy + k.h;
    box.corner[2] = k.oz;
    box.height = k.h + k.pitch * (static_cast<double>(a->texts.size()) - 1);
    box.length = longest;
    return box;
}

bool ANN_TEXT_is_appended_text_type(int type) { return type >= ANN_TEXT_appended && type < ANN_TEXT_appended + 4; }

std::vector<ANN_text_block_s> ANN_TEXT_ask_blocks(tag_t annotation) {
    const Annotation* a = ANN__annotation_of_tag(annotation);
    std::vector<ANN_text_block_s> blocks;
    if (a->texts.empty() && a->added_blocks.empty()) return blocks;
    ANN_settings s = ANN_ask_object_settings(annotation);
    LayMetric k = lay_metric(annotation);
    const int general_font = s.ints[ANN_SLOT_text_attributes + 3 * 3 + 1];
    auto add = [&](int type, int font, size_t first, size_t count) {
        if (count == 0) return;
        ANN_text_block_s b{};
        b.type = type;
        b.font = font;
        b.first_line = static_cast<int>(first) + 1;
        b.num_lines = static_cast<int>(count);
        double longest = 0;
        for (size_t i = first; i < first + count; ++i) {
            DisplayObserver o;
            lay_prepare(o, k);
            longest = std::max(longest, lay_line(lay_tokenize(lay_shown_line(annotation, *a, i)), 0, k, o));
        }
        const double values[10] = {k.h, k.w, k.ox, k.oy - k.pitch * static_cast<double>(first), k.pitch, k.g, 0.0,
                                   longest, k.h + k.pitch * static_cast<double>(count - 1),
                                   s.reals[ANN_RSLOT_dim_text + 2]};
        std::memcpy(b.data, values, sizeof values);
        blocks.push_back(b);
    };
    if (a->texts.empty()) {
        // only added blocks
    } else if (a->type == ANN_dimension_type) {
        add(ANN_TEXT_dimension, s.ints[ANN_SET_text_font], 0, 1);
        size_t at = 1;
        auto counts = DIM_ask_appended_counts(annotation);
        for (int p = 0; p < DIM_appended_positions; ++p) {
            add(ANN_TEXT_appended + p, s.ints[ANN_SLOT_text_attributes + 3 + 1], at, counts[p]);
            at += counts[p];
        }
    } else if (a->subtype == ANN_subtype_id_symbol) {
        for (size_t i = 0; i < a->texts.size(); ++i)
            if (!a->texts[i].empty()) add(ANN_TEXT_general, general_font, i, 1);
    } else {
        add(ANN_TEXT_general, general_font, 0, a->texts.size());
    }
    // The added blocks, their lines numbered after the annotation's own.
    size_t first = a->texts.size();
    const double space = s.reals[ANN_SET_text_space] > 0 ? s.reals[ANN_SET_text_space] : 1.0;
    for (const ANN_added_block& x : a->added_blocks) {
        ANN_text_block_s b{};
        b.type = x.ints[0];
        b.font = x.ints[1];
        b.first_line = static_cast<int>(first) + 1;
        b.num_lines = static_cast<int>(x.lines.size());
        const double h = x.reals[3] > 0 ? x.reals[3] : k.h, aspect = x.reals[7] > 0 ? x.reals[7] : 1.0;
        double longest = 0;
        for (size_t i = 0; i < x.lines.size(); ++i) {
            std::string line;
            ANN_TEXT_ask_text_data(annotation, 1, static_cast<int>(first + i) + 1, &line);
            longest = std::max(longest, TEXT_LAYOUT_line_length(line, h, space, aspect));
        }
        const double n = static_cast<double>(x.lines.size());
        const double values[10] = {h, 5 * h / 7 * aspect, x.reals[0], x.reals[1], 2 * h, x.reals[8], x.reals[2],
                                   longest, x.lines.empty() ? 0.0 : h + 2 * h * (n - 1), aspect};
        std::memcpy(b.data, values, sizeof values);
        blocks.push_back(b);
        first += x.lines.size();
    }
    return blocks;
}

double TEXT_LAYOUT_observe_line(const std::string& line, double h, double s, double width_factor, DisplayObserver& o) {
    LayMetric k;
    k.h = h;
    k.w = 5 * h / 7 * width_factor;
    k.g = s * h / 7 * width_factor;
    k.m = h / 4 * width_factor;
    k.pitch = 2 * h;
    k.ox = k.oy = k.oz = 0;
    lay_prepare(o, k);
    return lay_line(lay_tokenize(line), 0, k, o);
}

double TEXT_LAYOUT_line_length(const std::string& line, double h, double s, double width_factor) {
    DisplayObserver o;
    return TEXT_LAYOUT_observe_line(line, h, s, width_factor, o);
}

bool ANN_TEXT_ask_text_data(tag_t annotation, int part, int line, std::string* text) {
    const Annotation* a = ANN__annotation_of_tag(annotation);
    if (part != 1 || line < 1) return false;
    size_t i = static_cast<size_t>(line - 1);
    if (i < a->texts.size()) {
        *text = lay_shown_line(annotation, *a, i);
        return true;
    }
    i -= a->texts.size();
    for (const ANN_added_block& b : a->added_blocks) {
        if (i < b.lines.size()) {
            *text = b.lines[i];
            ANN_TEXT_replace_references(annotation, text);
            return true;
        }
        i -= b.lines.size();
    }
    return false;
}

int TC_DRAFT_layout_line(tag_t annotation, const std::string& line, DisplayObserver& observer) {
    LayMetric k = lay_metric(annotation);
    lay_prepare(observer, k);
    std::vector<LayRaw> raw;
    if (!lay_tokenize_old(line, &raw)) return -2;
    lay_line(raw, 0, k, observer);
    return 0;
}

// --- References to other annotations -------------------------------------------------

namespace {

// One reference code at `at` (a "<@" not escaped): its token type, its
// number and its length through the closing ">"; 0 for none.
struct RefCode {
    int token = 0;
    uint64_t number = 0;
    size_t length = 0;
};

RefCode ref_code_at(const std::string& line, size_t at) {
    RefCode r;
    if (line.compare(at, 2, "<@") != 0) return r;
    // A code's body is at most "#" and 19 digits: the search for its ">"
    // stops there, so a line of unclosed "<@" is read in linear time.
    constexpr size_t kLongestBody = 20;
    const size_t window = std::min(line.size() - (at + 2), kLongestBody + 1);
    const size_t found = std::string_view(line).substr(at + 2, window).find('>');
    if (found == std::string_view::npos) return r;
    const size_t close = at + 2 + found;
    std::string body = line.substr(at + 2, close - at - 2);
    if (body == "NAME") {
        r.token = ANN_REF_tok_name;
    } else {
        const bool by_pid = !body.empty() && body[0] == '#';
        const std::string digits = by_pid ? body.substr(1) : body;
        // At most 19 digits: every such number fits 64 bits.
        if (digits.empty() || digits.size() > 19 ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return r;
        r.number = std::stoull(digits);
        if (!by_pid && r.number > 0xFFFFFFFFull) return r;
        r.token = by_pid ? ANN_REF_tok_by_pid : ANN_REF_tok_by_tag;
    }
    r.length = close - at + 1;
    return r;
}

// Walks the line's reference codes ("<<" is a literal "<", passed over),
// copying everything else; `replace` gives a code's new text, or false to
// keep the code as it is.
template <class Replace>
bool ref_walk(const std::string& line, std::string* out, Replace replace) {
    out->clear();
    bool replaced = false;
    for (size_t i = 0; i < line.size();) {
        if (line.compare(i, 2, "<<") == 0) {
            out->append(line, i, 2);
            i += 2;
            continue;
        }
        RefCode r = ref_code_at(line, i);
        std::string with;
        if (r.token != 0 && replace(r, &with)) {
            out->append(with);
            i += r.length;
            replaced = true;
            continue;
        }
        out->push_back(line[i]);
        ++i;
    }
    return replaced;
}

const Annotation* ref_annotation(tag_t tag) { return OM_cast<Annotation>(TAG_ask_pointer_of_tag(tag)); }

}  // namespace

std::string ANN_TEXT_store_references(tag_t part, const std::string& line) {
    if (line.find("<@") == std::string::npos) return line;
    std::string out;
    ref_walk(line, &out, [&](const RefCode& r, std::string* with) {
        if (r.token != ANN_REF_tok_by_tag) return false;
        const Annotation* a = ref_annotation(static_cast<tag_t>(r.number));
        if (!a || a->OwningPart() != part) return false;
        *with = "<@#" + std::to_string(a->PersistentId()) + ">";
        return true;
    });
    return out;
}

bool ANN_TEXT_replace_references(tag_t annotation, std::string* line) {
    if (line->find("<@") == std::string::npos) return false;
    const tag_t part = ANN__annotation_of_tag(annotation)->OwningPart();
    std::map<uint64_t, const Annotation*> by_pid;  // each persistent id looked up once a line
    std::string out;
    bool replaced = ref_walk(*line, &out, [&](const RefCode& r, std::string* with) {
        if (r.token == ANN_REF_tok_name) {
            with->clear();
            return true;
        }
        const Annotation* a = nullptr;
        if (r.token == ANN_REF_tok_by_tag) {
            a = ref_annotation(static_cast<tag_t>(r.number));
        } else {
            auto found = by_pid.find(r.number);
            if (found == by_pid.end())
                found = by_pid.emplace(r.number, OM_find_in_part<Annotation>(part, [&](const Annotation& x) {
                                           return x.PersistentId() == r.number;
                                       })).first;
            a = found->second;
        }
        if (!a) return false;
        const std::string first = a->texts.empty() ? std::string() : a->texts[0];
        *with = first.substr(0, first.find_first_of(std::string{'\x03', '\n'}));
        // Past the bound the references stay as stored.
        return out.size() + with->size() <= static_cast<size_t>(ANN_REF_max_replaced);
    });
    if (replaced) *line = out;
    return replaced;
}

long HOST_TEST_text_layout_count() { return TRX::Annot::Utility::g_layouts; }
