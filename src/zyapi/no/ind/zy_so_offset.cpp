// Smart offsets: the creators, the vector and the records along a curve
// and on a face.
#include "zy_so_internal.h"

using SoKind = TRX::SO_parms;

ZY_API(cpe) int ZY_SO_create_offset_double(zy_tag_t part, ZY_SO_update_option_t update, double vector[3],
                                           zy_tag_t* offset) {
    ZY_CLAIM("ZY_SO_create_offset_double");
    return ZY_SO_CREATOR("ZY_SO_create_offset_double", part, offset, ({1, part}, {3, vector}, {4, offset}),
                         [&] { return zy_so::spec3(update, SoKind::offset_doubles, nullptr, vector); });
}

// The base point is checked too (a null one is refused, 1105006).
ZY_API(cpe) int ZY_SO_create_offset_double_pnt(zy_tag_t part, ZY_SO_update_option_t update, double point[3],
                                               double vector[3], zy_tag_t* offset) {
    ZY_CLAIM("ZY_SO_create_offset_double_pnt");
    return ZY_SO_CREATOR("ZY_SO_create_offset_double_pnt", part, offset,
                         ({1, part}, {3, point}, {4, vector}, {5, offset}),
                         [&] { return zy_so::spec3(update, SoKind::offset_doubles, point, vector); });
}

ZY_API(cpe) int ZY_SO_create_offset_dir_dist(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t direction,
                                             zy_tag_t distance, zy_tag_t* offset) {
    ZY_CLAIM("ZY_SO_create_offset_dir_dist");
    return ZY_SO_CREATOR("ZY_SO_create_offset_dir_dist", part, offset,
                         ({1, part}, {3, direction}, {4, distance}, {5, offset}),
                         [&] { return zy_so::spec(update, SoKind::offset_dir_dist, {direction, distance}); });
}

ZY_API(cpe) int ZY_SO_create_offset_3_scalars(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t scalars[3],
                                              zy_tag_t* offset) {
    ZY_CLAIM("ZY_SO_create_offset_3_scalars");
    return ZY_SO_CREATOR("ZY_SO_create_offset_3_scalars", part, offset,
                         ({1, part}, {3, zy_so::all_there(scalars, 3)}, {4, offset}), [&] {
                             return zy_so::spec(update, SoKind::offset_three_scalars, {scalars[0], scalars[1], scalars[2]});
                         });
}

ZY_API(cpe) int ZY_SO_create_offset_cylindrical(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t radius,
                                                zy_tag_t angle, zy_tag_t z, zy_tag_t* offset) {
    ZY_CLAIM("ZY_SO_create_offset_cylindrical");
    return ZY_SO_CREATOR("ZY_SO_create_offset_cylindrical", part, offset,
                         ({1, part}, {3, radius}, {4, angle}, {5, z}, {6, offset}),
                         [&] { return zy_so::spec(update, SoKind::offset_cylindrical, {radius, angle, z}); });
}

ZY_API(cpe) int ZY_SO_create_offset_spherical(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t radius,
                                              zy_tag_t angle, zy_tag_t polar, zy_tag_t* offset) {
    ZY_CLAIM("ZY_SO_create_offset_spherical");
    return ZY_SO_CREATOR("ZY_SO_create_offset_spherical", part, offset,
                         ({1, part}, {3, radius}, {4, angle}, {5, polar}, {6, offset}),
                         [&] { return zy_so::spec(update, SoKind::offset_spherical, {radius, angle, polar}); });
}

ZY_API(cpe) int ZY_SO_create_offset_extract(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t offset,
                                            zy_tag_t xform, zy_tag_t* out) {
    ZY_CLAIM("ZY_SO_create_offset_extract");
    return ZY_SO_CREATOR("ZY_SO_create_offset_extract", part, out, ({1, part}, {3, offset}, {5, out}), [&] {
        return zy_so::extract_spec(update, SoKind::offset_extract, offset, xform);
    });
}

ZY_API(cpe) int ZY_SO_create_offset_curve_cvtr(zy_tag_t part, ZY_SO_update_option_t update,
                                               ZY_SO_offset_curve_cvtr_p_t data, zy_tag_t* offset) {
    ZY_CLAIM("ZY_SO_create_offset_curve_cvtr");
    const bool ok = data && data->curve != NULL_TAG && data->t != NULL_TAG;
    return ZY_SO_CREATOR("ZY_SO_create_offset_curve_cvtr", part, offset, ({1, part}, {3, ok}, {4, offset}),
                         [&] { return zy_so::spec(update, SoKind::offset_curve_cvtr, {data->curve, data->t}); });
}

