// Contacts: between bodies (3D) and between curves (2D).
#include <cstdio>
#include <cstdlib>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "zy_motion_internal.h"

using namespace zy_motion;
using TRX::KMC::Contact;
using TRX::KMC::Link;

namespace {

bool contact_is_3d(const Contact& c) { return !c.planar; }
bool contact_is_2d(const Contact& c) { return c.planar; }

const int contact_kinds_3d[9] = {11, -1, 41, 0, -1, -1, 8, -1, 8};
const int contact_kinds_2d[8] = {11, -1, 41, 0, -1, 8, -1, 8};

// The previous level hands 3D contact numbers to the host as "%f" text of
// a 133-character field: the number as that text reads back; false when
// its text does not fit the field.
bool contact_through_text(double* v) {
    char field[133];
    int n = std::snprintf(field, sizeof field, "%f", *v);
    if (n < 0 || n >= static_cast<int>(sizeof field)) return false;
    *v = std::strtod(field, nullptr);
    return true;
}

// The nine numbers of a 3D contact record, in the host's order.
void contact_numbers_3d(const ZY_MOTION_3D_contact_data_t& d, double out[9]) {
    const double v[9] = {d.stiffness,          d.force_exponent,  d.damping,
                         d.penetration_depth,  d.additional_factor, d.static_coefficient,
                         d.static_velocity,    d.dynamic_coefficient, d.dynamic_velocity};
    for (int i = 0; i < 9; ++i) out[i] = v[i];
}

int contact_fill_3d(Contact& c, const ZY_MOTION_3D_contact_data_t& d, bool bodies) {
    double v[9];
    contact_numbers_3d(d, v);
    if (zy::at_level(zy::Level::Previous))
        for (double& x : v)
            if (!contact_through_text(&x)) return ERR_invalid;
    if (bodies) {
        tag_t first = d.first_bodies[0], second = d.second_bodies[0];
        live(first), live(second);
        if (!first || !second) return code(ERR_null_tag);
        c.geometry[0] = {first}, c.geometry[1] = {second};
        c.link[0] = KMC__get_link_from_geom(first);
        c.link[1] = KMC__get_link_from_geom(second);
    }
    c.switches[0] = d.first_switch == 1;
    c.switches[1] = d.second_switch == 1;
    if (!(v[1] >= 0)) return code(ERR_invalid);  // a force exponent below 0
    for (int i = 0; i < 9; ++i) put(v[i], contact_kinds_3d[i], &c.value[i]);
    return 0;
}

// Hands a one-element list back: a new array for NULL, a host block used
// (or renewed when too small), another array gets the body in element 0
// when the caller's count says it has one.
zy_tag_t* contact_one(zy_tag_t* array, int count, tag_t body) {
    size_t bytes = 0;
    bool host = array && SM_ask_block_size(array, &bytes);
    if (array && (host ? bytes >= sizeof(zy_tag_t) : count >= 1)) {
        array[0] = body;
        return array;
    }
    auto* out = static_cast<zy_tag_t*>(SM_alloc(sizeof(zy_tag_t)));
    out[0] = body;
    if (host) SM_free(array);
    return out;
}

// The solver type is the Adams back end's while a 2D contact is made or
// changed.
struct ContactSolverSwitch {
    bool switched = KMC_get_motion_solver_type() == 0;
    ContactSolverSwitch() {
        if (switched) KMC_set_motion_solver_type(1);
    }
    ~ContactSolverSwitch() {
        if (switched) KMC_set_motion_solver_type(0);
    }
};

void contact_fill_2d_values(Contact& c, const ZY_MOTION_2D_contact_data_t& d) {
    if (d.first_side_switch) c.sign[0] = -c.sign[0];
    if (d.second_side_switch) c.sign[1] = -c.sign[1];
    const double v[8] = {d.stiffness, d.force_exponent, d.damping, d.penetration_depth,
                         d.static_coefficient, d.static_velocity, d.dynamic_coefficient, d.dynamic_velocity};
    if (!(v[1] >= 0)) ERROR_raise("zy_motion", __LINE__, code(ERR_invalid), "a force exponent of %g", v[1]);
    for (int i = 0; i < 8; ++i) put(v[i], contact_kinds_2d[i], &c.value[i]);
    if (!current()) c.option = d.contact_option;
}

}  // namespace

