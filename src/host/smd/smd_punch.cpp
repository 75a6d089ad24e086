// Punches and solid punches (smd_punch.h).
#include "host/smd/smd_punch.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/datum.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/form.h"
#include "host/kernel/bodies.h"
#include "host/kernel/curves.h"
#include "host/part/part.h"
#include "host/sbsm/sbsm.h"
#include "host/sm/sm.h"
#include "host/smd/smd_joggle.h"
#include "host/smd/smd_kinds.h"
#include "host/kernel/sheet_metal.h"
#include "host/kernel/extrude.h"
#include "host/so/so.h"
#include "host/topo/topo.h"
#include "host/update/update.h"

namespace {

constexpr const char* kPunchType = "SMD_PUNCH";
constexpr const char* kSolidPunchType = "SMD_SOLID_PUNCH";

// A punch: input 0 the placement face (by name), then its curves.
struct SMD_punch_data : TRX::FeatureData {
    std::string texts[5];
    bool flag_1 = false, flag_2 = false, use_centroid = false;
    int option_1 = 0, option_2 = 0, type = 0;
    tag_t point = 0;
    uint64_t point_pid = 0;  // while loading
};

// A solid punch: input 0 the target face (by name), input 1 the tool body
// (kept); the thickness text and the values kept for the caller.
struct SMD_solid_punch_data : TRX::FeatureData {
    int punch_option = 0, thickness_type = 0, setting_1 = 0, setting_2 = 0;
    std::string thickness;
    std::vector<tag_t> faces;
    bool punch_flag = false;
};

KN::Result punch_build(const FEAT_record& f, const std::vector<double>&, const KN::Options& options) {
    const auto* d = dynamic_cast<const SMD_punch_data*>(f.data.get());
    if (!d || f.inputs.size() < 2) ERROR_raise("smd", __LINE__, FEAT_ERR_bad_size, "a punch without its data");
    KN::Topology t;
    int face = -1;
    FEAT_need_face_of_input(f, &f.inputs[0], "punch's face", SMD_ERR_no_entity, &t, &face);
    const KN::SurfaceData s = KN::face_surface(t, face);
    if (s.kind != KN::surface_plane) ERROR_raise("smd", __LINE__, SMD_ERR_not_planar, "the punch's face is not planar");
    double dir[3];
    for (int k = 0; k < 3; ++k) dir[k] = s.forward ? -s.direction[k] : s.direction[k];
    const double depth = EXP::evaluate(f.OwningPart(), d->texts[0]);
    if (!std::isfinite(depth) || depth <= 0) ERROR_raise("smd", __LINE__, KN_ERR_bad_parameter, "a punch depth of %g", depth);
    const double thickness = KN::sheet_thickness_at_face(SMD_building_body(f.body), face);
    std::vector<KN::Curve> curves;
    std::vector<std::string> labels;
    for (size_t i = 1; i < f.inputs.size(); ++i) {
        if (!CURVE_has_kernel_curve(f.inputs[i].object)) ERROR_raise("smd", __LINE__, SMD_ERR_no_tag, "a punch curve is gone");
        curves.push_back(CURVE_ask_kernel_curve(f.inputs[i].object));
        labels.push_back("punch wall " + std::to_string(i));
    }
    // From the far side of the sheet (the curves lie on the face) by the depth.
    double p0[6];
    KN::evaluate(curves[0], KN::ask_range(curves[0]).start, 0, p0);
    double off = 0;
    for (int k = 0; k < 3; ++k) off += (p0[k] - s.point[k]) * dir[k];
    return KN::extrude_curves(curves, labels, dir, thickness - off, thickness - off + depth, 0, "punch top", "punch floor",
                              options);
}

void punch_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const SMD_punch_data&>(data);
    for (const std::string& t : d.texts) out.PutString(t);
    out.PutBool(d.flag_1);
    out.PutBool(d.flag_2);
    out.PutBool(d.use_centroid);
    out.PutI32(d.option_1);
    out.PutI32(d.option_2);
    out.PutI32(d.type);
    out.PutRef(d.point);
}

