// Draft-aid inquiry: the text blocks of an annotation with their lines, the
// number of its blocks of each kind, and the pieces of labels, GD&T symbols
// and ID symbols (origin, text, leaders, arrows).  Every record handed out
// comes from the host's persistent allocation and is the caller's, released
// with the ZY_DRF_free_* functions (zy_drf_utils.cpp).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "host/annot/annot_data.h"
#include "host/annot/symbol_font.h"
#include "host/annot/text_aid.h"
#include "host/annot/text_layout.h"
#include "host/error/error.h"
#include "host/rm/rm.h"
#include "host/text/text.h"
#include "zy_drf_info.h"
#include "zy_drf_internal.h"
#include "zy_drf_prefs.h"
#include "zy_drf_release.h"
#include "zy_frame.h"
#include "zy_text.h"

namespace {

constexpr int kAidNullTag = 1175005;
constexpr int kAidNotDrawing = 1175008;
constexpr int kAidBadIdType = 1175039;
constexpr int kAidNullObject = 1175063;
constexpr int kAidNoText = 1175066;
constexpr int kAidNotLabel = 1175068;
constexpr int kAidNotIdSymbol = 1175069;
constexpr int kAidNotGdt = 1175070;
constexpr int kAidLineChars = 132;
constexpr int kAidNoSymbols = 1175067;
constexpr int kAidNotFontSymbol = 1175154;
constexpr int kAidFontNameBytes = 15;

[[noreturn]] void aid_raise(int code, const char* message) { ERROR_raise("zy_drf_ask_drf_aid", __LINE__, code, "%s", message); }

// The object's entity type and subtype; a null tag raises `null_code`.
void aid_type(tag_t object, int null_code, const char* null_message, int* type, int* subtype) {
    if (object == 0) aid_raise(null_code, null_message);
    RM_ask_entity_type_and_subtype(object, type, subtype);
}

// The public text type of a block of host type h.
int aid_public_text_type(int h, int entity_type) {
    if (ANN_TEXT_is_appended_text_type(h)) return 6;
    int t = h <= 6 ? h : (h >= 18 && h <= 29) || h == 44 ? 7 : 6;
    return t == 6 && entity_type == ANN_drafting_type ? 1 : t;
}

// One line: the whole line (allocated) and its first 132 characters.
void aid_fill_line(const std::string& utf8, ZY_DRF_text_line_s* out) {
    TEXT_s* text = TEXT_create_string(utf8.c_str());
    char* full = nullptr;
    char* cut = nullptr;
    int rc = ZY_TEXT_convert_to_user(text, &full, -1);
    if (rc == 0 && full && std::strlen(full) > static_cast<size_t>(kAidLineChars))
        rc = ZY_TEXT_convert_to_user(text, &cut, kAidLineChars);
    TEXT_free(text);
    if (rc != 0) {
        SM_free(full);
        SM_free(cut);
        aid_raise(rc, "a line of the text could not be converted");
    }
    out->full_string = full;
    out->full_num_chars = full ? static_cast<int>(std::strlen(full)) : 0;
    const char* shown = cut ? cut : full ? full : "";
    size_t n = std::min(std::strlen(shown), static_cast<size_t>(kAidLineChars));
    std::memcpy(out->string, shown, n);
    out->string[n] = '\0';
    out->num_chars = static_cast<int>(n);
    SM_free(cut);
}

// The text blocks of an annotation, filled into a new array (freed whole
// on a failure).
int aid_text_blocks(tag_t object, int entity_type, ZY_DRF_text_info_s** out) {
    std::vector<ANN_text_block_s> blocks = ANN_TEXT_ask_blocks(object);
    int n = static_cast<int>(blocks.size());
    if (n == 0) return 0;
    const TRX::ANNOT::Annotation* a = ANN__annotation_of_tag(object);
    ZY_DRF_text_info_s* info = zy::drf::alloc_zeroed<ZY_DRF_text_info_s>(blocks.size());
    try {
        for (int i = 0; i < n; ++i) {
            const ANN_text_block_s& b = blocks[i];
            ZY_DRF_text_info_s& r = info[i];
            r.text_type = aid_public_text_type(b.type, entity_type);
            r.font = b.font;
            r.block_values_1[0] = b.data[0];
            r.block_values_1[1] = b.data[1];
            r.origin[0] = b.data[2];
            r.origin[1] = b.data[3];
            r.origin[2] = a->origin[2];
            std::memcpy(r.block_values_2, b.data + 4, sizeof r.block_values_2);
            r.lines = zy::drf::alloc_zeroed<ZY_DRF_text_line_s>(static_cast<size_t>(b.num_lines));
            r.num_lines = b.num_lines;
            for (int j = 0; j < b.num_lines; ++j) {
                int line = b.first_line + j;
                std::string text;
                ANN_TEXT_ask_text_data(object, 1, line, &text);
                r.lines[j].line_code = line;
                aid_fill_line(text, &r.lines[j]);
            }
        }
    } catch (...) {
        zy::drf::walk_text(zy::drf::Walk::Free, n, info);
        throw;
    }
    *out = info;
    return n;
}

// The arrows of a label, GD&T symbol or ID symbol: one per leader when its
// leaders are of the newer kind and the first is a plain leader, else its
// arrow records.
int aid_arrow_count(tag_t object) {
    if (ANN_has_new_leaders(object)) {
        const std::vector<ANN_leader>& leaders = ANN_ask_leaders(object);
        return !leaders.empty() && leaders.front().kind == ANN_leader_polyline ? static_cast<int>(leaders.size()) : 0;
    }
    return es2682(object, 4);
}

// Origin, text, leaders and arrows of a text aid into its record (the
// label's, GD&T symbol's and ID symbol's share these fields).  The result
// is the leader inquiry's.
template <class R>
int aid_fill_text_aid(tag_t object, double origin[3], R* rec) {
    std::memcpy(origin, ANN__annotation_of_tag(object)->origin, 3 * sizeof(double));
    ZY_DRF_ask_draft_aid_text_info(object, &rec->num_text, &rec->text_info);
    int rc = ZY_DRF__ask_leader_info(object, &rec->num_leaders, &rec->leader_info);
    if (rc != 0) return rc;
    rec->num_arrows = aid_arrow_count(object);
    if (rec->num_arrows != 0) rc = ZY_DRF__ask_arrow_info(object, rec->num_arrows, &rec->arrow_info);
    return rc;
}

// The label and GD&T symbol inquiries: the kind check, then the record.
// `also` a second subtype of the same record (-1 none).
int aid_ask_label_like(tag_t object, int subtype_wanted, int wrong_kind, double origin[3],
                       ZY_DRF_label_info_s** info, int also = -1) {
    int type = 0, subtype = 0;
    aid_type(object, kAidNullObject, "Input object tag is a null tag.", &type, &subtype);
    if (type == ANN_dimension_type || (type == ANN_drafting_type && subtype != subtype_wanted && subtype != also))
        return wrong_kind;
    if (type != ANN_drafting_type) aid_raise(kAidNotDrawing, "Input tag is not a drawing object.");
    *info = zy::drf::alloc_zeroed<ZY_DRF_label_info_s>(1);
    return aid_fill_text_aid(object, origin, *info);
}

// The strokes of a symbol font into a new array of one record per stroke
// word: with `declared` as many as the font declares, never more than its
// words; else every word.  The number unpacked.
int aid_font_strokes(tag_t font, int num_words, bool declared, ZY_DRF_symbol_stroke_s** strokes, int values[2]) {
    *strokes = nullptr;
    if (num_words <= 0) return 0;
    std::vector<int32_t> buffer(static_cast<size_t>(num_words) + 10, 0);
    et9404(font, buffer.data(), static_cast<int>(buffer.size()), values);
    int n = declared ? std::min(std::max(buffer[0], 0), num_words) : num_words;
    ZY_DRF_symbol_stroke_s* out = zy::drf::alloc_zeroed<ZY_DRF_symbol_stroke_s>(static_cast<size_t>(num_words));
    for (int i = 0; i < n; ++i) {
        unsigned w = static_cast<unsigned>(buffer[static_cast<size_t>(1 + i)]) & 0xFFFFu;
        out[i].flag = static_cast<int>((w >> 15) & 1u);
        out[i].x = static_cast<int>((w >> 7) & 0x7Fu);
        out[i].y = static_cast<int>(w & 0x7Fu);
    }
    *strokes = out;
    return n;
}

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_ask_draft_aid_text_info(zy_tag_t drafting_aid, int* num_text,
                                                               ZY_DRF_text_info_s** text_info) {
    ZY_TRACE("ZY_DRF_ask_draft_aid_text_info");
    ZY_CHECK_ARG(num_text != nullptr, 2);
    ZY_CHECK_ARG(text_info != nullptr, 3);
    *num_text = 0;
    ZY_TRY {
        int type = 0, subtype = 0;
        aid_type(drafting_aid, kAidNullObject, "Input object tag is a null tag.", &type, &subtype);
        if (type != ANN_drafting_type && type != ANN_dimension_type)
            aid_raise(kAidNotDrawing, "Input tag is not a drawing object.");
        ZY_DRF_text_info_s* info = nullptr;
        int n = aid_text_blocks(drafting_aid, type, &info);
        *num_text = n;
        if (n == 0) {
            bool wants_text = type == ANN_dimension_type || subtype == 1 || subtype == ANN_subtype_label ||
                              subtype == ANN_subtype_gdt_symbol;
            return wants_text ? kAidNoText : 0;
        }
        *text_info = info;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_ask_number_blocks(zy_tag_t drafting_aid, int counts[5]) {
    ZY_TRACE("ZY_DRF_ask_number_blocks");
    ZY_CHECK_ARG(counts != nullptr, 2);
    ZY_TRY {
        int type = RM_ask_entity_type(drafting_aid);
        if (type != ANN_drafting_type && type != ANN_dimension_type) return kAidNotDrawing;
        int c[5];
        for (int kind = 1; kind <= 4; ++kind) c[kind - 1] = es2682(drafting_aid, kind);
        c[4] = ANN_ask_num_assocs(drafting_aid);
        std::memcpy(counts, c, sizeof c);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_ask_id_symbol_type(zy_tag_t id_symbol, int* id_symbol_type) {
    ZY_TRACE("ZY_DRF_ask_id_symbol_type");
    ZY_CHECK_ARG(id_symbol_type != nullptr, 2);
    ZY_TRY {
        int type = 0, subtype = 0;
        aid_type(id_symbol, kAidNullTag, "Input object tag is a null tag.", &type, &subtype);
        if (type != ANN_drafting_type || subtype != ANN_subtype_id_symbol) return kAidNotDrawing;
        *id_symbol_type = ANN_IDSYM_ask_type(id_symbol);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_ask_label_info(zy_tag_t label, double origin[3],
                                                      ZY_DRF_label_info_s** label_info) {
    ZY_TRACE("ZY_DRF_ask_label_info");
    ZY_CHECK_ARG(origin != nullptr, 2);
    ZY_CHECK_ARG(label_info != nullptr, 3);
    *label_info = nullptr;
    // A weld symbol is a label of its own kind: its label record answers.
    ZY_TRY {
        return aid_ask_label_like(label, ANN_subtype_label, kAidNotLabel, origin, label_info, ANN_subtype_weld_symbol);
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_ask_gdt_symbol_info(zy_tag_t gdt_symbol, double origin[3],
                                                           ZY_DRF_gdt_symbol_info_s** gdt_info) {
    ZY_TRACE("ZY_DRF_ask_gdt_symbol_info");
    ZY_CHECK_ARG(origin != nullptr, 2);
    ZY_CHECK_ARG(gdt_info != nullptr, 3);
    *gdt_info = nullptr;
    ZY_TRY { return aid_ask_label_like(gdt_symbol, ANN_subtype_gdt_symbol, kAidNotGdt, origin, gdt_info); }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_ask_id_symbol_info(zy_tag_t id_symbol, int* id_symbol_type, double origin[3],
                                                          ZY_DRF_id_symbol_info_s** id_info) {
    ZY_TRACE("ZY_DRF_ask_id_symbol_info");
    ZY_CHECK_ARG(id_symbol_type != nullptr, 2);
    ZY_CHECK_ARG(origin != nullptr, 3);
    ZY_CHECK_ARG(id_info != nullptr, 4);
    *id_info = nullptr;
    ZY_TRY {
        int type = 0, subtype = 0;
        aid_type(id_symbol, kAidNullObject, "Input ID Symbol object tag is a null tag.", &type, &subtype);
        if (type == ANN_dimension_type || (type == ANN_drafting_type && subtype != ANN_subtype_id_symbol))
            return kAidNotIdSymbol;
        if (type != ANN_drafting_type) aid_raise(kAidNotDrawing, "Input tag is not a drawing object.");
        ZY_DRF_id_symbol_info_s* rec = zy::drf::alloc_zeroed<ZY_DRF_id_symbol_info_s>(1);
        *id_info = rec;
        if (ZY_DRF_ask_id_symbol_type(id_symbol, id_symbol_type) != 0) return kAidBadIdType;
        rec->size = ANN_IDSYM_ask_size(id_symbol);
        return aid_fill_text_aid(id_symbol, origin, rec);
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_ask_id_symbol_geometry(zy_tag_t id_symbol, int* num_lines, double (**lines)[6],
                                                              int* num_arcs, ZY_DRF_arc_info_s** arcs) {
    ZY_TRACE("ZY_DRF_ask_id_symbol_geometry");
    ZY_CHECK_ARG(num_lines != nullptr, 2);
    ZY_CHECK_ARG(lines != nullptr, 3);
    ZY_CHECK_ARG(num_arcs != nullptr, 4);
    ZY_CHECK_ARG(arcs != nullptr, 5);
    *num_lines = *num_arcs = 0;
    *lines = nullptr;
    *arcs = nullptr;
    double(*segs)[6] = nullptr;
    ZY_DRF_arc_info_s* arc_recs = nullptr;
    ZY_TRY {
        try {
            if (RM_ask_entity_type(id_symbol) != ANN_drafting_type) return kAidNotIdSymbol;
            int type = 0, subtype = 0;
            RM_ask_entity_type_and_subtype(id_symbol, &type, &subtype);
            if (subtype != ANN_subtype_id_symbol) return kAidNotIdSymbol;
            int id_type = 0;
            double origin[3];
            ZY_DRF_id_symbol_info_s* info = nullptr;
            int rc = ZY_DRF_ask_id_symbol_info(id_symbol, &id_type, origin, &info);
            ZY_DRF_free_idsymbol(&info);
            if (rc != 0) return rc;
            ANN_IDSYM_shape_s shape;
            ANN_IDSYM_ask_shape(id_symbol, origin, &shape);
            segs = zy::drf::alloc_zeroed<double[6]>(shape.lines.size());
            for (size_t i = 0; i < shape.lines.size(); ++i) {
                const auto& l = shape.lines[i];
                const double seg[6] = {l[0], l[1], origin[2], l[2], l[3], origin[2]};
                std::memcpy(segs[i], seg, sizeof seg);
            }
            arc_recs = zy::drf::alloc_zeroed<ZY_DRF_arc_info_s>(shape.arcs.size());
            for (size_t i = 0; i < shape.arcs.size(); ++i) {
                const auto& a = shape.arcs[i];
                ZY_DRF_arc_info_s& r = arc_recs[i];
                r.center[0] = a[0];
                r.center[1] = a[1];
                r.center[2] = origin[2];
                r.radius = a[2];
                r.start_angle = a[3];
                r.end_angle = a[4] > a[3] ? a[4] : a[4] + 2 * M_PI;
            }
            *num_lines = static_cast<int>(shape.lines.size());
            *lines = segs;
            *num_arcs = static_cast<int>(shape.arcs.size());
            *arcs = arc_recs;
            return 0;
        } catch (...) {
            SM_free(segs);
            SM_free(arc_recs);
            *num_lines = *num_arcs = 0;
            *lines = nullptr;
            *arcs = nullptr;
            throw;
        }
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_ask_ud_symbol_font_info(zy_tag_t ud_symbol, int* num_symbols,
                                                               ZY_DRF_ud_symbol_font_info_s** font_info) {
    ZY_TRACE("ZY_DRF_ask_ud_symbol_font_info");
    ZY_CHECK_ARG(num_symbols != nullptr, 2);
    ZY_CHECK_ARG(font_info != nullptr, 3);
    *font_info = nullptr;
    *num_symbols = 0;
    ZY_DRF_ud_symbol_font_info_s* out = nullptr;
    int n = 0;
    ZY_TRY {
        try {
            int type = 0, subtype = 0;
            aid_type(ud_symbol, kAidNullObject, "Input object tag is a null tag.", &type, &subtype);
            if (type != ANN_drafting_type || subtype != ANN_subtype_user_symbol) return kAidNotDrawing;
            if (!ANN_USRSYM_is_font_symbol(ud_symbol)) return kAidNotFontSymbol;
            n = ANN_USRSYM_ask_num_symbols(ud_symbol);
            if (n == 0) return kAidNoSymbols;
            out = zy::drf::alloc_zeroed<ZY_DRF_ud_symbol_font_info_s>(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i) {
                ZY_DRF_ud_symbol_font_info_s& r = out[i];
                double reals[3];
                ANN_USRSYM_ask_symbol_parameters(ud_symbol, i, reals);
                r.parameters[0] = reals[1];
                r.parameters[1] = reals[2];
                tag_t font = ANN_USRSYM_ask_symbol_font(ud_symbol, i);
                std::string name;
                int words = 0;
                et9402(font, &name, &words, &r.font_value);
                r.num_strokes = aid_font_strokes(font, words, true, &r.strokes, r.font_values);
            }
            *num_symbols = n;
            *font_info = out;
            return 0;
        } catch (...) {
            ZY_DRF_free_font(n, &out);
            throw;
        }
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_ask_embedded_uds_font_info(zy_tag_t symbol_font, char font_name[16],
                                                                  int* num_strokes, ZY_DRF_symbol_stroke_s** strokes) {
    ZY_TRACE("ZY_DRF_ask_embedded_uds_font_info");
    ZY_CHECK_ARG(font_name != nullptr, 2);
    ZY_CHECK_ARG(num_strokes != nullptr, 3);
    ZY_CHECK_ARG(strokes != nullptr, 4);
    *num_strokes = 0;
    *strokes = nullptr;
    ZY_TRY {
        int type = 0, subtype = 0;
        aid_type(symbol_font, kAidNullObject, "Input object tag is a null tag.", &type, &subtype);
        if (type != ANN_symbol_font_type) return kAidNotDrawing;
        std::string name;
        int words = 0;
        double value = 0;
        et9402(symbol_font, &name, &words, &value);
        int values[2];
        *num_strokes = aid_font_strokes(symbol_font, words, false, strokes, values);
        size_t k = std::min(name.size(), static_cast<size_t>(kAidFontNameBytes));
        std::memcpy(font_name, name.data(), k);
        font_name[k] = '\0';
        return 0;
    }
    ZY_CATCH;
}
