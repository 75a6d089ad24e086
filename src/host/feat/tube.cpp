// The tube kind (TUBE) and its sweep builder: the path is read at every
// build from its inputs, chained end to end, and the kernel's round sweep
// makes the tube; faces "r0 outer", "r0 inner", "r0 start", "r0 end".
#include "host/feat/tube.h"

#include "host/error/error.h"
#include "host/feat/feat_kinds.h"
#include "host/kernel/revolve.h"

namespace {

// Sizes: outer diameter, inner diameter.
KN::Result tube_build(const FEAT_record& f, const std::vector<double>& v, const KN::Options& o) {
    if (v.size() != 2) ERROR_raise("tube", __LINE__, FEAT_ERR_bad_size, "%s: %zu sizes", f.type.c_str(), v.size());
    if (!(v[0] > 0) || !(v[1] >= 0) || !(v[1] < v[0]))
        ERROR_raise("tube", __LINE__, FEAT_ERR_bad_size, "diameters %g and %g", v[0], v[1]);
    std::vector<KN::Curve> curves;
    std::vector<std::string> labels;
    SWEEP_profile_curves(f, &curves, &labels);
    return KN::tube_along_curves(curves, v[0], v[1], o);
}

const bool tube_registered = [] {
    FeatureKind k{"TUBE", 2, feature_output_tool, {"r0 outer", "r0 inner", "r0 start", "r0 end"}, tube_build,
                  SWEEP_write_data, SWEEP_read_data};
    k.fingerprint = SWEEP_fingerprint;
    FEAT_register_kind(k);
    return true;
}();

}  // namespace

int SWEEP_create_tube_sweeps(const std::vector<SWEEP_string>& path, const TRX::UString limits[2], int sign,
                             std::vector<FEAT_record*>* records) {
    auto d = std::make_shared<FEAT_sweep_data>();
    d->method = SWEEP_type_tube;
    d->option_flag_1 = false;
    d->option_flag_2 = true;
    return SWEEP_create_feature("TUBE", sign, d, {limits[0], limits[1]}, path, records);
}
