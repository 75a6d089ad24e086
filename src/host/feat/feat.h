// The host's feature service: the feature history of each part and the
// solid bodies it builds.
//
// A part's features are objects of class FEATURE_RECORD (entity type 205),
// ordered by their time stamps.  Each records its type name ("BLOCK",
// "CYLINDER", "CONE", "SPHERE"), its boolean sign and target body, its
// defining points and directions (values), its sizes (expressions of the
// expression service, in the order its builder takes them), suppression and
// tolerance, the values it was last built with and the body it lives on.
// Bodies are objects of class SolidBody (type 70, subtype 0) holding their
// kernel body (KN::Body) and the persistent names of its faces, edges and
// vertices (KN::NameTable), which the replay carries through each step by
// the kernel's history; the topology service makes face and edge objects
// of them.
//
// The update replays the history of every part that is out of date (a
// feature's sizes changed, or the history was changed: a feature created,
// deleted, moved, its tolerance set, the current feature changed) and
// builds every body again through the kernel.  A feature that cannot be
// built raises its code: the caller's undo mark takes the model back.
// Everything is stored in objects and changed through OM_note_modify, so
// undo and the part file need nothing more.  See docs/host/feat.md,
// "Features and bodies".
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/kernel/bodies.h"
#include "host/kernel/topology.h"
#include "host/om/om.h"
#include "host/text/ustring.h"

constexpr int FEAT_feature_type = 205;
constexpr int FEAT_solid_type = 70;
constexpr int FEAT_body_subtype = 0;
constexpr int FEAT_solid_body_type = 5601;  // body type of a solid body
constexpr int FEAT_sheet_body_type = 5602;  // body type of a sheet body

// Host codes of the feature service; the host holds their texts.
constexpr int FEAT_ERR_no_object = 875008;          // the tag names no object
constexpr int FEAT_ERR_no_body_reference = 875027;  // the object has no body reference
constexpr int FEAT_ERR_not_a_feature = 875233;      // the object is not a feature
constexpr int FEAT_ERR_no_kernel_body = 875288;     // the object has no kernel body
constexpr int FEAT_ERR_bad_motion = 671252;         // the motion cannot be made
constexpr int FEAT_ERR_not_clockable = 671249;      // the instance cannot be clocked
constexpr int FEAT_ERR_not_clocked = 671250;        // the instance is not clocked
constexpr int FEAT_ERR_iset_not_clocked = 671251;   // the instance set is not clocked
constexpr int FEAT_ERR_bad_tolerance = 671253;      // a tolerance must be positive
constexpr int FEAT_ERR_bad_value = 671254;          // a coordinate text is not a number
constexpr int FEAT_ERR_bad_size = 671255;           // a size is zero or negative
constexpr int FEAT_ERR_bad_input = 671256;          // an input names a deleted object or one of another part
constexpr int FEAT_ERR_cycle = 671257;              // the change would make a feature depend on itself
constexpr int FEAT_ERR_reorder = 671258;            // the move would put a feature before its inputs
constexpr int FEAT_ERR_unknown_kind = 671259;       // a feature of a kind this host does not know

struct FeatureKind;  // feat_kinds.h

