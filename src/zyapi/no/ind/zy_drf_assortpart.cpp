// Assorted-part annotation (include/zy_drf_assort.h): annotations composed
// from raw arcs, arrows, lines and text, as a drafting aid or a dimension,
// objects added to one, and the numbered routines that write single pieces
// into the annotation being built (host/annot/assort.h).
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "host/annot/annot.h"
#include "host/annot/assort.h"
#include "host/display/display.h"
#include "host/error/error.h"
#include "host/legacy/text_pack.h"
#include "host/rm/rm.h"
#include "host/text/text.h"
#include "zy_drf_assort.h"
#include "zy_drf_text.h"
#include "zy_frame.h"
#include "zy_legacy_frame.h"
#include "zy_text.h"

namespace {

constexpr int kAssortNullAnnotation = 1175063;
constexpr int kAssortInvalidObject = 1175093;
constexpr int kAssortLineMax = 100;
constexpr int kAssortArcMax = 15;

// The doubles each record's groups take, and whether the record's arrays
// hold them: a count above 0 needs its arrays.
bool assort_arcs_ok(const ZY_DRF_assortpart_arc_s& r) {
    return r.num_arcs <= 0 || (r.arc_sizes && r.arc_data);
}
bool assort_arrows_ok(const ZY_DRF_assortpart_arrow_s& r) {
    return r.num_arrows <= 0 || (r.arrow_types && r.arrow_data);
}
bool assort_lines_ok(const ZY_DRF_assortpart_line_s& r) {
    return r.num_lines <= 0 || (r.line_sizes && r.line_data);
}
bool assort_text_ok(const ZY_DRF_assortpart_text_s& r) {
    if (r.num_texts <= 0) return true;
    if (!r.num_lines || !r.origins) return false;
    long total = 0;
    for (int i = 0; i < r.num_texts; ++i) total += std::max(r.num_lines[i], 0);
    if (total > 0 && !r.lines) return false;
    for (long i = 0; i < total; ++i)
        if (!r.lines[i]) return false;
    return true;
}

// The caller's lines as host text (UTF-8), in the current text mode.
std::vector<std::string> assort_host_lines(char* const* lines, int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
        TEXT_s* t = nullptr;
        const int status = ZY_TEXT_convert_to_textpt(&t, lines[i]);
        if (status == 0 && t) out.push_back(TEXT_ask_utf8(t));
        TEXT_free(t);
        if (status != 0) ERROR_raise("zy_drf_assortpart", __LINE__, status, "a line does not convert");
    }
    return out;
}

// One text block, as the legacy routines write it: packed into the 300
// words of their buffer first (1175034 when it does not fit).
void assort_add_text(const std::vector<std::string>& lines, const double origin[2]) {
    std::vector<int32_t> words(TEXT_PACK_line_words, 0);
    int used = 0;
    if (int rc = TEXT_PACK_lines(0, lines, TEXT_PACK_line_words, &used, words.data()))
        ERROR_raise("zy_drf_assortpart", __LINE__, rc, "the text does not fit its buffer");
    ANN_EF_write_text_to_ef(lines, origin);
}

// Writes every piece of the records, in order: arc groups, arrows, line
// groups, texts.
void assort_write(const ZY_DRF_assortpart_arc_s& arcs, const ZY_DRF_assortpart_arrow_s& arrows,
                  const ZY_DRF_assortpart_line_s& lines, const ZY_DRF_assortpart_text_s& text) {
    const double* a = arcs.arc_data;
    for (int i = 0; i < arcs.num_arcs; ++i) {
        const int k = arcs.arc_sizes[i];
        if (k <= 0) continue;
        ANN_EF_write_arc_to_ef(k, a, a + 3);
        a += 2 * k + 3;
    }
    for (int i = 0; i < arrows.num_arrows; ++i)
        ANN_EF_write_arrow_to_ef(arrows.arrow_types[i], 1, arrows.arrow_data + 3 * i, arrows.arrow_data[3 * i + 2]);
    const double* l = lines.line_data;
    for (int i = 0; i < lines.num_lines; ++i) {
        const int k = lines.line_sizes[i];
        if (k <= 0) continue;
        ANN_EF_write_line_to_ef(k, l);
        l += 4 * k;
    }
    int first = 0;
    for (int i = 0; i < text.num_texts; ++i) {
        const int n = std::max(text.num_lines[i], 0);
        if (n > 0) assort_add_text(assort_host_lines(text.lines + first, n), text.origins + 2 * i);
        first += n;
    }
}

