// Area fill, the boundaries of crosshatches and fills, and the system line
// fonts (include/zy_drf_hatch.h).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "host/annot/crosshatch.h"
#include "host/rm/rm.h"
#include "zy_drf_hatch.h"
#include "zy_drf_internal.h"
#include "zy_frame.h"

namespace {

constexpr int kAidNotAreaFill = 733043;
constexpr int kAidBadMaterial = 733044;
constexpr int kAidBadScale = 733045;
constexpr int kErrNoBoundaries = 1175064;
constexpr int kErrNotFill = 1175008;

// Boundary `index` (1 to the count) of a fill: the index-th of its
// associated objects of type 14, or 0.
tag_t boundary_at(tag_t fill, int index) {
    const int n = ANN_ask_num_assocs(fill);
    int seen = 0;
    for (int j = 1; j <= n; ++j) {
        ANN_ASSOC_object_s a;
        ANN_ASSOC_ask_data(fill, j, &a);
        if (RM_ask_entity_type(a.object) == ANN_boundary_type && ++seen == index) return a.object;
    }
    return 0;
}

// The shared checks and edit of the area-fill sets: a change of one field.
template <class Change>
int areafill_set(zy_tag_t area_fill, Change change) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(area_fill != NULL_TAG, 1);
    ZY_TRY {
        if (!DRF_AID_is_area_fill(area_fill)) return kAidNotAreaFill;
        ZY_DRF_areafill_data_s d;
        ANN_FILL_ask_parameters(area_fill, &d.material, &d.scale, &d.angle, &d.extra_value);
        if (int code = change(&d)) return code;
        ANN_FILL_set_parameters(area_fill, d.material, d.scale, d.angle, d.extra_value);
        return 0;
    }
    ZY_CATCH;
}

}  // namespace

