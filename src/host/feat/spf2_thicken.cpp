// The expert thickening of sheets (spf2.h): the THICKEN_EXPERT kind, a
// solid of its own made from a sheet body it reads and keeps.
#include <memory>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/spf2.h"
#include "host/kernel/midsheet.h"
#include "host/kernel/special2.h"
#include "host/om/om.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"

namespace {

// Its sheet is its one input (a kept body); its two offsets its sizes.
struct Spf2ThickenData : TRX::FeatureData {
    bool reverse = false;
};

// The offsets of the solid's two sides along the sheet's normals.
void spf2_thicken_offsets(bool reverse, double first, double second, double* low, double* high) {
    *low = reverse ? -first : -second;
    *high = reverse ? second : first;
}

KN::Result spf2_thicken_build(const FEAT_record& f, const std::vector<double>& values, const KN::Options&) {
    const auto* d = dynamic_cast<const Spf2ThickenData*>(f.data.get());
    const KN::Body* shape = nullptr;
    const KN::NameTable* names = nullptr;
    if (!d || values.size() != 2 || f.inputs.empty() ||
        !FEAT_ask_building_state_with_edges(f.inputs[0].object, &shape, &names))
        ERROR_raise("spf2_thicken", __LINE__, FEAT_ERR_no_kernel_body, "the thickened sheet is not built");
    double low = 0, high = 0;
    spf2_thicken_offsets(d->reverse, values[0], values[1], &low, &high);
    // From the far side back: the solid then faces outwards.
    return KN::thicken_sheet(*shape, high, low, names);
}

void spf2_thicken_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    out.PutBool(static_cast<const Spf2ThickenData&>(data).reverse);
}
TRX::FeatureDataPtr spf2_thicken_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<Spf2ThickenData>();
    d->reverse = in.GetBool();
    return d;
}

const bool spf2_thicken_registered = [] {
    FeatureKind k;
    k.type = THICKEN_expert_feature_type;
    k.output = feature_output_tool;
    k.build = spf2_thicken_build;
    k.write = spf2_thicken_write;
    k.read = spf2_thicken_read;
    FEAT_register_kind(k);
    return true;
}();

// The faces of a sheet that do not thicken by themselves, with the faces
// they share edges with.
std::vector<THICKEN_failure> spf2_thicken_failures(tag_t sheet, double low, double high) {
    std::vector<THICKEN_failure> out;
    const TOPO_body& b = TOPO_ask_body(sheet);
    const std::vector<int> codes = KN::thicken_failures(FEAT_ask_body_shape(sheet), low, high);
    for (size_t i = 0; i < codes.size() && i < b.faces.size(); ++i) {
        if (!codes[i]) continue;
        THICKEN_failure x;
        x.face = b.faces[i];
        x.code = codes[i];
        for (int e : KN::face_edges(b.topology, int(i)))
            for (int g : KN::edge_faces(b.topology, e))
                if (g != int(i) && size_t(g) < b.faces.size()) x.neighbours.push_back(b.faces[size_t(g)]);
        out.push_back(x);
    }
    return out;
}

}  // namespace

int SSW_thicken_sheet_expert(const std::vector<tag_t>& sheets, const TRX::UString& first, const TRX::UString& second,
                             bool reverse, std::vector<tag_t>* features, std::vector<tag_t>* bodies,
                             std::vector<THICKEN_failure>* failures) {
    features->clear();
    bodies->clear();
    failures->clear();
    int error = 0;
    const int mark = UNDO_QV_set_mark(0, nullptr, &error);
    int rc = 0;
    try {
        auto d = std::make_shared<Spf2ThickenData>();
        d->reverse = reverse;
        for (tag_t sheet : sheets) {
            TRX::FeatureInput in;
            in.kind = TRX::feature_input_kept_body;
            in.object = sheet;
            FEAT_record* f = nullptr;
            rc = FEAT_create_signed_feature(THICKEN_expert_feature_type, 0, d, {first, second}, {in}, &f);
            if (rc) break;
            features->push_back(CM_ask_eid_of_object(f));
            bodies->push_back(f->body);
        }
    } catch (const TRX::Error::Exception& e) {
        rc = e.askCode();
    }
    if (rc) {
        UNDO_QV_undo_to_mark(mark, nullptr);
        features->clear();
        bodies->clear();
    }
    UNDO_QV_delete_mark(mark, nullptr);
    return rc;
}

// The faces of sheets that do not thicken, for the failure report.
std::vector<THICKEN_failure> SSW_ask_thicken_failures(const std::vector<tag_t>& sheets, double first, double second,
                                                      bool reverse) {
    std::vector<THICKEN_failure> out;
    double low = 0, high = 0;
    spf2_thicken_offsets(reverse, first, second, &low, &high);
    for (tag_t s : sheets) {
        try {
            for (const THICKEN_failure& x : spf2_thicken_failures(s, low, high)) out.push_back(x);
        } catch (const TRX::Error::Exception&) {
        }
    }
    return out;
}