namespace TRX {

// What a user gave a face or an edge (its object name, its extras:
// attributes and the like), kept against the entity's persistent name so
// that it is stored with the body and given back on open.
struct EntityUserData {
    int kind = 0;  // KN::entity_face or KN::entity_edge
    std::string name;
    std::string object_name;
    std::map<std::string, std::string> extras;
};

// A body of a part.  `shape` is null while no active feature builds the
// body (its features lie past the current feature, or are suppressed).
// `names` names the entities of `shape` (empty for a body read from a file
// written before names were stored, until its first update).
class SolidBody : public OM::Object {
    TRX_OM_CLASS(SolidBody, OM::Object)
public:
    int EntityType() const override { return FEAT_solid_type; }
    int EntitySubtype() const override { return FEAT_body_subtype; }
    KN::Body shape;
    KN::NameTable names;
    // Raised each time the update gives the body new geometry; saved, so
    // that what was computed from a version (a drawing view's projection)
    // can tell it is out of date, in this session or a later one.
    uint64_t geometry_version = 1;
    // Read from the part file, until the topology service gives it to the
    // face and edge objects of those names.
    std::vector<EntityUserData> stored_user_data;
    // A body whose geometry its part file holds but the kernel refused to
    // read (damaged on disk, or written by another program): the part
    // opened without it.  The body has no shape and answers `code`; a save
    // writes `payload`, the body's record as the file held it, unchanged.
    // It holds only while the body has no new geometry (the version it was
    // read with): an update that builds the body again replaces it.
    struct Unread {
        int code = 0;
        std::string payload;
        uint64_t geometry_version = 0;
    };
    std::shared_ptr<const Unread> unread;
};

// The data of one kind of feature that is not common to every feature
// (a primitive's defining point and directions).  Immutable: an edit makes
// new data, so that undo snapshots of a record share it.
struct FeatureData {
    virtual ~FeatureData() = default;
};
using FeatureDataPtr = std::shared_ptr<const FeatureData>;

// Kinds of typed inputs.  Every input is stored by the persistent id of
// the object it names; face, edge and vertex references also by the
// persistent name of the entity in that body.
enum FeatureInputKind {
    feature_input_expression = 1,  // a size (held in `sizes`, in the builder's order)
    feature_input_target = 2,      // the body a boolean feature combines with (held in `body`)
    feature_input_tool_body = 3,   // a body the feature consumes (hidden while the feature is built)
    feature_input_kept_body = 4,   // a body the feature uses and keeps
    feature_input_feature = 5,     // another feature's output
    feature_input_curve = 6,       // a curve, or a profile (closed loop of curves in a frame)
    feature_input_datum = 7,       // a datum plane or axis
    feature_input_face = 8,        // a face of a body, by persistent name
    feature_input_edge = 9,
    feature_input_vertex = 10,
};
struct FeatureInput {
    int kind = 0;
    tag_t object = 0;       // the object (the body, for an entity reference)
    std::string entity;     // face, edge, vertex: the entity's persistent name
    uint64_t object_pid = 0;  // while loading
};

// What the update made of a feature.
enum FeatureStatus {
    feature_built = 0,     // built with the last update
    feature_failed = 1,    // could not be built: `status_code` says why
    feature_inactive = 2,  // not built: suppressed, past the current feature, an input not built,
                           // or a kind this build does not know (`status_code`)
};

// A body as the update leaves it after one feature: its kernel body and
// the names of its faces (edges and vertices are named when the update
// gives a body object its solid).
struct FeatureBodyState {
    KN::Body body;
    KN::NameTable names;
};
using FeatureBodyStatePtr = std::shared_ptr<const FeatureBodyState>;

// What the last build of a feature gave, kept in memory only (never stored,
// outside undo) and valid only for the same `key`: what the feature stores
// and the states of its inputs it was built from.  A feature built as part
// of a combined operation without a state of its own (`has_state` false)
// records the state of its target before the combined operation.
struct FeatureCache {
    std::string key;
    bool has_state = false;
    uint64_t input_id = 0;  // the id of the target's kernel body it was built on
    std::vector<FeatureBodyStatePtr> outputs;  // body, then `pieces`
    KN::Body tool;
    KN::NameTable tool_names;
    std::vector<tag_t> group;  // the last of a combined run: the members before it
    FeatureBodyStatePtr input;  // a kind that changes its target in place: the target it changed
};

class FEATURE_RECORD : public OM::Object {
    TRX_OM_CLASS(FEATURE_RECORD, OM::Object)
public:
    int EntityType() const override { return FEAT_feature_type; }
    // The host's type name of the feature.
    virtual std::string AskTypeName() const { return type; }

