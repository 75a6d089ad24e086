// Smart points: the creators, the display marker and the three scalars.
#include "zy_so_internal.h"

using SoKind = TRX::SO_parms;

namespace {
bool so_marker_ok(int marker) { return marker >= ZY_SO_POINT_MARKER_FIRST && marker <= ZY_SO_POINT_MARKER_LAST; }

SO_spec so_with_cae(SO_spec s, std::initializer_list<zy_tag_t> inputs) {
    s.cae = zy_so::any_cae(inputs);
    return s;
}
}  // namespace

ZY_API(cpe) int ZY_SO_create_point_on_curve(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t curve, zy_tag_t t,
                                            zy_tag_t* point) {
    ZY_CLAIM("ZY_SO_create_point_on_curve");
    return ZY_SO_CREATOR("ZY_SO_create_point_on_curve", part, point, ({1, part}, {3, curve}, {4, t}, {5, point}),
                         [&] { return so_with_cae(zy_so::spec(update, SoKind::point_on_curve, {curve, t}), {curve}); });
}

ZY_API(cpe) int ZY_SO_create_point_offset(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t point,
                                          zy_tag_t offset, zy_tag_t* out) {
    ZY_CLAIM("ZY_SO_create_point_offset");
    return ZY_SO_CREATOR("ZY_SO_create_point_offset", part, out, ({1, part}, {3, point}, {4, offset}, {5, out}),
                         [&] { return zy_so::spec(update, SoKind::point_offset, {point, offset}); });
}

// Of CAE geometry only an edge and a spherical face have a centre; any
// other CAE object is refused (875033) with nothing made.
ZY_API(cpe) int ZY_SO_create_point_conic_center(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t conic,
                                                zy_tag_t* point) {
    ZY_CLAIM("ZY_SO_create_point_conic_center");
    return ZY_SO_CREATOR("ZY_SO_create_point_conic_center", part, point, ({1, part}, {3, conic}, {4, point}), [&] {
        SO_spec s = so_with_cae(zy_so::spec(update, SoKind::point_center_of_conic, {conic}), {conic});
        if (s.cae) {
            const int subtype = TAG_ask_pointer_of_tag(conic)->EntitySubtype();
            if (subtype != 1 && subtype != 2)
                ERROR_raise("so", __LINE__, SO_ERR_wrong_class, "CAE object %u has no centre", conic);
        }
        return s;
    });
}

ZY_API(cpe) int ZY_SO_create_point_two_curves(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t curve1,
                                              zy_tag_t curve2, zy_tag_t help1, zy_tag_t help2, zy_tag_t* point) {
    ZY_CLAIM("ZY_SO_create_point_two_curves");
    return ZY_SO_CREATOR("ZY_SO_create_point_two_curves", part, point,
                         ({1, part}, {3, curve1}, {4, curve2}, {7, point}), [&] {
                             return so_with_cae(zy_so::spec(update, SoKind::point_two_curves, {curve1, curve2, help1, help2},
                                                         {false, false, true, true}),
                                             {curve1, curve2});
                         });
}

ZY_API(cpe) int ZY_SO_create_point_on_surface(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t face,
                                              zy_tag_t u, zy_tag_t v, zy_tag_t* point) {
    ZY_CLAIM("ZY_SO_create_point_on_surface");
    return ZY_SO_CREATOR("ZY_SO_create_point_on_surface", part, point,
                         ({1, part}, {3, face}, {4, u}, {5, v}, {6, point}),
                         [&] { return so_with_cae(zy_so::spec(update, SoKind::point_on_surface, {face, u, v}), {face}); });
}

ZY_API(cpe) int ZY_SO_create_point_extract(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t point,
                                           zy_tag_t xform, zy_tag_t* out) {
    ZY_CLAIM("ZY_SO_create_point_extract");
    return ZY_SO_CREATOR("ZY_SO_create_point_extract", part, out, ({1, part}, {3, point}, {5, out}), [&] {
        return zy_so::extract_spec(update, SoKind::extract_point, point, xform);
    });
}

ZY_API(cpe) int ZY_SO_create_point_extract_with_disp_marker(zy_tag_t part, ZY_SO_update_option_t update,
                                                            zy_tag_t point, zy_tag_t xform,
                                                            ZY_SO_point_marker_t marker, zy_tag_t* out) {
    ZY_CLAIM("ZY_SO_create_point_extract_with_disp_marker");
    return ZY_SO_CREATOR("ZY_SO_create_point_extract_with_disp_marker", part, out,
                         ({1, part}, {3, point}, {5, so_marker_ok(marker)}, {6, out}), [&] {
                             SO_spec s = zy_so::extract_spec(update, SoKind::extract_point, point, xform);
                             s.marker = marker;
                             return s;
                         });
}

ZY_API(cpe) int ZY_SO_create_point_3_scalars(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t scalars[3],
                                             zy_tag_t* point) {
    ZY_CLAIM("ZY_SO_create_point_3_scalars");
    return ZY_SO_CREATOR("ZY_SO_create_point_3_scalars", part, point,
                         ({1, part}, {3, zy_so::all_there(scalars, 3)}, {4, point}), [&] {
                             return zy_so::spec(update, SoKind::point_three_scalars, {scalars[0], scalars[1], scalars[2]});
                         });
}

