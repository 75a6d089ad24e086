// Text added to an annotation beside the text it goes with, placed from the
// host's text parameter words (include/zy_drf_narrow.h).
#include <cmath>
#include <string>
#include <vector>

#include "host/annot/annot.h"
#include "host/annot/annot_assoc.h"
#include "host/annot/annot_dimension.h"
#include "host/annot/text_block.h"
#include "zy_drf_internal.h"
#include "zy_drf_narrow.h"
#include "zy_drf_text.h"
#include "zy_frame.h"

namespace {

constexpr int add_to_dimension_bad_kind = 2;
constexpr int add_to_dimension_bad_placement = 3;
constexpr int add_to_dimension_bad_alignment = 5;
constexpr int add_to_dimension_last_kind = 29;

}  // namespace

ZY_API(cpe) int ZY_DRF_add_to_dimension(zy_tag_t* annotation, void* reserved, int* text_parameters, int* text_kind,
                                        int* placement, int* alignment, int* offset_flag, int* num_lines,
                                        char lines[][133]) {
    ZY_TRACE("ZY_DRF_add_to_dimension");
    ZY_CHECK_INIT();
    (void)reserved;
    ZY_CHECK_ARG(annotation != nullptr, 1);
    ZY_CHECK_ARG(text_parameters != nullptr, 3);
    ZY_CHECK_ARG(text_kind != nullptr, 4);
    ZY_CHECK_ARG(placement != nullptr, 5);
    ZY_CHECK_ARG(alignment != nullptr, 6);
    ZY_CHECK_ARG(offset_flag != nullptr, 7);
    ZY_CHECK_ARG(num_lines != nullptr, 8);
    if ((*text_kind < 18 || *text_kind > 29) && *text_kind != 44) return add_to_dimension_bad_kind;
    if (*placement < 1 || *placement > 4) return add_to_dimension_bad_placement;
    if (*alignment < 1 || *alignment > 3) return add_to_dimension_bad_alignment;
    // Under an unnamed mark, so that a failure leaves the annotation as it was.
    int result = 0;
    const int code = zy::drf::under_mark(
        nullptr, "zy_drf_add_to_dimension",
        [&] {
            const TRX::ANNOT::Annotation* a = ANN__annotation_of_tag(*annotation);
            // The text the lines go with.
            double g[10];
            int derived_kind = 0;
            du139(text_parameters, text_parameters + 3, g, &derived_kind);
            const bool gdt = a->type == ANN_drafting_type && a->subtype == ANN_subtype_gdt_symbol;
            std::vector<std::string> text;
            if ((result = zy::drf::pack_block_lines(gdt ? 1 : 0, *num_lines, lines, &text)) != 0) return;
            // The new block's size and its place against the box of that text.
            const double h = g[0], angle = g[1];
            double size[3], corners[4][2], location[2];
            ANN_EF_compute_sizes_of_text_string(*annotation, text, h, size);
            const double zero[2] = {0, 0};
            DIM__compute_box_corners(zero, g[4], g[5], corners);
            if (a->type == ANN_drafting_type && a->subtype == ANN_subtype_id_symbol)
                DIM_place_app_text_relative_to_origin(ANN_IDSYM_compute_offset_distance(*annotation), size, h,
                                                      location);
            else
                DIM__compute_appended_text_location(*placement, *alignment, corners, size, h, location);
            // Onto the reference point, turned with the text about it.
            const double reference[2] = {g[2], g[3]};
            location[0] += reference[0];
            location[1] += reference[1];
            h271(reference, std::cos(angle), std::sin(angle), location);
            if (*offset_flag == 1 && (*placement == 1 || *placement == 3)) {
                const double s = *placement == 1 ? 1.0 : -1.0;
                const bool both_last =
                    *text_kind == add_to_dimension_last_kind && derived_kind == add_to_dimension_last_kind;
                const double f = both_last ? 1.0 : 1.0 - g[9] / 2;
                const double d = s * g[0] * f;
                location[0] += d * -std::sin(angle);
                location[1] += d * std::cos(angle);
            }
            // The block, with the settings of the annotation's appended text.
            const ANN_settings st = ANN_ask_object_settings(*annotation);
            const int appended = ANN_SLOT_text_attributes + 3, appended_real = ANN_RSLOT_other_text;
            const int ints[ANN_added_block_ints] = {*text_kind, st.ints[appended + 1], st.ints[appended + 2],
                                                    *alignment, st.ints[appended]};
            const double reals[ANN_added_block_reals] = {location[0], location[1], angle * 180.0 / M_PI, h, 0.0, 0.0,
                                                         0.0, st.reals[appended_real + 2],
                                                         st.reals[appended_real + 1], st.reals[appended_real + 3]};
            ANN_TEXT_create_text_block(*annotation, 0, ints, reals, text);
            if (!ANN_is_retained(*annotation)) ANN_REGEN_regenerate_annotation(*annotation);
        },
        [] {});
    return code != 0 ? code : result;
}
