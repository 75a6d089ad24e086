// The host's flexible-part service: deformable definitions of parts and
// the deformations of their components in assemblies.
//
// A deformable definition is a feature of the registered kind
// DEFORMABLE_DEFINITION in the history of its part (at most one per part):
// it names features of the part, the expressions a user may change (entry
// records with their texts and options), the references a user must supply
// with their prompts, a name and a help address.  It builds nothing.
//
// A deformation is a feature of the kind DEFORMED_FEATURE in the history of
// the assembly part: it keeps the component (the instance path of its part
// occurrence), the definition, the map of the definition's references to
// objects of the assembly, and the new values of the changed expressions.
// The piece part stays as it is: the bodies of the deformed component have
// solids of their own, the prototype's history replayed with the new values
// (FLEX__own_solid), which the assembly's measures answer.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/kernel/bodies.h"
#include "host/om/om.h"
#include "host/part/part_store.h"
#include "host/topo/topo.h"

constexpr int FLEX_ERR_not_promotable = 3275005;
constexpr int FLEX_ERR_instantiations = 3275013;
constexpr int FLEX_ERR_second_definition = 3275014;
constexpr int FLEX_ERR_feature_without_body = 3275015;
constexpr int FLEX_ERR_unit_conversion = 3275016;
constexpr int FLEX_ERR_not_flexible = 3275017;
constexpr int FLEX_ERR_reopen_refused = 3275019;
constexpr int FLEX_ERR_save_refused = 3275020;
constexpr int FLEX_ERR_save_failed = 3275021;
constexpr int FLEX_ERR_reopen_failed = 3275022;
constexpr int FLEX_ERR_no_candidate = 875179;

namespace TRX {
class FEATURE_RECORD;
}

// An expression offered by a definition (the host's UDFS_exp_t).
struct FLEX_exp_entry {
    int kind = 0;  // 0, 1 (options) or 2 (two texts and a value)
    tag_t exp = 0;
    std::string text;
    std::vector<std::string> options;
    std::string second_text;
    std::string third_text;
    int32_t extra_value = 0;
};

// An offered expression as a part stores it (the expression by its
// persistent id).
struct FLEX_exp_stored {
    int kind = 0;
    uint64_t exp_pid = 0;
    std::string text;
    std::vector<std::string> options;
    std::string second_text, third_text;
    int32_t extra_value = 0;
};
FLEX_exp_stored FLEX_store_exp(const FLEX_exp_entry& e);
// The entry again, its expression looked up in `part` (0 when gone).
FLEX_exp_entry FLEX_load_exp(tag_t part, const FLEX_exp_stored& s);
void FLEX_put_exps(PART_STORE::Writer& out, const std::vector<FLEX_exp_stored>& exps);
std::vector<FLEX_exp_stored> FLEX_get_exps(PART_STORE::Reader& in);

// An object of a part kept across save and open: a body, face or edge by
// its persistent reference, any other object by its persistent id.
struct FLEX_ref {
    bool topo = false;
    TOPO_reference ref;
    uint64_t pid = 0;
};
FLEX_ref FLEX_ref_of(tag_t object);
// The object in `part` now, 0 when it is gone (a body is itself, even one
// a boolean consumed).
tag_t FLEX_object_of_ref(tag_t part, const FLEX_ref& r);
void FLEX_put_ref(PART_STORE::Writer& out, const FLEX_ref& r);
FLEX_ref FLEX_get_ref(PART_STORE::Reader& in);
// A count read from a payload: never more entries than bytes are left
// (PART_ERR_corrupt otherwise).
size_t FLEX_count(PART_STORE::Reader& in, size_t entry_bytes);

// What a definition is made of (and what the inquiry gives back).
struct FLEX_definition {
    std::vector<tag_t> features;
    std::vector<FLEX_exp_entry> exps;
    std::vector<tag_t> references;
    std::vector<std::string> prompts;
    std::string name;
    std::string help_url;
    int32_t flag = 0;
};

