// Inside the B-rep layer: the blocks it handed out, the states of a call,
// the bounded walk of a tree, and geometry records in the kernel's terms.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "host/brep/brep.h"
#include "host/kernel/brep.h"

namespace BREP {

// What the layer knows of a node it read from a body: the body, the
// entity's index in the body's topology then, and that topology's kernel
// body (its id).
struct NodeInfo {
    tag_t body = 0;
    int index = -1;
    uint64_t shape_id = 0;
};
// A host block: a node (with its info), or another block (a children
// array, an attached geometry record, a geometry array).
bool is_node(const void* p);
const NodeInfo* node_info(const void* p);
bool is_block(const void* p);
// Allocated with SM_alloc and registered; freed and unregistered.
void* alloc_block(size_t bytes);
ZY_BREP_topology_s* alloc_node(const NodeInfo& info);
void free_block(void* p);

// The states of one call.
class States {
public:
    void add(int state, const ZY_BREP_topology_s* node, int child = -1, const double* position = nullptr,
             int severity = 2);
    bool errors() const { return errors_; }
    // The list, made with new (null when empty).
    PX_BREP_state_s* take();
    size_t size() const { return list_.size(); }

private:
    std::vector<PX_BREP_state_s> list_;
    bool errors_ = false;
};

// A walk of the tree under `root`: every node reached once, in walk order
// (children in their order), with the checks of structure.  `strict`: the
// classes must follow one another (body, shell, face, loop, fin, edge,
// vertex) and only edges and vertices may be met again; otherwise any
// non-null child is followed once (what a release frees).
struct Walk {
    std::vector<const ZY_BREP_topology_s*> order;
    std::unordered_map<const ZY_BREP_topology_s*, int> uses;  // parents met
    std::unordered_set<const ZY_BREP_topology_s*> followed;    // nodes whose children the walk went through
    bool complete = true;  // false when the walk stopped at the node limit
};
Walk walk(const ZY_BREP_topology_s* root, bool strict, States* states);

// The full check of a tree for the body maker: structure, loops, edge use,
// orientations, geometry.
void validate(const ZY_BREP_topology_s* root, States* states);

// Geometry records: the kernel's into a host record (arrays as host
// blocks), a caller's record checked into the kernel's (false with a
// state on `node` when it does not fit the node's class or its values).
void fill_record(const KN::BrepGeometry& g, ZY_BREP_geometry_s* out);
bool record_to_kernel(const ZY_BREP_geometry_s& r, const ZY_BREP_topology_s* node, States* states,
                      KN::BrepGeometry* out);
// The kernel geometry of the record attached to a node.
KN::BrepGeometry attached_geometry(const ZY_BREP_topology_s* node);
// The host's copy of a kernel geometry, attached to a node.
void attach(ZY_BREP_topology_s* node, const KN::BrepGeometry& g, ZY_BREP_orientation_t sense);
// Frees a host geometry record attached to a node (null: nothing).
void detach(ZY_BREP_topology_s* node, void (*free_fn)(void*));

}  // namespace BREP
