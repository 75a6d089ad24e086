// The host's coordinate-system service: matrix objects (orientations stored
// as objects, entity type 55), coordinate systems (an origin and a matrix
// object, entity type 45), the work coordinate system of each displayed
// part, and the mapping of points between the host's coordinate spaces.
//
// Any object that is placed by an orientation carries a matrix object:
// its class derives from TRX::CSYS::CarriesMatrix as well as from its object
// class, stores the matrix by tag (one matrix object may serve several
// objects) and writes it with CSYS_write_matrix_ref / reads it back with
// CSYS_read_matrix_ref and CSYS_resolve_matrix_ref.  ES_ask_matrix_tag_of_entity
// and ES_replace_matrix_of_entity then serve it with no further code.
//
//   class Arc : public Curve, public TRX::CSYS::CarriesMatrix {
//       TRX_OM_CLASS(Arc, Curve)
//   public:
//       tag_t MatrixTag() const override { return matrix_; }
//       void SetMatrixTag(tag_t m) override { matrix_ = m; }
//       ...
//   };
//
// Geometry that is given in the work coordinate system reads it with
// WCS_ask_frame (origin and rows in absolute coordinates of the displayed
// part) or maps points with CONTEXT_adjust_point.
#pragma once
#include <cstdint>

#include "host/om/om.h"
#include "host/part/part_store.h"

// Codes of the modelling range that the coordinate-system service raises;
// the host holds their texts.
constexpr int CSYS_ERR_null_matrix = 875027;       // the matrix tag is NULL_TAG
constexpr int CSYS_ERR_not_a_matrix = 875033;      // the tag names no matrix object
constexpr int CSYS_ERR_no_matrix = 875035;         // the object carries no matrix
constexpr int CSYS_ERR_foreign_matrix = 875036;    // the matrix belongs to another part
constexpr int CSYS_ERR_not_orthonormal = 875037;   // the values are no orientation
constexpr int CSYS_ERR_not_a_csys = 875038;        // the tag names no coordinate system
constexpr int CSYS_ERR_bad_point = 875039;         // an origin or point is not finite
constexpr int CSYS_ERR_bad_space = 875040;         // an unknown coordinate space

// Entity types and the subtypes of a coordinate system.
constexpr int CSYS_matrix_type = 55;
constexpr int CSYS_csys_type = 45;
constexpr int CSYS_csys_subtype = 0;
constexpr int CSYS_wcs_subtype = 1;

// Coordinate spaces of CONTEXT_adjust_point.
constexpr int CONTEXT_space_root = 3;  // absolute space of the displayed (root) part
constexpr int CONTEXT_space_work = 4;  // absolute space of the work part
constexpr int CONTEXT_space_wcs = 5;   // the work coordinate system of the displayed part

namespace TRX {
namespace CSYS {

// An orientation: nine values, row by row, the rows being the X, Y and Z
// axes.  The values are orthonormal (the creators check).
class Matrix : public OM::Object {
    TRX_OM_CLASS(Matrix, OM::Object)
public:
    int EntityType() const override { return CSYS_matrix_type; }
    double m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    bool own = false;  // made for one object of the part's furniture (a view, the WCS)
};

// What every object placed by a matrix object offers.
class CarriesMatrix {
public:
    virtual ~CarriesMatrix() = default;
    virtual tag_t MatrixTag() const = 0;
    virtual void SetMatrixTag(tag_t matrix) = 0;
};

// A coordinate system.  A temporary one lives for the session only (never
// written to the part file); the work coordinate system is a coordinate
// system of subtype CSYS_wcs_subtype with its own matrix object and the
// display switch of the work coordinate system.
class CoordinateSystem : public OM::Object, public CarriesMatrix {
    TRX_OM_CLASS(CoordinateSystem, OM::Object)
public:
    int EntityType() const override { return CSYS_csys_type; }
    int EntitySubtype() const override { return wcs ? CSYS_wcs_subtype : CSYS_csys_subtype; }
    tag_t MatrixTag() const override { return matrix; }
    void SetMatrixTag(tag_t m) override { matrix = m; }

    double origin[3] = {0, 0, 0};
    tag_t matrix = 0;
    bool wcs = false;
    bool displayed = false;   // the work coordinate system's display switch
    uint64_t matrix_pid = 0;  // while loading
};

// A coordinate system that is never saved.
class TemporaryCoordinateSystem : public CoordinateSystem {
    TRX_OM_CLASS(TemporaryCoordinateSystem, CoordinateSystem)
};

}  // namespace CSYS
}  // namespace TRX

// --- Matrix objects ----------------------------------------------------------

