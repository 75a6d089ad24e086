// The tolerancing module's internal services: the conversions between the
// public enumerations and the host's numbering (zy_gdt_enum.cpp), the
// memory helpers and the release functions of the public records
// (zy_gdt_internal.cpp).  The named helpers run inside trace hooks of their
// own name, with no initialisation check and no handler: a failure they
// raise reaches the handler of the export that called them.
#pragma once
#include "zy_gdt.h"

// Family selectors of ZY_GDT__zy_to_gdt.
enum {
    ZY_GDT__TOLERANCE_TYPE = 0,
    ZY_GDT__FEATURE_TYPE = 1,
    ZY_GDT__PATTERN_TYPE = 2,
    ZY_GDT__CHARACTERISTIC = 3,
    ZY_GDT__MATERIAL_MODIFIER = 4,
    ZY_GDT__ZONE_SHAPE = 5,
    ZY_GDT__MODIFIER = 6,
    ZY_GDT__STANDARD = 8,
    ZY_GDT__ZONE_SHAPE_SECOND = 9,
    ZY_GDT__TOL_FORMAT = 10,
    ZY_GDT__SIZE_VALUE_TYPE = 11,
    ZY_GDT__CHARACTERISTIC_RULE = 12,
    ZY_GDT__PRECEDENCE = 13,
};
// Family selectors of ZY_GDT__gdt_to_zy.
enum {
    ZY_GDT__TO_ZY_TOL_FORMAT = 0,
    ZY_GDT__TO_ZY_ZONE_SHAPE = 1,
    ZY_GDT__TO_ZY_PATTERN_TYPE = 2,
    ZY_GDT__TO_ZY_CHARACTERISTIC = 3,
    ZY_GDT__TO_ZY_MATERIAL_MODIFIER = 4,
    ZY_GDT__TO_ZY_PRECEDENCE = 5,
    ZY_GDT__TO_ZY_ZONE_SHAPE_SECOND = 6,
    ZY_GDT__TO_ZY_FEATURE_TYPE = 7,
    ZY_GDT__TO_ZY_TOLERANCE_TYPE = 8,
    ZY_GDT__TO_ZY_MODIFIER = 9,
    ZY_GDT__TO_ZY_STANDARD = 10,
    ZY_GDT__TO_ZY_SIZE_VALUE_TYPE = 11,
};

// Codes of the conversions (the host's).
constexpr int ZY_GDT__ERR_tolerance_type = 1830007;
constexpr int ZY_GDT__ERR_feature_type = 1830008;
constexpr int ZY_GDT__ERR_characteristic = 1830009;
constexpr int ZY_GDT__ERR_material_modifier = 1830010;
constexpr int ZY_GDT__ERR_zone_shape = 1830011;
constexpr int ZY_GDT__ERR_modifier = 1830012;
constexpr int ZY_GDT__ERR_standard = 1830014;
constexpr int ZY_GDT__ERR_tol_format = 1830015;
constexpr int ZY_GDT__ERR_enumeration = 1830016;
constexpr int ZY_GDT__ERR_pattern_type = 1830019;
constexpr int ZY_GDT__ERR_size_value_type = 1830038;
constexpr int ZY_GDT__ERR_precedence = 1830063;

// A datum keyword entry of the host: five 32-bit words, the keyword first.
struct ZY_GDT__host_datum_keyword_s {
    int words[5];
};

