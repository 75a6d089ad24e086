// The host's physical materials: stored objects of their part (a name
// unique in the part, two texts, the neutral type, the general property
// union, the library kind, and strength, formability and fatigue data),
// and the assignment of a material to an object of the same part (the
// object's extra "material": the material's persistent id, so it is saved
// with the part and rolled back by undo).  The property records are the
// public ones (include/zy_sf_mat.h): unset values are -777777.0.
//
// Material libraries (host/matl/matl_lib.h) and the retrieval interface
// "PhysicalMaterialCollection" build on this layer.
#pragma once
#include <string>
#include <vector>

#include "host/om/om.h"
#include "zy_sf_mat.h"

constexpr int JA_PHYSICAL_MATERIAL_type = 162;

// Host statuses of material creation.
constexpr int PHYS_MAT_ERR_bad_name = 3940001;
constexpr int PHYS_MAT_ERR_duplicate_name = 3940002;
constexpr int PHYS_MAT_ERR_bad_type = 3940003;
constexpr int PHYS_MAT_ERR_bad_input = 3940004;
constexpr int PHYS_MAT_ERR_create_failed = 3940005;
// Raised for a tag that names no material.
constexpr int PHYS_MAT_ERR_not_material = 1765049;

namespace TRX {
namespace PhysMat {
// A curve of value pairs (the arrays of the property records).
struct Curve {
    std::vector<double> x, y;
};
class PhysicalMaterial : public OM::Object {
    TRX_OM_CLASS(PhysicalMaterial, OM::Object)
public:
    int EntityType() const override { return JA_PHYSICAL_MATERIAL_type; }
    std::string text, text2;
    int type = ZY_SF_MATERIAL_ISOTROPIC;
    int library = ZY_SF_LIBRARY_NONE;
    std::string libref;  // the library reference it was retrieved under
    ZY_SF_material_prop_u props{};
    // Strength, formability and fatigue: the scalar values of the records
    // (arrays cleared) and their curves; `has_*` false: never given.
    bool has_strength = false, has_formability = false, has_fatigue = false;
    ZY_SF_material_strength_t strength{};
    Curve strength_curve;
    ZY_SF_material_formability_t formability{};
    Curve formability_curve;
    ZY_SF_material_fatigue_t fatigue{};
    Curve fatigue_curve;
};
namespace Utils {
// The text of a neutral type ("ISOTROPIC", ...; "UNKNOWN" for another
// value); `upper` false gives it capitalised ("Isotropic").
std::string GetTypeText(int type, bool upper);
// The type of a text (either case); 0 when none.
int TypeOfText(const std::string& text);
}  // namespace Utils
}  // namespace PhysMat
}  // namespace TRX

// The material of a tag; raises 1765049 when the tag names none.
TRX::PhysMat::PhysicalMaterial& PHYS_MAT_ask(tag_t material);
// True for a valid material name (see include/zy_sf_mat.h).
bool PHYS_MAT_is_valid_name(const char* name);

// Records: set to unset, and released (the arrays freed, then set to unset).
void SFMAT_init_matl_prop(ZY_SF_material_prop_u* props);
void SFMAT_free_matl_prop(ZY_SF_material_prop_u* props);
void PHYS_MAT_init_strength_prop(ZY_SF_material_strength_t* s);
void PHYS_MAT_free_strength_prop(ZY_SF_material_strength_t* s);
void PHYS_MAT_init_formability_prop(ZY_SF_material_formability_t* f);
void PHYS_MAT_free_formability_prop(ZY_SF_material_formability_t* f);
void PHYS_MAT_init_fatigue_prop(ZY_SF_material_fatigue_t* f);
void PHYS_MAT_free_fatigue_prop(ZY_SF_material_fatigue_t* f);

// Creates a material in the work part: 0 and its tag, or a status above
// (nothing made).  Texts may be null (empty).
int PHYS_MAT_create_material(const char* name, const char* text, const char* text2, int type,
                             const ZY_SF_material_prop_u* props, int library, tag_t* material);
// The same in a given part, with its library reference (retrieval).
int PHYS_MAT_create_in_part(tag_t part, const char* name, const char* text, const char* text2, int type,
                            const ZY_SF_material_prop_u* props, int library, const std::string& libref,
                            tag_t* material);
// The work part's material of that name (0: none; the second argument is
// reserved).
tag_t PHYS_MAT_locate_material(const char* name, int reserved);
// The type code: the neutral type.
int PHYS_MAT_GetType(tag_t material);
// Hands out what is asked (null pointers: not asked); strings are copies
// of the host's allocator; arrays none (the union holds none).
void PHYS_MAT_ask_material_props(tag_t material, char** name, char** text, char** text2, int* type,
                                 ZY_SF_material_prop_u* props, int* library);
// Data records, with their arrays as new host blocks.  A material without
// the data gives an unset record.
void PHYS_MAT_ask_strength_props(tag_t material, ZY_SF_material_strength_t* s);
void PHYS_MAT_ask_formability_props(tag_t material, ZY_SF_material_formability_t* f);
void PHYS_MAT_ask_fatigue_props(tag_t material, ZY_SF_material_fatigue_t* f);
// Adds or replaces data (arrays copied; counts and arrays checked: raise
// 1765011 for a negative count, a count without arrays, values not
// finite).  Noted for undo.  The result is 0.
int PHYS_MAT_add_strength(const ZY_SF_material_strength_t* s, tag_t material);
int PHYS_MAT_add_fatigue(const ZY_SF_material_fatigue_t* f, tag_t material);
int PHYS_MAT_add_formability(const ZY_SF_material_formability_t* f, tag_t material);
// Update: null name and texts keep theirs; a name another material has
// raises 1765027, a bad name 1765030.  `notify` is kept for the host's
// listeners (none here).
int PHYS_MAT_update_material(tag_t material, const char* name, const char* text, const char* text2,
                             const ZY_SF_material_prop_u* props, bool notify);
int PHYS_MAT_update_strength(tag_t material, const ZY_SF_material_strength_t* s, bool notify);
int PHYS_MAT_update_fatigue(tag_t material, const ZY_SF_material_fatigue_t* f, bool notify);

// Assignment.  The material of an object (0: none, or its material is gone).
tag_t MATL_ask_material(tag_t object);
// 0, or 1 when the object or material is not live, or they are of
// different parts.
int MATL_set_material(tag_t object, tag_t material);
void MATL_unset_material(tag_t object);
// The objects of a part that carry the material (for the solver decks).
std::vector<tag_t> MATL_ask_objects_of_material(tag_t material);
