// Die engineering's binder wrap, draw faces, material and DOL report (bndwrp.h).
#include "host/die/bndwrp.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>

#include "host/attr/attr.h"
#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/feat/datum.h"
#include "host/feat/feat.h"
#include "host/feat/feat_kinds.h"
#include "host/fs/replace_file.h"
#include "host/kernel/kernel.h"
#include "host/kernel/ruled.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/topo/topo.h"
#include "host/update/update.h"

namespace {

struct BndwrpData : TRX::FeatureData {
    double value_1 = 0;
    double value_2 = 0;
    std::string text;
    int option = 0;
    bool strings = false;  // given as strings (else as objects)
    std::vector<int> sizes;
    std::vector<int> directions;
};

KN::Result bndwrp_build(const FEAT_record& f, const std::vector<double>&, const KN::Options&) {
    std::vector<KN::Curve> curves;
    for (const TRX::FeatureInput& in : f.inputs) {
        const tag_t object = FEAT_object_of_input(in);
        if (!object || !CURVE_has_kernel_curve(object))
            ERROR_raise("bndwrp", __LINE__, DIE_ERR_bad_boundary, "a boundary object of the wrap has no curve");
        curves.push_back(CURVE_ask_kernel_curve(object));
    }
    return KN::fill_boundary(curves, "wrap");
}

void bndwrp_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const BndwrpData&>(data);
    out.PutF64(d.value_1);
    out.PutF64(d.value_2);
    out.PutString(d.text);
    out.PutI32(d.option);
    out.PutBool(d.strings);
    out.PutI32(static_cast<int32_t>(d.sizes.size()));
    for (size_t i = 0; i < d.sizes.size(); ++i) {
        out.PutI32(d.sizes[i]);
        out.PutI32(d.directions[i]);
    }
}

TRX::FeatureDataPtr bndwrp_read(PART_STORE::Reader& in, int) {
    auto d = std::make_shared<BndwrpData>();
    d->value_1 = in.GetF64();
    d->value_2 = in.GetF64();
    d->text = in.GetString();
    d->option = in.GetI32();
    d->strings = in.GetBool();
    const int n = in.GetI32();
    if (n < 0 || static_cast<size_t>(n) > in.Remaining() / 8) return nullptr;
    for (int i = 0; i < n; ++i) {
        d->sizes.push_back(in.GetI32());
        d->directions.push_back(in.GetI32());
    }
    return d;
}

const bool bndwrp_registered = [] {
    FeatureKind k;
    k.type = DIE_BNDWRP_feature_type;
    k.output = feature_output_tool;
    k.labels = {"wrap"};
    k.build = bndwrp_build;
    k.write = bndwrp_write;
    k.read = bndwrp_read;
    FEAT_register_kind(k);
    return true;
}();

// The strings a boundary was given in (part 0 of the record's section
// data), null for none.
const CMP_RT_s::Part* bndwrp_section(const DIE_BNDWRP_info_s* record) {
    return record->section && record->section->parts[0].set ? &record->section->parts[0] : nullptr;
}

// The feature's data and inputs from a checked record.
void bndwrp_from_record(const DIE_BNDWRP_info_s* record, std::shared_ptr<BndwrpData>* data,
                        std::vector<TRX::FeatureInput>* inputs) {
    auto d = std::make_shared<BndwrpData>();
    d->value_1 = record->value_1;
    d->value_2 = record->value_2;
    d->text = record->text;
    d->option = record->option;
    inputs->clear();
    if (record->object_count > 0) {
        for (int i = 0; i < record->object_count; ++i) inputs->push_back(FEAT_input_of_object(record->objects[i]));
    } else if (const CMP_RT_s::Part* s = bndwrp_section(record)) {
        d->strings = true;
        d->sizes = s->sizes;
        d->directions = s->directions;
        for (tag_t t : s->objects) inputs->push_back(FEAT_input_of_object(t));
    }
    *data = d;
}

const BndwrpData* bndwrp_data(const TRX::OM::Object* object) {
    const auto* f = dynamic_cast<const FEAT_record*>(object);
    if (!f || f->type != DIE_BNDWRP_feature_type) return nullptr;
    return dynamic_cast<const BndwrpData*>(f->data.get());
}

}  // namespace

CMP_RT_s* DIE_BNDWRP_strings(DIE_BNDWRP_info_s* record) {
    if (!record->section) record->section = new CMP_RT_s();
    return record->section;
}

void DIE_BNDWRP_free_strings(DIE_BNDWRP_info_s* record) {
    delete record->section;
    record->section = nullptr;
}

