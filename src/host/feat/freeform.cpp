// Free-form feature kinds and their records (see freeform.h).
#include "host/feat/freeform.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/feat_internal.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/ffedit.h"
#include "host/assy/assy.h"
#include "host/feat/datum.h"
#include "host/feat/sweep.h"
#include "host/kernel/bodies.h"
#include "host/kernel/curves.h"
#include "host/kernel/midsheet.h"
#include "host/kernel/through.h"
#include "host/kernel/topology.h"
#include "host/kernel/storage.h"
#include "host/om/om.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/testing.h"
#include "host/undo/undo.h"
#include "host/undo/under_mark.h"

const char* const FREEFORM_types[] = {"SWEEP",  "THRU_CURVE_MESH", "THRU_CURVE", "SKIN",
                                      "RULED",  "BPLANE",          "THICKEN_SHEET", "SUBDIV_FACE"};
const int FREEFORM_type_count = int(sizeof FREEFORM_types / sizeof FREEFORM_types[0]);

namespace {

struct FreeformData : TRX::FeatureData {
    bool from_inputs = false;  // built from its inputs (else from `shape`)
    std::string shape;
    std::vector<std::string> labels;
    FREEFORM_record record;
    std::vector<uint64_t> pids;  // persistent ids of the references, as read
};

// The kernel curve of an object now, or of an input as the update has
// built its body at this point.
KN::Curve freeform_curve_of_object(tag_t object) {
    if (!object || !CURVE_has_kernel_curve(object)) return KN::Curve();
    return CURVE_ask_kernel_curve(object);
}
KN::Curve freeform_curve_of_input(const TRX::FeatureInput& in) {
    if (in.kind == TRX::feature_input_edge) {
        KN::Topology t;
        int index = -1;
        if (FEAT_edge_of_input(in, &t, &index)) return KN::edge_curve(t, index);
        return KN::Curve();
    }
    return freeform_curve_of_object(FEAT_object_of_input(in));
}

// Strings of kernel curves (sections, guides, spine), in the record's order.
struct FreeformCurves {
    std::vector<std::vector<KN::Curve>> sets[3];
    std::vector<bool> reversed[3];
};

template <class CurveOf>
FreeformCurves freeform_curves(const FREEFORM_record& r, CurveOf curve_of) {
    FreeformCurves out;
    const std::vector<FREEFORM_string>* sets[3] = {&r.sections, &r.guides, &r.spine};
    static const char* const names[3] = {"section", "guide", "spine"};
    size_t next = 0;
    for (int k = 0; k < 3; ++k)
        for (size_t i = 0; i < sets[k]->size(); ++i) {
            const FREEFORM_string& s = (*sets[k])[i];
            std::vector<KN::Curve> string;
            for (size_t j = 0; j < s.objects.size(); ++j, ++next) {
                const KN::Curve c = curve_of(next, s.objects[j]);
                if (c.IsNull())
                    ERROR_raise("freeform", __LINE__, FEAT_ERR_bad_input, "a curve of %s %zu is gone", names[k], i + 1);
                string.push_back(c);
            }
            out.sets[k].push_back(string);
            out.reversed[k].push_back(s.direction == -1);
        }
    return out;
}

double freeform_tolerance(const FREEFORM_record& r) {
    return r.tolerances.empty() || !(r.tolerances[0] > KN_distance_tolerance) ? KN_distance_tolerance : r.tolerances[0];
}

// Each string as one curve (its curves joined end to end).
std::vector<KN::Curve> freeform_joined(const std::vector<std::vector<KN::Curve>>& strings, double tolerance) {
    std::vector<KN::Curve> out;
    for (const std::vector<KN::Curve>& s : strings)
        out.push_back(s.size() == 1 ? s[0] : KN::concatenate(s, tolerance));
    return out;
}

int freeform_param(const FREEFORM_record& r, size_t i) { return i < r.params.size() ? r.params[i] : 0; }

KN::Result freeform_build_record(const std::string& type, const FREEFORM_record& r, const FreeformCurves& c) {
    const double tol = freeform_tolerance(r);
    const bool solid = (r.flags & 2) != 0;
    if (type == "THRU_CURVE" || type == "SKIN") {
        const int patch = freeform_param(r, 1);
        return KN::skin_sections(c.sets[0], c.reversed[0], false, patch == 3, solid,
                                 patch == 1 ? 0 : freeform_param(r, 3));
    }
    if (type == "RULED") return KN::skin_sections(c.sets[0], c.reversed[0], true, false, solid, 0);
    if (type == "BPLANE") return KN::bounded_plane(c.sets[0], tol, "surface");
    if (type == "THRU_CURVE_MESH") {
        const std::vector<KN::Curve> first = freeform_joined(c.sets[0], tol);
        const std::vector<KN::Curve> second = freeform_joined(c.sets[1], tol);
        if (first.size() == 2 && second.size() == 2) return KN::coons_patch(first, second, "surface");
        return KN::curve_mesh(first, second, tol, "surface");
    }
    if (type == "SWEEP") {
        const std::vector<KN::Curve> sections = freeform_joined(c.sets[0], tol);
        const std::vector<KN::Curve> guides = freeform_joined(c.sets[1], tol);
        if (guides.size() > 2)
            ERROR_raise("freeform", __LINE__, KN_ERR_bad_parameter, "a sweep along %zu guides", guides.size());
        double fixed[3] = {0, 0, 0};
        const bool keep = guides.size() == 1 && freeform_param(r, 3) == 7 && r.expressions.size() >= 3;
        for (int i = 0; keep && i < 3; ++i) fixed[i] = r.expressions[size_t(i)];
        const int scaling = freeform_param(r, 4);
        const double scale = r.expressions.size() > 3 ? r.expressions[3] : 1.0;
        if (guides.size() == 1 && scaling != 0 && !(scaling == 1 && (scale == 1.0 || scale == 0.0)))
            ERROR_raise("freeform", __LINE__, KN_ERR_bad_parameter, "sections scaled by method %d", scaling);
        return KN::swept_sheet(sections, c.reversed[0], guides, c.reversed[1], r.alignment == 2 ? 2 : 1, keep ? fixed : nullptr, "surface");
    }
    ERROR_raise("freeform", __LINE__, KN_ERR_bad_parameter, "free-form kind %s builds from no strings", type.c_str());
}

// A thickened sheet: its sheet as the update has built it at this point,
// named as it is there.
KN::Result freeform_thicken(const FEAT_record& f, const FREEFORM_record& r) {
    const KN::Body* shape = nullptr;
    const KN::NameTable* names = nullptr;
    KN::Body sheet;
    KN::NameTable sheet_names;
    if (FEAT_ask_building_state_with_edges(r.sheet, &shape, &names)) {
        sheet = *shape;
        sheet_names = *names;
    } else {
        sheet = FEAT_ask_body_shape(r.sheet);
        if (const TRX::SolidBody* sb = FEAT__body_of(r.sheet)) {
            sheet_names = FEAT_ask_body_names(*sb);
            if (sheet_names.faces.size() == size_t(KN::face_count(KN::topology(sheet)))) KN::name_edges(sheet, &sheet_names);
        }
    }
    if (sheet.Kind() != KN::body_sheet)
        ERROR_raise("freeform", __LINE__, FREEFORM_ERR_not_sheet, "body %u is no sheet", unsigned(r.sheet));
    double offsets[2] = {0, 0};
    for (int i = 0; i < 2; ++i)
        if (!r.offsets[i].empty()) offsets[i] = EXP::evaluate(f.OwningPart(), r.offsets[i]);
    return KN::thicken_sheet(sheet, offsets[0], offsets[1], &sheet_names);
}

KN::Result freeform_build(const FEAT_record& f, const std::vector<double>&, const KN::Options&) {
    const auto* d = dynamic_cast<const FreeformData*>(f.data.get());
    if (!d) ERROR_raise("freeform", __LINE__, FEAT_ERR_no_kernel_body, "a free-form feature without its data");
    if (!d->from_inputs) return FEAT_stored_shape_result(d->shape, d->labels);
    if (f.type == "THICKEN_SHEET") return freeform_thicken(f, d->record);
    const FreeformCurves c = freeform_curves(d->record, [&](size_t i, unsigned) {
        return i < f.inputs.size() ? freeform_curve_of_input(f.inputs[i]) : KN::Curve();
    });
    return freeform_build_record(f.type, d->record, c);
}

void freeform_put_tags(PART_STORE::Writer& out, const std::vector<unsigned>& tags) {
    out.PutI32(int32_t(tags.size()));
    for (unsigned t : tags) out.PutRef(t);
}
void freeform_put_ints(PART_STORE::Writer& out, const std::vector<int>& v) {
    out.PutI32(int32_t(v.size()));
    for (int i : v) out.PutI32(i);
}
void freeform_put_strings(PART_STORE::Writer& out, const std::vector<FREEFORM_string>& v) {
    out.PutI32(int32_t(v.size()));
    for (const FREEFORM_string& s : v) {
        freeform_put_tags(out, s.objects);
        out.PutI32(s.direction);
        out.PutBool(s.parents);
    }
}

int32_t freeform_count(PART_STORE::Reader& in, size_t each) {
    const int32_t n = in.GetI32();
    if (n < 0 || size_t(n) * each > in.Remaining()) throw std::runtime_error("a free-form record with a bad count");
    return n;
}
// Object references read as none; their persistent ids are kept, in the
// order of the record's fields, for freeform_resolve.
std::vector<unsigned> freeform_get_tags(PART_STORE::Reader& in, std::vector<uint64_t>* pids) {
    std::vector<unsigned> v;
    for (int32_t i = 0, n = freeform_count(in, 8); i < n; ++i) {
        pids->push_back(in.GetRef());
        v.push_back(0);
    }
    return v;
}
std::vector<int> freeform_get_ints(PART_STORE::Reader& in) {
    std::vector<int> v;
    for (int32_t i = 0, n = freeform_count(in, 4); i < n; ++i) v.push_back(in.GetI32());
    return v;
}
std::vector<FREEFORM_string> freeform_get_strings(PART_STORE::Reader& in, std::vector<uint64_t>* pids) {
    std::vector<FREEFORM_string> v;
    for (int32_t i = 0, n = freeform_count(in, 12); i < n; ++i) {
        FREEFORM_string s;
        s.objects = freeform_get_tags(in, pids);
        s.direction = in.GetI32();
        s.parents = in.GetBool();
        v.push_back(s);
    }
    return v;
}

// Version 2 on: whether it builds from its inputs, first.
constexpr int kFreeformDataVersion = 2;

void freeform_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const FreeformData&>(data);
    out.PutBool(d.from_inputs);
    out.PutString(d.shape);
    out.PutI32(int32_t(d.labels.size()));
    for (const std::string& l : d.labels) out.PutString(l);
    const FREEFORM_record& r = d.record;
    out.PutI32(r.kind);
    out.PutI32(r.version);
    for (const auto* s : {&r.sections, &r.guides, &r.spine, &r.orientation, &r.scaling}) freeform_put_strings(out, *s);
    freeform_put_ints(out, r.params);
    out.PutI32(int32_t(r.expressions.size()));
    for (double x : r.expressions) out.PutF64(x);
    out.PutI32(int32_t(r.tolerances.size()));
    for (double x : r.tolerances) out.PutF64(x);
    out.PutI32(r.flags);
    out.PutI32(r.alignment);
    freeform_put_tags(out, r.face_refs);
    freeform_put_ints(out, r.side_face_counts);
    freeform_put_ints(out, r.side_values);
    freeform_put_tags(out, r.constraints);
    out.PutString(r.offsets[0]);
    out.PutString(r.offsets[1]);
    out.PutRef(r.sheet);
    out.PutRef(r.target);
    out.PutI32(r.boolean_kind);
    out.PutRef(r.face);
    freeform_put_tags(out, r.curves);
}

