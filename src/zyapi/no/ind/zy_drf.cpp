// Annotation data inquiry: defaults of the drafting object and line object
// records, the data cursor and segment inquiries, the text box, the text
// walks (substrings, bars, dividers) and the draft-common record; callouts,
// the annotation template and inherited annotation, rendering through the
// caller's routines (include/zy_drf_callout.h).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "host/annot/annot_data.h"
#include "host/annot/callout.h"
#include "host/annot/font_table.h"
#include "host/annot/render.h"
#include "host/csys/csys.h"
#include "host/disp/disp.h"
#include "host/feat/feat.h"
#include "host/sketch/sketch.h"
#include "host/part/part.h"
#include "host/annot/text_layout.h"
#include "host/assy/assy.h"
#include "host/reset.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "host/text/text.h"
#include "zy_drf.h"
#include "zy_drf_callout.h"
#include "zy_drf_data.h"
#include "zy_drf_internal.h"
#include "zy_drf_prefs.h"
#include "zy_frame.h"
#include "zy_text.h"
#include "zy_user_callback.h"

ZY_API(cpe) int ZY_DRF_init_object_structure(ZY_DRF_object_s* object) {
    ZY_TRACE("ZY_DRF_init_object_structure");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(object != nullptr, 1);
    object->object_tag = NULL_TAG;
    object->object_view_tag = NULL_TAG;
    object->assoc_type = ZY_DRF_ASSOC_END_POINT;
    object->assoc_modifier = ZY_DRF_FIRST_END_POINT;
    object->object2_tag = NULL_TAG;
    object->drawing_position[0] = 0.0;
    object->drawing_position[1] = 0.0;
    return 0;
}

ZY_API(cpe) int ZY_DRF_init_line_object(ZY_DRF_line_object_s* line_object) {
    ZY_TRACE("ZY_DRF_init_line_object");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(line_object != nullptr, 1);
    line_object->line_assoc_type = 0;
    ZY_DRF_init_object_structure(&line_object->object1);
    ZY_DRF_init_object_structure(&line_object->object2);
    return 0;
}

// --- Annotation data inquiry ----------------------------------------------------------------
// The data cursor and segment inquiries over the host's annotation data,
// the text box, and the walks over the host's text layout: substrings,
// bars and dividers of one text line.  At the earlier levels the walks run
// on the older text engine's layout of the line.

