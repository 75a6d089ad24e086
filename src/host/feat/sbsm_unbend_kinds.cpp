// The unbend and rebend kinds (sbsm_unbend_kinds.h): an unbend flattens
// bends of a sheet-metal body with the kernel's unfold; a rebend folds the
// bends the latest unbend of its body flattened back with the kernel's
// bends along lines.
#include "host/feat/sbsm_unbend_kinds.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/feat_internal.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/sbsm_bend_kinds.h"
#include "host/feat/sbsm_kinds.h"
#include "host/kernel/sheet_metal.h"
#include "host/sbsm/sbsm.h"
#include "host/sbsm/sbsm_bend.h"

namespace {

struct UnbendBuilding {
    const KN::Body* shape = nullptr;
    KN::NameTable names;
    KN::Body held;
};

void unbend_building(tag_t body, UnbendBuilding* b) {
    const KN::NameTable* names = nullptr;
    if (FEAT_ask_building_state(body, &b->shape, &names)) {
        b->names = *names;
    } else {
        const auto* solid = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(body));
        if (!solid || solid->shape.IsNull())
            ERROR_raise("sbsm", __LINE__, FEAT_ERR_no_kernel_body, "the sheet-metal body is not built");
        b->held = solid->shape;
        b->shape = &b->held;
        b->names = FEAT_ask_body_names(*solid);
    }
}

int unbend_face(const UnbendBuilding& b, const std::string& name) {
    return FEAT_resolve_found(b.names, KN::entity_face, name, FEAT_ERR_no_kernel_body, "the face");
}

KN::Result unbend_build(const FEAT_record& f, const std::vector<double>&, const KN::Options& options) {
    const auto* d = dynamic_cast<const SBSM_unbend_data*>(f.data.get());
    if (!d || f.inputs.empty()) ERROR_raise("sbsm", __LINE__, FEAT_ERR_bad_size, "an unbend without its face");
    UnbendBuilding b;
    unbend_building(f.body, &b);
    KN::UnfoldSpec u;
    u.stationary_face = unbend_face(b, f.inputs[0].entity);
    u.thickness = KN::sheet_thickness_at_face(*b.shape, u.stationary_face);
    const std::vector<KN::Bend> bends = KN::body_bends(*b.shape, u.thickness);
    if (f.inputs.size() > 1) {
        u.all_bends = false;
        for (size_t i = 1; i < f.inputs.size(); ++i) {
            const int face = unbend_face(b, f.inputs[i].entity);
            const auto it = std::find_if(bends.begin(), bends.end(), [&](const KN::Bend& x) {
                return x.inner_face == face || x.outer_face == face;
            });
            if (it == bends.end()) ERROR_raise("sbsm", __LINE__, KN_ERR_bad_parameter, "a face of no bend");
            u.bends.push_back(int(it - bends.begin()));
        }
    }
    u.allowance = [&](const KN::Bend& bend, double t) {
        return KN::bend_developed_length(bend.angle, bend.inner_radius, SBSM_bend_factor(f, b.names.faces[bend.inner_face]), t);
    };
    KN::Unfolded flat = KN::unfold(*b.shape, u, options);

    // What a rebend needs to fold each bend again.
    double sp[3], sn[3];
    {
        const KN::Topology t = KN::topology(flat.result.body);
        const int face = flat.face_map[u.stationary_face];
        const KN::SurfaceData s = KN::face_surface(t, face);
        double area;
        KN::face_area_centre(t, face, &area, sp);
        for (int k = 0; k < 3; ++k) sn[k] = s.forward ? s.direction[k] : -s.direction[k];
    }
    std::vector<std::pair<double, SBSM_refold>> refolds;
    for (const KN::FlatBend& fb : flat.bends) {
        const KN::Bend& bend = bends[fb.bend];
        SBSM_refold r;
        double s[3], far = 0;
        for (int k = 0; k < 3; ++k) {
            r.point[k] = fb.tangent[0][0][k];
            r.direction[k] = fb.tangent[0][1][k] - fb.tangent[0][0][k];
            s[k] = fb.tangent[1][0][k] - fb.tangent[0][0][k];
            far += std::pow(fb.centre[0][k] / 2 + fb.centre[1][k] / 2 - sp[k], 2);
        }
        const double nxd[3] = {sn[1] * r.direction[2] - sn[2] * r.direction[1],
                               sn[2] * r.direction[0] - sn[0] * r.direction[2],
                               sn[0] * r.direction[1] - sn[1] * r.direction[0]};
        r.flip = nxd[0] * s[0] + nxd[1] * s[1] + nxd[2] * s[2] < 0;
        // Turned towards the stationary side's normal when that side is the
        // bend's inner one.
        bool inner = false;
        for (int j : bend.inner_joined) inner = inner || flat.face_map[j] >= 0;
        r.angle = inner ? bend.angle : -bend.angle;
        r.inner_radius = bend.inner_radius;
        r.developed = fb.developed;
        refolds.emplace_back(far, r);
    }
    std::sort(refolds.begin(), refolds.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
    d->refolds.clear();
    for (const auto& [far, r] : refolds) d->refolds.push_back(r);
    return flat.result;
}

KN::Result rebend_build(const FEAT_record& f, const std::vector<double>&, const KN::Options& options) {
    const SBSM_unbend_data* unbend = nullptr;
    for (FEAT_record* r : FEAT_ask_features(f.OwningPart())) {
        if (r == &f) break;
        if (r->type == "SB_UNBEND" && r->body == f.body && !r->suppressed)
            unbend = dynamic_cast<const SBSM_unbend_data*>(r->data.get());
    }
    if (!unbend || unbend->refolds.empty())
        ERROR_raise("sbsm", __LINE__, KN_ERR_degenerate, "no unbend before the rebend has flattened a bend");
    UnbendBuilding b;
    unbend_building(f.body, &b);
    KN::LineBendSpec spec;
    for (const SBSM_refold& r : unbend->refolds) {
        KN::LineBend l;
        std::copy(r.point, r.point + 3, l.point);
        std::copy(r.direction, r.direction + 3, l.direction);
        l.flip = r.flip;
        l.angle = r.angle;
        l.inner_radius = r.inner_radius;
        l.developed = r.developed;
        l.label = "bend " + std::to_string(spec.bends.size() + 1);
        spec.bends.push_back(l);
    }
    return KN::bend_along_lines(*b.shape, spec, options);
}

void unbend_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const SBSM_unbend_data&>(data);
    out.PutRef(d.collector);
    out.PutI32(int(d.objects.size()));
    for (tag_t o : d.objects) out.PutRef(o);
    out.PutI32(int(d.refolds.size()));
    for (const SBSM_refold& r : d.refolds) {
        for (double v : r.point) out.PutF64(v);
        for (double v : r.direction) out.PutF64(v);
        out.PutBool(r.flip);
        out.PutF64(r.angle);
        out.PutF64(r.inner_radius);
        out.PutF64(r.developed);
    }
}