extern "C" {
// --- Enumerations (zy_gdt_enum.cpp) ---------------------------------------------
// The host value of a public value of a family; raises the family's code for
// a value (or family) outside the table.
int ZY_GDT__zy_to_gdt(int family, int value);
// The public value of a host value; never fails (unknown values give 0 or
// pass unchanged, some reported to the host's assertion service).
int ZY_GDT__gdt_to_zy(int family, int value);
int ZY_GDT__conv_keyword_to_gdt(zy_tag_t owner, int keyword);
void ZY_GDT__conv_keyword_to_zy(int host_keyword, int* keyword);
int ZY_GDT__map_display_type_to_zy(int display_type);
int ZY_GDT__map_display_type_to_gdt(int display_type);
bool ZY_GDT__map_app_text_location(int location, int* host_location);
int ZY_GDT__map_dimension_type_to_zy(int host_dimension_type);
int ZY_GDT__obsolete_patterns(int pattern);
void ZY_GDT__convert_datum_keywords_to_db(int count, const int* keywords, ZY_GDT__host_datum_keyword_s* entries);
void ZY_GDT__convert_datum_keywords_to_zy(int count, const ZY_GDT__host_datum_keyword_s* entries, int* keywords);
bool ZY_GDT__is_spline_gear_type(int feature_type);

// --- Memory (zy_gdt_internal.cpp): nonzero `transient` takes the temporary pool.
void* ZY_GDT__alloc(int transient, int count, int size);
void* ZY_GDT__realloc(int transient, void* block, int count, int size);
char* ZY_GDT__string_copy(int transient, const char* text);
void* ZY_GDT__copy_array(int transient, int count, const void* data, int size);

// --- Release of the members of public records ------------------------------------
void ZY_GDT__free_feat_parms(ZY_GDT_feature_parms_s* parms);
void ZY_GDT__free_descript(ZY_GDT_description_s* description);
void ZY_GDT__free_surface_parms(ZY_GDT_surface_parms_s* surface);
void ZY_GDT__free_mod_data(ZY_GDT_modifier_data_s* data);
void ZY_GDT__free_fcf(ZY_GDT_fcf_parms_s* fcf);
void ZY_GDT__free_data_frame(ZY_GDT_fcf_frame_s* frame);
void ZY_GDT__free_datum_ref(ZY_GDT_datum_ref_s* ref);
void ZY_GDT__free_datum_ref_frame(ZY_GDT_datum_ref_frame_s* frame);
void ZY_GDT__free_datum_ident(ZY_GDT_datum_ident_parms_s* ident);
void ZY_GDT__free_multi_datum(ZY_GDT_datum_multiple_parms_s* multiple);
void ZY_GDT__free_modl_data(ZY_GDT_modl_data_s* data);
void ZY_GDT__free_thread_data(ZY_GDT_thread_tolerance_parms_s* thread);
void ZY_GDT__free_directed_dim(ZY_GDT_directed_dimension_s* directed);
void ZY_GDT__free_size_keywords(ZY_GDT_size_tolerance_parms_s* size);
void ZY_GDT__free_limits_and_fits_data(ZY_GDT_limits_and_fits_data_s* data);
void ZY_GDT__free_udef_area_data(ZY_GDT_target_udef_parms_s* target);
void ZY_GDT__free_annotation_tags(ZY_GDT_annotation_tags_s* tags);
void ZY_GDT__free_callout_string(ZY_GDT_callout_string_s* entry);
void ZY_GDT__free_product_att(ZY_GDT_product_att_data_s* data);
}

#include <optional>
#include <vector>

#include "host/om/om.h"
#include "host/tol/tol.h"
#include "zy_util.h"

