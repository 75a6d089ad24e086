// The host's user-defined features.
//
// A definition is a feature of the registered kind UDF_DEF (its data of
// class UDFS_def_parms) in the history of the part that holds its member
// features: it names the members, the expressions a later user may change
// (records with their texts, options and extra value), the references a
// later user must supply (with a text and a direction flag each), a name
// and a flag.  It builds nothing.
//
// An instance is a feature of the kind UDF_INS (UDFS_ins_parms) in the part
// the definition was inserted into: it names its definition (by part file
// and persistent id), the features the insertion copied, the objects that
// took the references' places with their direction flags, and which copied
// expression stands for each offered expression of the definition.  The
// copies are ordinary features of the part; exploding the instance deletes
// only the instance record.
//
// Bodies, faces and edges are kept by persistent reference, every other
// object by persistent id; everything is stored with the part, undone with
// it and resolved again when the part is opened.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "host/assy/flex.h"
#include "host/feat/feat.h"

constexpr const char* UDFS_def_type = "UDF_DEF";
constexpr const char* UDFS_ins_type = "UDF_INS";

constexpr int UDFS_ERR_no_candidate = 875179;
constexpr int UDFS_ERR_not_instance = 875033;
constexpr int UDFS_ERR_bad_reference = 875439;
constexpr int UDFS_ERR_cannot_copy = 671259;

// An offered expression (the host's UDFS_exp_t): the flexible-part
// service's entry, which has the same content.
using UDFS_exp_t = FLEX_exp_entry;

struct UDFS_definition {
    std::vector<tag_t> features;
    std::vector<UDFS_exp_t> exps;
    std::vector<tag_t> references;
    std::vector<std::string> texts;
    std::vector<int> flags;  // one direction flag per reference
    std::string name;
    int32_t flag = 0;
};

struct UDFS_instance {
    tag_t definition = 0;  // 0 while the definition's part is not loaded
    std::vector<tag_t> features;
    std::vector<tag_t> references;  // the objects standing for the definition's references
    std::vector<int> flags;
    std::vector<std::pair<tag_t, tag_t>> exps;  // offered expression -> its copy
    std::string text;
};

// The host's entry bookkeeping of the service (nothing to observe here).
int UDFS_enter_function();

bool UDFS_is_definition(const FEAT_record* f);
bool UDFS_is_instance(const FEAT_record* f);

// A definition in `part` (members and expressions checked by the caller).
FEAT_record* UDFS_create_def(tag_t part, const UDFS_definition& d);
// New content for a definition; its name stays.  Returns 0.
int UDFS_redefine_def(FEAT_record* def, const UDFS_definition& d);
// The definition of a definition or of an instance, as it is now (objects
// that are gone are 0).  Raises 875233 for any other feature.
UDFS_definition UDFS_ask_definition(tag_t udf);
// The members of a definition, or the copies of an instance.
std::vector<tag_t> UDFS_ask_udf_features(tag_t udf);

FEAT_record* UDFS_create_inst_feature(tag_t part, const UDFS_instance& ins);
UDFS_instance UDFS_ask_instance(tag_t instance);
void UDFS_set_instance(FEAT_record* instance, const UDFS_instance& ins);
// Leaves the copies as ordinary features and deletes the instance record.
int UDFS_explode_udf(FEAT_record* instance);

// The sub-objects the features hang on (placement and through faces, the
// faces and edges their positioning dimensions measure from) that lie on
// objects outside the features: each is a face or an edge.
std::vector<tag_t> FEATURE_MAPPING_get_mapset(const std::vector<tag_t>& features);

// The copy of features into the work part, each copy placed after the
// part's current feature (which it then is).  `map` takes objects of the
// features (bodies, faces, edges, datums, curves, features) to the objects
// of the work part standing for them; `values` gives offered expressions
// new formulas.  Every expression the features' sizes depend on is copied
// (new system expressions, names rewritten); each feature is made again
// with its kind's data, its target and typed inputs through the map: an
// input among the copied features (or a body one of them makes) goes to
// the copy, an unmapped one stays as it is.  Kinds copied
// (FMA_can_be_copied): tool kinds (a body of its own or combined with the
// mapped target), modify kinds (the mapped target changed in place),
// combine kinds (BOOLEAN, SEW: the mapped target with the mapped tool
// bodies; a consumed tool must be mapped), curve kinds (a copy of the
// output object, solved from the mapped inputs), feature sets (the mapped
// members); any other raises UDFS_ERR_cannot_copy.
//   `check` (may be null) is asked with each feature before it is copied:
// nonzero ends the copy with -3.  `position` (may be null) is called with
// each copy once it is made and the positioning status (-2 on entry): a
// status of -3 when it returns ends the copy with -3.  `keep_order`: the
// features are copied in the order given, duplicates too (else in history
// order, each once).  `share_exps`: the copies' sizes are new expressions
// whose formulas name the originals (they follow them), in place of copies
// of the originals' formulas.  Returns 0 or -3; raises the code of a
// failure.
struct UDFS_copy_t {
    std::map<tag_t, tag_t> map;
    std::map<tag_t, std::string> values;
    int (*check)(tag_t feature) = nullptr;
    int (*position)(tag_t copy, int* status) = nullptr;
    bool keep_order = false;
    bool share_exps = false;
    std::vector<tag_t> copies;                     // out
    std::map<tag_t, tag_t> exps;                   // out: expression -> its copy
};
int FREC_copy_features(const std::vector<tag_t>& features, UDFS_copy_t* copy);

// The host's copy test of one feature's kind: its kind is registered and
// its payload can be made again through the copier (see above).  Not
// copyable: kinds this build does not know, kinds whose data name objects
// of the part by tag (they have a `resolve`: general pockets and pads,
// face blends, sheet-metal kinds, instance sets), linked kinds (they read
// other parts), kinds that give assemblies their parts (assembly cuts,
// flexible parts), stored-shape features ("BREP"), sketches and what is
// extracted from them, user-defined features' own records.
bool FMA_can_be_copied(const FEAT_record& f);
// The feature is one of the copies a user-defined feature instance made.
bool UDF_frec_is_a_udf_component(const FEAT_record& f);
// The feature is a user-defined feature's own record (definition or instance).
bool UDFS_frec_is_a_group(const FEAT_record& f);

// Points the copies of an instance at new objects (old -> new, bodies,
// faces and edges), as their inputs are checked; the next update builds
// them.
void UDFS_replace_parents(FEAT_record* instance, const std::map<tag_t, tag_t>& map);

// --- Traversal ----------------------------------------------------------------------
// The host's object traversal: `object` and what it holds (a feature: its
// parameter expressions in slot order, with what a constraint slot holds; a
// positioning constraint: its dimension's expression; an expression: the
// expressions its formula names), each once, depth first, while neither
// routine answers true.  `second` may be null.
struct CM_traverse_data_s {
    tag_t object = 0;
    void* data = nullptr;
};
using CM_traverse_fn = bool (*)(CM_traverse_data_s* data);
void CM_traverse_object(tag_t object, CM_traverse_fn first, CM_traverse_fn second, void* data);
