// The symbol-font work that the module's exports (zy_drf_symbol.cpp) and the
// numbered symbol routines (zy_legacy_symbols.cpp) share: the current file, defining a
// symbol of it from drawing objects, placing a file's symbol at a point and
// embedding it in a drafting object.  Each gives an outcome that its caller
// turns into its own codes.
#pragma once
#include <string>

#include "host/annot/symbol_font_file.h"
#include "zy_types.h"

namespace zy {
namespace drf {

// The file the customer default names ("qv_default.sbf" when it names
// none).
std::string customer_sbf_file();
// Makes a file current when the layer can use it (sbf30): 0, or its code
// with the current file kept.
int make_sbf_current(const std::string& name);

enum class SymbolDefine {
    done,
    bad_objects,  // no objects, or one that is not a live curve
    bad_name,     // the host's name check refuses it
    no_file,      // no current file
    bad_file,     // the current file cannot be opened or made
    exists,       // a new symbol whose name the file holds
    missing,      // a symbol to redefine that the file lacks
    coincident,   // the two points coincide once the second takes the first's y
    failed,       // a host failure: its code
};
// Defines symbol `name` of the current file from the first 512 objects,
// between the two points (the one with the smaller x first; the other takes
// its y), at `factor` (1.0 for a negative one): a new symbol, or the
// file's symbol of that name drawn again (`redefine`).  `*code` is the
// failure's code for `failed`.
SymbolDefine define_symbol(const std::string& name, double factor, const double p[3], const double q[3],
                           const zy_tag_t* objects, int count, bool redefine, int* code);

// Size values a placement takes: finite, both 0 (the size settings) or
// both above 0.
bool symbol_sizes_ok(const double sizes[2]);
// Places a file's symbol at a point object (the caller has checked it)
// under an unnamed mark: angle in radians, the flags of symbol_font.h.  0
// and the new symbol, or the failure's code with nothing made.
int place_file_symbol(const SBF_symbol& symbol, zy_tag_t anchor, double angle, const double sizes[2], int flags,
                      zy_tag_t* made, const double* matrix = nullptr);
// Embeds a file's symbol in a drafting object (type 25 or 26, checked by
// the caller) at the point object's place in the object's plane, under an
// unnamed mark.  0; 1175087 for a point of another part; the failure's
// code with nothing changed.
int embed_file_symbol(const SBF_symbol& symbol, zy_tag_t object, zy_tag_t anchor, const double sizes[2]);

}  // namespace drf
}  // namespace zy