TRX::FeatureDataPtr freeform_read(PART_STORE::Reader& in, int version) {
    if (version < 1 || version > kFreeformDataVersion) return nullptr;
    auto d = std::make_shared<FreeformData>();
    if (version >= 2) d->from_inputs = in.GetBool();
    d->shape = in.GetString();
    for (int32_t i = 0, n = freeform_count(in, 4); i < n; ++i) d->labels.push_back(in.GetString());
    FREEFORM_record& r = d->record;
    r.kind = in.GetI32();
    r.version = in.GetI32();
    for (auto* s : {&r.sections, &r.guides, &r.spine, &r.orientation, &r.scaling}) *s = freeform_get_strings(in, &d->pids);
    r.params = freeform_get_ints(in);
    for (int32_t i = 0, n = freeform_count(in, 8); i < n; ++i) r.expressions.push_back(in.GetF64());
    for (int32_t i = 0, n = freeform_count(in, 8); i < n; ++i) r.tolerances.push_back(in.GetF64());
    r.flags = in.GetI32();
    r.alignment = in.GetI32();
    r.face_refs = freeform_get_tags(in, &d->pids);
    r.side_face_counts = freeform_get_ints(in);
    r.side_values = freeform_get_ints(in);
    r.constraints = freeform_get_tags(in, &d->pids);
    r.offsets[0] = in.GetString();
    r.offsets[1] = in.GetString();
    d->pids.push_back(in.GetRef());
    d->pids.push_back(in.GetRef());
    r.boolean_kind = in.GetI32();
    d->pids.push_back(in.GetRef());
    r.curves = freeform_get_tags(in, &d->pids);
    return d;
}

