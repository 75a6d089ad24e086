// Application-part types: what a part is for (a design part, a FEM part, a
// simulation part, ...) and the parts a CAE part stands on.  The type and the
// links travel with the part object as its extras, so that part files keep
// them; a part whose file holds none is a design part.
#pragma once
#include <string>

#include "host/om/om.h"

// The application-part type of a part.
enum AP_type_t {
    AP_TYPE_design = 0,        // ordinary design part (also an acceptable master CAD part)
    AP_TYPE_scenario = 1,      // scenario part
    AP_TYPE_fem = 3,           // FEM part
    AP_TYPE_master_assembly = 5,  // master CAD part of an assembly
    AP_TYPE_assembly_fem = 6,  // assembly FEM part
    AP_TYPE_idealized = 7,     // idealized copy of a master CAD part
    AP_TYPE_simulation = 8     // simulation part
};

// True when the tag names a loaded part.
bool PART_is_live_part(tag_t tag);
// True when the part has the type.  A tag that names no part is of no type.
bool AP_is_type(tag_t part, int type);
// Sets the type (noted for undo); raises for a tag that names no part and
// for a value that is no type.
void AP_set_type(tag_t part, int type);

// Kinds of part.  False for tags that name no part.
bool PART_is_design_part(tag_t part);      // design or master assembly part
bool PART_is_fem_part(tag_t part);         // FEM or assembly FEM
bool PART_is_simulation_part(tag_t part);
bool PART_is_idealized_part(tag_t part);
bool PART_is_scenario_part(tag_t part);
// FEM, assembly FEM, simulation, idealized and scenario parts.
bool PART_is_cae_part(tag_t part);

// The parts a CAE part stands on, kept by file name.  Roles: "master" (the
// master CAD part of a FEM or idealized part, or of a scenario), "ideal"
// (the idealized part of a FEM part), "fem" (the FEM part of a simulation).
void PART__set_cae_link(tag_t part, const char* role, const std::string& file_name);
// The file name under the role, empty when none.
std::string PART__ask_cae_link(tag_t part, const char* role);
// The loaded part under the role, 0 when none is given or it is not loaded.
tag_t PART__ask_cae_link_part(tag_t part, const char* role);
// The type and the link under `role` (none when null) a part file holds,
// read without loading the part: 0, or the part store's code.
int PART__peek_file_kind(const std::string& file, int* type, const char* role, std::string* link);
// Other data a CAE part keeps (bytes the caller encodes), under its key.
void PART__set_cae_data(tag_t part, const char* key, const std::string& bytes);
std::string PART__ask_cae_data(tag_t part, const char* key);

// Part file names: the suffix is the extension of the leaf (".prt").
// Both give host allocations (SM_free).
char* PART_strip_suffix(const char* name);
// Adds the suffix of a typed part: 199 FEM part "_fem1.prt", 2 idealized part
// "_i.prt", 190 simulation part "_sim1.prt"; other codes the plain ".prt".
char* PART_add_typed_suffix(const char* name, int code);
