// Variable offsets (see varoff.h).
#include "host/feat/varoff.h"

#include <cmath>
#include <memory>

#include "host/error/error.h"
#include "host/feat/datum.h"
#include "host/feat/feat_kinds.h"
#include "host/kernel/varoffset.h"
#include "host/topo/topo.h"

namespace {

struct VaroffData : TRX::FeatureData {
    double uv[8] = {};
};

KN::Result varoff_build(const FEAT_record& f, const std::vector<double>& values, const KN::Options&) {
    const auto* d = dynamic_cast<const VaroffData*>(f.data.get());
    if (!d || values.size() != 4)
        ERROR_raise("varoff", __LINE__, FEAT_ERR_no_kernel_body, "a variable offset without its data");
    KN::Topology t;
    int index = -1;
    FEAT_need_face_of_input(f, f.inputs.empty() ? nullptr : &f.inputs[0], "face", VAROFF_ERR_no_face, &t, &index);
    return KN::variable_offset(t, index, values.data(), d->uv, "surface");
}

void varoff_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = dynamic_cast<const VaroffData&>(data);
    for (double x : d.uv) out.PutF64(x);
}

TRX::FeatureDataPtr varoff_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<VaroffData>();
    for (double& x : d->uv) x = in.GetF64();
    return d;
}

const bool varoff_registered = [] {
    FeatureKind k;
    k.type = "VARIABLE_OFFSET";
    k.output = feature_output_tool;
    k.labels = {"surface"};
    k.build = varoff_build;
    k.write = varoff_write;
    k.read = varoff_read;
    FEAT_register_kind(k);
    return true;
}();

}  // namespace

int VAROFF_ask_face_box(tag_t face, double box[4]) {
    TOPO_entity e;
    if (!TOPO_ask_face(face, &e)) return VAROFF_ERR_no_face;
    try {
        KN::face_uv_box(e.topology, e.index, box);
    } catch (const TRX::Error::Exception&) {
        return VAROFF_ERR_no_box;
    }
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(box[i])) return VAROFF_ERR_no_box;
    return 0;
}

int VAROFF_create_frec(tag_t face, const std::vector<TRX::UString>& offsets, const double uv[8], tag_t* feature) {
    *feature = 0;
    try {
        auto d = std::make_shared<VaroffData>();
        for (int i = 0; i < 8; ++i) d->uv[i] = uv[i];
        FEAT_record* made = nullptr;
        if (int rc = FEAT_create_signed_feature("VARIABLE_OFFSET", 0, d, offsets, {FEAT_input_of_object(face)}, &made))
            return rc;
        if (!made) return KN_ERR_failure;
        *feature = made->Tag();
        return 0;
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}
