// The host's tolerancing layer: tolerance features (a set of faces of a
// solid tolerated as one feature), their datum reference frames, datums,
// tolerances and feature control frames, the instances that show them in
// views, each part's tolerance model and the process-wide settings.
//
// Every object is a part object of the layer's base class
// (TRX::TOL_FEAT_base) with a versioned payload, changed only after
// OM_note_modify, so undo and reopen bring it back.  A feature holds its
// faces as lasting references of the annotation layer (ANN_object_ref): a
// face found, split (all its pieces), merged (the face it went into) or
// gone.  The update's stage "tolerancing" (after the model replay, before
// the annotation stage) takes the features whose bodies changed: each
// measures its size again, and one whose faces are gone follows the
// annotation layer's retention switch (kept, retained, or deleted).
// docs/host/tol.md describes the layer.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/annot/annot.h"
#include "host/om/om.h"

// Entity types of the layer.
constexpr int TOL_instance_type = 248;
constexpr int TOL_feature_type = 251;
constexpr int TOL_fcf_type = 254;
constexpr int TOL_subtype_table_instance = 11;

// Codes of the layer (the host's texts: docs/host/tol.md).
constexpr int TOL_ERR_not_feature = 1830002;
constexpr int TOL_ERR_not_instance = 1830004;
constexpr int TOL_ERR_not_fcf = 1830005;
constexpr int TOL_ERR_bad_face = 1830006;         // "Bad face tag in list!"
constexpr int TOL_ERR_bad_feature_type = 1830008;
constexpr int TOL_ERR_datum_label_object = 1830023;
constexpr int TOL_ERR_not_coaxial = 1830064;
constexpr int TOL_ERR_in_update = 1830065;
constexpr int TOL_ERR_attribute_count = 1830082;
constexpr int TOL_ERR_face_gone = 1830083;        // a face of a live feature no longer resolves

// Host feature types (the public numbering is the same: 0 to 32).
constexpr int TOL_FEAT_max_feature_type = 32;
constexpr int TOL_FEAT_plane = 1;
constexpr int TOL_FEAT_hole = 3;
constexpr int TOL_FEAT_shaft = 4;
constexpr int TOL_FEAT_slot = 5;
constexpr int TOL_FEAT_tab = 6;
constexpr int TOL_FEAT_stepped_shaft = 20;
constexpr int TOL_FEAT_stepped_hole = 21;
constexpr int TOL_FEAT_thread = 25;
constexpr int TOL_FEAT_gear = 28;
constexpr int TOL_FEAT_spline = 29;
constexpr int TOL_FEAT_major_diameter = 30;
constexpr int TOL_FEAT_minor_diameter = 31;
constexpr int TOL_FEAT_pitch_diameter = 32;
// Reference identifier of the faces of a feature's second wall.
constexpr int TOL_FEAT_WALL_TWO = 3;
// The update's stage of the layer: after the model replay (0), before the
// drawing views (100) and the annotation stage (200).
constexpr int TOL_FEAT_update_stage_order = 50;

// --- The layer's plain records (what features and frames hold, what the
// interface converts) -------------------------------------------------------

// A modelling rule of a feature: rules of type 1 and 4 name the modelling
// features the tolerance feature stands on (their parameter and an
// occurrence or linked feature); type 2 is the plain rule of given faces.
struct TOL_FEAT_rule_s {
    int type = 2;
    std::vector<tag_t> features;
    int parameter = 0;
    tag_t occurrence = 0;
};
// A tolerance value, kept in both unit systems.
struct TOL_FEAT_value_s {
    bool constant = true;  // no expression
    tag_t inch_expression = 0;
    double inch_value = 0;
    int inch_decimals = 0;
    tag_t mm_expression = 0;
    double mm_value = 0;
    int mm_decimals = 0;
};

// The expression entry of a zone: kind 0 per unit length (one value and
// an optional second), kind 1 per unit area (two values and an optional
// third).
struct TOL_FEAT_expr_entry_s {
    int kind = 0;
    TOL_FEAT_value_s first, second;  // kind 1: both; kind 0: first only
    bool has_extra = false;
    TOL_FEAT_value_s extra;
};

// The tolerance zone of one frame of a feature control frame.
struct TOL_FEAT_zone_s {
    TOL_FEAT_value_s value;
    TOL_FEAT_value_s second_value;
    int zone_flag = 0;
    int material_modifier = 0;  // host material modifier (16, 17, 18, 22 or 0)
    bool modifier3 = false;     // the modifier-3 flag
    int zone_shape = 0;         // first zone-shape field (6 to 9)
    int zone_shape2 = 0;        // second zone-shape field (0, 23, 24)
    bool flag0 = false, flag4 = false;
    bool has_kind3 = false;
    TOL_FEAT_value_s kind3;
    int kind3_word = 0;
    bool has_kind6 = false;
    bool kind6_flag = false;  // second zone-shape field 23 or 24
    TOL_FEAT_value_s kind6;
    bool has_entry = false;
    TOL_FEAT_expr_entry_s entry;
    // Profile data (profile characteristics only): the profile type 0 to 3
    // and, for type 3, the disposition value.
    int profile_type = 0;
    bool disposition_constant = true;
    TOL_FEAT_value_s disposition;
};

// Appended text of a tolerance: four positions, each a list of texts.
struct TOL_FEAT_appended_text_s {
    std::vector<std::string> texts[4];
};

// One frame of a feature control frame: its zone and its datum reference
// frame (0 for none).
struct TOL_FEAT_fcf_frame_s {
    TOL_FEAT_zone_s zone;
    tag_t frame = 0;
};
// The data of a feature control frame: a host characteristic, the frame
// and, when composite, the composite frame; the frame's host keywords.
struct TOL_FEAT_fcf_data_s {
    int characteristic = 0;
    TOL_FEAT_fcf_frame_s frame;
    bool composite = false;
    TOL_FEAT_fcf_frame_s composite_frame;
    std::vector<int> keywords;
    TOL_FEAT_appended_text_s appended;
};

