// Offset curves in a face: the kind "OCF", its data, solve and
// fingerprint, and the host's services over it.
#include "host/curve/ocf.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "host/curve/curve.h"
#include "host/curve/line_arc.h"
#include "host/curve/offset.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/feat_kinds.h"
#include "host/kernel/curve_features.h"
#include "host/part/part.h"
#include "host/so/section.h"
#include "host/topo/topo.h"

namespace {

constexpr const char* kOcfType = "OCF";
// An output's key: its string's id, its offset's place and its piece.
constexpr int kKeyString = 1 << 20, kKeyOffset = 1 << 10;
constexpr int kMaxPieces = kKeyOffset / 2;

struct OcfData : TRX::FeatureData {
    unsigned char trim = 0;
    int method = 0, join = 0, reverse = 0;
    double values[3] = {0, 0, 0};
    // Per string: its id (for the outputs' keys), side, number of offsets
    // and number of curve inputs after its section's input.
    std::vector<int> ids, directions, offsets, curves;
    int next_id = 1;
    std::vector<int> keys;  // the outputs' keys, in output order
};

const OcfData* ocf_data(const FEAT_record& f) { return dynamic_cast<const OcfData*>(f.data.get()); }

void ocf_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const OcfData&>(data);
    out.PutBool(d.trim != 0);
    for (int v : {d.method, d.join, d.reverse, d.next_id}) out.PutI32(v);
    for (double v : d.values) out.PutF64(v);
    out.PutI32(static_cast<int32_t>(d.ids.size()));
    for (size_t i = 0; i < d.ids.size(); ++i)
        for (int v : {d.ids[i], d.directions[i], d.offsets[i], d.curves[i]}) out.PutI32(v);
    out.PutI32(static_cast<int32_t>(d.keys.size()));
    for (int k : d.keys) out.PutI32(k);
}

TRX::FeatureDataPtr ocf_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<OcfData>();
    d->trim = in.GetBool() ? 1 : 0;
    for (int* v : {&d->method, &d->join, &d->reverse, &d->next_id}) *v = in.GetI32();
    for (double& v : d->values) v = in.GetF64();
    const int n = in.GetI32();
    if (n < 0 || n > 1 << 16) return nullptr;
    for (int i = 0; i < n; ++i) {
        d->ids.push_back(in.GetI32());
        d->directions.push_back(in.GetI32());
        d->offsets.push_back(in.GetI32());
        d->curves.push_back(in.GetI32());
    }
    const int k = in.GetI32();
    if (k < 0 || k > 1 << 24) return nullptr;
    for (int i = 0; i < k; ++i) d->keys.push_back(in.GetI32());
    return d;
}

// The input of string i's section: after the face, each string's section
// and its curves.
size_t ocf_section_input(const OcfData& d, size_t i) {
    size_t at = 1;
    for (size_t k = 0; k < i; ++k) at += 1 + static_cast<size_t>(d.curves[k]);
    return at;
}

tag_t ocf_input(const FEAT_record& f, size_t at) {
    const tag_t t = at < f.inputs.size() ? CURVE_object_of_input(f.inputs[at]) : 0;
    return t && TAG_ask_pointer_of_tag(t) ? t : 0;
}

// The offsets' values: the size expressions once the feature has them,
// else the texts of the data being made (`texts`).
std::vector<double> ocf_values(const FEAT_record& f, const std::vector<std::string>& texts) {
    std::vector<double> v;
    if (!f.sizes.empty()) {
        for (tag_t e : f.sizes) v.push_back(TAG_ask_pointer_of_tag(e) ? EXP::ask_value(e) : NAN);
        return v;
    }
    for (const std::string& t : texts) v.push_back(EXP::evaluate(f.OwningPart(), EXP::dissect(t).formula));
    return v;
}

// Texts of a feature being made, read by its first solve only.
thread_local const std::vector<std::string>* ocf_making_texts = nullptr;