TRX::FeatureDataPtr unbend_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<SBSM_unbend_data>();
    d->collector_pid = in.GetRef();
    const int n = in.GetI32();
    if (n < 0 || n > 1000000) throw std::runtime_error("an unbend with a bad object count");
    for (int i = 0; i < n; ++i) d->object_pids.push_back(in.GetRef());
    const int m = in.GetI32();
    if (m < 0 || m > 1000000) throw std::runtime_error("an unbend with a bad bend count");
    for (int i = 0; i < m; ++i) {
        SBSM_refold r;
        for (double& v : r.point) v = in.GetF64();
        for (double& v : r.direction) v = in.GetF64();
        r.flip = in.GetBool();
        r.angle = in.GetF64();
        r.inner_radius = in.GetF64();
        r.developed = in.GetF64();
        d->refolds.push_back(r);
    }
    return d;
}

void unbend_resolve(TRX::FeatureData& data, const PART_STORE::PidMap& pids) {
    auto& d = static_cast<SBSM_unbend_data&>(data);
    d.collector = pids.TagOf(d.collector_pid);
    d.collector_pid = 0;
    d.objects.clear();
    for (uint64_t p : d.object_pids) d.objects.push_back(pids.TagOf(p));
    d.object_pids.clear();
}

const bool unbend_registered = [] {
    FeatureKind unbend;
    unbend.type = "SB_UNBEND";
    unbend.output = feature_output_modify;
    unbend.build = unbend_build;
    unbend.write = unbend_write;
    unbend.read = unbend_read;
    unbend.resolve = unbend_resolve;
    FEAT_register_kind(unbend);
    FeatureKind rebend = unbend;
    rebend.type = "SB_REBEND";
    rebend.build = rebend_build;
    FEAT_register_kind(rebend);
    return true;
}();

}  // namespace

double SBSM_bend_factor(const FEAT_record& f, const std::string& inner_name) {
    const tag_t part = f.OwningPart();
    const size_t colon = inner_name.find(':');
    if (colon != std::string::npos) {
        const FEAT_record* maker = FEAT_ask_feature_of_prefix(part, inner_name.substr(0, colon));
        if (SBSM_ask_family(maker) == sbsm_flange && maker->sizes.size() > SBSM_flange_ratio_size)
            return EXP::ask_value(maker->sizes[SBSM_flange_ratio_size]);
        if ((SBSM_is_bend(maker) || SBSM_is_jog(maker)) && maker->sizes.size() > sbsm_bend_ratio)
            return EXP::ask_value(maker->sizes[sbsm_bend_ratio]);
    }
    SBSM_preference_s prefs;
    SBSM_PREF_ask_preferences(part, 0, &prefs);
    return prefs.neutral_factor ? EXP::ask_value(prefs.neutral_factor) : 0.33;
}
