// Enlarged faces (see enlarge.h).
#include "host/feat/enlarge.h"

#include <cmath>
#include <memory>

#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/datum.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/varoff.h"
#include "host/kernel/enlarge.h"
#include "host/om/om.h"
#include "host/topo/topo.h"

namespace {

constexpr const char* enlarge_type = "ENLARGE";

struct EnlargeData : TRX::FeatureData {
    int kind = 0;
};

KN::Result enlarge_build(const FEAT_record& f, const std::vector<double>& values, const KN::Options&) {
    const auto* d = dynamic_cast<const EnlargeData*>(f.data.get());
    if (!d || values.size() != 5)
        ERROR_raise("enlarge", __LINE__, FEAT_ERR_no_kernel_body, "an enlarged face without its data");
    // Sizes edited on their own are held to the kind's ranges as well.
    if (const int rc = ENLARGE_check_numbers(d->kind, values.data()))
        ERROR_raise("enlarge", __LINE__, rc, "%s: percentages out of range", FREC_ask_displayed_name(f).c_str());
    if (!(values[4] > 0))
        ERROR_raise("enlarge", __LINE__, 875036, "%s: a tolerance that is not positive",
                    FREC_ask_displayed_name(f).c_str());
    KN::Topology t;
    int index = -1;
    FEAT_need_face_of_input(f, f.inputs.empty() ? nullptr : &f.inputs[0], "face", ENLARGE_ERR_no_face, &t, &index);
    return KN::enlarge_face(t, index, d->kind, values.data(), values[4], "surface");
}

void enlarge_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    out.PutI32(dynamic_cast<const EnlargeData&>(data).kind);
}

TRX::FeatureDataPtr enlarge_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<EnlargeData>();
    d->kind = in.GetI32();
    return d;
}

const bool enlarge_registered = [] {
    FeatureKind k;
    k.type = enlarge_type;
    k.output = feature_output_tool;
    k.labels = {"surface"};
    k.build = enlarge_build;
    k.write = enlarge_write;
    k.read = enlarge_read;
    FEAT_register_kind(k);
    return true;
}();

}  // namespace

int ENLARGE_check_face(tag_t face) {
    double box[4];
    if (const int rc = VAROFF_ask_face_box(face, box)) return rc;
    TOPO_entity e;
    if (!TOPO_ask_face(face, &e)) return ENLARGE_ERR_no_face;
    try {
        if (KN::face_closed_both_ways(e.topology, e.index)) return ENLARGE_ERR_closed;
    } catch (const TRX::Error::Exception&) {
        return ENLARGE_ERR_no_box;
    }
    return 0;
}

int ENLARGE_check_numbers(int kind, const double v[4]) {
    const double low = kind == 0 ? 0 : -99;
    for (int i = 0; i < 4; ++i)
        if (!(v[i] >= low && v[i] <= 100)) return ENLARGE_ERR_range;
    if (kind != 0 && (v[0] + v[1] < -99 || v[2] + v[3] < -99)) return ENLARGE_ERR_sum;
    return 0;
}

int ENLARGE_check_values(int kind, const std::vector<TRX::UString>& percents, double values[4]) {
    if (percents.size() != 4) return ENLARGE_ERR_value;
    double v[4];
    for (int i = 0; i < 4; ++i) {
        try {
            v[i] = EXP::evaluate(CM__ask_current_part_ptr(), percents[i].ToUtf8());
        } catch (const TRX::Error::Exception&) {
            return ENLARGE_ERR_value;
        }
    }
    if (values)
        for (int i = 0; i < 4; ++i) values[i] = v[i];
    return ENLARGE_check_numbers(kind, v);
}

int ENLARGE_ask_feature(tag_t feature, FEAT_record** record) {
    *record = nullptr;
    TRX::OM::Object* o = feature ? TAG_ask_pointer_of_tag(feature) : nullptr;
    if (!o) return ENLARGE_ERR_not_loaded;
    FEAT_record* f = CM_ask_object_of_eid(feature);
    if (!f) return ENLARGE_ERR_not_feature;
    if (f->type != enlarge_type || !dynamic_cast<const EnlargeData*>(f->data.get()) || f->sizes.size() != 5)
        return ENLARGE_ERR_not_enlarge;
    *record = f;
    return 0;
}

int ENLARGE_create_frec(tag_t face, int kind, const std::vector<TRX::UString>& percents, const TRX::UString& tolerance,
                        tag_t* feature) {
    *feature = 0;
    try {
        auto d = std::make_shared<EnlargeData>();
        d->kind = kind;
        std::vector<TRX::UString> sizes = percents;
        sizes.push_back(tolerance);
        FEAT_record* made = nullptr;
        if (int rc = FEAT_create_signed_feature(enlarge_type, 0, d, sizes, {FEAT_input_of_object(face)}, &made))
            return rc == KN_ERR_failure || rc == KN_ERR_bad_parameter ? ENLARGE_ERR_build : rc;
        if (!made) return ENLARGE_ERR_build;
        *feature = made->Tag();
        return 0;
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

void ENLARGE_edit_frec(FEAT_record* f, int kind, const std::vector<TRX::UString>& percents) {
    std::vector<TRX::UString> sizes = percents;
    sizes.push_back(TRX::UString::FromUtf8(EXP::checked(f->sizes.at(4)).formula.c_str()));
    FEAT_edit_sizes(f, sizes);
    auto d = std::make_shared<EnlargeData>();
    d->kind = kind;
    FEAT_set_feature_data(f, d);
    OM_note_modify(f);
    f->cache = TRX::FeatureCache();
    UPDATE_log_object_to_update(f);
}

ENLARGE_parms ENLARGE_ask_parms(const FEAT_record& f) {
    ENLARGE_parms p;
    if (!f.inputs.empty()) p.face = FEAT_object_of_input(f.inputs[0]);
    if (const auto* d = dynamic_cast<const EnlargeData*>(f.data.get())) p.kind = d->kind;
    for (int i = 0; i < 4 && i < int(f.sizes.size()); ++i) p.percents[i] = EXP::checked(f.sizes[i]).formula;
    if (f.sizes.size() > 4) p.tolerance = EXP::ask_value(f.sizes[4]);
    return p;
}