void ocf_solve(FEAT_record& f) {
    const OcfData* d = ocf_data(f);
    if (!d) ERROR_raise("ocf", __LINE__, OCF_ERR_not_ocf, "not an offset-in-face feature");
    static const std::vector<std::string> none;
    const std::vector<double> values = ocf_values(f, ocf_making_texts ? *ocf_making_texts : none);
    const tag_t face = ocf_input(f, 0);
    TOPO_entity e;
    if (!face || !TOPO_ask_face(face, &e)) ERROR_raise("ocf", __LINE__, FEAT_ERR_bad_input, "the face is gone");
    KN::FaceOffsetOptions o;
    o.method = d->method == 3 ? KN::face_offset_arc : d->method;
    o.trim = d->trim != 0;
    o.tolerance = d->values[0];
    o.angle = d->values[1];
    o.reverse = d->reverse != 0;
    std::vector<KN::Curve> curves;
    std::vector<int> keys;
    size_t value = 0;
    for (size_t i = 0; i < d->ids.size(); ++i) {
        const tag_t section = ocf_input(f, ocf_section_input(*d, i));
        if (!section || !SC_is_section(section))
            ERROR_raise("ocf", __LINE__, FEAT_ERR_bad_input, "the section of string %zu is gone", i + 1);
        std::vector<KN::Curve> members;
        for (tag_t c : SC_section_ask_curves(section))
            if (CURVE_has_kernel_curve(c)) members.push_back(CURVE_ask_kernel_curve(c));
        if (members.empty()) ERROR_raise("ocf", __LINE__, FEAT_ERR_bad_input, "string %zu has no curve", i + 1);
        for (int k = 0; k < d->offsets[i]; ++k, ++value) {
            const double distance = value < values.size() ? values[value] : NAN;
            if (!std::isfinite(distance))
                ERROR_raise("ocf", __LINE__, OCF_ERR_bad_offset, "offset %d of string %zu has no value", k + 1, i + 1);
            for (int side : d->method == 3 ? std::vector<int>{1, -1} : std::vector<int>{1}) {
                std::vector<KN::Curve> pieces;
                for (const KN::Curve& m : members) {
                    const std::vector<KN::Curve> out =
                        KN::offset_in_face(m, e.topology, e.index, distance, d->directions[i] * side, o);
                    pieces.insert(pieces.end(), out.begin(), out.end());
                }
                if (d->join && pieces.size() > 1) {
                    try {
                        pieces = {KN::concatenate(pieces, d->values[2])};
                    } catch (const std::exception&) {
                        // Pieces that do not meet stay apart.
                    }
                }
                for (size_t p = 0; p < pieces.size(); ++p) {
                    curves.push_back(pieces[p]);
                    const int piece = static_cast<int>(std::min<size_t>(p, kMaxPieces - 1)) + (side < 0 ? kMaxPieces : 0);
                    keys.push_back(d->ids[i] * kKeyString + k * kKeyOffset + piece + 1);
                }
            }
        }
    }
    if (curves.empty()) ERROR_raise("ocf", __LINE__, KN_ERR_failure, "no offset lies on the face");
    CURVE_give_keyed_feature_outputs(f, curves, keys, d->keys);
    if (keys != d->keys || (!f.sizes.empty() && values != f.built)) {
        auto n = std::make_shared<OcfData>(*d);
        n->keys = keys;
        OM_note_modify(&f);
        f.data = n;
        if (!f.sizes.empty()) f.built = values;
    }
}

// What the offsets read: the data, the values, each input as it is now and
// the curves each section gives now.
std::string ocf_fingerprint(const FEAT_record& f) {
    PART_STORE::Writer w(0);
    const OcfData* d = ocf_data(f);
    if (!d) return w.Bytes();
    OcfData plain = *d;
    plain.keys.clear();
    ocf_write(plain, w);
    for (tag_t e : f.sizes) w.PutF64(TAG_ask_pointer_of_tag(e) ? EXP::ask_value(e) : NAN);
    CURVE_put_input_states(f, w);
    for (size_t i = 0; i < d->ids.size(); ++i) {
        const tag_t section = ocf_input(f, ocf_section_input(*d, i));
        if (!section || !SC_is_section(section)) continue;
        for (tag_t c : SC_section_ask_curves(section)) w.PutI32(static_cast<int32_t>(c));
    }
    return w.Bytes();
}

