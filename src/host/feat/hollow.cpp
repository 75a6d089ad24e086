// Hollowing, reversed normals and bounded sheets (see hollow.h); hollow
// features of variable walls (variable_hollow.h) and symbolic threads
// (symb_thread.h).
#include "host/feat/hollow.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/datum.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/feat_records.h"
#include "host/feat/form.h"
#include "host/feat/symb_thread.h"
#include "host/feat/variable_hollow.h"
#include "host/kernel/hollow.h"
#include "host/om/om.h"
#include "host/reset.h"
#include "host/topo/topo.h"

namespace {

struct HollowData : TRX::FeatureData {
    std::vector<double> values;  // HOLLOW: thickness, outward (0/1); BOUND_SHEET: the box
};

const HollowData& hollow_data_of(const FEAT_record& f) {
    const auto* d = dynamic_cast<const HollowData*>(f.data.get());
    if (!d) ERROR_raise("hollow", __LINE__, KN_ERR_bad_parameter, "%s: no data", f.type.c_str());
    return *d;
}

// The body as the history stands at the feature.
const KN::Body& hollow_state(const FEAT_record& f, const KN::NameTable** names) {
    const KN::Body* shape = nullptr;
    if (!FEAT_ask_building_state(f.body, &shape, names))
        ERROR_raise("hollow", __LINE__, FEAT_ERR_no_kernel_body, "the body of %s is not built", f.type.c_str());
    return *shape;
}

KN::Result hollow_build(const FEAT_record& f, const std::vector<double>&, const KN::Options& o) {
    const HollowData& d = hollow_data_of(f);
    const KN::NameTable* names = nullptr;
    const KN::Body& shape = hollow_state(f, &names);
    std::vector<int> faces;
    for (const TRX::FeatureInput& in : f.inputs) {
        if (in.kind != TRX::feature_input_face) continue;
        // A face that split opens all its pieces; one merged, the face it went into.
        const std::vector<int> all =
            FEAT_resolve_every_piece(*names, KN::entity_face, in.entity, FEAT_ERR_no_kernel_body, "the face to open");
        faces.insert(faces.end(), all.begin(), all.end());
    }
    if (d.values.size() != 2) ERROR_raise("hollow", __LINE__, KN_ERR_bad_parameter, "hollow data");
    return KN::hollow(shape, faces, d.values[0], d.values[1] != 0, o);
}

KN::Result reverse_build(const FEAT_record& f, const std::vector<double>&, const KN::Options&) {
    const KN::NameTable* names = nullptr;
    return KN::reversed(hollow_state(f, &names));
}

KN::Result bound_build(const FEAT_record& f, const std::vector<double>&, const KN::Options&) {
    const HollowData& d = hollow_data_of(f);
    if (d.values.size() != 4) ERROR_raise("hollow", __LINE__, KN_ERR_bad_parameter, "bounding data");
    const KN::NameTable* names = nullptr;
    return KN::bounded_to_box(hollow_state(f, &names), d.values.data());
}

void hollow_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = dynamic_cast<const HollowData&>(data);
    out.PutI32(static_cast<int32_t>(d.values.size()));
    for (double v : d.values) out.PutF64(v);
}

TRX::FeatureDataPtr hollow_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<HollowData>();
    const int n = in.GetI32();
    if (n < 0 || n > 16) return nullptr;
    for (int i = 0; i < n; ++i) d->values.push_back(in.GetF64());
    return d;
}

const bool hollow_registered = [] {
    for (auto [type, build] : {std::pair{HOLLOW_feature_type, &hollow_build},
                               std::pair{REVERSE_NORMAL_feature_type, &reverse_build},
                               std::pair{BOUND_SHEET_feature_type, &bound_build}}) {
        FeatureKind k;
        k.type = type;
        k.output = feature_output_modify;
        k.build = build;
        k.write = hollow_write;
        k.read = hollow_read;
        FEAT_register_kind(k);
    }
    return true;
}();

