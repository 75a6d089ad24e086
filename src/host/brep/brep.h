// The host's B-rep layer: bodies read as trees of topology nodes with their
// geometry (the records of include/zy_brep.h), trees the caller builds
// validated and made into bodies, bodies healed.  See docs/host/brep.md.
//
// Every routine that walks a tree gives what it found wrong as a list of
// states (PX_BREP_state_s, made with new; PX_BREP_free_states gives it
// back), and returns 0 or a code (ZY_BREP_ERR_*); a host failure below it
// raises.  Walks are bounded (ZY_BREP_MAX_NODES nodes, ZY_BREP_MAX_CHILDREN
// children a node, the classes in their order below one another), so a
// hostile tree gives states and a code, never an endless walk.
//
// Process-wide state: the blocks the layer handed out (nodes of trees read
// from bodies, their children arrays, attached geometry and geometry
// arrays), so that it frees only its own; reset ("brep"), which names what a
// finished piece of work left.
#pragma once
#include "host/om/om.h"
#include "zy_brep.h"

struct PX_BREP_state_s {
    int value_1 = 0;
    int value_2 = 0;
    double position[3] = {0, 0, 0};
    int value_3 = 0;
    int value_4 = -1;
    int value_5 = 2;
    PX_BREP_state_s* next = nullptr;
};
int PX_BREP_ask_num_states(const PX_BREP_state_s* list);
void PX_BREP_free_states(PX_BREP_state_s* list);

int PX_BREP_ask_topology(tag_t object, const ZY_BREP_options_s* options, ZY_BREP_topology_s** topology,
                         PX_BREP_state_s** states);
int PX_BREP_ask_geometry(const ZY_BREP_topology_s* topology, const ZY_BREP_options_s* options,
                         ZY_BREP_mapping_s* mapping, ZY_BREP_geometry_s* geometry, ZY_BREP_orientation_t* orientation,
                         PX_BREP_state_s** states);
int PX_BREP_attach_geometry(ZY_BREP_topology_s* topology, const ZY_BREP_geometry_s* geometry,
                            ZY_BREP_orientation_t orientation, const ZY_BREP_options_s* options,
                            PX_BREP_state_s** states);
// A body of the work part (ES_create_solid_body) from a valid tree.
int PX_BREP_make_body(ZY_BREP_topology_s* topology, tag_t* body, PX_BREP_state_s** states);
int PX_BREP_validate_topology(const ZY_BREP_topology_s* topology, PX_BREP_state_s** states);
// The body healed in place by a feature of kind BREP_HEAL (its builder
// KN::brep_heal over the body as it stands at the feature), given the
// body's kernel tag (PX_BREP_ask_kernel_tag).
int PX_BREP_heal_body(int kernel_tag, int option, double tolerance, PX_BREP_state_s** states);
// The kernel tag of a body object that has a kernel body now, else 0.
int PX_BREP_ask_kernel_tag(tag_t body);
int PX_BREP_ask_edge_class(const ZY_BREP_topology_s* topology, int* class_1, int* class_2);
int PX_BREP_ask_topology_source(const ZY_BREP_topology_s* topology, ZY_BREP_topo_source_t* source);
int PX_BREP_delete_geometry(ZY_BREP_topology_s* topology);
int PX_BREP_free_geometry_data(ZY_BREP_geometry_s* geometry, void (*free_fn)(void*));
int PX_BREP_release_topology(ZY_BREP_topology_s* topology, void (*free_fn)(void*));
void PX_BREP_ask_identifier(const ZY_BREP_topology_s* topology, int* identifier);

// The feature kind of a healing.
constexpr const char* BREP_heal_feature_type = "BREP_HEAL";