extern "C" {
// Whether the layer accepts a keyword of an owner (owner kind 0 a feature
// control frame, 1 a size-like tolerance, any other a tolerance feature);
// the host keyword is stored.
bool ZY_GDT__check_keyword(zy_tag_t owner, int keyword, int owner_kind, int* host_keyword);
// The datum a tag stands for: the tag of a datum, else NULL_TAG.
zy_tag_t ZY_GDT__datum_of(zy_tag_t tag);

// --- Creators (zy_gdt_create.cpp) ---------------------------------------------------
// Each runs under its visible undo mark and returns 0; a failure rolls the
// model back to the mark and is raised on (the export's handler returns it).
int ZY_GDT__create_drf_internal(const ZY_GDT_datum_ref_frame_s* frame_data, zy_tag_t* drf);
int ZY_GDT__create_comp_drf_internal(zy_tag_t base, int precedence, zy_tag_t* drf);
int ZY_GDT__convert_create_drf(const ZY_GDT_datum_ref_frame_s* frame_data, zy_tag_t* drf);
int ZY_GDT__set_drf_internal(zy_tag_t frame, const ZY_GDT_datum_ref_frame_s* frame_data);
int ZY_GDT__ask_drf_internal(zy_tag_t frame, ZY_GDT_datum_ref_frame_s** frame_data);
// The frame of up to three datum references: a matching frame of the work
// part, else a new one (through the conversion path when `convert`);
// NULL_TAG for a count of 0 or less.
zy_tag_t ZY_GDT__get_datum_frame(bool convert, int count, const ZY_GDT_datum_ref_s* const* refs);
// 0, or 1830075 to 1830081 (docs/host/tol.md).  An entry without features
// ends the check with 0.
int ZY_GDT__validate_modl_data(int count, ZY_GDT_modl_data_s* const* data);
// The features of a spline or gear (the complex feature and its major,
// minor and pitch sub-features) from one product attribute; *features a
// new array (persistent).
int ZY_GDT__create_spline_gear_internal(const ZY_GDT_feature_parms_s* parms, int count, const zy_tag_t* attributes,
                                        int* num_features, zy_tag_t** features);
}
// 0 and the attribute stored in the spec for one attribute of a gear or
// spline class; 1830082 for another count.
extern "C" int ZY_GDT__check_spline_gear_product_atts(int count, const zy_tag_t* attributes, TOL_FEAT_spec_s* spec);
extern "C" {
// A feature (the first made) with a feature control frame of the record;
// modelling data are checked first.
int ZY_GDT__create_fcf_internal(const ZY_GDT_feature_parms_s* feature_parms, const ZY_GDT_fcf_parms_s* fcf_parms,
                                zy_tag_t* feature, zy_tag_t* fcf);
// A feature of the record alone (modelling data checked first).
int ZY_GDT__create_feature_internal(const ZY_GDT_feature_parms_s* feature_parms, zy_tag_t* feature);
// One feature per modelling feature of the parameters' modelling data, on
// the faces its parameter drives; *features a new array (persistent).
int ZY_GDT__create_modl_based_tol_feat_internal(const ZY_GDT_feature_parms_s* parms, zy_tag_t part, int* count,
                                                zy_tag_t** features);
// A modelling-based feature takes new modelling data (and their faces).
int ZY_GDT__set_modl_data_internal(int count, ZY_GDT_modl_data_s* const* data, zy_tag_t feature);
}
// The walk over the feature control frames of an edit: the edited frame's
// tag and new data, the tags, and the next index.
struct ZY_GDT__edit_fcf_state_s {
    zy_tag_t edited = NULL_TAG;
    int count = 0;
    const zy_tag_t* fcfs = nullptr;
    int next = 0;
    const TOL_FEAT_fcf_data_s* new_data = nullptr;
    TOL_FEAT_fcf_data_s current;  // a copy of the data of the frame handed out last
};
struct ZY_GDT__edit_fcf_entry_s {
    zy_tag_t fcf = NULL_TAG;
    const TOL_FEAT_fcf_data_s* data = nullptr;
};
// Hands out the next frame and its data and answers true; false when done.
bool ZY_GDT__edit_fcf_callback(ZY_GDT__edit_fcf_state_s* state, ZY_GDT__edit_fcf_entry_s* entry);
// A feature control frame's record as the layer's data: its frame found or
// made for the first frame's datum references, a composite frame on it for
// the second frame's (none when the second has no primary reference), the
// first frame's keywords.  More than two frames: 1830017.
std::optional<TOL_FEAT_fcf_data_s> ZY_GDT__map_fcf_to_gdt(zy_tag_t part, const ZY_GDT_fcf_parms_s* fcf,
                                                          const TOL_FEAT_appended_text_s* appended);

// --- Record conversions (zy_gdt_records.cpp) ---------------------------------------
// Public to host builds the layer's plain values; host to public allocates
// from the persistent pool what the caller will own.  A refused value raises
// its code (the export's handler returns it).
TOL_FEAT_value_s ZY_GDT__map_tol_value_to_gdt(zy_tag_t expression, double value, int decimal_places);
TOL_FEAT_value_s ZY_GDT__map_zy_tol_value_to_gdt(const ZY_GDT_tolerance_value_s& value);
// The triple of the work part's unit system.
void ZY_GDT__map_tol_value_to_zy(const TOL_FEAT_value_s& host, zy_tag_t* expression, double* value,
                                 int* decimal_places);
