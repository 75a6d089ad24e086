// Smart transformations: the creators, their values, the assembly context
// and the setters.
#include "host/assy/assy.h"
#include "host/assy/structure.h"
#include "host/part/part.h"
#include "host/so/xform.h"
#include "zy_so_internal.h"

using SoKind = TRX::SO_parms;

namespace {

// A construction from parents, the scale an optional last parent.
SO_spec so_xform_spec(int update, int kind, std::vector<tag_t> parents, zy_tag_t scale) {
    std::vector<bool> optional(parents.size(), false);
    parents.push_back(scale);
    optional.push_back(true);
    return zy_so::spec(update, kind, std::move(parents), std::move(optional));
}

// The transformation check of the inquiries (1105004 when it fails).
bool so_is_xform(zy_tag_t xform) { return XFORM_is_xform(xform); }

// A value inquiry: NULL_TAG answers the identity.
template <class Write>
int so_xform_value(const char* name, int line, zy_tag_t xform, const void* out, Write write) {
    ZY_TRACE(name);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(out != nullptr, 2);
    ZY_TRY {
        if (xform != NULL_TAG && !so_is_xform(xform)) return zy::arg_code(1);
        write(XFORM_ask_frame(xform));
        return 0;
    }
    catch (const std::exception& e) {
        return zy_section_.fail(::zy::handle_exception(e, ::zy::source_name(__FILE__), line, 3));
    }
}

}  // namespace

ZY_API(cpe) int ZY_SO_create_xform_doubles(zy_tag_t part, ZY_SO_update_option_t update, double origin[3],
                                           double x_dir[3], double y_dir[3], double scale, zy_tag_t* xform) {
    ZY_CLAIM("ZY_SO_create_xform_doubles");
    return ZY_SO_CREATOR("ZY_SO_create_xform_doubles", part, xform,
                         ({1, part}, {3, origin}, {4, x_dir}, {5, y_dir}, {7, xform}), [&] {
                             SO_spec s = zy_so::spec3(update, SoKind::xform_doubles, origin, x_dir);
                             zy_so::copy3(y_dir, s.yvec);
                             s.value = scale;
                             return s;
                         });
}

ZY_API(cpe) int ZY_SO_create_xform_pnt_xy_dirs(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t point,
                                               zy_tag_t x_dir, zy_tag_t y_dir, zy_tag_t scale, zy_tag_t* xform) {
    ZY_CLAIM("ZY_SO_create_xform_pnt_xy_dirs");
    return ZY_SO_CREATOR("ZY_SO_create_xform_pnt_xy_dirs", part, xform,
                         ({1, part}, {3, point}, {4, x_dir}, {5, y_dir}, {7, xform}),
                         [&] { return so_xform_spec(update, SoKind::xform_point_xy_dirs, {point, x_dir, y_dir}, scale); });
}

ZY_API(cpe) int ZY_SO_create_xform_pnt_xz_dirs(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t point,
                                               zy_tag_t x_dir, zy_tag_t z_dir, zy_tag_t scale, zy_tag_t* xform) {
    ZY_CLAIM("ZY_SO_create_xform_pnt_xz_dirs");
    return ZY_SO_CREATOR("ZY_SO_create_xform_pnt_xz_dirs", part, xform,
                         ({1, part}, {3, point}, {4, x_dir}, {5, z_dir}, {7, xform}),
                         [&] { return so_xform_spec(update, SoKind::xform_point_xz_dirs, {point, x_dir, z_dir}, scale); });
}

ZY_API(cpe) int ZY_SO_create_xform_pnt_yz_dirs(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t point,
                                               zy_tag_t y_dir, zy_tag_t z_dir, zy_tag_t scale, zy_tag_t* xform) {
    ZY_CLAIM("ZY_SO_create_xform_pnt_yz_dirs");
    return ZY_SO_CREATOR("ZY_SO_create_xform_pnt_yz_dirs", part, xform,
                         ({1, part}, {3, point}, {4, y_dir}, {5, z_dir}, {7, xform}),
                         [&] { return so_xform_spec(update, SoKind::xform_point_yz_dirs, {point, y_dir, z_dir}, scale); });
}

ZY_API(cp) int ZY_SO_create_xform_three_points(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t point1,
                                               zy_tag_t point2, zy_tag_t point3, zy_tag_t scale, zy_tag_t* xform) {
    ZY_CLAIM("ZY_SO_create_xform_three_points");
    return ZY_SO_CREATOR("ZY_SO_create_xform_three_points", part, xform,
                         ({1, part}, {3, point1}, {4, point2}, {5, point3}, {7, xform}),
                         [&] { return so_xform_spec(update, SoKind::xform_three_points, {point1, point2, point3}, scale); });
}

