// Bridge faces (see bridge_face.h).
#include "host/feat/bridge_face.h"

#include <memory>
#include <stdexcept>

#include "host/error/error.h"
#include "host/feat/datum.h"
#include "host/feat/feat_kinds.h"
#include "host/kernel/bridge_face.h"

namespace {

// Version 1: the senses, the continuity of each boundary, which side
// entries are given, the drag strings' sizes and directions, the
// tolerances.  Its inputs: the two faces, the two edges, each given side
// face and side edge, then the drag strings' objects in order.
struct BridgeFaceData : TRX::FeatureData {
    int senses[2] = {1, 1};
    int continuity[2] = {1, 1};
    int side_faces = 0;  // bit k: side face k given
    int side_edges = 0;  // bit k: side edge k given
    std::vector<int> drag_sizes[2];
    std::vector<int> drag_directions[2];
    double tolerances[2] = {0, 0};
};

// A side of the bridge: the face and edge inputs `k` and `k + 2`, the same
// body's topology for both (else the edge is none of the face's).
KN::BridgeSide bridge_face_side(const FEAT_record& f, const BridgeFaceData& d, int k) {
    KN::BridgeSide s;
    const char* face_role = k == 0 ? "first face" : "second face";
    const char* edge_role = k == 0 ? "first edge" : "second edge";
    FEAT_need_face_of_input(f, f.inputs.size() > size_t(k) ? &f.inputs[size_t(k)] : nullptr, face_role,
                            BRIDGESRF_ERR_gone, &s.t, &s.face);
    KN::Topology te;
    FEAT_need_edge_of_input(f, f.inputs.size() > size_t(k + 2) ? &f.inputs[size_t(k + 2)] : nullptr, edge_role,
                            BRIDGESRF_ERR_gone, &te, &s.edge);
    if (te.Data() != s.t.Data())
        ERROR_raise("bridge_face", __LINE__, BRIDGESRF_ERR_not_of_face, "%s: the %s is not on the %s",
                    FREC_ask_proper_name(f).c_str(), edge_role, face_role);
    s.sense = d.senses[k];
    return s;
}

KN::Result bridge_face_build(const FEAT_record& f, const std::vector<double>&, const KN::Options&) {
    const auto* d = dynamic_cast<const BridgeFaceData*>(f.data.get());
    if (!d) ERROR_raise("bridge_face", __LINE__, FEAT_ERR_no_kernel_body, "a bridge face without its data");
    const KN::BridgeSide a = bridge_face_side(f, *d, 0), b = bridge_face_side(f, *d, 1);
    const int continuity = d->continuity[0] > d->continuity[1] ? d->continuity[0] : d->continuity[1];
    try {
        return KN::bridge_face(a, b, continuity, "surface");
    } catch (const TRX::Error::Exception& e) {
        if (e.askCode() == KN_ERR_bad_parameter)
            ERROR_raise("bridge_face", __LINE__, BRIDGESRF_ERR_not_of_face, "%s: an edge is not on its face",
                        FREC_ask_proper_name(f).c_str());
        if (e.askCode() == KN_ERR_degenerate)
            ERROR_raise("bridge_face", __LINE__, BRIDGESRF_ERR_degenerate, "%s: no gap to bridge",
                        FREC_ask_proper_name(f).c_str());
        throw;
    }
}

void bridge_face_put_ints(PART_STORE::Writer& out, const std::vector<int>& v) {
    out.PutI32(static_cast<int32_t>(v.size()));
    for (int x : v) out.PutI32(x);
}

std::vector<int> bridge_face_get_ints(PART_STORE::Reader& in) {
    const int32_t n = in.GetI32();
    if (n < 0 || static_cast<size_t>(n) > in.Remaining() / 4) throw std::runtime_error("a bridge face with a bad count");
    std::vector<int> v;
    for (int32_t i = 0; i < n; ++i) v.push_back(in.GetI32());
    return v;
}

void bridge_face_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const BridgeFaceData&>(data);
    for (int k = 0; k < 2; ++k) out.PutI32(d.senses[k]);
    for (int k = 0; k < 2; ++k) out.PutI32(d.continuity[k]);
    out.PutI32(d.side_faces);
    out.PutI32(d.side_edges);
    for (int k = 0; k < 2; ++k) {
        bridge_face_put_ints(out, d.drag_sizes[k]);
        bridge_face_put_ints(out, d.drag_directions[k]);
    }
    for (double t : d.tolerances) out.PutF64(t);
}

TRX::FeatureDataPtr bridge_face_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<BridgeFaceData>();
    for (int& s : d->senses) s = in.GetI32();
    for (int& c : d->continuity) c = in.GetI32();
    d->side_faces = in.GetI32();
    d->side_edges = in.GetI32();
    for (int k = 0; k < 2; ++k) {
        d->drag_sizes[k] = bridge_face_get_ints(in);
        d->drag_directions[k] = bridge_face_get_ints(in);
    }
    for (double& t : d->tolerances) t = in.GetF64();
    return d;
}

const bool bridge_face_registered = [] {
    FeatureKind k;
    k.type = BRIDGE_FACE_feature_type;
    k.output = feature_output_tool;
    k.labels = {"surface"};
    k.build = bridge_face_build;
    k.write = bridge_face_write;
    k.read = bridge_face_read;
    FEAT_register_kind(k);
    return true;
}();

}  // namespace

int BRIDGESRF_pi_method(const BRIDGESRF_data_s& s, tag_t* feature) {
    *feature = 0;
    HOST__check_fault("BRIDGESRF_pi_method");
    auto d = std::make_shared<BridgeFaceData>();
    std::vector<TRX::FeatureInput> inputs;
    for (int k = 0; k < 2; ++k) inputs.push_back(FEAT_input_of_object(s.faces[k]));
    for (int k = 0; k < 2; ++k) inputs.push_back(FEAT_input_of_object(s.edges[k]));
    for (int k = 0; k < 2; ++k) {
        d->senses[k] = s.senses[k];
        d->continuity[k] = s.continuity[k];
        if (s.side_faces[k]) {
            d->side_faces |= 1 << k;
            inputs.push_back(FEAT_input_of_object(s.side_faces[k]));
        }
        if (s.side_edges[k]) {
            d->side_edges |= 1 << k;
            inputs.push_back(FEAT_input_of_object(s.side_edges[k]));
        }
        d->tolerances[k] = s.tolerances[k];
    }
    for (int k = 0; k < 2; ++k)
        for (const FREEFORM_string& string : s.drags[k]) {
            d->drag_sizes[k].push_back(int(string.objects.size()));
            d->drag_directions[k].push_back(string.direction);
            for (tag_t o : string.objects) inputs.push_back(FEAT_input_of_object(o));
        }
    FEAT_record* made = nullptr;
    if (int rc = FEAT_create_signed_feature(BRIDGE_FACE_feature_type, 0, d, {}, inputs, &made)) return rc;
    if (!made) return BRIDGESRF_ERR_degenerate;
    *feature = made->Tag();
    return 0;
}
