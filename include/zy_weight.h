/* Weights: mass properties of parts, components and solid bodies, their
 * records, assertions, limits and the part weight settings. */
#ifndef ZY_WEIGHT_H
#define ZY_WEIGHT_H

#include "zy_types.h"

ZY_BEGIN_C

/* One-byte boolean: the 4 x 4 transform (16 doubles, row by row) has an
 * orthonormal rotation and a last row of 0, 0, 0, 1 within 1e-10 each (a
 * NaN fails).  No initialisation check, no side effects. */
uint8_t ZY_WEIGHT__is_rigid_transform(const double transform[16]);

/* Unit systems of mass-property records: every value of a record is in
 * its system (lengths, areas, volumes, masses, densities mass per volume,
 * inertia mass times length squared).  Part weight limits are kept in 0. */
typedef enum ZY_WEIGHT_units_type_e {
    ZY_WEIGHT_kg_mm = 0,  /* kilograms and millimetres */
    ZY_WEIGHT_lb_in = 1,  /* pounds and inches */
    ZY_WEIGHT_lb_ft = 2,  /* pounds and feet */
    ZY_WEIGHT_g_cm = 3,   /* grams and centimetres */
    ZY_WEIGHT_kg_m = 4    /* kilograms and metres */
} ZY_WEIGHT_units_type_t;

/* A mass-property record (caller-owned).
 * cache_state: 0, 1 calculated, 2 asserted, 4 asserted for a component,
 * 5 nothing known.  Each quantity's state: 1 calculated, 2 asserted,
 * 3 unknown (values 0), 6 derived from the other two of density, volume and
 * mass.  accuracy: 1.0 (exact integration) or 0.9, 0.99, ..., 0.999999
 * (the kernel's adaptive integration to a relative error of 1 - accuracy;
 * the error fields are its estimates).
 * inertia: the tensor about the centre of mass in absolute axes, in the
 * order Ixx, Iyy, Izz, Ixy, Ixz, Iyz; Ixx = integral of (y^2 + z^2) dm, and
 * the products are the tensor's elements: Ixy = -integral of x y dm. */
typedef struct ZY_WEIGHT_props_s {
    int units; /* ZY_WEIGHT_units_type_t */
    int cache_state;
    double accuracy;
    double density;
    int density_state;
    double volume;
    double volume_error;
    int volume_state;
    double mass;
    double mass_error;
    int mass_state;
    double area;
    double area_error;
    int area_state;
    double centre_of_mass[3];
    double centre_error;
    int centre_state;
    double inertia[6];
    double inertia_error;
    int inertia_state;
} ZY_WEIGHT_props_t, *ZY_WEIGHT_props_p_t;

/* What establishing left out: `count` objects (components whose part could
 * not be loaded, 1860014) and their codes.  Prepared by
 * ZY_WEIGHT_init_exceptions; its arrays released by ZY_WEIGHT_free_exceptions. */
typedef struct ZY_WEIGHT_exceptions_s {
    int count;
    zy_tag_t* objects;
    int* codes;
} ZY_WEIGHT_exceptions_t, *ZY_WEIGHT_exceptions_p_t;

/* Reads the properties kept for a part, a component (its assertion, else
 * its part's) or computes a solid body's, in `units`. */
int ZY_WEIGHT_ask_props(zy_tag_t object, ZY_WEIGHT_units_type_t units, ZY_WEIGHT_props_t* props);
/* Establishes a part's properties: its solid bodies in the weight
 * reference set and the components of its weight component set (their
 * parts' properties, asserted where asserted, moved to where they sit).
 * `option` true keeps the result as the part's calculated values.
 * 1860014 when a component cannot be loaded (nothing written). */
int ZY_WEIGHT_estab_part_props(zy_tag_t part, double accuracy, uint8_t option, ZY_WEIGHT_units_type_t units,
                               ZY_WEIGHT_props_t* props, ZY_WEIGHT_exceptions_t* exceptions);
/* The same of a component (a part occurrence), where it sits; a load
 * failure still gives the result of what is loaded, with 1860014. */
