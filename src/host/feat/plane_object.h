// Plane objects (entity type 46): an infinite plane stored in a part as an
// origin and a unit normal, with a matrix object whose Z axis is the normal
// (the plane carries it as CSYS::CarriesMatrix: ES_ask_matrix_tag_of_entity
// and ES_replace_matrix_of_entity serve it).  Planes are saved and opened
// with their part and undone like other objects.  The host's calls:
// ES_create_plane, ES_ask_plane_data (six values, origin then normal) and
// es4620 (sets them).  See docs/host/feat.md, "Plane objects".
#pragma once
#include <cstdint>

#include "host/csys/csys.h"
#include "host/om/om.h"

constexpr int PLANE_object_type = 46;
constexpr int PLANE_ERR_not_a_plane = 875033;  // the tag names no plane object
constexpr int PLANE_ERR_bad_data = 875039;     // an origin or normal that is not finite, or a zero normal

namespace TRX {
class PlaneObject : public OM::Object, public CSYS::CarriesMatrix {
    TRX_OM_CLASS(PlaneObject, OM::Object)
public:
    int EntityType() const override { return PLANE_object_type; }
    tag_t MatrixTag() const override { return matrix; }
    void SetMatrixTag(tag_t m) override { matrix = m; }
    double origin[3] = {0, 0, 0};
    double normal[3] = {0, 0, 1};  // unit
    tag_t matrix = 0;
    uint64_t matrix_pid = 0;  // while loading
};
}  // namespace TRX

// A new plane of the work part through `origin` with the orientation
// `matrix` (nine values, rows X, Y, Z): its normal is the Z row, and a new
// matrix object of the part holds the orientation.  Raises
// PLANE_ERR_bad_data for values that are not finite or a zero Z row, the
// matrix service's code for values that are no orientation, the part
// layer's code when there is no work part.
tag_t ES_create_plane(const double origin[3], const double matrix[9]);
// The plane's six values: its origin, then its unit normal.  Raises
// PLANE_ERR_not_a_plane for a tag that names no plane object.
void ES_ask_plane_data(tag_t plane, double data[6]);
// Gives the plane the six values (origin, then a normal of any length but
// zero, kept as a unit vector); its matrix object stays until the caller
// replaces it.  Raises as ES_ask_plane_data, and PLANE_ERR_bad_data.
void es4620(tag_t plane, const double data[6]);
// True when the tag names a live plane object.
bool PLANE_is_plane(tag_t object);
