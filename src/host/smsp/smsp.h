// Semantic product data: product attributes with their values, business
// process modifiers, product definitions over model geometry and their
// instances.  Every object is a part object with a serialiser, changed only
// through OM_note_modify, so undo and reopen bring it back.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "host/annot/annot.h"
#include "host/om/om.h"

// Codes of the product-data service.
constexpr int SMSP_ERR_not_attribute_class = 3330002;  // the class makes no product attribute
constexpr int SMSP_ERR_not_object = 3235010;           // the tag is not an object of the service

// Host value kinds.
constexpr int SMSP_VAL_text = 0;     // a text
constexpr int SMSP_VAL_choice = 1;   // a numbered entry of a list, with its text
constexpr int SMSP_VAL_integer = 2;
constexpr int SMSP_VAL_real = 3;
constexpr int SMSP_VAL_note = 4;     // a text of a second kind

// Bits of the allowable-geometry mask (SMSP_ATT_ask_allowable_geom_string
// names them); bit 15 is reserved.
constexpr unsigned SMSP_GEOM_all = 0xFFFF;

namespace TRX {

// Anything that holds business process modifiers.
class SMRT_MODEL_attributes : public OM::Object {
    TRX_OM_CLASS(SMRT_MODEL_attributes, OM::Object)
public:
    std::vector<tag_t> modifiers;
    std::vector<uint64_t> modifier_pids;  // while loading
};

struct SMSP_lines {
    std::string title;
    std::vector<std::string> lines;
};

// A product attribute: its host kind, four texts, the knowledge class it was
// made from (empty for a host-native one), titled values and line lists.
class SMSP_ATT : public SMRT_MODEL_attributes {
    TRX_OM_CLASS(SMSP_ATT, SMRT_MODEL_attributes)
public:
    int kind = 0;
    std::array<std::string, 4> texts;
    std::string class_name;
    std::vector<tag_t> values;
    std::vector<uint64_t> value_pids;  // while loading
    std::vector<SMSP_lines> lines;
    int axes_on = 0;  // coordinate notes: bit n, axis n shown
};

#define SMSP_ATT_SUBCLASS(Name, Base) \
    class Name : public Base {        \
        TRX_OM_CLASS(Name, Base)      \
    };
SMSP_ATT_SUBCLASS(SMSP_ATT_user_text, SMSP_ATT)
SMSP_ATT_SUBCLASS(SMSP_ATT_user_data, SMSP_ATT)
SMSP_ATT_SUBCLASS(SMSP_ATT_user_numbers, SMSP_ATT)
SMSP_ATT_SUBCLASS(SMSP_ATT_user_note, SMSP_ATT)
SMSP_ATT_SUBCLASS(SMSP_ATT_legacy_note, SMSP_ATT)
SMSP_ATT_SUBCLASS(SMSP_ATT_company, SMSP_ATT)
SMSP_ATT_SUBCLASS(SMSP_ATT_part_ident, SMSP_ATT)
SMSP_ATT_SUBCLASS(SMSP_ATT_document_ident, SMSP_ATT)
SMSP_ATT_SUBCLASS(SMSP_ATT_item_name, SMSP_ATT)
SMSP_ATT_SUBCLASS(SMSP_ATT_symbol, SMSP_ATT)
SMSP_ATT_SUBCLASS(SMSP_ATT_general_note, SMSP_ATT)
SMSP_ATT_SUBCLASS(SMSP_ATT_spec_note, SMSP_ATT)
SMSP_ATT_SUBCLASS(SMSP_ATT_balloon, SMSP_ATT)
SMSP_ATT_SUBCLASS(SMSP_ATT_coord_note, SMSP_ATT)
SMSP_ATT_SUBCLASS(SMSP_ATT_locator, SMSP_ATT)
SMSP_ATT_SUBCLASS(SMSP_ATT_material_spec, SMSP_ATT)
SMSP_ATT_SUBCLASS(SMSP_ATT_process_spec, SMSP_ATT)
SMSP_ATT_SUBCLASS(SMSP_ATT_part_spec, SMSP_ATT)
SMSP_ATT_SUBCLASS(SMSP_ATT_safety_note, SMSP_ATT)
SMSP_ATT_SUBCLASS(SMSP_ATT_spline_gear_base, SMSP_ATT)
SMSP_ATT_SUBCLASS(SMSP_ATT_cyl_spline_gear, SMSP_ATT_spline_gear_base)
SMSP_ATT_SUBCLASS(SMSP_ATT_gear, SMSP_ATT_cyl_spline_gear)
SMSP_ATT_SUBCLASS(SMSP_ATT_spline, SMSP_ATT_cyl_spline_gear)
SMSP_ATT_SUBCLASS(SMSP_ATT_spur_gear, SMSP_ATT_gear)
SMSP_ATT_SUBCLASS(SMSP_ATT_helical_gear, SMSP_ATT_gear)
SMSP_ATT_SUBCLASS(SMSP_ATT_involute_spline, SMSP_ATT_spline)
SMSP_ATT_SUBCLASS(SMSP_ATT_str_spline, SMSP_ATT_spline)
#undef SMSP_ATT_SUBCLASS

// One titled value of an attribute.
class SMSP_VAL : public OM::Object {
    TRX_OM_CLASS(SMSP_VAL, OM::Object)
public:
    std::string title;
    int kind = SMSP_VAL_text;
    int int_value = 0;  // integers, and the entry number of a choice
    double real_value = 0;
    std::string text;  // texts, notes and the entry text of a choice
};

// A business process modifier: an instance of a knowledge class.
class BUS_MODFR : public OM::Object {
    TRX_OM_CLASS(BUS_MODFR, OM::Object)
public:
    std::string class_name;
    std::string modifier_name;
    std::string text;
};

// A product definition: a name, the model objects it covers (saved objects
// by persistent id, faces and edges by persistent name), its attributes and
// its instances.
class SMSP_PD : public OM::Object {
    TRX_OM_CLASS(SMSP_PD, OM::Object)
public:
    std::string pd_name;
    std::vector<ANN_object_ref> geometry;
    std::vector<tag_t> attributes;
    std::vector<uint64_t> attribute_pids;  // while loading
    std::vector<tag_t> instances;
    std::vector<uint64_t> instance_pids;  // while loading
};

// An instance of a definition placed in the model: kind, origin, its own
// matrix object (the orientation it was made in) and its leaders.
class SMSP_INST : public OM::Object {
    TRX_OM_CLASS(SMSP_INST, OM::Object)
public:
    tag_t definition = 0;
    uint64_t definition_pid = 0;  // while loading
    int inst_kind = 1;
    std::array<double, 3> origin{{0, 0, 0}};
    tag_t matrix = 0;
    uint64_t matrix_pid = 0;  // while loading
    std::vector<tag_t> leaders;
    std::vector<uint64_t> leader_pids;  // while loading
};

}  // namespace TRX

