// The mass-property service: the mass properties of solid bodies, parts and
// components, computed by the kernel, kept with each part, asserted, summed,
// converted and moved.  See docs/host/masspr.md, "Mass properties".
//
// Values.  A record holds one unit system for all its values (the
// enumeration ZY_WEIGHT_units_type_e of zy_weight.h: 0 kilograms and
// millimetres, 1 pounds and inches, 2 pounds and feet, 3 grams and
// centimetres, 4 kilograms and metres).  `inertia` is the inertia tensor
// about the centre of mass in absolute axes, as Ixx, Iyy, Izz, Ixy, Ixz, Iyz:
// Ixx = integral of (y^2 + z^2) dm, and the products are the tensor's own
// off-diagonal elements, Ixy = -integral of x y dm (so a turn R carries the
// tensor to R I R^T).  Positions are relative to the centre of mass.
//
// What a part keeps (its object's extra "weight", saved with the part and
// undone with it): the cache state and the values last established or
// asserted (in unit system 0, the part's own coordinates), the weight
// limits (unit system 0; -1 for none), the component set and reference set
// used for its weights, and the update-on-save option.  A component's
// assertion is its instance's extra "weight", in its part's coordinates.
#pragma once
#include <string>
#include <vector>

#include "host/om/om.h"
#include "zy_weight.h"

// Codes of the service.
constexpr int MASSPR_ERR_units_differ = 1860001;
constexpr int MASSPR_ERR_not_asserted = 1860002;
constexpr int MASSPR_ERR_bad_units = 1860003;
constexpr int MASSPR_ERR_no_assertion = 1860004;
constexpr int MASSPR_ERR_not_loaded = 1860014;

// Cache states.
constexpr int MASSPR_cache_calculated = 1;
constexpr int MASSPR_cache_asserted = 2;
constexpr int MASSPR_cache_comp_asserted = 4;
constexpr int MASSPR_cache_none = 5;
// States of one quantity.
constexpr int MASSPR_state_calculated = 1;
constexpr int MASSPR_state_asserted = 2;
constexpr int MASSPR_state_unknown = 3;
constexpr int MASSPR_state_derived = 6;

// The host's record: the public record's content with area before volume.
struct MASSPR_props_s {
    int units;
    int cache_state;
    double accuracy;
    double density;
    int density_state;
    double area;
    double area_error;
    int area_state;
    double volume;
    double volume_error;
    int volume_state;
    double mass;
    double mass_error;
    int mass_state;
    double centre[3];
    double centre_error;
    int centre_state;
    double inertia[6];
    double inertia_error;
    int inertia_state;
};

// The exceptions met while establishing (the public record): objects left
// out and why.  Arrays from the host allocator.
void MASSPR_init_exceptions(ZY_WEIGHT_exceptions_s* exceptions);
void MASSPR_free_exceptions(ZY_WEIGHT_exceptions_s* exceptions);

// The default density of bodies without their own, kg/m^3.
void MASSPR_set_default_density(double kg_m3);

// True for a part (live object of the part class).
bool MASSPR_is_part(tag_t tag);
// A solid body the service measures: type 70 subtype 0, a solid (not a
// sheet), not asleep, not a drawing view's dependent.
bool MASSPR_is_valid_solid(tag_t tag);
// Loads what is not loaded of the part's components (all levels); false
// when some component still is not.
bool MASSPR_ensure_part_loaded(tag_t part);
// The same for a component: its part (loaded first when it is not) and
// that part's components.
bool MASSPR_ensure_po_loaded(tag_t part_occ);

// Unit conversion.  Raises MASSPR_ERR_bad_units for an unknown system.
void MASSPR_convert_units(const MASSPR_props_s& in, int units, MASSPR_props_s* out);
// Mass factor from one unit system to another, and its inverse.
void MASSPR_ask_units_conv_factors(int from, int to, double* factor, double* inverse);
void MASSPR_copy_properties(const MASSPR_props_s& in, MASSPR_props_s* out);
// Sums records of one unit system with parallel axes.
void MASSPR_sum_properties(int count, const MASSPR_props_s* in, MASSPR_props_s* out);
// Moves a record by a rigid 4 x 4 (row by row, translation in 3, 7, 11).
void MASSPR_transform_properties(const double matrix[16], MASSPR_props_s* props);

// Establishing.  A body: its values computed at `accuracy` (unit system 0,
// cache state 1).  A part: its assertion when asserted, else its bodies and
// components computed; `option` true keeps the result as the part's cached
// values.  A part occurrence: its assertion when asserted, else its part's
// values; either moved to where it sits.  Components that are not loaded
// are left out and listed in `exceptions` (may be null) with 1860014.
void MASSPR_establish_values(tag_t body, bool store, double accuracy, MASSPR_props_s* out);
void MASSPR_establish_props_of_part(tag_t part, double accuracy, bool option, MASSPR_props_s* out,
                                    ZY_WEIGHT_exceptions_s* exceptions);
void MASSPR_establish_props_of_po(tag_t part_occ, tag_t part, double accuracy, bool option, MASSPR_props_s* out,
                                  ZY_WEIGHT_exceptions_s* exceptions);

// Inquiries of what is kept.  ask_values of a body computes it at accuracy
// 1; of a part occurrence its assertion, moved (returns 2 when it has none);
// 0 otherwise.  ask_part_values: the part's kept record (cache state 5 when
// nothing is known).
int MASSPR_ask_values(tag_t object, MASSPR_props_s* out);
void MASSPR_ask_part_values(tag_t part, MASSPR_props_s* out);

// Assertions: each part or part occurrence of `objects` takes `props`.
void MASSPR_place_assertions(const std::vector<tag_t>& objects, const MASSPR_props_s& props, bool replace);
int MASSPR_ask_cache_state_of_part(tag_t part);
void MASSPR_set_cache_state_of_part(tag_t part, int state);
int MASSPR_ask_cache_state(tag_t part_occ);
void MASSPR_delete_props(tag_t part_occ);

// Limits, kept in unit system 0; -1 none.
void MASSPR_set_min_weight(tag_t part, int units, double weight);
void MASSPR_set_max_weight(tag_t part, int units, double weight);
double MASSPR_ask_minimum_limit(tag_t part);
double MASSPR_ask_maximum_limit(tag_t part);

// Settings.  The names come back from the host allocator.
void MASSPR_set_cset_name_of_part(tag_t part, const char* name);
void MASSPR_ask_cset_name_of_part(tag_t part, char** name);
void MASSPR_set_ref_set_name_of_part(tag_t part, const std::string& name);
void MASSPR_ask_ref_set_name_of_part(tag_t part, char** name);
void MASSPR_set_update_on_save(tag_t part, int value);
void MASSPR_ask_update_on_save(tag_t part, int* value);
