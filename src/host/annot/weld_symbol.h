// Weld symbols of the annotation layer: a weld symbol is a label (one
// leader, following its object as a label's does) of its own class,
// TRX::Annot::Weld, entity type 25 and subtype ANN_subtype_weld_symbol,
// that carries the weld data: two halves (two values, a symbol type, a
// one-based option, four texts and a compound symbol's type and option),
// six further values, a string array, the drafting standard's name, a real
// value with its scale, the reference point on the leader's object and the
// seams made on it.  Its label texts are the halves' texts as drawn.
//
// The part's weld symbol standard (1 ANSI, 2 ISO, 3 DIN, 4 JIS, 0 none) is
// a drafting setting of the part, saved and undone with it.
//
// Everything is noted for undo and saved with the part.  Host records
// (PMI_WELD_data_s and the leader and creation records) are plain data the
// caller zeroes; the string array of a record read back is the host's
// (WELD_SYM_free_symbol_data).
#pragma once
#include <string>
#include <vector>

#include "host/annot/annot.h"
#include "host/annot/text_aid.h"

// Codes of the weld symbols.
constexpr int WELD_SYM_ERR_not_weld = 1175404;    // the object is no weld symbol
constexpr int WELD_SYM_ERR_bad_type = 1175403;    // a symbol type outside the table
constexpr int WELD_SYM_ERR_bad_data = 1175001;    // a string count or text the layer refuses
constexpr int WELD_SYM_ERR_bad_object = 1175093;  // an object a seam cannot run over

constexpr int WELD_SYM_text_size = 133;   // a text and its terminator
constexpr int WELD_SYM_standard_size = 32;
constexpr int WELD_SYM_max_strings = 256;
constexpr int WELD_SYM_host_types = 25;   // host symbol types 0 to 24

// One half of the host's weld data.
struct PMI_WELD_side_s {
    int value1;
    int value2;
    int type;    // host symbol type, 0 to 24
    int option;  // one-based
    char texts[4][WELD_SYM_text_size];
    int compound_type;    // the compound symbol's host type and option, when `compound`
    int compound_option;
    int compound;
};

// A seam request of the data (what the creation of a seam adds).
struct PMI_WELD_seam_s {
    int count;         // objects
    int value;
    tag_t* objects;    // the caller's array
    int top;           // 1 for a top seam
    int side;          // 1 for a side seam
    int flag;          // 1 or 0
};

struct PMI_WELD_data_s {
    PMI_WELD_side_s sides[2];
    int values[6];      // value3 to value8
    int n_strings;
    char** strings;     // given: the caller's array; read: the host's (WELD_SYM_free_symbol_data)
    char standard[WELD_SYM_standard_size];
    double real_value;
    double real_scale;  // the real value as stored is real_value * real_scale
    int has_ref_point;
    double ref_point[3];
    PMI_WELD_seam_s seam;
};

// The leader of a creation.
struct WELD_SYM_leader_s {
    int orientation;  // 0, 1 or 2
    int count;        // 1
    int attach_kind;  // 1: the leader ends at its point alone; 0: on the object
    tag_t words[2];   // the view and the object
    double point[3];
    int first_flag;
};

struct WELD_SYM_creation_s {
    double origin[3];
    PMI_WELD_data_s* data;
    WELD_SYM_leader_s leader;
};

namespace TRX {
namespace Annot {

struct WeldSide {
    int value1 = 0, value2 = 0, type = 0, option = 1;
    std::string texts[4];
    bool compound = false;
    int compound_type = 0, compound_option = 1;
};

struct WeldSeam {
    bool top = true;              // top seam, else side seam
    int value = 0;
    bool flag = false;
    std::vector<ANN_object_ref> objects;  // top: the objects; side: the curve and its point
};

class Weld : public ANNOT::Annotation {
    TRX_OM_CLASS(Weld, ANNOT::Annotation)
public:
    WeldSide sides[2];
    int values[6] = {0, 0, 0, 0, 0, 0};
    std::vector<std::string> strings;
    std::string standard;
    double real_value = 0;  // as stored: the caller's value times `scale`
    double scale = 1.0;
    bool has_ref_point = false;
    double ref_point[3] = {0, 0, 0};
    std::vector<WeldSeam> seams;
    // The symbol's scale into the data read back, for the real value.
    void AskScale(PMI_WELD_data_s* data) const;
};

}  // namespace Annot
}  // namespace TRX

// The weld symbol of a tag; raises WELD_SYM_ERR_not_weld for any other
// object (the deleted-tag code for a deleted one).
TRX::Annot::Weld* WELD_SYM_ask_weld(tag_t symbol);
bool WELD_SYM_is_weld_symbol(tag_t object);

// The host's defaults of new weld data (zeroed, options 1, scale 1).
void WELD_SYM_initialize_parameters(PMI_WELD_data_s* data);
// The point of the object nearest the origin (a curve or edge, a point),
// or the origin itself (attachment kind 1, or an object without a place),
// as the data's reference point.  Raises for a deleted object.
void WELD_SYM_get_ref_point(int attach_kind, tag_t object, const double origin[3], PMI_WELD_data_s* data);
void WELD_SYM_init_creation_data(WELD_SYM_creation_s* creation);
// Makes the symbol in the work part: 0 and the tag, or a code with nothing
// made (a string count outside 0 to WELD_SYM_max_strings, a null or
// over-long string, a host type outside 0 to 24: WELD_SYM_ERR_bad_data;
// the label's codes for its origin and leader).
int WELD_SYM_create_weld_symbol(bool associative, const WELD_SYM_creation_s* creation, tag_t* symbol);
// Replaces the symbol's data (its compound symbols kept unless the data
// gives new ones); refuses what the creation refuses.
int WELD_SYM_edit_weld_symbol(tag_t symbol, const PMI_WELD_data_s* data);
// The symbol's data (strings allocated for the reader).
int WELD_SYM_read_attributes(tag_t symbol, PMI_WELD_data_s* data);
void WELD_SYM_free_symbol_data(PMI_WELD_data_s* data);
// A seam on the symbol from the data's seam request: a top seam over its
// objects, a side seam along a curve at a point on it.  0 or a code
// (WELD_SYM_ERR_not_weld for an object that is no weld symbol, the
// object model's for a deleted seam object); the symbol's data is
// replaced by the data's as an edit would.
int WELD_SYM_create_top_seam(tag_t symbol, const PMI_WELD_data_s* data);
int WELD_SYM_create_side_seam(tag_t symbol, const PMI_WELD_data_s* data);
// The seams of a symbol, and each seam's objects now (0 for one gone).
const std::vector<TRX::Annot::WeldSeam>& WELD_SYM_ask_seams(tag_t symbol);
std::vector<tag_t> WELD_SYM_ask_seam_objects(tag_t symbol, int seam);

// The work part's weld symbol standard (0 to 4), and its change.
void ANN_GBL_set_weld_symbol_std(int standard);
int ANN_GBL_ask_weld_symbol_std();
// The work part's leader orientation setting (its drafting settings).
int ANN_GBL_ask_leader_orientation();

// Smart objects of a seam's place: a scalar of a value and a point on a
// curve at a scalar's normalised parameter, in `part` (update option 1:
// within modelling).
tag_t SCALAR_create_double(tag_t part, int update, double value, int dimension);
tag_t POINT_create_on_curve(tag_t part, int update, tag_t curve, tag_t scalar, bool reverse);
