// Constraints: a point on a curve, a curve on a curve, a point on a surface.
#include "host/curve/curve.h"
#include "host/error/error.h"
#include "zy_motion_internal.h"

using namespace zy_motion;
using TRX::KMC::Joint;

namespace {

bool constraint_is_pt_crv(const Joint& j) {
    return j.subtype >= KMC_pt_crv_subtypes[0] && j.subtype <= KMC_pt_crv_subtypes[2];
}
bool constraint_is_crv_crv(const Joint& j) { return j.subtype == KMC_crv_crv_subtype; }
bool constraint_is_pt_surf(const Joint& j) { return j.subtype == KMC_pt_surf_subtype; }

// The link of a list's first object: the object itself when it is a link.
tag_t constraint_link_of(tag_t first) { return KMC__get_link_from_geom(first); }

// Every object of a list has curve geometry (3185932 otherwise).
void constraint_curves(const std::vector<tag_t>& curves) {
    if (curves.empty()) ERROR_raise(__FILE__, __LINE__, KMC_ERR_invalid_geometry, "Invalid geometry.");
    for (tag_t c : curves)
        if (!CURVE_has_kernel_curve(c)) ERROR_raise(__FILE__, __LINE__, KMC_ERR_invalid_geometry, "Invalid geometry.");
}

// The point-on-surface record's check: the point and the face, and their
// links.  0 or a code.
int constraint_validate_surface(ZY_MOTION_point_on_surface_data_t* d) {
    if (!d->point || !d->surface) return code(ERR_null_tag);
    if (!name_ok(d->name)) return code(ERR_invalid);
    live(d->point), live(d->surface);
    double xyz[3];
    TOPO_entity face;
    if (!KMC_point_coords(d->point, xyz) || !TOPO_ask_face(d->surface, &face))
        ERROR_raise(__FILE__, __LINE__, KMC_ERR_invalid_geometry, "Invalid geometry.");
    d->first_link = KMC__get_link_from_geom(d->point);
    d->second_link = KMC__get_link_from_geom(d->surface);
    return 0;
}

}  // namespace

// --- Point on a curve ----------------------------------------------------------------