// Every reference of the record, in the order write puts them.
std::vector<unsigned*> freeform_references(FREEFORM_record& r) {
    std::vector<unsigned*> out;
    for (auto* strings : {&r.sections, &r.guides, &r.spine, &r.orientation, &r.scaling})
        for (FREEFORM_string& s : *strings)
            for (unsigned& t : s.objects) out.push_back(&t);
    for (unsigned& t : r.face_refs) out.push_back(&t);
    for (unsigned& t : r.constraints) out.push_back(&t);
    out.push_back(&r.sheet);
    out.push_back(&r.target);
    out.push_back(&r.face);
    for (unsigned& t : r.curves) out.push_back(&t);
    return out;
}

void freeform_resolve(TRX::FeatureData& data, const PART_STORE::PidMap& pids) {
    auto& d = static_cast<FreeformData&>(data);
    const std::vector<unsigned*> refs = freeform_references(d.record);
    for (size_t i = 0; i < refs.size() && i < d.pids.size(); ++i) *refs[i] = pids.TagOf(d.pids[i]);
    d.pids.clear();
}

const bool freeform_registered = [] {
    for (const char* type : FREEFORM_types) {
        FeatureKind k;
        k.type = type;
        k.data_version = kFreeformDataVersion;
        k.output = feature_output_tool;
        k.labels = {"surface", "section", "start", "end"};
        k.build = freeform_build;
        k.fingerprint = SWEEP_fingerprint;
        k.write = freeform_write;
        k.read = freeform_read;
        k.resolve = freeform_resolve;
        FEAT_register_kind(k);
    }
    return true;
}();

