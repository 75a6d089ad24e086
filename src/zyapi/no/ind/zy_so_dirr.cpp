// Smart directions: the creators, the vector and the record on a face.
#include "host/part/part.h"
#include "zy_so_internal.h"

using SoKind = TRX::SO_parms;

namespace {
SO_spec so_flagged(SO_spec s, int flag, std::initializer_list<zy_tag_t> cae_inputs) {
    s.flag = flag;
    s.cae = zy_so::any_cae(cae_inputs);
    return s;
}
}  // namespace

ZY_API(cpe) int ZY_SO_ask_direction_of_dirr(zy_tag_t dirr, double direction[3]) {
    ZY_CLAIM("ZY_SO_ask_direction_of_dirr");
    return ZY_SO_WITH_OBJECT("ZY_SO_ask_direction_of_dirr", dirr, direction != nullptr, [&] {
        const auto* s = OM_cast<TRX::SO_parms>(TAG_ask_pointer_of_tag(dirr));
        if (!s || s->EntityType() != SO_direction_type) return SO_ERR_wrong_class;
        zy_so::copy3(SO_ask_value(dirr).vector, direction);
        return 0;
    });
}

// Kept as other families have used it from the first: its first argument
// must be a part itself (1105004 otherwise), and the output is cleared once
// the checks pass.
ZY_API(cpe) int ZY_SO_create_dirr_doubles(zy_tag_t part, int update_option, double direction[3], zy_tag_t* dirr) {
    ZY_TRACE("ZY_SO_create_dirr_doubles");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(part != NULL_TAG, 1);
    ZY_CHECK_ARG(direction != nullptr, 3);
    ZY_CHECK_ARG(dirr != nullptr, 4);
    *dirr = NULL_TAG;
    ZY_TRY {
        if (!OM_cast<TRX::Part>(TAG_ask_pointer_of_tag(part))) return zy::arg_code(1);
        *dirr = SO_create(part, zy_so::spec3(update_option, SoKind::direction, nullptr, direction));
        return 0;
    }
    ZY_CATCH;
}

// The point is checked too (a null one is refused, 1105006).
ZY_API(cpe) int ZY_SO_create_dirr_doubles_pnt(zy_tag_t part, ZY_SO_update_option_t update, double point[3],
                                              double direction[3], zy_tag_t* dirr) {
    ZY_CLAIM("ZY_SO_create_dirr_doubles_pnt");
    return ZY_SO_CREATOR("ZY_SO_create_dirr_doubles_pnt", part, dirr,
                         ({1, part}, {3, point}, {4, direction}, {5, dirr}),
                         [&] { return zy_so::spec3(update, SoKind::direction, point, direction); });
}

ZY_API(cpe) int ZY_SO_create_dirr_two_points(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t points[2],
                                             zy_tag_t* dirr) {
    ZY_CLAIM("ZY_SO_create_dirr_two_points");
    return ZY_SO_CREATOR("ZY_SO_create_dirr_two_points", part, dirr,
                         ({1, part}, {3, zy_so::all_there(points, 2)}, {4, dirr}),
                         [&] { return zy_so::spec(update, SoKind::dirr_two_points, {points[0], points[1]}); });
}

ZY_API(cpe) int ZY_SO_create_dirr_line(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t line, bool reverse,
                                       zy_tag_t* dirr) {
    ZY_CLAIM("ZY_SO_create_dirr_line");
    return ZY_SO_CREATOR("ZY_SO_create_dirr_line", part, dirr, ({1, part}, {3, line}, {5, dirr}),
                         [&] { return so_flagged(zy_so::spec(update, SoKind::dirr_line, {line}), reverse, {line}); });
}

ZY_API(cpe) int ZY_SO_create_dirr_plane(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t plane, int reverse,
                                        zy_tag_t* dirr) {
    ZY_CLAIM("ZY_SO_create_dirr_plane");
    return ZY_SO_CREATOR("ZY_SO_create_dirr_plane", part, dirr, ({1, part}, {3, plane}, {5, dirr}),
                         [&] { return so_flagged(zy_so::spec(update, SoKind::dirr_plane, {plane}), reverse & 0xff, {}); });
}

ZY_API(cpe) int ZY_SO_create_dirr_axis_of_conic(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t conic,
                                                bool reverse, zy_tag_t* dirr) {
    ZY_CLAIM("ZY_SO_create_dirr_axis_of_conic");
    return ZY_SO_CREATOR("ZY_SO_create_dirr_axis_of_conic", part, dirr, ({1, part}, {3, conic}, {5, dirr}), [&] {
        return so_flagged(zy_so::spec(update, SoKind::dirr_axis_of_conic, {conic}), reverse, {conic});
    });
}

ZY_API(cpe) int ZY_SO_create_dirr_surface_axis(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t face,
                                               bool reverse, zy_tag_t* dirr) {
    ZY_CLAIM("ZY_SO_create_dirr_surface_axis");
    return ZY_SO_CREATOR("ZY_SO_create_dirr_surface_axis", part, dirr, ({1, part}, {3, face}, {5, dirr}), [&] {
        return so_flagged(zy_so::spec(update, SoKind::dirr_axis_of_surface, {face}), reverse, {face});
    });
}