int hollow_create(const char* type, tag_t body, std::vector<double> values, const std::vector<tag_t>& faces,
                  tag_t* feature) {
    *feature = 0;
    auto d = std::make_shared<HollowData>();
    d->values = std::move(values);
    std::vector<TRX::FeatureInput> inputs;
    try {
        for (tag_t f : faces) inputs.push_back(FEAT_input_of_object(f));
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
    FEAT_record* f = nullptr;
    const int rc = FEAT_create_tool_feature(type, 1, body, d, {}, inputs, &f);
    if (rc == 0 && f) *feature = CM_ask_eid_of_object(f);
    return rc;
}

}  // namespace

int HOLLOW_create(tag_t body, const std::vector<tag_t>& open_faces, double thickness, bool outward,
                  tag_t* feature) {
    return hollow_create(HOLLOW_feature_type, body, {thickness, outward ? 1.0 : 0.0}, open_faces, feature);
}

int REVERSE_NORMAL_create(tag_t body, tag_t* feature) {
    return hollow_create(REVERSE_NORMAL_feature_type, body, {}, {}, feature);
}

int BOUND_SHEET_create(tag_t sheet, const double box[4], tag_t* feature) {
    return hollow_create(BOUND_SHEET_feature_type, sheet, {box[0], box[1], box[2], box[3]}, {}, feature);
}

namespace {
int32_t simpsurf[4] = {0, 0, 0, 0};
void hollow_free_form_reset() { simpsurf[0] = 0; }
const HOST_reset_registration hollow_free_form_registration{
    {"free-form result mode", HOST_RESET_service, nullptr, hollow_free_form_reset}};
}  // namespace

int MODL_ask_free_form_result() { return simpsurf[0] != 0 ? 1 : 0; }
void MODL_set_free_form_result(int mode) { simpsurf[0] = mode != 0 ? 1 : 0; }

bool FLIPNORMAL_ask_other_features(tag_t sheet) {
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(sheet);
    if (!o) return false;
    int count = 0;
    for (const FEAT_record* f : FEAT_ask_features(o->OwningPart()))
        if (f->body == sheet) ++count;
    return count > 1;
}

int FLIPNORMAL_construct(tag_t sheet, tag_t* feature) {
    *feature = 0;
    try {
        if (!OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(sheet)) ||
            FEAT_ask_body_shape(sheet).Kind() != KN::body_sheet)
            return 1;
    } catch (const TRX::Error::Exception&) {
        return 1;
    }
    return REVERSE_NORMAL_create(sheet, feature);
}

// --- Hollow features (variable_hollow.h) ---------------------------------------

