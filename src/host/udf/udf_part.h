// User-defined features kept in part files of their own.
//
// A UDF part is a part file whose part carries its definition as the extra
// "udf.definition" (UDF_part_extra_key) of the part object, stored and
// undone with the part.  Its bytes (version 1, read bounded): the version,
// the definition's name, the attribute method, the placement word, then
// the count of input parameters and, for each, the name of an expression
// of the part and its prompt.  The features of the part are the UDF's
// features; its tool body is the body of its first feature that makes a
// body of its own.  See docs/host/udf.md, "User-defined features from
// part files".
//
// Importing copies the part's features into the work part
// (FREC_copy_features), moves the copies by the import's placement, and
// makes a feature of the kind UDF that names them: the record layout of
// feat/feat_records.h (texts: the name, then prompt and copied expression
// name pair by pair; ints: the placement word, the attribute method; set
// 0 the copies, set 1 the tool body, set 2 the target trim faces, set 3
// the tool-region faces; ints[2] 1 when the region faces are the included
// region).  The boolean lays the tool's placement face on the target's
// and unites the tool body with the target body (a BOOLEAN feature, the
// UDF's meta feature).
#pragma once
#include <string>
#include <vector>

#include "host/feat/feat.h"

constexpr const char* UDF_part_extra_key = "udf.definition";
constexpr const char* UDF_record_type = "UDF";
constexpr int UDF_ERR_not_udf = 672034;           // the feature or part holds no user-defined feature
constexpr int UDF_ERR_import_failed = 670270;     // the UDF part could not be brought in
constexpr int UDF_ERR_no_placement = 670051;      // no target or tool placement
constexpr int UDF_ERR_bad_target = 670269;        // the target placement is no face or datum plane
constexpr int UDF_ERR_absolute_plane = 672039;    // an absolute datum plane without a target body
constexpr int UDF_ERR_no_top_target = 672230;     // a placement or face without body
constexpr int UDF_ERR_wrong_body = 672248;        // a body not of the part, the tool itself, a face on the wrong body
constexpr int UDF_ERR_bad_tool_face = 670329;     // the tool placement is no face of a body
constexpr int UDF_ERR_bad_trim_face = 670352;     // a trim or region face that is no face, or trim faces on another body
constexpr int UDF_ERR_nothing_left = 875051;      // the trim faces would leave nothing of the tool
constexpr const char* UDF_trim_type = "UDF_TRIM";

// A UDF part's definition.
struct UDF_part_definition {
    std::string name;
    int method = 0;          // the attribute method as exported
    int placement_word = 1;  // 0: combined where it is imported, without placement
    std::vector<std::string> names;    // expression names of the part
    std::vector<std::string> prompts;  // one prompt each
};
// The definition a part carries; false for none or for bytes that do not
// read (a count past the bytes, another version).
bool UDF_ask_part_definition(tag_t part, UDF_part_definition* out);
// Gives the work part the definition (noted for undo, the part modified)
// and saves it by the part store's atomic save: 0 or the save's code.
// 672034 when the work part has no feature that makes a body of its own
// (no tool body), or an expression name that is not the part's.
int UDF_export_work_part(const UDF_part_definition& def);

// The UDF of a UDF part brought into the work part at the placement (the
// X and Y directions, orientation[0..5], and the point): 0 and the UDF
// record, 670270 when the part cannot be loaded or holds no definition,
// or the copier's code; nothing is left after a failure (the caller runs
// it under its mark).  A UDF part loaded only for the import is closed
// again.
int UDF_import_part(const char* file, const double orientation[9], const double point[3], FEAT_record** udf);
// True for a UDF record made by an import.
bool UDF_is_part_udf(const FEAT_record& f);
// The UDF's copies, its tool body (0 when gone) and its placement word.
std::vector<tag_t> UDF_ask_copies(const FEAT_record& f);
tag_t UDF_ask_tool_body(const FEAT_record& f);
int UDF_ask_placement_word(const FEAT_record& f);
// Sets the copied expressions of the prompts given (in order: a prompt
// given twice, the later value stands; one no parameter has is skipped)
// and updates the part: 0 or the first code.
int UDF_set_parms(FEAT_record* f, const std::vector<std::string>& prompts, const std::vector<std::string>& values);
// Moves the UDF's copies that can move (its tool's primitives, absolute
// datums) by the rigid 4x4 matrix (rows) and logs them for the update.
void UDF_move_copies(const FEAT_record& f, const double m[16]);
// Records the trim and region faces on the UDF (inputs by persistent name).
void UDF_set_trim_faces(FEAT_record* f, const std::vector<tag_t>& trims, const std::vector<tag_t>& regions,
                        bool included);

// The tool cut by the trim faces (faces of the target), a feature of the
// kind UDF_TRIM that changes the tool in place and follows the faces: each
// trim face cuts with its plane (a planar face) or as bounded (any other),
// and of each cut the side holding the region's faces (faces of the tool:
// their centre of area) is kept when `included`, the other side when not.
// The boolean gives the tool's placement face as the region kept when the
// caller names no region.  Returns 0 and the feature, or the code with
// nothing made: UDF_ERR_bad_trim_face without trim or region faces,
// UDF_ERR_nothing_left when a cut keeps nothing, FEAT_ERR_bad_input for a
// face that is gone.
int UDF_trim_tool(tag_t tool, const std::vector<tag_t>& trims, const std::vector<tag_t>& region, bool included,
                  FEAT_record** feature);

// The host's user z-direction flag (save_users_z_dir: mode 2 reads it into
// `flag`, mode 1 sets it from `flag`); false at load.
void save_users_z_dir(int mode, bool* flag);
