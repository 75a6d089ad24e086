// The factory of loads and constraints (`TRX::CaeSim::KzLoadFactory`,
// `KzConstraintFactory`) and the services around them: the descriptor by
// neutral name, new names by family, values as properties, targets, and
// the inquiries by geometry.
//
// A load or constraint is made from a load or constraint descriptor of a
// solver language (host/sflang/sflang.h): it keeps the descriptor's name
// and neutral name, and one property (`TRX::CaeFem::Property`, an object
// of the simulation part) per value property the descriptor defines, unset
// until written.  Its targets are CAE geometry of the simulation's FEM part
// (faces, edges, vertices, bodies), one target per set; the set's class is
// the target's CAE kind (lbc_types.h).  A design face or edge given as a
// target stands for its CAE face or edge (SFOM_locate_ga).
//
// Flag of a load or constraint (SFOM_BC_is_used): whether a solution or a
// step of its simulation holds it.
#pragma once
#include <string>
#include <vector>

#include "host/om/om.h"

namespace TRX {
namespace CaeFem {
class Property;
}
}  // namespace TRX

// The descriptor of a neutral name for a load (`load` true) or constraint
// of the simulation part: first in its current language, then in each
// language the solver folders gave, in load order (the load or constraint
// family of each).  `current` (may be null) tells whether the current
// language had it.  0 when none has.
tag_t SFOM_BC_find_descriptor(tag_t sim_part, bool load, const std::string& neutral, bool* current);

// The factories: a new load (or constraint) of a load (constraint)
// descriptor in the simulation part, named `name`, with the descriptor's
// value properties (only those named in `keep`, when it is given).  0 when
// the descriptor is of the other family or the part is no simulation part.
namespace TRX {
namespace CaeSim {
struct KzLoadFactory {
    static tag_t object(tag_t descriptor, tag_t sim_part, const std::string& name,
                        const std::vector<std::string>* keep = nullptr);
};
struct KzConstraintFactory {
    static tag_t object(tag_t descriptor, tag_t sim_part, const std::string& name,
                        const std::vector<std::string>* keep = nullptr);
};
}  // namespace CaeSim
}  // namespace TRX

// A new name in a family (the descriptor's neutral name, or its display
// name when it has none): "<family>(<n>)" with n one more than the highest
// number of the family that a load or constraint of the work part's
// simulation is named with (1 for the first).  A host allocation the caller frees with SM_free.  The first
// argument is reserved (null).
char* SFOM_BC_get_new_family_name(const void* reserved, const char* family);

// The value property of a name of a load or constraint (null when it has
// none).  Raises for a tag that is no load or constraint.
TRX::CaeFem::Property* SFOM_BC_property(tag_t bc, const std::string& name);
// Writes a real (an integer property takes it truncated) or a reference;
// false when the property is absent or of another kind.
bool SFOM_BC_set_value(tag_t bc, const std::string& name, double value);
bool SFOM_BC_set_reference(tag_t bc, const std::string& name, tag_t object);
// Reads them: false when absent (or of another kind); an unset real reads
// as 0 (a value counts as unset when value + 777777 < 1e-13).
bool SFOM_BC_ask_value(tag_t bc, const std::string& name, double* value);
bool SFOM_BC_ask_reference(tag_t bc, const std::string& name, tag_t* object);

// Adds a target set holding `target`.  Raises CAEGEOM_ERR_not_cae (1765052)
// for an object that is no CAE geometry of the simulation's FEM part and
// stands for none.
void SFOM_BC_add_target(tag_t bc, tag_t target);
// The CAE face, edge or vertex a design face or edge stands for in a
// loaded FEM part, the CAE object itself, or 0.
tag_t SFOM_locate_ga(tag_t object);

// The loads (constraints) of the work part's simulation on a geometry
// object (CAE geometry, or the design face or edge it stands for): their
// number; `objects` receives a host allocation (null when none).
int SFOM_locate_loads_on_geom(tag_t geometry, tag_t** objects);
int SFOM_locate_constraints_on_geom(tag_t geometry, tag_t** objects);
// The geometry of a load or constraint (as SFOM_BC_ask_geometry), handed
// out the same way.
int SFOM_locate_kzbc_geom(tag_t bc, tag_t** geometry);

bool SFOM_BC_is_used(tag_t bc);
