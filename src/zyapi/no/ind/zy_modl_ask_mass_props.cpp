// Mass properties of solid bodies.
#include <cstring>
#include <vector>

#include "host/feat/feat.h"
#include "zy_frame.h"
#include "zy_modl.h"

namespace {
constexpr int kMassProps = 47;
constexpr int kStatistics = 13;
constexpr int ERR_wrong_body_kind = 875004;
constexpr int ERR_bad_type = 1105006;
constexpr int ERR_bad_unit = 1105007;
constexpr int ERR_bad_density = 1105013;
constexpr int ERR_bad_accuracy = 1105014;

// The host's mass-property service: area, volume, mass and centre of mass
// of the bodies together.
void INFO_SAN_ask_mass_props_3d(const zy_tag_t* bodies, int count, double density, double* props,
                                double* statistics) {
    double area = 0, volume = 0, moment[3] = {0, 0, 0};
    for (int i = 0; i < count; ++i) {
        KN::Body b = FEAT_ask_body_shape(bodies[i]);
        double v = KN::volume(b), c[3];
        KN::centre_of_mass(b, c);
        area += KN::surface_area(b);
        volume += v;
        for (int k = 0; k < 3; ++k) moment[k] += v * c[k];
    }
    std::memset(props, 0, sizeof(double) * kMassProps);
    std::memset(statistics, 0, sizeof(double) * kStatistics);
    props[0] = area;
    props[1] = volume;
    props[2] = density * volume;
    for (int k = 0; k < 3; ++k) props[3 + k] = volume > 0 ? moment[k] / volume : 0;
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
    (void)accuracy_values;  // the service computes exactly
    // Arrays the service reads or fills: refused when null rather than used.
    ZY_CHECK_ARG(bodies != nullptr || count <= 0, 1);
    ZY_CHECK_ARG(mass_props != nullptr, 8);
    ZY_CHECK_ARG(statistics != nullptr, 9);
    ZY_TRY {
        // Every body of this system is solid: type 1 only.
        for (int i = 0; i < count; ++i) {
            TRX::OM::Object* o = TAG_ask_pointer_of_tag(bodies[i]);
            if (!o || !OM_cast<TRX::SolidBody>(o) || type != 1) return ERR_wrong_body_kind;
        }
        INFO_SAN_ask_mass_props_3d(bodies, count, density, mass_props, statistics);
        return 0;
    }
    ZY_CATCH;
}
