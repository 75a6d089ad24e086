// Quilts (spf3.h): the QUILT kind, a sheet of its own fitted over target
// faces through the projections of a driver's grid.
#include <cmath>
#include <memory>
#include <vector>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/datum.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/spf3.h"
#include "host/kernel/quilt.h"
#include "host/kernel/refit.h"
#include "host/kernel/through.h"
#include "host/om/om.h"
#include "host/topo/topo.h"
#include "host/update/update.h"

namespace {

// Inputs: the targets (faces), then the driver face, or the curves of the
// two families.  Sizes: the four tolerances, then the projection value.
struct Spf3QuiltData : TRX::FeatureData {
    int driver_method = 0, projection_method = 0, option = 0;
    double vector[3] = {0, 0, 1};
    int targets = 0, curves_1 = 0, curves_2 = 0;
};

const Spf3QuiltData* spf3_quilt_data(const FEAT_record& f) { return dynamic_cast<const Spf3QuiltData*>(f.data.get()); }

// The state of a face input at the build: its body and index.
KN::QuiltTarget spf3_quilt_face(const TRX::FeatureInput& in, const char* what) {
    const KN::Body* shape = nullptr;
    const KN::NameTable* names = nullptr;
    KN::QuiltTarget t;
    if (FEAT_ask_building_state(in.object, &shape, &names)) {
        t.body = *shape;
    } else {
        // A body the replay does not build at this point: as it stands.
        t.body = FEAT_ask_body_shape(in.object);
        names = &TOPO_ask_body_names(in.object);
    }
    t.face = FEAT_resolve_found(*names, KN::entity_face, in.entity, FEAT_ERR_bad_input, what);
    return t;
}

KN::Result spf3_quilt_build(const FEAT_record& f, const std::vector<double>& v, const KN::Options&) {
    const Spf3QuiltData* d = spf3_quilt_data(f);
    const size_t need = d ? size_t(d->targets + (d->driver_method == 0 ? d->curves_1 + d->curves_2 : 1)) : 0;
    if (!d || v.size() != 5 || f.inputs.size() != need)
        ERROR_raise("spf3_quilt", __LINE__, FEAT_ERR_bad_size, "a quilt's inputs and sizes do not agree");
    const size_t at = size_t(d->targets);
    if (d->driver_method == 2) {
        const KN::QuiltTarget drv = spf3_quilt_face(f.inputs[at], "the quilt's driver");
        KN::RefitLimits lim;
        lim.tolerance = v[2];
        const KN::Result refit = KN::refit_face(drv.body, drv.face, lim);
        const std::vector<KN::Fate>& fates = refit.inputs.at(0).faces;
        if (size_t(drv.face) >= fates.size() || fates[size_t(drv.face)].modified.empty())
            ERROR_raise("spf3_quilt", __LINE__, KN_QUILT_fit, "the driver was not refitted");
        KN::Result r = KN::sheet_of_faces(KN::topology(refit.body), {fates[size_t(drv.face)].modified.front()});
        r.inputs.clear();
        r.labels = {"quilt"};
        return r;
    }
    KN::QuiltSpec spec;
    for (size_t i = 0; i < at; ++i) spec.targets.push_back(spf3_quilt_face(f.inputs[i], "a quilt target"));
    if (d->driver_method == 1) {
        const KN::QuiltTarget drv = spf3_quilt_face(f.inputs[at], "the quilt's driver");
        spec.driver = KN::face_surface_of(KN::topology(drv.body), drv.face);
    } else {
        std::vector<KN::Curve> first, second;
        for (size_t i = 0; i < size_t(d->curves_1 + d->curves_2); ++i)
            (i < size_t(d->curves_1) ? first : second)
                .push_back(CURVE_ask_kernel_curve(FEAT_object_of_input(f.inputs[at + i])));
        const KN::Result mesh = KN::curve_mesh(first, second, v[2], "driver");
        spec.driver = KN::face_surface_of(KN::topology(mesh.body), 0);
    }
    spec.method = d->projection_method;
    for (int i = 0; i < 3; ++i) spec.vector[i] = d->vector[i];
    spec.offset = v[4];
    spec.grid = QUILT_grid_of_option(d->option);
    for (int i = 0; i < 4; ++i) spec.tolerances[i] = v[size_t(i)];
    return KN::quilt_sheet(spec);
}

void spf3_quilt_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const Spf3QuiltData&>(data);
    for (int x : {d.driver_method, d.projection_method, d.option, d.targets, d.curves_1, d.curves_2}) out.PutI32(x);
    for (double x : d.vector) out.PutF64(x);
}

TRX::FeatureDataPtr spf3_quilt_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<Spf3QuiltData>();
    for (int* x : {&d->driver_method, &d->projection_method, &d->option, &d->targets, &d->curves_1, &d->curves_2})
        *x = in.GetI32();
    for (double& x : d->vector) x = in.GetF64();
    return d;
}

const bool spf3_quilt_registered = [] {
    FeatureKind k;
    k.type = QUILT_feature_type;
    k.output = feature_output_tool;
    k.labels = {"quilt"};
    k.build = spf3_quilt_build;
    k.write = spf3_quilt_write;
    k.read = spf3_quilt_read;
    FEAT_register_kind(k);
    return true;
}();

