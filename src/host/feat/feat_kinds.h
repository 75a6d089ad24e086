// The registry of feature kinds.
//
// A feature's type name (FEATURE_RECORD::type) names a registered kind,
// which says how the feature is built and stored:
//   - `build`: from the feature (its data, inputs, options) and the current
//     values of its size expressions to the kernel's Result with its
//     history; the faces the kind makes are labelled by role (`labels`),
//     and the update names them "<feature prefix>:<label>";
//   - `write` and `read`: the kind's own data (FeatureData) in the
//     feature's payload, behind the kind's own version (`data_version`);
//     `read` is given the stored version and refuses none it knows;
//   - what the result is (`output`): a tool that the feature's sign
//     combines with its target (or a body of its own for sign 0), a
//     datum (a frame, axis or point) with no body, or a curve: the
//     feature's output object (held in FEAT_record::body), which `solve`
//     gives its geometry in place from the feature's data and inputs; the
//     update solves it again at its place in the history, reading the
//     bodies as they stand there (FEAT_ask_building_state), when its
//     `fingerprint` (what it was solved from) changed.
// A feature's parents follow from its typed inputs (FEAT_ask_parents), not
// from its kind.  A feature whose kind is not registered here (a part
// written by a newer host), or whose kind data is of a newer version, is
// read with its data kept as bytes and stays inactive with
// FEAT_ERR_unknown_kind; the rest of the part opens and updates.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "host/feat/feat.h"
#include "host/part/part_store.h"

enum FeatureOutput {
    feature_output_tool = 0,     // a solid combined by the sign (a body of its own for sign 0)
    feature_output_datum = 1,    // a frame, axis or point; no body
    feature_output_combine = 2,  // its target combined by the sign with its tool-body inputs,
                                 // which it consumes (no builder: the update combines them)
    feature_output_curve = 3,    // a line or arc object of the part (`body`), solved in place
    feature_output_assembly = 4, // no object of its own (`body` 0): what it gives the parts of an
                                 // assembly (a component's own solid); solved like a curve, once
                                 // the bodies are built
    feature_output_modify = 5,   // its target changed in place (a blend): the builder reads the
                                 // target's state (FEAT_ask_building_state) and returns the
                                 // changed body with the target's history as its one input
};

