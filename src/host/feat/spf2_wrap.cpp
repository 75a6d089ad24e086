// Wraps (spf2.h): the WRAP kind, a closed body of its own around bodies.
#include <memory>
#include <string>
#include <vector>

#include "host/assy/assy.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/datum.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/spf2.h"
#include "host/feat/srfc.h"
#include "host/kernel/storage.h"
#include "host/kernel/wrap.h"
#include "host/om/om.h"
#include "host/part/part.h"
#include "host/topo/topo.h"

namespace {

// The geometry form's inputs: objects_1 (kept bodies), then objects_2
// (faces or datum planes).  The assembly form has no inputs: its bodies,
// placed, and its planes are stored with it.  Sizes: the additional
// offset, then the split offset.
struct Spf2WrapData : TRX::FeatureData {
    int option = 0;
    double value = 0;
    bool assembly = false;
    int num_objects_1 = 0;
    std::vector<std::string> shapes;     // assembly: the placed bodies
    std::vector<KN::TrimPlane> planes;   // assembly: the split planes
    std::vector<tag_t> objects_1, aux_1, objects_2, aux_2;  // assembly, this session only
};

const Spf2WrapData* spf2_wrap_data(const FEAT_record& f) { return dynamic_cast<const Spf2WrapData*>(f.data.get()); }

KN::Result spf2_wrap_build(const FEAT_record& f, const std::vector<double>& values, const KN::Options&) {
    const Spf2WrapData* d = spf2_wrap_data(f);
    if (!d || values.size() != 2) ERROR_raise("spf2_wrap", __LINE__, FEAT_ERR_bad_size, "a wrap without its offsets");
    std::vector<KN::Body> bodies;
    std::vector<KN::TrimPlane> planes = d->planes;
    if (d->assembly) {
        for (const std::string& s : d->shapes) bodies.push_back(KN::read_body(s));
    } else {
        for (size_t i = 0; i < f.inputs.size(); ++i) {
            const TRX::FeatureInput& in = f.inputs[i];
            if (int(i) < d->num_objects_1) {
                const KN::Body* shape = nullptr;
                const KN::NameTable* names = nullptr;
                if (!FEAT_ask_building_state(in.object, &shape, &names))
                    ERROR_raise("spf2_wrap", __LINE__, FEAT_ERR_no_kernel_body, "a wrapped body is not built");
                bodies.push_back(*shape);
            } else {
                KN::TrimPlane p;
                if (!SPF2_plane_of_object(FEAT_object_of_input(in), &p))
                    ERROR_raise("spf2_wrap", __LINE__, WRAP_ERR_invalid, "a split object is no plane");
                planes.push_back(p);
            }
        }
    }
    return KN::wrap_bodies(bodies, {}, srfc1().distance, values[0], planes, values[1]);
}

void spf2_wrap_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const Spf2WrapData&>(data);
    out.PutI32(d.option);
    out.PutF64(d.value);
    out.PutBool(d.assembly);
    out.PutI32(d.num_objects_1);
    out.PutI32(static_cast<int>(d.shapes.size()));
    for (const std::string& s : d.shapes) out.PutString(s);
    out.PutI32(static_cast<int>(d.planes.size()));
    for (const KN::TrimPlane& p : d.planes)
        for (int i = 0; i < 3; ++i) out.PutF64(p.origin[i]), out.PutF64(p.normal[i]);
}

TRX::FeatureDataPtr spf2_wrap_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<Spf2WrapData>();
    d->option = in.GetI32();
    d->value = in.GetF64();
    d->assembly = in.GetBool();
    d->num_objects_1 = in.GetI32();
    const int shapes = in.GetI32();
    if (shapes < 0 || size_t(shapes) > in.Remaining()) return nullptr;
    for (int i = 0; i < shapes; ++i) d->shapes.push_back(in.GetString());
    const int planes = in.GetI32();
    if (planes < 0 || size_t(planes) * 48 > in.Remaining()) return nullptr;
    for (int k = 0; k < planes; ++k) {
        KN::TrimPlane p;
        for (int i = 0; i < 3; ++i) p.origin[i] = in.GetF64(), p.normal[i] = in.GetF64();
        d->planes.push_back(p);
    }
    return d;
}