FEAT_record* freeform_feature(tag_t feature, const FreeformData** data) {
    auto* f = OM_cast<FEAT_record>(TAG_ask_pointer_of_tag(feature));
    const auto* d = f ? dynamic_cast<const FreeformData*>(f->data.get()) : nullptr;
    if (!d) ERROR_raise("freeform", __LINE__, FREEFORM_ERR_not_free_form, "tag %u is no free-form feature", unsigned(feature));
    *data = d;
    return f;
}

}  // namespace

bool FREEFORM_is_a(tag_t feature) {
    const auto* f = OM_cast<FEAT_record>(TAG_ask_pointer_of_tag(feature));
    return f && dynamic_cast<const FreeformData*>(f->data.get());
}

const FREEFORM_record& FREEFORM_ask_record(tag_t feature) {
    const FreeformData* d = nullptr;
    freeform_feature(feature, &d);
    return d->record;
}

namespace {
std::vector<TRX::FeatureInput> freeform_inputs(const FREEFORM_record& r) {
    std::vector<TRX::FeatureInput> inputs;
    for (const auto* set : {&r.sections, &r.guides, &r.spine})
        for (const FREEFORM_string& s : *set)
            for (unsigned t : s.objects) inputs.push_back(FEAT_input_of_object(t));
    if (r.sheet) {
        TRX::FeatureInput in;
        in.kind = TRX::feature_input_kept_body;
        in.object = r.sheet;
        inputs.push_back(in);
    }
    return inputs;
}
}  // namespace

