// Mass properties: type 1 of solid bodies (mass density times volume),
// types 2 and 3 of sheet bodies as thin shells (mass density per area
// times area; the centre and moments those of the area, the volume 0).  A
// body of the other kind gives 875004.
//
// The accuracy: kind 1, accuracy_values[0] is the accuracy a (0 < a <= 1),
// the answer being within a relative error of 1 - a; kind 2,
// accuracy_values[0] is that relative error itself (0 < e < 1).  A value 0,
// or no array, stands for a = 1: the best answer (within 1e-9 where that
// can be reached, else the finest integration with its bound).  Faces
// where the engine's fixed Gauss rule is exact take it; the others are
// integrated over their parameter domains until the error bound meets the
// request (docs/host/masspr.md), else 820085.  statistics[0] gives the
// accuracy used, [1] the density, [2] and [3] how far the volume and the
// area may be from the true ones.  Another kind, or a value out of range,
// is 1105014.
#include "host/assy/assy.h"
#include "host/feat/feat.h"
#include "host/legacy/solids.h"
#include "zy_frame.h"
#include "zy_modl.h"

namespace {
constexpr int ERR_wrong_body_kind = 875004;
constexpr int ERR_bad_type = 1105006;
constexpr int ERR_bad_unit = 1105007;
constexpr int ERR_bad_density = 1105013;
constexpr int ERR_bad_accuracy = 1105014;

// The accuracy the service integrates to (1.0: the best), or -1 for values
// out of range.  Kind 1: values[0] is the accuracy a
// (0 < a <= 1, the relative error allowed being 1 - a); kind 2: values[0]
// is the relative error allowed itself (0 < e < 1).  A value 0, or no
// array, asks for the best.
double mass_accuracy(int kind, const double* values) {
    const double v = values ? values[0] : 0.0;
    if (v == 0.0) return 1.0;
    if (kind == 1) return v > 0.0 && v <= 1.0 ? v : -1.0;
    return v > 0.0 && v < 1.0 ? 1.0 - v : -1.0;
}

}  // namespace

ZY_API(cpe) int ZY_MODL_ask_mass_props_3d(zy_tag_t* bodies, int count, int type, int unit_code, double density,
                                          int accuracy_kind, double* accuracy_values, double* mass_props,
                                          double* statistics) {
    ZY_TRACE("ZY_MODL_ask_mass_props_3d");
    ZY_CHECK_INIT();
    if (type < 1 || type > 3) return ERR_bad_type;
    if (unit_code < 1 || unit_code > 4) return ERR_bad_unit;
    if ((type == 2 || type == 3) && !(density > 0)) return ERR_bad_density;
    if (accuracy_kind != 1 && accuracy_kind != 2) return ERR_bad_accuracy;
    const double accuracy = mass_accuracy(accuracy_kind, accuracy_values);
    if (accuracy < 0) return ERR_bad_accuracy;
    // Arrays the service reads or fills: refused when null rather than used.
    ZY_CHECK_ARG(bodies != nullptr || count <= 0, 1);
    ZY_CHECK_ARG(mass_props != nullptr, 8);
    ZY_CHECK_ARG(statistics != nullptr, 9);
    ZY_TRY {
        // Volume properties (type 1) of solid bodies; thin-shell properties
        // (types 2 and 3, the density per area) of sheet bodies.
        const KN::BodyKind kind = type == 1 ? KN::body_solid : KN::body_sheet;
        for (int i = 0; i < count; ++i) {
            // A body occurrence stands for its prototype, measured where it sits.
            const tag_t body = OCC_is_entity_occurrence(bodies[i]) ? OCC_ask_prototype_of_occ(bodies[i]) : bodies[i];
            auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(body));
            if (!b || (!b->shape.IsNull() && b->shape.Kind() != kind)) return ERR_wrong_body_kind;
            if (int unread = FEAT_ask_body_unread(body)) return unread;
        }
        PX_ask_mass_props_3d(bodies, count, density, accuracy, mass_props, statistics, type != 1);
        return 0;
    }
    ZY_CATCH;
}