// How a region is drawn: the layer's region settings (TOL_FEAT_settings_s)
// as they were when the region was defined.
struct TOL_FEAT_region_drawing_s {
    double thickness = 0;
    bool crosshatch = false;
    double crosshatch_angle = 0;
    double crosshatch_distance = 0;
};

// A geometric definition: kind, a definition value, a value, and for kind 3
// a value of its own; two more fields the layer fills itself, and a
// region's drawing (TOL_FEAT_set_region_bk_xhatch; zero for other kinds).
struct TOL_FEAT_geometric_def_s {
    int kind = 0;
    int definition = 0;
    int kind3 = 0;
    double value = 0;
    int reserved[2] = {0, 0};
    TOL_FEAT_region_drawing_s drawing;
};

// A thread: unit 0 reads the two numbers and texts, unit 1 the last number.
struct TOL_FEAT_thread_s {
    int unit0_number1 = 0;
    std::string unit0_text1;
    int unit0_number2 = 0;
    std::string unit0_text2;
    int unit1_number = 0;
};
// The values of a size-like tolerance: two values and a host format.
struct TOL_FEAT_size_values_s {
    TOL_FEAT_value_s values[2];
    int format = 0;
    bool flags[2] = {false, false};
    int word = 0;
};
// A size-like tolerance (size, limits and fits, depth, thread, directed
// dimension): its size value type, values, the count of values that count
// (3 one, 4 two), decimal places in each unit system, appended text,
// keywords and a thread.
struct TOL_FEAT_size_s {
    int size_value_type = 0;
    TOL_FEAT_size_values_s block;
    int value_count_kind = 0;
    int inch_decimals = 0, mm_decimals = 0;
    TOL_FEAT_appended_text_s appended;
    std::vector<int> keywords;
    bool has_thread = false;
    TOL_FEAT_thread_s thread;
};
// The designation of a limits-and-fits tolerance: the metric (ISO) and
// inch (ANSI) designations with their numbers, and the display type.
struct TOL_FEAT_lim_fits_s {
    std::string metric, inch;
    int inch_number = 0, metric_number = 0;
    int display_type = 0;
};
// A dimension specification: a directed dimension's kind (0 or 1; -1 as
// initialised; a size specification of kind 5 is a wall thickness), its
// faces with their reference identifiers, its geometric definition, its
// tolerance and, for limits and fits, the designation.
struct TOL_FEAT_dimension_spec_s {
    int dimension_type = 0;  // 2 or 10 size, 7 depth, 8 limits and fits, 9 thread
    int kind = -1;
    int word = 0;
    std::vector<tag_t> faces;
    std::vector<int> ref_ids;
    TOL_FEAT_geometric_def_s geometry;
    bool has_tolerance = false;
    TOL_FEAT_size_s tolerance;
    bool has_fits = false;
    TOL_FEAT_lim_fits_s fits;
};

