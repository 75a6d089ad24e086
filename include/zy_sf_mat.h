/* Materials, beam sections, beam end masses and beam orientation (part of
 * the finite-element module; included by zy_sf.h).
 *
 * Property records: every double that is not set holds ZY_SF_UNSET_VALUE
 * (-777777.0), read as 0 by the solver decks; the init functions fill a
 * record with it (counts 0, pointers NULL).  Arrays inside the records
 * that the library fills (the ask functions) are blocks of the host's
 * allocator: release them with the record's free function, which also
 * sets the record back to unset.  Arrays the caller fills for an add or
 * update are the caller's; the library copies them.
 *
 * Units: a material's numbers are in the solver decks' system, which the
 * decks write as they stand: millimetre, tonne, second, newton, so moduli
 * and stresses in MPa (N/mm^2), densities in t/mm^3 (a steel of 7850
 * kg/m^3 is 7.85e-9), conductivity in mW/(mm K), specific heat in
 * mm^2/(s^2 K) (J/(kg K) times 1e6), temperatures in degrees C.  The
 * shipped material libraries are in the same units; a material's numbers
 * state no units of their own, so these are the ones they are read in.
 *
 * Codes: 1765043 for a NULL_TAG material or object; 1765049 no material;
 * the statuses of ZY_SF_create_material as in its comment. */
#ifndef ZY_SF_MAT_H
#define ZY_SF_MAT_H

#include "zy_types.h"

ZY_BEGIN_C

#define ZY_SF_UNSET_VALUE (-777777.0)
/* Material names: 1 to ZY_SF_MATERIAL_NAME_MAX bytes, printable, no
 * leading or trailing blank; unique among the materials of a part. */
#define ZY_SF_MATERIAL_NAME_MAX 128
/* The two further texts of a material: at most this many bytes each. */
#define ZY_SF_MATERIAL_TEXT_MAX 1024

/* The neutral material types (also the type code ZY_SF_ask_material_type
 * answers). */
typedef enum ZY_SF_neutral_material_types_e {
    ZY_SF_MATERIAL_ISOTROPIC = 1,
    ZY_SF_MATERIAL_ORTHOTROPIC = 2,
    ZY_SF_MATERIAL_ANISOTROPIC = 3,
    ZY_SF_MATERIAL_FLUID = 4
} ZY_SF_neutral_material_types_e;

/* How a material relates to a material library. */
typedef enum ZY_SF_library_material_e {
    ZY_SF_LIBRARY_NONE = 0,     /* made in the part */
    ZY_SF_LIBRARY_COPIED = 1,   /* copied from a library (retrieval) */
    ZY_SF_LIBRARY_LINKED = 2    /* made in the part as a library's material */
} ZY_SF_library_material_e;

typedef struct ZY_SF_isotropic_prop_s {
    double density;
    double youngs_modulus;
    double poissons_ratio;
    double shear_modulus;
    double thermal_expansion;
    double thermal_conductivity;
    double specific_heat;
    double reference_temperature;
    double damping;
} ZY_SF_isotropic_prop_t;

/* Orthotropic: values per direction (x, y, z) and per plane (xy, yz, zx). */
typedef struct ZY_SF_orthotropic_prop_s {
    double density;
    double youngs_modulus[3];
    double poissons_ratio[3];
    double shear_modulus[3];
    double thermal_expansion[3];
    double thermal_conductivity[3];
    double specific_heat;
    double reference_temperature;
    double damping;
} ZY_SF_orthotropic_prop_t;

/* Anisotropic: the upper triangle of the 6 x 6 stiffness matrix by rows. */
typedef struct ZY_SF_anisotropic_prop_s {
    double density;
    double stiffness[21];
    double thermal_expansion[6];
    double specific_heat;
    double reference_temperature;
    double damping;
} ZY_SF_anisotropic_prop_t;

typedef struct ZY_SF_fluid_prop_s {
    double density;
    double bulk_modulus;
    double dynamic_viscosity;
    double speed_of_sound;
    double thermal_conductivity;
    double specific_heat;
    double reference_temperature;
} ZY_SF_fluid_prop_t;

/* The general properties; the member that counts is the material's type. */
typedef union ZY_SF_material_prop_u {
    ZY_SF_isotropic_prop_t isotropic;
    ZY_SF_orthotropic_prop_t orthotropic;
    ZY_SF_anisotropic_prop_t anisotropic;
    ZY_SF_fluid_prop_t fluid;
} ZY_SF_material_prop_u;

/* Strength, with a yield curve over temperature (num_points pairs). */
typedef struct ZY_SF_material_strength_s {
    double tensile_yield;
    double tensile_ultimate;
    double compressive_ultimate;
    double shear_yield;
    double shear_ultimate;
    int num_points;
    double *temperatures;
    double *yield_strengths;
} ZY_SF_material_strength_t;

/* Formability: the forming-limit curve (num_points pairs of minor and
 * major strain) and the hardening law's two values. */
typedef struct ZY_SF_material_formability_s {
    double strain_hardening_exponent;
    double strength_coefficient;
    int num_points;
    double *minor_strains;
    double *major_strains;
} ZY_SF_material_formability_t;

/* Fatigue: strain-life values and the S-N curve (num_points pairs of
 * cycles and stress amplitude, cycles ascending). */