// A new matrix object in `part` holding `values` (row by row).  Raises
// CSYS_ERR_not_orthonormal when the values fail MTX3_is_ortho_normal, and
// the part layer's code when `part` is no loaded part.  `mode` is the
// creation mode of the legacy interface (3: a plain orientation) and is kept
// for the caller's sake only.
tag_t ES_create_matrix_in_part(tag_t part, const double values[9], int mode);
// The same for the own matrix of an object of the part's furniture (a view,
// the work coordinate system): furniture itself (PART_is_furniture).
tag_t CSYS__create_own_matrix(tag_t part, const double values[9]);
// The nine values of a matrix object.  Raises for a tag that names none.
void ES_ask_elements_of_matrix(tag_t matrix, double values[9]);
// The matrix object of an object: its own for an object that carries one,
// the object itself for a matrix object.  Raises CSYS_ERR_no_matrix for any
// other object.
tag_t ES_ask_matrix_tag_of_entity(tag_t object);
// Gives an object that carries a matrix another matrix object of its part.
// Raises CSYS_ERR_null_matrix, CSYS_ERR_not_a_matrix, CSYS_ERR_foreign_matrix
// or CSYS_ERR_no_matrix.
void ES_replace_matrix_of_entity(tag_t object, tag_t matrix);
// Whether a matrix object is in use: an object of its part carries it, or
// it is the own matrix of the part's furniture.  Such a matrix cannot be
// deleted (the coordinate systems and the rest would name a deleted one).
bool CSYS_matrix_in_use(tag_t matrix);
// The matrix object a carrier names, checked: live, a matrix and of the
// carrier's part.  Raises as ES_replace_matrix_of_entity does.
TRX::CSYS::Matrix* CSYS__checked_matrix(tag_t matrix, tag_t part);

// Helpers for carriers' serialisers: the matrix is kept by persistent id.
void CSYS_write_matrix_ref(PART_STORE::Writer& out, tag_t matrix);
uint64_t CSYS_read_matrix_ref(PART_STORE::Reader& in);
tag_t CSYS_resolve_matrix_ref(uint64_t pid, const PART_STORE::PidMap& pids);

// --- Coordinate systems ------------------------------------------------------

// A coordinate system in the work part at `origin` with the matrix object
// `matrix` (of the work part).  Raises the codes of ES_replace_matrix_of_entity
// for the matrix, CSYS_ERR_bad_point for an origin that is not finite and
// the part layer's code when there is no work part.
tag_t ES_create_csys_0(const double origin[3], tag_t matrix);
// The same, temporary when `temporary` is true.  `status` receives 0.
tag_t ES_create_csys_in_wkpt(tag_t matrix, int* status, const double origin[3], bool temporary);
void ES_ask_csys_origin(tag_t csys, double origin[3]);
// Moves a coordinate system's origin (es4520 in the legacy interface).
void es4520(tag_t csys, const double origin[3]);

// --- The work coordinate system ----------------------------------------------

// The work coordinate system of the displayed part (NULL_TAG when no part
// is displayed).
tag_t WCS_ask_tag();
// True when `object` is the work coordinate system of its part (any part,
// displayed or not).
bool WCS_is_wcs(tag_t object);
// Makes the work coordinate system of the displayed part take the origin
// and orientation of `csys`; returns the object to display (the work
// coordinate system).  Raises for no displayed part or a tag that is no
// coordinate system.
tag_t WCS_set(tag_t csys);
// Origin and rows (X, Y, Z axes) of the work coordinate system in absolute
// coordinates of the displayed part; the absolute frame when no part is
// displayed.
void WCS_ask_frame(double origin[3], double rows[9]);
// Display of the work coordinate system: the switch (kept in the part) and
// the display's refresh of it.
void base_WCS_Display(int on);
bool WCS_ask_display();
void base_WCS_Update();
void DSS_update_work_plane_emphasis(int mode);

// Maps a point from one coordinate space to another (CONTEXT_space_*).
// `out` may be `in`.  Raises CSYS_ERR_bad_space for any other space.
void CONTEXT_adjust_point(int in_space, const double in[3], int out_space, double out[3]);

// The legacy coordinate routines.  map12: a point of the work coordinate
// system to absolute coordinates of the displayed part.  map11: an absolute
// point into the display's model space, which on this host is the displayed
// part's absolute space (the point comes back as it is); like every legacy
// mapping it first refreshes the common block's copy of the work coordinate
// system's orientation: `acom` holds it from double ACOM_wcs_matrix_double
// (bytes 1440 to 1511), nine doubles column by column (the X, Y and Z axes
// as columns), so h110 of those doubles gives the rows.  `out` may be `in`.
constexpr int ACOM_wcs_matrix_double = 180;
void map12(const double in[3], double out[3]);
void map11(const double in[3], double out[3]);
// The common block's copy of the orientation (nine doubles, see map11).
void ACOM_ask_wcs_matrix(double values[9]);

// --- The sketcher's side ----------------------------------------------------

// The sketch an object is a member of (NULL_TAG: none) and the sketcher's
// note that one of its curves changed (sketch/sketch.cpp).
tag_t ES_find_sketch_of_member(tag_t object);
void sk_edit_curve(tag_t sketch, tag_t curve);
