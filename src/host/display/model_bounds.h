// Model bounds: one object of each part (entity type 53, subtype 25, part
// furniture made by the part layer's populate routines) that holds the
// part's fit-bounds box, saved with the part and undone like any object;
// and the box of what the display shows of the displayed part.
//
// Boxes are the host's fit-bounds kind: three (minimum, maximum) pairs, x,
// then y, then z.
#pragma once
#include "host/om/om.h"

constexpr int MDL_BND_type = 53;
constexpr int MDL_BND_subtype = 25;

struct DSS_FIT_Bounds_Box_t {
    double v[6];
};

namespace TRX {
namespace DISPLAY {
class ModelBounds : public OM::Object {
    TRX_OM_CLASS(ModelBounds, OM::Object)
public:
    int EntityType() const override { return MDL_BND_type; }
    int EntitySubtype() const override { return MDL_BND_subtype; }
    DSS_FIT_Bounds_Box_t box{{0, 0, 0, 0, 0, 0}};
};
}  // namespace DISPLAY
}  // namespace TRX

// The bounds object of the displayed part (NULL_TAG without one).
tag_t MDL_BND_ask_model_bounds_object();
// The box of a bounds object; raises the object model's errors for a tag
// that names none.
void MDL_BND_ask_model_bounds(tag_t bounds, double box[6]);
// Stores a box (noted for undo; the part is modified).
void MDL_BND_set_model_bounds(tag_t bounds, const double box[6]);
// The union of the kernel's exact boxes of what the display lists draw of
// the displayed part on the layers the work view shows (DSS_LIST_is_shown_object):
// points, curves, bodies and faceted models.  False, and `box` untouched,
// when nothing is shown.  With `store` the box also goes into the part's
// bounds object.
bool MDL_BND_compute_model_bounds(bool store, double box[6]);