    std::string type;             // the registered kind (feat_kinds.h)
    int sign = 0;                 // 0 a body of its own, 1 unite, 2 subtract, 3 intersect
    tag_t body = 0;               // the body it makes (sign 0) or combines with (its target)
    std::vector<tag_t> pieces;    // further bodies it made when its result fell apart
    std::vector<tag_t> sizes;     // size expressions, in the builder's order
    std::vector<FeatureInput> inputs;  // its other typed inputs
    FeatureDataPtr data;          // its kind's own data
    // The kind's payload as read, kept whole for a kind (or a version of
    // it) this build does not know, so that saving writes it back as it was.
    std::string unread_data;
    int unread_version = 0;
    int time_stamp = 0;
    bool suppressed = false;
    bool has_tolerance = false;
    double tolerance = 0;
    int status = feature_built;
    int status_code = 0;
    std::string failure_message;  // why the last update could not build it ("" when it could)
    bool out_of_date = false;     // the last update stopped before it (or at it)
    std::vector<double> built;    // the size values it was last built with
    tag_t suppress_exp = 0;       // the expression controlling its suppression (1: not suppressed), or 0
    KN::Body tool;                // the tool body it last built
    FeatureCache cache;           // not stored; see FeatureCache
    // Session only, never stored: what the update last solved a curve kind
    // from at its place (its fingerprint there), valid for the feature of
    // tag `solved_for` alone (a copy of the record is another feature).
    std::string solved_from;
    tag_t solved_for = 0;
    // The registered kind of `type` as last found (FEAT_kind_of).
    mutable const ::FeatureKind* found_kind = nullptr;
    std::vector<uint64_t> size_pids;  // while loading
    uint64_t body_pid = 0;            // while loading
    std::vector<uint64_t> piece_pids; // while loading
    uint64_t suppress_exp_pid = 0;    // while loading
};

// One per part that has features: the part's current feature (0: the
// latest), whether its history changed since the last update, and the body
// that creations without a target of their own combine with.
class FeatureHistory : public OM::Object {
    TRX_OM_CLASS(FeatureHistory, OM::Object)
public:
    tag_t current = 0;
    tag_t target = 0;
    bool changed = false;
    uint64_t current_pid = 0;  // while loading
    uint64_t target_pid = 0;
    std::string stored_walk_state;  // while loading
};

}  // namespace TRX

using FEAT_record = TRX::FEATURE_RECORD;

// --- Primitive builders ---------------------------------------------------------
// Each creates the feature in the work part and applies it: the tool body is
// built and, for a sign other than 0, combined with the part's current
// target.  The texts are the expression texts of the sizes and the numbers
// of the points and directions.  The result is 0 and the new record, or a
// host code with nothing left in the part (the builder takes back what it
// began).  `record` is set only on success.
int pxcreblk1(int sign, const TRX::UString corner[3], const TRX::UString edges[3], FEAT_record** record);
int pxcrecyl1(int sign, const TRX::UString origin[3], const TRX::UString& height, const TRX::UString& diameter,
              const TRX::UString direction[3], FEAT_record** record);
int pxcrecone1(int sign, const TRX::UString origin[3], const TRX::UString& height, const TRX::UString diameters[2],
               const TRX::UString direction[3], FEAT_record** record);
int pxcresphere1(int sign, const TRX::UString centre[3], const TRX::UString& diameter, FEAT_record** record);

// A boolean feature of bodies in the work part: `target` combined by
// `sign` (1 unite, 2 subtract, 3 intersect) with the tool bodies, which it
// consumes: while the feature is built they have no kernel body of their
// own (hidden, not deleted; their features stay editable, and an edit of
// them reaches the boolean at the update).  Refused with 1105004 for
// another sign, FEAT_ERR_no_kernel_body for a target or tool that is not a
// built body of the work part, FEAT_ERR_bad_input for the target among the
// tools or a tool twice; the boolean's own code when it fails.  Nothing is
// left in the part after a failure.  `keep_tools`: the tools are kept (read,
// not consumed: they stay bodies of their own); `data`: the kind's data
// (FEAT_boolean_data), none by default.
int FEAT_create_boolean(int sign, tag_t target, const std::vector<tag_t>& tools, FEAT_record** record,
                        bool keep_tools = false, TRX::FeatureDataPtr data = nullptr);

// The type of a sewing of sheets: a feature whose target sheet is sewn
// with its tool sheets, which it consumes as a boolean of bodies does.
constexpr const char* FEAT_sew_type = "SEW";
// A sewing feature in the work part: the target sheet sewn with the tool
// sheets into one body (a solid when they close a shell), built by the
// update like a boolean of bodies (its faces named from the sheets' faces
// by their geometry: the kernel's sewing gives no history).  Refused as
// FEAT_create_boolean refuses; the kernel's code when the sheets do not
// sew.  Nothing is left in the part after a failure.  `tolerance`: the
// sewing tolerance as a size expression the feature owns (the sheets' edges
// meet where their gap is within its value); none sews within 1e-4.
int FEAT_create_sew(tag_t target, const std::vector<tag_t>& tools, FEAT_record** record,
                    const TRX::UString* tolerance = nullptr);

