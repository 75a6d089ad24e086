// Smart axes: the creators, their point and direction.
#include "zy_so_internal.h"

using SoKind = TRX::SO_parms;

namespace {
// The result of a smart axis (another object: 875033).
SO_value so_axis_value(zy_tag_t axis) {
    const auto* s = OM_cast<TRX::SO_parms>(TAG_ask_pointer_of_tag(axis));
    if (!s || s->EntityType() != SO_axis_type)
        ERROR_raise("so", __LINE__, SO_ERR_wrong_class, "object %u is no smart axis", axis);
    return SO_ask_value(axis);
}
}  // namespace

ZY_API(cpe) int ZY_SO_create_axis_doubles(zy_tag_t part, ZY_SO_update_option_t update, double point[3],
                                          double direction[3], zy_tag_t* axis) {
    ZY_CLAIM("ZY_SO_create_axis_doubles");
    return ZY_SO_CREATOR("ZY_SO_create_axis_doubles", part, axis, ({1, part}, {3, point}, {4, direction}, {5, axis}),
                         [&] { return zy_so::spec3(update, SoKind::axis_doubles, point, direction); });
}

ZY_API(cpe) int ZY_SO_create_axis_point_dir(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t point,
                                            zy_tag_t direction, zy_tag_t* axis) {
    ZY_CLAIM("ZY_SO_create_axis_point_dir");
    return ZY_SO_CREATOR("ZY_SO_create_axis_point_dir", part, axis,
                         ({1, part}, {3, point}, {4, direction}, {5, axis}),
                         [&] { return zy_so::spec(update, SoKind::axis_point_dir, {point, direction}); });
}

ZY_API(cpe) int ZY_SO_create_axis_extract(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t axis,
                                          zy_tag_t xform, zy_tag_t* out) {
    ZY_CLAIM("ZY_SO_create_axis_extract");
    return ZY_SO_CREATOR("ZY_SO_create_axis_extract", part, out, ({1, part}, {3, axis}, {5, out}), [&] {
        return zy_so::extract_spec(update, SoKind::axis_extract, axis, xform);
    });
}

ZY_API(cpe) int ZY_SO_ask_point_of_axis(zy_tag_t axis, double point[3]) {
    ZY_CLAIM("ZY_SO_ask_point_of_axis");
    return ZY_SO_WITH_OBJECT("ZY_SO_ask_point_of_axis", axis, point != nullptr, [&] {
        zy_so::copy3(so_axis_value(axis).point, point);
        return 0;
    });
}

ZY_API(cpe) int ZY_SO_ask_direction_of_axis(zy_tag_t axis, double direction[3]) {
    ZY_CLAIM("ZY_SO_ask_direction_of_axis");
    return ZY_SO_WITH_OBJECT("ZY_SO_ask_direction_of_axis", axis, direction != nullptr, [&] {
        zy_so::copy3(so_axis_value(axis).vector, direction);
        return 0;
    });
}

ZY_API(cpe) int ZY_SO_set_point_of_axis(zy_tag_t axis, double point[3]) {
    ZY_CLAIM("ZY_SO_set_point_of_axis");
    return ZY_SO_WITH_OBJECT("ZY_SO_set_point_of_axis", axis, point != nullptr, [&] {
        AXIS_set_point(axis, point);
        return 0;
    });
}

ZY_API(cpe) int ZY_SO_set_direction_of_axis(zy_tag_t axis, double direction[3]) {
    ZY_CLAIM("ZY_SO_set_direction_of_axis");
    return ZY_SO_WITH_OBJECT("ZY_SO_set_direction_of_axis", axis, direction != nullptr, [&] {
        AXIS_set_direction(axis, direction);
        return 0;
    });
}