ZY_API(cpe) int ZY_DRF_create_areafill(int num_boundaries, int counts[], zy_tag_t objects[], zy_tag_t view,
                                       zy_tag_t* area_fill) {
    ZY_TRACE("ZY_DRF_create_areafill");
    ZY_CHECK_ARG(area_fill != nullptr, 5);
    *area_fill = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_boundaries < 1 || counts != nullptr, 2);
    ZY_CHECK_ARG(num_boundaries < 1 || objects != nullptr, 3);
    ZY_TRY {
        return zy::drf::under_mark(
            "Create Area Fill", "zy_drf_areafill",
            [&] { *area_fill = DRF_create_areafill(num_boundaries, counts, objects, view); },
            [&] { *area_fill = NULL_TAG; });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_ask_areafill_data(zy_tag_t area_fill, ZY_DRF_areafill_data_s* data) {
    ZY_TRACE("ZY_DRF_ask_areafill_data");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(area_fill != NULL_TAG, 1);
    ZY_CHECK_ARG(data != nullptr, 2);
    ZY_TRY {
        if (!DRF_AID_is_area_fill(area_fill)) return kAidNotAreaFill;
        ANN_FILL_ask_parameters(area_fill, &data->material, &data->scale, &data->angle, &data->extra_value);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_set_areafill_material(zy_tag_t area_fill, int material) {
    ZY_TRACE("ZY_DRF_set_areafill_material");
    return areafill_set(area_fill, [&](ZY_DRF_areafill_data_s* d) {
        if (material < 1 || material > 9) return kAidBadMaterial;
        d->material = material;
        return 0;
    });
}

ZY_API(cpe) int ZY_DRF_set_areafill_scale(zy_tag_t area_fill, double scale) {
    ZY_TRACE("ZY_DRF_set_areafill_scale");
    return areafill_set(area_fill, [&](ZY_DRF_areafill_data_s* d) {
        if (!(scale > 0) || !std::isfinite(scale)) return kAidBadScale;
        d->scale = scale;
        return 0;
    });
}

ZY_API(cpe) int ZY_DRF_set_areafill_angle(zy_tag_t area_fill, double angle) {
    ZY_TRACE("ZY_DRF_set_areafill_angle");
    return areafill_set(area_fill, [&](ZY_DRF_areafill_data_s* d) {
        if (!std::isfinite(angle)) return zy::arg_code(2);
        d->angle = angle;
        return 0;
    });
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_DRF_cnt_bndry(zy_tag_t object, int* num_boundaries) {
    ZY_CLAIM("ZY_DRF_cnt_bndry");
    if (!num_boundaries) return 1;
    *num_boundaries = 0;
    try {
        if (!DRF_AID_is_crosshatch(object) && !DRF_AID_is_area_fill(object) && !DRF_AID_is_solid_fill(object)) return 1;
        const int n = ANN_ask_num_assocs(object);
        if (n < 1) return 2;
        for (int j = 1; j <= n; ++j) {
            ANN_ASSOC_object_s a;
            ANN_ASSOC_ask_data(object, j, &a);
            if (RM_ask_entity_type(a.object) == ANN_boundary_type) ++*num_boundaries;
        }
        return 0;
    } catch (const std::exception& e) {
        return zy::handle_exception(e, "zy_drf_areafill", __LINE__, 3);
    }
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_ask_boundaries(zy_tag_t fill, int* num_boundaries, zy_tag_t** boundaries) {
    ZY_TRACE("ZY_DRF_ask_boundaries");
    ZY_CHECK_ARG(num_boundaries != nullptr, 2);
    ZY_CHECK_ARG(boundaries != nullptr, 3);
    *num_boundaries = 0;
    *boundaries = nullptr;
    ZY_TRY {
        if (fill == NULL_TAG) return zy::drf::kErrNullTag;
        if (!DRF_AID_is_crosshatch(fill) && !DRF_AID_is_area_fill(fill) && !DRF_AID_is_solid_fill(fill))
            return kErrNotFill;
        const int n = ANN_ask_num_assocs(fill);
        if (n < 1) return kErrNoBoundaries;
        std::vector<tag_t> kept;
        for (int j = 1; j <= n; ++j) {
            ANN_ASSOC_object_s a;
            ANN_ASSOC_ask_data(fill, j, &a);
            if (RM_ask_entity_type(a.object) == ANN_boundary_type) kept.push_back(a.object);
        }
        if (kept.empty()) return kErrNoBoundaries;
        zy_tag_t* out = zy::drf::alloc_zeroed<zy_tag_t>(kept.size());
        std::memcpy(out, kept.data(), kept.size() * sizeof(zy_tag_t));
        *boundaries = out;
        *num_boundaries = static_cast<int>(kept.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_get_bndry(zy_tag_t fill, int index, zy_tag_t* boundary, int* num_members) {
    ZY_TRACE("ZY_DRF_get_bndry");
    ZY_CHECK_ARG(boundary != nullptr, 3);
    ZY_CHECK_ARG(num_members != nullptr, 4);
    *boundary = NULL_TAG;
    *num_members = 0;
    ZY_TRY {
        int count = 0;
        if (int r = ZY_DRF_cnt_bndry(fill, &count)) return r;
        if (index < 1 || index > count) return 3;
        const tag_t b = boundary_at(fill, index);
        if (b == NULL_TAG) return 3;
        const int members = es1420(b);
        if (members < 1) return 3;
        *boundary = b;
        *num_members = members;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_get_line_font_pattern(int font, int* num_segments, int segment_types[],
                                                              double segment_lengths[], char* segment_symbols,
                                                              zy_tag_t segment_objects[], char* font_name,
                                                              int* name_length) {
    ZY_TRACE("ZY_DRF_get_line_font_pattern");
    const ANN_line_font* f = ANN_ask_system_line_font(font);
    if (!f) return 1;
    ZY_CHECK_ARG(num_segments != nullptr, 2);
    ZY_CHECK_ARG(segment_types != nullptr, 3);
    ZY_CHECK_ARG(segment_lengths != nullptr, 4);
    ZY_CHECK_ARG(segment_symbols != nullptr, 5);
    ZY_CHECK_ARG(segment_objects != nullptr, 6);
    ZY_CHECK_ARG(font_name != nullptr, 7);
    ZY_CHECK_ARG(name_length != nullptr, 8);
    const size_t name = std::min(f->name.size(), size_t(ZY_DRF_LINE_FONT_NAME_SIZE - 1));
    *name_length = static_cast<int>(name);
    std::memcpy(font_name, f->name.data(), name);
    font_name[name] = '\0';
    const int n = static_cast<int>(std::min(f->segments.size(), size_t(ZY_DRF_LINE_FONT_MAX_SEGMENTS)));
    *num_segments = n;
    for (int i = 0; i < n; ++i) {
        const ANN_line_font_segment& s = f->segments[size_t(i)];
        segment_types[i] = s.type;
        segment_lengths[i] = s.length;
        segment_objects[i] = s.type == 4 ? s.symbol : NULL_TAG;
        std::memset(segment_symbols + 8 * i, ' ', 8);
    }
    segment_symbols[8 * n] = '\0';
    return 0;
}