ZY_API(cpe) int ZY_SO_create_dirr_on_curve(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t curve, zy_tag_t t,
                                           ZY_SO_dirr_on_curve_option_t option, int reverse, zy_tag_t* dirr) {
    ZY_CLAIM("ZY_SO_create_dirr_on_curve");
    return ZY_SO_CREATOR("ZY_SO_create_dirr_on_curve", part, dirr, ({1, part}, {3, curve}, {4, t}, {7, dirr}), [&] {
        SO_spec s = so_flagged(zy_so::spec(update, SoKind::dirr_on_curve, {curve, t}), reverse & 0xff, {curve});
        s.option = option;
        return s;
    });
}

ZY_API(cpe) int ZY_SO_create_dirr_normal_to_surface_point(zy_tag_t part, ZY_SO_update_option_t update,
                                                          zy_tag_t face, zy_tag_t point, int reverse,
                                                          zy_tag_t* dirr) {
    ZY_CLAIM("ZY_SO_create_dirr_normal_to_surface_point");
    return ZY_SO_CREATOR("ZY_SO_create_dirr_normal_to_surface_point", part, dirr,
                         ({1, part}, {3, face}, {4, point}, {6, dirr}), [&] {
                             return so_flagged(zy_so::spec(update, SoKind::dirr_nor_to_surf_pt, {face, point}),
                                            reverse & 0xff, {});
                         });
}

ZY_API(cpe) int ZY_SO_create_dirr_two_dirs(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t dirs[2],
                                           zy_tag_t* dirr) {
    ZY_CLAIM("ZY_SO_create_dirr_two_dirs");
    return ZY_SO_CREATOR("ZY_SO_create_dirr_two_dirs", part, dirr,
                         ({1, part}, {3, zy_so::all_there(dirs, 2)}, {4, dirr}),
                         [&] { return zy_so::spec(update, SoKind::dirr_two_dirs, {dirs[0], dirs[1]}); });
}

ZY_API(cpe) int ZY_SO_create_dirr_extract(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t dirr,
                                          zy_tag_t xform, zy_tag_t* out) {
    ZY_CLAIM("ZY_SO_create_dirr_extract");
    return ZY_SO_CREATOR("ZY_SO_create_dirr_extract", part, out, ({1, part}, {3, dirr}, {5, out}), [&] {
        return zy_so::extract_spec(update, SoKind::dirr_extract, dirr, xform);
    });
}

namespace {
bool so_dirr_on_surf_ok(const ZY_SO_dirr_on_surf_t* d) {
    return d && d->face != NULL_TAG && d->uv[0] != NULL_TAG && d->uv[1] != NULL_TAG &&
           !(d->option == ZY_SO_DIRR_ON_SURF_SDIR && d->sdir == NULL_TAG) && d->option >= 0 && d->option <= 3;
}
}  // namespace

ZY_API(cpe) int ZY_SO_create_dirr_on_surf(zy_tag_t part, ZY_SO_update_option_t update, ZY_SO_dirr_on_surf_p_t data,
                                          zy_tag_t* dirr) {
    ZY_CLAIM("ZY_SO_create_dirr_on_surf");
    return ZY_SO_CREATOR("ZY_SO_create_dirr_on_surf", part, dirr, ({1, part}, {3, so_dirr_on_surf_ok(data)}, {4, dirr}),
                         [&] {
                             // `sdir` is read by option 3 only.
                             const tag_t sdir = data->option == ZY_SO_DIRR_ON_SURF_SDIR ? data->sdir : NULL_TAG;
                             SO_spec s = zy_so::spec(update, SoKind::dirr_on_surf, {data->face, data->uv[0], data->uv[1], sdir},
                                                     {false, false, false, true});
                             s.option = data->option;
                             s.flag = *reinterpret_cast<const unsigned char*>(&data->flag);
                             return s;
                         });
}

ZY_API(cpe) int ZY_SO_set_direction_of_dirr(zy_tag_t dirr, double direction[3]) {
    ZY_CLAIM("ZY_SO_set_direction_of_dirr");
    return ZY_SO_WITH_OBJECT("ZY_SO_set_direction_of_dirr", dirr, direction != nullptr, [&] {
        DIRR_set_direction(dirr, direction);
        return 0;
    });
}

ZY_API(cpe) int ZY_SO_ask_dirr_on_surf(zy_tag_t dirr, ZY_SO_dirr_on_surf_p_t data) {
    ZY_CLAIM("ZY_SO_ask_dirr_on_surf");
    return ZY_SO_WITH_OBJECT("ZY_SO_ask_dirr_on_surf", dirr, data != nullptr, [&] {
        const auto* s = OM_cast<TRX::DIRR_on_surf_parms>(TAG_ask_pointer_of_tag(dirr));
        if (!s) return SO_ERR_wrong_class;
        using R = TRX::DIRR_on_surf_parms;
        data->face = SO_ask_parent_tag(*s, R::faceAttId);
        data->uv[0] = SO_ask_parent_tag(*s, R::uvAttId);
        data->uv[1] = SO_ask_parent_tag(*s, R::uvAttId + 1);
        data->option = s->option;
        if (s->option == ZY_SO_DIRR_ON_SURF_SDIR) data->sdir = SO_ask_parent_tag(*s, R::sdirAttId);
        *reinterpret_cast<unsigned char*>(&data->flag) = s->flag ? 1 : 0;
        return 0;
    });
}