// The host's text of a coordinate: "%.15g" of the number.
TRX::UString percent_g(double value);

// A feature of a curve kind (feature_output_curve) in `part`, after the
// current feature, with its kind's data and inputs, whose output is the
// curve object `output` (made by the caller, deleted with the feature);
// solved at once (its failure raises).  The caller runs it under a mark.
FEAT_record* FEAT_create_curve_feature(tag_t part, const char* type, TRX::FeatureDataPtr data,
                                       const std::vector<TRX::FeatureInput>& inputs, tag_t output);
// The same with its size expressions (expressions of the part, in the
// kind's order), which the feature then uses.
FEAT_record* FEAT_create_curve_feature(tag_t part, const char* type, TRX::FeatureDataPtr data,
                                       const std::vector<TRX::FeatureInput>& inputs, tag_t output,
                                       const std::vector<tag_t>& sizes);
// A feature of a tool kind in the work part that the sign (1 to 3)
// combines with `target` (a built body of the part), after the current
// feature, with its kind's data, its sizes (expression texts, in the
// builder's order) and its other inputs; applied at once.  Runs under a
// mark of its own: returns 0, or the code of a failure with nothing made.
int FEAT_create_tool_feature(const char* type, int sign, tag_t target, TRX::FeatureDataPtr data,
                             const std::vector<TRX::UString>& sizes, const std::vector<TRX::FeatureInput>& inputs,
                             FEAT_record** record);
// The same record (no sizes), not applied: the caller's replay builds it
// (suppressed when asked: it stays idle).  The caller runs it under a mark
// and checks what its replay built.
FEAT_record* FEAT_add_tool_feature(const char* type, int sign, tag_t target, TRX::FeatureDataPtr data,
                                   const std::vector<TRX::FeatureInput>& inputs, bool suppressed);
// A feature of a tool kind in the work part with its kind's data, its
// sizes (expression texts, in the builder's order) and its other inputs,
// after the current feature, applied at once: sign 0 a body of its own,
// 1 to 3 combined with the part's target (the body set by
// BREF_set_current_target, else its latest built body).  Runs under a mark
// of its own: returns 0, or the code of a failure with nothing made.
int FEAT_create_signed_feature(const char* type, int sign, TRX::FeatureDataPtr data,
                               const std::vector<TRX::UString>& sizes, const std::vector<TRX::FeatureInput>& inputs,
                               FEAT_record** record);
// A feature of a body-making kind in `part` (sign 0: a body of its own),
// after the current feature, with its kind's data; built at once (its
// failure raises).  The caller runs it under a mark.  `body`: a body of the
// part that no feature builds yet, which the feature then builds (0: a new
// body).
FEAT_record* FEAT_create_body_feature(tag_t part, const char* type, TRX::FeatureDataPtr data, tag_t body = 0);
// Gives a feature new kind data; the next update builds it.
void FEAT_set_feature_data(FEAT_record* f, TRX::FeatureDataPtr data);
// Gives a feature the sizes of `texts`, slot by slot: a present size takes
// its text's formula (and its name, when the text names another), a slot
// past the present ones gets a new size as a creation makes it, and the
// present sizes past the texts go (with the feature's own expressions that
// nothing else uses).  A size whose text says what it holds already is not
// touched.  Raises the expression service's code; what changed before
// stays for the caller's mark to take back.
void FEAT_edit_sizes(FEAT_record* f, const std::vector<TRX::UString>& texts);
// Drops a feature's size expression: no longer used by it, and deleted
// when it is the feature's own and nothing else uses it.
void FEAT_drop_size(FEAT_record* f, tag_t exp);
// Gives a curve feature new data and inputs (checked as FEAT_set_inputs
// does) and solves it at once.
void FEAT_edit_curve_feature(FEAT_record* f, const char* type, TRX::FeatureDataPtr data,
                             const std::vector<TRX::FeatureInput>& inputs);

// --- Records and bodies ---------------------------------------------------------