typedef struct ZY_SF_material_fatigue_s {
    double strength_coefficient;
    double strength_exponent;
    double ductility_coefficient;
    double ductility_exponent;
    double endurance_limit;
    int num_points;
    double *cycles;
    double *stresses;
} ZY_SF_material_fatigue_t;

/* Creates a material in the work part.  `text` is the material's
 * description (NULL: none).  0, or: 1765030 a name that is empty, too long
 * or not printable; 1765027 a name another material of the part has;
 * 1765037 an unknown type or library kind; 1765033 no work part; 1765011
 * anything else (props NULL, a text too long, an out pointer NULL).
 * *material is NULL_TAG on failure. */
int ZY_SF_create_material(const char *name, const char *text, ZY_SF_neutral_material_types_e type,
                          ZY_SF_material_prop_u *props, ZY_SF_library_material_e library,
                          zy_tag_t *material);
/* The material of an object (1765049 and NULL_TAG when it has none). */
int ZY_SF_locate_material(zy_tag_t object, zy_tag_t *material);
/* The material of the work part named `name` (1765049 and NULL_TAG when
 * none). */
int ZY_SF_locate_named_material(char *name, zy_tag_t *material);
/* Assigns the material to an object of the same part (a body, mesh,
 * element collector or recipe); 1765047 when it cannot. */
int ZY_SF_link_material(zy_tag_t material, zy_tag_t object);
int ZY_SF_unlink_material(zy_tag_t object);
int ZY_SF_ask_material_type(zy_tag_t material, int *type);
/* *name is the caller's (ZY_free); props receives the general properties
 * (NULL: not asked). */
int ZY_SF_ask_material(zy_tag_t material, char **name, ZY_SF_material_prop_u *props);
int ZY_SF_ask_material_strength(zy_tag_t material, ZY_SF_material_strength_t *strength);
int ZY_SF_ask_material_formability(zy_tag_t material, ZY_SF_material_formability_t *formability);
int ZY_SF_ask_material_fatigue(zy_tag_t material, ZY_SF_material_fatigue_t *fatigue);
int ZY_SF_add_material_strength(ZY_SF_material_strength_t *strength, zy_tag_t material);
int ZY_SF_add_material_fatigue(ZY_SF_material_fatigue_t *fatigue, zy_tag_t material);
/* NULL name or text keeps the current one; NULL props keeps the values. */
int ZY_SF_update_material(zy_tag_t material, char *name, char *text, char *text2, ZY_SF_material_prop_u *props);
int ZY_SF_update_strength(zy_tag_t material, ZY_SF_material_strength_t *strength);
int ZY_SF_update_fatigue(zy_tag_t material, ZY_SF_material_fatigue_t *fatigue);
int ZY_SF_init_matl_prop(ZY_SF_material_prop_u *props);
int ZY_SF_init_matl_strength_prop(ZY_SF_material_strength_t *strength);
int ZY_SF_init_formability_prop(ZY_SF_material_formability_t *formability);
int ZY_SF_init_fatigue_prop(ZY_SF_material_fatigue_t *fatigue);
void ZY_SF_free_matl_prop(ZY_SF_material_prop_u *props);
void ZY_SF_free_matl_strength_prop(ZY_SF_material_strength_t *strength);
void ZY_SF_free_formability_prop(ZY_SF_material_formability_t *formability);
void ZY_SF_free_fatigue_prop(ZY_SF_material_fatigue_t *fatigue);

/* The materials of the two libraries (the MatML library, then the legacy
 * library; see docs/host/matl.md, "Materials") whose name matches
 * `name_pattern`, whose type text matches `type_pattern` and whose library
 * reference matches `libref_pattern` (fnmatch globs; NULL or blanks only:
 * "*").  *count receives the number (count NULL: not returned); each array
 * pointer not NULL receives an array of *count strings, the caller's
 * (ZY_free_string_array), or NULL when none matched. */
int ZY_SF_ask_library_materials(const char *name_pattern, const char *type_pattern, const char *libref_pattern,
                                int *count, char ***librefs, char ***names, char ***types);
/* Copies the library material `libref` into the work part; 1765049 when
 * no library holds it, 1765027 when the part has a material of its name. */
int ZY_SF_retrieve_library_material(const char *libref, zy_tag_t *material);

/* Beam orientation. */
typedef struct ZY_SF_beam_orientation_s {
    zy_tag_t reference; /* a solid face, a coordinate system or NULL_TAG */
    double point[3];
    double vector_1[3];
    double vector_2[3];
} ZY_SF_beam_orientation_t;

/* Beam sections: 1765044 when none found. */
int ZY_SF_locate_named_section(char *name, zy_tag_t *section);
int ZY_SF_locate_section(zy_tag_t object, zy_tag_t *section);
int ZY_SF_link_section(zy_tag_t section, zy_tag_t object);
int ZY_SF_unlink_section(zy_tag_t section, zy_tag_t object);
/* Sets the end-mass expressions of beam meshes to the formulas `mass_a`
 * and `mass_b`; 1765011 when an object lacks an end-mass value, or the
 * code of the first formula that cannot be set (each object still tried). */
int ZY_SF_apply_beam_end_mass(const char *mass_a, const char *mass_b, int num_objects, zy_tag_t *objects);
int ZY_SF_ask_beam_end_mass(zy_tag_t object, double *mass_a, double *mass_b);
int ZY_SF_edit_beam_orientation(zy_tag_t object, ZY_SF_beam_orientation_t *orientation);

ZY_END_C

#endif
