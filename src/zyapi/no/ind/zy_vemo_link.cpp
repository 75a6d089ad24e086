// Linked geometry creation: one export per kind of link, each handing its
// arguments to the host's linking service (host/vemo/vemo.h).  At the
// current level the library chooses the transform when the caller gives
// none while the host is creating that link (a pilo transform for the
// target), and makes the host cache the source's attributes for linked
// datums, sketches and points from another part; the earlier levels do
// neither.
#include <cstring>

#include "host/assy/assy.h"
#include "host/vemo/vemo.h"
#include "zy_frame.h"
#include "zy_obj.h"
#include "zy_vemo.h"

namespace {

// The transform to hand on: the caller's, or a new pilo transform for the
// target while the host is creating a link between source and target and
// the caller gave none.  `made` says whether one was made.
tag_t vlink_pilo_xform_if_needed(tag_t source, tag_t xform, tag_t target, bool* made) {
    *made = false;
    if (!zy::at_level(zy::Level::Current)) return xform;
    if (source == NULL_TAG || target == NULL_TAG) return xform;
    if (!VEMO_is_creating_link(source, target)) return xform;
    if (xform != NULL_TAG) return xform;
    *made = true;
    return VEMO_create_pilo_xform(target);
}

// Runs a creation with the transform of step A; a pilo transform made for
// a creation that fails is removed again.
template <class F>
void vlink_with_xform(tag_t source, tag_t xform, tag_t target, F create) {
    bool made = false;
    const tag_t chosen = vlink_pilo_xform_if_needed(source, xform, target, &made);
    try {
        create(chosen);
    } catch (...) {
        if (made && TAG_ask_pointer_of_tag(chosen)) OM_delete_object(chosen);
        throw;
    }
}

// Step B, after a successful creation of a linked datum, sketch or point:
// the host caches the source's attributes with the link when the source is
// loaded and lies in another part than the target (current level).
void vlink_cache_attributes(tag_t source, tag_t target, tag_t linked) {
    if (!zy::at_level(zy::Level::Current) || linked == NULL_TAG) return;
    if (!TAG_ask_tag_loaded(source)) return;
    const tag_t source_part = PART_ask_part_of_object(source);
    if (source_part == PART_ask_part_of_object(target)) return;
    ES_cache_entity_attributes(source, linked);
}

// A link of an object: step A, the host's creation, step B.
template <class F>
int vlink_object(tag_t source, tag_t xform, tag_t target, zy_tag_t* linked, F create) {
    vlink_with_xform(source, xform, target, [&](tag_t x) { create(x); });
    vlink_cache_attributes(source, target, *linked);
    return 0;
}

}  // namespace