ZY_API(cpe) int ZY_SO_create_offset_surf_cvtr(zy_tag_t part, ZY_SO_update_option_t update,
                                              ZY_SO_offset_surf_cvtr_p_t data, zy_tag_t* offset) {
    ZY_CLAIM("ZY_SO_create_offset_surf_cvtr");
    const bool ok = data && data->face != NULL_TAG && data->uv[0] != NULL_TAG && data->uv[1] != NULL_TAG &&
                    !(data->option == ZY_SO_OFFSET_ON_SURF_SDIR && data->sdir == NULL_TAG) && data->option >= 0 &&
                    data->option <= 2;
    return ZY_SO_CREATOR("ZY_SO_create_offset_surf_cvtr", part, offset, ({1, part}, {3, ok}, {4, offset}), [&] {
        // `sdir` is read by option 2 only; the vectors are unit ones.
        const tag_t sdir = data->option == ZY_SO_OFFSET_ON_SURF_SDIR ? data->sdir : NULL_TAG;
        SO_spec s = zy_so::spec(update, SoKind::offset_surf_cvtr, {data->face, data->uv[0], data->uv[1], sdir},
                                {false, false, false, true});
        s.option = data->option;
        s.flag = 1;
        return s;
    });
}

ZY_API(cpe) int ZY_SO_ask_offset_of_offset(zy_tag_t offset, double vector[3]) {
    ZY_CLAIM("ZY_SO_ask_offset_of_offset");
    return ZY_SO_WITH_OBJECT("ZY_SO_ask_offset_of_offset", offset, vector != nullptr, [&] {
        const auto* s = OM_cast<TRX::SO_parms>(TAG_ask_pointer_of_tag(offset));
        if (!s || s->EntityType() != SO_offset_type) return SO_ERR_wrong_class;
        zy_so::copy3(SO_ask_value(offset).vector, vector);
        return 0;
    });
}

ZY_API(cpe) int ZY_SO_set_offset_of_offset(zy_tag_t offset, double vector[3]) {
    ZY_CLAIM("ZY_SO_set_offset_of_offset");
    return ZY_SO_WITH_OBJECT("ZY_SO_set_offset_of_offset", offset, vector != nullptr, [&] {
        OFFSET_set_offset(offset, vector);
        return 0;
    });
}

// The parameter is answered as the tag of its scalar.
ZY_API(cpe) int ZY_SO_ask_offset_curve_cvtr(zy_tag_t offset, ZY_SO_offset_curve_cvtr_p_t data) {
    ZY_CLAIM("ZY_SO_ask_offset_curve_cvtr");
    return ZY_SO_WITH_OBJECT("ZY_SO_ask_offset_curve_cvtr", offset, data != nullptr, [&] {
        const auto* s = OM_cast<TRX::OFFSET_curve_cvtr_parms>(TAG_ask_pointer_of_tag(offset));
        if (!s) return SO_ERR_wrong_class;
        using R = TRX::OFFSET_curve_cvtr_parms;
        data->curve = SO_ask_parent_tag(*s, R::curveAttId);
        data->t = SO_ask_parent_tag(*s, R::tAttId);
        return 0;
    });
}

ZY_API(cpe) int ZY_SO_ask_offset_surf_cvtr(zy_tag_t offset, ZY_SO_offset_surf_cvtr_p_t data) {
    ZY_CLAIM("ZY_SO_ask_offset_surf_cvtr");
    return ZY_SO_WITH_OBJECT("ZY_SO_ask_offset_surf_cvtr", offset, data != nullptr, [&] {
        const auto* s = OM_cast<TRX::OFFSET_surf_cvtr_parms>(TAG_ask_pointer_of_tag(offset));
        if (!s) return SO_ERR_wrong_class;
        using R = TRX::OFFSET_surf_cvtr_parms;
        data->face = SO_ask_parent_tag(*s, R::faceAttId);
        data->uv[0] = SO_ask_parent_tag(*s, R::uvAttId);
        data->uv[1] = SO_ask_parent_tag(*s, R::uvAttId + 1);
        data->option = s->option;
        if (s->option == ZY_SO_OFFSET_ON_SURF_SDIR) data->sdir = SO_ask_parent_tag(*s, R::sdirAttId);
        return 0;
    });
}
