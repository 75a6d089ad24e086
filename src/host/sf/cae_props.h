// The property table of element collectors: named values, each with a
// display name ("Nonstructural Mass, End A") and a neutral name ("beam
// nonstructural mass, end a"), found by either name, exactly (case
// included).  The table is the collector's extra "properties", so it is
// saved with the part and rolled back by undo; tags in it (sections,
// expressions, orientation vectors) are references to objects of the
// collector's part.
//
// Every function takes any object that leads to a collector (see
// SF_PROPS_owner_of): a collector, its mesh recipe.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/om/om.h"

// The kinds of value.
enum SF_prop_kind_t {
    SF_PROP_scalar = 1,      // a double, possibly empty
    SF_PROP_scalar_exp = 2,  // a double driven by an expression of the part
    SF_PROP_section = 3,     // a beam section and an orientation vector
    SF_PROP_integer = 4,
    SF_PROP_text = 5,
};

struct SF_prop_value {
    SF_prop_kind_t kind = SF_PROP_scalar;
    bool empty = true;         // scalar: no value set
    double scalar = 0;         // scalar; scalar_exp: the expression's value when read
    int integer = 0;           // integer
    std::string text;          // text
    tag_t expression = 0;      // scalar_exp
    tag_t section = 0;         // section (0: none)
    tag_t orientation = 0;     // section: a TRX::CaeFem::AbsVector (0: none)
    tag_t offset_y = 0;        // section: the y-offset expression (0: none)
    tag_t offset_z = 0;        // section: the z-offset expression (0: none)

    static SF_prop_value of_scalar(double value) {
        SF_prop_value v;
        v.empty = false;
        v.scalar = value;
        return v;
    }
};

struct SF_prop_entry {
    std::string display;  // e.g. "Thickness"
    std::string neutral;  // e.g. "thickness"
    SF_prop_value value;
};

// The element collector that holds the table of `object`: a collector
// itself, a mesh recipe's collector; 0 for anything else.
tag_t SF_PROPS_owner_of(tag_t object);
// The table, in the order the entries were first set (empty when there is
// no owner or no table).  Scalars driven by an expression carry the
// expression's current value (empty when the expression is gone).
std::vector<SF_prop_entry> SF_PROPS_ask_table(tag_t object);
// The entry whose display or neutral name is `name` (exact); false when none.
bool SF_PROPS_find(tag_t object, const std::string& name, SF_prop_entry* entry);
// The value of a scalar (plain or driven) that is not empty; false otherwise.
bool SF_PROPS_ask_scalar(tag_t object, const std::string& name, double* value);
// Sets an entry: replaces the one with the same display or neutral name, or
// appends it.  Noted for undo.  Raises 1765011 when `object` has no owner
// or both names are empty.
void SF_PROPS_set(tag_t object, const SF_prop_entry& entry);
// Sets only the value of an existing entry found by either name; false
// (nothing changed) when there is none.
bool SF_PROPS_set_value(tag_t object, const std::string& name, const SF_prop_value& value);
// Removes the entry found by either name; false when none.
bool SF_PROPS_remove(tag_t object, const std::string& name);

// The object of a part with a persistent id (0: none).
tag_t SF__tag_of_pid(tag_t part, uint64_t pid);

// An extra of an object naming another object of its part by persistent id
// (material assignments, section links, orientation vectors): the bytes it
// holds for `target` (empty for none), the object it names (0: none, or
// gone), and setting it (noted for undo only when it changes).
std::string SF__ref_extra_bytes(const TRX::OM::Object* target);
tag_t SF__ask_ref_extra(const TRX::OM::Object& object, const char* key);
void SF__set_ref_extra(TRX::OM::Object& object, const char* key, const TRX::OM::Object* target);
