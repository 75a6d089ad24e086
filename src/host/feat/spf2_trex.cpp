// Trim and extend (spf2.h): the TREX kind, which changes a sheet in place.
//
// Roles of the record: a data set of the first list names an edge of a
// sheet of one face, which is extended by its first value (option_2 0: a
// distance; 1: a percentage of the face's width across the edge; 2: up
// to the first plane of the second list), or a sheet body or face, the
// sheet trimmed; option_1 the continuity of the extension (0 natural, 1
// tangent, 2 curvature, 3 position).  A set of the second list names a
// planar face or datum plane that trims the sheet (its flag 0 removes the
// side its normal points to, 1 the other side); with option_2 2 the
// planes only bound the extensions.  option_3, the parms, the tolerance
// and the sets' second values are kept and handed back.
#include <memory>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/datum.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/spf2.h"
#include "host/kernel/special2.h"
#include "host/om/om.h"
#include "host/topo/topo.h"

namespace {

// Inputs: the objects of the first list's sets, then the second's, in
// order, but for sets that name the sheet body itself (-1 in
// `input_of_set`).  Sizes: the two values of each set, in the same order.
struct Spf2TrexData : TRX::FeatureData {
    TREX_record record;  // the sets' objects and values live in the inputs and sizes
    std::vector<int> input_of_set;
};

const Spf2TrexData* spf2_trex_data(const FEAT_record& f) { return dynamic_cast<const Spf2TrexData*>(f.data.get()); }

KN::Result spf2_trex_build(const FEAT_record& f, const std::vector<double>& values, const KN::Options&) {
    const Spf2TrexData* d = spf2_trex_data(f);
    const KN::Body* shape = nullptr;
    const KN::NameTable* names = nullptr;
    if (!d || !FEAT_ask_building_state_with_edges(f.body, &shape, &names))
        ERROR_raise("spf2_trex", __LINE__, FEAT_ERR_no_kernel_body, "the trimmed sheet is not built");
    const TREX_record& r = d->record;
    const size_t n1 = r.sets_1.size(), n2 = r.sets_2.size();
    if (d->input_of_set.size() != n1 + n2 || values.size() != 2 * (n1 + n2))
        ERROR_raise("spf2_trex", __LINE__, FEAT_ERR_bad_size, "a trim and extend of %zu sets", n1 + n2);
    auto input = [&](size_t set) -> const TRX::FeatureInput* {
        const int k = d->input_of_set[set];
        return k >= 0 && size_t(k) < f.inputs.size() ? &f.inputs[size_t(k)] : nullptr;
    };
    std::vector<KN::TrimPlane> planes;
    for (size_t i = 0; i < n2; ++i) {
        KN::TrimPlane p;
        const TRX::FeatureInput* in = input(n1 + i);
        if (!in || !SPF2_plane_of_object(FEAT_object_of_input(*in), &p))
            ERROR_raise("spf2_trex", __LINE__, TREX_ERR_bad_tool, "a trimming object is no plane");
        if (r.sets_2[i].flag) for (double& c : p.normal) c = -c;
        planes.push_back(p);
    }
    std::vector<KN::Extension> extensions;
    for (size_t i = 0; i < n1; ++i) {
        const TRX::FeatureInput* in = input(i);
        if (!in || in->kind != TRX::feature_input_edge) continue;
        KN::Extension x;
        x.edge = FEAT_resolve_found(*names, KN::entity_edge, in->entity, FEAT_ERR_no_kernel_body, "the extended edge");
        x.length = values[2 * i];
        x.percent = r.option_2 == 1;
        if (r.option_2 == 2) {
            if (planes.empty()) ERROR_raise("spf2_trex", __LINE__, TREX_ERR_bad_tool, "an extension up to no plane");
            x.to_plane = true;
            x.upto = planes.front();
        }
        extensions.push_back(x);
    }
    if (r.option_2 == 2) planes.clear();
    return KN::trim_extend_sheet(*shape, extensions, r.option_1, planes);
}

void spf2_trex_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const Spf2TrexData&>(data);
    const TREX_record& r = d.record;
    out.PutI32(static_cast<int>(d.input_of_set.size()));
    for (int k : d.input_of_set) out.PutI32(k);
    for (int v : {r.option_1, r.option_2, r.option_3, r.parm_1, r.parm_2, r.parm_3, r.parm_4}) out.PutI32(v);
    out.PutF64(r.tolerance);
    for (const auto* list : {&r.sets_1, &r.sets_2}) {
        out.PutI32(static_cast<int>(list->size()));
        for (const TREX_set& s : *list) out.PutI32(s.flag);
    }
}

TRX::FeatureDataPtr spf2_trex_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<Spf2TrexData>();
    const int sets = in.GetI32();
    if (sets < 0 || size_t(sets) * 4 > in.Remaining()) return nullptr;
    for (int i = 0; i < sets; ++i) d->input_of_set.push_back(in.GetI32());
    TREX_record& r = d->record;
    for (int* v : {&r.option_1, &r.option_2, &r.option_3, &r.parm_1, &r.parm_2, &r.parm_3, &r.parm_4}) *v = in.GetI32();
    r.tolerance = in.GetF64();
    for (auto* list : {&r.sets_1, &r.sets_2}) {
        const int n = in.GetI32();
        if (n < 0 || size_t(n) * 4 > in.Remaining()) return nullptr;
        list->resize(size_t(n));
        for (TREX_set& s : *list) s.flag = in.GetI32();
    }
    return d;
}