namespace TRX {

// What every object of the layer is.
class TOL_FEAT_base : public OM::Object {
    TRX_OM_CLASS(TOL_FEAT_base, OM::Object)
public:
    bool retained = false;  // outlived its faces (kept by the retention switch)
};

// A tolerance feature.
class TOL_FEAT_feature : public TOL_FEAT_base {
    TRX_OM_CLASS(TOL_FEAT_feature, TOL_FEAT_base)
public:
    int EntityType() const override { return TOL_feature_type; }
    int feature_type = 0;
    int pattern_type = 0;
    std::string first_text, second_text;  // the description
    std::vector<ANN_object_ref> faces;
    std::vector<int> ref_ids;       // one per face: 0, or TOL_FEAT_WALL_TWO
    std::vector<int> face_indexes;  // one per face: its index in the part's tolerance model
    std::vector<int> keywords;      // host keywords
    int geo_kind = 0, geo_definition = 0, geo_kind3 = 0;
    double geo_value = 0;
    TOL_FEAT_region_drawing_s geo_drawing;  // a region's drawing (kind 3)
    std::vector<tag_t> product_attributes;
    tag_t complex = 0;  // the complex feature of a spline or gear sub-feature
    double size = 0;    // the last size measured (features of size)
    std::vector<TOL_FEAT_rule_s> rules;  // modelling rules (types 1 and 4 name modelling features)
    int tol_index = 0;                   // its tolerance index (0: none)
    bool has_size_spec = false;          // its size specification (payload version 4)
    TOL_FEAT_dimension_spec_s size_spec;
    std::vector<uint64_t> size_pids;       // while loading: the size values' expressions
    TOL_FEAT_dimension_spec_s depth_spec;  // its depth specification (payload version 5)
    bool has_directed = false;             // its directed dimension (payload version 5): the
    TOL_FEAT_dimension_spec_s directed;    // specification without its faces, which are
    std::vector<ANN_object_ref> directed_faces;  // held by name
    std::vector<tag_t> linked;             // the features linked to it (payload version 6)
    std::vector<uint64_t> linked_pids;     // while loading
    std::vector<uint64_t> attribute_pids;  // while loading
    std::vector<std::vector<uint64_t>> rule_pids;  // while loading: each rule's features, then its occurrence
    uint64_t complex_pid = 0;              // while loading
};

// One datum reference of a frame: the datum, its host material modifiers
// and a tag carried unchanged.
struct TOL_FEAT_datum_ref_s {
    tag_t datum = 0;
    std::vector<int> modifiers;
    tag_t datum_object = 0;
};
// The data of a datum reference frame: two texts and up to three datum
// references (primary, secondary, tertiary; a missing one has no datum).
struct TOL_FEAT_frame_data_s {
    std::string first_text, second_text;
    bool has_first_text = false, has_second_text = false;
    TOL_FEAT_datum_ref_s refs[3];
};

// A single datum reference frame.
class TOL_FEAT_drf_single : public TOL_FEAT_base {
    TRX_OM_CLASS(TOL_FEAT_drf_single, TOL_FEAT_base)
public:
    TOL_FEAT_frame_data_s data;
    uint64_t datum_pids[3] = {0, 0, 0};  // while loading
    uint64_t object_pids[3] = {0, 0, 0};
};
// A composite datum reference frame: a tier on a base frame that takes the
// base's first `precedence` datum references (0 to 3).
class TOL_FEAT_drf_composite : public TOL_FEAT_drf_single {
    TRX_OM_CLASS(TOL_FEAT_drf_composite, TOL_FEAT_drf_single)
public:
    tag_t base = 0;
    int precedence = 0;
    uint64_t base_pid = 0;  // while loading
};
// A datum: kind 3 an identifier (a label), 4 a multiple datum (its member
// datums); the datum-target kinds are the others.  It belongs to a
// tolerance feature (0 for none); the feature is a datum while it owns one.
class TOL_FEAT_datum : public TOL_FEAT_base {
    TRX_OM_CLASS(TOL_FEAT_datum, TOL_FEAT_base)
public:
    int kind = 0;  // 0 to 8
    tag_t feature = 0;
    std::string label;
    int ident_value = 0;
    std::vector<tag_t> members;  // a multiple datum's datums, in order
    int multiple_value = 0;
    std::vector<int> keywords;   // host datum keywords (4, 17, 18, 19)
    uint64_t feature_pid = 0;             // while loading
    std::vector<uint64_t> member_pids;    // while loading
};
// A tolerance of a feature; the feature control frame is one of them.
class TOL_FEAT_tolerance : public TOL_FEAT_base {
    TRX_OM_CLASS(TOL_FEAT_tolerance, TOL_FEAT_base)
};
class FCF : public TOL_FEAT_tolerance {
    TRX_OM_CLASS(FCF, TOL_FEAT_tolerance)
public:
    int EntityType() const override { return TOL_fcf_type; }
    tag_t feature = 0;  // the tolerance feature it belongs to
    TOL_FEAT_fcf_data_s data;
    int tol_index = 0;  // its tolerance index
    uint64_t feature_pid = 0, frame_pids[2] = {0, 0};  // while loading
    std::vector<uint64_t> expression_pids;              // while loading
};

// An instance: a tolerance, datum label or table of a feature shown in a
// view, owning the annotation that shows it (a dimension, a GD&T symbol, a
// label or a note).
class TOL_FEAT_instance : public TOL_FEAT_base {
    TRX_OM_CLASS(TOL_FEAT_instance, TOL_FEAT_base)
public:
    int EntityType() const override { return TOL_instance_type; }
    int EntitySubtype() const override { return kind == TOL_subtype_table_instance ? TOL_subtype_table_instance : 0; }
    int kind = 0;  // 0 tolerance, 1 identifier, 2 target, 11 table
    tag_t feature = 0;
    tag_t annotation = 0;   // what shows it
    tag_t view = 0;
    double origin[3] = {0, 0, 0};
    int association = 0;    // identifier instances: the host association type
    uint64_t feature_pid = 0, annotation_pid = 0, view_pid = 0;  // while loading
};
class TOL_FEAT_table_instance : public TOL_FEAT_instance {
    TRX_OM_CLASS(TOL_FEAT_table_instance, TOL_FEAT_instance)
};
class TOL_FEAT_ident_instance : public TOL_FEAT_instance {
    TRX_OM_CLASS(TOL_FEAT_ident_instance, TOL_FEAT_instance)
};
class TOL_FEAT_target_instance : public TOL_FEAT_instance {
    TRX_OM_CLASS(TOL_FEAT_target_instance, TOL_FEAT_instance)
};

// A part's tolerance model (furniture: made with the part, never a change
// of it): the keywords it accepts, its callout rules and its counters.
class TOL_FEAT_model : public OM::Object {
    TRX_OM_CLASS(TOL_FEAT_model, OM::Object)
public:
    int next_face_index = 1;
    int callout_rules = 0;
    int next_tol_index = 1;  // tolerance indexes: features and frames in creation order
    // The keyword table's changes: texts given to keywords (by host
    // identifier) and the user keywords (identifiers from 21 on).
    std::map<int, std::string> keyword_texts;
    struct UserKeyword {
        int id = 0;
        std::string name, text;
    };
    std::vector<UserKeyword> user_keywords;
};

}  // namespace TRX

using TRX::TOL_FEAT_datum_ref_s;
using TRX::TOL_FEAT_frame_data_s;

namespace PART_STORE {
class Writer;
class Reader;
}  // namespace PART_STORE
// A tolerance value in an object's payload, as the layer's objects keep
// it: its expressions by reference (read back as persistent ids into
// `pids`, in the order written, for the object's resolve step).
void TOL_FEAT_put_value(PART_STORE::Writer& out, const TOL_FEAT_value_s& v);
TOL_FEAT_value_s TOL_FEAT_get_value(PART_STORE::Reader& in, std::vector<uint64_t>* pids);

// Makes the layer ready for a part (once; again harmlessly): the part's
// model is furniture made with the part, so this never marks the part
// modified.  A null part is ignored.
void TOL_FEAT_ensure_initialized(tag_t part);
bool TOL_FEAT_is_initialized(tag_t part);

// Class tests on a tag (false for a dead tag or another class).
bool TOL_FEAT_is_tolerance_feature(tag_t tag);
bool TOL_FEAT_is_datum_reference_frame(tag_t tag);
bool FCF_is_fcf(tag_t tag);
bool TOL_FEAT_is_instance(tag_t tag);
// The feature of a tag; raises TOL_ERR_not_feature for anything else.
TRX::TOL_FEAT_feature* TOL_FEAT_of_tag(tag_t tag);