tag_t CM_ask_eid_of_object(const TRX::OM::Object* record);
// The feature record of a tag, or null.
FEAT_record* CM_ask_object_of_eid(tag_t tag);
FEAT_record* zy_ask_feature_of_eid(tag_t tag);
// The kernel body of a body object (its kernel id), 0 when it has none.
uint64_t ES_solid_ask_brakken_tag(tag_t object);
// The body object of a kernel body, 0 when none.
tag_t zirira(uint64_t kernel_body);
// Makes the body of `kernel_body` the target of the part's next creation.
void BREF_set_current_target(tag_t part, uint64_t kernel_body);
// The current part (the work part); raises without one.
tag_t CM__ask_current_part_ptr();

// The kernel solid of a body object; raises FEAT_ERR_no_kernel_body.
KN::Body FEAT_ask_body_shape(tag_t body);
// The code of a body its part file holds but could not be read (see
// SolidBody::unread), else 0.
int FEAT_ask_body_unread(tag_t body);
const TRX::SolidBody::Unread* FEAT_body_unread(const TRX::SolidBody& body);
// The names of a body's entities: those stored with it, or, for a body no
// feature named (imported, or read from an older file), names by the
// kernel's order under the body's own persistent id ("B<pid>").
KN::NameTable FEAT_ask_body_names(const TRX::SolidBody& body);
// The name prefix of a feature's entities: "F<persistent id>".
std::string FEAT_name_prefix(const FEAT_record& f);
// The feature of a part named by a name prefix, or null.
FEAT_record* FEAT_ask_feature_of_prefix(tag_t part, const std::string& prefix);

// The features of a part in history order (time stamps ascending).
std::vector<FEAT_record*> FEAT_ask_features(tag_t part);
// The feature that makes a body (its sign-0 feature), or null.
FEAT_record* FEAT_ask_creator(tag_t body);
// Parents: the feature whose body this feature combines with; children:
// the features that combine with the body this feature made.
std::vector<tag_t> FEAT_ask_parents(const FEAT_record& f);
std::vector<tag_t> FEAT_ask_children(const FEAT_record& f);
// Names: the displayed name is "Type(n)" (n the time stamp) or the object's
// own name when it has one; the system name is always "TYPE(n)".
std::string FREC_ask_displayed_name(const FEAT_record& f);
std::string FREC_ask_displayed_legacy_name(const FEAT_record& f);
std::string FREC_ask_proper_legacy_name(const FEAT_record& f);
std::string FREC_ask_proper_name(const FEAT_record& f);
// True when the feature is active (not suppressed, not past the current
// feature) and so builds with the update.
bool FEAT_is_active(const FEAT_record& f);

// A feature not yet added to its body: one that does not build with the
// update (suppressed, or past the current feature).
bool FREC_is_not_added_yet(const FEAT_record& f);
// Control features stand for the features they control: an instance set
// controls its instances (its leading member, then its instance list), a
// feature set its members (in the set's order).  Nothing else controls.
bool CF_is_a_control_frec(const FEAT_record& f);
std::vector<FEAT_record*> CF_ask_controlled_frecs(const FEAT_record& f);
// The control feature of a feature: an instance's set, else the earliest
// feature set of its part that holds it; null when none.
FEAT_record* FREC_ask_control_frec(const FEAT_record& f);
bool FREC_is_a_controlled_frec(const FEAT_record& f);

// The part's current feature (the latest when none was set), null without
// features; making one current rolls the history to it.
FEAT_record* CM_part_get_current_feature(tag_t part);
int FREC_make_current_feature(FEAT_record* f);
// -1, 0 or 1 as the first record precedes, is or follows the second.
int FREC_sort_frecs(const FEAT_record* const* a, const FEAT_record* const* b);

// The feature's own modelling tolerance: `has` false and the part's default
// when it has none.
constexpr double FEAT_default_tolerance = 0.0254;
void MODL_ask_feat_tolerance(tag_t feature, bool* has, double* tolerance);
void MODL_set_feat_tolerance(tag_t feature, double tolerance);

// The size expressions of a feature, and the features that use an expression.
std::vector<tag_t> FREC_ask_all_exps_of_frec(const FEAT_record& f);
std::vector<tag_t> FEAT_ask_features_of_exp(tag_t exp);

