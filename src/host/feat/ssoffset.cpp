// Offset surfaces (see ssoffset.h).
#include "host/feat/ssoffset.h"

#include <memory>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/feat/datum.h"
#include "host/exp/exp.h"
#include "host/feat/feat_internal.h"
#include "host/feat/feat_kinds.h"
#include "host/kernel/midsheet.h"
#include "host/om/om.h"
#include "host/testing.h"
#include "host/text/ustring.h"
#include "host/topo/topo.h"

namespace {

// Nothing beyond the base face (an input) and the distance (a size).
struct SsoffsetData : TRX::FeatureData {};

KN::Result ssoffset_build(const FEAT_record& f, const std::vector<double>& values, const KN::Options&) {
    if (values.size() != 1 || f.inputs.size() != 1)
        ERROR_raise("ssoffset", __LINE__, FEAT_ERR_bad_size, "an offset surface needs its face and distance");
    KN::Topology topology;
    int index = -1;
    FEAT_need_face_of_input(f, &f.inputs[0], "base face", FEAT_ERR_no_kernel_body, &topology, &index);
    return KN::offset_sheet(topology, index, values[0], "offset");
}

void ssoffset_write(const TRX::FeatureData&, PART_STORE::Writer&) {}
TRX::FeatureDataPtr ssoffset_read(PART_STORE::Reader&, int) { return std::make_shared<SsoffsetData>(); }

const bool ssoffset_registered = [] {
    FeatureKind k;
    k.type = SS_feature_type;
    k.output = feature_output_tool;
    k.labels = {"offset"};
    k.build = ssoffset_build;
    k.write = ssoffset_write;
    k.read = ssoffset_read;
    FEAT_register_kind(k);
    return true;
}();

FEAT_record* ssoffset_feature(tag_t feature) {
    FEAT_record* f = CM_ask_object_of_eid(feature);
    if (!f || f->type != SS_feature_type || !dynamic_cast<const SsoffsetData*>(f->data.get()))
        ERROR_raise("ssoffset", __LINE__, FEAT_ERR_not_a_feature, "tag %u is no offset surface", unsigned(feature));
    return f;
}

}  // namespace

bool SS_is_a(tag_t feature) {
    const FEAT_record* f = CM_ask_object_of_eid(feature);
    return f && f->type == SS_feature_type && dynamic_cast<const SsoffsetData*>(f->data.get());
}

tag_t get_ssoffset_data(tag_t feature) {
    const FEAT_record* f = ssoffset_feature(feature);
    return f->inputs.empty() ? 0 : FEAT_object_of_input(f->inputs[0]);
}

double SS_ask_distance(tag_t feature) {
    const FEAT_record* f = ssoffset_feature(feature);
    const std::vector<double> v = FEAT__size_values(*f);
    return v.empty() ? 0 : v[0];
}

int SS_edit_distance(tag_t feature, double distance) {
    try {
        FEAT_record* f = ssoffset_feature(feature);
        if (f->sizes.empty()) return FEAT_ERR_bad_size;
        if (int rc = EXP_edit_exp(f->OwningPart(), f->sizes[0], percent_g(distance))) return rc;
        UPDATE_log_object_to_update(f);
        return 0;
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

tag_t SS_ask_feature_of_face(tag_t face) {
    const tag_t feature = TOPO_ask_face_feature(face);
    return feature && SS_is_a(feature) ? feature : 0;
}

void j7043(tag_t face, bool* valid, int* error) {
    *valid = false;
    *error = 0;
    if (!face || !TAG_ask_pointer_of_tag(face)) {
        *error = SS_ERR_bad_face;
        return;
    }
    TOPO_entity e;
    *valid = OM_cast<TRX::SolidFace>(TAG_ask_pointer_of_tag(face)) && TOPO_ask_face(face, &e) && !e.topology.IsNull();
}

int MODL_check_eid_time_stamp(tag_t feature, tag_t face) {
    const FEAT_record* f = CM_ask_object_of_eid(feature);
    const FEAT_record* maker = CM_ask_object_of_eid(TOPO_ask_face_feature(face));
    // A face of the feature's own sheet is no older than the feature.
    return f && maker && maker->time_stamp >= f->time_stamp ? SS_ERR_newer_face : 0;
}

int SS_edt_ssoffset_replace_fref(tag_t feature, tag_t face) {
    try {
        FEAT_record* f = ssoffset_feature(feature);
        FEAT_set_inputs(f, {FEAT_input_of_object(face)});
        return 0;
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

int SS_create_ssoffset(tag_t face, const char* distance, FEAT_record** record) {
    *record = nullptr;
    try {
        return FEAT_create_signed_feature(SS_feature_type, 0, std::make_shared<SsoffsetData>(),
                                          {TRX::UString::FromUtf8(distance ? distance : "")}, {FEAT_input_of_object(face)},
                                          record);
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

unsigned HOST_TEST_create_offset_surface(unsigned face, const char* distance) {
    FEAT_record* f = nullptr;
    return SS_create_ssoffset(face, distance, &f) == 0 && f ? f->Tag() : 0;
}
