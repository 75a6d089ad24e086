// The host's facet service: the session's faceting parameters and the
// faceted models (type 139) that approximate solid bodies by planar facets.
//
// A model made from a solid (`TRX::Facet::FacetTopology`, the facet-topology
// class) links the solid by reference and keeps its mesh in its own data:
// vertices shared across the solid's faces (so a facet's neighbour may lie
// on another face), a normal and surface parameters for each facet corner,
// the facets as slots of vertex indices in a topology-data object (below),
// the face id of each facet (the solid's faces in the kernel's order) and
// the persistent name of each face id, the parameters it was made with,
// and the angle below which its smooth edges are hidden.  The mesh itself
// is the kernel's (KN::facets).  The model is up to date while its solid's
// kernel body is the one it faceted (every update of the solid makes a new
// one).  See docs/host/facet.md, "Faceted models".
//
// Facet ids are slots: 0 to the slot count minus 1; a slot without
// vertices is no facet.  Vertices and edges of a facet are numbered in its
// order, edge k running from vertex k to vertex k + 1 (mod n).  Every point
// here is in kernel units; the interface converts.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/om/om.h"
#include "host/topo/topo.h"

constexpr int FACET_type = 139;
constexpr int FACET_topology_subtype = 0;
constexpr int FACET_face_subtype = 4;  // a faceted object that holds a solid face

// Codes of the facet range; the host holds their texts.
constexpr int FACET_ERR_invalid_model = 1165001;
constexpr int FACET_ERR_invalid_facet = 1165002;
constexpr int FACET_ERR_invalid_vertex = 1165003;
constexpr int FACET_ERR_invalid_edge = 1165004;
constexpr int FACET_ERR_not_an_edge = 1165008;
constexpr int FACET_ERR_occurrence = 1165010;
constexpr int FACET_ERR_bad_version = 1165021;
constexpr int FACET_ERR_invalid_face_id = 1165030;
constexpr int FACET_ERR_invalid_solid_face = 1165031;
constexpr int FACET_ERR_unsupported = 1165032;

namespace TRX {
namespace Facet {

// How finely solids are faceted.  Lengths in kernel units, angles in
// radians.  The mesher takes its surface tolerances from length_1 and
// angle_1, its edge tolerances from length_2 and angle_2 (0: the kernel's
// own), and no facet side is longer than length_3; number_storage 2 keeps
// a model's numbers in single precision.  The other members are kept and
// given back.
struct Parameters {
    int32_t max_facet_verts = 3;
    uint8_t flag_1 = 0;
    double length_1 = 0;
    double angle_1 = 0;
    uint8_t flag_2 = 0;
    double length_2 = 0;
    double angle_2 = 0;
    double length_3 = 1000;
    uint8_t flag_3 = 1;  // exactly 0 or 1
    uint8_t flag_4 = 0;
    double length_4 = 0;
    int32_t number_storage = 1;
    uint8_t flag_5 = 0;
    uint8_t flag_6 = 0;
    double direction[3] = {0, 0, 1};
    double length_5 = 0;
    uint8_t stored_data = 0;  // the stored-data switch
};

}  // namespace Facet
}  // namespace TRX