// --- Names -------------------------------------------------------------------------
// 0 when `name` may name a product definition: 1 to 128 bytes, a letter
// first, then letters, digits, '_', '-', '.' and blanks, not ending in a
// blank; 1 otherwise.
int SMSP_ROOT_is_valid_pd_name(const std::string& name);
// The object-name rules: 0 for 1 to 30 bytes without control characters,
// not all blanks; 1 otherwise.
int NAME_validate_name(const std::string& name);

// --- Attributes --------------------------------------------------------------------
TRX::SMSP_ATT* SMSP_ATT_of_tag(tag_t tag);
TRX::SMSP_VAL* SMSP_VAL_of_tag(tag_t tag);
// The class names of product attributes for a filter: 0 all (the built-in
// kinds, then the user classes extending one), 9 the gear classes
// (SpurGear, HelicalGear and their extensions), 10 the spline classes
// (InvoluteSpline, StraightSpline and theirs); any other filter none.
std::vector<std::string> SMSP_ATT_ask_product_attributes(int filter);
// A knowledge-based attribute of the class (its kind from the class's
// built-in ancestor) in `part`, with its kind's values; raises
// SMSP_ERR_not_attribute_class for a class of no attribute kind.
tag_t SMSP_ATT_create_attr_from_name(tag_t part, const std::string& class_name);
// A host-native attribute of a host kind 0 to 22 (the test surface's).
tag_t SMSP_ATT_create_native(tag_t part, int kind);
bool PMI_is_lx_based(tag_t attribute);
// Which geometry an attribute of its kind may lie on (bits below 15).
unsigned SMSP_ATT_ask_allowable_geometry(tag_t attribute);
// The name of one geometry bit ("Solid Body", "Face", ...), "" for others.
std::string SMSP_ATT_ask_allowable_geom_string(unsigned bit);
// The entry texts a choice value offers (empty for other titles).
std::vector<std::string> SMSP_ATT_ask_choice_entries(tag_t attribute, const std::string& title);
// The attribute's value of that title (letter case ignored), 0 for none.
tag_t SMSP_ATT_find_value(tag_t attribute, const std::string& title);
void SMSP_ATT_set_text(tag_t attribute, int index, const std::string& text);
// Replaces (or adds) the line list of that title (letter case ignored).
void SMSP_ATT_set_lines(tag_t attribute, const std::string& title, const std::vector<std::string>& lines);
void SMSP_ATT_coord_note_set_axis(tag_t attribute, int axis, int on);
void SMSP_VAL_set_text(tag_t value, const std::string& text);
void SMSP_VAL_set_int(tag_t value, int number);
void SMSP_VAL_set_real(tag_t value, double number);
// Sets entry `number` (from 1) of the value's choice list.
void SMSP_VAL_set_choice(tag_t value, tag_t attribute, int number);
// The display registration of a new attribute (there is no display: the
// host keeps the registrations, HOST_TEST_smsp_display_instances reads them).
void PMI_AddPMIDisplayInstance(tag_t attribute, bool shown);

