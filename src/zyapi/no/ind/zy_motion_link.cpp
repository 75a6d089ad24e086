// Links: their geometry, mass properties and initial velocity.
#include "host/csys/csys.h"
#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/part/part.h"
#include "zy_motion_internal.h"

using namespace zy_motion;
using TRX::KMC::Link;
using TRX::KMC::Marker;

namespace {

// 3530012 when an object of the list belongs to a link other than `link`.
int link_geometry_check(tag_t link, const std::vector<tag_t>& geometry) {
    for (tag_t g : geometry)
        if (KMC_is_geometry_valid_for_link(link, g) != 0) return code(ERR_in_link);
    return 0;
}

}  // namespace

ZY_API(cpe) int ZY_MOTION_init_link_struct(ZY_MOTION_link_data_p_t link_data) {
    ZY_TRACE("ZY_MOTION_init_link_struct");
    MOTION_OPEN();
    if (!link_data) return code(ERR_null_pointer);
    *link_data = ZY_MOTION_link_data_t{};
    return 0;
}

ZY_API(cpe) int ZY_MOTION_create_link(ZY_MOTION_link_data_p_t link_data, zy_tag_t* link) {
    ZY_TRACE("ZY_MOTION_create_link");
    MOTION_OPEN();
    if (!link_data || !link) return code(ERR_null_pointer);
    if (!name_ok(link_data->name)) return code(ERR_invalid);
    if (int rc = list_ok(link_data->num_geometry, link_data->geometry)) return rc;
    ZY_TRY {
        std::vector<tag_t> geometry = live_list(link_data->num_geometry, link_data->geometry);
        if (int rc = link_geometry_check(0, geometry)) return rc;
        tag_t m = mech();
        default_name(87, link_data->name);
        Link* l = KMC_new<Link>(m);
        l->SetName(link_data->name);
        l->geometry = geometry;
        regen(l->Tag());
        *link = l->Tag();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_ask_link(zy_tag_t link, ZY_MOTION_link_data_p_t link_data) {
    ZY_TRACE("ZY_MOTION_ask_link");
    MOTION_OPEN();
    if (!link) return code(ERR_null_tag);
    if (!link_data) return code(ERR_null_pointer);
    ZY_TRY {
        const Link* l = object<Link>(link);
        copy_name(l->Name(), link_data->name);
        link_data->num_geometry = static_cast<int>(l->geometry.size());
        link_data->geometry = copy_list(l->geometry);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_set_link(zy_tag_t link, ZY_MOTION_link_data_p_t link_data) {
    ZY_TRACE("ZY_MOTION_set_link");
    MOTION_OPEN();
    if (!link) return code(ERR_null_tag);
    if (!link_data) return code(ERR_null_pointer);
    if (!name_ok(link_data->name)) return code(ERR_invalid);
    if (int rc = list_ok(link_data->num_geometry, link_data->geometry)) return rc;
    ZY_TRY {
        object<Link>(link);
        std::vector<tag_t> geometry = live_list(link_data->num_geometry, link_data->geometry);
        if (int rc = link_geometry_check(link, geometry)) return rc;
        Link* l = edit<Link>(link);
        l->SetName(link_data->name);
        l->geometry = geometry;
        regen(link);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_init_link_mass_struct(ZY_MOTION_link_mass_data_p_t mass_data) {
    ZY_TRACE("ZY_MOTION_init_link_mass_struct");
    MOTION_OPEN();
    if (!mass_data) return code(ERR_null_pointer);
    *mass_data = ZY_MOTION_link_mass_data_t{};
    return 0;
}

ZY_API(cpe) int ZY_MOTION_ask_link_mass_properties(zy_tag_t link, ZY_MOTION_link_mass_data_p_t mass_data) {
    ZY_TRACE("ZY_MOTION_ask_link_mass_properties");
    MOTION_OPEN();
    if (!link) return code(ERR_null_tag);
    if (!mass_data) return code(ERR_null_pointer);
    ZY_TRY {
        const Link* l = object<Link>(link);
        mass_data->mass_center = l->centre;
        mass_data->inertia_marker = l->inertia_marker;
        mass_data->mass = get(l->mass);
        for (int i = 0; i < 6; ++i) mass_data->inertia[i] = get(l->inertia[i]);
        mass_data->user_defined = l->user_mass == 1;
        // Never set: the mass and inertia the solver takes, those of the
        // link's solid bodies (no centre point or marker is made for them).
        double mass = 0, centre[3], inertia[6];
        if (!l->has_mass && KMC__calculate_mass_props(link, &mass, centre, inertia)) {
            mass_data->mass = get(KMC_value_with_exp_s{mass, 3});
            for (int i = 0; i < 6; ++i) mass_data->inertia[i] = get(KMC_value_with_exp_s{inertia[i], 29});
        }
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_set_link_mass_properties(zy_tag_t link, ZY_MOTION_link_mass_data_p_t mass_data) {
    ZY_TRACE("ZY_MOTION_set_link_mass_properties");
    MOTION_OPEN();
    if (!link) return code(ERR_null_tag);
    if (!mass_data) return code(ERR_null_pointer);
    ZY_TRY {
        const Link* current = object<Link>(link);
        live(mass_data->mass_center);
        if (mass_data->inertia_marker) object<Marker>(mass_data->inertia_marker);
        double mass = 0, centre[3] = {0, 0, 0}, inertia[6] = {0, 0, 0, 0, 0, 0};
        bool calculated = !mass_data->user_defined && KMC__calculate_mass_props(link, &mass, centre, inertia);
        if (!mass_data->mass_center && !mass_data->inertia_marker && !current->centre && !current->inertia_marker &&
            !calculated)
            return code(ERR_invalid);
        tag_t m = mech();
        const double to_part = 1.0 / KMC_unit_factor(0, PART_ask_units(current->OwningPart()));
        tag_t calculated_centre = 0;
        if (calculated) {
            double xyz[3] = {centre[0] * to_part, centre[1] * to_part, centre[2] * to_part};
            calculated_centre = ES_create_point(xyz);
        }
        Link* l = edit<Link>(link);
        l->has_mass = true;
        if (mass_data->user_defined) l->user_mass = 1;
        if (mass_data->mass > 1e-10) put(mass_data->mass, 3, &l->mass);
        else if (calculated) l->mass = KMC_value_with_exp_s{mass, 3};
        if (mass_data->mass_center) l->centre = mass_data->mass_center;
        else if (calculated) l->centre = calculated_centre;
        if (mass_data->inertia_marker) {
            l->inertia_marker = mass_data->inertia_marker;
        } else if (!mass_data->user_defined) {
            // A new marker at the centre, in absolute axes.
            static const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
            Marker* mk = KMC_new<Marker>(m);
            mk->host_type = 0;
            mk->link = link;
            mk->origin = calculated_centre ? calculated_centre : mass_data->mass_center ? mass_data->mass_center : l->centre;
            mk->orientation = ES_create_matrix_in_part(l->OwningPart(), identity, 3);
            l->inertia_marker = mk->Tag();
        }
        bool any = false;
        for (double v : mass_data->inertia) any = any || v > 1e-10;
        if (any) {
            for (int i = 0; i < 6; ++i) put(mass_data->inertia[i], 29, &l->inertia[i]);
        } else if (calculated) {
            for (int i = 0; i < 6; ++i) l->inertia[i] = KMC_value_with_exp_s{inertia[i], 29};
        }
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_remove_link_mass_properties(zy_tag_t link) {
    ZY_TRACE("ZY_MOTION_remove_link_mass_properties");
    MOTION_OPEN();
    if (!link) return code(ERR_null_tag);
    ZY_TRY {
        Link* l = edit<Link>(link);
        l->has_mass = false;
        l->mass = {};
        for (auto& v : l->inertia) v = {};
        l->centre = l->inertia_marker = 0;
        l->user_mass = 0;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_init_link_velocity_struct(ZY_MOTION_link_velocity_data_p_t velocity_data) {
    ZY_TRACE("ZY_MOTION_init_link_velocity_struct");
    MOTION_OPEN();
    if (!velocity_data) return code(ERR_null_pointer);
    *velocity_data = ZY_MOTION_link_velocity_data_t{};
    return 0;
}

ZY_API(cpe) int ZY_MOTION_ask_link_initial_velocity(zy_tag_t link, ZY_MOTION_link_velocity_data_p_t velocity_data) {
    ZY_TRACE("ZY_MOTION_ask_link_initial_velocity");
    MOTION_OPEN();
    if (!link) return code(ERR_null_tag);
    if (!velocity_data) return code(ERR_null_pointer);
    ZY_TRY {
        const Link* l = object<Link>(link);
        velocity_data->translational_direction = l->trans_dir;
        velocity_data->translational_speed = get(l->trans_speed);
        velocity_data->rotational_direction = l->rot_dir;
        velocity_data->rotational_speed = get(l->rot_speed);
        velocity_data->rotational_frame = l->rot_frame;
        for (int i = 0; i < 3; ++i) velocity_data->rotational_components[i] = get(l->rot_components[i]);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_set_link_initial_velocity(zy_tag_t link, ZY_MOTION_link_velocity_data_p_t velocity_data) {
    ZY_TRACE("ZY_MOTION_set_link_initial_velocity");
    MOTION_OPEN();
    if (!link) return code(ERR_null_tag);
    if (!velocity_data) return code(ERR_null_pointer);
    ZY_TRY {
        object<Link>(link);
        live(velocity_data->translational_direction), live(velocity_data->rotational_direction);
        live(velocity_data->rotational_frame);
        Link* l = edit<Link>(link);
        l->has_velocity = true;
        l->trans_dir = velocity_data->translational_direction;
        put(velocity_data->translational_speed, 8, &l->trans_speed);
        l->rot_dir = velocity_data->rotational_direction;
        put(velocity_data->rotational_speed, 24, &l->rot_speed);
        l->rot_frame = velocity_data->rotational_frame;
        l->by_components = velocity_data->rotational_frame != 0;
        for (int i = 0; i < 3; ++i) put(velocity_data->rotational_components[i], 24, &l->rot_components[i]);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_remove_link_initial_velocity(zy_tag_t link) {
    ZY_TRACE("ZY_MOTION_remove_link_initial_velocity");
    MOTION_OPEN();
    if (!link) return code(ERR_null_tag);
    ZY_TRY {
        Link* l = edit<Link>(link);
        l->has_velocity = false;
        l->trans_dir = l->rot_dir = l->rot_frame = 0;
        l->trans_speed = l->rot_speed = {};
        l->by_components = false;
        for (auto& v : l->rot_components) v = {};
        return 0;
    }
    ZY_CATCH;
}