TRX::FeatureDataPtr punch_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<SMD_punch_data>();
    for (std::string& t : d->texts) t = in.GetString();
    d->flag_1 = in.GetBool();
    d->flag_2 = in.GetBool();
    d->use_centroid = in.GetBool();
    d->option_1 = in.GetI32();
    d->option_2 = in.GetI32();
    d->type = in.GetI32();
    d->point_pid = in.GetRef();
    return d;
}

void punch_resolve(TRX::FeatureData& data, const PART_STORE::PidMap& pids) {
    auto& d = static_cast<SMD_punch_data&>(data);
    d.point = pids.TagOf(d.point_pid);
    d.point_pid = 0;
}

KN::Result solid_punch_build(const FEAT_record& f, const std::vector<double>&, const KN::Options& options) {
    if (f.inputs.size() < 2) ERROR_raise("smd", __LINE__, FEAT_ERR_bad_size, "a solid punch without its tool");
    const double identity[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    const SMD_building tool = SMD_ask_building(f.inputs[1].object);
    KN::Result r = KN::transformed(tool.shape, identity, options);
    r.inputs.clear();
    // Each face by the tool's face it copies (a copy keeps the faces' order).
    r.labels.assign(KN::face_count(KN::topology(r.body)), "");
    for (size_t i = 0; i < r.labels.size(); ++i)
        r.labels[i] = "tool(" + (i < tool.names.faces.size() ? tool.names.faces[i] : std::string()) + ")";
    return r;
}

void solid_punch_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const SMD_solid_punch_data&>(data);
    out.PutI32(d.punch_option);
    out.PutI32(d.thickness_type);
    out.PutI32(d.setting_1);
    out.PutI32(d.setting_2);
    out.PutString(d.thickness);
    out.PutBool(d.punch_flag);
}

TRX::FeatureDataPtr solid_punch_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<SMD_solid_punch_data>();
    d->punch_option = in.GetI32();
    d->thickness_type = in.GetI32();
    d->setting_1 = in.GetI32();
    d->setting_2 = in.GetI32();
    d->thickness = in.GetString();
    d->punch_flag = in.GetBool();
    return d;
}

const bool punch_registered = [] {
    FeatureKind k;
    k.type = kPunchType;
    k.output = feature_output_tool;
    k.build = punch_build;
    k.write = punch_write;
    k.read = punch_read;
    k.resolve = punch_resolve;
    FEAT_register_kind(k);
    FeatureKind s;
    s.type = kSolidPunchType;
    s.output = feature_output_tool;
    s.build = solid_punch_build;
    s.write = solid_punch_write;
    s.read = solid_punch_read;
    FEAT_register_kind(s);
    return true;
}();

const SMD_punch_data* punch_data(const FEAT_record* f) {
    if (!f || f->type != kPunchType) return nullptr;
    return dynamic_cast<const SMD_punch_data*>(f->data.get());
}
const SMD_solid_punch_data* solid_punch_data(const FEAT_record* f) {
    if (!f || f->type != kSolidPunchType) return nullptr;
    return dynamic_cast<const SMD_solid_punch_data*>(f->data.get());
}

void punch_parts(const SMPUNCH_data_s& r, std::shared_ptr<SMD_punch_data>* data, std::vector<TRX::FeatureInput>* inputs) {
    auto d = std::make_shared<SMD_punch_data>();
    for (int i = 0; i < 5; ++i) d->texts[i] = r.texts[i];
    d->flag_1 = r.flag_1;
    d->flag_2 = r.flag_2;
    d->use_centroid = r.use_centroid;
    d->option_1 = r.option_1;
    d->option_2 = r.option_2;
    d->type = r.type;
    d->point = r.point;
    inputs->clear();
    inputs->push_back(FEAT_input_of_object(r.face_refs[0]));
    for (int i = 0; i < r.num_curves; ++i) {
        TRX::FeatureInput c;
        c.kind = TRX::feature_input_curve;
        c.object = r.curves[i];
        inputs->push_back(c);
    }
    *data = d;
}