// Builds and stores an assorted-part annotation (one the numbered routines
// are building stays as it was).
int assort_create(int type, int subtype, ZY_DRF_assortpart_arc_s* arcs, ZY_DRF_assortpart_arrow_s* arrows,
                  ZY_DRF_assortpart_line_s* lines, ZY_DRF_assortpart_text_s* text, zy_tag_t* made) {
    *made = 0;
    ANN_ASSORT_begin(type, subtype);
    try {
        assort_write(*arcs, *arrows, *lines, *text);
        *made = ANN_ASSORT_end();
    } catch (...) {
        ANN_ASSORT_drop();
        throw;
    }
    DSS_REGEN_regen_object(*made);
    return 0;
}

// A piece of the numbered routines: written into the annotation being
// built, begun for it when none is (and dropped again when the piece is
// refused: a refused piece begins nothing).
template <class F>
void assort_piece(F write) {
    const bool began = !ANN_ASSORT_is_open();
    ANN_ASSORT_begin_if_needed();
    try {
        write();
    } catch (...) {
        if (began) ANN_ASSORT_drop();
        throw;
    }
}

// The edge of the numbered routines' pieces and of the text body: a host
// failure is logged and dropped.
template <class F>
void assort_edge(const char* routine, F body) {
    try {
        body();
    } catch (const std::exception& e) {
        const int code = zy::handle_exception(e, "zy_drf_assortpart", __LINE__, 0);
        ERROR_note("zy_drf_assortpart", __LINE__, "%s: failure %d: %s\n", routine, code, e.what());
    }
}

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_create_assortpart_aid(ZY_DRF_assortpart_arc_s* arcs,
                                                             ZY_DRF_assortpart_arrow_s* arrows,
                                                             ZY_DRF_assortpart_line_s* lines,
                                                             ZY_DRF_assortpart_text_s* text, zy_tag_t* aid) {
    ZY_TRACE("ZY_DRF_create_assortpart_aid");
    ZY_CHECK_ARG(arcs && assort_arcs_ok(*arcs), 1);
    ZY_CHECK_ARG(arrows && assort_arrows_ok(*arrows), 2);
    ZY_CHECK_ARG(lines && assort_lines_ok(*lines), 3);
    ZY_CHECK_ARG(text && assort_text_ok(*text), 4);
    ZY_CHECK_ARG(aid != nullptr, 5);
    ZY_TRY { return assort_create(ANN_drafting_type, ANN_subtype_assorted_aid, arcs, arrows, lines, text, aid); }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_create_assortpart_dim(ZY_DRF_assortpart_arc_s* arcs,
                                                             ZY_DRF_assortpart_arrow_s* arrows,
                                                             ZY_DRF_assortpart_line_s* lines,
                                                             ZY_DRF_assortpart_text_s* text, zy_tag_t* dimension) {
    ZY_TRACE("ZY_DRF_create_assortpart_dim");
    ZY_CHECK_ARG(arcs && assort_arcs_ok(*arcs), 1);
    ZY_CHECK_ARG(arrows && assort_arrows_ok(*arrows), 2);
    ZY_CHECK_ARG(lines && assort_lines_ok(*lines), 3);
    ZY_CHECK_ARG(text && assort_text_ok(*text), 4);
    ZY_CHECK_ARG(dimension != nullptr, 5);
    ZY_TRY {
        return assort_create(ANN_dimension_type, DIM_subtype_assorted_part, arcs, arrows, lines, text, dimension);
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_add_assortpart_to_ann(zy_tag_t annotation, int num_objects,
                                                             zy_tag_t* objects) {
    ZY_TRACE("ZY_DRF_add_assortpart_to_ann");
    if (annotation == 0) return kAssortNullAnnotation;
    ZY_TRY {
        int rc = 0;
        try {
            rc = ANN_ASSORT_add_assortpart_to_ann(annotation, num_objects, objects);
        } catch (...) {
            if (RM_is_object(annotation)) DSS_REGEN_regen_object(annotation);
            throw;
        }
        DSS_REGEN_regen_object(annotation);
        return rc == ANN_ASSORT_err_invalid_object ? kAssortInvalidObject : rc;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_init_assortpart_arc(ZY_DRF_assortpart_arc_s* arcs) {
    ZY_TRACE("ZY_DRF_init_assortpart_arc");
    ZY_CHECK_ARG(arcs != nullptr, 1);
    *arcs = ZY_DRF_assortpart_arc_s{0, nullptr, nullptr};
    return 0;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_init_assortpart_arrow(ZY_DRF_assortpart_arrow_s* arrows) {
    ZY_TRACE("ZY_DRF_init_assortpart_arrow");
    ZY_CHECK_ARG(arrows != nullptr, 1);
    *arrows = ZY_DRF_assortpart_arrow_s{0, nullptr, nullptr};
    return 0;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_init_assortpart_line(ZY_DRF_assortpart_line_s* lines) {
    ZY_TRACE("ZY_DRF_init_assortpart_line");
    ZY_CHECK_ARG(lines != nullptr, 1);
    *lines = ZY_DRF_assortpart_line_s{0, nullptr, nullptr};
    return 0;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_init_assortpart_text(ZY_DRF_assortpart_text_s* text) {
    ZY_TRACE("ZY_DRF_init_assortpart_text");
    ZY_CHECK_ARG(text != nullptr, 1);
    *text = ZY_DRF_assortpart_text_s{0, nullptr, nullptr, nullptr};
    return 0;
}

ZY_API(cpe) void zy5561(int* num_segments, double line_data[]) {
    ZY_LEGACY_VOID(zy5561, traced, no_init_test, handler, not_retiring) {
        if (!num_segments || *num_segments < 1 || !line_data) return;
        assort_piece([&] { ANN_EF_write_line_to_ef(std::min(*num_segments, kAssortLineMax), line_data); });
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5562(int* num_arcs, double arc_data[]) {
    ZY_LEGACY_VOID(zy5562, traced, no_init_test, handler, not_retiring) {
        if (!num_arcs || *num_arcs < 1 || !arc_data) return;
        assort_piece([&] { ANN_EF_write_arc_to_ef(std::min(*num_arcs, kAssortArcMax), arc_data, arc_data + 3); });
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zq5563(int num_lines, const char lines[][133], double origin[2]) {
    ZY_LEGACY_VOID(zq5563, traced, no_init_test, handler, not_retiring) {
        if (num_lines < 1 || !lines || !origin) return;
        std::vector<int32_t> words(TEXT_PACK_line_words, 0);
        int used = 0;
        if (zy__pack_text_lines(0, num_lines, lines, &used, words.data(), TEXT_PACK_line_words) != 0) return;
        assort_piece([&] { ANN_EF_write_text_to_ef(TEXT_PACK_unpack(words.data(), used), origin); });
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5564(int* arrow_type, double position[2], double* angle) {
    ZY_LEGACY_VOID(zy5564, traced, no_init_test, handler, not_retiring) {
        if (!arrow_type || !position || !angle) return;
        assort_piece([&] { ANN_EF_write_arrow_to_ef(*arrow_type, 1, position, *angle); });
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5565(zy_tag_t* annotation) {
    ZY_LEGACY_VOID(zy5565, traced, no_init_test, handler, not_retiring) {
        if (!annotation) return;
        *annotation = 0;
        if (!ANN_ASSORT_is_open()) return;
        const tag_t made = ANN_ASSORT_end();
        DSS_REGEN_regen_object(made);
        *annotation = made;
    } ZY_LEGACY_END;
}

ZY_API(cpe) ZY_NO_INIT_CHECK void ZY_DRF__zy5563_body(int unused, int* packed_text, double origin[2]) {
    ZY_TRACE("ZY_DRF__zy5563_body");
    (void)unused;
    if (!packed_text || !origin || packed_text[0] < 1 || packed_text[0] > TEXT_PACK_line_words) return;
    assort_edge("ZY_DRF__zy5563_body", [&] {
        const std::vector<std::string> lines = TEXT_PACK_unpack(packed_text + 1, packed_text[0]);
        assort_piece([&] { ANN_EF_write_text_to_ef(lines, origin); });
    });
}