// What a feature is made of.
struct TOL_FEAT_spec_s {
    int feature_type = 0;
    int pattern_type = 0;
    std::string first_text, second_text;
    std::vector<tag_t> faces;
    std::vector<int> ref_ids;  // empty: 0 for every face
    std::vector<int> keywords;
    int geo_kind = 0, geo_definition = 0, geo_kind3 = 0;
    double geo_value = 0;
    std::vector<tag_t> product_attributes;
    std::vector<TOL_FEAT_rule_s> rules;  // modelling rules
};
// A feature of `part`.  Each face must be a face of the part
// (TOL_ERR_bad_face), the feature type 0 to 32 (TOL_ERR_bad_feature_type),
// the faces of a stepped shaft or hole coaxial cylinders (TOL_ERR_not_coaxial);
// nothing is made on a refusal.  Faces get their index in the part's model
// when a feature first names them.  The size is measured at once.
tag_t TOL_FEAT_create(tag_t part, const TOL_FEAT_spec_s& spec);
// A spline or gear (feature type 28 or 29) from one product attribute of a
// gear or spline class (else TOL_ERR_attribute_count): the complex feature
// and its major, minor and pitch sub-features (types 30, 31, 32), in that
// order; the sizes from the attribute: pitch m z, major m (z + 2), minor
// m (z - 2.5) (m the module, z the number of teeth).
std::vector<tag_t> TOL_FEAT_SPLINE_GEAR_create(tag_t part, const TOL_FEAT_spec_s& spec, tag_t attribute);
bool TOL_FEAT_SPLINE_GEAR_is_complex_feature(tag_t feature);
bool TOL_FEAT_SPLINE_GEAR_is_complex_sub_feature(tag_t feature);
// A feature's data, its faces resolved (a retained feature: none; a face of
// a live one that no longer resolves: TOL_ERR_face_gone).
TOL_FEAT_spec_s TOL_FEAT_ask_spec(tag_t feature);
std::vector<tag_t> TOL_FEAT_ask_faces(tag_t feature);
// New faces (checked as at creation; a stepped feature's must be coaxial).
void TOL_FEAT_set_faces(tag_t feature, const std::vector<tag_t>& faces);
void TOL_FEAT_set_description(tag_t feature, const std::string& first, const std::string& second);
// Whether the faces of a stepped shaft or hole are coaxial cylinders.
bool TOL_FEAT_stepped_shaft_hole_check_faces_for_edit(tag_t feature, const std::vector<tag_t>& faces);
// Features of size: holes, shafts, slots, tabs, stepped features, threads,
// splines and gears with their diameters.
bool TOL_FEAT_is_feature_of_size(tag_t feature);
bool TOL_FEAT_is_size_type(int feature_type);
// The feature's size measured on its faces now: a cylinder's diameter (the
// largest of a stepped feature's), the distance of two parallel planes, a
// spline or gear diameter from its attribute; 0 for a feature without size.
double TOL_FEAT_measure_size(tag_t feature);
// The size last measured (the update keeps it).
double TOL_FEAT_ask_size(tag_t feature);
// The features of `part` that name one of the faces (alive, tag order).
std::vector<tag_t> TOL_FEAT_ask_features_of_faces(const std::vector<tag_t>& faces);
// The feature an object of the layer belongs to (an instance's, the
// feature itself); 0 for none.
tag_t TOL_FEAT_ask_feature_of_object(tag_t object);
bool TOL_FEAT_ask_retained(tag_t object);
// The face index of a face in its part's model (-1 when no feature named
// it), and the face of an index (0 for none).
int TOL_FEAT_ask_face_index(tag_t face);
tag_t TOL_FEAT_ask_face_from_index(tag_t part, int index);
// The instances of a feature (alive, tag order).
std::vector<tag_t> TOL_FEAT_ask_instances(tag_t feature);

// --- Modelling-based features and feature control frames ----------------------------
// The faces of a form feature that a modelling parameter drives, by the
// labels of the faces it made: parameters 1, 3 and 6 to 9 its walls or
// sides, 4 its floor or tip, 5 its counterbore wall; none for another
// parameter or object.
std::vector<tag_t> TOL_FEAT_faces_of_modl_param(tag_t modelling_feature, int parameter);
// What a spec describes, made: with a modelling rule (type 1 or 4), one
// feature per modelling feature of the rule, on the faces its parameter
// drives (1830064 when it drives none; nothing is made then), each keeping
// its rule; else one feature of the spec's faces.  The features, in order.
std::vector<tag_t> TOL_FEAT_infer_and_create(tag_t part, const TOL_FEAT_spec_s& spec);
// A feature takes the spec's modelling rule anew, and the faces its
// parameter drives on all the rule's modelling features (1830064 for none).
void TOL_FEAT_infer_and_edit(tag_t feature, const TOL_FEAT_spec_s& spec);
// A feature control frame of the feature, holding the data.
tag_t TOL_FEAT_add_fcf(tag_t feature, const TOL_FEAT_fcf_data_s& data);
// A copy of a feature control frame's data (1830005 for another tag).
TOL_FEAT_fcf_data_s FCF_ask_data(tag_t fcf);
// The feature control frames of a feature (alive, tag order).
std::vector<tag_t> TOL_FEAT_ask_fcfs(tag_t feature);

// --- Datum reference frames --------------------------------------------------------
constexpr int TOL_ERR_bad_frame = 1830069;  // a datum reference names no datum
// 0 when the frame data can be made: each present reference names a datum
// (the quick form: no reference carries a datum object); the code otherwise.
int TOL_FEAT_validate_frame_quick_create(const TOL_FEAT_frame_data_s& data);
int TOL_FEAT_validate_frame_create(const TOL_FEAT_frame_data_s& data);
tag_t TOL_FEAT_quick_create_drf_single(tag_t part, const TOL_FEAT_frame_data_s& data);
tag_t TOL_FEAT_create_drf_single(tag_t part, const TOL_FEAT_frame_data_s& data);
// A frame's data; a composite frame's are its base's first `precedence`
// references.  1830069 for a tag that names no frame.
TOL_FEAT_frame_data_s TOL_FEAT_ask_frame_data(tag_t frame);
// The same, made through the conversion path (validated as by
// TOL_FEAT_validate_frame_create; 1830069 and nothing made otherwise).
tag_t TOL_FEAT_convert_create_drf_single(tag_t part, const TOL_FEAT_frame_data_s& data);
// A composite frame on `base` (a frame, else 1830069) with a precedence of
// 0 to 3, in the base's part.  `owner` (a part or the base frame) is not read.
tag_t TOL_FEAT_create_drf_composite(tag_t owner, tag_t base, int precedence);
// New data for a single frame (validated; 1830069 and nothing changed otherwise).
void TOL_FEAT_set_frame_data(tag_t frame, const TOL_FEAT_frame_data_s& data);
// A single frame of the part with the same data (texts, datums, modifiers,
// carried objects); 0 for none.
tag_t TOL_FEAT_ask_matching_frame(tag_t part, const TOL_FEAT_frame_data_s& data);