// A NULL record gives the host's 3185001 (its own check).
ZY_API(cpe) int ZY_MOTION_init_pt_crv_struct(ZY_MOTION_pt_crv_data_p_t pt_crv_data) {
    ZY_TRACE("ZY_MOTION_init_pt_crv_struct");
    MOTION_OPEN();
    ZY_TRY {
        if (!pt_crv_data) ERROR_raise(__FILE__, __LINE__, KMC_ERR_null, "A NULL value was encountered");
        *pt_crv_data = ZY_MOTION_pt_crv_data_t{};
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_create_pt_crv_constraint(ZY_MOTION_pt_crv_data_p_t pt_crv_data, zy_tag_t* constraint) {
    ZY_TRACE("ZY_MOTION_create_pt_crv_constraint");
    MOTION_OPEN();
    if (!pt_crv_data || !constraint) return code(ERR_null_pointer);
    if (int rc = list_ok(pt_crv_data->num_curves, pt_crv_data->curves)) return rc;
    if (!pt_crv_data->point) return code(ERR_null_tag);
    if (!name_ok(pt_crv_data->name)) return code(ERR_invalid);
    ZY_TRY {
        std::vector<tag_t> curves = live_list(pt_crv_data->num_curves, pt_crv_data->curves);
        if (curves.empty()) return code(ERR_invalid);
        live(pt_crv_data->point);
        double xyz[3];
        if (!KMC_point_coords(pt_crv_data->point, xyz))
            ERROR_raise(__FILE__, __LINE__, KMC_ERR_invalid_geometry, "Invalid geometry.");
        tag_t m = mech();
        Joint j;
        j.host_type = 15;
        j.flag = true;
        j.curves[0] = curves;
        tag_t curve_link = constraint_link_of(curves[0]);
        tag_t point_link = KMC__get_link_from_geom(pt_crv_data->point);
        j.subtype = point_link && curve_link ? 21 : point_link ? 22 : 23;
        j.link[0] = point_link, j.link[1] = curve_link;
        default_name(86, pt_crv_data->name);
        j.origin[0] = ES_create_point(xyz);
        Joint* made = create_from(m, j);
        made->SetName(pt_crv_data->name);
        regen(made->Tag());
        *constraint = made->Tag();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_ask_pt_crv_constraint(zy_tag_t constraint, ZY_MOTION_pt_crv_data_p_t pt_crv_data) {
    ZY_TRACE("ZY_MOTION_ask_pt_crv_constraint");
    MOTION_OPEN();
    if (!constraint) return code(ERR_null_tag);
    if (!pt_crv_data) return code(ERR_null_pointer);
    ZY_TRY {
        const Joint* j = object_as<Joint>(constraint, constraint_is_pt_crv);
        copy_name(j->Name(), pt_crv_data->name);
        std::vector<tag_t> curves = j->curves[0];
        if (!current() && curves.size() > 1) curves.resize(1);
        pt_crv_data->num_curves = static_cast<int>(curves.size());
        pt_crv_data->curves = copy_list(curves);
        pt_crv_data->point = j->origin[0];
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_set_pt_crv_constraint(zy_tag_t constraint, ZY_MOTION_pt_crv_data_p_t pt_crv_data) {
    ZY_TRACE("ZY_MOTION_set_pt_crv_constraint");
    MOTION_OPEN();
    if (!constraint) return code(ERR_null_tag);
    if (!pt_crv_data) return code(ERR_null_pointer);
    ZY_TRY {
        object_as<Joint>(constraint, constraint_is_pt_crv);
        live(pt_crv_data->point);
        Joint* j = edit<Joint>(constraint);
        j->origin[0] = j->origin[1] = pt_crv_data->point;
        regen(constraint);
        return 0;
    }
    ZY_CATCH;
}

// --- Curve on a curve -------------------------------------------------------------------

ZY_API(cpe) int ZY_MOTION_init_crv_crv_struct(ZY_MOTION_crv_crv_data_p_t crv_crv_data) {
    ZY_TRACE("ZY_MOTION_init_crv_crv_struct");
    MOTION_OPEN();
    ZY_TRY {
        if (!crv_crv_data) ERROR_raise(__FILE__, __LINE__, KMC_ERR_null, "A null value was encountered");
        *crv_crv_data = ZY_MOTION_crv_crv_data_t{};
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_create_crv_crv_constraint(ZY_MOTION_crv_crv_data_p_t crv_crv_data, zy_tag_t* constraint) {
    ZY_TRACE("ZY_MOTION_create_crv_crv_constraint");
    MOTION_OPEN();
    if (!crv_crv_data || !constraint) return code(ERR_null_pointer);
    if (int rc = list_ok(crv_crv_data->num_first_curves, crv_crv_data->first_curves)) return rc;
    if (int rc = list_ok(crv_crv_data->num_second_curves, crv_crv_data->second_curves)) return rc;
    if (!name_ok(crv_crv_data->name)) return code(ERR_invalid);
    ZY_TRY {
        Joint j;
        j.curves[0] = live_list(crv_crv_data->num_first_curves, crv_crv_data->first_curves);
        j.curves[1] = live_list(crv_crv_data->num_second_curves, crv_crv_data->second_curves);
        constraint_curves(j.curves[0]), constraint_curves(j.curves[1]);
        tag_t m = mech();
        j.subtype = KMC_crv_crv_subtype;
        j.host_type = 16;
        j.link[0] = constraint_link_of(j.curves[0][0]);
        j.link[1] = constraint_link_of(j.curves[1][0]);
        default_name(86, crv_crv_data->name);
        Joint* made = create_from(m, j);
        made->SetName(crv_crv_data->name);
        regen(made->Tag());
        *constraint = made->Tag();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_ask_crv_crv_constraint(zy_tag_t constraint, ZY_MOTION_crv_crv_data_p_t crv_crv_data) {
    ZY_TRACE("ZY_MOTION_ask_crv_crv_constraint");
    MOTION_OPEN();
    if (!constraint) return code(ERR_null_tag);
    if (!crv_crv_data) return code(ERR_null_pointer);
    ZY_TRY {
        const Joint* j = object_as<Joint>(constraint, constraint_is_crv_crv);
        *crv_crv_data = ZY_MOTION_crv_crv_data_t{};
        copy_name(j->Name(), crv_crv_data->name);
        crv_crv_data->num_first_curves = static_cast<int>(j->curves[0].size());
        crv_crv_data->first_curves = copy_list(j->curves[0]);
        crv_crv_data->num_second_curves = static_cast<int>(j->curves[1].size());
        crv_crv_data->second_curves = copy_list(j->curves[1]);
        return 0;
    }
    ZY_CATCH;
}

// --- Point on a surface -----------------------------------------------------------------

ZY_API(cp) int ZY_MOTION_init_point_on_surface_constraint(ZY_MOTION_point_on_surface_data_p_t data) {
    ZY_TRACE("ZY_MOTION_init_point_on_surface_constraint");
    MOTION_OPEN();
    if (!data) return zy::arg_code(1);
    *data = ZY_MOTION_point_on_surface_data_t{};
    return 0;
}

ZY_API(cp) int ZY_MOTION_create_point_on_surface_constraint(ZY_MOTION_point_on_surface_data_p_t data,
                                                            zy_tag_t* constraint) {
    ZY_TRACE("ZY_MOTION_create_point_on_surface_constraint");
    MOTION_OPEN();
    if (!data || !constraint) return code(ERR_null_pointer);
    ZY_TRY {
        if (int rc = constraint_validate_surface(data)) return rc;
        tag_t m = mech();
        default_name(30, data->name);
        Joint j;
        j.subtype = KMC_pt_surf_subtype;
        j.host_type = 17;
        j.origin[0] = data->point;
        j.curves[0] = {data->surface};
        j.link[0] = data->first_link, j.link[1] = data->second_link;
        Joint* made = create_from(m, j);
        made->SetName(data->name);
        regen(made->Tag());
        *constraint = made->Tag();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_MOTION_ask_point_on_surface_constraint(zy_tag_t constraint, ZY_MOTION_point_on_surface_data_p_t data) {
    ZY_TRACE("ZY_MOTION_ask_point_on_surface_constraint");
    MOTION_OPEN();
    if (!constraint) return zy::arg_code(1);
    if (!data) return code(ERR_null_pointer);
    ZY_TRY {
        const Joint* j = object_as<Joint>(constraint, constraint_is_pt_surf);
        copy_name(j->Name(), data->name);
        data->point = j->origin[0];
        data->surface = j->curves[0].empty() ? 0 : j->curves[0][0];
        data->first_link = j->link[0];
        data->second_link = j->link[1];
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_MOTION_set_point_on_surface_constraint(zy_tag_t constraint, ZY_MOTION_point_on_surface_data_p_t data) {
    ZY_TRACE("ZY_MOTION_set_point_on_surface_constraint");
    if (!constraint) return zy::arg_code(1);
    MOTION_OPEN();
    if (!data) return code(ERR_null_pointer);
    ZY_TRY {
        object_as<Joint>(constraint, constraint_is_pt_surf);
        if (int rc = constraint_validate_surface(data)) return rc;
        Joint* j = edit<Joint>(constraint);
        if (data->name[0]) j->SetName(data->name);
        j->origin[0] = data->point;
        j->curves[0] = {data->surface};
        j->link[0] = data->first_link, j->link[1] = data->second_link;
        regen(constraint);
        return 0;
    }
    ZY_CATCH;
}