// --- Topology data --------------------------------------------------------------
//
// The facets of a model as slots: for each slot f a cumulative end offset
// E(f) into the vertex-index list, whose top four bits are flags (the
// offset is E(f) & kEndMask), and the list itself; slot f has E(f) - E(f-1)
// vertices (E(-1) = 0), the list's entries E(f-1) to E(f) - 1.  A list
// entry carries flags above its vertex index (IndexMask()): the short
// variant keeps the index in 14 bits, the int and segmented variants in 30;
// the flag just above the index (HiddenFlag()) marks the edge that starts at
// that vertex as a hidden smooth edge.  The segmented variant keeps both
// arrays in blocks of kSegment entries.  The interface reads these
// directly; they are written once, here.
// The most vertices a slot holds.
constexpr int FACET_max_slot_vertices = 127;
enum FACET_storage_e { FACET_storage_short, FACET_storage_int, FACET_storage_sgmnt };
class FACET_topology_data {
public:
    static constexpr uint32_t kEndMask = 0x0FFFFFFF;
    static constexpr uint32_t kSegment = 65536;
    virtual ~FACET_topology_data() = default;
    virtual std::unique_ptr<FACET_topology_data> Clone() const = 0;
    virtual FACET_storage_e Storage() const = 0;
    int SlotCount() const { return slots_; }
    // E(slot), flags included.
    virtual uint32_t End(int slot) const = 0;
    // Entry i of the vertex-index list, flags included.
    virtual uint32_t Entry(uint32_t i) const = 0;
    virtual void SetEntry(uint32_t i, uint32_t value) = 0;
    virtual uint32_t IndexMask() const = 0;
    uint32_t HiddenFlag() const { return IndexMask() + 1; }
    uint32_t Start(int slot) const { return slot == 0 ? 0 : End(slot - 1) & kEndMask; }
    int VertexCount(int slot) const { return int((End(slot) & kEndMask) - Start(slot)); }
    int VertexAt(int slot, int k) const { return int(Entry(Start(slot) + uint32_t(k)) & IndexMask()); }
    // The vertex indices of a slot (at most FACET_max_slot_vertices), in one call.
    virtual int SlotVertices(int slot, int32_t* out) const = 0;

private:
    friend std::unique_ptr<FACET_topology_data> FACET_make_topology_data(const std::vector<int>& counts,
                                                                         const std::vector<int>& vertices,
                                                                         int vertex_count);
    int slots_ = 0;
};
class FACET_short_topology_data;
class FACET_int_topology_data;
class FACET_sgmnt_topology_data;

// The storage a model of so many vertices and list entries gets: short
// while indices fit 14 bits and the list kShortEntries entries, segmented
// past kSegmentedEntries entries, int between.
constexpr uint32_t FACET_kShortVertices = 0x4000;
constexpr uint32_t FACET_kShortEntries = 0x10000;
constexpr uint32_t FACET_kSegmentedEntries = 4 * FACET_topology_data::kSegment;
// Topology data of slots with these vertex counts and the vertex indices in
// order (`vertex_count` vertices in all).
std::unique_ptr<FACET_topology_data> FACET_make_topology_data(const std::vector<int>& counts,
                                                              const std::vector<int>& vertices, int vertex_count);

// --- Models ---------------------------------------------------------------------

// What a model holds, never changed once made (a re-facet or an edit makes
// new data), so that undo snapshots of the model share it.
struct FACET_model_data {
    bool single = false;             // numbers in single precision
    std::vector<double> vertices;    // 3 per vertex (float-rounded when single)
    std::vector<double> normals;     // 3 per corner
    std::vector<double> params;      // 2 per corner
    std::unique_ptr<FACET_topology_data> topology;
    std::vector<int32_t> entry_normal;  // per list entry: its corner
    std::vector<int32_t> facet_face;    // per slot: the face id (-1 none)
    // Per list entry, the facet across that edge as a builder set it (-1
    // none); empty: the neighbours follow the shared vertices.
    std::vector<int32_t> built_adjacent;
    // Derived when made or read.
    std::vector<std::vector<int>> face_facets;  // per face id, ascending
    int facet_count = 0;
    int max_verts = 0;
    double lookup_tolerance = 0;
    // Derived at the first question that needs them (FACET_ask_neighbours).
    mutable bool has_neighbours = false;
    mutable std::vector<int32_t> adjacent;             // per list entry: facet across that edge, -1
    mutable std::vector<int8_t> adjacent_edge;         // and the edge's number there
    mutable std::vector<int8_t> edge_convexity;        // per list entry
    mutable std::vector<int32_t> vertex_facets_start;  // vertex -> facets (CSR)
    mutable std::vector<int32_t> vertex_facets;
    mutable bool convex = false;
    double box[6] = {0, 0, 0, 0, 0, 0};
    // Where each slot's entries start (SlotCount() + 1 offsets, flags
    // masked off): slot f has slot_start[f + 1] - slot_start[f] vertices.
    std::vector<uint32_t> slot_start;
    // The list's vertex indices without their flags, as plain numbers.
    std::vector<int32_t> slot_vertices;
    // The vertex lookup's spatial hash, made at the first lookup.
    mutable std::unordered_map<uint64_t, std::vector<int>> hash;
};
using FACET_data_ptr = std::shared_ptr<const FACET_model_data>;