// A solid punch's values from the caller's record.
void solid_punch_take(const SMSPUNCH_t_data_s& r, SMD_solid_punch_data* d) {
    d->punch_option = r.punch_option;
    d->thickness_type = r.thickness_type;
    d->thickness = std::string(r.thickness, strnlen(r.thickness, SMD_TEXT_SIZE - 1));
    d->setting_1 = r.setting_1;
    d->setting_2 = r.setting_2;
    d->faces.assign(r.face_refs, r.face_refs + (r.face_refs ? r.num_faces : 0));
    d->punch_flag = r.punch_flag;
}

}  // namespace

void SMPUNCH_initialize_data(SMPUNCH_data_s* data) { *data = SMPUNCH_data_s(); }

void SMPUNCH_free_data(SMPUNCH_data_s* data) {
    SM_free(data->face_refs);
    SM_free(data->curves);
    data->face_refs = data->curves = nullptr;
    data->num_faces = data->num_curves = 0;
}

void SMPUNCH_create_centroid(int num_curves, const tag_t* curves, tag_t* point) {
    double sum[3] = {0, 0, 0};
    int n = 0;
    for (int i = 0; i < num_curves; ++i) {
        if (!CURVE_has_kernel_curve(curves[i])) continue;
        const KN::Curve c = CURVE_ask_kernel_curve(curves[i]);
        double p[6];
        KN::evaluate(c, KN::ask_range(c).start, 0, p);
        for (int k = 0; k < 3; ++k) sum[k] += p[k];
        ++n;
    }
    if (n == 0) ERROR_raise("smd", __LINE__, SMD_ERR_bad, "no curves for the centroid");
    for (double& x : sum) x /= n;
    *point = ES_create_point(sum);
}

void SMPUNCH_get_normal(tag_t face, const double*, double normal[3]) {
    double m[3];
    if (!PX_face_ask_normal_at_midpoint(face, m, normal)) ERROR_raise("smd", __LINE__, SMD_ERR_not_planar, "the punch's face is not planar");
}

int SMPUNCH__check_data(const SMPUNCH_data_s* data, int) {
    if (!data || data->num_faces < 1 || !data->face_refs || data->num_curves < 1 || !data->curves) return 1;
    for (int i = 0; i < data->num_curves; ++i)
        if (!CURVE_has_kernel_curve(data->curves[i])) return 1;
    return data->type == 0 ? 0 : 1;
}

int SMPUNCH_construct(SMPUNCH_data_s* data, tag_t* feature) {
    *feature = 0;
    return ERROR_code_of([&] {
        std::shared_ptr<SMD_punch_data> d;
        std::vector<TRX::FeatureInput> inputs;
        punch_parts(*data, &d, &inputs);
        FEAT_record* f = nullptr;
        const int rc = FEAT_create_tool_feature(kPunchType, 1, data->target, d, {}, inputs, &f);
        if (rc == 0) *feature = f->Tag();
        return rc;
    });
}

int SMPUNCH__get_frec_parms(FEAT_record* frec, SMPUNCH_data_s* data) {
    const SMD_punch_data* d = punch_data(frec);
    if (!d || frec->inputs.empty()) return SMD_ERR_bad;
    data->frec = frec;
    for (int i = 0; i < 5; ++i) data->texts[i] = d->texts[i];
    SM_free(data->face_refs);
    data->num_faces = 1;
    data->face_refs = static_cast<tag_t*>(SM_alloc(sizeof(tag_t)));
    data->face_refs[0] = FEAT_object_of_input(frec->inputs[0]);
    data->target = frec->body;
    data->flag_1 = d->flag_1;
    data->flag_2 = d->flag_2;
    data->use_centroid = d->use_centroid;
    data->option_1 = d->option_1;
    data->option_2 = d->option_2;
    data->type = d->type;
    data->point = d->point;
    SM_free(data->curves);
    data->num_curves = int(frec->inputs.size()) - 1;
    data->curves = static_cast<tag_t*>(SM_alloc(sizeof(tag_t) * size_t(data->num_curves > 0 ? data->num_curves : 1)));
    for (int i = 0; i < data->num_curves; ++i) data->curves[i] = frec->inputs[size_t(i) + 1].object;
    return 0;
}

