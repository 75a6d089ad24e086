// Bushings: general and cylindrical elastic connections of two links (or
// of a link and ground).
#include "host/error/error.h"
#include "zy_motion_internal.h"

using namespace zy_motion;
using TRX::KMC::Bushing;
using TRX::KMC::Link;

namespace {

// The sides of a bushing from a record's six tags (the second side is the
// first's when there is no second link).  0 or 3530002.
template <class R>
int bushing_fill_sides(Bushing& b, const R& d) {
    if (!d.first_link || !d.first_origin || !d.first_direction) return code(ERR_null_tag);
    if (!name_ok(d.name)) return code(ERR_invalid);
    object<Link>(d.first_link);
    if (d.second_link) object<Link>(d.second_link);
    for (tag_t t : {d.first_origin, d.first_direction, d.second_origin, d.second_direction}) live(t);
    const bool second = d.second_link != 0;
    if (second && (!d.second_origin || !d.second_direction)) return code(ERR_null_tag);
    double o[3], v[3];
    DIRR_ask_direction(d.first_direction, o, v);
    if (second) DIRR_ask_direction(d.second_direction, o, v);
    b.link[0] = d.first_link, b.origin[0] = d.first_origin, b.direction[0] = d.first_direction;
    KMC_point_coords(b.origin[0], b.coords[0]);
    b.orientation[0] = KMC_matrix_from_direction(b.direction[0]);
    if (second) {
        b.link[1] = d.second_link, b.origin[1] = d.second_origin, b.direction[1] = d.second_direction;
        KMC_point_coords(b.origin[1], b.coords[1]);
        b.orientation[1] = KMC_matrix_from_direction(b.direction[1]);
    } else {
        b.link[1] = 0, b.origin[1] = b.origin[0], b.direction[1] = b.direction[0];
        b.orientation[1] = b.orientation[0];
        for (int i = 0; i < 3; ++i) b.coords[1][i] = b.coords[0][i];
    }
    if (d.name[0]) b.SetName(d.name);
    return 0;
}

// Kinds of the eighteen values: stiffness, damping, preload, torsional
// stiffness, torsional damping, torque preload (x, y, z each).
const int bushing_kinds[6] = {11, 41, 10, 72, 74, 13};

void bushing_values(Bushing& b, const ZY_MOTION_general_bushing_data_t& d) {
    const double* groups[6] = {d.stiffness, d.damping, d.preload, d.torsional_stiffness, d.torsional_damping,
                               d.torque_preload};
    for (int g = 0; g < 6; ++g)
        for (int i = 0; i < 3; ++i) put(groups[g][i], bushing_kinds[g], &b.value[3 * g + i]);
}

// The cylindrical record's eight numbers: each into the values it stands
// for (pairs x and y), and read back from the first of them.
struct CylSlot {
    int first, second;
};
const CylSlot bushing_cyl_slots[8] = {{0, 1}, {2, -1}, {9, 10}, {11, -1}, {3, 4}, {5, -1}, {12, 13}, {14, -1}};

double* bushing_cyl_field(ZY_MOTION_cylindrical_bushing_data_t& d, int i) {
    double* f[8] = {&d.radial_stiffness, &d.axial_stiffness, &d.tilting_stiffness, &d.torsional_stiffness,
                    &d.radial_damping,   &d.axial_damping,   &d.tilting_damping,   &d.torsional_damping};
    return f[i];
}

void bushing_values(Bushing& b, ZY_MOTION_cylindrical_bushing_data_t& d) {
    for (int i = 0; i < 8; ++i) {
        const CylSlot& s = bushing_cyl_slots[i];
        const int kind = bushing_kinds[s.first / 3];
        put(*bushing_cyl_field(d, i), kind, &b.value[s.first]);
        if (s.second >= 0) put(*bushing_cyl_field(d, i), kind, &b.value[s.second]);
    }
}

template <class R>
int bushing_create(R* d, zy_tag_t* bushing, bool cylindrical) {
    if (!d || !bushing) return code(ERR_null_pointer);
    if (!d->first_link || !d->first_origin || !d->first_direction) return code(ERR_null_tag);
    ZY_TRY {
        tag_t m = mech();
        Bushing b;
        b.cylindrical = cylindrical;
        if (int rc = bushing_fill_sides(b, *d)) return rc;
        bushing_values(b, *d);
        default_name(145, d->name);
        Bushing* made = create_from(m, b);
        made->SetName(d->name);
        regen(made->Tag());
        *bushing = made->Tag();
        return 0;
    }
    ZY_CATCH;
}

template <class R>
int bushing_set(tag_t bushing, R* d, bool cylindrical) {
    if (!bushing || !d) return code(ERR_null_pointer);
    if (!d->first_link || !d->first_origin || !d->first_direction) return code(ERR_null_tag);
    ZY_TRY {
        Bushing b = *object_as<Bushing>(bushing, [&](const Bushing& x) { return x.subtype == 0 && x.cylindrical == cylindrical; });
        if (int rc = bushing_fill_sides(b, *d)) return rc;
        bushing_values(b, *d);
        *edit<Bushing>(bushing) = b;
        regen(bushing);
        return 0;
    }
    ZY_CATCH;
}

template <class R>
const Bushing* bushing_ask_sides(tag_t bushing, R* d, bool cylindrical) {
    const Bushing* b = object_as<Bushing>(bushing, [&](const Bushing& x) { return x.subtype == 0 && x.cylindrical == cylindrical; });
    d->first_link = b->link[0], d->first_origin = b->origin[0], d->first_direction = b->direction[0];
    if (b->link[1] && b->link[1] != b->link[0])
        d->second_link = b->link[1], d->second_origin = b->origin[1], d->second_direction = b->direction[1];
    copy_name(b->Name(), d->name);
    return b;
}

}  // namespace