namespace TRX {
namespace Facet {

// The faceted-body class: every faceted object (type 139).  Its own
// operations give its slot count and the vertex count of a slot (none for
// objects without facets).
class FacetedBody : public OM::Object {
    TRX_OM_CLASS(FacetedBody, OM::Object)
public:
    int EntityType() const override { return FACET_type; }
    int EntitySubtype() const override { return subtype; }
    virtual int SlotCount() const { return 0; }
    virtual int VertexCountOfFacet(int facet) const { return 0; }
    int subtype = FACET_topology_subtype;
};

// A model made from a solid: the facet-topology class.
class FacetTopology : public FacetedBody {
    TRX_OM_CLASS(FacetTopology, FacetedBody)
public:
    int SlotCount() const override { return data ? data->topology->SlotCount() : 0; }
    int VertexCountOfFacet(int facet) const override { return data->topology->VertexCount(facet); }
    tag_t solid = 0;             // 0 once disassociated
    uint64_t faceted_id = 0;     // the solid's kernel body faceted (KN::Body::Id)
    Parameters parameters;       // those it was made with
    std::vector<std::string> face_names;  // per face id
    double smooth_angle = -1;    // smooth edges hidden below it (< 0: none)
    FACET_data_ptr data;
    // While the part is read.
    uint64_t solid_pid = 0;
    bool saved_up_to_date = false;
    // Vertices and normals the lookups of a facet being added have handed
    // out (indices past the data's), kept until a facet is added; never
    // stored.
    std::vector<double> pending_vertices;
    std::vector<double> pending_normals;
};

// A faceted object that holds one face of a solid (subtype 4), by its
// persistent reference.
class FacetFace : public FacetedBody {
    TRX_OM_CLASS(FacetFace, FacetedBody)
public:
    uint64_t body_pid = 0;
    std::string face_name;
};

}  // namespace Facet
}  // namespace TRX

// --- Parameters -------------------------------------------------------------------

// The session's current parameters (process-wide; the reset brings back
// the defaults above).
void FACET_ask_faceting_parms(TRX::Facet::Parameters* out);
// Makes the parameters current; KN_ERR_bad_parameter (nothing changed) for
// a negative or non-finite length or angle.
int FACET_set_faceting_parms(const TRX::Facet::Parameters& p);
// The parameters a model was made with (raises FACET_ERR_invalid_model for
// an object that has none).
void FACET_ask_parms_of_topology(tag_t model, TRX::Facet::Parameters* out);

// --- Making and keeping models ----------------------------------------------------

// Facets a solid body into a new model of the solid's part, named `name`;
// `*error` 0 and the model's tag, or the code and 0: 3525001 a dead tag,
// 875032 not a body, 875288 a body without a solid, KN_ERR_bad_parameter
// bad parameters.
tag_t FACET_facet_body(tag_t solid, const char* name, const TRX::Facet::Parameters& p, int* error);
// A model of a mesh made elsewhere (an outside file), in `part`, with no
// solid: `vertices` 3 doubles each, `triangles` 3 vertex indices each
// (counter-clockwise seen from outside), all of one face (id 0); each
// corner gets its triangle's normal.  Edges between facets turning less
// than `smooth_angle` radians are hidden (< 0: none).  Raises
// FACET_ERR_invalid_vertex for an index outside the vertices and
// FACET_ERR_insufficient for no triangles.
tag_t FACET_make_model_of_mesh(tag_t part, const char* name, std::vector<double> vertices,
                               const std::vector<int>& triangles, double smooth_angle);