int ZY_WEIGHT_estab_comp_props(zy_tag_t component, double accuracy, uint8_t option, ZY_WEIGHT_units_type_t units,
                               ZY_WEIGHT_props_t* props, ZY_WEIGHT_exceptions_t* exceptions);
/* As above; *exceptions is a record allocated for the caller: release its
 * content with ZY_WEIGHT_free_exceptions and the record with ZY_free. */
int ZY_WEIGHT_estab_part_props1(zy_tag_t part, double accuracy, uint8_t option, ZY_WEIGHT_units_type_t units,
                                ZY_WEIGHT_props_t* props, ZY_WEIGHT_exceptions_t** exceptions);
int ZY_WEIGHT_estab_comp_props1(zy_tag_t component, double accuracy, uint8_t option, ZY_WEIGHT_units_type_t units,
                                ZY_WEIGHT_props_t* props, ZY_WEIGHT_exceptions_t** exceptions);
/* A solid body's properties (an occurrence's where it sits). */
int ZY_WEIGHT_estab_solid_props(zy_tag_t solid, double accuracy, ZY_WEIGHT_units_type_t units,
                                ZY_WEIGHT_props_t* props);
/* Record arithmetic: sum with parallel axes (one unit system), copy,
 * conversion, and a rigid move (no translation in elements 12 to 14). */
int ZY_WEIGHT_sum_props(int count, const ZY_WEIGHT_props_t* props, ZY_WEIGHT_props_t* sum);
int ZY_WEIGHT_copy_props(const ZY_WEIGHT_props_t* props, ZY_WEIGHT_props_t* copy);
int ZY_WEIGHT_convert_prop_units(const ZY_WEIGHT_props_t* props, ZY_WEIGHT_units_type_t units,
                                 ZY_WEIGHT_props_t* converted);
int ZY_WEIGHT_transform_props(const double matrix[16], const ZY_WEIGHT_props_t* props,
                              ZY_WEIGHT_props_t* transformed);
int ZY_WEIGHT_init_exceptions(ZY_WEIGHT_exceptions_t* exceptions);
int ZY_WEIGHT_free_exceptions(ZY_WEIGHT_exceptions_t* exceptions);

/* Assertions: the caller's values (cache state 2; 4 also for a component),
 * kept with accuracy 1.0 and no errors.  A component's values are where it
 * sits. */
int ZY_WEIGHT_assert_part_props(zy_tag_t part, const ZY_WEIGHT_props_t* props);
int ZY_WEIGHT_assert_comp_props(zy_tag_t component, const ZY_WEIGHT_props_t* props);
int ZY_WEIGHT_delete_part_assertion(zy_tag_t part);
int ZY_WEIGHT_delete_comp_assertion(zy_tag_t component);
/* Weight limits (mass, greater than 0). */
int ZY_WEIGHT_set_part_min_weight(zy_tag_t part, double weight, ZY_WEIGHT_units_type_t units);
int ZY_WEIGHT_set_part_max_weight(zy_tag_t part, double weight, ZY_WEIGHT_units_type_t units);
int ZY_WEIGHT_unset_part_min_weight(zy_tag_t part);
int ZY_WEIGHT_unset_part_max_weight(zy_tag_t part);
int ZY_WEIGHT_ask_part_min_weight(zy_tag_t part, ZY_WEIGHT_units_type_t units, double* weight, uint8_t* is_set);
int ZY_WEIGHT_ask_part_max_weight(zy_tag_t part, ZY_WEIGHT_units_type_t units, double* weight, uint8_t* is_set);
/* Settings.  Names handed out are the caller's (ZY_free).  The reference
 * set "Entire Part" (kept as an empty name) means every solid body. */
int ZY_WEIGHT_set_part_cset(zy_tag_t part, const char* cset_name);
int ZY_WEIGHT_ask_part_cset(zy_tag_t part, char** cset_name);
int ZY_WEIGHT_set_part_ref_set(zy_tag_t part, const char* ref_set_name);
int ZY_WEIGHT_ask_part_ref_set(zy_tag_t part, char** ref_set_name);
int ZY_WEIGHT_set_part_save_option(zy_tag_t part, uint8_t update_on_save);
int ZY_WEIGHT_ask_part_save_option(zy_tag_t part, uint8_t* update_on_save);

ZY_END_C

#endif
