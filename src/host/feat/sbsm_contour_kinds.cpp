// The newer sheet-metal kinds over contours (sbsm_contour_kinds.h): the
// secondary tab and the two contour flanges, over the kernel's sheet metal.
#include "host/feat/sbsm_contour_kinds.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/feat/feat_internal.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/sbsm_kinds.h"
#include "host/feat/sweep.h"
#include "host/kernel/sheet_metal.h"
#include "host/sketch/sketch.h"

namespace {

std::vector<KN::Curve> sbsm_contour_curves(const FEAT_record& f, std::vector<std::string>* labels) {
    std::vector<KN::Curve> curves;
    for (const TRX::FeatureInput& in : f.inputs) {
        if (in.kind != TRX::feature_input_curve) continue;
        if (!CURVE_has_kernel_curve(in.object))
            ERROR_raise("sbsm", __LINE__, FEAT_ERR_no_kernel_body, "a curve of the profile is gone");
        curves.push_back(CURVE_ask_kernel_curve(in.object));
        if (labels) labels->push_back("side " + std::to_string(labels->size() + 1));
    }
    return curves;
}

// --- Secondary tab ------------------------------------------------------------------

KN::Result sbsm_sec_tab_build(const FEAT_record& f, const std::vector<double>& values, const KN::Options& options) {
    const auto* d = dynamic_cast<const SBSM_sec_tab_data*>(f.data.get());
    if (!d || values.size() != 1)
        ERROR_raise("sbsm", __LINE__, FEAT_ERR_bad_size, "a secondary tab without its thickness");
    std::vector<std::string> labels;
    const std::vector<KN::Curve> curves = sbsm_contour_curves(f, &labels);
    double down[3] = {-d->normal[0], -d->normal[1], -d->normal[2]};
    if (d->sketch && SKET_is_valid_sketch(d->sketch)) {
        const KN::Frame frame = SKET_ask_frame(d->sketch);
        for (int k = 0; k < 3; ++k) down[k] = -frame.z[k];
    }
    return KN::make_plate(curves, labels, down, values[0], options);
}

void sbsm_sec_tab_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const SBSM_sec_tab_data&>(data);
    out.PutRef(d.sketch);
    for (double v : d.normal) out.PutF64(v);
    out.PutI32(d.option_1);
}

TRX::FeatureDataPtr sbsm_sec_tab_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<SBSM_sec_tab_data>();
    d->sketch_pid = in.GetRef();
    for (double& v : d->normal) v = in.GetF64();
    d->option_1 = in.GetI32();
    return d;
}

void sbsm_sec_tab_resolve(TRX::FeatureData& data, const PART_STORE::PidMap& pids) {
    auto& d = static_cast<SBSM_sec_tab_data&>(data);
    d.sketch = pids.TagOf(d.sketch_pid);
    d.sketch_pid = 0;
}

// --- Contour flanges ----------------------------------------------------------------

KN::Result sbsm_cflange_build(const FEAT_record& f, const std::vector<double>& v, const KN::Options& options) {
    const auto* d = dynamic_cast<const SBSM_cflange_data*>(f.data.get());
    if (!d || v.size() != sbsm_cflange_size_count)
        ERROR_raise("sbsm", __LINE__, FEAT_ERR_bad_size, "a contour flange without its sizes");
    KN::ContourSpec s;
    for (int k = 0; k < 3; ++k) s.normal[k] = d->direction[k];
    s.thickness = v[sbsm_cflange_thickness];
    s.width = v[sbsm_cflange_width];
    s.inner_radius = v[sbsm_cflange_radius];
    s.left = d->same_direction;
    return KN::make_contour(sbsm_contour_curves(f, nullptr), s, options);
}

void sbsm_cflange_put_text(PART_STORE::Writer& out, const std::string& s) { out.PutString(s); }

void sbsm_cflange_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const SBSM_cflange_data&>(data);
    out.PutBool(d.secondary);
    out.PutRef(d.section);
    for (double v : d.direction) out.PutF64(v);
    out.PutBool(d.same_direction);
    for (int o : {d.option_0, d.option_1, d.option_2, d.option_3}) out.PutI32(o);
    for (int o : d.mitre.options) out.PutI32(o);
    sbsm_cflange_put_text(out, d.mitre.angle_1);
    sbsm_cflange_put_text(out, d.mitre.angle_2);
    out.PutI32(d.mitre.option_8);
    out.PutI32(d.mitre.option_9);
    sbsm_cflange_put_text(out, d.mitre.angle_3);
    for (bool b : d.bend.use_pref) out.PutBool(b);
    for (bool b : {d.bend.switch_1, d.bend.switch_2, d.bend.switch_3}) out.PutBool(b);
    out.PutI32(d.bend.option_1);
    out.PutI32(d.bend.option_2);
    out.PutRef(d.reference);
    out.PutRef(d.target);
}