// --- Upgrade of legacy drafting objects -------------------------------------------
// Makes (`*feature` 0) or extends a feature of `feature_type` from a legacy
// object: a dimension (type 26) gives the cylindrical faces next to the
// edges it measures, and becomes the feature's size instance; a GD&T symbol
// (type 25, subtype 4) gives no faces.  0, or 1830020 for another object
// (nothing changed).
int TOL_FEAT_upgrade_create(tag_t object, int feature_type, tag_t* feature);

// --- Instances ----------------------------------------------------------------------
// Whether an instance of a tolerance feature owns the annotation (a size
// instance's dimension, an upgraded legacy dimension).  Raises
// ANN_ERR_not_an_annotation for a tag that names no annotation.
bool TOL_FEAT_is_owned_by_tf(tag_t annotation);
// A size instance: a dimension (a hole dimension on a hole's circular edge,
// else a diameter dimension) through the annotation layer's factory, owned by
// the instance and following the feature's faces.  A table instance: a note
// listing the feature's tolerances, one row each.  `view` may be 0.
tag_t TOL_FEAT_create_size_instance(tag_t feature, tag_t view, tag_t edge, const double origin[3]);
tag_t TOL_FEAT_create_table_instance(tag_t feature, tag_t view, const double origin[3]);
// A datum label: a note of the feature's label text (its description's
// first text) at the origin, following the edge, which must be a linear or
// circular edge (TOL_ERR_datum_label_object otherwise, nothing made).
tag_t TOL_FEAT_create_datum_label_instance(tag_t feature, tag_t view, tag_t edge, const double origin[3]);
// The host edge type of an edge: 3001 linear, 3002 circular, 3003 any
// other curve; 0 for an object that is not an edge.
int PX_edge_ask_type(tag_t edge);
// The rows of a feature's table (its description when the feature
// information is shown, then the size as "<diameter>%.3f").
std::vector<std::string> TOL_FEAT_ask_table_rows(tag_t feature);

// --- The update ------------------------------------------------------------------------
// The stage's body: the features logged since the last one (their bodies
// changed, or they were edited) measure their size again, or are retained
// or deleted when their faces are gone.
void TOL_FEAT_update_logged();
std::vector<tag_t> TOL_FEAT_ask_logged();

// --- Process-wide settings ---------------------------------------------------------
// Defaults (docs/host/tol.md): standard 0, feature information shown
// false, index display 0, region 0, edge selection 0, load for update
// false, unrestricted transfer false.  The host reset restores them.
struct TOL_FEAT_settings_s {
    int standard = 0;
    bool show_feature_information = false;
    int index_display = 0;
    int region = 0;
    int edge_selection = 0;
    // How regions are drawn: thickness (part units), crosshatch on or off,
    // its angle (degrees) and distance (part units).
    double region_thickness = 1.0;
    bool region_xhatch = false;
    double region_xhatch_angle = 45.0;
    double region_xhatch_distance = 3.0;
    bool load_for_update = false;
    bool unrestricted_transfer = false;
};
const TOL_FEAT_settings_s& TOL_FEAT_ask_settings();
void TOL_FEAT_set_settings(const TOL_FEAT_settings_s& settings);
// Unrestricted transfer: while it is allowed, the annotation that shows
// tolerancing objects crosses with drawings exported into another part
// (DMV_export_drawings); otherwise it stays behind.
bool TOL_FEAT_ask_allow_unrestricted_xfer();
void TOL_FEAT_set_allow_unrestricted_xfer(bool allow);
int TOL_FEAT_ask_gdt_standard();
void TOL_FEAT_set_gdt_standard(int standard);
bool TOL_FEAT_ask_show_feat_info(tag_t part);
void TOL_FEAT_set_show_feat_info(bool show);
// Every instance of every loaded part shows the setting now.
void TOL_FEAT_update_instances();
int TOL_FEAT_ask_index_display();
void TOL_FEAT_set_index_display(int index_display);
// Whether the part was written by release 18 of the host (its store's
// "release" header item reads "V18" or "18" and after up to the next dot).
bool TOL_FEAT_has_v18_qrm_proj_release(tag_t part);

// --- Host tolerancing records -------------------------------------------------------
// The layer's own form of what the interface converts: plain values, built
// for one call and dropped with it.

// The work part's unit system as the layer numbers it: 1 inches, 2 millimetres.
constexpr int TOL_units_inch = 1;
constexpr int TOL_units_mm = 2;
int TOL_ask_part_units(tag_t part);
// The expression that drives a value in the other unit system than `units`:
// a new system expression of the same formula converted through the
// expression service's unit table ("<name>*25.4" in millimetres for an
// inch expression); 0 for a tag that names no expression.
tag_t TOL_convert_expression(tag_t expression, int units);

// Host keywords each kind of owner accepts (docs/host/tol.md): a feature
// control frame 0 to 12, a size-like tolerance 0 to 9 and 13 to 15, a
// tolerance feature 0 to 15 and 17 to 20.  The owner may be 0 (the object
// is being made).
bool TOL_FEAT_is_valid_fcf_keyword(tag_t owner, int host_keyword);
bool TOL_FEAT_is_valid_tos_keyword(tag_t owner, int host_keyword);
bool TOL_FEAT_is_valid_tf_keyword(tag_t owner, int host_keyword);

