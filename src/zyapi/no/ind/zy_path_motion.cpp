// Tool-path motions: a straight move, an arc, a helix, and a straight move or
// an arc with contact data.  All make one motion event; nothing is checked
// (every value is passed on as given), no undo mark is set and the event is
// not prepared for output, as the host's own generation does for motions.
#include "zy_path_road.h"

using namespace zy::path;

namespace {

// Motion data blocks by level: the earlier bindings keep the motion's flags
// as bytes in a larger record, the earliest without contact data.
size_t motion_block_size() {
    switch (zy::level()) {
        case zy::Level::Current: return 464;
        case zy::Level::Previous: return 480;
        case zy::Level::Earliest: break;
    }
    return 456;
}

void copy_point(double (&to)[3], const double (&from)[3]) {
    for (int i = 0; i < 3; ++i) to[i] = from[i];
}

// The fields every motion shares; the arc's fields are zero for a straight
// move (the block comes zeroed, so they are written as they are).
void common(CEVENT_motion_s* d, const double (&position)[3], const double (&axis)[3], double feed_rate,
            int feed_unit, int motion_type) {
    d->feed_rate = feed_rate;
    d->feed_unit = feed_unit;
    d->motion_type = motion_type;
    d->reserved_1 = 0;
    if (zy::at_level(zy::Level::Current)) {
        d->flags &= ~uint32_t(CEVENT_MOTION_system);
        d->flags |= CEVENT_MOTION_user;
    } else {
        d->system_byte = 0;
        d->user_byte = 1;
    }
    d->reserved_2 = 0;
    d->reserved_3 = 0;
    copy_point(d->position, position);
    copy_point(d->tool_axis, axis);
}

template <class Arc>
void arc(CEVENT_motion_s* d, const Arc& m) {
    copy_point(d->arc_center, m.arc_center);
    copy_point(d->arc_axis, m.arc_axis);
    d->arc_radius = m.arc_radius;
    d->arc_tolerance = m.arc_tolerance;
    d->arc_direction = m.arc_direction;
    d->arc_shape = m.arc_shape;
    common(d, m.position, m.tool_axis, m.feed_rate, m.feed_unit, m.motion_type);
}

void straight(CEVENT_motion_s* d, const ZY_PATH_linear_motion_t& m) {
    const double zero[3] = {0, 0, 0};
    copy_point(d->arc_center, zero);
    copy_point(d->arc_axis, zero);
    d->arc_radius = d->arc_tolerance = 0.0;
    d->arc_direction = d->arc_shape = 0;
    common(d, m.position, m.tool_axis, m.feed_rate, m.feed_unit, m.motion_type);
}

// Contact data: the defaults (nothing, type 4), then what the caller gives.
void contact_defaults(CEVENT_motion_s* d) {
    if (zy::at_level(zy::Level::Current))
        d->flags |= CEVENT_MOTION_contact;
    else
        d->contact_byte = 1;
    const double zero[3] = {0, 0, 0};
    copy_point(d->contact_point, zero);
    copy_point(d->contact_normal, zero);
    copy_point(d->contact_tangent, zero);
    copy_point(d->contact_center, zero);
    d->contact_radius = 0.0;
    d->contact_type = 4;
}

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_PATH_create_linear_motion(ZY_PATH_id_t path,
                                                               const ZY_PATH_linear_motion_t* motion) {
    ZY_TRACE("ZY_PATH_create_linear_motion");
    ZY_PATH_CHECK(live(path) && motion);
    return zy::path::motion(path, motion_block_size(), [&](CEVENT_motion_s* d) { straight(d, *motion); });
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_PATH_create_circular_motion(ZY_PATH_id_t path,
                                                                 const ZY_PATH_circular_motion_t* motion) {
    ZY_TRACE("ZY_PATH_create_circular_motion");
    ZY_PATH_CHECK(live(path) && motion);
    return zy::path::motion(path, motion_block_size(), [&](CEVENT_motion_s* d) { arc(d, *motion); });
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_PATH_create_helical_motion(ZY_PATH_id_t path,
                                                               const ZY_PATH_helical_motion_t* motion) {
    ZY_TRACE("ZY_PATH_create_helical_motion");
    ZY_PATH_CHECK(live(path) && motion);
    return zy::path::motion(path, motion_block_size(), [&](CEVENT_motion_s* d) {
        arc(d, *motion);
        d->helix_pitch = motion->helix_pitch;
    });
}

ZY_API(cp) ZY_NO_INIT_CHECK int ZY_PATH_create_contact_linear_motion(ZY_PATH_id_t path,
                                                                      const ZY_PATH_linear_motion_t* motion,
                                                                      const ZY_PATH_contact_t* contact) {
    ZY_TRACE("ZY_PATH_create_contact_linear_motion");
    ZY_PATH_CHECK(live(path) && motion && contact);
    return zy::path::motion(path, motion_block_size(), [&](CEVENT_motion_s* d) {
        straight(d, *motion);
        contact_defaults(d);
        copy_point(d->contact_point, contact->contact_point);
        copy_point(d->contact_normal, contact->contact_normal);
        d->contact_type = contact->contact_type;
    });
}

ZY_API(cp) ZY_NO_INIT_CHECK int ZY_PATH_create_contact_circular_motion(ZY_PATH_id_t path,
                                                                        const ZY_PATH_circular_motion_t* motion,
                                                                        const ZY_PATH_contact_t* contact) {
    ZY_TRACE("ZY_PATH_create_contact_circular_motion");
    ZY_PATH_CHECK(live(path) && motion && contact);
    return zy::path::motion(path, motion_block_size(), [&](CEVENT_motion_s* d) {
        arc(d, *motion);
        contact_defaults(d);
        copy_point(d->contact_point, contact->contact_point);
        copy_point(d->contact_normal, contact->contact_normal);
        copy_point(d->contact_tangent, contact->contact_tangent);
        copy_point(d->contact_center, contact->contact_center);
        d->contact_radius = contact->contact_radius;
        d->contact_type = contact->contact_type;
    });
}