const bool ocf_registered = [] {
    FeatureKind k;
    k.type = kOcfType;
    k.data_version = 1;
    k.output = feature_output_curve;
    k.write = ocf_write;
    k.read = ocf_read;
    k.solve = ocf_solve;
    k.fingerprint = ocf_fingerprint;
    FEAT_register_kind(k);
    return true;
}();

FEAT_record* ocf_feature(tag_t feature) {
    FEAT_record* f = CM_ask_object_of_eid(feature);
    return f && ocf_data(*f) ? f : nullptr;
}

// The kind's data, inputs and texts of the application data (sets of
// state 2 and items of state 2 left out); `ids` the ids of the sets (0 for
// a new one), `next_id` the first free id.
int ocf_data_of(const OCF_appl_data_s& a, const std::vector<int>& ids, int next_id, std::shared_ptr<OcfData>* out,
                std::vector<TRX::FeatureInput>* inputs, std::vector<std::string>* texts) {
    if (a.method < 0 || a.method > 3) return OCF_ERR_bad_method;
    if (a.join[0] != 0 && a.join[0] != 1) return OCF_ERR_bad_join;
    if ((a.trim != 0 && a.trim != 1) || (a.reverse != 0 && a.reverse != 1)) return OCF_ERR_bad_option;
    for (double v : a.values)
        if (!(v > 0) || !std::isfinite(v)) return OCF_ERR_bad_value;
    const TRX::OM::Object* face = a.face ? TAG_ask_pointer_of_tag(a.face) : nullptr;
    if (!face || !OM_cast<TRX::SolidFace>(face)) return OCF_ERR_bad_face;
    auto d = std::make_shared<OcfData>();
    d->trim = a.trim;
    d->method = a.method;
    d->join = a.join[0];
    d->reverse = a.reverse;
    for (int k = 0; k < 3; ++k) d->values[k] = a.values[k];
    d->next_id = next_id;
    inputs->push_back(CURVE_feature_input(a.face));
    for (size_t i = 0; i < a.sets.size(); ++i) {
        const OCF_data_set_s& s = a.sets[i];
        if (s.state == OCF_removed) continue;
        if (s.direction != 1 && s.direction != -1) return OCF_ERR_bad_direction;
        if (!s.section || !TAG_ask_pointer_of_tag(s.section) || !SC_is_section(s.section)) return OCF_ERR_bad_section;
        const std::vector<tag_t> members = SC_section_ask_curves(s.section);
        int offsets = 0;
        for (const OCF_item_s& item : s.items) {
            if (item.state == OCF_removed) continue;
            double v = 0;
            if (const int rc = OCF_evaluate_text(CONTEXT_ask_work_part(), item.text, &v)) return rc;
            texts->push_back(item.text);
            ++offsets;
        }
        if (offsets == 0) return OCF_ERR_bad_offset;
        d->ids.push_back(i < ids.size() && ids[i] ? ids[i] : d->next_id++);
        d->directions.push_back(s.direction);
        d->offsets.push_back(offsets);
        d->curves.push_back(static_cast<int>(members.size()));
        inputs->push_back(CURVE_feature_input(s.section));
        for (tag_t c : members) inputs->push_back(CURVE_feature_input(c));
    }
    if (d->ids.empty()) return OCF_ERR_no_strings;
    if (d->ids.back() >= (1 << 30) / kKeyString) return OCF_ERR_no_strings;
    *out = d;
    return 0;
}

}  // namespace

int OCF_evaluate_text(tag_t part, const std::string& text, double* value) {
    *value = 0;
    return ERROR_code_of([&] {
        const std::string formula = EXP::dissect(text).formula;
        if (formula.find_first_not_of(" \t") == std::string::npos)
            ERROR_raise("ocf", __LINE__, EXP_ERR_syntax, "an empty offset");
        const double v = EXP::evaluate(part, formula);
        if (!std::isfinite(v)) ERROR_raise("ocf", __LINE__, EXP_ERR_evaluation, "an offset that is not finite");
        *value = v;
        return 0;
    });
}

