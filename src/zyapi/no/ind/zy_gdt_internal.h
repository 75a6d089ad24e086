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
void ZY_GDT__free_limits_and_fits_data(ZY_GDT_limits_and_fits_data_s* data);
void ZY_GDT__free_udef_area_data(ZY_GDT_target_udef_parms_s* target);
void ZY_GDT__free_annotation_tags(ZY_GDT_annotation_tags_s* tags);
void ZY_GDT__free_callout_string(ZY_GDT_callout_string_s* entry);
void ZY_GDT__free_product_att(ZY_GDT_product_att_data_s* data);
}

#include <vector>

#include "host/om/om.h"

namespace TRX {
class TOL_FEAT_feature;
}
struct TOL_FEAT_spec_s;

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
// The public record of a feature's host data (persistent pool).
ZY_GDT_feature_parms_s* feature_spec_to_zy(const TOL_FEAT_spec_s& spec);
}  // namespace gdt
}  // namespace zy