// A NULL zone gives none.  Modifier data with kinds 1 and 2 together (the
// zone holds one expression entry), or a listed kind without its data
// block: 1830012.
std::optional<TOL_FEAT_zone_s> ZY_GDT__map_tol_zone_to_gdt(const ZY_GDT_tolerance_zone_s* zone,
                                                           const ZY_GDT_modifier_data_s* modifiers);
// *modifiers stays NULL for a zone without modifiers.
void ZY_GDT__map_tol_zone_to_zy(const TOL_FEAT_zone_s* host, ZY_GDT_tolerance_zone_s** zone,
                                ZY_GDT_modifier_data_s** modifiers);
// The host keywords that the owner accepts, in the caller's order (a
// refused keyword is left out).
std::vector<int> ZY_GDT__keywords_to_gdt(zy_tag_t owner, int owner_kind, const ZY_GDT_modifier_data_s* data);
void ZY_GDT__keywords_to_zy(const std::vector<int>& host, ZY_GDT_modifier_data_s* data);
ZY_GDT_fcf_parms_s* ZY_GDT__map_fcf_to_zy(const TOL_FEAT_fcf_data_s* host);
// Kinds 0 to 3 (another kind is reported to the assertion service under
// checking and only the values are copied).
void ZY_GDT__map_zy_to_geometric_def(const ZY_GDT_geometric_definition_s& in, TOL_FEAT_geometric_def_s* host);
void ZY_GDT__map_geometric_def_to_zy(const TOL_FEAT_geometric_def_s& host, ZY_GDT_geometric_definition_s* out);
// Faces checked one by one (1830006 "Bad face tag in list!").
std::vector<tag_t> ZY_GDT__set_aggregate(int count, const zy_tag_t* faces);
void ZY_GDT__map_rule_data_to_zy(int feature_type, const std::vector<TOL_FEAT_rule_s>& rules, int* count,
                                 ZY_GDT_modl_data_s*** data);
void ZY_GDT__map_rule_data_to_gdt(int count, ZY_GDT_modl_data_s* const* data, TOL_FEAT_spec_s* spec);
// Face sets rule out the plain faces and the modelling data; modelling data
// rule out the plain faces.  The second face set is the second wall.
void ZY_GDT__map_feature_spec_to_gdt(zy_tag_t part, TOL_FEAT_spec_s* spec, const ZY_GDT_feature_parms_s* parms);
ZY_GDT_feature_parms_s* ZY_GDT__map_feature_spec_to_zy(const TOL_FEAT_spec_s* spec);
std::optional<TOL_FEAT_frame_data_s> ZY_GDT__map_drf_data_to_gdt(const ZY_GDT_datum_ref_frame_s* frame);
void ZY_GDT__map_frame_data_to_zy(const TOL_FEAT_frame_data_s* host, ZY_GDT_datum_ref_frame_s** frame);
ZY_GDT_datum_ident_parms_s* ZY_GDT__map_datum_ident_to_zy(const TOL_FEAT_datum_ident_s* host);
ZY_GDT_datum_multiple_parms_s* ZY_GDT__get_multiple_datum_data(zy_tag_t datum);