ZY_API(cpe) int ZY_MOTION_init_general_bushing_struct(ZY_MOTION_general_bushing_data_p_t bushing_data) {
    ZY_TRACE("ZY_MOTION_init_general_bushing_struct");
    MOTION_OPEN();
    if (!bushing_data) return code(ERR_null_pointer);
    *bushing_data = ZY_MOTION_general_bushing_data_t{};
    return 0;
}

ZY_API(cpe) int ZY_MOTION_create_general_bushing(ZY_MOTION_general_bushing_data_p_t bushing_data, zy_tag_t* bushing) {
    ZY_TRACE("ZY_MOTION_create_general_bushing");
    MOTION_OPEN();
    return bushing_create(bushing_data, bushing, false);
}

ZY_API(cpe) int ZY_MOTION_ask_general_bushing(zy_tag_t bushing, ZY_MOTION_general_bushing_data_p_t bushing_data) {
    ZY_TRACE("ZY_MOTION_ask_general_bushing");
    MOTION_OPEN();
    if (!bushing || !bushing_data) return code(ERR_null_pointer);
    ZY_TRY {
        const Bushing* b = bushing_ask_sides(bushing, bushing_data, false);
        double* groups[6] = {bushing_data->stiffness,           bushing_data->damping,
                             bushing_data->preload,             bushing_data->torsional_stiffness,
                             bushing_data->torsional_damping,   bushing_data->torque_preload};
        for (int g = 0; g < 6; ++g)
            for (int i = 0; i < 3; ++i) groups[g][i] = get(b->value[3 * g + i]);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_set_general_bushing(zy_tag_t bushing, ZY_MOTION_general_bushing_data_p_t bushing_data) {
    ZY_TRACE("ZY_MOTION_set_general_bushing");
    MOTION_OPEN();
    return bushing_set(bushing, bushing_data, false);
}

ZY_API(cpe) int ZY_MOTION_init_cylindrical_bushing_struct(ZY_MOTION_cylindrical_bushing_data_p_t bushing_data) {
    ZY_TRACE("ZY_MOTION_init_cylindrical_bushing_struct");
    MOTION_OPEN();
    if (!bushing_data) return code(ERR_null_pointer);
    *bushing_data = ZY_MOTION_cylindrical_bushing_data_t{};
    return 0;
}

ZY_API(cpe) int ZY_MOTION_create_cylindrical_bushing(ZY_MOTION_cylindrical_bushing_data_p_t bushing_data,
                                                     zy_tag_t* bushing) {
    ZY_TRACE("ZY_MOTION_create_cylindrical_bushing");
    MOTION_OPEN();
    return bushing_create(bushing_data, bushing, true);
}

ZY_API(cpe) int ZY_MOTION_ask_cylindrical_bushing(zy_tag_t bushing, ZY_MOTION_cylindrical_bushing_data_p_t bushing_data) {
    ZY_TRACE("ZY_MOTION_ask_cylindrical_bushing");
    MOTION_OPEN();
    if (!bushing || !bushing_data) return code(ERR_null_pointer);
    ZY_TRY {
        const Bushing* b = bushing_ask_sides(bushing, bushing_data, true);
        for (int i = 0; i < 8; ++i) *bushing_cyl_field(*bushing_data, i) = get(b->value[bushing_cyl_slots[i].first]);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_set_cylindrical_bushing(zy_tag_t bushing, ZY_MOTION_cylindrical_bushing_data_p_t bushing_data) {
    ZY_TRACE("ZY_MOTION_set_cylindrical_bushing");
    MOTION_OPEN();
    return bushing_set(bushing, bushing_data, true);
}
