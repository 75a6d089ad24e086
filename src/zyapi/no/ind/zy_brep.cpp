// B-rep records: bodies read as trees of topology nodes with their
// geometry, trees validated and made into bodies, bodies healed.  The
// host's B-rep layer (host/brep) does the work; each export checks its
// arguments, clears its outputs and hands the layer's states over as an
// array of the host allocator.
#include <cmath>
#include <cstring>

#include "host/brep/brep.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "zy_brep.h"
#include "zy_frame.h"

namespace {

// The layer's states into the caller's array: the count always; with
// `states` null the list is only freed; an empty list gives null.
void brep_copy_states(PX_BREP_state_s* list, int* n_states, ZY_BREP_state_s** states) {
    *n_states = PX_BREP_ask_num_states(list);
    if (!states) {
        PX_BREP_free_states(list);
        return;
    }
    if (!list) {
        *states = nullptr;
        return;
    }
    auto* out = static_cast<ZY_BREP_state_s*>(SM_alloc(static_cast<size_t>(*n_states) * sizeof(ZY_BREP_state_s)));
    int k = 0;
    for (const PX_BREP_state_s* s = list; s; s = s->next, ++k) {
        out[k].value_1 = s->value_1;
        out[k].value_2 = s->value_2;
        std::memcpy(out[k].position, s->position, sizeof out[k].position);
        out[k].value_3 = s->value_3;
        out[k].value_4 = s->value_4;
        out[k].value_5 = s->value_5;
    }
    *n_states = k;
    *states = out;
    PX_BREP_free_states(list);
}

void brep_clear_states(int* n_states, ZY_BREP_state_s** states) {
    *n_states = 0;
    if (states) *states = nullptr;
}

}  // namespace