namespace zy {
namespace gdt {
// A transient-memory mark for the length of a call: the host's temporary
// blocks taken meanwhile are released on every way out.
class TransientMark {
public:
    TransientMark();
    ~TransientMark();
    TransientMark(const TransientMark&) = delete;
    TransientMark& operator=(const TransientMark&) = delete;

private:
    int mark_;
};
// The layer made ready for the work part (its tag), or for the part of an object.
tag_t ready_work_part();
void ready_part_of(tag_t object);
// The feature of a tag that ZY_GDT_is_tolerance_feature accepted, through
// the host's class check under checking.
TRX::TOL_FEAT_feature* feature_of(tag_t tag);
// A persistent copy of a tag list for the caller (NULL for none).
zy_tag_t* tag_array(const std::vector<tag_t>& tags);
// The layer's edit of a frame's feature: the new data for the frame and
// every other frame's own (raises TOL_ERR_not_feature for a frame without
// feature, the edit's codes for refused data).
void edit_fcf(tag_t fcf, const TOL_FEAT_fcf_data_s& new_data);
// Runs `change` under an invisible mark: a refusal (a code, or a failure
// raised) rolls the model back to it.
template <class F>
int under_mark(const char* name, F&& change) {
    ZY_UNDO_mark_t mark = 0;
    ZY_UTIL__set_undo_mark(name, &mark);
    int error = 0;
    try {
        error = change();
    } catch (...) {
        ZY_UTIL__undo_to_mark(&mark, &error);
        throw;
    }
    if (error != 0)
        ZY_UTIL__undo_to_mark(&mark, &error);
    else
        ZY_UTIL__delete_undo_mark(&mark, &error);
    return error;
}
}  // namespace gdt
}  // namespace zy

// --- Size-like tolerances (zy_gdt_tolerance.cpp) -------------------------------------
// A NULL record gives none.  `object`: the part, or an object of it.
std::optional<TOL_FEAT_size_s> ZY_GDT__map_size_tol_to_gdt(zy_tag_t object, const ZY_GDT_size_tolerance_parms_s* size,
                                                           const TOL_FEAT_appended_text_s* appended);
ZY_GDT_size_tolerance_parms_s* ZY_GDT__map_size_tol_to_zy(const TOL_FEAT_size_s* host);
// Two constant values, unconverted in both unit systems, with the decimal
// places of the more precise (at least 3 in a millimetre part).
std::optional<TOL_FEAT_size_s> ZY_GDT__map_lim_fits_tol_to_gdt(zy_tag_t feature,
                                                               const ZY_GDT_limits_and_fits_parms_s* fits,
                                                               const TOL_FEAT_appended_text_s* appended,
                                                               double first_value, double second_value);
// The decimal places of a limits-and-fits tolerance's values: those the
// more precise value needs (printed with six decimals, trailing zeros
// dropped), at least 3 in a metric part.
int ZY_GDT__fits_decimal_places(double first_value, double second_value, bool metric);
// Into the tolerance's size record, made when it has none.
void ZY_GDT__map_depth_tol_to_gdt(zy_tag_t part, const ZY_GDT_depth_tolerance_parms_s* depth,
                                  std::optional<TOL_FEAT_size_s>* host);
ZY_GDT_depth_tolerance_parms_s* ZY_GDT__map_depth_tol_to_zy(const TOL_FEAT_size_s* host);
std::optional<TOL_FEAT_size_s> ZY_GDT__map_thread_tol_to_gdt(zy_tag_t feature,
                                                             const ZY_GDT_thread_tolerance_parms_s* thread,
                                                             const TOL_FEAT_appended_text_s* appended);
ZY_GDT_thread_tolerance_parms_s* ZY_GDT__map_thread_tol_to_zy(const TOL_FEAT_size_s* host);
void ZY_GDT__map_zy_to_directed_dim(zy_tag_t feature, const ZY_GDT_directed_dimension_s* directed,
                                    TOL_FEAT_dimension_spec_s* spec);
void ZY_GDT__map_directed_dim_to_zy(const TOL_FEAT_dimension_spec_s& spec, ZY_GDT_directed_dimension_s* directed);
extern "C" {
// Whether a thread's values are valid for the feature's thread unit.
bool ZY_GDT__is_valid_thread_tolerance(zy_tag_t feature, const ZY_GDT_thread_tolerance_parms_s* thread);
// 0 when the layer's rule table lets the tolerance (type 5 a feature
// control frame, 6 and 13 size, 9 a directed dimension, 11 limits and
// fits, 12 a thread, 14 a wall thickness) stand on the feature; 1830050
// otherwise.  Another type is reported to the internal-error service.
int ZY_GDT__validate_tolerance(zy_tag_t feature, int tolerance_type, const void* data);
}