TRX::FeatureDataPtr sbsm_cflange_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<SBSM_cflange_data>();
    d->secondary = in.GetBool();
    d->section_pid = in.GetRef();
    for (double& v : d->direction) v = in.GetF64();
    d->same_direction = in.GetBool();
    for (int* o : {&d->option_0, &d->option_1, &d->option_2, &d->option_3}) *o = in.GetI32();
    for (int& o : d->mitre.options) o = in.GetI32();
    d->mitre.angle_1 = in.GetString();
    d->mitre.angle_2 = in.GetString();
    d->mitre.option_8 = in.GetI32();
    d->mitre.option_9 = in.GetI32();
    d->mitre.angle_3 = in.GetString();
    for (bool& b : d->bend.use_pref) b = in.GetBool();
    for (bool* b : {&d->bend.switch_1, &d->bend.switch_2, &d->bend.switch_3}) *b = in.GetBool();
    d->bend.option_1 = in.GetI32();
    d->bend.option_2 = in.GetI32();
    d->reference_pid = in.GetRef();
    d->target_pid = in.GetRef();
    return d;
}

void sbsm_cflange_resolve(TRX::FeatureData& data, const PART_STORE::PidMap& pids) {
    auto& d = static_cast<SBSM_cflange_data&>(data);
    auto tag = [&](uint64_t& pid) {
        const tag_t t = pid ? pids.TagOf(pid) : 0;
        pid = 0;
        return t;
    };
    d.section = tag(d.section_pid);
    d.reference = tag(d.reference_pid);
    d.target = tag(d.target_pid);
}

// --- Closed corner ------------------------------------------------------------------

KN::Result sbsm_clcorner_build(const FEAT_record& f, const std::vector<double>&, const KN::Options& options) {
    if (f.inputs.size() < 2) ERROR_raise("sbsm", __LINE__, FEAT_ERR_bad_size, "a closed corner without its faces");
    std::vector<int> faces;
    KN::NameTable names;
    const KN::Body body = SBSM_building_entities(
        f.body, {{KN::entity_face, f.inputs[0].entity}, {KN::entity_face, f.inputs[1].entity}}, &faces, &names);
    // Its extensions' faces named by the leg faces they were swept from.
    return KN::close_corner(body, faces[0], faces[1], options, &names);
}

void sbsm_clcorner_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const SBSM_clcorner_data&>(data);
    out.PutRef(d.objects[0]);
    out.PutRef(d.objects[1]);
    out.PutI32(d.option_1);
    out.PutI32(d.option_2);
}

TRX::FeatureDataPtr sbsm_clcorner_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<SBSM_clcorner_data>();
    d->object_pids[0] = in.GetRef();
    d->object_pids[1] = in.GetRef();
    d->option_1 = in.GetI32();
    d->option_2 = in.GetI32();
    return d;
}

void sbsm_clcorner_resolve(TRX::FeatureData& data, const PART_STORE::PidMap& pids) {
    auto& d = static_cast<SBSM_clcorner_data&>(data);
    for (int k = 0; k < 2; ++k) {
        d.objects[k] = d.object_pids[k] ? pids.TagOf(d.object_pids[k]) : 0;
        d.object_pids[k] = 0;
    }
}

const bool sbsm_contour_registered = [] {
    FeatureKind clcorner;
    clcorner.type = "SB_CLCORNER";
    clcorner.output = feature_output_modify;
    clcorner.build = sbsm_clcorner_build;
    clcorner.write = sbsm_clcorner_write;
    clcorner.read = sbsm_clcorner_read;
    clcorner.resolve = sbsm_clcorner_resolve;
    FEAT_register_kind(clcorner);
    FeatureKind sec_tab;
    sec_tab.type = "SB_SEC_TAB";
    sec_tab.output = feature_output_tool;
    sec_tab.build = sbsm_sec_tab_build;
    sec_tab.write = sbsm_sec_tab_write;
    sec_tab.read = sbsm_sec_tab_read;
    sec_tab.resolve = sbsm_sec_tab_resolve;
    sec_tab.fingerprint = SWEEP_fingerprint;
    FEAT_register_kind(sec_tab);
    for (const char* type : {"SB_CFLANGE", "SB_SEC_CFLANGE"}) {
        FeatureKind cflange;
        cflange.type = type;
        cflange.output = feature_output_tool;
        cflange.build = sbsm_cflange_build;
        cflange.write = sbsm_cflange_write;
        cflange.read = sbsm_cflange_read;
        cflange.resolve = sbsm_cflange_resolve;
        cflange.fingerprint = SWEEP_fingerprint;
        FEAT_register_kind(cflange);
    }
    return true;
}();

}  // namespace