constexpr int FACET_ERR_insufficient = 1165009;
// Facets the model's solid again with these parameters (875288 when the
// model has no solid now).
int FACET_refacet_body_with_parms(tag_t model, const TRX::Facet::Parameters& p);
bool FACET_is_topology_out_of_date(tag_t model);
// The models of the solid's part that link it, by tag; the array is the
// host's (SM_alloc), the caller frees it.
void FACET_ask_dependent_topologys(tag_t solid, int* count, tag_t** models);
// The object the model was made from (its solid), 0 once disassociated.
tag_t FACET_ask_definition(tag_t model);
// The model's solid when it is alive with a solid body, else 0.
tag_t FACET_is_solid_body_available(tag_t model);
void FACET_disassociate_from_def(tag_t model);
// Hides the edges between facets whose normals turn less than `angle`
// (radians); kept with the model.  KN_ERR_bad_parameter for a negative or
// non-finite angle.
void FACET_hide_smooth_edges(tag_t model, double angle);
bool FACET_is_topol_convex(tag_t model);

// --- Faces ------------------------------------------------------------------------

int FACET_ask_num_faces(tag_t model);
// The face id of a face of the model's solid (-1 for a face the model has
// not faceted); FACET_ERR_invalid_solid_face for a face of another body.
int FACET_ask_face_id_of_tag(tag_t model, tag_t face);
// The face tag of a face id by its name in the solid now; 0 when the model
// has no solid or the face is gone.
tag_t FACET_ask_tag_of_face_id(tag_t model, int face_id);
int FACET_ask_facets_in_face(tag_t model, int face_id);
int FACET_ask_first_facet_in_face(tag_t model, int face_id);
int FACET_ask_next_facet_in_face(tag_t model, int face_id, int facet);

// --- Facets -----------------------------------------------------------------------
//
// The model tags below may be occurrences (their prototypes answer).  Facet,
// vertex and edge numbers are the caller's, checked by the interface.

// The model object of a tag (an occurrence's prototype), or null.
TRX::Facet::FacetedBody* FACET_ask_body(tag_t tag);

// A model as the facet inquiries find it, kept from call to call: walks ask
// the same model again and again, so the last tag asked for keeps its
// object, whether it is an occurrence and its part's length factor while
// the object store's change count stands (every creation, deletion, edit,
// undo, part close and reopen counts) and, for an occurrence or another
// object outside the store's changes, while the tag still resolves.  The
// model's data is read from the object at each question, never kept.
struct FACET_walk {
    tag_t tag = 0;
    uint64_t changes = 0;
    TRX::Facet::FacetedBody* body = nullptr;
    TRX::Facet::FacetTopology* topology = nullptr;  // the body as a model of a solid
    bool check_tag = false;                          // an occurrence or a transient object
    double scale = 1;                                // the part's first scale factor
};
// The walk of a tag naming a model (an occurrence's prototype answers), or
// null.  Valid until the next facet call.
const FACET_walk* FACET_find_walk(tag_t tag);
// The walk the last look-up found (FACET_find_walk keeps it), and where
// the object store keeps its change count (OM_ask_change_count; the
// address stays the same for the process).
extern FACET_walk FACET_last_walk;
extern const uint64_t* const FACET_store_changes;
// FACET_find_walk, without a call while the last answer stands for a
// stored model.
inline const FACET_walk* FACET_ask_walk(tag_t tag) {
    const FACET_walk& last = FACET_last_walk;
    if (tag && tag == last.tag && *FACET_store_changes == last.changes && last.body && !last.check_tag) return &last;
    return FACET_find_walk(tag);
}