void FREEFORM_set_record(tag_t feature, const FREEFORM_record& record) {
    const FreeformData* d = nullptr;
    FEAT_record* f = freeform_feature(feature, &d);
    auto changed = std::make_shared<FreeformData>(*d);
    changed->record = record;
    const bool from_inputs = d->from_inputs;
    if (from_inputs) FEAT_set_inputs(f, freeform_inputs(record));
    FEAT_set_feature_data(f, std::move(changed));
}

int SKIN_check_strings(const std::vector<FREEFORM_string>& strings, double tolerance) {
    for (const FREEFORM_string& s : strings) {
        if (s.objects.empty()) return 1;
        if (s.direction != 1 && s.direction != -1) return 5;
        std::vector<KN::Curve> curves;
        for (size_t i = 0; i < s.objects.size(); ++i) {
            if (OCC_is_occurrence(s.objects[i])) return 7;
            const KN::Curve c = freeform_curve_of_object(s.objects[i]);
            if (c.IsNull()) return 2;
            for (size_t j = 0; j < i; ++j)
                if (s.objects[j] == s.objects[i]) return 3;
            curves.push_back(c);
        }
        if (curves.size() > 1) {
            try {
                KN::concatenate(curves, std::max(tolerance, KN_distance_tolerance));
            } catch (const TRX::Error::Exception&) {
                return 4;
            }
        }
    }
    return 0;
}

bool FREEFORM_builds_solid(const char* type, const FREEFORM_record& record) {
    const FreeformCurves c = freeform_curves(record, [](size_t, unsigned t) { return freeform_curve_of_object(t); });
    const KN::Result r = freeform_build_record(type, record, c);
    return r.body.Kind() == KN::body_solid;
}

