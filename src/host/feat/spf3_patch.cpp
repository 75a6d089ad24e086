// Patched bodies (spf3.h): the PATCH kind, which changes its target solid
// in place: the part on one side of a sheet kept and closed by the sheet.
#include <memory>
#include <vector>

#include "host/error/error.h"
#include "host/feat/datum.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/spf3.h"
#include "host/kernel/patch.h"
#include "host/om/om.h"
#include "host/topo/topo.h"

namespace {

constexpr int kPatchNewer = 875179;

// Inputs: the sheet (a kept body), then the direction face when there is
// one.  The target is the feature's body.
struct Spf3PatchData : TRX::FeatureData {
    int option = 0;
    double tolerance = 0;
};

const Spf3PatchData* spf3_patch_data(const FEAT_record& f) { return dynamic_cast<const Spf3PatchData*>(f.data.get()); }

KN::Result spf3_patch_build(const FEAT_record& f, const std::vector<double>&, const KN::Options& options) {
    const Spf3PatchData* d = spf3_patch_data(f);
    const KN::Body* target = nullptr;
    const KN::Body* sheet = nullptr;
    const KN::NameTable* names = nullptr;
    if (!d || f.inputs.empty() || !FEAT_ask_building_state(f.body, &target, &names))
        ERROR_raise("spf3_patch", __LINE__, FEAT_ERR_no_kernel_body, "the patched body is not built");
    if (!FEAT_ask_building_state(f.inputs[0].object, &sheet, &names))
        ERROR_raise("spf3_patch", __LINE__, FEAT_ERR_no_kernel_body, "the patch's sheet is not built");
    double point[3];
    bool has_point = false;
    if (d->option == KN::patch_by_point && f.inputs.size() > 1) {
        KN::Topology t;
        int face = -1;
        if (!FEAT_face_of_input(f.inputs[1], &t, &face))
            ERROR_raise("spf3_patch", __LINE__, FEAT_ERR_bad_input, "the patch's direction face %s",
                        FEAT_lost_input_text(f.inputs[1]).c_str());
        double area = 0;
        KN::face_area_centre(t, face, &area, point);
        has_point = true;
    }
    KN::Options o = options;
    if (d->tolerance > 0) o.tolerance = d->tolerance;
    return KN::patch_body(*target, *sheet, KN::PatchSide(d->option), has_point ? point : nullptr, o);
}

void spf3_patch_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const Spf3PatchData&>(data);
    out.PutI32(d.option);
    out.PutF64(d.tolerance);
}

TRX::FeatureDataPtr spf3_patch_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<Spf3PatchData>();
    d->option = in.GetI32();
    d->tolerance = in.GetF64();
    return d;
}

const bool spf3_patch_registered = [] {
    FeatureKind k;
    k.type = PATCH_feature_type;
    k.output = feature_output_modify;
    k.build = spf3_patch_build;
    k.write = spf3_patch_write;
    k.read = spf3_patch_read;
    FEAT_register_kind(k);
    return true;
}();

std::vector<TRX::FeatureInput> spf3_patch_inputs(const PATCH_parms& p) {
    TRX::FeatureInput sheet;
    sheet.kind = TRX::feature_input_kept_body;
    sheet.object = p.tool;
    std::vector<TRX::FeatureInput> inputs = {sheet};
    if (p.direction_face) inputs.push_back(FEAT_input_of_object(p.direction_face));
    return inputs;
}

std::shared_ptr<Spf3PatchData> spf3_patch_make(const PATCH_parms& p) {
    auto d = std::make_shared<Spf3PatchData>();
    d->option = p.option;
    d->tolerance = p.tolerance;
    return d;
}

bool spf3_built_body(tag_t body, KN::BodyKind kind) {
    const auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(body));
    return b && !b->shape.IsNull() && b->shape.Kind() == kind;
}

}  // namespace

int PATCH_check_time_stamp(tag_t feature, tag_t object) {
    const FEAT_record* f = CM_ask_object_of_eid(feature);
    if (!f) return kPatchNewer;
    const FEAT_record* maker = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(object))
                                   ? FEAT_ask_creator(object)
                                   : CM_ask_object_of_eid(TOPO_ask_face_feature(object));
    return maker && maker->time_stamp >= f->time_stamp ? kPatchNewer : 0;
}

bool PATCH_is_a(const FEAT_record* f) { return f && f->type == PATCH_feature_type && spf3_patch_data(*f); }

int PATCH_create_frec(const PATCH_parms& parms, FEAT_record** feature) {
    *feature = nullptr;
    if (!spf3_built_body(parms.target, KN::body_solid)) return 1;
    if (!spf3_built_body(parms.tool, KN::body_sheet)) return 2;
    try {
        return FEAT_create_tool_feature(PATCH_feature_type, 1, parms.target, spf3_patch_make(parms), {},
                                        spf3_patch_inputs(parms), feature);
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

int PATCH_read_parms(const FEAT_record* f, PATCH_parms* parms) {
    if (!PATCH_is_a(f)) return FEAT_ERR_not_a_feature;
    const Spf3PatchData* d = spf3_patch_data(*f);
    *parms = PATCH_parms();
    parms->target = f->body;
    parms->tool = f->inputs.empty() ? 0 : f->inputs[0].object;
    parms->option = d->option;
    parms->tolerance = d->tolerance;
    parms->direction_face = PATCH_get_dir_face(f);
    return 0;
}

tag_t PATCH_get_dir_face(const FEAT_record* f) {
    return PATCH_is_a(f) && f->inputs.size() > 1 ? FEAT_object_of_input(f->inputs[1]) : 0;
}

int PATCH_edit_frec(FEAT_record* f, const PATCH_parms& parms, bool* changed) {
    *changed = false;
    try {
        PATCH_parms old;
        if (const int rc = PATCH_read_parms(f, &old)) return rc;
        *changed = old.target != parms.target || old.tool != parms.tool || old.option != parms.option ||
                   old.direction_face != parms.direction_face || old.tolerance != parms.tolerance;
        if (!*changed) return 0;
        if (old.target != parms.target) {
            if (!spf3_built_body(parms.target, KN::body_solid)) return kPatchNewer;
            OM_note_modify(f);
            f->body = parms.target;
        }
        FEAT_set_inputs(f, spf3_patch_inputs(parms));
        FEAT_set_feature_data(f, spf3_patch_make(parms));
        return 0;
    } catch (const TRX::Error::Exception& e) {
        *changed = false;
        return e.askCode();
    }
}