const bool spf2_trex_registered = [] {
    FeatureKind k;
    k.type = TREX_feature_type;
    k.output = feature_output_modify;
    k.build = spf2_trex_build;
    k.write = spf2_trex_write;
    k.read = spf2_trex_read;
    FEAT_register_kind(k);
    return true;
}();

// The sheet the record works on: the body of the first list's first
// object.
int spf2_trex_target(const TREX_record& r, tag_t* target) {
    *target = 0;
    if (r.sets_1.empty()) return TREX_ERR_no_sheet;
    const tag_t o = r.sets_1.front().object;
    *target = TOPO_ask_body_of(o);
    if (!*target && OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(o))) *target = o;
    return *target ? 0 : TREX_ERR_no_sheet;
}

void spf2_trex_inputs(const TREX_record& r, std::vector<int>* input_of_set, std::vector<TRX::FeatureInput>* inputs,
                      std::vector<TRX::UString>* sizes) {
    for (const auto* list : {&r.sets_1, &r.sets_2})
        for (const TREX_set& s : *list) {
            if (OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(s.object))) {
                input_of_set->push_back(-1);
            } else {
                input_of_set->push_back(static_cast<int>(inputs->size()));
                inputs->push_back(FEAT_input_of_object(s.object));
            }
            sizes->push_back(TRX::UString::FromUtf8(s.value_1_text.c_str()));
            sizes->push_back(TRX::UString::FromUtf8(s.value_2_text.c_str()));
        }
}

}  // namespace

bool SPF2_plane_of_object(tag_t object, KN::TrimPlane* plane) {
    KN::Frame frame;
    if (DATUM_ask_plane_frame(object, &frame)) {
        std::copy(frame.origin, frame.origin + 3, plane->origin);
        std::copy(frame.z, frame.z + 3, plane->normal);
        return true;
    }
    TOPO_entity e;
    if (!TOPO_ask_face(object, &e)) return false;
    const KN::SurfaceData s = KN::face_surface(e.topology, e.index);
    if (s.kind != KN::surface_plane) return false;
    std::copy(s.point, s.point + 3, plane->origin);
    for (int i = 0; i < 3; ++i) plane->normal[i] = s.forward ? s.direction[i] : -s.direction[i];
    return true;
}

int TREX_create_frec(const TREX_record& record, FEAT_record** feature) {
    *feature = nullptr;
    try {
        tag_t target = 0;
        if (const int rc = spf2_trex_target(record, &target)) return rc;
        auto d = std::make_shared<Spf2TrexData>();
        d->record = record;
        std::vector<TRX::FeatureInput> inputs;
        std::vector<TRX::UString> sizes;
        spf2_trex_inputs(record, &d->input_of_set, &inputs, &sizes);
        return FEAT_create_tool_feature(TREX_feature_type, 1, target, d, sizes, inputs, feature);
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

bool TREX_is_a(const FEAT_record* f) { return f && f->type == TREX_feature_type && spf2_trex_data(*f); }

int TREX_read_frec(const FEAT_record* f, TREX_record* record) {
    if (!TREX_is_a(f)) return TREX_ERR_not_trex;
    const Spf2TrexData* d = spf2_trex_data(*f);
    *record = d->record;
    size_t k = 0;
    for (auto* list : {&record->sets_1, &record->sets_2})
        for (TREX_set& s : *list) {
            const int in = k < d->input_of_set.size() ? d->input_of_set[k] : -1;
            s.object = in < 0 ? f->body : size_t(in) < f->inputs.size() ? FEAT_object_of_input(f->inputs[size_t(in)]) : 0;
            for (int j = 0; j < 2; ++j) {
                const size_t i = 2 * k + size_t(j);
                double v = 0;
                if (i < f->sizes.size()) EXP_ask_value_of_exp(f->sizes[i], &v);
                (j ? s.value_2 : s.value_1) = v;
            }
            ++k;
        }
    return 0;
}

int TREX_update_frec(FEAT_record* f, const TREX_record& record) {
    try {
        if (!TREX_is_a(f)) return TREX_ERR_not_trex;
        tag_t target = 0;
        if (const int rc = spf2_trex_target(record, &target)) return rc;
        if (target != f->body) return FEAT_ERR_bad_input;
        auto d = std::make_shared<Spf2TrexData>();
        d->record = record;
        std::vector<TRX::FeatureInput> inputs;
        std::vector<TRX::UString> sizes;
        spf2_trex_inputs(record, &d->input_of_set, &inputs, &sizes);
        if (sizes.size() != f->sizes.size()) return TREX_ERR_set_count;
        for (size_t i = 0; i < sizes.size(); ++i) EXP::edit(f->sizes[i], sizes[i].ToUtf8());
        FEAT_set_inputs(f, inputs);
        FEAT_set_feature_data(f, d);
        UPDATE_log_object_to_update(f);
        FEAT_update_all();
        return 0;
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}