struct FeatureKind {
    std::string type;
    int data_version = 1;
    FeatureOutput output = feature_output_tool;
    std::vector<std::string> labels;  // the roles of the faces it makes
    KN::Result (*build)(const FEAT_record& f, const std::vector<double>& values, const KN::Options& options) = nullptr;
    void (*write)(const TRX::FeatureData& data, PART_STORE::Writer& out) = nullptr;
    // Null when the stored data cannot be read as this kind's.
    TRX::FeatureDataPtr (*read)(PART_STORE::Reader& in, int version) = nullptr;
    // Curve kinds: gives the output its geometry (raises the code of a
    // failure), and the text of what it is solved from now.
    void (*solve)(FEAT_record& f) = nullptr;
    // (Tool kinds and kinds that change their target in place: what their
    // build reads beyond their record, such as the geometry of curves they
    // hold; the update builds them again when it changed.)
    std::string (*fingerprint)(const FEAT_record& f) = nullptr;
    // Kinds whose data refer to objects of the part: turns the persistent
    // ids their read kept into tags once the part's objects are loaded.
    void (*resolve)(TRX::FeatureData& data, const PART_STORE::PidMap& pids) = nullptr;
    // Kinds that make objects of the part for themselves beyond their
    // outputs: removes them as a feature of the kind is deleted (before it
    // goes, inside the deletion's undo).
    void (*erase)(FEAT_record& f) = nullptr;
    // Kinds that read objects of other parts (linked features): appends the
    // loaded parts the feature reads, which the update brings up to date
    // before the feature's part.  A tool kind of this sort that also has a
    // `fingerprint` (what it reads outside its part, now) is built again
    // when that changes.
    void (*source_parts)(const FEAT_record& f, std::vector<tag_t>* parts) = nullptr;
    // Kinds whose placement is their own (not read from other objects):
    // moves it by the rigid 4x4 matrix `m` (rows), noted for undo.  A kind
    // without it cannot be moved (the primitives move by their defining
    // points, FEAT_transform_defining_points).
    void (*move)(FEAT_record& f, const double m[16]) = nullptr;
    // Tool kinds whose result stands for an object read from elsewhere (a
    // promoted body): names the built result (faces, edges and vertices)
    // under the feature's `prefix` from that object's names through the
    // result's history, in place of the labels.
    KN::NameTable (*name)(const FEAT_record& f, const KN::Result& made, const std::string& prefix) = nullptr;
    // Kinds that mark faces of bodies without making them (surface
    // regions): the face objects they hold now, which the inquiry of a
    // feature's faces answers.
    std::vector<tag_t> (*faces)(const FEAT_record& f) = nullptr;
    // Tool kinds that take in the bodies of their inputs of kind
    // feature_input_tool_body, as a boolean of bodies consumes its tools:
    // the builder reads their states (FEAT_ask_building_state) and makes
    // them part of its result, and while the feature is built they have no
    // kernel body of their own (a corner sewn to its sheets).
    bool consumes_tools = false;
    // Curve kinds whose solve writes their own outputs alone and reads
    // nothing their fingerprint does not say (a point feature: its smart
    // point's value): the update keeps the fingerprint it solved from
    // instead of asking again after the solve, and one that holds in the
    // states the walk ends with (no body changed after its place) stands
    // as the feature's key.  `solve_from`, when given, solves from that
    // fingerprint (in place of `solve`, which it must match: the same
    // output, the same failures with their codes and texts).
    bool solve_keeps_fingerprint = false;
    void (*solve_from)(FEAT_record& f, const std::string& fingerprint) = nullptr;
    // Kinds that read a list (of features, edges, faces) and stand on what
    // is left of it when some of it is deleted: whether the feature stands
    // without its inputs at `gone` (indices, ascending; never all it
    // reads), and, with `apply`, drops them and what its data keeps of
    // them (FEAT_drop_inputs; noted for undo).  A kind without it cannot
    // stand without any input it reads: a delete of what one reads takes
    // the feature (FEAT_plan_delete).
    bool (*lose_inputs)(FEAT_record& f, const std::vector<size_t>& gone, bool apply) = nullptr;
    // Kinds that change their target in place only near the edges they
    // read (a chamfer; every input an edge): how far from those edges the
    // change reaches with these sizes, or 0 when this feature is not to be
    // built together with others; and the operation on given edges
    // (indices in topology(body)) of a body with this feature's sizes and
    // data.  The update builds such features of one kind, sizes and data on
    // one body, among subtracts that keep clear of what they change, in one
    // operation after one multi-tool subtract (the grouped replay, see
    // docs/host/feat.md).
    double (*edge_reach)(const FEAT_record& f, const std::vector<double>& values) = nullptr;
    KN::Result (*build_on_edges)(const FEAT_record& f, const std::vector<double>& values, const KN::Body& body,
                                 const std::vector<int>& edges, const KN::Options& options) = nullptr;
};

// Services whose objects are made by a feature without being its output
// (the members of a sketch, made by the sketch's SKETCH feature) register
// how to find it: the feature that makes `object`, or 0.  A feature that
// reads such an object has that feature as a parent.
void FEAT_register_maker(tag_t (*maker)(tag_t object));

// The feature is of a kind that cannot be moved.
constexpr int FEAT_ERR_not_movable = 671260;
// True when the feature's placement is its own to move: a primitive (by
// its defining points) or a kind with a `move` (absolute datums, stored shapes).  Features
// placed by what they read (a sketch on a face, an extrusion of curves, a
// boolean, a datum offset from a face) cannot be moved; the host's move
// (ui_move_feature) refuses a list holding one with FEAT_ERR_not_movable,
// nothing changed, and moves the others' kinds (the caller moves the
// primitives' defining points).
bool FEAT_can_move(const FEAT_record& f);

