// The old type tables of loads and constraints: the integer type codes
// that the earlier interface levels speak, and the neutral names and value
// properties of the simulation's descriptors they stand for.
//
// Loads: a type code and a direction kind give a neutral name; a neutral
// name gives back the type code, the direction kind and, by the kind of
// coordinates (1 cylindrical, 2 spherical, any other Cartesian), the names
// of its value properties (at most three).  Constraints likewise by type
// code alone (at most six value properties).  Names compare exactly.
//
// The target kinds that the old asks report come from the kind of the
// CAE object a load or constraint sits on (SFLBC_target_class).
#pragma once
#include <string>
#include <vector>

#include "host/om/om.h"

// What a neutral name means to the old interface.
struct SFLBC_values {
    int type = SFLBC_VALUES_no_type;
    int direction = 0;  // loads only; 0 where none is reported
    std::vector<const char*> names;
    static constexpr int SFLBC_VALUES_no_type = -99999;
};

// The neutral name of an old load type (nullptr when it has none): type 1
// is "NormalForce" with direction kind 3, else "ComponentForce".
const char* SFLBC_load_neutral(int type, int direction_kind);
// The neutral name of an old constraint type (nullptr when none).
const char* SFLBC_bc_neutral(int type);
// The old view of a load's and a constraint's neutral name.
SFLBC_values SFLBC_load_values(const std::string& neutral, int coordinate_kind);
SFLBC_values SFLBC_bc_values(const std::string& neutral);

// The bearing load: its neutral name and properties.
extern const char* const SFLBC_bearing;  // "bearingForce"
// The distribution types the host keeps for the old distribution flag.
constexpr int SFLBC_bearing_flag_zero = 4;
constexpr int SFLBC_bearing_flag_other = 3;

// The class of a target set: the CAE kind of its target.
enum SFLBC_set_class { SFLBC_set_edge, SFLBC_set_face, SFLBC_set_body, SFLBC_set_curve, SFLBC_set_part, SFLBC_set_other };
SFLBC_set_class SFLBC_target_class(tag_t target);
// The old target kind of a set class: loads (edge 2, face 3, body 5,
// curve 6, part and any other 4) and constraints (edge 2, face 3, curve 4,
// any other -1).
int SFLBC_load_target_kind(SFLBC_set_class c);
int SFLBC_bc_target_kind(SFLBC_set_class c);