namespace {

using TRX::Annot::TextDisplay::DisplayObserver;
using TRX::Annot::TextDisplay::LineData;
using TRX::Annot::TextDisplay::LineTokenData;
using TRX::Annot::TextDisplay::TokenData;

constexpr int kDrfErrNullTag = 1175005;

// The annotation that element 0 of the data array names: null for a NULL
// array or a tag that is no (live) annotation.
TRX::ANNOT::Annotation* drf_data_annotation(const int ann_data[]) {
    if (!ann_data) return nullptr;
    return OM_cast<TRX::ANNOT::Annotation>(TAG_ask_pointer_of_tag(static_cast<tag_t>(ann_data[0])));
}

// Characters of a token's text (UTF-8 code points).
int drf_text_chars(const std::string& s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// The layout the walks read, with `*L` the line number in it; 0, or -2
// for a line the older engine refuses.  The current engine's layout of the
// whole text is kept between calls while nothing stored changes, so a walk
// over a text's pieces lays it out once.
int drf_observe(tag_t annotation, int part, int line, bool option, std::shared_ptr<const DisplayObserver>* layout,
                int* L) {
    *L = line;
    if (zy::at_level(zy::Level::Current)) {
        *layout = TRX::Annot::Utility::ObserveTextRenderingKept(annotation, part);
        return 0;
    }
    auto o = std::make_shared<DisplayObserver>();
    o->option = option;
    *layout = o;
    std::string text;
    if (!ANN_TEXT_ask_text_data(annotation, part, line, &text)) {
        *o = DisplayObserver();
        return 0;
    }
    *L = 1;
    return TC_DRAFT_layout_line(annotation, text, *o);
}

bool drf_grouped(int type) {
    switch (type) {
        case 23: case 24: case 25: case 26: case 27: case 28: case 31: case 87: return true;
        default: return false;
    }
}

bool drf_in(int k, std::initializer_list<int> set) {
    for (int v : set)
        if (k == v) return true;
    return false;
}

void drf_move_along(TokenData& t, double distance, bool direction) {
    double p[2];
    TC_DRAFT_adjust_pos_along_text_angle(t.position, t.angle, distance, p, direction);
    t.position[0] = p[0];
    t.position[1] = p[1];
}

void drf_move_perp(TokenData& t, double distance, bool direction) {
    double p[2];
    TC_DRAFT_adjust_pos_perp_to_text_angle(t.position, t.angle, distance, p, direction);
    t.position[0] = p[0];
    t.position[1] = p[1];
}

// Finishes a found substring: `t` the copy, `last` its last token.
void drf_finish(TokenData& t, int last, const DisplayObserver& o, bool offset_set, const double offset[2]) {
    const std::vector<TokenData>& tokens = o.GetTokenList();
    const int k = t.type, m = t.group_marker;
    const int first = t.token_index;
    if (offset_set) {
        t.position[0] += offset[0];
        t.position[1] += offset[1];
    }
    if (k == 2) {
        for (int j = first + 1; j <= last; ++j) {
            if (tokens[j].group_marker != 0) continue;
            if (m == 1) {
                t = tokens[j];
            } else {
                t.text += tokens[j].GetTokenString();
                t.length += tokens[j].length;
            }
        }
    } else if (k >= 19 && k <= 22) {
        static const char kLetters[] = {'Q', 'R', 'T', 'V'};
        const char* tail = m == 1 ? "s>" : m == 2 ? "!>" : m == 3 ? "e>" : nullptr;
        if (tail) t.text = std::string("<") + kLetters[k - 19] + tail;
        if (m == 3) drf_move_along(t, t.length, o.direction);
    } else if (k == 15 || k == 16) {
        for (int j = first + 1; j <= last; ++j) {
            t.text += tokens[j].GetTokenString();
            t.length += tokens[j].length;
            if (tokens[j].type != k) {
                t.height = tokens[j].height;
                t.spacing = tokens[j].spacing;
            }
        }
    }
    const std::string& s = t.text;
    const bool code = s.size() >= 2 && s[0] == '<' && (s[1] == '$' || s[1] == '&' || s[1] == '#');
    if (m == 0) {
        if (t.length - t.spacing * t.gap_factor > 1e-10) t.length -= t.spacing * t.gap_factor;
        const double S = o.frame_size_factor;
        if (code && s[1] == '&') {
            drf_move_perp(t, -0.5 * (S - 1) * t.height, o.direction);
            t.height *= S;
        } else if (drf_in(k, {71, 80, 81, 86, 89})) {
            double d = k == 71 && std::fabs(S) <= 1e-10 ? o.symbol_height : -0.5 * (S - 1) * t.height;
            drf_move_perp(t, d, o.direction);
            t.height *= S;
        } else if (k == 55 || k == 56) {
            drf_move_perp(t, t.baseline_drop - 0.75 * t.height, o.direction);
            drf_move_along(t, -0.5 * (S - 1) * t.char_width, o.direction);
            t.height *= S;
            t.length *= S;
        }
    }
    if (!code && !drf_in(k, {2, 3, 4, 5, 18, 19, 20, 21, 22, 23, 24, 30, 48, 55, 56, 58, 71, 80, 81, 86, 89}))
        drf_move_perp(t, -t.baseline_drop, o.direction);
}

struct DrfWalk {
    int count = 0;
    bool found = false;
    TokenData token;
    int status = 0;
};

// One substring of a line as the walk counts it: its first and last token,
// and the offset a round frame before it gives it.
struct DrfPiece {
    int first = 0, last = 0;
    bool offset_set = false;
    double offset[2] = {0, 0};
};

// The substrings of line L, in order.
std::vector<DrfPiece> drf_pieces_of(const DisplayObserver& o, int L) {
    std::vector<DrfPiece> out;
    const std::vector<TokenData>& tokens = o.GetTokenList();
    const int n = static_cast<int>(tokens.size());
    int depth = 0;
    double offset[2] = {0, 0};
    bool offset_set = false;
    for (int i = 0; i < n; ++i) {
        const TokenData& t = tokens[i];
        if (t.line_index < L - 1) continue;
        if (t.line_index > L - 1) break;
        if (t.type == 0) continue;
        if (drf_grouped(t.type)) {
            if (t.group_marker == 1) ++depth;
            if (t.group_marker == 3) --depth;
            if (depth > 0) continue;
        }
        DrfPiece p;
        p.first = i;
        p.offset_set = offset_set;
        p.offset[0] = offset[0];
        p.offset[1] = offset[1];
        if (t.type == 2) {
            while (i + 1 < n && tokens[i + 1].type == 2) ++i;
        } else if (t.type == 15 || t.type == 16) {
            int j = i + 1;
            while (j < n && tokens[j].type != t.type && tokens[j].type != 0) ++j;
            i = j < n ? j : n - 1;
        }
        p.last = i;
        out.push_back(p);
        if (t.type == 50) {
            const double origin[2] = {0, 0};
            TC_DRAFT_adjust_pos_along_text_angle(origin, t.angle, -0.5 * t.char_width, offset, o.direction);
            offset_set = true;
        }
    }
    return out;
}

// The substrings of the line last walked, kept with the layout they were
// found in: a walk over a line's substrings one call at a time finds each
// at once, not by counting from the line's start.
struct DrfKeptPieces {
    std::shared_ptr<const DisplayObserver> layout;
    int line = 0;
    std::vector<DrfPiece> pieces;
};
DrfKeptPieces& drf_kept_pieces() {
    static DrfKeptPieces kept;
    return kept;
}
const HOST_reset_registration drf_kept_pieces_registration{
    {"kept text substrings", HOST_RESET_interface, nullptr, [] { drf_kept_pieces() = DrfKeptPieces(); }}};

const std::vector<DrfPiece>& drf_pieces(const std::shared_ptr<const DisplayObserver>& layout, int L) {
    DrfKeptPieces& kept = drf_kept_pieces();
    if (kept.layout != layout || kept.line != L) {
        kept.pieces = drf_pieces_of(*layout, L);
        kept.layout = layout;
        kept.line = L;
    }
    return kept.pieces;
}

// The substring walk over line L for substring W (-1: counting).
DrfWalk drf_walk(const std::shared_ptr<const DisplayObserver>& layout, int L, int W) {
    DrfWalk w;
    const DisplayObserver& o = *layout;
    const std::vector<DrfPiece>& pieces = drf_pieces(layout, L);
    w.count = static_cast<int>(pieces.size());
    if (W >= 1 && W <= w.count) {
        const DrfPiece& p = pieces[static_cast<size_t>(W - 1)];
        TokenData copy = o.GetTokenList()[static_cast<size_t>(p.first)];
        drf_finish(copy, p.last, o, p.offset_set, p.offset);
        w.token = copy;
        w.found = true;
        w.count = W;
    }
    if (W > -1 && !w.found) w.status = o.status;
    return w;
}

struct DrfCount {
    int count = 0;
    int result = -1;
    bool open = false;
};

DrfCount drf_after(const DisplayObserver& o, const TokenData& b, int L) {
    const std::vector<TokenData>& tokens = o.GetTokenList();
    DrfCount r;
    const int t = b.type;
    int depth = b.group_marker == 1 || b.group_marker == 2 ? 1 : 0;
    for (int j = b.token_index + 1; j < static_cast<int>(tokens.size()) && depth >= 0; ++j) {
        const TokenData& k = tokens[j];
        if (k.line_index < L - 1) continue;
        if (k.line_index > L - 1) break;
        bool would = false;
        if (k.type == 2) {
            would = depth == 0 && k.group_marker == 0;
        } else if (k.group_marker == 1) {
            ++depth;
        } else if (k.group_marker == 3) {
            --depth;
            if (depth < 0) break;
            would = depth == 0;
        } else if (k.group_marker == 0) {
            would = depth == 0;
        }
        if (would && k.type == t) {
            r.result = j;
            break;
        }
        if (would) r.count += drf_text_chars(k.GetTokenString());
    }
    r.open = depth != 0;
    return r;
}

DrfCount drf_before(const DisplayObserver& o, const TokenData& s, int L) {
    const std::vector<TokenData>& tokens = o.GetTokenList();
    DrfCount r;
    int depth = s.group_marker == 2 || s.group_marker == 3 ? 1 : 0;
    for (int j = s.token_index - 1; j >= 0 && depth >= 0; --j) {
        const TokenData& k = tokens[j];
        if (k.line_index > L - 1) continue;
        if (k.line_index < L - 1) break;
        if (k.type == 2) {
            if (depth == 0 && k.group_marker == 0) r.count += drf_text_chars(k.GetTokenString());
        } else if (k.group_marker == 3) {
            if (depth == 0) r.count += drf_text_chars(k.GetTokenString());
            ++depth;
        } else if (k.group_marker == 1) {
            --depth;
            if (depth < 0) break;
        } else if (k.group_marker == 0) {
            if (depth == 0) r.count += drf_text_chars(k.GetTokenString());
        }
    }
    r.open = depth != 0;
    return r;
}

// A divider of a vertical-line token: found, or `passed` grows.
bool drf_vertical(const DisplayObserver& o, const TokenData& t, int N, int* passed, const LineData** seg) {
    for (const LineTokenData& v : o.GetVerticalLineList()) {
        if (v.token_index != t.token_index) continue;
        const auto& lines = v.GetLineList();
        if (static_cast<unsigned>(N - *passed - 1) < lines.size()) {
            *seg = &lines[N - *passed - 1];
            return true;
        }
        *passed += static_cast<int>(lines.size());
    }
    return false;
}

const LineData* drf_divider(const DisplayObserver& o, int L, int N) {
    const std::vector<TokenData>& tokens = o.GetTokenList();
    int passed = 0;
    const LineData* seg = nullptr;
    for (int i = 0; i < static_cast<int>(tokens.size()); ++i) {
        const TokenData& t = tokens[i];
        if (t.line_index < L - 1) continue;
        if (t.line_index > L - 1) break;
        if (t.type >= 49 && t.type <= 52) {
            const int e = o.GetFrameEnd(i);
            const LineTokenData* entry = nullptr;
            for (const LineTokenData& f : o.GetFrameList())
                if (f.token_index == i) entry = &f;
            if (entry) {
                const auto& lines = entry->GetLineList();
                const int idx = N - passed - 1;
                if (idx >= 0 && idx < static_cast<int>(lines.size())) return &lines[idx];
                passed += static_cast<int>(lines.size());
                for (int j = i + 1; j <= e && j < static_cast<int>(tokens.size()); ++j)
                    if (drf_in(tokens[j].type, {48, 53, 54}) && drf_vertical(o, tokens[j], N, &passed, &seg)) return seg;
            }
            i = std::max(i, e);
        } else if (t.type == 48) {
            if (drf_vertical(o, t, N, &passed, &seg)) return seg;
        }
    }
    return nullptr;
}

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_ask_ann_data(zy_tag_t* annotation, int search_mask[4], int* cycle_flag,
                                                     int ann_data[10], int* ann_data_type, int* ann_data_form,
                                                     int* num_segments, double ann_origin[2], double* radius_angle) {
    ZY_TRACE("ZY_DRF_ask_ann_data");
    ZY_TRY {
        DRF_ask_ann_data(annotation, search_mask, cycle_flag, ann_data, ann_data_type, ann_data_form, num_segments,
                         ann_origin, radius_angle);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_DRF_ask_ann_arc_seg_angles(int* segment, int ann_data[10],
                                                                              double angles[2]) {
    ZY_TRACE("ZY_DRF_ask_ann_arc_seg_angles");
    ZY_CHECK_ARG(segment != nullptr, 1);
    ZY_CHECK_ARG(ann_data != nullptr, 2);
    ZY_CHECK_ARG(angles != nullptr, 3);
    ZY_TRY {
        double a0 = 0, a1 = 0;
        ANN_ARC_ask_angles_of_segment(static_cast<tag_t>(ann_data[0]), ann_data[4], *segment, &a0, &a1);
        angles[0] = a0;
        angles[1] = a1;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_DRF_ask_ann_line_seg_ends(int* segment, int ann_data[10],
                                                                             double end_points[]) {
    ZY_TRACE("ZY_DRF_ask_ann_line_seg_ends");
    ZY_CHECK_ARG(segment != nullptr, 1);
    ZY_CHECK_ARG(ann_data != nullptr, 2);
    ZY_CHECK_ARG(end_points != nullptr, 3);
    ZY_TRY {
        static const int kStep = 1;
        double ends[ANN_line_segment_doubles];
        du111(ann_data, &ann_data[3], segment, &kStep, ends);
        std::memcpy(end_points, ends, sizeof ends);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_DRF_ask_annotation_text_box(zy_tag_t annotation, double upper_left[3], double* height,
                                              double* length) {
    ZY_TRACE("ZY_DRF_ask_annotation_text_box");
    ZY_CHECK_INIT();
    if (annotation == NULL_TAG) return kDrfErrNullTag;
    ZY_TRY {
        int type = 0, subtype = 0;
        RM_ask_entity_type_and_subtype(annotation, &type, &subtype);
        if (type != ANN_drafting_type && type != ANN_dimension_type && type != 158 && type != 248) return zy::arg_code(1);
        ZY_CHECK_ARG(upper_left != nullptr, 2);
        ZY_CHECK_ARG(height != nullptr, 3);
        ZY_CHECK_ARG(length != nullptr, 4);
        tag_t proto = OCC_is_occurrence(annotation) ? OCC_ask_prototype_of_occ(annotation) : NULL_TAG;
        TEXT_box_s box = TEXT_LAYOUT_ask_box(proto ? proto : annotation);
        std::memcpy(upper_left, box.corner, sizeof box.corner);
        *height = box.height;
        *length = box.length;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_count_text_substring(int* line, int ann_data[10], int* count) {
    ZY_TRACE("ZY_DRF_count_text_substring");
    if (count) *count = 0;
    ZY_CHECK_ARG(line != nullptr, 1);
    ZY_CHECK_ARG(drf_data_annotation(ann_data) != nullptr, 2);
    ZY_CHECK_ARG(count != nullptr, 3);
    ZY_TRY {
        std::shared_ptr<const DisplayObserver> layout;
        int L = 0;
        if (int r = drf_observe(static_cast<tag_t>(ann_data[0]), ann_data[4], *line, false, &layout, &L)) return r;
        *count = drf_walk(layout, L, -1).count;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_get_text_substring(int* line, int ann_data[10], int* index, int* substring_type, int* length,
                                          char* text, double origin[2], double params[6]) {
    ZY_TRACE("ZY_DRF_get_text_substring");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(line != nullptr, 1);
    ZY_CHECK_ARG(drf_data_annotation(ann_data) != nullptr, 2);
    ZY_CHECK_ARG(index != nullptr, 3);
    ZY_CHECK_ARG(substring_type != nullptr, 4);
    ZY_CHECK_ARG(length != nullptr, 5);
    ZY_CHECK_ARG(text != nullptr, 6);
    ZY_CHECK_ARG(origin != nullptr, 7);
    ZY_CHECK_ARG(params != nullptr, 8);
    ZY_TRY {
        std::shared_ptr<const DisplayObserver> layout;
        int L = 0;
        if (drf_observe(static_cast<tag_t>(ann_data[0]), ann_data[4], *line, true, &layout, &L) != 0)
            return zy::at_level(zy::Level::Previous) ? 4 : -2;
        const DisplayObserver& o = *layout;
        if (*index < 1) return o.status;
        DrfWalk w = drf_walk(layout, L, *index);
        if (!w.found || w.status != 0) return w.status;
        TEXT_s* host = TEXT_create_string(w.token.GetTokenString().c_str());
        char* user = nullptr;
        int rc = ZY_TEXT_convert_to_user(host, &user, ZY_DRF_MAX_SUBSTRING);
        TEXT_free(host);
        if (rc != 0) {
            SM_free(user);
            return -2;
        }
        size_t n = user ? std::strlen(user) : 0;
        if (n > ZY_DRF_MAX_SUBSTRING) n = ZY_DRF_MAX_SUBSTRING;
        std::memcpy(text, user ? user : "", n);
        text[n] = '\0';
        SM_free(user);
        *length = static_cast<int>(n);
        const TokenData& t = w.token;
        origin[0] = t.position[0];
        origin[1] = t.position[1];
        const double values[6] = {t.height, t.length, t.size_factor, t.gap_factor, t.slant, t.angle};
        for (int k = 0; k < 6; ++k) params[k] = t.type >= 19 && t.type <= 22 ? 0.0 : values[k];
        *substring_type = t.type == 2 ? 0 : t.type == 16 ? 1 : t.type == 15 ? 2 : 3;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_get_text_bars(int* line, int ann_data[10], int* num_bars, int bar_types[], int char_indices[],
                                     double bar_points[]) {
    ZY_TRACE("ZY_DRF_get_text_bars");
    if (num_bars) *num_bars = 0;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(line != nullptr, 1);
    ZY_CHECK_ARG(drf_data_annotation(ann_data) != nullptr, 2);
    ZY_CHECK_ARG(num_bars != nullptr, 3);
    ZY_CHECK_ARG(bar_types != nullptr, 4);
    ZY_CHECK_ARG(char_indices != nullptr, 5);
    ZY_CHECK_ARG(bar_points != nullptr, 6);
    ZY_TRY {
        std::shared_ptr<const DisplayObserver> layout;
        int L = 0;
        if (int r = drf_observe(static_cast<tag_t>(ann_data[0]), ann_data[4], *line, true, &layout, &L)) return r;
        const DisplayObserver& o = *layout;
        const std::vector<TokenData>& tokens = o.GetTokenList();
        const std::vector<LineTokenData>* lists[] = {&o.GetUnderlineList(), &o.GetOverlineList(),
                                                     &o.GetFractionLineList()};
        // Which group openers of the line are closed on it (the walk's own
        // count of depth: an opener adds one, a closer takes one).
        std::vector<char> closes(tokens.size(), 0);
        {
            std::vector<size_t> open_groups;
            for (size_t j = 0; j < tokens.size(); ++j) {
                const TokenData& t = tokens[j];
                if (t.line_index != L - 1 || t.type == 2) continue;
                if (t.group_marker == 1) {
                    open_groups.push_back(j);
                } else if (t.group_marker == 3 && !open_groups.empty()) {
                    closes[open_groups.back()] = 1;
                    open_groups.pop_back();
                }
            }
        }
        int n = 0;
        for (const auto* list : lists) {
            for (const LineTokenData& b : *list) {
                if (b.line_index < L - 1) continue;
                if (b.line_index > L - 1) break;
                if (b.token_index < 0 || b.token_index >= static_cast<int>(tokens.size())) continue;
                const TokenData& k = tokens[b.token_index];
                int first = 0, last = 0;
                bool open = false;
                if (k.line_index < b.line_index) {
                    DrfCount a = drf_after(o, b, L);
                    first = 1;
                    last = a.count;
                    open = a.open;
                } else if (b.group_marker != 1 && b.group_marker != 2) {
                    DrfCount before = drf_before(o, b, L);
                    DrfCount a = drf_after(o, b, L);
                    const int own = drf_text_chars(k.GetTokenString());
                    first = before.count + own + 1;
                    last = before.count + own + a.count;
                    open = a.open;
                } else {
                    // A group that never closes on its line has no token after it
                    // to end its bar: the scan to the line's end is not made.
                    DrfCount a;
                    if (b.group_marker != 1 || closes[static_cast<size_t>(b.token_index)]) a = drf_after(o, b, L);
                    const TokenData& r = a.result >= 0 ? tokens[a.result] : static_cast<const TokenData&>(b);
                    const int c = a.result >= 0 ? drf_text_chars(r.GetTokenString()) : 0;
                    DrfCount before = drf_before(o, r, L);
                    first = before.count + 1;
                    last = before.count + c;
                    open = before.open;
                }
                if (open || b.GetLineList().empty()) continue;
                if (n >= ZY_DRF_MAX_BARS) break;  // the caller's arrays hold no more
                TRX::Math::Point2 s, e;
                b.GetLineList().front().GetEndPoints(&s, &e);
                bar_types[n] = b.type == 5 ? 1 : b.type == 4 ? 2 : 3;
                char_indices[2 * n] = first;
                char_indices[2 * n + 1] = last;
                bar_points[4 * n] = s.x;
                bar_points[4 * n + 1] = s.y;
                bar_points[4 * n + 2] = e.x;
                bar_points[4 * n + 3] = e.y;
                ++n;
            }
        }
        *num_bars = n;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_get_symbol_divider(int* line, int ann_data[10], int* divider, double start[2], double end[2]) {
    ZY_TRACE("ZY_DRF_get_symbol_divider");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(line != nullptr, 1);
    ZY_CHECK_ARG(drf_data_annotation(ann_data) != nullptr, 2);
    ZY_CHECK_ARG(divider != nullptr, 3);
    ZY_CHECK_ARG(start != nullptr, 4);
    ZY_CHECK_ARG(end != nullptr, 5);
    ZY_TRY {
        std::shared_ptr<const DisplayObserver> layout;
        int L = 0;
        if (int r = drf_observe(static_cast<tag_t>(ann_data[0]), ann_data[4], *line, true, &layout, &L)) return r;
        const DisplayObserver& o = *layout;
        const LineData* seg = drf_divider(o, L, *divider);
        if (!seg) return 2;
        TRX::Math::Point2 s, e;
        seg->GetEndPoints(&s, &e);
        start[0] = s.x;
        start[1] = s.y;
        end[0] = e.x;
        end[1] = e.y;
        return 0;
    }
    ZY_CATCH;
}

// --- The draft-common record ----------------------------------------------------------------

namespace {

// One process-wide record (the settings of the last annotation loaded),
// from the host's persistent allocation; the host's reset releases it.
struct DrfDraftCommon {
    int btype;
    int dbase[3];
    int name[3];
    int cmpfm;
    int rnfil;
    int tjust;
    double frmsz;
    double rndst;
    double idsym;
    double mxfht;
    int symft;
    int scmsk;
    double smang;
    double slen;
    double shgt;
    double sscal;
    double saspec;
};

DrfDraftCommon*& drf_common_slot() {
    static DrfDraftCommon* record = nullptr;
    return record;
}
const HOST_reset_registration drf_common_registration{{"draft-common record", HOST_RESET_interface, nullptr, [] {
                                                           SM_free(drf_common_slot());
                                                           drf_common_slot() = nullptr;
                                                       }}};

DrfDraftCommon* drf_common() {
    DrfDraftCommon*& r = drf_common_slot();
    if (!r) {
        r = static_cast<DrfDraftCommon*>(SM_alloc_persistent(sizeof(DrfDraftCommon)));
        std::memset(r, 0, sizeof *r);
    }
    return r;
}

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_DRF_set_draft_common(zy_tag_t* annotation) {
    ZY_TRACE("ZY_DRF_set_draft_common");
    ZY_CHECK_ARG(annotation != nullptr, 1);
    ZY_TRY {
        int type = 0, subtype = 0;
        RM_ask_entity_type_and_subtype(*annotation, &type, &subtype);
        DrfDraftCommon* c = drf_common();
        MDPCOM_set_VWSCAL(1.0);
        if (type != ANN_drafting_type && type != ANN_dimension_type) return 1;
        du100(*annotation, c->dbase);
        ANN_drafting_commons* host = ANN_ask_drafting_commons();
        // The annotation's own settings (the part's while it keeps none):
        // justification, frame, symbol and text values by their slots.
        ANN_settings s = ANN_ask_object_settings(*annotation);
        const bool dimension = type == ANN_dimension_type;
        c->frmsz = s.reals[ANN_RSLOT_gdt_frame_height];
        c->cmpfm = s.ints[ANN_SLOT_inspection_type];
        c->rnfil = s.ints[ANN_SLOT_first_arrow_fill];
        c->rndst = s.reals[ANN_RSLOT_dot_diameter];
        c->idsym = s.reals[ANN_RSLOT_id_symbol_size];
        c->slen = s.reals[ANN_RSLOT_symbol_to_text];
        if (dimension) {
            c->shgt = s.reals[ANN_RSLOT_dim_text];
            c->sscal = s.reals[ANN_RSLOT_dim_text + 1];
            c->saspec = s.reals[ANN_RSLOT_dim_text + 2];
            du172(c->dbase, &host->dmcdft[13]);
        } else {
            int ints[ANN_legacy_ints];
            double reals[ANN_legacy_reals];
            du171(c->dbase, ints, reals);
            host->dmcdft[1] = s.ints[ANN_SLOT_first_arrow_type];
            host->dmcdft[2] = s.ints[ANN_SLOT_leader_location];
            host->dmcdft[3] = ints[ANN_int_leader_count];
            c->shgt = s.reals[ANN_RSLOT_other_text + 8];  // the general text's size
            c->symft = s.ints[ANN_SLOT_symbol_triples + 1];
            c->scmsk = s.ints[ANN_SLOT_symbol_triples];
            c->smang = s.reals[ANN_RSLOT_id_angle];
            du173(c->dbase, &host->dmcdft[4]);
        }
        // Vertical justification: the row of the lettering's align position
        // (1 to 9, three to a row); horizontal: its own slot.
        int align = s.ints[ANN_SLOT_align_position];
        ANN_GBL_set_vertical_text_just(align >= 1 && align <= 9 ? (align - 1) / 3 + 1 : 1);
        int words[3] = {0, 0, 0};
        du180(c->dbase, 8, &c->btype, words);
        std::memcpy(c->name, words, sizeof words);
        if (c->btype == 3) c->tjust = ANN_TEXT_ask_just(*annotation, words[2]);
        host->dimspc[109] = s.ints[ANN_SLOT_horizontal_just];
        c->mxfht = 0.0;
        return 0;
    }
    ZY_CATCH;
}

// --- Callouts, the annotation template and inherited annotation ------------------------------

namespace {

constexpr int drf_callout_not_callout = 1175008;
constexpr int drf_callout_null_object = 1175005;

TRX::ANNOT::Callout* drf_callout_of(tag_t tag) {
    auto* c = OM_cast<TRX::ANNOT::Callout>(TAG_ask_pointer_of_tag(tag));
    if (!c) ERROR_raise("zy_drf_callout", __LINE__, drf_callout_not_callout, "tag %u is no callout", tag);
    return c;
}

// One inquiry of inherited manufacturing information: the output cleared
// first, the annotation checked (1175063 a 0 tag, 1175008 no annotation),
// then the link's answer.
template <class T, class Ask>
int drf_callout_pmi_answer(tag_t annotation, T* out, Ask ask) {
    ZY_CHECK_ARG(out != nullptr, 2);
    *out = T();
    ZY_TRY {
        if (annotation == NULL_TAG) return zy::drf::kErrNullTag;
        if (!OM_cast<TRX::ANNOT::Annotation>(TAG_ask_pointer_of_tag(annotation))) return drf_callout_not_callout;
        *out = ask(annotation);
        return 0;
    }
    ZY_CATCH;
}

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_ask_callout_of_annotation(zy_tag_t annotation, zy_tag_t* callout) {
    ZY_TRACE("ZY_DRF_ask_callout_of_annotation");
    ZY_CHECK_ARG(callout != nullptr, 2);
    *callout = NULL_TAG;
    ZY_TRY {
        if (const TRX::ANNOT::Callout* c = CALLOUT_ask_callout_of_annotation(annotation)) *callout = c->Tag();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_ask_number_rows_in_callout(zy_tag_t callout, int* rows) {
    ZY_TRACE("ZY_DRF_ask_number_rows_in_callout");
    ZY_CHECK_ARG(rows != nullptr, 2);
    *rows = 0;
    ZY_TRY {
        *rows = drf_callout_of(callout)->AskNumberOfRows();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_ask_controlling_member_of_callout(zy_tag_t callout, zy_tag_t* member) {
    ZY_TRACE("ZY_DRF_ask_controlling_member_of_callout");
    ZY_CHECK_ARG(member != nullptr, 2);
    *member = NULL_TAG;
    ZY_TRY {
        *member = drf_callout_of(callout)->AskControllingMember();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_ask_callout_row_members(zy_tag_t callout, int row, int* num_members,
                                                                zy_tag_t** members) {
    ZY_TRACE("ZY_DRF_ask_callout_row_members");
    ZY_CHECK_ARG(num_members != nullptr, 3);
    ZY_CHECK_ARG(members != nullptr, 4);
    *num_members = 0;
    *members = nullptr;
    ZY_TRY {
        const std::vector<tag_t> found = drf_callout_of(callout)->AskRowMembers(row);
        zy_tag_t* out = zy::drf::alloc_zeroed<zy_tag_t>(found.size());
        for (size_t i = 0; i < found.size(); ++i) out[i] = found[i];
        *members = out;
        *num_members = static_cast<int>(found.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_ask_annotation_template(char** template_name) {
    ZY_TRACE("ZY_DRF_ask_annotation_template");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(template_name != nullptr, 1);
    *template_name = nullptr;
    return zy::drf::under_mark(
        nullptr, "zy_drf_callout",
        [&] {
            const std::string name = ANN_INH_ask_current_template_name();
            if (name.empty())
                ERROR_raise("zy_drf_callout", __LINE__, ANN_INH_ERR_no_template,
                            "The annotation template name was not found.");
            char* copy = zy::drf::alloc_zeroed<char>(name.size() + 1);
            std::memcpy(copy, name.data(), name.size());
            *template_name = copy;
        },
        [] {});
}

ZY_API(cpe) int ZY_DRF_set_annotation_template(char* template_name) {
    ZY_TRACE("ZY_DRF_set_annotation_template");
    ZY_CHECK_INIT();
    return zy::drf::under_mark(
        nullptr, "zy_drf_callout",
        [&] {
            // Read within the longest leaf name and its terminator.
            const size_t n = template_name ? strnlen(template_name, ANN_INH_name_max + 1) : 0;
            const std::string name(template_name ? template_name : "", n);
            if (!template_name || !ANN_INH_is_leaf_name(name))
                ERROR_raise("zy_drf_callout", __LINE__, zy::drf::kErrBadParameter,
                            "an annotation template name is a leaf name");
            ANN_INH_set_current_template_name_in_drawings_root(name);
        },
        [] {});
}

namespace {

constexpr int drf_callout_no_features = 1175157;  // "The number of features and pre-v13 sketches is less than 1."
constexpr int drf_callout_no_views = 1175158;     // "The number of views is less than 1."
constexpr int drf_callout_no_template_dir = 1175159;
constexpr int drf_callout_template_not_open = 1175160;
constexpr int drf_callout_template_loaded = 1175170;
constexpr int drf_callout_not_feature = 1175171;

[[noreturn]] void drf_callout_raise(int code, const char* message) {
    ERROR_raise("zy_drf_callout", __LINE__, code, "%s", message);
}

}  // namespace

ZY_API(cpe) int ZY_DRF_inherit_feature_data(int num_features, zy_tag_t features[], zy_tag_t feature_values[],
                                            int num_views, zy_tag_t views[]) {
    ZY_TRACE("ZY_DRF_inherit_feature_data");
    ZY_CHECK_INIT();
    // The arrays are read only for counts of 1 and more.
    ZY_CHECK_ARG(num_features < 1 || features != nullptr, 2);
    ZY_CHECK_ARG(num_features < 1 || feature_values != nullptr, 3);
    ZY_CHECK_ARG(num_views < 1 || views != nullptr, 5);
    tag_t template_part = 0;
    return zy::drf::under_mark(
        nullptr, "zy_drf_callout",
        [&] {
            if (num_features < 1)
                drf_callout_raise(drf_callout_no_features, "The number of features and pre-v13 sketches is less than 1.");
            for (int i = 0; i < num_features; ++i)
                if (features[i] == NULL_TAG)
                    drf_callout_raise(zy::drf::kErrNullTag, "An input feature or pre-v13 sketch tag is null.");
            for (int i = 0; i < num_features; ++i) {
                const SKET_sketch* sketch = SKET_ask_sketch(features[i]);
                if (!CM_ask_object_of_eid(features[i]) && !(sketch && sketch->subtype == SKET_legacy_subtype))
                    drf_callout_raise(drf_callout_not_feature,
                                      "An input tag is neither a feature tag nor a pre-v13 sketch tag.");
            }
            if (num_views < 1) drf_callout_raise(drf_callout_no_views, "The number of views is less than 1.");
            for (int i = 0; i < num_views; ++i)
                if (views[i] == NULL_TAG) drf_callout_raise(zy::drf::kErrNullTag, "An input view tag is null.");
            std::string name;
            const int status = ANN_INH_ask_current_template_part(&template_part, &name);
            if (status == ANN_INH_template_no_dir)
                drf_callout_raise(drf_callout_no_template_dir, "VRAX_ANNOTATION_TEMPLATE_DIR is not defined.");
            if (status == ANN_INH_template_already_loaded)
                drf_callout_raise(drf_callout_template_loaded, "The annotation template part is already loaded.");
            if (status != ANN_INH_template_loaded || template_part == NULL_TAG)
                drf_callout_raise(drf_callout_template_not_open, "The annotation template part did not open.");
            // Feature records and old sketches apart, each in the caller's order.
            std::vector<tag_t> frecs, frec_values, sketches, sketch_values;
            for (int i = 0; i < num_features; ++i) {
                const bool frec = CM_ask_object_of_eid(features[i]) != nullptr;
                (frec ? frecs : sketches).push_back(features[i]);
                (frec ? frec_values : sketch_values).push_back(feature_values[i]);
            }
            ANN_INH_inherit_feature_data(template_part, num_views, views, static_cast<int>(frecs.size()), frecs.data(),
                                         frec_values.data(), static_cast<int>(sketches.size()), sketches.data(),
                                         sketch_values.data(), false);
            ANN_INH_unload_template_part(template_part);
            template_part = NULL_TAG;
        },
        [&] {
            // On the way out of a failure: the failure's code is the one reported.
            try {
                if (template_part != NULL_TAG) ANN_INH_unload_template_part(template_part);
            } catch (const std::exception&) {
            }
        });
}

ZY_API(cpe) int ZY_DRF_ask_assoc_exp(zy_tag_t dimension, zy_tag_t* expression) {
    ZY_TRACE("ZY_DRF_ask_assoc_exp");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(expression != nullptr, 2);
    *expression = NULL_TAG;
    if (dimension == NULL_TAG) return drf_callout_null_object;
    const auto* a = OM_cast<TRX::ANNOT::Annotation>(TAG_ask_pointer_of_tag(dimension));
    if (!a || a->type != ANN_dimension_type) return drf_callout_not_callout;
    return zy::drf::under_mark(
        nullptr, "zy_drf_callout", [&] { *expression = ANN_INH_ask_exp_tag_of_dim(dimension); }, [] {});
}

ZY_API(cp) ZY_NO_INIT_CHECK int ZY_DRF_is_pmi_display_instance(zy_tag_t annotation, bool* answer) {
    ZY_TRACE("ZY_DRF_is_pmi_display_instance");
    return drf_callout_pmi_answer(annotation, answer, ANN_INH_is_display_instance);
}

ZY_API(cp) ZY_NO_INIT_CHECK int ZY_DRF_is_inherited_pmi(zy_tag_t annotation, bool* answer) {
    ZY_TRACE("ZY_DRF_is_inherited_pmi");
    return drf_callout_pmi_answer(annotation, answer, ANN_INH_is_inherited);
}

ZY_API(cp) ZY_NO_INIT_CHECK int ZY_DRF_ask_parent_of_inherited_pmi(zy_tag_t annotation, zy_tag_t* parent) {
    ZY_TRACE("ZY_DRF_ask_parent_of_inherited_pmi");
    return drf_callout_pmi_answer(annotation, parent, ANN_INH_ask_parent);
}

// --- Rendering through the caller's routines -------------------------------------------------

namespace {

// One render call's context: the font table entry, the render table, the
// caller's routines and data.
struct DrfRenderContext {
    tag_t fte = 0;
    TRX::ANN_render_table* table = nullptr;
    ZY_DRF_render_routine_t routines[12] = {};
    void* data = nullptr;
};

constexpr int drf_render_thrown = 1;  // the status of a routine that threw
constexpr int drf_render_no_font = 2;
constexpr size_t drf_render_line_max = 132;  // bytes of a drafting text line

DrfRenderContext* drf_render_ctx(void* context) { return static_cast<DrfRenderContext*>(context); }

// Calls routine `index` as `Fn` inside the interface's user-code scope; a
// NULL routine gives 0.
template <class Fn, class... Args>
int drf_render_run(void* context, int index, Args... args) {
    // Through the generic routine type: the caller registered it as its own.
    auto fn = reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(drf_render_ctx(context)->routines[index]));
    if (!fn) return 0;
    int status = 0;
    if (!zy::call_user_routine([&] { status = fn(args...); }, "zy_drf_render", __LINE__,
                               "a rendering routine failed"))
        return drf_render_thrown;
    return status;
}

int drf_render_begin(void* c) { return drf_render_run<ZY_DRF_render_data_fn_t>(c, 0, drf_render_ctx(c)->data); }
int drf_render_end(void* c) { return drf_render_run<ZY_DRF_render_data_fn_t>(c, 1, drf_render_ctx(c)->data); }
int drf_render_move(const double p[3], void* c, double out[3], bool* done) {
    return drf_render_run<ZY_DRF_render_move_fn_t>(c, 2, p, drf_render_ctx(c)->data, out, done);
}
int drf_render_draw(const double to[3], const double from[3], bool pen, void* c, double out[3], bool* done) {
    return drf_render_run<ZY_DRF_render_draw_fn_t>(c, 3, to, from, pen, drf_render_ctx(c)->data, out, done);
}
// A line: the move routine, then (when it gave 0) the draw routine on from
// the point it wrote.
int drf_render_line(const double start[3], const double end[3], void* c) {
    double moved[3] = {0, 0, 0}, drawn[3] = {0, 0, 0};
    bool flag = false, flag2 = false;
    if (int s = drf_render_move(start, c, moved, &flag)) return s;
    return drf_render_draw(end, moved, flag, c, drawn, &flag2);
}
int drf_render_arc(const double centre[3], double r, double a0, double a1, void* c) {
    return drf_render_run<ZY_DRF_render_arc_fn_t>(c, 4, centre, r, a0, a1, drf_render_ctx(c)->data);
}
int drf_render_polyline(const double* points, uint16_t count, void* c) {
    return drf_render_run<ZY_DRF_render_polyline_fn_t>(c, 5, points, static_cast<unsigned short>(count),
                                                        drf_render_ctx(c)->data);
}
// A text line through routine 6: its font found in (or added to) the font
// table entry, bold and italic from the style, the angle of its direction.
int drf_render_string(const char* text, const ANN_std_font_render_data_s* rd, void* c) {
    DrfRenderContext* ctx = drf_render_ctx(c);
    int font = -1;
    bool bold = false, italic = false;
    if (rd->has_font) {
        const std::vector<QVFONT_entry>& fonts = QVFONT_ask_fonts(ctx->fte);
        for (size_t i = 0; i < fonts.size() && font < 0; ++i)
            if (fonts[i].name == rd->family) font = static_cast<int>(i) + 1;
        if (font < 0) font = QVFONT_add_font(rd->family, QVFONT_type_system, ctx->fte);
        const int style = (rd->style.find("Bold") != std::string::npos ? 1 : 0) +
                          (rd->style.find("Italic") != std::string::npos ? 2 : 0);
        bold = style == 1 || style == 3;
        italic = style == 2 || style == 3;
    }
    if (!QVFONT_is_font(font, ctx->fte)) return drf_render_no_font;
    // The angle from the x axis about the normal.
    const double* d = rd->direction;
    const double* n = rd->normal;
    const double cross_dot_n = 0 * n[0] + (-d[2]) * n[1] + d[1] * n[2];
    const double angle = std::atan2(cross_dot_n, d[0]);
    ZY_DRF_render_text_data_s pub{};
    std::memcpy(pub.origin, rd->origin, sizeof pub.origin);
    std::memcpy(pub.direction, rd->direction, sizeof pub.direction);
    std::memcpy(pub.normal, rd->normal, sizeof pub.normal);
    pub.height = rd->height;
    pub.length = rd->length;
    pub.gap = rd->gap;
    pub.vertical = rd->vertical;
    pub.code_60 = rd->code_60;
    pub.text_type = rd->text_type;
    pub.block = rd->block;
    const std::string user(text);
    return drf_render_run<ZY_DRF_render_text_fn_t>(c, 6, user.c_str(), &pub, font, angle, rd->height, rd->length,
                                                   rd->gap, rd->vertical, rd->code_60, bold, italic, ctx->data);
}
int drf_render_stroke(const char* text, const ANN_std_font_render_data_s* rd, void* c) {
    return TRX::Annot::Display::StrokeTextString(text, rd, drf_render_ctx(c)->table);
}
int drf_render_symbol(const char* name, const double at[3], const void* matrix, void* c) {
    return drf_render_run<ZY_DRF_render_symbol_fn_t>(c, 7, name, at, matrix, drf_render_ctx(c)->data);
}
int drf_render_cfw(const ANN_GBL_cfw_s* cfw, void* c) {
    const int copy[3] = {cfw->color, cfw->font, cfw->width};
    return drf_render_run<ZY_DRF_render_cfw_fn_t>(c, 8, copy, drf_render_ctx(c)->data);
}
int drf_render_point(const double p[3], void* c) {
    return drf_render_run<ZY_DRF_render_point_fn_t>(c, 9, p, drf_render_ctx(c)->data);
}
int drf_render_flush(void* c) { return drf_render_run<ZY_DRF_render_data_fn_t>(c, 10, drf_render_ctx(c)->data); }
int drf_render_fill(int, int count, const double* points, double depth, const double normal[3], bool* closed,
                    void* c) {
    return drf_render_run<ZY_DRF_render_fill_fn_t>(c, 11, count, points, depth, normal, closed,
                                                    drf_render_ctx(c)->data);
}
int drf_render_text_command(int) { return 2; }

// The render context and table of one call: the font table entry of the
// annotation, else of the part, else of the work part.
void drf_render_prepare(tag_t part, tag_t annotation, const ZY_DRF_render_callbacks_s* callbacks, void* data,
                        DrfRenderContext* ctx, TRX::ANN_render_table* table) {
    if (annotation != NULL_TAG) ctx->fte = QVFONT_ask_fte_of_object(annotation);
    else ctx->fte = QVFONT_ask_fte_tag_of_part(part != NULL_TAG ? part : CONTEXT_ask_work_part());
    ctx->table = table;
    std::memcpy(ctx->routines, callbacks->callbacks, sizeof ctx->routines);
    ctx->data = data;
    table->annotation = annotation;
    table->context = ctx;
    table->begin = drf_render_begin;
    table->end = drf_render_end;
    table->move = drf_render_move;
    table->draw = drf_render_draw;
    table->line = drf_render_line;
    table->arc = table->circle = table->disc = drf_render_arc;
    table->polyline = drf_render_polyline;
    table->string = ctx->routines[6] ? drf_render_string : drf_render_stroke;
    table->symbol = drf_render_symbol;
    table->cfw = drf_render_cfw;
    table->point = drf_render_point;
    table->flush = drf_render_flush;
    table->fill = drf_render_fill;
    table->text_command = drf_render_text_command;
}

// The host's font override on for one render (off again on every path),
// the draft data released.
struct DrfRenderScope {
    TC_DRAFT_data_s* draft = nullptr;
    DrfRenderScope() { ANN_DISP_set_override_font_setting(true); }
    ~DrfRenderScope() {
        ANN_DISP_set_override_font_setting(false);
        if (draft) TC_DRAFT_free_data(draft);
    }
};

// The text-block cursor: the annotation rendered last, its block count and
// the next block (reset with the host).
struct DrfTextCursor {
    tag_t annotation = NULL_TAG;
    int blocks = 0;
    int next = 1;
};
DrfTextCursor& drf_text_cursor() {
    static DrfTextCursor cursor;
    return cursor;
}
const HOST_reset_registration drf_text_cursor_registration{
    {"text-block cursor", HOST_RESET_interface, nullptr, [] { drf_text_cursor() = DrfTextCursor(); }}};

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_render_arrowhead(zy_tag_t part, zy_tag_t annotation,
                                                         ZY_DRF_arrow_info_s* arrow, zy_logical_t use_arrow_z,
                                                         ZY_DRF_render_callbacks_s* callbacks, void* data) {
    ZY_TRACE("ZY_DRF_render_arrowhead");
    ZY_CHECK_ARG(arrow != nullptr, 3);
    ZY_CHECK_ARG(callbacks != nullptr, 5);
    ZY_TRY {
        const int display = ANN_ask_display_value(annotation);
        DrfRenderContext ctx;
        TRX::ANN_render_table table;
        drf_render_prepare(part, annotation, callbacks, data, &ctx, &table);
        TC_arrow_data_s record{};
        record.type = arrow->arrow_type;
        record.sequence = arrow->sequence;
        record.fill = 0;
        record.origin[0] = arrow->origin[0];
        record.origin[1] = arrow->origin[1];
        record.origin[2] = (use_arrow_z & 0xff) ? arrow->origin[2] : ANN__annotation_of_tag(annotation)->origin[2];
        record.angle = arrow->angle;
        record.length = arrow->length;
        record.width_factor = 0.1;
        record.included_angle = arrow->included_angle;
        record.height = arrow->height;
        DrfRenderScope scope;
        scope.draft = TC_display_init_rendering_draft_data(part, annotation, display, &table);
        if (const DrfDraftCommon* c = drf_common_slot()) {
            TC_DRAFT_data_s* d = scope.draft;
            TC_DRAFT_set_btype(d, c->btype);
            TC_DRAFT_set_dbase(d, c->dbase);
            TC_DRAFT_set_name(d, c->name);
            TC_DRAFT_set_cmpfm(d, c->cmpfm);
            TC_DRAFT_set_rnfil(d, c->rnfil);
            TC_DRAFT_set_tjust(d, c->tjust);
            TC_DRAFT_set_frmsz(d, c->frmsz);
            TC_DRAFT_set_rndst(d, c->rndst);
            TC_DRAFT_set_idsym(d, c->idsym);
            TC_DRAFT_set_mxfht(d, c->mxfht);
            TC_DRAFT_set_symft(d, c->symft);
            TC_DRAFT_set_scmsk(d, c->scmsk);
            TC_DRAFT_set_smang(d, c->smang);
            TC_DRAFT_set_slen(d, c->slen);
            TC_DRAFT_set_shgt(d, c->shgt);
            TC_DRAFT_set_sscal(d, c->sscal);
            TC_DRAFT_set_saspec(d, c->saspec);
        }
        const int one = 1;
        TC_display_arrowhead(0, &record, &one, scope.draft);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_render_text(zy_tag_t part, zy_tag_t annotation, int num_lines, char* lines[],
                                                    ZY_DRF_render_text_params_s* placement,
                                                    ZY_DRF_render_callbacks_s* callbacks, void* data) {
    ZY_TRACE("ZY_DRF_render_text");
    ZY_CHECK_ARG(annotation != NULL_TAG && !OCC_is_occurrence(annotation), 2);
    ZY_CHECK_ARG(num_lines >= 1, 3);
    ZY_CHECK_ARG(lines != nullptr, 4);
    for (int i = 0; i < num_lines; ++i)
        ZY_CHECK_ARG(lines[i] != nullptr && strnlen(lines[i], drf_render_line_max + 1) <= drf_render_line_max, 4);
    ZY_CHECK_ARG(placement != nullptr, 5);
    ZY_CHECK_ARG(callbacks != nullptr, 6);
    ZY_TRY {
        const TRX::ANNOT::Annotation* a = ANN__annotation_of_tag(annotation);
        DrfRenderContext ctx;
        TRX::ANN_render_table table;
        drf_render_prepare(part, annotation, callbacks, data, &ctx, &table);
        std::vector<std::string> texts(lines, lines + num_lines);
        if (texts.back().find('\x03') == std::string::npos) texts.back() += '\x03';
        const tag_t render_part = part != NULL_TAG ? part : CONTEXT_ask_root_part();
        // The annotation's text data and symbol data.
        const std::vector<ANN_text_block_s> blocks = ANN_TEXT_ask_blocks(annotation);
        TC_DRAFT_text_data_s text;
        TC_DRAFT_symbol_data_s symbol;
        TC_DRAFT_init_symbol_data(&symbol);
        int ints[100] = {};
        double reals[70] = {};
        if (int rc = ZY_DRF_ask_object_preferences(annotation, ints, reals, nullptr, nullptr)) return rc;
        DrfTextCursor& cursor = drf_text_cursor();
        if (cursor.annotation == annotation) {
            if (cursor.next > cursor.blocks) cursor.next = 1;
        } else {
            cursor.annotation = annotation;
            cursor.blocks = static_cast<int>(blocks.size());
            cursor.next = 1;
        }
        const int block = cursor.next++;
        if (block >= 1 && block <= static_cast<int>(blocks.size())) {
            text.text_type = blocks[block - 1].type;
            text.font = blocks[block - 1].font;
        }
        text.block = block;
        text.text_word = placement->text_word;
        text.prefs[0] = ints[3];
        text.prefs[1] = ints[13];
        text.prefs[2] = ints[16];
        text.height = placement->height;
        text.pitch = placement->pitch;
        std::memcpy(text.direction, placement->direction, sizeof text.direction);
        std::memcpy(text.origin, placement->origin, sizeof text.origin);
        TC_DRAFT_text_box_data_s box;
        std::memcpy(box.values, placement->box, sizeof placement->box);
        symbol.pens = {ES_ask_entity_color(annotation), ES_ask_line_font(annotation), ES_ask_line_width(annotation)};
        if (a->matrix != NULL_TAG) ES_ask_elements_of_matrix(a->matrix, symbol.matrix);
        symbol.code_60 = std::any_of(texts.begin(), texts.end(),
                                     [](const std::string& l) { return l.find("<&60>") != std::string::npos; });
        // Per line: a block of the annotation with exactly these lines
        // gives its lines' data, else the text box is computed.
        std::vector<int> per_line(texts.size(), 0);
        bool matched = false;
        for (const ANN_text_block_s& b : blocks) {
            if (b.num_lines != num_lines) continue;
            std::vector<std::string> kept(texts.size());
            bool same = true;
            for (int i = 0; i < num_lines && same; ++i) {
                same = ANN_TEXT_ask_text_data(annotation, 1, b.first_line + i, &kept[i]) &&
                       kept[i].substr(0, kept[i].find('\x03')) == texts[i].substr(0, texts[i].find('\x03'));
            }
            if (!same) continue;
            TC_calc_text_box(kept, &per_line);
            matched = true;
            break;
        }
        if (!matched) TC_calc_text_box(texts, &per_line);
        DrfRenderScope scope;
        TC_render_text(render_part, annotation, 1, 1, texts, per_line, symbol, text, box, &table, 0);
        return 0;
    }
    ZY_CATCH;
}