ZY_API(cpe) int ZY_VEMO_create_linked_curve(zy_tag_t source, zy_tag_t xform, zy_tag_t target, bool flag,
                                            zy_tag_t* linked) {
    ZY_TRACE("ZY_VEMO_create_linked_curve");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(linked != nullptr, 5);
    ZY_TRY {
        vlink_with_xform(source, xform, target,
                         [&](tag_t x) { VEMO_create_linked_curve(source, x, target, flag, linked); });
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VEMO_create_linked_string(zy_tag_t source, zy_tag_t xform, zy_tag_t target, zy_tag_t* linked) {
    ZY_TRACE("ZY_VEMO_create_linked_string");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(linked != nullptr, 4);
    ZY_TRY {
        vlink_with_xform(source, xform, target,
                         [&](tag_t x) { VEMO_create_linked_string(source, x, target, linked); });
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VEMO_create_linked_datum(zy_tag_t source, zy_tag_t xform, zy_tag_t target, zy_tag_t* linked) {
    ZY_TRACE("ZY_VEMO_create_linked_datum");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(linked != nullptr, 4);
    ZY_TRY {
        return vlink_object(source, xform, target, linked,
                            [&](tag_t x) { VEMO_create_linked_datum(source, x, target, linked); });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VEMO_create_linked_sketch(zy_tag_t source, zy_tag_t xform, zy_tag_t target, zy_tag_t* linked) {
    ZY_TRACE("ZY_VEMO_create_linked_sketch");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(linked != nullptr, 4);
    ZY_TRY {
        return vlink_object(source, xform, target, linked,
                            [&](tag_t x) { VEMO_create_linked_sketch(source, x, target, linked); });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VEMO_create_linked_pt_point(zy_tag_t source, zy_tag_t xform, zy_tag_t target,
                                               zy_tag_t* linked) {
    ZY_TRACE("ZY_VEMO_create_linked_pt_point");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(linked != nullptr, 4);
    ZY_TRY {
        return vlink_object(source, xform, target, linked,
                            [&](tag_t x) { VEMO_create_linked_pt_point(source, x, target, linked); });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VEMO_create_linked_pt_center(zy_tag_t source, zy_tag_t xform, zy_tag_t target,
                                                zy_tag_t* linked) {
    ZY_TRACE("ZY_VEMO_create_linked_pt_center");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(linked != nullptr, 4);
    ZY_TRY {
        return vlink_object(source, xform, target, linked,
                            [&](tag_t x) { VEMO_create_linked_pt_center(source, x, target, linked); });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VEMO_create_linked_pt_curve(zy_tag_t source, zy_tag_t parameter, zy_tag_t xform,
                                               zy_tag_t target, zy_tag_t* linked) {
    ZY_TRACE("ZY_VEMO_create_linked_pt_curve");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(linked != nullptr, 5);
    ZY_TRY {
        return vlink_object(source, xform, target, linked,
                            [&](tag_t x) { VEMO_create_linked_pt_curve(source, parameter, x, target, linked); });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VEMO_create_linked_pt_angle(zy_tag_t source, zy_tag_t angle, zy_tag_t xform, zy_tag_t target,
                                               zy_tag_t* linked) {
    ZY_TRACE("ZY_VEMO_create_linked_pt_angle");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(linked != nullptr, 5);
    ZY_TRY {
        return vlink_object(source, xform, target, linked,
                            [&](tag_t x) { VEMO_create_linked_pt_angle(source, angle, x, target, linked); });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VEMO_create_linked_body(zy_tag_t source, zy_tag_t xform, zy_tag_t target, bool flag,
                                           zy_tag_t* linked) {
    ZY_TRACE("ZY_VEMO_create_linked_body");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(linked != nullptr, 5);
    ZY_TRY {
        vlink_with_xform(source, xform, target,
                         [&](tag_t x) { VEMO_create_linked_body(source, x, target, flag, linked); });
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VEMO_create_linked_face(zy_tag_t source, zy_tag_t xform, zy_tag_t target, bool flag,
                                           zy_tag_t* linked) {
    ZY_TRACE("ZY_VEMO_create_linked_face");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(linked != nullptr, 5);
    ZY_TRY {
        vlink_with_xform(source, xform, target,
                         [&](tag_t x) { VEMO_create_linked_face(source, x, target, flag, linked); });
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VEMO_create_linked_region(int n_seeds, const zy_tag_t* seeds, int n_bounds,
                                             const zy_tag_t* bounds, zy_tag_t xform, zy_tag_t target, bool flag1,
                                             bool flag2, bool flag3, zy_tag_t* linked) {
    ZY_TRACE("ZY_VEMO_create_linked_region");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(n_seeds > 0, 1);
    ZY_CHECK_ARG(seeds != nullptr, 2);
    ZY_CHECK_ARG(n_bounds >= 0, 3);
    ZY_CHECK_ARG(n_bounds == 0 || bounds != nullptr, 4);
    ZY_CHECK_ARG(linked != nullptr, 10);
    ZY_TRY {
        VEMO_create_linked_region(n_seeds, seeds, n_bounds, bounds, xform, target, flag1, flag2, flag3, linked);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VEMO_create_linked_mirror(zy_tag_t body, zy_tag_t body_companion, zy_tag_t plane,
                                             zy_tag_t plane_companion, zy_tag_t target, bool flag,
                                             zy_tag_t* linked) {
    ZY_TRACE("ZY_VEMO_create_linked_mirror");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(linked != nullptr, 7);
    ZY_TRY {
        if (zy::at_level(zy::Level::Current))
            VEMO_create_linked_mirror(body, body_companion, plane, plane_companion, target, flag, false, linked);
        else
            VEMO_create_linked_mirror(body, body_companion, plane, plane_companion, target, flag, linked);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VEMO_create_linked_part(zy_tag_t source, zy_tag_t target, const char* name, zy_tag_t* linked) {
    ZY_TRACE("ZY_VEMO_create_linked_part");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(name == nullptr || strnlen(name, ZY_OBJ_NAME_LEN + 1) <= ZY_OBJ_NAME_LEN, 3);
    ZY_CHECK_ARG(linked != nullptr, 4);
    ZY_TRY {
        VEMO_create_linked_part(source, target, name, linked);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VEMO_create_linked_route_port(zy_tag_t source, zy_tag_t xform, zy_tag_t target,
                                                 zy_tag_t* linked) {
    ZY_TRACE("ZY_VEMO_create_linked_route_port");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(linked != nullptr, 4);
    ZY_TRY {
        VEMO_create_linked_route_port(source, xform, target, linked);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VEMO_create_linked_route_segment(zy_tag_t source, zy_tag_t xform, zy_tag_t target,
                                                    zy_tag_t* linked1, zy_tag_t* linked2) {
    ZY_TRACE("ZY_VEMO_create_linked_route_segment");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(linked1 != nullptr, 4);
    ZY_CHECK_ARG(linked2 != nullptr, 5);
    ZY_TRY {
        VEMO_create_linked_route_segment(source, xform, target, linked1, linked2);
        return 0;
    }
    ZY_CATCH;
}
