// Die engineering's binder wrap, draw faces, die material and DOL report.
//
// A binder wrap (kind "DIE_BNDWRP" of the feature registry, a body of its
// own) is a sheet that fills a closed boundary of curves or edges (the
// kernel's plate filling, KN::fill_boundary), given as objects or as
// strings of objects; it keeps two values, a text of at most 1023
// characters and an option, which the host keeps for the die designer and
// the DOL report.  Its inputs are the boundary's objects, so editing or
// deleting them updates it.
//
// The parameter record is the host's working copy of a wrap: filled from
// the public record, checked (DIE_BNDWRP_validate_input) and given to the
// feature, or read back from one.
#pragma once
#include <string>
#include <vector>

#include "host/om/om.h"
#include "host/so/section.h"

namespace TRX {
class FEATURE_RECORD;
}
using DIE_feature_record = TRX::FEATURE_RECORD;

constexpr const char* DIE_BNDWRP_feature_type = "DIE_BNDWRP";
constexpr int DIE_BNDWRP_text_size = 1024;  // the text and its terminator
// A boundary that cannot be filled: no object, an object without a curve,
// or curves that do not close.
constexpr int DIE_ERR_bad_boundary = 1105023;

struct DIE_BNDWRP_info_s {
    int header = 0;          // 1 once set up
    CMP_RT_s* section = nullptr;  // the strings (DIE_BNDWRP_strings)
    double value_1 = 0;
    double value_2 = 0;
    int object_count = 0;    // a boundary of objects
    tag_t* objects = nullptr;  // host array (SM_alloc)
    int reserved[2] = {0, 0};
    tag_t sheet = 0;         // a sheet body (a form the wrap does not take)
    char text[DIE_BNDWRP_text_size] = "";
    int option = 0;
    double value_1_again = 0;
};

// The record's strings: the host's section data of strings (CMP_RT_s,
// so/section.h, filled by CMP_RT_from_string in part 0 and read back by
// CMP_RT_to_string), made when first asked; and their release (the record
// holds no strings afterwards).
CMP_RT_s* DIE_BNDWRP_strings(DIE_BNDWRP_info_s* record);
void DIE_BNDWRP_free_strings(DIE_BNDWRP_info_s* record);
// 0 when the record's boundary (objects, or strings none of them empty)
// can make a wrap, else DIE_ERR_bad_boundary; the text must end within its
// room.
int DIE_BNDWRP_validate_input(const DIE_BNDWRP_info_s* record);
// A new wrap in the work part from the record (checked), built at once:
// 0 and the feature, or the code of the failure with nothing made.
int DIEENG_create_frec(int class_id, const DIE_BNDWRP_info_s* record, int flag, DIE_feature_record** feature);
// The wrap takes the record's boundary and values; the model is updated.
int DIEENG_update_frec(DIE_feature_record* feature, const DIE_BNDWRP_info_s* record);
bool DIE_BNDWRP_is_a_bndwrp_frec(const TRX::OM::Object* object);
// Fills the record from the wrap: values, text, option, and the boundary
// as it was given (objects in a new host array, or strings kept in the
// record's section).
int DIE_BNDWRP_read_frec(const DIE_feature_record* feature, bool flag, DIE_BNDWRP_info_s* record);

// The draw faces of the work part in three groups: 0 the faces of its
// binder wraps (history order), 1 the faces of its other bodies whose
// normal at the middle of their parameter box points up (+Z, towards the
// punch), 2 those whose normal points down.  Host arrays (SM_alloc).
int DIEENG_ask_draw_faces(int counts[3], tag_t* faces[3]);
// The die material of the work part from its part attributes (integer or
// real): values DIE_MATERIAL_THICKNESS, _YIELD_STRENGTH,
// _TENSILE_STRENGTH, _ELONGATION, _N_VALUE, _R_VALUE; identifiers
// DIE_MATERIAL_ID and DIE_MATERIAL_GRADE.  An attribute the part lacks
// gives 0.
constexpr int DIE_material_value_count = 6;
constexpr int DIE_material_identifier_count = 2;
int DIEENG_ask_material_properties(double* values, unsigned int* identifiers);
// The DOL report of the work part (its text documented in
// docs/host/die.md), written whole through FS_replace_file: 0 or the
// file layer's code.
std::string DIE_DOL_REPORT_text();
int DIE_DOL_REPORT_output_file(const char* file_name);
