// Surface contact: stored pairs of CAE faces of a FEM part (a source and a
// target region) with a property record of their own (friction and kind),
// made one at a time or automatically between faces of different CAE
// bodies within a search distance; written into the solver decks as
// contact sets (docs/host/sf.md, "Surface contact").
#pragma once
#include <vector>

#include "host/om/om.h"

// The property record: the friction coefficient (at least 0) and the kind
// (0 sliding, 1 bonded).
struct SF2D_CONT_property_t {
    double friction;
    int kind;
};

namespace TRX {
namespace CaeFem {
class SurfaceContact : public OM::Object {
    TRX_OM_CLASS(SurfaceContact, OM::Object)
public:
    tag_t source = 0, target = 0;  // CAE faces
    SF2D_CONT_property_t property{0.0, 0};
    uint64_t pids[2] = {0, 0};  // while loading
};
}  // namespace CaeFem
}  // namespace TRX

// A pair of the work part's FEM part: 0 and the pair, or
// SF_ERR_invalid_input (1765011) when a region is no CAE face of it or
// both are one face.
int SF2D_CONT_create_mesh(tag_t source, tag_t target, tag_t* pair);
// Pairs of faces of different CAE bodies of the work part's FEM part whose
// distance is at most `distance` and that share an area within it
// (KN::common_face_area; faces meeting only at edges share none), each
// unordered pair once (pairs
// that exist already are left out), in face order: 0 and the new pairs;
// SF_ERR_invalid_input for a distance below 0 or not finite.
int SF2D_CONT_auto_create_surface_contact_pairs(double distance, std::vector<tag_t>* pairs);
// Gives the pair its property: 0; SF_ERR_invalid_input for a tag that is
// no pair or a record out of range (friction below 0 or not finite, a kind
// other than 0 and 1), nothing changed.
int SF2D_CONT_set_surface_contact_property(tag_t pair, const SF2D_CONT_property_t& property);
// The pairs of a FEM part in creation order.
std::vector<tag_t> SF2D_CONT_pairs(tag_t fem);
