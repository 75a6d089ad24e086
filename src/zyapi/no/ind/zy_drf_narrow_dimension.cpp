// Narrow dimensions: reading and setting the narrow form of a linear
// dimension (include/zy_drf_narrow.h).
#include <cmath>
#include <cstring>

#include "host/annot/annot_assoc.h"
#include "host/annot/annot_dimension.h"
#include "host/annot/annot_prefs.h"
#include "host/update/update.h"
#include "zy_drf_narrow.h"
#include "zy_frame.h"

namespace {

constexpr int narrow_not_linear = 1175019;
constexpr int narrow_bad_value = 1175001;
constexpr double kNarrowMaxValue = 10000;
constexpr int narrow_bad_display = 1175165;
constexpr int narrow_bad_angle = 1175166;
constexpr int narrow_bad_orientation = 1175167;

// 0 for a linear dimension, else 1175019.
int narrow_check_dimension(tag_t dimension) {
    if (dimension == NULL_TAG || !TAG_ask_pointer_of_tag(dimension)) return narrow_not_linear;
    return DIM_LINEAR_is_linear_dimension(dimension) ? 0 : narrow_not_linear;
}

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_is_narrow_dimension(zy_tag_t dimension, bool* is_narrow) {
    ZY_TRACE("ZY_DRF_is_narrow_dimension");
    ZY_CHECK_ARG(is_narrow != nullptr, 2);
    ZY_TRY {
        *is_narrow = TAG_ask_pointer_of_tag(dimension) != nullptr && DIM_NARROW_is_narrow_dimension(dimension);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_ask_narrow_dimension_data(zy_tag_t dimension, ZY_DRF_narrow_dimension_s* data) {
    ZY_TRACE("ZY_DRF_ask_narrow_dimension_data");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (int rc = narrow_check_dimension(dimension)) return rc;
        ZY_CHECK_ARG(data != nullptr, 2);
        const DIM_NARROW_data_s d = DIM_NARROW_ask_data(dimension);
        data->display_type = d.display_type;
        data->text_orientation = d.text_orientation;
        data->leader_angle = d.leader_angle;
        data->narrow_value = d.narrow_value;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_set_narrow_dimension_data(zy_tag_t dimension, ZY_DRF_narrow_dimension_s* data) {
    ZY_TRACE("ZY_DRF_set_narrow_dimension_data");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (int rc = narrow_check_dimension(dimension)) return rc;
        ZY_CHECK_ARG(data != nullptr, 2);
        const double t = EQ_ask_length_tolerance();
        if (data->display_type < 0 || data->display_type > 4) return narrow_bad_display;
        if (data->text_orientation < 0 || data->text_orientation > 1) return narrow_bad_orientation;
        if (!(data->leader_angle >= t && data->leader_angle <= 180 - t))
            return narrow_bad_angle;
        // The leader's length is a length on the drawing: 0 (two text
        // heights) up to the largest drawing length.
        if (!std::isfinite(data->narrow_value) || data->narrow_value < 0 || data->narrow_value > kNarrowMaxValue)
            return narrow_bad_value;
        if (!DIM_NARROW_is_narrow_dimension(dimension) && data->display_type == 0) return 0;
        // Where it stands and where its first arrow is, kept across the change.
        double position[3], arrow[3];
        std::memcpy(position, ANN__annotation_of_tag(dimension)->origin, sizeof position);
        const bool has_arrow = ANN_ARROW_ask_origin(dimension, arrow);
        DIM_NARROW_set_data(dimension, DIM_NARROW_data_s{data->display_type, data->text_orientation,
                                                         data->leader_angle, data->narrow_value});
        ANN_REGEN_regenerate_annotation(dimension);
        if (has_arrow) DIM_LINEAR_align_dim_to_arrow_pos(dimension, position, arrow);
        ANNOT_log_for_update(dimension);
        UPDATE_do_update_no_message();
        return 0;
    }
    ZY_CATCH;
}