std::shared_ptr<Spf3QuiltData> spf3_quilt_make(const QUILT_data& q) {
    auto d = std::make_shared<Spf3QuiltData>();
    d->driver_method = q.driver_method;
    d->projection_method = q.projection_method;
    d->option = q.option;
    for (int i = 0; i < 3; ++i) d->vector[i] = q.vector[i];
    d->targets = int(q.targets.size());
    if (q.driver_method == 0) {
        d->curves_1 = int(q.curves_1.size());
        d->curves_2 = int(q.curves_2.size());
    }
    return d;
}

std::vector<TRX::FeatureInput> spf3_quilt_inputs(const QUILT_data& q) {
    std::vector<TRX::FeatureInput> inputs;
    for (tag_t t : q.targets) inputs.push_back(FEAT_input_of_object(t));
    if (q.driver_method == 0) {
        for (tag_t c : q.curves_1) inputs.push_back(FEAT_input_of_object(c));
        for (tag_t c : q.curves_2) inputs.push_back(FEAT_input_of_object(c));
    } else {
        inputs.push_back(FEAT_input_of_object(q.driver));
    }
    return inputs;
}

std::vector<TRX::UString> spf3_quilt_sizes(const QUILT_data& q) {
    std::vector<TRX::UString> sizes;
    for (const std::string& t : q.tolerances) sizes.push_back(TRX::UString::FromUtf8(t.c_str()));
    sizes.push_back(TRX::UString::FromUtf8(q.projection_value.empty() ? "0" : q.projection_value.c_str()));
    return sizes;
}

}  // namespace

int QUILT_grid_of_option(int option) { return 20 << (option < 0 ? 0 : option > 3 ? 3 : option); }

int QUILT_verify_tolerances(const double values[4]) {
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(values[i]) || !(values[i] > 0)) return QUILT_ERR_tolerances;
    return values[1] <= 90 && values[3] <= 180 ? 0 : QUILT_ERR_tolerances;
}

tag_t QUILT_resolve(tag_t object) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (OM_cast<TRX::SolidFace>(o)) return object;
    if (OM_cast<TRX::SolidBody>(o)) {
        const std::vector<tag_t> faces = TOPO_ask_body(object).faces;
        if (faces.size() == 1) return faces.front();
    }
    return 0;
}

bool QUILT_is_bsurface(tag_t face) { return pxpsus(face) == 43; }

bool QUILT_is_a_quilt_frec(const FEAT_record* f) { return f && f->type == QUILT_feature_type && spf3_quilt_data(*f); }

int QUILT_create_frec(const QUILT_data& data, FEAT_record** feature, int* builder_info) {
    *feature = nullptr;
    *builder_info = 0;
    try {
        const int rc = FEAT_create_signed_feature(QUILT_feature_type, 0, spf3_quilt_make(data), spf3_quilt_sizes(data),
                                                  spf3_quilt_inputs(data), feature);
        if (rc == 0 && data.driver_method != 2) {
            const int n = QUILT_grid_of_option(data.option);
            *builder_info = n * n;
        }
        return rc;
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

int QUILT_update_frec(FEAT_record* f, const QUILT_data& data) {
    if (!QUILT_is_a_quilt_frec(f)) return FEAT_ERR_not_a_feature;
    try {
        FEAT_set_inputs(f, spf3_quilt_inputs(data));
        FEAT_set_feature_data(f, spf3_quilt_make(data));
        const std::vector<TRX::UString> sizes = spf3_quilt_sizes(data);
        for (size_t i = 0; i < sizes.size() && i < f->sizes.size(); ++i) EXP::edit(f->sizes[i], sizes[i].ToUtf8());
        UPDATE_log_object_to_update(f);
        UPDATE_do_update();
        return 0;
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

int QUILT_read_frec(const FEAT_record* f, QUILT_data* data) {
    if (!QUILT_is_a_quilt_frec(f)) return FEAT_ERR_not_a_feature;
    const Spf3QuiltData* d = spf3_quilt_data(*f);
    *data = QUILT_data();
    data->driver_method = d->driver_method;
    data->projection_method = d->projection_method;
    data->option = d->option;
    for (int i = 0; i < 3; ++i) data->vector[i] = d->vector[i];
    size_t at = 0;
    for (int i = 0; i < d->targets && at < f->inputs.size(); ++i) data->targets.push_back(FEAT_object_of_input(f->inputs[at++]));
    if (d->driver_method == 0) {
        for (int i = 0; i < d->curves_1 && at < f->inputs.size(); ++i) data->curves_1.push_back(FEAT_object_of_input(f->inputs[at++]));
        for (int i = 0; i < d->curves_2 && at < f->inputs.size(); ++i) data->curves_2.push_back(FEAT_object_of_input(f->inputs[at++]));
    } else if (at < f->inputs.size()) {
        data->driver = FEAT_object_of_input(f->inputs[at]);
    }
    for (size_t i = 0; i < 5 && i < f->sizes.size(); ++i) {
        const std::string text = EXP::of_tag(f->sizes[i]) ? EXP::dissect(EXP::ask_assignment(f->sizes[i])).formula : "";
        if (i < 4) data->tolerances[i] = text;
        else data->projection_value = text;
    }
    return 0;
}