// --- 3D --------------------------------------------------------------------------------

ZY_API(cpe) int ZY_MOTION_init_3D_contact_struct(ZY_MOTION_3D_contact_data_p_t contact_data) {
    ZY_TRACE("ZY_MOTION_init_3D_contact_struct");
    MOTION_OPEN();
    if (!contact_data) return code(ERR_null_pointer);
    *contact_data = ZY_MOTION_3D_contact_data_t{};
    contact_data->second_switch = 1;
    return 0;
}

ZY_API(cpe) int ZY_MOTION_create_3D_contact(ZY_MOTION_3D_contact_data_p_t contact_data, zy_tag_t* contact) {
    ZY_TRACE("ZY_MOTION_create_3D_contact");
    MOTION_OPEN();
    if (!contact_data || !contact || !contact_data->first_bodies || !contact_data->second_bodies)
        return code(ERR_null_pointer);
    if (contact_data->num_first_bodies < 1 || contact_data->num_second_bodies < 1) return code(ERR_invalid);
    if (!name_ok(contact_data->name)) return code(ERR_invalid);
    ZY_TRY {
        tag_t m = mech();
        Contact c;
        if (int rc = contact_fill_3d(c, *contact_data, true)) return rc;
        default_name(176, contact_data->name);
        Contact* made = create_from(m, c);
        made->SetName(contact_data->name);
        regen(made->Tag());
        *contact = made->Tag();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_ask_3D_contact(zy_tag_t contact, ZY_MOTION_3D_contact_data_p_t contact_data) {
    ZY_TRACE("ZY_MOTION_ask_3D_contact");
    MOTION_OPEN();
    if (!contact) return code(ERR_null_tag);
    if (!contact_data) return code(ERR_null_pointer);
    ZY_TRY {
        const Contact* c = object_as<Contact>(contact, contact_is_3d);
        copy_name(c->Name(), contact_data->name);
        tag_t first = c->geometry[0].empty() ? 0 : c->geometry[0][0];
        tag_t second = c->geometry[1].empty() ? 0 : c->geometry[1][0];
        contact_data->first_bodies = contact_one(contact_data->first_bodies, contact_data->num_first_bodies, first);
        contact_data->second_bodies = contact_one(contact_data->second_bodies, contact_data->num_second_bodies, second);
        contact_data->num_first_bodies = contact_data->num_second_bodies = 1;
        contact_data->first_switch = c->switches[0] ? 1 : 0;
        contact_data->second_switch = c->switches[1] ? 1 : 0;
        double* out[9] = {&contact_data->stiffness,          &contact_data->force_exponent,
                          &contact_data->damping,            &contact_data->penetration_depth,
                          &contact_data->additional_factor,  &contact_data->static_coefficient,
                          &contact_data->static_velocity,    &contact_data->dynamic_coefficient,
                          &contact_data->dynamic_velocity};
        for (int i = 0; i < 9; ++i) *out[i] = get(c->value[i]);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_set_3D_contact(zy_tag_t contact, ZY_MOTION_3D_contact_data_p_t contact_data) {
    ZY_TRACE("ZY_MOTION_set_3D_contact");
    MOTION_OPEN();
    if (!contact) return code(ERR_null_tag);
    if (!contact_data) return code(ERR_null_pointer);
    if (!name_ok(contact_data->name)) return code(ERR_invalid);
    ZY_TRY {
        Contact c = *object_as<Contact>(contact, contact_is_3d);
        bool bodies = contact_data->first_bodies && contact_data->second_bodies &&
                      contact_data->num_first_bodies >= 1 && contact_data->num_second_bodies >= 1;
        if (int rc = contact_fill_3d(c, *contact_data, bodies)) return rc;
        if (contact_data->name[0]) c.SetName(contact_data->name);
        *edit<Contact>(contact) = c;
        regen(contact);
        return 0;
    }
    ZY_CATCH;
}

// --- 2D --------------------------------------------------------------------------------

ZY_API(cpe) int ZY_MOTION_init_2D_contact_struct(ZY_MOTION_2D_contact_data_p_t contact_data) {
    ZY_TRACE("ZY_MOTION_init_2D_contact_struct");
    MOTION_OPEN();
    if (!contact_data) return code(ERR_null_pointer);
    *contact_data = ZY_MOTION_2D_contact_data_t{};
    return 0;
}

ZY_API(cpe) int ZY_MOTION_create_2D_contact(ZY_MOTION_2D_contact_data_p_t contact_data, zy_tag_t* contact) {
    ZY_TRACE("ZY_MOTION_create_2D_contact");
    MOTION_OPEN();
    if (!contact_data || !contact || !contact_data->first_curves || !contact_data->second_curves)
        return code(ERR_null_pointer);
    if (contact_data->num_first_curves < 1 || contact_data->num_second_curves < 1) return code(ERR_invalid);
    if (!name_ok(contact_data->name)) return code(ERR_invalid);
    ZY_TRY {
        ContactSolverSwitch solver;
        tag_t m = mech();
        Contact c;
        c.planar = true;
        c.geometry[0] = live_list(contact_data->num_first_curves, contact_data->first_curves);
        c.geometry[1] = live_list(contact_data->num_second_curves, contact_data->second_curves);
        for (int side = 0; side < 2; ++side) {
            for (tag_t t : c.geometry[side])
                if (!CURVE_has_kernel_curve(t))
                    ERROR_raise(__FILE__, __LINE__, KMC_ERR_invalid_geometry, "Invalid geometry.");
            c.link[side] = KMC__get_link_from_geom(c.geometry[side][0]);
        }
        // Several curves of a side become one joined curve.
        for (int side = 0; side < 2; ++side) c.side_curve[side] = KMC_join_curves(c.geometry[side]);
        contact_fill_2d_values(c, *contact_data);
        default_name(176, contact_data->name);
        // The previous level also puts each side's curve into its link.
        if (!current())
            for (int side = 0; side < 2; ++side)
                if (c.link[side] && OM_cast<Link>(TAG_ask_pointer_of_tag(c.link[side]))) {
                    Link* l = edit<Link>(c.link[side]);
                    bool has = false;
                    for (tag_t g : l->geometry) has = has || g == c.side_curve[side];
                    if (!has) l->geometry.push_back(c.side_curve[side]);
                }
        Contact* made = create_from(m, c);
        made->SetName(contact_data->name);
        regen(made->Tag());
        *contact = made->Tag();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_ask_2D_contact(zy_tag_t contact, ZY_MOTION_2D_contact_data_p_t contact_data) {
    ZY_TRACE("ZY_MOTION_ask_2D_contact");
    MOTION_OPEN();
    if (!contact) return code(ERR_null_tag);
    if (!contact_data) return code(ERR_null_pointer);
    ZY_TRY {
        const Contact* c = object_as<Contact>(contact, contact_is_2d);
        copy_name(c->Name(), contact_data->name);
        contact_data->num_first_curves = static_cast<int>(c->geometry[0].size());
        contact_data->first_curves = copy_list(c->geometry[0]);
        contact_data->num_second_curves = static_cast<int>(c->geometry[1].size());
        contact_data->second_curves = copy_list(c->geometry[1]);
        double* out[8] = {&contact_data->stiffness,          &contact_data->force_exponent,
                          &contact_data->damping,            &contact_data->penetration_depth,
                          &contact_data->static_coefficient, &contact_data->static_velocity,
                          &contact_data->dynamic_coefficient, &contact_data->dynamic_velocity};
        for (int i = 0; i < 8; ++i) *out[i] = get(c->value[i]);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_set_2D_contact(zy_tag_t contact, ZY_MOTION_2D_contact_data_p_t contact_data) {
    ZY_TRACE("ZY_MOTION_set_2D_contact");
    MOTION_OPEN();
    if (!contact) return code(ERR_null_tag);
    if (!contact_data) return code(ERR_null_pointer);
    if (!name_ok(contact_data->name)) return code(ERR_invalid);
    ZY_TRY {
        ContactSolverSwitch solver;
        Contact c = *object_as<Contact>(contact, contact_is_2d);
        contact_fill_2d_values(c, *contact_data);
        if (contact_data->name[0]) c.SetName(contact_data->name);
        *edit<Contact>(contact) = c;
        regen(contact);
        return 0;
    }
    ZY_CATCH;
}