// The deformable definition feature of a part, 0 when it has none.
tag_t FLEX_ask_definition(tag_t part);
bool FLEX_is_definition(const TRX::FEATURE_RECORD* f);
bool FLEX_is_deformed(const TRX::FEATURE_RECORD* f);
// True when a feature of the list (tags) makes or changes no body.
bool FLEX_feature_without_body(const std::vector<tag_t>& features);
// True when the part holds deformations (instantiations of a definition).
bool FLEX_has_instantiations(tag_t part);
// Creates the definition in `part` (the caller has checked it); raises.
TRX::FEATURE_RECORD* FLEX_create_definition(tag_t part, const FLEX_definition& def);
// The definition's content, its references and expressions as they are now
// (0 for one that is gone).  Raises 875233 for another feature.
FLEX_definition FLEX_ask_definition_data(tag_t definition);

// --- The unit converter -------------------------------------------------------------
// A warning of a conversion: what kept its old numbers (1 an expression
// whose formula holds a number of its own, 2 a feature whose placement is
// not a primitive's), the object's tag, and a message.
struct FLEX_unit_warning {
    int32_t kind = 0;
    int32_t object = 0;
    std::string message;
    uint64_t pid = 0;  // the object's persistent id, to find it again in the reopened part
};
// Converts a part in the session to other units (0 metric, 1 English):
// lengths scale by 25.4 (or its inverse), that is every length expression
// (EXP::convert_lengths) and the placement of every primitive, and the
// part is rebuilt.  Nothing is saved: reopening the part gives it back as
// it was.  0, or the code of a failure; the warnings are appended.
int FLEX_convert_units(tag_t part, int units, std::vector<FLEX_unit_warning>* warnings);
// The factor that takes a length in units `from` to units `to`.
double FLEX_unit_factor(int from, int to);
// Saves a part to its own file (the converter's "save before"); 0 or a code.
int FLEX_save_part(tag_t part);
bool FLEX_is_read_only(tag_t part);
// An object of a part by its persistent id, for callers that hold objects
// of a part across its reopening (0 when there is none).
uint64_t FLEX_pid_of(tag_t object);
tag_t FLEX_object_of_pid(tag_t part, uint64_t pid);

// The deformation of a part occurrence: `refs` pairs a definition reference
// (an object of the piece part) with the assembly object taking its place;
// `values` pairs an expression of the piece part with its new value text.
// Returns the deformed feature (in the occurrence's root part); raises.
// The copy calls `check_positioning` (when given) with each feature of the
// definition in history order; a status of 2 refuses the feature's
// positioning (the features of this host carry none, so the copy keeps
// them where they are).
struct FLEX_deformation {
    tag_t part_occ = 0;
    std::vector<std::pair<tag_t, tag_t>> refs;
    std::vector<std::pair<tag_t, std::string>> values;
    int (*check_positioning)(tag_t feature, int* status) = nullptr;
};
TRX::FEATURE_RECORD* FLEX_deform(tag_t definition, const FLEX_deformation& d);
// A component: the part occurrence of an instance; false for anything else.
// Gives its piece part (0 when not loaded), its assembly part and the file
// of the piece part.
bool FLEX_ask_component(tag_t part_occ, tag_t* piece, tag_t* assembly, std::string* file);
// The deformed feature a part occurrence shows, 0 for none.
tag_t FLEX_ask_displayed_deformation(tag_t part_occ);
// The part occurrence of a deformed feature (0 when gone), its references
// (the assembly objects that took the definition's references' places) with
// the definition's prompts, the changed expressions with their names, and
// the definition's help address.  Raises 875233 for another feature.
struct FLEX_deformed_info {
    tag_t part_occ = 0;
    tag_t definition = 0;  // in the component's part, 0 when not loaded
    std::vector<tag_t> references;
    std::vector<std::string> prompts;
    std::vector<tag_t> exps;
    std::vector<std::string> exp_names;
    std::string help_url;
};
FLEX_deformed_info FLEX_ask_deformed_info(tag_t deformed);

// The solid a body occurrence of a deformed component has of its own, in
// assembly coordinates; false when no deformation applies.
bool FLEX__own_solid(tag_t body_occ, KN::Body* out);