int DIE_BNDWRP_validate_input(const DIE_BNDWRP_info_s* record) {
    if (std::memchr(record->text, '\0', sizeof record->text) == nullptr) return DIE_ERR_bad_boundary;
    if (record->object_count > 0) {
        for (int i = 0; i < record->object_count; ++i)
            if (!record->objects[i] || !CURVE_has_kernel_curve(record->objects[i])) return DIE_ERR_bad_boundary;
        return 0;
    }
    const CMP_RT_s::Part* s = bndwrp_section(record);
    if (!s || s->sizes.empty() || s->objects.empty()) return DIE_ERR_bad_boundary;
    for (int size : s->sizes)
        if (size <= 0) return DIE_ERR_bad_boundary;
    for (tag_t t : s->objects)
        if (!t || !CURVE_has_kernel_curve(t)) return DIE_ERR_bad_boundary;
    return 0;
}

int DIEENG_create_frec(int, const DIE_BNDWRP_info_s* record, int, DIE_feature_record** feature) {
    *feature = nullptr;
    HOST__check_fault("DIEENG_create_frec");
    if (const int rc = DIE_BNDWRP_validate_input(record)) return rc;
    std::shared_ptr<BndwrpData> data;
    std::vector<TRX::FeatureInput> inputs;
    bndwrp_from_record(record, &data, &inputs);
    return FEAT_create_signed_feature(DIE_BNDWRP_feature_type, 0, data, {}, inputs, feature);
}

int DIEENG_update_frec(DIE_feature_record* feature, const DIE_BNDWRP_info_s* record) {
    HOST__check_fault("DIEENG_update_frec");
    if (!DIE_BNDWRP_is_a_bndwrp_frec(feature)) return FEAT_ERR_not_a_feature;
    if (const int rc = DIE_BNDWRP_validate_input(record)) return rc;
    std::shared_ptr<BndwrpData> data;
    std::vector<TRX::FeatureInput> inputs;
    bndwrp_from_record(record, &data, &inputs);
    FEAT_set_inputs(feature, inputs);
    FEAT_set_feature_data(feature, data);
    UPDATE_log_object_to_update(feature);
    UPDATE_do_update();
    return 0;
}

bool DIE_BNDWRP_is_a_bndwrp_frec(const TRX::OM::Object* object) { return bndwrp_data(object) != nullptr; }

int DIE_BNDWRP_read_frec(const DIE_feature_record* feature, bool, DIE_BNDWRP_info_s* record) {
    HOST__check_fault("DIE_BNDWRP_read_frec");
    const BndwrpData* d = bndwrp_data(feature);
    if (!d) return FEAT_ERR_not_a_feature;
    record->value_1 = record->value_1_again = d->value_1;
    record->value_2 = d->value_2;
    std::snprintf(record->text, sizeof record->text, "%s", d->text.c_str());
    record->option = d->option;
    std::vector<tag_t> objects;
    for (const TRX::FeatureInput& in : feature->inputs) objects.push_back(FEAT_object_of_input(in));
    if (d->strings) {
        CMP_RT_s::Part& s = DIE_BNDWRP_strings(record)->parts[0];
        s.set = true;
        s.sizes = d->sizes;
        s.directions = d->directions;
        s.objects = objects;
    } else if (!objects.empty()) {
        record->object_count = static_cast<int>(objects.size());
        record->objects = static_cast<tag_t*>(SM_alloc(objects.size() * sizeof(tag_t)));
        std::copy(objects.begin(), objects.end(), record->objects);
    }
    return 0;
}

// --- Draw faces, material, DOL report ----------------------------------------------------

namespace {

// The normal's Z at the middle of a face's parameter box.
double bndwrp_normal_z(const TOPO_body& t, size_t i) {
    const KN::SurfaceData s = KN::face_surface(t.topology, static_cast<int>(i));
    double v[36];
    KN::face_evaluate(t.topology, static_cast<int>(i), 0.5 * (s.u[0] + s.u[1]), 0.5 * (s.v[0] + s.v[1]), 1, v);
    return v[11];
}

std::vector<FEAT_record*> bndwrp_wraps(tag_t part) {
    std::vector<FEAT_record*> out;
    for (FEAT_record* f : FEAT_ask_features(part))
        if (DIE_BNDWRP_is_a_bndwrp_frec(f) && f->body) out.push_back(f);
    return out;
}

}  // namespace