// The data of a datum identifier and of a multiple datum.
struct TOL_FEAT_datum_ident_s {
    std::string label;
    int ident_value = 0;
};
struct TOL_FEAT_datum_type_s {
    std::vector<tag_t> datums;
    int multiple_value = 0;
};
// The modelling parameter a rule stands on, for a tolerance feature of
// `feature_type` on a modelling feature of `modelling_type`: the layer
// keeps the parameter with the rule.
int TOL_FEAT_map_face_indices_to_modl_param(int feature_type, int modelling_type, const TOL_FEAT_rule_s& rule);

// --- Size-like tolerances ---------------------------------------------------------
// A dimension specification as new (kind -1, nothing else).
void TOL_FEAT_init_dimension_spec(TOL_FEAT_dimension_spec_s* spec);
// The size specification a feature holds (none until one is given).
std::optional<TOL_FEAT_dimension_spec_s> TOL_FEAT_ask_dimension_spec(tag_t feature);
// The feature takes the specification (after OM_note_modify, so undo and
// reopen bring the previous one back); its faces are not kept.
void TOL_FEAT_set_dimension_spec(tag_t feature, const TOL_FEAT_dimension_spec_s& spec);
// Dimension types of the size-like tolerances.
constexpr int TOL_dim_size = 2;
constexpr int TOL_dim_size_two = 10;
constexpr int TOL_dim_limits_fits = 8;
constexpr int TOL_dim_thread = 9;
// Whether the feature's size specification carries a size, limits-and-fits
// or thread tolerance.
bool TOL_FEAT_has_size_tolerance(tag_t feature);
// The depth specification of a feature (dimension type 7; without a
// tolerance until one is given), and the feature taking a new one.
constexpr int TOL_dim_depth = 7;
TOL_FEAT_dimension_spec_s TOL_FEAT_ask_depth_spec(tag_t feature);
void TOL_FEAT_set_depth_spec(tag_t feature, const TOL_FEAT_dimension_spec_s& spec);
// The depth of a feature on its faces as they are now: the extent along
// its axis of its first cylindrical face (0 when it has none).
double TOL_FEAT_measure_depth(tag_t feature);
// A feature's directed dimension: its faces (faces of the feature's part,
// else TOL_ERR_bad_face) held by name, so that they follow the model (a
// face that is gone: TOL_ERR_face_gone).
void TOL_FEAT_set_directed_dimension(tag_t feature, const TOL_FEAT_dimension_spec_s& spec);
std::optional<TOL_FEAT_dimension_spec_s> TOL_FEAT_ask_directed_dimension(tag_t feature);
// The least distance between the feature's faces and its directed
// dimension's faces, as they are now (0 without a directed dimension).
double TOL_FEAT_measure_directed(tag_t feature);
// The thread unit of a feature: 1 in an inch part, 0 otherwise.
int TOL_FEAT_thd_ask_thread_unit(tag_t feature);
// The values a thread of a unit may take (docs/host/tol.md): three lists of
// texts (unit 1 reads the first, unit 0 the second and third).
void TOL_FEAT_thd_ask_valid_tols(int unit, std::vector<std::string> lists[3]);
// The relationship of a datum (or of faces) to a feature: 0 the same
// feature or its faces, 4 none known.
int TOL_FEAT_ask_feature_relationship(tag_t datum, tag_t feature);
int TOL_FEAT_ask_relationship_to_faces(tag_t feature, const std::vector<tag_t>& faces);
// The layer's rule table (docs/host/tol.md): 0 when a tolerance of the rule
// kind may stand on a feature of the type and pattern, nonzero otherwise.
int TOL_FEAT_is_valid_tolerance(tag_t part, const TOL_FEAT_geometric_def_s& geometry, int rule_kind, int feature_type,
                                int pattern_type, int rule_argument, int relationship);

// --- Datums --------------------------------------------------------------------------
constexpr int TOL_datum_identifier = 3;
constexpr int TOL_datum_multiple = 4;
constexpr int TOL_ERR_no_datums = 1810008;          // a multiple datum without datums
constexpr int TOL_ERR_feature_retained = 1810043;   // the feature's state refuses the change
constexpr int TOL_ERR_no_datum = 1810050;           // the feature has no datum
constexpr int TOL_ERR_bad_label = 1830022;          // a missing, empty or over-long label
constexpr int TOL_max_label = 132;                  // a datum label's bytes: one line of drafting text
constexpr int TOL_ERR_label_taken = 1830086;        // another datum of the part has the label
constexpr int TOL_ERR_not_multiple = 1830024;       // the feature carries no multiple datum
constexpr int TOL_ERR_not_a_datum_feature = 1830041;
constexpr int TOL_ERR_bad_datum_keyword = 1830066;
constexpr int TOL_ERR_many_datums = 1830067;
constexpr int TOL_ERR_not_datum = 1830068;
constexpr int TOL_ERR_datum_without_feature = 1830070;
constexpr int TOL_ERR_not_identifier = 1830071;
constexpr int TOL_ERR_no_keyword_table = 1950005;
constexpr int TOL_ERR_no_keyword = 1950011;