ZY_API(cpe) int ZY_SO_create_point_3_scalars_csys(zy_tag_t part, zy_tag_t csys, zy_tag_t scalars[3],
                                                  ZY_SO_update_option_t update, zy_tag_t* point) {
    ZY_CLAIM("ZY_SO_create_point_3_scalars_csys");
    return ZY_SO_CREATOR("ZY_SO_create_point_3_scalars_csys", part, point,
                         ({1, part}, {2, csys}, {3, zy_so::all_there(scalars, 3)}, {5, point}), [&] {
                             return zy_so::spec(update, SoKind::point_csys_three_scalars,
                                                {scalars[0], scalars[1], scalars[2], csys});
                         });
}

ZY_API(cpe) int ZY_SO_create_point_on_arc_angle(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t arc,
                                                zy_tag_t angle, zy_tag_t reference, zy_tag_t* point) {
    ZY_CLAIM("ZY_SO_create_point_on_arc_angle");
    return ZY_SO_CREATOR("ZY_SO_create_point_on_arc_angle", part, point,
                         ({1, part}, {3, arc}, {4, angle}, {6, point}), [&] {
                             return so_with_cae(zy_so::spec(update, SoKind::point_on_arc_at_angle, {arc, angle, reference},
                                                         {false, false, true}),
                                             {arc});
                         });
}

ZY_API(cpe) int ZY_SO_create_point_surface_crv(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t face,
                                               zy_tag_t curve, zy_tag_t help1, zy_tag_t help2, zy_tag_t* point) {
    ZY_CLAIM("ZY_SO_create_point_surface_crv");
    return ZY_SO_CREATOR("ZY_SO_create_point_surface_crv", part, point,
                         ({1, part}, {3, face}, {4, curve}, {7, point}), [&] {
                             return so_with_cae(zy_so::spec(update, SoKind::point_surface_curve, {face, curve, help1, help2},
                                                         {false, false, true, true}),
                                             {face, curve});
                         });
}

ZY_API(cpe) int ZY_SO_create_point_along_curve(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t curve,
                                               zy_tag_t from, zy_tag_t distance,
                                               ZY_SO_point_along_curve_option_t option, int reverse,
                                               zy_tag_t* point) {
    ZY_CLAIM("ZY_SO_create_point_along_curve");
    return ZY_SO_CREATOR("ZY_SO_create_point_along_curve", part, point,
                         ({1, part}, {3, curve}, {4, from}, {5, distance}, {8, point}), [&] {
                             SO_spec s = so_with_cae(zy_so::spec(update, SoKind::point_along_curve, {curve, from, distance}),
                                                  {curve});
                             s.option = option;
                             s.flag = reverse & 0xff;
                             return s;
                         });
}

ZY_API(cpe) int ZY_SO_create_point_on_axis(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t axis,
                                           zy_tag_t distance, zy_tag_t* point) {
    ZY_CLAIM("ZY_SO_create_point_on_axis");
    return ZY_SO_CREATOR("ZY_SO_create_point_on_axis", part, point, ({1, part}, {3, axis}, {4, distance}, {5, point}),
                         [&] { return zy_so::spec(update, SoKind::point_on_axis, {axis, distance}); });
}

// Not logged for update: the marker is how the point is shown, not what it is.
ZY_API(cpe) int ZY_SO_set_display_marker_of_point(zy_tag_t point, ZY_SO_point_marker_t marker) {
    ZY_CLAIM("ZY_SO_set_display_marker_of_point");
    return ZY_SO_WITH_OBJECT("ZY_SO_set_display_marker_of_point", point, so_marker_ok(marker), [&] {
        POINT_set_display_marker(point, marker);
        return 0;
    });
}

ZY_API(cpe) int ZY_SO_ask_display_marker_of_point(zy_tag_t point, ZY_SO_point_marker_t* marker) {
    ZY_CLAIM("ZY_SO_ask_display_marker_of_point");
    return ZY_SO_WITH_OBJECT("ZY_SO_ask_display_marker_of_point", point, marker != nullptr, [&] {
        *marker = POINT_ask_display_marker(point);
        return 0;
    });
}

// Only a point whose record is exactly the three-scalar class answers; a
// NULL_TAG point is no smart object (875058).
ZY_API(cpe) int ZY_SO_ask_3_scalars_of_point(zy_tag_t point, zy_tag_t scalars[3]) {
    ZY_TRACE("ZY_SO_ask_3_scalars_of_point");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(scalars != nullptr, 2);
    ZY_TRY {
        const auto* s = OM_cast<TRX::SO_parms>(TAG_ask_pointer_of_tag(point));
        if (!s || s->GetClassId() != TRX::POINT_three_scalars_parms::ThisClassId()) return SO_ERR_not_three_scalars;
        for (int i = 0; i < 3; ++i) scalars[i] = SO_ask_parent_tag(*s, i);
        return 0;
    }
    ZY_CATCH;
}