// --- Changes --------------------------------------------------------------------

// Deletes the listed features, with the features and bodies that cannot
// live without them, then updates the parts they were in.
void ui_delete_feature(const std::vector<tag_t>& features, int* error);
// What a delete of features takes and changes.  A feature goes with them
// when it cannot stand without them: the body it combines with goes, or
// what it reads is gone (a feature it reads goes; a face, edge or vertex
// it reads is made of the faces of a feature that goes, or lies on a body
// that goes) and it is of a kind that needs every input it reads, or
// nothing it reads stays.  A kind that stands on any part of a list of
// features, edges or faces (FeatureKind::lose_inputs: mirror sets,
// feature sets, instance sets' masters, blends, chamfers) stays and loses
// the inputs that are gone.  A face or edge that a feature only cut into
// pieces is whole again: what reads a piece stays and reads the piece's
// name without that feature's marks.  A feature that reads only a
// measured expression stays (the expression becomes a plain value).
struct FEAT_delete_plan {
    // The listed tags first, in order (each once, a tag that is no feature
    // kept for the delete to refuse), then what goes with them, each once.
    std::vector<tag_t> taken;
    struct Trim {
        tag_t feature = 0;
        std::vector<size_t> gone;                             // inputs it loses (indices, ascending)
        std::vector<std::pair<size_t, std::string>> renamed;  // entity names without the marks of what goes
    };
    std::vector<Trim> trims;  // the features that stay and change
};
FEAT_delete_plan FEAT_plan_delete(const std::vector<tag_t>& features);
// A face, edge or vertex name of a body of `part` as it stands once the
// features it names that the part no longer has are gone: the marks of
// pieces they cut dropped (the piece is whole again); `*gone` true when
// the name is made of the faces of such a feature (the entity went with
// it for good).
std::string FEAT_name_after_deletes(tag_t part, const std::string& name, bool* gone);
// The plan's `taken`.
std::vector<tag_t> FEAT_ask_dependents(const std::vector<tag_t>& features);
// Carries a plan out: the trims, then ui_delete_feature of what it takes.
// A user's delete (`users`) of an instance whose set and master stay
// leaves its position empty for good (ISET_note_instance_deleted); a
// set's own layout drops instances without that.  Raises a host error, or sets
// `error` (FEAT_ERR_not_a_feature for a tag that is no feature), nothing
// changed.  The caller's mark takes a failure back.
void FEAT_delete_as_planned(const FEAT_delete_plan& plan, int* error, bool users = true);
// Drops the inputs at `gone` (indices, ascending) of the feature, noted
// for undo; the part is out of date.  For kinds' lose_inputs.
void FEAT_drop_inputs(FEAT_record& f, const std::vector<size_t>& gone);
// lose_inputs of a kind that reads one list of inputs of `kind` (feature
// inputs, edges) beside others it needs: stands while every input that is
// gone is of the list and one of the list stays.
bool FEAT_lose_listed_inputs(FEAT_record& f, const std::vector<size_t>& gone, bool apply, int kind);
// A rigid motion as a 4x4 matrix (row-major; translation in the last
// column): kind 0 a translation by data[0..2]; kind 1 a rotation of
// data[6] degrees about the axis through data[0..2] along data[3..5];
// kind 2 the 3x4 matrix of data (rows of the rotation, then the
// translation of each row in data[3], data[7], data[11]).
void make_motion_matrix(int kind, const double data[12], double matrix[16], int* error);
// Moves a primitive's defining points and directions by the matrix.
void FEAT_transform_defining_points(FEAT_record* f, const double matrix[16]);
// The host's move: the features are moved and logged for the next update.
void ui_move_feature(const std::vector<tag_t>& features, int kind, const double data[12], int* error);
// Marks the history of the feature's part changed, for the next update.
void UPDATE_log_object_to_update(FEAT_record* f);

// --- Graph, status, suppression, reorder ------------------------------------------