const bool spf2_wrap_registered = [] {
    FeatureKind k;
    k.type = WRAP_feature_type;
    k.output = feature_output_tool;
    k.labels = {"wrap"};
    k.build = spf2_wrap_build;
    k.write = spf2_wrap_write;
    k.read = spf2_wrap_read;
    FEAT_register_kind(k);
    return true;
}();

bool spf2_wrap_is_body(tag_t t) { return OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(t)) != nullptr; }

// An assembly-form object: its body (an entity occurrence's prototype) and
// the transform that places it (its occurrence's, or `aux`'s).
bool spf2_wrap_placed(tag_t object, tag_t aux, KN::Body* body, std::vector<double>* placement) {
    tag_t proto = object;
    double m[16];
    bool placed = false;
    if (OCC_is_entity_occurrence(object)) {
        proto = OCC_ask_prototype_of_occ(object);
        OCC_ask_transform_of_occurrence(object, m);
        placed = true;
    } else if (aux && OCC_is_part_occurrence(aux)) {
        OCC_ask_transform_of_part_occ(aux, m);
        placed = true;
    } else if (aux && OCC_is_entity_occurrence(aux)) {
        OCC_ask_transform_of_occurrence(aux, m);
        placed = true;
    }
    if (!spf2_wrap_is_body(proto)) return false;
    *body = FEAT_ask_body_shape(proto);
    if (body->IsNull()) return false;
    placement->assign(m, m + 12);
    if (!placed) *placement = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    return true;
}

std::shared_ptr<Spf2WrapData> spf2_wrap_make(const GWRAP_data_s& data, std::vector<TRX::FeatureInput>* inputs,
                                            std::string* message) {
    auto d = std::make_shared<Spf2WrapData>();
    d->option = data.option;
    d->value = data.value;
    d->assembly = data.assembly;
    d->num_objects_1 = static_cast<int>(data.objects_1.size());
    if (!data.assembly) {
        for (tag_t t : data.objects_1) {
            TRX::FeatureInput in;
            in.kind = TRX::feature_input_kept_body;
            in.object = t;
            inputs->push_back(in);
        }
        for (tag_t t : data.objects_2) inputs->push_back(FEAT_input_of_object(t));
        return d;
    }
    d->objects_1 = data.objects_1;
    d->aux_1 = data.aux_1;
    d->objects_2 = data.objects_2;
    d->aux_2 = data.aux_2;
    for (size_t i = 0; i < data.objects_1.size(); ++i) {
        KN::Body b;
        std::vector<double> m;
        if (!spf2_wrap_placed(data.objects_1[i], i < data.aux_1.size() ? data.aux_1[i] : 0, &b, &m)) {
            *message = "Invalid data";
            return nullptr;
        }
        d->shapes.push_back(KN::write_body(KN::transformed(b, m.data()).body));
    }
    for (tag_t t : data.objects_2) {
        KN::TrimPlane p;
        const tag_t proto = OCC_is_entity_occurrence(t) ? OCC_ask_prototype_of_occ(t) : t;
        if (!SPF2_plane_of_object(proto, &p)) {
            *message = "Invalid data";
            return nullptr;
        }
        d->planes.push_back(p);
    }
    return d;
}

// The offsets' texts as expressions of the work part: the code of the
// first that is none, with its step's message.
int spf2_wrap_check_texts(const GWRAP_data_s& data, std::string* message) {
    const tag_t part = CM__ask_current_part_ptr();
    const std::pair<const std::string*, const char*> texts[2] = {{&data.additional_offset, "Additional offset"},
                                                                 {&data.split_offset, "Split offset"}};
    for (const auto& t : texts) {
        try {
            EXP::evaluate(part, *t.first);
        } catch (const TRX::Error::Exception& e) {
            *message = t.second;
            return e.askCode();
        }
    }
    return 0;
}

}  // namespace

bool GWRAP_is_a(const FEAT_record* f) { return f && f->type == WRAP_feature_type && spf2_wrap_data(*f); }

