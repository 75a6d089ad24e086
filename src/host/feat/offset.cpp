// Offset features as a feature kind (offset.h).
#include "host/feat/offset.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/feat/feat_kinds.h"
#include "host/kernel/dfo.h"
#include "host/om/om.h"
#include "host/so/collector.h"
#include "host/topo/topo.h"

namespace {

const TRX::SC_collector* offset_collector(const FEAT_record& f) {
    for (const TRX::FeatureInput& in : f.inputs)
        if (in.kind == TRX::feature_input_curve)
            return OM_cast<TRX::SC_collector>(TAG_ask_pointer_of_tag(in.object));
    return nullptr;
}

// The faces of the body's state the collector names: each single face by
// its stored name (a face that split gives every piece; one that is gone
// fails the feature), the faces the other rules gather now.  A face of
// another body, or none at all, fails it.
std::vector<int> offset_faces_of(const FEAT_record& f, const KN::NameTable& names) {
    const TRX::SC_collector* c = offset_collector(f);
    if (!c)
        ERROR_raise("offset", __LINE__, FEAT_ERR_bad_input, "%s: its face collector is gone",
                    FREC_ask_proper_name(f).c_str());
    std::set<int> out;
    auto add = [&](tag_t body, const std::string& name) {
        if (body != f.body)
            ERROR_raise("offset", __LINE__, OFFSET_ERR_bad_object, "%s: face %s is not of the offset body",
                        FREC_ask_proper_name(f).c_str(), name.c_str());
        for (int k : FEAT_resolve_every_piece(names, KN::entity_face, name, FEAT_ERR_bad_input, "the offset face"))
            out.insert(k);
    };
    for (const TRX::SC_collector::Rule& r : c->rules)
        if (r.type == SC_rule_single_faces)
            for (const TRX::SC_collector::Face& face : r.faces) add(face.body, face.name);
    for (tag_t face : SC_ask_faces(c->Tag())) add(TOPO_ask_body_of(face), TOPO_ask_name(face));
    if (out.empty())
        ERROR_raise("offset", __LINE__, OFFSET_ERR_bad_object, "%s: its collector gathers no face",
                    FREC_ask_proper_name(f).c_str());
    return std::vector<int>(out.begin(), out.end());
}

KN::Result offset_build(const FEAT_record& f, const std::vector<double>& values, const KN::Options& o) {
    const KN::Body* shape = nullptr;
    const KN::NameTable* names = nullptr;
    if (!FEAT_ask_building_state(f.body, &shape, &names))
        ERROR_raise("offset", __LINE__, FEAT_ERR_no_kernel_body, "%s: the body is not built",
                    FREC_ask_proper_name(f).c_str());
    if (values.size() != 1)
        ERROR_raise("offset", __LINE__, FEAT_ERR_bad_size, "%s: an offset of %zu values", FREC_ask_proper_name(f).c_str(),
                    values.size());
    const std::vector<int> faces = offset_faces_of(f, *names);
    return KN::offset_faces(*shape, faces, std::vector<double>(faces.size(), values[0]), o);
}

// The kind's data: nothing beyond its size and its collector (version 1,
// an empty payload).
struct OffsetData : TRX::FeatureData {};
void offset_write(const TRX::FeatureData&, PART_STORE::Writer&) {}
TRX::FeatureDataPtr offset_read(PART_STORE::Reader&, int version) {
    return version == 1 ? std::make_shared<OffsetData>() : nullptr;
}

const bool offset_registered = [] {
    FeatureKind k;
    k.type = OFFSET_feature_type;
    k.output = feature_output_modify;
    k.build = offset_build;
    k.write = offset_write;
    k.read = offset_read;
    FEAT_register_kind(k);
    return true;
}();

}  // namespace

int OFFSET_create_frec(tag_t body, const TRX::UString& distance, tag_t collector, FEAT_record** record) {
    *record = nullptr;
    try {
        HOST__check_fault("OFFSET_create_frec");
        for (tag_t face : SC_ask_faces(collector))
            if (TOPO_ask_body_of(face) != body)
                ERROR_raise("offset", __LINE__, OFFSET_ERR_bad_object, "the collected faces are of several bodies");
        TRX::FeatureInput in;
        in.kind = TRX::feature_input_curve;
        in.object = collector;
        return FEAT_create_tool_feature(OFFSET_feature_type, 1, body, std::make_shared<OffsetData>(), {distance}, {in},
                                        record);
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

tag_t OFFSET_ask_collector(const FEAT_record& f) {
    const TRX::SC_collector* c = f.type == OFFSET_feature_type ? offset_collector(f) : nullptr;
    return c ? c->Tag() : 0;
}