// Registers a kind (a later registration of the same type replaces it).
void FEAT_register_kind(const FeatureKind& kind);
// The kind of a type name, or null when none is registered.
const FeatureKind* FEAT_find_kind(const std::string& type);
// The kind of a feature's type (FEAT_find_kind), kept on the record for the
// next asks while its type is the same.
const FeatureKind* FEAT_kind_of(const FEAT_record& f);

// While a kind's builder runs in the update: the state of `body` at this
// point of the history (its kernel body and its names, valid while the
// builder runs), which a builder that reads faces of other bodies (a
// through face) looks them up in; false outside a build or for a body not
// built at this point.
bool FEAT_ask_building_state(tag_t body, const KN::Body** shape, const KN::NameTable** names);
// The tool of feature `g` as its kind builds it (its size values and
// options now).  While the update builds, it is made once for the rest of
// that update and handed out again while what `g` stores and the states of
// the bodies it reads are the same: a pattern's master tool, built once
// for all its instances, which place it by a motion.  Outside the update it
// is built at each call.  Raises FEAT_ERR_no_kernel_body for a feature of a
// kind without a builder.
KN::Result FEAT_build_shared_tool(const FEAT_record& g);
// The same, with the state's edges and vertices named too: a state within
// a replay names its faces only, and its edges are named from them once,
// on the first ask, for the rest of the update.
bool FEAT_ask_building_state_with_edges(tag_t body, const KN::Body** shape, const KN::NameTable** names);
// While the update solves a curve kind at its place: the topology of
// `body` as built at that point and its names (edges named), valid for the
// solve; false otherwise or for a body not built there.  The faces and edges
// of the topology service (TOPO_ask_face, TOPO_ask_edge) answer from it
// then, so a solve reads the bodies as they stand at its place whatever
// way it reads them.
bool FEAT_ask_solving_state(tag_t body, const KN::Topology** topology, const KN::NameTable** names);

// What a stored face or edge name stands for in a state's names, for a
// kind that builds on every piece of what it names: the entity when found,
// all its pieces when it split, the face it went into when it merged (a
// face only).  An edge that merged or anything gone raises `code`, with a
// message naming `what` and the name: a feature never builds on a subset
// of its references in silence, and its failure shows in the update report.
std::vector<int> FEAT_resolve_every_piece(const KN::NameTable& names, KN::EntityKind kind, const std::string& name,
                                          int code, const char* what);
// The same for a kind that needs the one entity it named (a placement, a
// face or edge it reads or changes): its index when found; a name that
// split, merged or went raises `code` with "<what> <name> " and
// FEAT_outcome_text, so that a feature never takes one piece of a split
// face for the whole, nor reports success over what is no longer there.
int FEAT_resolve_found(const KN::NameTable& names, KN::EntityKind kind, const std::string& name, int code,
                       const char* what);
// What became of a name, for a failing feature's message: "is gone",
// "split into <n> pieces: <their names>", "merged into <name>" (the names
// of `pieces`, of what the name stands for now); "cannot be used" for a
// name that is still found.
std::string FEAT_outcome_text(KN::Outcome outcome, const std::vector<std::string>& pieces);
// The same from a lookup in a state's names.
std::string FEAT_outcome_text(const KN::NameTable& names, KN::EntityKind kind, const KN::Lookup& lookup);

// The data of a boolean of bodies (BOOLEAN): whether it was made keeping a
// copy of its target (a body of its own, of the target as it was) and
// keeping its tools (inputs of kind feature_input_kept_body).
struct FEAT_boolean_data : TRX::FeatureData {
    bool keep_target = false;
    bool keep_tool = false;
};

// The primitives' data: the defining point (corner, origin or centre) and
// two directions (block: X and Y; cylinder and cone: the axis in dir1).
struct FEAT_primitive_data : TRX::FeatureData {
    double point[3] = {0, 0, 0};
    double dir1[3] = {0, 0, 1};
    double dir2[3] = {0, 1, 0};
};
// The primitive data of a feature, or null for a feature of another kind.
const FEAT_primitive_data* FEAT_ask_primitive(const FEAT_record& f);