namespace {

const FEAT_record_data& vhollow_data(const FEAT_record& f) {
    const FEAT_record_data* d = FEAT_ask_record_data(f, HOLLOW_kind_type);
    if (!d || d->input_sets.size() != 3)
        ERROR_raise("variable_hollow", __LINE__, KN_ERR_bad_parameter, "a hollow without its data");
    return *d;
}

void vhollow_need_thickness(double value, int which) {
    if (!(value > KN_distance_tolerance) || !std::isfinite(value))
        ERROR_raise("variable_hollow", __LINE__, HOLLOW_ERR_bad_thickness, "thickness %d is %g", which, value);
}

// The body as the history stands at the feature, hollowed: the faces of
// the first two sets opened (every piece of a face that split), those of
// the third with their own walls.  A face whose name is gone fails the
// feature: it never hollows a subset of what it was given.
KN::Result vhollow_build(const FEAT_record& f, const std::vector<double>& v, const KN::Options& o) {
    const FEAT_record_data& d = vhollow_data(f);
    const KN::Body* shape = nullptr;
    const KN::NameTable* names = nullptr;
    if (!FEAT_ask_building_state(f.body, &shape, &names))
        ERROR_raise("variable_hollow", __LINE__, FEAT_ERR_no_kernel_body, "the hollowed body is not built");
    if (v.empty() || v.size() != 1 + static_cast<size_t>(d.input_sets[2]))
        ERROR_raise("variable_hollow", __LINE__, FEAT_ERR_bad_size, "a hollow with %zu thicknesses", v.size());
    for (size_t i = 0; i < v.size(); ++i) vhollow_need_thickness(v[i], static_cast<int>(i) + 1);
    std::vector<int> open;
    std::vector<KN::HollowFaceWall> own;
    const size_t opened = static_cast<size_t>(d.input_sets[0] + d.input_sets[1]);
    for (size_t i = 0; i < f.inputs.size(); ++i) {
        const std::vector<int> pieces = FEAT_resolve_every_piece(
            *names, KN::entity_face, f.inputs[i].entity, HOLLOW_ERR_no_kernel_face,
            i < opened ? "the face to remove" : "the face of its own thickness");
        for (int p : pieces) {
            if (i < opened)
                open.push_back(p);
            else
                own.push_back({p, v[1 + i - opened]});
        }
    }
    return KN::hollow_variable(*shape, open, v[0], own, o);
}

const bool vhollow_registered = (FEAT_register_record_kind(HOLLOW_kind_type, feature_output_modify, vhollow_build), true);

}  // namespace

tag_t BREF_ask_current_target(tag_t part) {
    for (tag_t t : OM_ask_part_objects(part)) {
        auto* h = OM_cast<TRX::FeatureHistory>(TAG_ask_pointer_of_tag(t));
        if (!h || !h->target) continue;
        auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(h->target));
        if (b && !b->shape.IsNull() && b->OwningPart() == part) return h->target;
    }
    tag_t latest = 0;
    for (FEAT_record* g : FEAT_ask_features(part)) {
        auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(g->body));
        if (b && !b->shape.IsNull()) latest = g->body;
    }
    return latest;
}

tag_t BRN_FACE_ask_body(tag_t face) {
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(face);
    if (!o || o->EntityType() != FEAT_solid_type || o->EntitySubtype() != 2) return 0;
    TOPO_entity e;
    return TOPO_ask_face(face, &e) ? e.body : 0;
}

int HOLLOW_is_valid_thickness(double tolerance, const TRX::UString& thickness) {
    try {
        const std::string text = EXP::dissect(thickness.ToUtf8()).formula;
        const double v = EXP::evaluate(CM__ask_current_part_ptr(), text);
        return std::isfinite(v) && v > tolerance && v > KN_distance_tolerance ? 0 : HOLLOW_ERR_bad_thickness;
    } catch (const TRX::Error::Exception&) {
        return HOLLOW_ERR_bad_thickness;
    }
}

int HOLLOW_get_list(double tolerance, tag_t body, const std::vector<tag_t>& faces,
                    const std::vector<TRX::UString>& thicknesses, HOLLOW_list_s** list) {
    *list = nullptr;
    for (tag_t face : faces) {
        const tag_t of = BRN_FACE_ask_body(face);
        if (!of) return HOLLOW_ERR_no_kernel_face;
        if (of != body) return FEAT_ERR_bad_input;
    }
    for (const TRX::UString& t : thicknesses)
        if (const int rc = HOLLOW_is_valid_thickness(tolerance, t)) return rc;
    *list = new HOLLOW_list_s{faces, thicknesses};
    return 0;
}

void HOLLOW_free_list(HOLLOW_list_s* list) { delete list; }

