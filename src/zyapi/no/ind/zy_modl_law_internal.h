// Conversion of the direction and law records (zy_modl_law.h) to the host's
// data and back, for the families that take them (law evaluation, law
// extensions, face blends, general pockets and pads).  Every helper raises
// host errors (with the codes and messages below) for the calling export's
// handler; none catches.  They are exported for the tests as the library's
// own helpers, not as part of the interface.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "host/law/law.h"
#include "zy_frame.h"
#include "zy_modl_law.h"

namespace TRX {
class UString;
}

// Codes raised by the converters.
constexpr int ZY_LAW_ERR_entity = 875033;       // the object is not of a kind the vector takes
constexpr int ZY_LAW_ERR_vector_type = 875247;  // "Invalid vector type in ZY_MODL_vector"
constexpr int ZY_LAW_ERR_no_distance = 875248;  // no closest point on the face
constexpr int ZY_LAW_ERR_not_planar = 875249;   // "Curves input to ZY_MODL_vector are not planar"
constexpr int ZY_LAW_ERR_parm_kind = 875250;    // "Invalid method type in ZY_MODL_parm"
constexpr int ZY_LAW_ERR_no_kernel = 875288;    // the face has no kernel entity
constexpr int ZY_LAW_ERR_law = 671129;          // a law that cannot be converted

// The unit direction of a vector record (`reverse` applied).
ZY_INTERNAL void ZY_MODL__convert_vector(const ZY_MODL_vector* vector, double direction[3]);
// A type-0 record of the three components, not reversed.
ZY_INTERNAL void ZY_MODL__init_vector(const double components[3], ZY_MODL_vector* vector);

// A value record to a value text (kind 0) or new law data (kinds 1 and 2,
// which need `law`).  `law` receives null for kind 0 and on failure.
ZY_INTERNAL void ZY_MODL__convert_law_parm(const ZY_MODL_parm* parm, TRX::UString* value,
                                          std::unique_ptr<MODL_law_t_data>* law);
// A value record from law data, or from the constant expression when
// `law` is null (kind 0 with the expression's text).  The record's law,
// spine, law curve and points are new blocks (ZY_MODL__free_law_parm).
ZY_INTERNAL void ZY_MODL__convert_law(tag_t constant, const MODL_law_t_data* law, ZY_MODL_parm* parm);
// The same; face-blend inquiry's form (its strings list every curve of a
// section in one string per chain as well).
ZY_INTERNAL void ZY_MODL__convert_law_1(tag_t constant, const MODL_law_t_data* law, ZY_MODL_parm* parm);

namespace zy {
// A value text: a plain number (digits, '+', '-', ' ' and '.' only; the
// empty text is 0) without expression, or the value of the expression the
// text names, edits ("name=formula" of an existing name) or makes (a new
// name: that named expression; a bare formula: a system expression).
struct LawValue {
    double value = 0.0;
    tag_t exp = 0;
};
LawValue law_value_of_text(const char* text);
bool law_is_number_text(const char* text);
// The text of a value: its expression's "name=formula", else the number.
std::string law_value_text(tag_t exp, double value);
// Copies a text into a record's 133-byte field (at most 132 characters).
void law_copy_text(const std::string& text, char field[ZY_MODL_LAW_TEXT_SIZE]);

// A string list to a host section: 0, or the validation error: 1 an
// object with no curve, 2 a string that does not chain into one (with
// `chain`, the one chain of its curves: also strings that make more than
// one), 4 an empty string, 5 a list without its arrays, 7 an object given
// twice.
int law_section_from_string(const string_list* strings, LAW_section* section, LAW_chain* chain);
// A host section to a new string list (each string direction 1).
void law_string_from_section(const LAW_section& section, string_list* strings);

// The points along a spine of a law of values at points: parameters
// (0..1, snapped to the ends within 0.005 and across the seam of a closed
// spine), the points on the spine and their values, sorted by parameter.
void law_spine_points(const LAW_chain& spine, int num_points, const ZY_MODL_law_point* points,
                      MODL_law_t_data* law);
// Sorts a law's points (parameter, point, value, expression together)
// by parameter: an exchange sort, as the host sorts them.
void law_sort_points(MODL_law_t_data* law);
}  // namespace zy