int FREEFORM_create(const char* type, const FREEFORM_record& record, int sign, tag_t* feature) {
    *feature = 0;
    try {
        auto d = std::make_shared<FreeformData>();
        d->from_inputs = true;
        d->record = record;
        FEAT_record* made = nullptr;
        if (int rc = FEAT_create_signed_feature(type, sign, d, {}, freeform_inputs(record), &made)) return rc;
        if (!made) return KN_ERR_failure;
        *feature = made->Tag();
        return 0;
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

unsigned HOST_TEST_create_freeform_feature(unsigned part, const char* type, const FREEFORM_record& record) {
    try {
        bool known = false;
        for (const char* t : FREEFORM_types) known |= type && std::string(t) == type;
        if (!known) return 0;
        const double corners[12] = {0, 0, 0, 10, 0, 0, 0, 10, 0, 10, 10, 0};
        const KN::Body sheet = KN::bsurface_patch(corners);
        auto d = std::make_shared<FreeformData>();
        d->shape = KN::write_body(sheet);
        for (int i = 0; i < KN::face_count(KN::topology(sheet)); ++i) d->labels.push_back("face " + std::to_string(i + 1));
        d->record = record;
        return UNDO_run_under_invisible_mark(
            [&] { return FEAT_create_body_feature(part, type, std::move(d))->Tag(); });
    } catch (const TRX::Error::Exception&) {
        return 0;
    }
}

void SKIN_ask_max_min_rows(tag_t feature, int* max_rows, int* min_rows) {
    FREEFORM_ask_record(feature);
    *min_rows = 2;
    *max_rows = 150;
}

void CMP_validate_strings(int, int, int, const std::vector<FREEFORM_string>& strings, int* error) {
    *error = 0;
    for (const FREEFORM_string& s : strings) {
        if (s.objects.empty() || (s.direction != 1 && s.direction != -1)) *error = 1;
        for (size_t i = 0; i < s.objects.size() && !*error; ++i) {
            if (!CURVE_has_kernel_curve(s.objects[i])) *error = 1;
            for (size_t j = 0; j < i; ++j)
                if (s.objects[j] == s.objects[i]) *error = 1;
        }
        if (*error) return;
    }
}

void SKIN_edit_strings_no_update(tag_t feature, int which, int count, const std::vector<FREEFORM_string>& strings,
                                 int option, int* error) {
    *error = 0;
    FREEFORM_record r = FREEFORM_ask_record(feature);
    HOST__check_fault("SKIN_edit_strings_no_update");
    std::vector<FREEFORM_string>& set = option == 2 ? r.guides : r.sections;
    const size_t n = set.size();
    if (count < 0 || (which == 0 && size_t(count) > n) || (which != 0 && (count < 1 || size_t(count) > n)) ||
        ((which == 0 || which == 2) && strings.empty())) {
        *error = 1;
        return;
    }
    if (which == 0) {
        set.insert(set.begin() + count, strings.begin(), strings.end());
    } else {
        set.erase(set.begin() + (count - 1));
        if (which == 2) set.insert(set.begin() + (count - 1), strings.begin(), strings.end());
    }
    if (set.empty()) {
        *error = 1;
        return;
    }
    FREEFORM_set_record(feature, r);
}

void THICKEN_SHEET_get_data(tag_t feature, THICKEN_SHEET_s* data) {
    const FreeformData* d = nullptr;
    const FEAT_record* f = freeform_feature(feature, &d);
    if (f->type != "THICKEN_SHEET")
        ERROR_raise("freeform", __LINE__, FREEFORM_ERR_not_free_form, "tag %u is no thickened sheet", unsigned(feature));
    const FREEFORM_record& r = d->record;
    *data = THICKEN_SHEET_s();
    data->sheet = r.sheet;
    data->target = r.target;
    data->boolean_kind = r.boolean_kind;
    char* texts[2] = {data->first_offset, data->second_offset};
    for (int i = 0; i < 2; ++i) {
        const size_t n = std::min(r.offsets[i].size(), size_t(THICKEN_SHEET_text_size - 1));
        std::memcpy(texts[i], r.offsets[i].data(), n);
        texts[i][n] = 0;
    }
}

int THICKEN_SHEET_reconstruct(tag_t feature, const THICKEN_SHEET_s& data) {
    try {
        THICKEN_SHEET_s old;
        THICKEN_SHEET_get_data(feature, &old);
        const FreeformData* d = nullptr;
        FEAT_record* f = freeform_feature(feature, &d);
        const KN::Body sheet = FEAT_ask_body_shape(data.sheet);
        if (sheet.Kind() != KN::body_sheet)
            ERROR_raise("freeform", __LINE__, FREEFORM_ERR_not_sheet, "body %u is no sheet", unsigned(data.sheet));
        if (data.target) FEAT_ask_body_shape(data.target);
        const char* texts[2] = {data.first_offset, data.second_offset};
        double offsets[2] = {0, 0};
        for (int i = 0; i < 2; ++i)
            if (texts[i][0]) offsets[i] = EXP::evaluate(f->OwningPart(), texts[i]);
        // Its faces by the sheet's names (edges too), as its body has them.
        KN::NameTable sheet_names;
        if (const TRX::SolidBody* sb = FEAT__body_of(data.sheet)) {
            sheet_names = FEAT_ask_body_names(*sb);
            if (sheet_names.faces.size() == size_t(KN::face_count(KN::topology(sheet)))) KN::name_edges(sheet, &sheet_names);
        }
        const KN::Result thick = KN::thicken_sheet(sheet, offsets[0], offsets[1], &sheet_names);
        auto changed = std::make_shared<FreeformData>(*d);
        if (d->from_inputs) {
            // Its target is its boolean's, chosen at its creation: another
            // one cannot be taken silently.
            if (data.target && data.target != d->record.target)
                ERROR_raise("freeform", __LINE__, FEAT_ERR_bad_input,
                            "a thickened sheet combines with the target of its creation only");
            FREEFORM_record& r = changed->record;
            r.sheet = data.sheet;
            r.target = data.target;
            for (int i = 0; i < 2; ++i) r.offsets[i].assign(texts[i], strnlen(texts[i], THICKEN_SHEET_text_size - 1));
            FEAT_set_inputs(f, freeform_inputs(r));
            FEAT_set_feature_data(f, std::move(changed));
            FEAT_update_all();
            return 0;
        }
        changed->shape = KN::write_body(thick.body);
        changed->labels = thick.labels;
        FREEFORM_record& r = changed->record;
        r.sheet = data.sheet;
        r.target = data.target;
        r.boolean_kind = data.boolean_kind;
        for (int i = 0; i < 2; ++i) r.offsets[i].assign(texts[i], strnlen(texts[i], THICKEN_SHEET_text_size - 1));
        FEAT_set_feature_data(f, std::move(changed));
        FEAT_update_all();
        return 0;
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

tag_t BREF_ask_current_bref(tag_t part) {
    if (!OM_cast<TRX::Part>(TAG_ask_pointer_of_tag(part))) return 0;
    const tag_t body = FEAT__ensure_history(part).target;
    return body && FEAT__body_of(body) ? body : 0;
}

int THICKEN_SHEET_construct(const THICKEN_SHEET_s& data, tag_t* feature) {
    *feature = 0;
    try {
        const tag_t part = CM__ask_current_part_ptr();
        KN::Body sheet;
        try {
            sheet = FEAT_ask_body_shape(data.sheet);
        } catch (const TRX::Error::Exception&) {
            return 1;
        }
        if (sheet.Kind() != KN::body_sheet || TAG_ask_pointer_of_tag(data.sheet)->OwningPart() != part) return 1;
        if (data.boolean_kind != 0 && !BREF_ask_current_bref(part)) return 3;
        const char* texts[2] = {data.first_offset, data.second_offset};
        auto d = std::make_shared<FreeformData>();
        d->from_inputs = true;
        FREEFORM_record& r = d->record;
        r.kind = 6;
        r.sheet = data.sheet;
        r.target = data.boolean_kind != 0 ? BREF_ask_current_bref(part) : 0;
        r.boolean_kind = data.boolean_kind;
        r.tolerances = {data.tolerance};
        for (int i = 0; i < 2; ++i) {
            r.offsets[i].assign(texts[i], strnlen(texts[i], THICKEN_SHEET_text_size - 1));
            if (r.offsets[i].empty()) continue;
            try {
                EXP::evaluate(part, r.offsets[i]);
            } catch (const TRX::Error::Exception&) {
                return 4;
            }
        }
        FEAT_record* made = nullptr;
        if (FEAT_create_signed_feature("THICKEN_SHEET", data.boolean_kind, d, {}, freeform_inputs(r), &made) != 0 || !made)
            return 2;
        *feature = made->Tag();
        return 0;
    } catch (const TRX::Error::Exception&) {
        return 2;
    }
}