int OCF_create_frec(OCF_appl_data_s* a) {
    a->feature = 0;
    std::shared_ptr<OcfData> data;
    std::vector<TRX::FeatureInput> inputs;
    std::vector<std::string> texts;
    if (const int rc = ocf_data_of(*a, {}, 1, &data, &inputs, &texts)) return rc;
    ocf_making_texts = &texts;
    FEAT_record* f = nullptr;
    try {
        f = FEAT_create_curve_feature(CONTEXT_ask_work_part(), kOcfType, data, inputs, 0);
    } catch (...) {
        ocf_making_texts = nullptr;
        throw;
    }
    ocf_making_texts = nullptr;
    CURVE_set_feature_sizes(f, texts);
    a->feature = f->Tag();
    return 0;
}

int OCF_update_frec(const OCF_appl_data_s& a) {
    FEAT_record* f = ocf_feature(a.feature);
    if (!f) return OCF_ERR_not_ocf;
    const OcfData& old = *ocf_data(*f);
    // A set keeps its id when its section is the one it had.
    std::vector<int> ids(a.sets.size(), 0);
    for (size_t i = 0; i < a.sets.size(); ++i)
        for (size_t k = 0; k < old.ids.size(); ++k)
            if (ocf_input(*f, ocf_section_input(old, k)) == a.sets[i].section) ids[i] = old.ids[k];
    std::shared_ptr<OcfData> data;
    std::vector<TRX::FeatureInput> inputs;
    std::vector<std::string> texts;
    if (const int rc = ocf_data_of(a, ids, old.next_id, &data, &inputs, &texts)) return rc;
    data->keys = old.keys;
    CURVE_set_feature_sizes(f, texts);
    FEAT_edit_curve_feature(f, kOcfType, data, inputs);
    return 0;
}

int OCF_read_frec(tag_t feature, OCF_appl_data_s* out) {
    const FEAT_record* f = ocf_feature(feature);
    if (!f) return OCF_ERR_not_ocf;
    const OcfData& d = *ocf_data(*f);
    OCF_appl_data_s a;
    a.feature = feature;
    a.face = ocf_input(*f, 0);
    a.face_status = a.face ? 1 : 3;
    a.trim = d.trim;
    a.method = d.method;
    a.join[0] = a.join[1] = d.join;
    a.reverse = d.reverse;
    for (int k = 0; k < 3; ++k) a.values[k] = d.values[k];
    size_t value = 0;
    for (size_t i = 0; i < d.ids.size(); ++i) {
        OCF_data_set_s s;
        s.section = ocf_input(*f, ocf_section_input(d, i));
        s.direction = d.directions[i];
        s.state = OCF_set_changed;
        for (int k = 0; k < d.offsets[i]; ++k, ++value) {
            OCF_item_s item;
            const tag_t e = value < f->sizes.size() ? f->sizes[value] : 0;
            if (e && TAG_ask_pointer_of_tag(e)) {
                item.text = EXP::ask_assignment(e);
                item.value = EXP::ask_value(e);
            }
            s.items.push_back(item);
        }
        a.sets.push_back(s);
    }
    *out = a;
    return 0;
}

bool OCF_is_ocf(tag_t feature) { return ocf_feature(feature) != nullptr; }

int OCF_ask_curves(tag_t feature, std::vector<tag_t>* curves) {
    const FEAT_record* f = ocf_feature(feature);
    if (!f) return OCF_ERR_not_ocf;
    CURVE_ask_feature_outputs(*f, curves);
    return 0;
}

int OCF_section_reference(tag_t section, tag_t face, double point[3], double direction[3]) {
    TOPO_entity e;
    if (!face || !TAG_ask_pointer_of_tag(face) || !TOPO_ask_face(face, &e)) return OCF_ERR_bad_face;
    if (!section || !TAG_ask_pointer_of_tag(section) || !SC_is_section(section)) return OCF_ERR_bad_section;
    for (tag_t c : SC_section_ask_curves(section))
        if (CURVE_has_kernel_curve(c))
            return KN::face_offset_reference(CURVE_ask_kernel_curve(c), e.topology, e.index, point, direction)
                       ? 0
                       : OCF_ERR_no_reference;
    return OCF_ERR_no_reference;
}