int SMPUNCH__update_frec_parms(SMPUNCH_data_s* data, int, FEAT_record* frec) {
    if (!punch_data(frec)) return SMD_ERR_not_a;
    return ERROR_code_of([&] {
        std::shared_ptr<SMD_punch_data> d;
        std::vector<TRX::FeatureInput> inputs;
        punch_parts(*data, &d, &inputs);
        FEAT_set_inputs(frec, inputs);
        FEAT_set_feature_data(frec, d);
        UPDATE_log_object_to_update(frec);
        return 0;
    });
}

void SMSPUNCH_init_data(SMSPUNCH_t_data_s* data) { *data = SMSPUNCH_t_data_s(); }
void SMSPUNCH_free_data(SMSPUNCH_t_data_s* data) {
    SM_free(data->face_refs);
    data->face_refs = nullptr;
    data->num_faces = 0;
}

int SMSPUNCH_create_solid_punch(SMSPUNCH_t_data_s* data, FEAT_record** frec) {
    *frec = nullptr;
    return ERROR_code_of([&] {
        TOPO_entity e;
        if (!TOPO_ask_face(data->target_ref, &e)) ERROR_raise("smd", __LINE__, SMD_ERR_no_entity, "no target face");
        if (!OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(data->tool_ref)) || data->tool_ref == e.body)
            ERROR_raise("smd", __LINE__, SMD_ERR_no_entity, "no tool body");
        auto d = std::make_shared<SMD_solid_punch_data>();
        solid_punch_take(*data, d.get());
        TRX::FeatureInput tool;
        tool.kind = TRX::feature_input_kept_body;
        tool.object = data->tool_ref;
        return FEAT_create_tool_feature(kSolidPunchType, 2, e.body, d, {}, {FEAT_input_of_object(data->target_ref), tool},
                                        frec);
    });
}

int SMSPUNCH_edit_solid_punch(SMSPUNCH_t_data_s* data, FEAT_record* frec) {
    const SMD_solid_punch_data* old = solid_punch_data(frec);
    if (!old) return SMD_ERR_not_a;
    return ERROR_code_of([&] {
        auto d = std::make_shared<SMD_solid_punch_data>(*old);
        solid_punch_take(*data, d.get());
        FEAT_set_feature_data(frec, d);
        return 0;
    });
}

bool SMSPUNCH_is_a_solid_punch_frec(const FEAT_record* frec) { return solid_punch_data(frec) != nullptr; }

void SMSPUNCH_populate_data(FEAT_record* frec, SMSPUNCH_t_data_s* data) {
    const SMD_solid_punch_data* d = solid_punch_data(frec);
    if (!d) return;
    data->punch_option = d->punch_option;
    data->thickness_type = d->thickness_type;
    const size_t n = std::min(d->thickness.size(), size_t(SMD_TEXT_SIZE - 1));
    std::memcpy(data->thickness, d->thickness.data(), n);
    data->thickness[n] = '\0';
    data->target_ref = frec->inputs.empty() ? 0 : FEAT_object_of_input(frec->inputs[0]);
    data->tool_ref = frec->inputs.size() > 1 ? frec->inputs[1].object : 0;
    data->setting_1 = d->setting_1;
    data->setting_2 = d->setting_2;
    SM_free(data->face_refs);
    data->num_faces = int(d->faces.size());
    data->face_refs = d->faces.empty() ? nullptr
                                       : static_cast<tag_t*>(SM_alloc_persistent(sizeof(tag_t) * d->faces.size()));
    for (size_t i = 0; i < d->faces.size(); ++i) data->face_refs[i] = d->faces[i];
    data->punch_flag = d->punch_flag;
}