// The model's data, or null for a faceted object without facets.
inline const FACET_model_data* FACET_walk_data(const FACET_walk& w) {
    return w.topology ? w.topology->data.get() : nullptr;
}
// True when `facet` is a slot of the model that has vertices.
inline bool FACET_walk_has_facet(const FACET_walk& w, int facet) {
    const FACET_model_data* d = FACET_walk_data(w);
    if (!d) return facet >= 0 && facet < w.body->SlotCount() && w.body->VertexCountOfFacet(facet) > 0;
    const std::vector<uint32_t>& s = d->slot_start;
    return facet >= 0 && size_t(facet) + 1 < s.size() && s[size_t(facet) + 1] > s[size_t(facet)];
}
// The first slot after `facet` that has vertices (the first of all for a
// facet below 0), or -1.
inline int FACET_walk_next(const FACET_walk& w, int facet) {
    const FACET_model_data* d = FACET_walk_data(w);
    const int slots = d ? int(d->slot_start.size()) - 1 : w.body->SlotCount();
    if (facet >= slots) return -1;
    for (int f = facet < 0 ? 0 : facet + 1; f < slots; ++f)
        if (d ? d->slot_start[size_t(f) + 1] > d->slot_start[size_t(f)] : w.body->VertexCountOfFacet(f) > 0) return f;
    return -1;
}
// The vertices of a facet that has them (FACET_walk_has_facet) in the
// part's units; their count.
// A walk goes on to the next facets: their vertices are fetched ahead
// (FACET_walk_ahead slots on), so that reading them does not wait on memory.
constexpr size_t FACET_walk_ahead = 8;
inline int FACET_walk_vertices(const FACET_walk& w, int facet, double (*out)[3]) {
    const FACET_model_data& d = *FACET_walk_data(w);
    const uint32_t* start = d.slot_start.data() + facet;
    const int32_t* v = d.slot_vertices.data();
    const double* xyz = d.vertices.data();
    if (size_t(facet) + FACET_walk_ahead + 1 < d.slot_start.size())
        for (uint32_t i = start[FACET_walk_ahead]; i < start[FACET_walk_ahead + 1]; ++i)
            __builtin_prefetch(xyz + 3 * size_t(v[i])), __builtin_prefetch(xyz + 3 * size_t(v[i]) + 2);
    const int n = int(start[1] - start[0]);
    for (int k = 0; k < n; ++k) {
        const double* p = xyz + 3 * size_t(v[start[0] + uint32_t(k)]);
        for (int i = 0; i < 3; ++i) out[k][i] = p[i] * w.scale;
    }
    return n;
}
const FACET_model_data& FACET_ask_data(tag_t model);
int FACET_ask_first_facet_id(tag_t model);
int FACET_ask_next_facet_id(tag_t model, int facet);
int FACET_ask_number_of_non_degenerate_facets(tag_t model);
int FACET_ask_max_fct_verts_in_topl(tag_t model);
int FACET_ask_num_vertices_of_facet(tag_t model, int facet);
int FACET_ask_vertices_of_facet(tag_t model, int facet, double (*out)[3]);
int FACET_ask_normals_of_facet(tag_t model, int facet, double (*out)[3]);
int FACET_ask_params_of_facet(tag_t model, int facet, double (*out)[3]);
bool FACET_is_facet_convex(tag_t model, int facet);
int FACET_ask_face_id_of_facet(tag_t model, int facet);
tag_t FACET_ask_solid_face_of_facet(tag_t model, int facet);
// The unit normal and offset of the facet's plane: normal . x + d = 0.
void FACET_ask_facet_plane_eqn(tag_t model, int facet, double normal[3], double* d);
// 1 convex, -1 concave, 0 flat or on the model's boundary; a vertex whose
// edges are both convex and concave is 2.
int FACET_ask_vertex_convexity(tag_t model, int facet, int vertex);
int FACET_ask_edge_convexity(tag_t model, int facet, int edge);
// The facet across an edge; false when there is none.
bool FACET_ask_facet_at_edge(tag_t model, int facet, int edge, int* adjacent);
// The edge two facets share, by its number in each; false when none.
bool FACET_identify_common_edge(tag_t model, int facet, int adjacent, int* edge_in_facet, int* edge_in_adjacent);
// The model object behind a topology (a model made from a solid is its own).
TRX::Facet::FacetedBody* FACET_ask_model_of_topol(tag_t model);
// The index of the model's vertex at a point (within the model's lookup
// tolerance), through a spatial hash; -1 when none.  With `add`, a point
// that is no vertex yet is given a pending vertex (below, "Models built
// by hand").
int FACET_ask_vertex_index(TRX::Facet::FacetedBody* model, const double point[3], bool add);

