// Mass properties of solid bodies.
#include <cmath>
#include <cstring>
#include <vector>

#include "host/assy/assy.h"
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

// The host's mass-property service: the bodies together, lengths in the
// part's unit, mass as density times volume.
void INFO_SAN_ask_mass_props_3d(const zy_tag_t* bodies, int count, double density, double* props,
                                double* statistics) {
    double area = 0, volume = 0, moment[3] = {0, 0, 0}, inertia[9] = {0};
    for (int i = 0; i < count; ++i) {
        KN::MassProps m = KN::mass_props(ASSY_ask_occurrence_body(bodies[i]));
        area += m.area;
        volume += m.volume;
        for (int k = 0; k < 3; ++k) moment[k] += m.volume * m.centre[k];
        for (int k = 0; k < 9; ++k) inertia[k] += m.inertia[k];
    }
    std::memset(props, 0, sizeof(double) * kMassProps);
    std::memset(statistics, 0, sizeof(double) * kStatistics);
    const double mass = density * volume;
    double c[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) c[k] = volume > 0 ? moment[k] / volume : 0;
    props[0] = area;
    props[1] = volume;
    props[2] = mass;
    for (int k = 0; k < 3; ++k) {
        props[3 + k] = c[k];
        props[6 + k] = density * moment[k];
    }
    // Tensors of mass: about the origin, and about the centre of mass
    // (parallel axes).
    double io[9], ic[9];
    const double c2 = c[0] * c[0] + c[1] * c[1] + c[2] * c[2];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            io[3 * i + j] = density * inertia[3 * i + j];
            ic[3 * i + j] = io[3 * i + j] - mass * ((i == j ? c2 : 0) - c[i] * c[j]);
        }
    for (int k = 0; k < 3; ++k) {
        props[9 + k] = io[4 * k];
        props[12 + k] = ic[4 * k];
    }
    props[15] = (ic[0] + ic[4] + ic[8]) / 2;
    // Products of inertia (integrals of yz, xz, xy): the tensor's negated
    // off-diagonal terms.
    const int off[3][2] = {{1, 2}, {0, 2}, {0, 1}};
    for (int k = 0; k < 3; ++k) {
        props[16 + k] = -io[3 * off[k][0] + off[k][1]];
        props[19 + k] = -ic[3 * off[k][0] + off[k][1]];
    }
    if (count == 1) {
        KN::MassProps m = KN::mass_props(ASSY_ask_occurrence_body(bodies[0]));
        for (int k = 0; k < 9; ++k) props[22 + k] = m.axes[k];
        for (int k = 0; k < 3; ++k) props[31 + k] = density * m.principal[k];
    }
    for (int k = 0; k < 3; ++k) {
        props[34 + k] = mass > 0 ? std::sqrt(props[9 + k] / mass) : 0;
        props[37 + k] = mass > 0 ? std::sqrt(props[12 + k] / mass) : 0;
    }
    props[40] = mass > 0 ? std::sqrt(props[15] / mass) : 0;
    props[46] = density;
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
        // Volume properties (type 1) of solid bodies only.
        for (int i = 0; i < count; ++i) {
            // A body occurrence stands for its prototype, measured where it sits.
            const tag_t body = OCC_is_entity_occurrence(bodies[i]) ? OCC_ask_prototype_of_occ(bodies[i]) : bodies[i];
            auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(body));
            if (!b || type != 1 || (!b->shape.IsNull() && b->shape.Kind() != KN::body_solid))
                return ERR_wrong_body_kind;
        }
        INFO_SAN_ask_mass_props_3d(bodies, count, density, mass_props, statistics);
        return 0;
    }
    ZY_CATCH;
}