// --- Business process modifiers -----------------------------------------------------
TRX::SMRT_MODEL_attributes* SMRT_of_tag(tag_t tag);
TRX::BUS_MODFR* BUS_MODFR_of_tag(tag_t tag);
bool BUS_MODFR_is_valid_lx_class(const std::string& class_name);
bool SMRT_has_modifier_class(tag_t holder, const std::string& class_name);
tag_t SMRT_add_modifier(tag_t holder, const std::string& class_name);
std::vector<tag_t> SMRT_ask_modifiers(tag_t holder);
void BUS_MODFR_set_name(tag_t modifier, const std::string& name);
void BUS_MODFR_set_text(tag_t modifier, const std::string& text);
// The modifier class's rule `type`, evaluated by the knowledge engine.
int BUS_MODFR_ask_type(tag_t modifier);

// --- Definitions ----------------------------------------------------------------------
TRX::SMSP_PD* SMSP_PD_of_tag(tag_t tag);
TRX::SMSP_INST* SMSP_INST_of_tag(tag_t tag);
// The definitions of a part in creation order (selector 50: all).
std::vector<tag_t> SMSP_PD_ask_product_definitions(tag_t part, int selector);
tag_t SMSP_PD_create(tag_t part, const std::string& name, const std::vector<tag_t>& geometry,
                     const std::vector<tag_t>& attributes);
// Replaces name, geometry and attributes; the attributes it held go.
void SMSP_PD_update(tag_t definition, const std::string& name, const std::vector<tag_t>& geometry,
                    const std::vector<tag_t>& attributes);
// The live objects the definition covers now (faces and edges resolved).
std::vector<tag_t> SMSP_PD_ask_geometry(tag_t definition);
std::vector<tag_t> SMSP_PD_ask_attributes(tag_t definition);
// Retained: some object the definition covers no longer exists (deleted,
// or a face or edge gone from its body); the definition keeps its data.
bool SMSP_PD_is_retained(tag_t definition);
// The definition's own check after a failed replacement: true while it
// still holds an attribute.
bool SMSP_PD_check(tag_t definition);
void SMSP_PD_add_attribute(tag_t definition, tag_t attribute);

// --- Instances --------------------------------------------------------------------------
// A new instance of the definition with its own matrix object (nine values,
// rows X, Y, Z).
tag_t SMSP_PD_create_instance(tag_t definition, int kind, const double origin[3], const double matrix[9]);
void SMSP_INST_ask_matrix(tag_t instance, double matrix[9]);
// A host leader: one segment whose point is tied to the instance, the
// attach point tied to it too; an annotation leader object of the part.
struct LEADER_spec_s {
    int segment_association = 1;
    int segment_value = 2;
    double segment_point[3] = {0, 0, 0};
    int after_segments = 1;
    int setting = 0;
    double matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
};
tag_t LEADER_create(tag_t instance, const LEADER_spec_s& spec, const double attach[3]);
std::vector<tag_t> SMSP_PD_ask_instances(tag_t definition);
void SMSP_INST_add_leader(tag_t instance, tag_t leader);
std::vector<tag_t> SMSP_INST_ask_leaders(tag_t instance);

// --- Test surface -------------------------------------------------------------------------
std::vector<tag_t> HOST_TEST_smsp_display_instances();
// A value of any kind (also outside 0 to 4) added to an attribute.
tag_t HOST_TEST_smsp_add_value(tag_t attribute, const char* title, int kind);