// --- Models built by hand -----------------------------------------------------
//
// A model built facet by facet has no solid (its definition is 0), no faces
// (every facet's face id is -1) and, until its neighbours are rebuilt, the
// neighbours its builder set.  Every edit below raises its code and changes
// nothing when it fails; each is noted for undo.

// An empty model in the part of `owner` (a part, or an object of the part;
// 0: the work part), numbers in single precision when `single`.  Raises
// ERROR_bad_argument_code for an owner that names no live object and 1105012
// with no part to hold it.
tag_t FACET_create_model(const char* name, tag_t owner, bool single);
// The index of a facet normal for a facet being added (a unit vector made
// of `normal`); -1 for a normal that is not finite or of no length.
int FACET_ask_vertex_normal_index(TRX::Facet::FacetedBody* model, const double normal[3]);
// A facet of the vertices and normals the lookups gave (normal index -1:
// the facet's own normal at that corner); `hints`, when given, the facet
// across each edge (-1 none).  Returns the new facet id.  Raises
// FACET_ERR_insufficient for fewer than 3 or more than
// FACET_max_slot_vertices vertices, FACET_ERR_invalid_vertex for an index
// no lookup gave, FACET_ERR_invalid_facet for a hint that names no facet.
int FACET_topol_add_fct_with_hints(tag_t model, int n, const int* vertex, const int* normal, const int* hints);
// Moves a vertex of the model (kernel units); FACET_ERR_invalid_vertex for
// an index out of range, KN_ERR_bad_parameter for a point not finite.
void FACET_edit_vertex_location(tag_t model, int vertex, const double point[3]);
// Sets the facet across an edge (-1: none): FACET_ERR_invalid_edge,
// FACET_ERR_invalid_facet for an edge or facet the model has not.
void FACET_set_facet_at_edge(tag_t model, int facet, int edge, int adjacent);
// Empties a facet's slot (the ids of the others stay); the neighbours that
// named it have none there.
void FACET_topol_delete_facet(tag_t model, int facet);
// Removes every facet, vertex and normal.
void FACET_reinitialize_topology(tag_t model);
// The neighbours follow the shared vertices again.
void FACET_rebuild_topology(tag_t model);
// Building is done (nothing more to do for a model already whole).
void FACET_topol_creation_done(tag_t model);
// A mesh read through three readers, all facets added at once or none.
// `vertices(capacity, xyz)` writes up to capacity / 3 points (floats, kernel
// units) and returns how many it wrote; `normals` likewise (may be empty);
// `triangles(capacity, vertex, normal)` writes up to capacity / 3
// triangles' vertex indices and normal indices (-1: the facet's own) and
// returns how many triangles.  A reader's result below 0 or above its
// capacity: FACET_ERR_insufficient; an index out of range:
// FACET_ERR_invalid_vertex; a degenerate triangle: 1165019.
struct FACET_mesh_readers {
    std::function<int(int capacity, float* xyz)> vertices, normals;
    std::function<int(int capacity, int* vertex, int* normal)> triangles;
};
int FACET_topol_add_facets_from_mesh_def(tag_t model, int n_vertices, int n_normals, int n_triangles,
                                         const FACET_mesh_readers& readers);
constexpr int FACET_ERR_degenerate = 1165019;

// The face a faceted object holds (subtype 4), as the kernel has it now;
// false for other objects and when the face is gone.
bool FACET_ask_face_of_object(tag_t object, TOPO_entity* out);