// A datum description: its kind with the identifier's or the multiple's
// data, the datum it replaces (an identifier given to a feature that has
// one), and the feature a new datum is made on.
struct TOL_FEAT_datum_data_s {
    int kind = 0;
    tag_t replaced = 0;
    TOL_FEAT_datum_ident_s ident;
    TOL_FEAT_datum_type_s multiple;
    TOL_FEAT_spec_s feature;
};
// Whether the tag names a datum (any kind; false for a dead tag).
bool TOL_FEAT_is_datum_object(tag_t tag);
// The kind of a datum (-1 for a tag that names none).
int TOL_FEAT_ask_datum_kind(tag_t datum);
// A new tolerance feature of the description's feature spec (as
// TOL_FEAT_create) and its datum of the description's kind; the datum.
tag_t TOL_FEAT_create_datum(tag_t part, const TOL_FEAT_datum_data_s& data);
// The feature's datums, in creation order.
std::vector<tag_t> TOL_FEAT_ask_datums(tag_t feature);
// The description of a datum (its own data; the feature spec is left empty).
TOL_FEAT_datum_data_s TOL_FEAT_ask_datum_data(tag_t datum);
// The datum takes the description's kind and data (members of a multiple
// must be datums: TOL_ERR_not_datum, nothing changed).
void TOL_FEAT_set_datum_data(tag_t datum, const TOL_FEAT_datum_data_s& data);
// The feature takes the description: the datum it names as replaced (one
// of the feature's) changes, else the feature gets a new datum.  The new or
// changed datum.
tag_t TOL_FEAT_give_datum_data(tag_t feature, const TOL_FEAT_datum_data_s& data);
// Deletes the feature's datums (TOL_ERR_no_datum when it has none).
void TOL_FEAT_delete_datum(tag_t feature);
// The feature a datum belongs to (0 for none or a gone one).
tag_t TOL_FEAT_ask_datum_feature(tag_t datum);
// Whether the feature's first datum is a multiple datum.
bool TOL_FEAT_is_multiple_datum(tag_t feature);
// The feature's state: 1 while it is retained (outlived its faces), else 0.
int TOL_FEAT_ask_state(tag_t feature);
// Whether a datum may stand in a multiple datum (a live datum of a live
// feature).  The multiple value is left as it is.
bool TOL_FEAT_is_datum_so_ok(tag_t datum, int* multiple_value);
std::string TOL_FEAT_ask_datum_label(tag_t datum);
void TOL_FEAT_set_datum_label(tag_t datum, const std::string& label);
std::vector<int> TOL_FEAT_ask_datum_keywords(tag_t datum);
void TOL_FEAT_set_datum_keywords(tag_t datum, const std::vector<int>& host_keywords);
int TOL_FEAT_ask_feature_type(tag_t feature);
// The feature control frames whose datum references (of their frame, or of
// the base of their composite frame) name the datum, in creation order.
std::vector<tag_t> TOL_FEAT_ask_datum_referencers(tag_t datum);
// The datums of a part (alive, creation order).
std::vector<tag_t> TOL_FEAT_ask_part_datums(tag_t part);

// --- Keyword tables --------------------------------------------------------------------
// Each part's table: the 21 system keywords (host identifiers 0 to 20, names
// and texts in docs/host/tol.md) with the texts the part gave them, then
// the part's user keywords (identifiers from 21 on).
struct TOL_FEAT_keyword_s {
    int id = 0;
    std::string name, text;
};
// Whether the tag names a part with a keyword table (every loaded part).
bool TOL_FEAT_ask_part_keyword_table(tag_t part);
// The entry of an identifier, or of a name (exact); none when missing.
std::optional<TOL_FEAT_keyword_s> TOL_FEAT_find_keyword(tag_t part, int id);
std::optional<TOL_FEAT_keyword_s> TOL_FEAT_find_keyword_by_name(tag_t part, const std::string& name);
// The keyword of the identifier takes the text (TOL_ERR_no_keyword when
// there is none); stored with the part.
void TOL_FEAT_set_keyword_text(tag_t part, int id, const std::string& text);
// A user keyword, its identifier (the next from 21 on).
int TOL_FEAT_add_user_keyword(tag_t part, const std::string& name, const std::string& text);

// --- Feature control frames (tol_fcf.cpp) -----------------------------------------------
constexpr int TOL_ERR_not_profile = 1830028;      // profile data of a characteristic that is no profile
constexpr int TOL_ERR_bad_disposition = 1830029;  // a disposition value not in (0, tolerance)
constexpr int TOL_ERR_profile_type = 1830033;     // a profile type the standard or the faces refuse
constexpr int TOL_ERR_no_dimension = 1830034;     // the feature names no dimension
constexpr int TOL_ERR_index_object = 1830035;     // the index names no frame, feature or tolerance
constexpr int TOL_ERR_no_index = 1830036;         // no object has the index
constexpr int TOL_ERR_bad_zone = 1830084;         // a zone value not finite, not above 0 or past TOL_max_zone
constexpr int TOL_ERR_bad_decimals = 1830085;     // decimal places outside 0 to TOL_max_decimals
constexpr double TOL_max_zone = 1e6;              // the widest zone, in the part's units
constexpr int TOL_max_decimals = 9;               // the most decimal places a callout shows
// The supplier of an edit: the next frame and its data; false when done.
using TOL_FEAT_fcf_supplier_t = std::function<bool(tag_t* fcf, TOL_FEAT_fcf_data_s* data)>;
// Re-specifies the feature with every frame the supplier hands out.  All
// of them are taken first and checked (each one of the feature's frames,
// each once, all of them: 1830005 otherwise; the datum reference frames
// they name: TOL_ERR_bad_frame), so that a refusal changes nothing; then
// each frame whose data differ takes them.  `spec` is the feature's own.
void TOL_FEAT_edit_fcfs(tag_t feature, const TOL_FEAT_spec_s& spec, const TOL_FEAT_fcf_supplier_t& next);
// The feature that owns a frame (0 for none).
tag_t FCF_ask_feature(tag_t fcf);
// Whether faces lie on one plane: more than one, all planar, their planes
// the same within the kernel's length tolerance.
bool TOL_FEAT_ask_faces_coplanar(const std::vector<tag_t>& faces);
// The appended lines of a frame at a host position (1 to 4), and new ones.
std::vector<std::string> FCF_ask_appended_text(tag_t fcf, int position);
void FCF_set_appended_text(tag_t fcf, int position, const std::vector<std::string>& lines);
// The dimension a feature names for its dimensional tolerance: the one its
// first size instance owns; 0 for none.
tag_t TOL_FEAT_ask_dimension(tag_t feature);
// Tolerance indexes: each feature and frame gets the next of its part's
// model when made (kept with it).  The index of an object (0 for none), and
// the object of an index in a part (the work part for 0; 0 for none).
int TOL_FEAT_ask_tol_index(tag_t object);
tag_t TOL_FEAT_ask_tol_from_index(tag_t part, int index);
// The size-like tolerance objects of a feature (none are made yet).
std::vector<tag_t> TOL_FEAT_ask_tolerances(tag_t feature);