// A plane of CAE geometry makes the construction on the design geometry
// behind it (the three-operators variant).
ZY_API(cp) int ZY_SO_create_xform_three_planes(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t plane1,
                                               zy_tag_t plane2, zy_tag_t plane3, zy_tag_t scale, zy_tag_t* xform) {
    ZY_CLAIM("ZY_SO_create_xform_three_planes");
    return ZY_SO_CREATOR("ZY_SO_create_xform_three_planes", part, xform,
                         ({1, part}, {3, plane1}, {4, plane2}, {5, plane3}, {7, xform}), [&] {
                             SO_spec s = so_xform_spec(update, SoKind::xform_three_planes, {plane1, plane2, plane3}, scale);
                             s.cae = zy_so::any_cae({plane1, plane2, plane3});
                             return s;
                         });
}

// The previous level also refuses a NULL_TAG scale (1105015).
ZY_API(cp) ZY_NO_WRAPPER int ZY_SO_create_xform_offset_xform(zy_tag_t part, ZY_SO_update_option_t update,
                                                             zy_tag_t base, zy_tag_t object, zy_tag_t offset,
                                                             zy_tag_t angles[3], zy_tag_t scale, zy_tag_t* xform) {
    ZY_CLAIM("ZY_SO_create_xform_offset_xform");
    ZY_CHECK_INIT();
    const bool scale_ok = scale != NULL_TAG || !zy::at_level(zy::Level::Previous);
    if (int rc = zy_so::first_failure({{1, part}, {3, base}, {5, offset}, {7, scale_ok}, {8, xform}})) return rc;
    ZY_TRY {
        SO_spec s = zy_so::spec(update, SoKind::xform_offset,
                                {base, object, offset, angles ? angles[0] : NULL_TAG, angles ? angles[1] : NULL_TAG,
                                 angles ? angles[2] : NULL_TAG, scale},
                                {false, true, false, true, true, true, true});
        *xform = SO_create(part, s);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SO_create_xform_extract(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t source,
                                           zy_tag_t by, zy_tag_t* xform) {
    ZY_CLAIM("ZY_SO_create_xform_extract");
    return ZY_SO_CREATOR("ZY_SO_create_xform_extract", part, xform, ({1, part}, {3, source}, {5, xform}), [&] {
        return zy_so::spec(update, SoKind::xform_extract, {source, by}, {false, true});
    });
}

// Made with update option 3 in the object's part, made the work part for
// the while (without notification) and restored on every way out.
ZY_API(cpe) int ZY_SO_create_xform_assy_ctxt(zy_tag_t object, zy_tag_t from, zy_tag_t to, zy_tag_t* xform) {
    ZY_TRACE("ZY_SO_create_xform_assy_ctxt");
    const tag_t work = CONTEXT_ask_work_part();
    if (xform) *xform = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_TRY {
        struct Restore {
            tag_t work;
            ~Restore() {
                if (CONTEXT_ask_work_part() != work) CONTEXT_set_work_part_quiet(work);
            }
        } restore{work};
        const tag_t part = object != NULL_TAG && TAG_ask_pointer_of_tag(object) ? PART_ask_part_of_object(object) : 0;
        if (!part) return zy::arg_code(1);
        if (from != NULL_TAG && !OCC_is_part_occurrence(from)) return zy::arg_code(2);
        if (to != NULL_TAG && !OCC_is_part_occurrence(to)) return zy::arg_code(3);
        const auto tree_of = [](tag_t occ) { return TAG_ask_pointer_of_tag(occ)->OwningPart(); };
        if (from != NULL_TAG && to != NULL_TAG && tree_of(from) != tree_of(to)) return zy::arg_code(3);
        if (to != NULL_TAG && PART_ask_part_of_object(OCC_ask_prototype_of_occ(to)) != part) return zy::arg_code(3);
        if (!xform) return zy::arg_code(4);
        if (PART_partially_loaded(part)) PART_ensure_occ_data_loaded(part);
        if (PART_partially_loaded(part) || !PART_is_part_fully_loaded(part)) return zy::arg_code(1);
        if (from == NULL_TAG && to == NULL_TAG) return 0;
        CONTEXT_set_work_part_quiet(part);
        if (from == NULL_TAG) from = OCC_ask_root_of_occ_part(tree_of(to));
        if (to == NULL_TAG) to = OCC_ask_root_of_occ_part(tree_of(from));
        *xform = XFORM_assy_context_parms_create(to, from, SO_update_tolerant);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SO_ask_point_of_xform(zy_tag_t xform, double origin[3]) {
    ZY_CLAIM("ZY_SO_ask_point_of_xform");
    return so_xform_value("ZY_SO_ask_point_of_xform", __LINE__, xform, origin,
                          [&](const XFORM_frame& f) { zy_so::copy3(f.origin, origin); });
}
ZY_API(cpe) int ZY_SO_ask_x_direction_of_xform(zy_tag_t xform, double x_dir[3]) {
    ZY_CLAIM("ZY_SO_ask_x_direction_of_xform");
    return so_xform_value("ZY_SO_ask_x_direction_of_xform", __LINE__, xform, x_dir,
                          [&](const XFORM_frame& f) { zy_so::copy3(f.x, x_dir); });
}
ZY_API(cpe) int ZY_SO_ask_y_direction_of_xform(zy_tag_t xform, double y_dir[3]) {
    ZY_CLAIM("ZY_SO_ask_y_direction_of_xform");
    return so_xform_value("ZY_SO_ask_y_direction_of_xform", __LINE__, xform, y_dir,
                          [&](const XFORM_frame& f) { zy_so::copy3(f.y, y_dir); });
}
ZY_API(cpe) int ZY_SO_ask_z_direction_of_xform(zy_tag_t xform, double z_dir[3]) {
    ZY_CLAIM("ZY_SO_ask_z_direction_of_xform");
    return so_xform_value("ZY_SO_ask_z_direction_of_xform", __LINE__, xform, z_dir,
                          [&](const XFORM_frame& f) { zy_so::copy3(f.z, z_dir); });
}
ZY_API(cpe) int ZY_SO_ask_scale_of_xform(zy_tag_t xform, double* scale) {
    ZY_CLAIM("ZY_SO_ask_scale_of_xform");
    return so_xform_value("ZY_SO_ask_scale_of_xform", __LINE__, xform, scale,
                          [&](const XFORM_frame& f) { *scale = f.scale; });
}
ZY_API(cpe) int ZY_SO_ask_matrix_of_xform(zy_tag_t xform, double matrix[16]) {
    ZY_CLAIM("ZY_SO_ask_matrix_of_xform");
    return so_xform_value("ZY_SO_ask_matrix_of_xform", __LINE__, xform, matrix,
                          [&](const XFORM_frame& f) { XFORM_matrix_of_frame(f, matrix); });
}

ZY_API(cpe) int ZY_SO_is_assy_ctxt_xform(zy_tag_t xform, bool* is_context) {
    ZY_TRACE("ZY_SO_is_assy_ctxt_xform");
    if (is_context) *is_context = false;
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!so_is_xform(xform)) return zy::arg_code(1);
        if (!is_context) return zy::arg_code(2);
        *is_context = XFORM_is_assy_context_xform(xform);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SO_ask_assy_ctxt_part_occ(zy_tag_t xform, zy_tag_t occ, zy_tag_t* part_occ) {
    ZY_TRACE("ZY_SO_ask_assy_ctxt_part_occ");
    if (part_occ) *part_occ = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!so_is_xform(xform) || !XFORM_is_assy_context_xform(xform)) return zy::arg_code(1);
        if (occ == NULL_TAG || !OCC_is_part_occurrence(occ)) return zy::arg_code(2);
        const tag_t prototype = OCC_ask_prototype_of_occ(occ);
        if (!prototype || PART_ask_part_of_object(prototype) != PART_ask_part_of_object(xform)) return zy::arg_code(2);
        if (!part_occ) return zy::arg_code(3);
        *part_occ = XFORM_map_part_occurrence(xform, occ);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SO_set_point_of_xform(zy_tag_t xform, double origin[3]) {
    ZY_CLAIM("ZY_SO_set_point_of_xform");
    return ZY_SO_WITH_OBJECT("ZY_SO_set_point_of_xform", xform, origin != nullptr, [&] {
        XFORM_set_point(xform, origin);
        return 0;
    });
}

ZY_API(cpe) int ZY_SO_set_xy_direction_of_xform(zy_tag_t xform, double x_dir[3], double y_dir[3]) {
    ZY_TRACE("ZY_SO_set_xy_direction_of_xform");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(xform != NULL_TAG, 1);
    ZY_CHECK_ARG(x_dir != nullptr, 2);
    ZY_CHECK_ARG(y_dir != nullptr, 3);
    ZY_TRY {
        XFORM_set_xy_directions(xform, x_dir, y_dir);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SO_set_scale_of_xform(zy_tag_t xform, double scale) {
    ZY_CLAIM("ZY_SO_set_scale_of_xform");
    return ZY_SO_WITH_OBJECT("ZY_SO_set_scale_of_xform", xform, true, [&] {
        XFORM_set_scale(xform, scale);
        return 0;
    });
}
