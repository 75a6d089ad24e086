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

// The deformation of a part occurrence: `refs` pairs a definition reference
// (an object of the piece part) with the assembly object taking its place;
// `values` pairs an expression of the piece part with its new value text.
// Returns the deformed feature (in the occurrence's root part); raises.
struct FLEX_deformation {
    tag_t part_occ = 0;
    std::vector<std::pair<tag_t, tag_t>> refs;
    std::vector<std::pair<tag_t, std::string>> values;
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