// --- Structure of features (tol_structure.cpp) ------------------------------------------
constexpr int TOL_ERR_not_complex = 1830054;      // not a complex feature
constexpr int TOL_ERR_not_complex_sub = 1830055;  // not a complex sub-feature
constexpr int TOL_ERR_region_settings = 1830039;  // a region thickness or crosshatch distance not above 0
constexpr int TOL_ERR_region_bodies = 1830040;    // region bodies that share no volume
constexpr int TOL_ERR_not_wall = 1830053;         // not a wall thickness
constexpr int TOL_dim_kind_wall = 5;              // the size specification's kind of a wall thickness
// Sub-features of a feature: a complex feature's sub-features (creation
// order); the super feature of a sub-feature is its complex feature (0 for
// none).
std::vector<tag_t> TOL_FEAT_ask_sub_features(tag_t feature);
tag_t TOL_FEAT_ask_super_feature(tag_t feature);
bool TOL_FEAT_SPLINE_GEAR_is_major_dia_sub_feature(tag_t feature);
bool TOL_FEAT_SPLINE_GEAR_is_minor_dia_sub_feature(tag_t feature);
bool TOL_FEAT_SPLINE_GEAR_is_pitch_dia_sub_feature(tag_t feature);
// Linked features: each names the other (stored with both, undone and
// reopened); the alive ones in the order linked.
void TOL_FEAT_link_features(tag_t a, tag_t b);
std::vector<tag_t> TOL_FEAT_ask_linked_features(tag_t feature);
// Whether a feature stands on modelling features (a rule of type 1 or 4).
bool TOL_FEAT_is_modl_based(tag_t feature);
// The geometric definition of a feature: it has one when any field is set.
bool TOL_FEAT_has_geometric_def(tag_t feature);
TOL_FEAT_geometric_def_s TOL_FEAT_ask_geometric_def(tag_t feature);
void TOL_FEAT_set_geometric_def(tag_t feature, const TOL_FEAT_geometric_def_s& definition);
// Whether two tags name solid bodies of one part that share volume.
bool TOL_FEAT_are_region_bodies_valid(tag_t first, tag_t second);
// Puts the layer's current region settings into a definition (its drawing).
void TOL_FEAT_set_region_bk_xhatch(TOL_FEAT_geometric_def_s* definition);
// The region settings (TOL_FEAT_settings_s) one by one.
void TOL_FEAT_set_region_thickness(double thickness);
void TOL_FEAT_set_xhatch_on_off(bool on);
void TOL_FEAT_set_xhatch_angle(double angle);
void TOL_FEAT_set_xhatch_distance(double distance);
void TOL_FEAT_set_select_feat_edges(int selection);
int TOL_FEAT_ask_select_feat_edges();
// A wall thickness: the least distance between the feature's first wall
// (reference identifier 0) and its second (TOL_FEAT_WALL_TWO), as now.
double TOL_FEAT_measure_wall(tag_t feature);

// --- Limits and fits (tol_fits.cpp) -----------------------------------------------------
// The data files, looked up in the drafting-data folders; their formats are
// at their heads and in docs/host/tol.md.
constexpr const char* LIM_FITS_metric_file = "iso286.lft";
constexpr const char* LIM_FITS_inch_file = "ansi_b41.lft";
// The ISO 286 deviations (upper, lower; mm) of a hole ("H") or shaft ("g")
// designation of a grade 5 to 11 (the number, or the designation's digits
// with a number of 0 or the same) for a size above 0 up to 500 mm.  Tables
// 0 and 1 both read the ISO file.  False for no values (the reason of a
// missing or damaged file in the host log).
bool LIM_FITS_ask_values_metric(int selector, double size, const char* designation, int number, double values[2]);
// One set of an inch fit's answer: deviations (inches) and the metric
// equivalent designation and grade.
struct LIM_FITS_set_s {
    double upper = 0, lower = 0;
    std::string metric_designation;
    int metric_number = 0;
};
// The ANSI B4.1 limits of a class ("RC" with 4, or "RC4") for a size in
// inches: sets[0] the hole's, sets[1] the shaft's.  False for no values.
bool LIM_FITS_ask_values_english(double size, const char* designation, int number, LIM_FITS_set_s sets[2]);

// --- The tolerance-analysis export ---------------------------------------------------
// Writes the tolerance features the objects name (features, feature
// control frames, instances; each feature once, in the order first named;
// count 0: every feature of the work part) as an XML document of root
// "tolerance_export" (docs/host/tol.md) to `file_name` through
// FS_replace_file, and returns the number of features written.  Nothing is
// written when an object names no feature (TOL_ERR_not_feature), a live
// feature's face no longer resolves, the name holds a part
// (TOL_ERR_export_part_file), a file there is not an earlier export
// (TOL_ERR_export_foreign_file), or the file layer refuses (its code).
// TOL_FEAT_export_to_kqm is the earliest level's name for the same export.
constexpr int TOL_ERR_export_part_file = 1020038;     // the file layer's "part file type"
constexpr int TOL_ERR_export_foreign_file = 1020002;  // the file layer's "may not write"
struct KHOST_export_data_s {
    std::string file_name;
};
int KHOST_export_to_kqm(int count, const tag_t* objects, const KHOST_export_data_s& data);
int TOL_FEAT_export_to_kqm(int count, const tag_t* objects, const KHOST_export_data_s& data);