int DIEENG_ask_draw_faces(int counts[3], tag_t* faces[3]) {
    HOST__check_fault("DIEENG_ask_draw_faces");
    const tag_t part = CONTEXT_ask_work_part();
    std::vector<tag_t> groups[3];
    std::vector<tag_t> wrap_bodies;
    for (FEAT_record* f : bndwrp_wraps(part)) {
        wrap_bodies.push_back(f->body);
        const TOPO_body& t = TOPO_ask_body(f->body);
        groups[0].insert(groups[0].end(), t.faces.begin(), t.faces.end());
    }
    for (tag_t object : OM_ask_part_objects(part)) {
        const auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(object));
        if (!b || b->shape.IsNull() || std::find(wrap_bodies.begin(), wrap_bodies.end(), object) != wrap_bodies.end())
            continue;
        const TOPO_body& t = TOPO_ask_body(object);
        if (t.topology.IsNull()) continue;
        for (size_t i = 0; i < t.faces.size(); ++i) {
            const double z = bndwrp_normal_z(t, i);
            if (z > 1e-9) groups[1].push_back(t.faces[i]);
            if (z < -1e-9) groups[2].push_back(t.faces[i]);
        }
    }
    for (int g = 0; g < 3; ++g) {
        counts[g] = static_cast<int>(groups[g].size());
        faces[g] = nullptr;
        if (groups[g].empty()) continue;
        faces[g] = static_cast<tag_t*>(SM_alloc(groups[g].size() * sizeof(tag_t)));
        std::copy(groups[g].begin(), groups[g].end(), faces[g]);
    }
    return 0;
}

namespace {

const char* const bndwrp_value_names[DIE_material_value_count] = {"THICKNESS",   "YIELD_STRENGTH", "TENSILE_STRENGTH",
                                                                   "ELONGATION", "N_VALUE",        "R_VALUE"};
const char* const bndwrp_identifier_names[DIE_material_identifier_count] = {"ID", "GRADE"};

// A numeric part attribute "DIE_MATERIAL_<name>" of the part: true and its value.
bool bndwrp_material(tag_t part, const char* name, double* value) {
    const std::string title = std::string("DIE_MATERIAL_") + name;
    for (const TRX::Attr::Item& item : TRX::Attr::ListUserAttributes(ES_get_part_attribute_from_part(part),
                                                                     TRX::Attr::Any, title)) {
        if (item.attr.type == TRX::Attr::Real) {
            *value = item.attr.value.real;
            return true;
        }
        if (item.attr.type == TRX::Attr::Integer) {
            *value = item.attr.value.integer;
            return true;
        }
    }
    return false;
}

}  // namespace

int DIEENG_ask_material_properties(double* values, unsigned int* identifiers) {
    HOST__check_fault("DIEENG_ask_material_properties");
    const tag_t part = CONTEXT_ask_work_part();
    for (int i = 0; i < DIE_material_value_count; ++i) {
        values[i] = 0;
        bndwrp_material(part, bndwrp_value_names[i], &values[i]);
    }
    for (int i = 0; i < DIE_material_identifier_count; ++i) {
        double v = 0;
        bndwrp_material(part, bndwrp_identifier_names[i], &v);
        identifiers[i] = v >= 0 && v <= 4294967295.0 ? static_cast<unsigned int>(v) : 0u;
    }
    return 0;
}

std::string DIE_DOL_REPORT_text() {
    const tag_t part = CONTEXT_ask_work_part();
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(6);
    out << "DOL REPORT\n";
    const auto* p = OM_cast<TRX::Part>(TAG_ask_pointer_of_tag(part));
    out << "part: " << (p ? p->file_name : std::string()) << "\n";
    const std::vector<FEAT_record*> wraps = bndwrp_wraps(part);
    out << "binder wraps: " << wraps.size() << "\n";
    for (size_t i = 0; i < wraps.size(); ++i) {
        const auto* d = static_cast<const BndwrpData*>(wraps[i]->data.get());
        const KN::Body shape = FEAT_ask_body_shape(wraps[i]->body);
        out << "wrap " << i + 1 << ": boundary objects " << wraps[i]->inputs.size() << ", area "
            << std::fixed << KN::mass_props(shape).area << std::defaultfloat << ", text \"" << d->text << "\"\n";
    }
    int counts[3];
    tag_t* faces[3];
    DIEENG_ask_draw_faces(counts, faces);
    for (int g = 0; g < 3; ++g) SM_free(faces[g]);
    out << "draw faces: " << counts[0] << " " << counts[1] << " " << counts[2] << "\n";
    double values[DIE_material_value_count];
    unsigned int ids[DIE_material_identifier_count];
    DIEENG_ask_material_properties(values, ids);
    out << "material: " << ids[0] << " " << ids[1];
    for (double v : values) out << " " << v;
    out << "\n";
    return out.str();
}

int DIE_DOL_REPORT_output_file(const char* file_name) {
    HOST__check_fault("DIE_DOL_REPORT_output_file");
    return FS_replace_file(file_name ? file_name : "", DIE_DOL_REPORT_text());
}