int GWRAP__check_data(const GWRAP_data_s& data, std::string* message) {
    *message = "Invalid data";
    if (data.objects_1.empty()) return WRAP_ERR_invalid;
    for (size_t i = 0; i < data.objects_1.size(); ++i) {
        const tag_t t = data.objects_1[i];
        if (data.assembly) {
            KN::Body b;
            std::vector<double> m;
            if (!spf2_wrap_placed(t, i < data.aux_1.size() ? data.aux_1[i] : 0, &b, &m)) return WRAP_ERR_invalid;
        } else if (!spf2_wrap_is_body(t) || FEAT_ask_body_shape(t).IsNull()) {
            return WRAP_ERR_invalid;
        }
    }
    for (tag_t t : data.objects_2) {
        KN::TrimPlane p;
        const tag_t proto = data.assembly && OCC_is_entity_occurrence(t) ? OCC_ask_prototype_of_occ(t) : t;
        if (!SPF2_plane_of_object(proto, &p)) return WRAP_ERR_invalid;
    }
    message->clear();
    return 0;
}

int GWRAP_create_frec(GWRAP_data_s* data, std::string* message) {
    data->frec = nullptr;
    try {
        if (const int rc = spf2_wrap_check_texts(*data, message)) return rc;
        std::vector<TRX::FeatureInput> inputs;
        auto d = spf2_wrap_make(*data, &inputs, message);
        if (!d) return WRAP_ERR_invalid;
        FEAT_record* f = nullptr;
        const int rc = FEAT_create_signed_feature(
            WRAP_feature_type, 0, d,
            {TRX::UString::FromUtf8(data->additional_offset.c_str()), TRX::UString::FromUtf8(data->split_offset.c_str())},
            inputs, &f);
        if (rc) *message = "Unable to create the wrap";
        data->frec = f;
        return rc;
    } catch (const TRX::Error::Exception& e) {
        *message = "Unable to create the wrap";
        return e.askCode();
    }
}

int GWRAP_read_frec(FEAT_record* f, GWRAP_data_s* data) {
    if (!GWRAP_is_a(f)) return FEAT_ERR_not_a_feature;
    const Spf2WrapData* d = spf2_wrap_data(*f);
    *data = GWRAP_data_s();
    data->frec = f;
    data->option = d->option;
    data->value = d->value;
    data->assembly = d->assembly;
    for (size_t i = 0; i < 2 && i < f->sizes.size(); ++i) {
        const std::string text = EXP::of_tag(f->sizes[i]) ? EXP::dissect(EXP::ask_assignment(f->sizes[i])).formula : "";
        (i == 0 ? data->additional_offset : data->split_offset) = text;
    }
    if (d->assembly) {
        data->objects_1 = d->objects_1;
        data->aux_1 = d->aux_1;
        data->objects_2 = d->objects_2;
        data->aux_2 = d->aux_2;
    } else {
        for (size_t i = 0; i < f->inputs.size(); ++i) {
            const tag_t t = f->inputs[i].kind == TRX::feature_input_kept_body ? f->inputs[i].object
                                                                              : FEAT_object_of_input(f->inputs[i]);
            (int(i) < d->num_objects_1 ? data->objects_1 : data->objects_2).push_back(t);
        }
        data->aux_1.assign(data->objects_1.size(), 0);
        data->aux_2.assign(data->objects_2.size(), 0);
    }
    return 0;
}

int GWRAP_edit_frec(const GWRAP_data_s& data, std::string* message) {
    try {
        FEAT_record* f = data.frec;
        if (!GWRAP_is_a(f)) return FEAT_ERR_not_a_feature;
        if (const int rc = spf2_wrap_check_texts(data, message)) return rc;
        std::vector<TRX::FeatureInput> inputs;
        auto d = spf2_wrap_make(data, &inputs, message);
        if (!d) return WRAP_ERR_invalid;
        const std::string* texts[2] = {&data.additional_offset, &data.split_offset};
        for (size_t i = 0; i < 2 && i < f->sizes.size(); ++i) EXP::edit(f->sizes[i], *texts[i]);
        FEAT_set_inputs(f, inputs);
        FEAT_set_feature_data(f, d);
        UPDATE_log_object_to_update(f);
        return 0;
    } catch (const TRX::Error::Exception& e) {
        *message = "Unable to edit frec";
        return e.askCode();
    }
}
