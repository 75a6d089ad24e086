// Sketch preferences: the part's snap angle, name prefixes and dimension
// text, and a sketch's own dimension text (the setter; the reader is with
// the inquiries in zy_sket_a_sketch.cpp).
#include <cmath>
#include <cstring>
#include <string>

#include "host/part/part.h"
#include "host/sketch/sketch.h"
#include "zy_frame.h"
#include "zy_sket.h"
#include "zy_sket_internal.h"

namespace {
constexpr int kSketPrefsBadLabel = 875114;
}  // namespace

ZY_API(cpe) int ZY_SKET_set_preferences(zy_tag_t sketch, const int mask[10], double snap_angle, const char* sketch_prefix,
                                        const char* vertex_prefix, const char* line_prefix, const char* arc_prefix,
                                        const char* conic_prefix, const char* spline_prefix, double text_height,
                                        int decimal_places, int label_kind) {
    ZY_TRACE("ZY_SKET_set_preferences");
    ZY_CHECK_INIT();
    if (sketch != NULL_TAG && SKET_ask_sketch_type(sketch) != SKET_new_subtype) return ::zy::arg_code(1);
    const tag_t part = sketch ? TAG_ask_pointer_of_tag(sketch)->OwningPart() : CONTEXT_ask_work_part();
    if (!part) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(mask != nullptr, 2);
    ZY_TRY {
        // Each item is written on its own, in order: what came before a
        // refusal stays written.
        if (mask[0] && std::isfinite(snap_angle)) {
            SKET_preferences_s p = SKET_ask_part_preferences(part);
            p.snap_angle = snap_angle;
            SKET_set_part_preferences(part, p);
        }
        const char* prefixes[SKET_prefix_count] = {sketch_prefix, vertex_prefix, line_prefix,
                                                   arc_prefix,    conic_prefix,  spline_prefix};
        for (int i = 0; i < SKET_prefix_count; ++i) {
            if (!mask[1 + i]) continue;
            const char* text = prefixes[i];
            const int code = ::zy::arg_code(4 + i);
            if (!text || std::memchr(text, '\0', ZY_SKET_PREFIX_SIZE) == nullptr) return code;
            SKET_preferences_s p = SKET_ask_part_preferences(part);
            p.prefixes[i] = text;
            try {
                SKET_set_part_preferences(part, p);
            } catch (const TRX::Error::Exception&) {
                return code;  // a character no name takes
            }
        }
        if (mask[7] && text_height > 0 && std::isfinite(text_height)) {
            if (sketch) {
                SKET_set_sketch_dim_text(sketch, text_height, -1, 0);
            } else {
                SKET_preferences_s p = SKET_ask_part_preferences(part);
                p.text_height = text_height;
                SKET_set_part_preferences(part, p);
            }
        }
        if (mask[8]) {
            const int places = decimal_places < 0 ? 0 : decimal_places > 9 ? 9 : decimal_places;
            if (sketch) {
                SKET_set_sketch_dim_text(sketch, -1, places, 0);
            } else {
                SKET_preferences_s p = SKET_ask_part_preferences(part);
                p.decimal_places = places;
                SKET_set_part_preferences(part, p);
            }
        }
        if (mask[9]) {
            if (label_kind < 1 || label_kind > 3) return kSketPrefsBadLabel;
            if (sketch) {
                SKET_set_sketch_dim_text(sketch, -1, -1, label_kind);
            } else {
                SKET_preferences_s p = SKET_ask_part_preferences(part);
                p.label_kind = label_kind;
                SKET_set_part_preferences(part, p);
            }
        }
        return 0;
    }
    ZY_CATCH;
}
