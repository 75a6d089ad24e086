// Custom symbols: user-defined symbols (25/10) of the unified kind, built
// from source objects and placed with an origin, an angle, a scale and
// leaders.
//
// A custom symbol carries its definition (Annotation::custom, annot.h):
//  - the sources it took in, by lasting reference: the geometry objects,
//    the base object, the entries' objects and the texts' notes.  Taking
//    them in (ds0316) blanks them: they stay in the part, hidden, and the
//    symbol names them as its pieces;
//  - copies of the geometry: every curve sampled by the kernel (a line by
//    its ends, any other curve in ANN_CUSTOM_pieces_per_curve pieces) as a
//    polyline relative to the definition's reference point (the base
//    object's point when it is a point, else the lower left corner of the
//    box around the samples), so that the symbol keeps its shape whatever
//    becomes of the sources;
//  - the text records: each note's last text block replaced by the text
//    its type names (0, 3 the one text; 1, 2 the current string of the
//    list; 4 three integers, 5 three doubles), and the text kept as the
//    symbol's own text line;
//  - its name: the base object's name (none when it has none).
// The instance draws each polyline turned by its angle (degrees, about the
// absolute Z) and scaled about its origin, one line record per polyline.
// Integer parameters: ANN_USRSYM_int_kind ANN_USRSYM_kind_custom, the
// leader count at ANN_int_leader_count and one orientation per leader from
// ANN_int_first_leader_type (-1 none, 1 to 4).  Its leaders are the layer's
// newer leaders (text_aid.h): each leaves the symbol's box at the position
// (1 to 9, rows from the upper left) nearest its first point, passes its
// points and ends on its object, which it follows (ANN_leader_follow).
// The positions of the first and the last leader are the symbol's two
// attachment locations (0 and 0 without leaders).
#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "host/annot/annot.h"

constexpr int ANN_USRSYM_kind_custom = 2;
constexpr int ANN_CUSTOM_pieces_per_curve = 32;
constexpr int ANN_ERR_bad_symbol_objects = 1175090;  // "The objects in the symbol font are invalid."
constexpr int ANN_ERR_not_custom_symbol = 1175168;   // "Object is not a Custom Symbol"

// One text of a symbol definition (ANN_SYMBOL_init_text_data first).
struct ANN_SYMBOL_text_data_s {
    tag_t note = 0;
    int text_type = 0;
    std::string title;
    std::vector<std::string> texts;  // 0, 3: one; 1, 2: the list
    int current_string = -1;
    double values[3] = {0, 0, 0};
};
struct ANN_SYMBOL_definition_data_s {
    std::vector<tag_t> objects;
    tag_t base_object = 0;
    std::vector<std::pair<int32_t, tag_t>> entries;
    std::vector<ANN_SYMBOL_text_data_s> texts;
};
void ANN_SYMBOL_init_definition_data(ANN_SYMBOL_definition_data_s* data);
void ANN_SYMBOL_init_text_data(ANN_SYMBOL_text_data_s* text);
void ANN_SYMBOL_free_definition_symbol_data(ANN_SYMBOL_definition_data_s* data);

// One leader of an instance: its orientation (-1 none, 1 to 4), its
// points from the symbol out, and the object (seen in `view`, 0 none) it
// ends on.
struct LEADER_spec_s {
    int orientation = -1;
    std::vector<std::array<double, 3>> points;
    tag_t object = 0;
    tag_t view = 0;
};
void LEADER_init_default_spec(LEADER_spec_s* spec);
void LEADER_free_specs(std::vector<LEADER_spec_s>* specs);

namespace TRX {
namespace Annot {
struct UserSymbolFactory {
    // Makes the instance of the definition in the work part; `status` 0,
    // or the code of what the layer refuses (nothing made, 0 returned):
    // ANN_ERR_bad_symbol_objects for a geometry object, base object or
    // entry object that is no live object of the work part (an annotation
    // among the geometry too), ANN_ERR_bad_object (1175008) for a text
    // whose note is no note of the work part or a leader whose object or
    // view is not alive, ANN_ERR_no_components (1175092) for a definition
    // without geometry or texts, ERROR_bad_argument_code for values that
    // are not finite, a scale not above 0 or more than the layer holds.
    // A text type outside 0 to 5 or an orientation outside -1 to 4 raises
    // the host's internal error.
    static tag_t SingleUnisymInstance(const ANN_SYMBOL_definition_data_s& definition, const LEADER_spec_s* leaders,
                                      int num_leaders, double angle, double scale, const double origin[3],
                                      int* status);
};
}  // namespace Annot
}  // namespace TRX

// Takes the sources into the definition: each object is blanked.
void ds0316(const std::vector<tag_t>& objects);

// The unified test (a custom symbol); false for any other object.
bool ANN_USRSYM_is_unified_symbol(tag_t symbol);
// The definition of a custom symbol; raises ANN_ERR_not_custom_symbol for
// any other object.
const ANN_custom_symbol& ANN_SYMBOL_ask_symbol_data(tag_t symbol);
// The note of text `index` and piece `index` of the geometry, resolved;
// raises ANN_ERR_no_symbol_data (1175067) when the object is gone.
tag_t ANN_SYMBOL__ask_text_note_tag(tag_t symbol, int index);
tag_t ANN_SYMBOL__ask_geometry_tag(tag_t symbol, int index);
// The instance's origin, angle (degrees) and scale, and their change: the
// symbol drawn again there, its leaders re-laid (noted for undo).
void ANN_CUSTOM_ask_placement(tag_t symbol, double origin[3], double* angle, double* scale);
void ANN_CUSTOM_set_placement(tag_t symbol, const double origin[3], double angle, double scale);
// The orientation of leader `index` (-1 none, 1 to 4).
int ANN_CUSTOM_ask_leader_orientation(tag_t symbol, int index);
// The two attachment locations (box positions 1 to 9; 0 without leaders).
void ANN_CUSTOM_ask_attach_locations(tag_t symbol, int locations[2]);
// The re-measure of a custom symbol (the update of user-defined symbols
// hands these to it): its leaders follow their objects and leave the box
// where it lies now; false when one of their objects is gone.
bool ANN_CUSTOM_remeasure(tag_t symbol);