namespace {

// The data, sizes and inputs of a hollow of `type` with these sets: 0, or
// the code of what cannot be taken.
int vhollow_describe(int type, double tolerance, const TRX::UString& thickness, const HOLLOW_list_s* list1,
                     const HOLLOW_list_s* list2, const HOLLOW_list_s* list3, FEAT_record_data* d,
                     std::vector<TRX::UString>* sizes, std::vector<TRX::FeatureInput>* inputs) {
    if (type < 1 || type > 3) return KN_ERR_bad_parameter;
    d->ints = {type};
    d->doubles = {0, tolerance};
    d->input_sets.clear();
    *sizes = {thickness};
    try {
        for (const HOLLOW_list_s* l : {list1, list2, list3}) {
            d->input_sets.push_back(l ? static_cast<int>(l->faces.size()) : 0);
            if (!l) continue;
            for (tag_t face : l->faces) inputs->push_back(FEAT_input_of_object(face));
        }
        if (list3) {
            if (list3->thicknesses.size() != list3->faces.size()) return HOLLOW_ERR_bad_thickness;
            sizes->insert(sizes->end(), list3->thicknesses.begin(), list3->thicknesses.end());
        }
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
    return 0;
}

}  // namespace

bool HOLLOW_is_built_kind(const FEAT_record& f) {
    const FEAT_record_data* d = FEAT_ask_record_data(f, HOLLOW_kind_type);
    return d && d->input_sets.size() == 3;
}

int HOLLOW_edit_frec(int type, double tolerance, const TRX::UString& thickness, const HOLLOW_list_s* list1,
                     const HOLLOW_list_s* list2, const HOLLOW_list_s* list3, FEAT_record* f) {
    auto d = std::make_shared<FEAT_record_data>(vhollow_data(*f));
    std::vector<TRX::UString> sizes;
    std::vector<TRX::FeatureInput> inputs;
    if (const int rc = vhollow_describe(type, tolerance, thickness, list1, list2, list3, d.get(), &sizes, &inputs))
        return rc;
    try {
        FEAT_set_inputs(f, inputs);
        FEAT_edit_sizes(f, sizes);
        FEAT_set_feature_data(f, d);
        OM_note_modify(f);
        f->cache = TRX::FeatureCache();
        UPDATE_log_object_to_update(f);
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
    return 0;
}

int HOLLOW_create_frec(int type, double tolerance, const TRX::UString& thickness, tag_t body,
                       const HOLLOW_list_s* list1, const HOLLOW_list_s* list2, const HOLLOW_list_s* list3,
                       tag_t* feature) {
    *feature = 0;
    auto d = std::make_shared<FEAT_record_data>();
    std::vector<TRX::UString> sizes;
    std::vector<TRX::FeatureInput> inputs;
    if (const int rc = vhollow_describe(type, tolerance, thickness, list1, list2, list3, d.get(), &sizes, &inputs))
        return rc;
    FEAT_record* f = nullptr;
    const int rc = FEAT_create_tool_feature(HOLLOW_kind_type, 1, body, d, sizes, inputs, &f);
    if (rc == 0 && f) *feature = CM_ask_eid_of_object(f);
    return rc;
}

// --- Symbolic threads (symb_thread.h) -------------------------------------------

namespace {

// The metric table: nominal diameter and coarse pitch, then the fine
// pitches the table lists for it.
struct ThdRow {
    double diameter;
    double coarse;
    std::vector<double> fine;
};
const std::vector<ThdRow>& thd_metric_table() {
    static const auto& rows = *new std::vector<ThdRow>{
        {1.6, 0.35, {}},        {2, 0.4, {}},          {2.5, 0.45, {}},       {3, 0.5, {}},
        {4, 0.7, {}},           {5, 0.8, {}},          {6, 1, {0.75}},        {8, 1.25, {1}},
        {10, 1.5, {1.25, 1}},   {12, 1.75, {1.5, 1.25}}, {14, 2, {1.5}},      {16, 2, {1.5}},
        {20, 2.5, {2, 1.5}},    {24, 3, {2}},          {30, 3.5, {2}},        {36, 4, {3}},
    };
    return rows;
}

std::string thd_number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

// Reads "<number>" from text at `at`, moving past it; false for none.
bool thd_read_number(const std::string& text, size_t* at, double* v) {
    const char* start = text.c_str() + *at;
    char* end = nullptr;
    *v = std::strtod(start, &end);
    if (end == start || !std::isfinite(*v)) return false;
    *at += static_cast<size_t>(end - start);
    return true;
}

const FEAT_record_data& thd_data(const FEAT_record& f) {
    const FEAT_record_data* d = FEAT_ask_record_data(f, THD_kind_type);
    if (!d || d->ints.size() != 7 || d->input_sets.size() != 1 || f.inputs.size() != 2)
        ERROR_raise("symb_thread", __LINE__, KN_ERR_bad_parameter, "a thread without its data");
    return *d;
}

// The cylinder's face in a state's names, checked to be one still.
int thd_cylinder(const FEAT_record& f, const KN::Body& shape, const KN::NameTable& names, KN::Topology* t) {
    const int index =
        FEAT_resolve_found(names, KN::entity_face, f.inputs[0].entity, FORMF_ERR_no_fref, "the threaded face");
    *t = KN::topology(shape);
    if (KN::face_surface(*t, index).kind != KN::surface_cylinder)
        ERROR_raise("symb_thread", __LINE__, FORMF_ERR_not_groove_face, "the threaded face is no cylinder");
    return index;
}

// The body unchanged, once both references answer.
KN::Result thd_build(const FEAT_record& f, const std::vector<double>& v, const KN::Options&) {
    const FEAT_record_data& d = thd_data(f);
    const KN::Body* shape = nullptr;
    const KN::NameTable* names = nullptr;
    if (!FEAT_ask_building_state(f.body, &shape, &names))
        ERROR_raise("symb_thread", __LINE__, FEAT_ERR_no_kernel_body, "the threaded body is not built");
    KN::Topology t;
    thd_cylinder(f, *shape, *names, &t);
    const TRX::FeatureInput& start = f.inputs[1];
    if (start.kind == TRX::feature_input_face && start.object == f.body)
        FEAT_resolve_found(*names, KN::entity_face, start.entity, FORMF_ERR_no_fref, "the start face");
    else if (!FEAT_object_of_input(start))
        ERROR_raise("symb_thread", __LINE__, FORMF_ERR_no_fref, "the start of the thread is gone");
    if (v.size() != 6) ERROR_raise("symb_thread", __LINE__, FEAT_ERR_bad_size, "a thread of %zu sizes", v.size());
    if (d.ints[5] == 0 && !(v[0] > 0))
        ERROR_raise("symb_thread", __LINE__, FEAT_ERR_bad_size, "a thread of length %g", v[0]);
    return KN::unchanged(*shape);
}

const bool thd_registered = (FEAT_register_record_kind(THD_kind_type, feature_output_modify, thd_build), true);

}  // namespace

int THD_get_callout_from_table(const std::string& form, const std::string& callout, THD_sizes* out) {
    if (!form.empty() && form != "Metric") return THD_ERR_no_callout;
    if (callout.size() < 2 || (callout[0] != 'M' && callout[0] != 'm')) return THD_ERR_no_callout;
    size_t at = 1;
    double diameter = 0, pitch = 0;
    if (!thd_read_number(callout, &at, &diameter)) return THD_ERR_no_callout;
    for (const ThdRow& row : thd_metric_table()) {
        if (std::fabs(row.diameter - diameter) > 1e-9) continue;
        pitch = row.coarse;
        if (at < callout.size()) {
            if (callout[at] != 'x' && callout[at] != 'X') return THD_ERR_no_callout;
            ++at;
            double given = 0;
            if (!thd_read_number(callout, &at, &given) || at != callout.size()) return THD_ERR_no_callout;
            bool listed = std::fabs(given - row.coarse) < 1e-9;
            for (double p : row.fine) listed = listed || std::fabs(given - p) < 1e-9;
            if (!listed) return THD_ERR_no_callout;
            pitch = given;
        }
        out->major = thd_number(row.diameter);
        out->minor = thd_number(std::round((row.diameter - 1.0825 * pitch) * 1000) / 1000);
        out->pitch = thd_number(pitch);
        out->angle = "60";
        out->percent = "75";
        return 0;
    }
    return THD_ERR_no_callout;
}

void THD_initialize_symb_thd_parameters(THD_description* d) { *d = THD_description(); }

int THD_create_symb_thd_frec(const THD_description& desc, FEAT_record** record) {
    *record = nullptr;
    const tag_t body = TOPO_ask_body_of(desc.cyl_face);
    if (!body) return FEAT_ERR_no_kernel_body;
    auto d = std::make_shared<FEAT_record_data>();
    d->ints.assign(desc.ints, desc.ints + 7);
    d->doubles = {desc.direction[0], desc.direction[1], desc.direction[2],
                  desc.point[0],     desc.point[1],     desc.point[2]};
    d->texts = {desc.form, desc.method, desc.callout};
    d->input_sets = {2};
    std::vector<TRX::FeatureInput> inputs;
    try {
        inputs.push_back(FEAT_input_of_object(desc.cyl_face));
        inputs.push_back(FEAT_input_of_object(desc.start));
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
    const std::vector<TRX::UString> sizes(desc.sizes, desc.sizes + 6);
    return FEAT_create_tool_feature(THD_kind_type, 1, body, d, sizes, inputs, record);
}

int THD_edit_parameters(FEAT_record* f, const THD_description& desc) {
    const FEAT_record_data& old = thd_data(*f);
    if (f->sizes.size() != 6) return FEAT_ERR_bad_size;
    bool changed = false;
    for (int i = 0; i < 6; ++i) {
        const TRX::EXP_expression* e = EXP::of_tag(f->sizes[static_cast<size_t>(i)]);
        changed = changed || !e || e->formula != EXP::dissect(desc.sizes[i].ToUtf8()).formula;
    }
    // Every formula evaluated before anything changes: a refusal leaves
    // the part as it was, its modified flag included.
    try {
        double length = 0;
        for (int i = 0; i < 6; ++i) {
            const double v = EXP::evaluate(f->OwningPart(), EXP::dissect(desc.sizes[i].ToUtf8()).formula);
            if (i == 0) length = v;
        }
        if (desc.ints[5] == 0 && !(length > 0)) return FEAT_ERR_bad_size;
        FEAT_edit_sizes(f, std::vector<TRX::UString>(desc.sizes, desc.sizes + 6));
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
    std::vector<int> ints(desc.ints, desc.ints + 7);
    ints[0] = old.ints[0];
    ints[2] = old.ints[2];
    const std::vector<std::string> texts{desc.form, desc.method, desc.callout};
    if (ints != old.ints || texts != old.texts) {
        auto d = std::make_shared<FEAT_record_data>(old);
        d->ints = ints;
        d->texts = texts;
        FEAT_set_feature_data(f, d);
        changed = true;
    }
    if (changed) UPDATE_log_object_to_update(f);
    return 0;
}

bool THD_is_thread(const FEAT_record& f) {
    const FEAT_record_data* d = FEAT_ask_record_data(f, THD_kind_type);
    return d && !d->input_sets.empty();
}

double THD_ask_length(const FEAT_record& f) {
    const FEAT_record_data& d = thd_data(f);
    if (d.ints[5] == 0) return f.sizes.empty() ? 0 : EXP::ask_value(f.sizes[0]);
    TOPO_entity e;
    const tag_t face = FEAT_object_of_input(f.inputs[0]);
    if (!face || !TOPO_ask_face(face, &e))
        ERROR_raise("symb_thread", __LINE__, FORMF_ERR_no_fref, "the threaded face is gone");
    const KN::SurfaceData s = KN::face_surface(e.topology, e.index);
    return std::fabs(s.v[1] - s.v[0]);
}