ZY_API(cpe) int ZY_BREP_ask_topology(zy_tag_t object, const ZY_BREP_options_s* options, ZY_BREP_topology_s** topology,
                                     int* n_states, ZY_BREP_state_s** states) {
    ZY_TRACE("ZY_BREP_ask_topology");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(topology != nullptr, 3);
    ZY_CHECK_ARG(n_states != nullptr, 4);
    *topology = nullptr;
    brep_clear_states(n_states, states);
    ZY_TRY {
        PX_BREP_state_s* list = nullptr;
        const int rc = PX_BREP_ask_topology(object, options, topology, &list);
        brep_copy_states(list, n_states, states);
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_BREP_ask_geometry(const ZY_BREP_topology_s* topology, const ZY_BREP_options_s* options,
                                     ZY_BREP_mapping_s* mapping, ZY_BREP_geometry_s* geometry,
                                     ZY_BREP_orientation_t* orientation, int* n_states, ZY_BREP_state_s** states) {
    ZY_TRACE("ZY_BREP_ask_geometry");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(topology != nullptr, 1);
    ZY_CHECK_ARG(geometry != nullptr, 4);
    ZY_CHECK_ARG(orientation != nullptr, 5);
    ZY_CHECK_ARG(n_states != nullptr, 6);
    brep_clear_states(n_states, states);
    ZY_TRY {
        PX_BREP_state_s* list = nullptr;
        const int rc = PX_BREP_ask_geometry(topology, options, mapping, geometry, orientation, &list);
        brep_copy_states(list, n_states, states);
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_BREP_attach_geometry(ZY_BREP_topology_s* topology, const ZY_BREP_geometry_s* geometry,
                                        ZY_BREP_orientation_t orientation, const ZY_BREP_options_s* options,
                                        int* n_states, ZY_BREP_state_s** states) {
    ZY_TRACE("ZY_BREP_attach_geometry");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(topology != nullptr, 1);
    ZY_CHECK_ARG(geometry != nullptr, 2);
    ZY_CHECK_ARG(n_states != nullptr, 5);
    brep_clear_states(n_states, states);
    ZY_TRY {
        PX_BREP_state_s* list = nullptr;
        const int rc = PX_BREP_attach_geometry(topology, geometry, orientation, options, &list);
        brep_copy_states(list, n_states, states);
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_BREP_make_body(ZY_BREP_topology_s* topology, zy_tag_t* body, int* n_states,
                                  ZY_BREP_state_s** states) {
    ZY_TRACE("ZY_BREP_make_body");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(body != nullptr, 2);
    ZY_CHECK_ARG(n_states != nullptr, 3);
    *body = NULL_TAG;
    brep_clear_states(n_states, states);
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(topology != nullptr, 1);
    ZY_TRY {
        PX_BREP_state_s* list = nullptr;
        const int rc = PX_BREP_make_body(topology, body, &list);
        brep_copy_states(list, n_states, states);
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_BREP_validate_topology(const ZY_BREP_topology_s* topology, int* n_states, ZY_BREP_state_s** states) {
    ZY_TRACE("ZY_BREP_validate_topology");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(n_states != nullptr, 2);
    brep_clear_states(n_states, states);
    ZY_TRY {
        PX_BREP_state_s* list = nullptr;
        const int rc = PX_BREP_validate_topology(topology, &list);
        brep_copy_states(list, n_states, states);
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_BREP_heal_body(zy_tag_t body, int option, double tolerance, int* n_states,
                                  ZY_BREP_state_s** states) {
    ZY_TRACE("ZY_BREP_heal_body");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(n_states != nullptr, 4);
    brep_clear_states(n_states, states);
    ZY_TRY {
        const int kernel_tag = PX_BREP_ask_kernel_tag(body);
        if (kernel_tag == 0 || kernel_tag == -1) return ZY_BREP_ERR_no_kernel_body;
        ZY_CHECK_ARG((option & ~(ZY_BREP_HEAL_FIX | ZY_BREP_HEAL_SEW | ZY_BREP_HEAL_UNIFY)) == 0, 2);
        ZY_CHECK_ARG(tolerance > 0 && std::isfinite(tolerance), 3);
        PX_BREP_state_s* list = nullptr;
        const int rc = PX_BREP_heal_body(kernel_tag, option, tolerance, &list);
        brep_copy_states(list, n_states, states);
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_BREP_ask_edge_class(const ZY_BREP_topology_s* topology, int* class_1, int* class_2) {
    ZY_TRACE("ZY_BREP_ask_edge_class");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(topology != nullptr, 1);
    ZY_CHECK_ARG(class_1 != nullptr, 2);
    ZY_CHECK_ARG(class_2 != nullptr, 3);
    ZY_TRY { return PX_BREP_ask_edge_class(topology, class_1, class_2); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_BREP_ask_topology_source(const ZY_BREP_topology_s* topology, ZY_BREP_topo_source_t* source) {
    ZY_TRACE("ZY_BREP_ask_topology_source");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(topology != nullptr, 1);
    ZY_CHECK_ARG(source != nullptr, 2);
    ZY_TRY { return PX_BREP_ask_topology_source(topology, source); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_BREP_delete_geometry(ZY_BREP_topology_s* topology) {
    ZY_TRACE("ZY_BREP_delete_geometry");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(topology != nullptr, 1);
    ZY_TRY { return PX_BREP_delete_geometry(topology); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_BREP_free_geometry_data(ZY_BREP_geometry_s* geometry, void (*free_fn)(void*)) {
    ZY_TRACE("ZY_BREP_free_geometry_data");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(geometry != nullptr, 1);
    ZY_TRY { return PX_BREP_free_geometry_data(geometry, free_fn); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_BREP_release_topology(ZY_BREP_topology_s* topology, void (*free_fn)(void*)) {
    ZY_TRACE("ZY_BREP_release_topology");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(topology != nullptr, 1);
    ZY_TRY { return PX_BREP_release_topology(topology, free_fn); }
    ZY_CATCH;
}

// No status: a failure leaves the identifier 0.
ZY_API(cpe) void ZY_BREP_ask_identifier(const ZY_BREP_topology_s* topology, int* identifier) {
    ZY_TRACE("ZY_BREP_ask_identifier");
    if (!identifier) return;
    *identifier = 0;
    if (!ZY_is_initialized()) return;
    try {
        PX_BREP_ask_identifier(topology, identifier);
    } catch (const std::exception&) {
        *identifier = 0;
    }
}
