// The host's isoparametric edits of B-surface faces, and the stored-shape
// feature kind ("BREP") a body's feature becomes when its faces are edited
// so: a feature whose tool is the shape stored with it (with the roles of
// its faces), rebuilt as it was stored.  Its placement is its own: the
// host's move (ui_move_feature) stores the shape moved.
//
// The edits take face objects; they give the body its new kernel body at
// once, its faces keeping their persistent names (the new half of a
// division gets a name of its own), and give the body's feature the new
// shape to rebuild.
#pragma once
#include <string>
#include <vector>

#include "host/feat/feat.h"
#include "host/kernel/bsurface.h"
#include "host/kernel/isoparam.h"
#include "host/kernel/trimsheet.h"

constexpr const char* BREP_feature_type = "BREP";
constexpr const char* SHEET_TRIM_feature_type = "SHEET_TRIM";
constexpr const char* ISO_EDIT_feature_type = "ISO_EDIT";

constexpr int FFEDIT_ERR_not_convertible = 875150;  // the body's features cannot become one stored shape

// What a stored-shape feature builds: the body of the stored bytes
// (KN::write_body) with the roles of its faces (one role given for all).
KN::Result FEAT_stored_shape_result(const std::string& bytes, std::vector<std::string> labels);

// The sides of a face's surface (KN::iso_sides); raises FEAT_ERR_no_kernel_body
// for a face that is not in its body now.
KN::IsoSides FFEDIT_ask_sides(tag_t face);
// Cuts `face` at the normalised `parameter` of `direction` (1 u, 2 v),
// keeping side 1 (below) or 2 (above); `error` 0 or the code of a failure
// (nothing changed).
void j4329(tag_t face, int direction, double parameter, int side, int* error);
// Divides `face` there (direction 1 u, 2 v); the part above is `new_face`.
void j4339(tag_t face, int direction, double parameter, int* error, tag_t* new_face);
// Makes the feature that builds `body` (its only feature) a "BREP" feature
// holding the body's shape as it is now; nothing for a body that no feature
// builds.  FFEDIT_ERR_not_convertible when other features change the body.
void convert_to_brep_feature(tag_t body);

// Trims the sheet body `sheet` by its bounds: curves and edges projected
// along the sheet's normal or along `vector`, faces and datum planes; the
// region points choose the regions kept (option 0) or discarded (1).
// `status` is 0 (done) or the host's status with nothing changed: 73
// nothing would be left, 1060 the bounds leave a gap (`gaps` their open
// ends, three doubles each), 1018 a region point off the sheet.  A sheet
// that a feature builds gets a feature of kind SHEET_TRIM after its
// features (its bounds as inputs by persistent reference): the update trims
// it again from the bounds as they stand at its place, and fails it with
// the status's code when they no longer trim it.  A sheet no feature builds
// is trimmed as it stands.
void TS_trim_sheet_zy(tag_t sheet, const std::vector<tag_t>& along_normal, const std::vector<tag_t>& along_vector,
                      const std::vector<tag_t>& faces, const std::vector<tag_t>& planes, const double vector[3],
                      int region_option, const std::vector<double>& points, double tolerance, int* status,
                      std::vector<double>* gaps);

// The code of a trim's status (875162 nothing left, 875151 a gap, 875163 a
// region point off the sheet, 875148 any other failure).
int FFEDIT_trim_status_code(int status);

// The bounds that typed inputs name now, added to `in`: curves and edges
// (the k-th projected as projections[k] says, 1 along the sheet's normal,
// 2 along `in->vector`; 1 for those past the list), faces by name and
// datum planes.  One that names nothing
// raises FEAT_ERR_bad_input with `who` and what became of it.
void FFEDIT_trim_bounds(const std::string& who, const std::vector<TRX::FeatureInput>& inputs,
                        const std::vector<int>& projections, KN::TrimSheetInput* in);
// A trim's builder result: `sheet` (its faces named by `names`) trimmed by
// `in`, the sheet's history its one input (each face of the result a piece
// of the face it came from); a status other than done raises its code
// (FFEDIT_trim_status_code) with `who`.
KN::Result FFEDIT_trim_result(const std::string& who, const KN::Body& sheet, const KN::NameTable& names,
                              const KN::TrimSheetInput& in);

// The data of a stored-shape feature holding `body` as it is now, its faces
// in the roles "face 1", "face 2", ... in the body's order.
// `prefix`: the prefix of the faces' names when not the feature's own.
TRX::FeatureDataPtr FEAT_stored_shape_data(const KN::Body& body, const std::string& prefix = std::string());
// The data of the stored-shape feature that a body no feature builds (an
// imported solid) is given before a feature changes it: its shape as it is
// now, its faces keeping the names they have ("B<body pid>:face <n>"), so
// the tags held of them live on.
TRX::FeatureDataPtr FEAT_stored_shape_data_of_body(const TRX::SolidBody& body);
// The prefix of a stored-shape feature's face names when not the
// feature's own (FEAT_stored_shape_data_of_body), else empty.
std::string FEAT_stored_shape_prefix(const FEAT_record& f);
// The data of a stored-shape feature that takes over a body whose features
// are flattened away: its shape as it is now, its faces keeping their whole
// names (whatever features made them), so the tags held of its faces and
// edges live on.  Such a feature names its faces by their labels alone.
TRX::FeatureDataPtr FEAT_stored_shape_data_named(const TRX::SolidBody& body);
// True for a stored-shape feature whose labels are its faces' whole names.
bool FEAT_stored_shape_whole_names(const FEAT_record& f);

// Replaces the surface of a face of a sheet of one face by a B-surface
// (KN::replace_face_surface), the face keeping its name: the body's
// feature becomes a stored shape first (convert_to_brep_feature) holding
// the new shape under the face's role, logged for update; a body no
// feature builds takes the new shape at once.  Raises
// FFEDIT_ERR_not_convertible, FEAT_ERR_no_kernel_body or the kernel's code.
void FFEDIT_replace_face_surface(tag_t face, const KN::BSurfaceData& data);