// The typed inputs of a feature: its sizes, its target, then its other
// inputs, each by kind.
std::vector<TRX::FeatureInput> FEAT_ask_inputs(const FEAT_record& f);
// Replaces a feature's other inputs (not its sizes or target), checked:
// FEAT_ERR_bad_input for an object that is deleted or of another part,
// FEAT_ERR_cycle when the feature would depend on itself; nothing changes
// then.  Marks the history changed.
void FEAT_set_inputs(FEAT_record* f, const std::vector<TRX::FeatureInput>& inputs);
// The features that `f` would depend on with these inputs: the makers of
// its target and of the bodies it reads, the features it names.
std::vector<tag_t> FEAT_ask_parents_of_inputs(const FEAT_record& f, const std::vector<TRX::FeatureInput>& inputs);

// What the update does with a feature that fails: the host value of the
// update manager's default option (UPDATE_set_def_edu_option, see
// host/feat/update_report.h for the table).  The default raises its code
// and the caller's mark takes the model back; FEAT_update_fail_continue
// goes on past it, with the failure on the feature (its status) and the
// features that need it inactive.  Process-wide, reset to 0.
constexpr int FEAT_update_fail_undo = 0;
constexpr int FEAT_update_fail_continue = 0x8000;
void FEAT_set_update_fail_option(int option);
int FEAT_ask_update_fail_option();
// The features of a part that failed at the last update.
std::vector<FEAT_record*> FEAT_ask_update_failures(tag_t part);
// Features built (tools made) by updates and creations since load, for the
// tests and benchmarks of the incremental update.
long FEAT_ask_build_count();
// What the update keeps in memory between updates beside the features'
// results (the bases of combined runs, mirror images, curve solves, the
// state before each part's last body feature), for the tests: a part that
// closes takes its entries with it.
size_t FEAT_ask_kept_walk_entries();

// Suppression, as the interface's suppression exports call it: every
// feature of the list that can be suppressed is (each once), and the parts
// it is in are updated; features that need a suppressed one become
// inactive, not failed.  The error is 0 or the update's code.
bool FMA_can_be_suppressed(const FEAT_record* f);
void SUP_suppress_feature_list(const std::vector<FEAT_record*>& features, void* unused, int* error);
// Unsuppresses the listed features and updates; `restored` (may be null)
// receives the features that are active again.
void SUP_unsuppress_feature_list(const std::vector<FEAT_record*>& features, std::vector<FEAT_record*>* restored,
                                 int* error);
bool SUP_ask_suppress_frec(const FEAT_record* f);
// Moves the listed features (in list order) before (method 1) or after
// (method 2) the reference feature, keeping the others' order; time stamps
// are the new order.  Refused with FEAT_ERR_reorder, nothing changed, when
// a feature would come before one of its inputs (or after one that needs
// it); FEAT_ERR_not_a_feature for a bad reference or list entry; 1105005
// for another method.  Marks the history changed; the caller updates.
void reorder_feature(FEAT_record* reference, const std::vector<FEAT_record*>& features, int method, int update,
                     int* error, bool quiet);

// Brings every loaded part's bodies up to date (the update's modelling step).
void FEAT_update_all();
// The same step for one part alone (the other loaded parts stay as they
// are): 0, or the code of the first feature that failed under an update
// option that goes on (which the update report keeps as its status); a
// failure under an option that raises is raised.
int FEAT_update_part(tag_t part);
// Replays one part's history now, whether or not it is out of date.
void FEAT_rebuild_part(tag_t part);
// The solid of `body` as its part's history builds it with some sizes given
// other values (expression -> value): the part's walk, building only, every
// kind as the update builds it (modify kinds included).  Nothing in the
// part changes.  Raises a failure of the kernel.
KN::Body FEAT_build_body_with_values(tag_t body, const std::map<tag_t, double>& values);
// The same with some bodies the history builds given other solids (body ->
// solid, in the part's coordinates) in their place.
KN::Body FEAT_build_body_with(tag_t body, const std::map<tag_t, double>& values,
                              const std::map<tag_t, KN::Body>& bodies);
// The objects a feature's typed inputs name in the state the feature
// reads, one per input in order: a face or edge by its name in its body as
// the history builds it just before the feature (the edge a blend or
// chamfer consumed is still its edge there; the object answers nothing
// while its name is not in the body now), 0 when the name is not there
// (gone, split or merged; or the history does not build up to it); any
// other input its object.  Walks the history (building only, reusing
// kept results) only when some name is not in its body now.
std::vector<tag_t> FEAT_objects_read_by(const FEAT_record& f);
