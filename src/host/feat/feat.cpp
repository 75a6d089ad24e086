// The feature service: records, bodies, the history's order and relatives,
// and the model update that replays it.
#include "host/feat/feat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>

#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/part/part.h"
#include "host/part/part_codes.h"
#include "host/undo/undo.h"
#include "host/update/update.h"

using TRX::FEATURE_RECORD;
using TRX::FeatureHistory;
using TRX::SolidBody;

namespace {

tag_t feat_work_part() {
    tag_t part = CONTEXT_ask_work_part();
    if (!part) ERROR_raise("feat", __LINE__, PART_ERR_no_work_part, "no work part");
    return part;
}

FeatureHistory* history_of(tag_t part) {
    return OM_find_in_part<FeatureHistory>(part, [](const FeatureHistory&) { return true; });
}

FeatureHistory& ensure_history(tag_t part) {
    if (FeatureHistory* h = history_of(part)) return *h;
    return *OM_create<FeatureHistory>(part);
}

void note_changed(tag_t part) {
    FeatureHistory& h = ensure_history(part);
    if (h.changed) return;
    OM_note_modify(&h);
    h.changed = true;
}

SolidBody* body_of(tag_t tag) { return OM_cast<SolidBody>(TAG_ask_pointer_of_tag(tag)); }

// The current values of a feature's sizes.
std::vector<double> size_values(const FEATURE_RECORD& f) {
    std::vector<double> v;
    v.reserve(f.sizes.size());
    for (tag_t e : f.sizes) v.push_back(EXP::ask_value(e));
    return v;
}

void need_positive(const std::vector<double>& v, size_t from, size_t to, const FEATURE_RECORD& f) {
    for (size_t i = from; i < to && i < v.size(); ++i)
        if (!(v[i] > 0))
            ERROR_raise("feat", __LINE__, FEAT_ERR_bad_size, "%s: size %zu is %g", f.type.c_str(), i + 1, v[i]);
}

// The options a feature's operations run with: its own tolerance.
KN::Options options_of(const FEATURE_RECORD& f) {
    KN::Options o;
    if (f.has_tolerance) o.tolerance = f.tolerance;
    return o;
}

// The tool body of a primitive from its values.
KN::Result build_tool(const FEATURE_RECORD& f, const std::vector<double>& v) {
    const KN::Options o = options_of(f);
    if (f.type == "BLOCK") {
        need_positive(v, 0, 3, f);
        KN::Frame fr;
        std::memcpy(fr.origin, f.point, sizeof fr.origin);
        std::memcpy(fr.x, f.dir1, sizeof fr.x);
        std::memcpy(fr.y, f.dir2, sizeof fr.y);
        fr.z[0] = f.dir1[1] * f.dir2[2] - f.dir1[2] * f.dir2[1];
        fr.z[1] = f.dir1[2] * f.dir2[0] - f.dir1[0] * f.dir2[2];
        fr.z[2] = f.dir1[0] * f.dir2[1] - f.dir1[1] * f.dir2[0];
        return KN::make_block(fr, v.data(), o);
    }
    if (f.type == "CYLINDER") {  // height, diameter
        need_positive(v, 0, 2, f);
        return KN::make_cylinder(f.point, f.dir1, v[1], v[0], o);
    }
    if (f.type == "CONE") {  // height, base diameter, top diameter
        need_positive(v, 0, 1, f);
        if (v[1] < 0 || v[2] < 0 || (v[1] == 0 && v[2] == 0))
            ERROR_raise("feat", __LINE__, FEAT_ERR_bad_size, "cone diameters %g %g", v[1], v[2]);
        return KN::make_cone(f.point, f.dir1, v[1], v[2], v[0], o);
    }
    if (f.type == "SPHERE") {
        need_positive(v, 0, 1, f);
        return KN::make_sphere(f.point, v[0], o);
    }
    ERROR_raise("feat", __LINE__, KN_ERR_bad_parameter, "feature type %s", f.type.c_str());
}

// A body as the replay builds it: its kernel body and the names of its
// faces (edges and vertices are named once, when the replay is done).
struct Built {
    KN::Body body;
    KN::NameTable names;
};

// Applies one feature to the bodies as they stand (`shapes`, by body tag).
void feat_apply(FEATURE_RECORD& f, const std::vector<double>& values, std::map<tag_t, Built>& shapes) {
    const std::string prefix = FEAT_name_prefix(f);
    KN::Result made = build_tool(f, values);
    KN::NameTable tool_names = KN::names_of_made(made, prefix);
    if (f.sign == 0) {
        shapes[f.body] = {made.body, std::move(tool_names)};
    } else {
        auto it = shapes.find(f.body);
        if (it == shapes.end() || it->second.body.IsNull())
            ERROR_raise("feat", __LINE__, FEAT_ERR_no_kernel_body, "%s: the target body is not built",
                        FREC_ask_proper_name(f).c_str());
        KN::Result r = KN::boolean(it->second.body, made.body, static_cast<KN::BooleanKind>(f.sign), options_of(f));
        KN::NameTable names = KN::carry_names(r, {&it->second.names, &tool_names}, prefix);
        it->second = {r.body, std::move(names)};
    }
    if (f.built != values || f.tool.Id() != made.body.Id()) {
        OM_note_modify(&f);
        f.built = values;
        f.tool = made.body;
    }
}

// Gives a body its new kernel body and names (edges and vertices named now).
void give(SolidBody* b, Built built) {
    if (built.body.Id() == b->shape.Id()) return;
    if (!built.body.IsNull()) KN::name_edges(built.body, &built.names);
    OM_note_modify(b);
    b->shape = built.body;
    b->names = std::move(built.names);
}

// The features of `all` (the part's, in history order) that build with the
// update: not suppressed, and not past the current feature.
std::vector<FEATURE_RECORD*> active_features(tag_t part, const std::vector<FEATURE_RECORD*>& all) {
    std::vector<FEATURE_RECORD*> out;
    FeatureHistory* h = history_of(part);
    const FEATURE_RECORD* current = h && h->current ? CM_ask_object_of_eid(h->current) : nullptr;
    for (FEATURE_RECORD* f : all) {
        if (current && f->time_stamp > current->time_stamp) break;
        if (!f->suppressed) out.push_back(f);
    }
    return out;
}

// Replays the history of `part` and gives every body its new solid.
void replay(tag_t part) {
    std::map<tag_t, Built> shapes;
    const std::vector<FEATURE_RECORD*> all = FEAT_ask_features(part);
    for (FEATURE_RECORD* f : active_features(part, all)) feat_apply(*f, size_values(*f), shapes);
    // Bodies that no feature builds (imported solids) keep their solid.
    std::set<tag_t> built;
    for (FEATURE_RECORD* f : all) built.insert(f->body);
    for (tag_t t : OM_ask_part_objects(part)) {
        SolidBody* b = body_of(t);
        if (!b || !built.count(t)) continue;
        auto it = shapes.find(t);
        give(b, it == shapes.end() ? Built() : std::move(it->second));
    }
    if (FeatureHistory* h = history_of(part); h && h->changed) {
        OM_note_modify(h);
        h->changed = false;
    }
}

bool out_of_date(tag_t part) {
    FeatureHistory* h = history_of(part);
    if (!h) return false;
    if (h->changed) return true;
    for (FEATURE_RECORD* f : active_features(part, FEAT_ask_features(part)))
        if (size_values(*f) != f->built) return true;
    return false;
}

std::string type_word(const std::string& type) {
    std::string w = type;
    for (size_t i = 1; i < w.size(); ++i) w[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(w[i])));
    return w;
}

}  // namespace

// --- Records and bodies ---------------------------------------------------------

tag_t CM_ask_eid_of_object(const TRX::OM::Object* record) { return record ? record->Tag() : 0; }

FEAT_record* CM_ask_object_of_eid(tag_t tag) { return OM_cast<FEATURE_RECORD>(TAG_ask_pointer_of_tag(tag)); }
FEAT_record* zy_ask_feature_of_eid(tag_t tag) { return CM_ask_object_of_eid(tag); }

uint64_t ES_solid_ask_brakken_tag(tag_t object) {
    SolidBody* b = body_of(object);
    return b && !b->shape.IsNull() ? b->shape.Id() : 0;
}

tag_t zirira(uint64_t kernel_body) {
    if (!kernel_body) return 0;
    for (int i = 0, n = PART_ask_num_parts(); i < n; ++i)
        for (tag_t t : OM_ask_part_objects(PART_ask_nth_part(i)))
            if (SolidBody* b = body_of(t); b && b->shape.Id() == kernel_body) return t;
    return 0;
}

tag_t CM__ask_current_part_ptr() { return feat_work_part(); }

void BREF_set_current_target(tag_t part, uint64_t kernel_body) {
    tag_t body = zirira(kernel_body);
    if (!body || TAG_ask_pointer_of_tag(body)->OwningPart() != part)
        ERROR_raise("feat", __LINE__, FEAT_ERR_no_kernel_body, "the target is not a body of the part");
    FeatureHistory& h = ensure_history(part);
    if (h.target == body) return;
    OM_note_modify(&h);
    h.target = body;
}

KN::Body FEAT_ask_body_shape(tag_t body) {
    SolidBody* b = body_of(body);
    if (!b || b->shape.IsNull()) ERROR_raise("feat", __LINE__, FEAT_ERR_no_kernel_body, "object %u has no solid", body);
    return b->shape;
}

KN::NameTable FEAT_ask_body_names(const SolidBody& body) {
    if (!body.names.empty() || body.shape.IsNull()) return body.names;
    return KN::names_of_plain(body.shape, "B" + std::to_string(body.PersistentId()));
}

std::string FEAT_name_prefix(const FEAT_record& f) { return "F" + std::to_string(f.PersistentId()); }

FEAT_record* FEAT_ask_feature_of_prefix(tag_t part, const std::string& prefix) {
    if (prefix.size() < 2 || prefix[0] != 'F') return nullptr;
    for (FEAT_record* f : FEAT_ask_features(part))
        if (FEAT_name_prefix(*f) == prefix) return f;
    return nullptr;
}

std::vector<FEAT_record*> FEAT_ask_features(tag_t part) {
    std::vector<FEAT_record*> out;
    if (!part) return out;
    for (tag_t t : OM_ask_part_objects(part))
        if (FEAT_record* f = CM_ask_object_of_eid(t)) out.push_back(f);
    std::stable_sort(out.begin(), out.end(),
                     [](const FEAT_record* a, const FEAT_record* b) { return a->time_stamp < b->time_stamp; });
    return out;
}

FEAT_record* FEAT_ask_creator(tag_t body) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(body);
    if (!o) return nullptr;
    for (FEAT_record* f : FEAT_ask_features(o->OwningPart()))
        if (f->sign == 0 && f->body == body) return f;
    return nullptr;
}

std::vector<tag_t> FEAT_ask_parents(const FEAT_record& f) {
    std::vector<tag_t> out;
    if (f.sign != 0)
        if (FEAT_record* c = FEAT_ask_creator(f.body)) out.push_back(c->Tag());
    return out;
}

std::vector<tag_t> FEAT_ask_children(const FEAT_record& f) {
    std::vector<tag_t> out;
    if (f.sign != 0) return out;
    for (FEAT_record* g : FEAT_ask_features(f.OwningPart()))
        if (g->sign != 0 && g->body == f.body) out.push_back(g->Tag());
    return out;
}

std::string FREC_ask_proper_name(const FEAT_record& f) {
    return f.AskTypeName() + "(" + std::to_string(f.time_stamp) + ")";
}
std::string FREC_ask_proper_legacy_name(const FEAT_record& f) { return FREC_ask_proper_name(f); }
std::string FREC_ask_displayed_legacy_name(const FEAT_record& f) {
    return f.Name().empty() ? FREC_ask_proper_name(f) : f.Name();
}
std::string FREC_ask_displayed_name(const FEAT_record& f) {
    return f.Name().empty() ? type_word(f.AskTypeName()) + " (" + std::to_string(f.time_stamp) + ")" : f.Name();
}

FEAT_record* CM_part_get_current_feature(tag_t part) {
    std::vector<FEAT_record*> all = FEAT_ask_features(part);
    if (all.empty()) return nullptr;
    FeatureHistory* h = history_of(part);
    if (h && h->current)
        if (FEAT_record* c = CM_ask_object_of_eid(h->current)) return c;
    return all.back();
}

bool FEAT_is_active(const FEAT_record& f) {
    if (f.suppressed) return false;
    FEAT_record* c = CM_part_get_current_feature(f.OwningPart());
    return !c || f.time_stamp <= c->time_stamp;
}

bool FREC_is_not_added_yet(const FEAT_record& f) { return !FEAT_is_active(f); }

bool CF_is_a_control_frec(const FEAT_record&) { return false; }
std::vector<FEAT_record*> CF_ask_controlled_frecs(const FEAT_record&) { return {}; }

int FREC_make_current_feature(FEAT_record* f) {
    if (!f) return FEAT_ERR_not_a_feature;
    FeatureHistory& h = ensure_history(f->OwningPart());
    std::vector<FEAT_record*> all = FEAT_ask_features(f->OwningPart());
    tag_t want = all.back() == f ? 0 : f->Tag();
    if (h.current == want) return 0;
    OM_note_modify(&h);
    h.current = want;
    h.changed = true;
    return 0;
}

int FREC_sort_frecs(const FEAT_record* const* a, const FEAT_record* const* b) {
    if ((*a)->time_stamp < (*b)->time_stamp) return -1;
    if ((*a)->time_stamp > (*b)->time_stamp) return 1;
    return 0;
}

void MODL_ask_feat_tolerance(tag_t feature, bool* has, double* tolerance) {
    FEAT_record* f = CM_ask_object_of_eid(feature);
    if (!f) ERROR_raise("feat", __LINE__, FEAT_ERR_not_a_feature, "tag %u is not a feature", feature);
    *has = f->has_tolerance;
    *tolerance = f->has_tolerance ? f->tolerance : FEAT_default_tolerance;
}

void MODL_set_feat_tolerance(tag_t feature, double tolerance) {
    FEAT_record* f = CM_ask_object_of_eid(feature);
    if (!f) ERROR_raise("feat", __LINE__, FEAT_ERR_not_a_feature, "tag %u is not a feature", feature);
    if (!std::isfinite(tolerance) || tolerance <= 0)
        ERROR_raise("feat", __LINE__, FEAT_ERR_bad_tolerance, "tolerance %g", tolerance);
    OM_note_modify(f);
    f->has_tolerance = true;
    f->tolerance = tolerance;
    note_changed(f->OwningPart());
}

std::vector<tag_t> FREC_ask_all_exps_of_frec(const FEAT_record& f) { return EXP::ask_exps_used_by(f.Tag()); }
std::vector<tag_t> FEAT_ask_features_of_exp(tag_t exp) { return EXP::ask_features_using(exp); }

// --- Primitive builders ---------------------------------------------------------

TRX::UString percent_g(double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    return TRX::UString::FromUtf8(buf);
}

namespace {

void read_numbers(const TRX::UString* texts, int n, double* out) {
    for (int i = 0; i < n; ++i) {
        std::string s = texts[i].ToUtf8();
        char* end = nullptr;
        out[i] = std::strtod(s.c_str(), &end);
        while (end && *end == ' ') ++end;
        if (s.empty() || !end || *end || !std::isfinite(out[i]))
            ERROR_raise("feat", __LINE__, FEAT_ERR_bad_value, "coordinate text \"%s\"", s.c_str());
    }
}

// A size of a feature: an assignment makes (or names) the expression of
// that name, which the feature then uses; any other text becomes a system
// expression owned by the feature.
tag_t size_expression(tag_t part, tag_t feature, const TRX::UString& text) {
    std::string t = text.ToUtf8();
    EXP::Assignment a = EXP::dissect(t);
    tag_t e = a.name.empty() ? EXP::create_system(part, a.formula, std::string(), feature) : EXP::create(part, t);
    EXP::add_feature(e, feature);
    return e;
}

// Makes a feature of the work part from its data and applies it.  Runs
// under a mark of its own, so that a failure leaves nothing behind.
// `point` and `direction` are number texts (3 each; no direction: `dir1`
// stays as given).
int feat_build(const char* type, int sign, const TRX::UString* point, const TRX::UString* direction, const double dir1_default[3],
          const std::vector<const TRX::UString*>& sizes, FEAT_record** record) {
    double p[3], dir1[3], dir2[3] = {0, 1, 0};
    std::memcpy(dir1, dir1_default, sizeof dir1);
    int error = 0;
    const int mark = UNDO_QV_set_mark(0, nullptr, &error);
    try {
        HOST__check_fault("feature builder");
        read_numbers(point, 3, p);
        if (direction) read_numbers(direction, 3, dir1);
        const double* point_values = p;
        tag_t part = feat_work_part();
        FeatureHistory& h = ensure_history(part);
        if (sign < 0 || sign > 3) sign = 0;
        FEAT_record* current = CM_part_get_current_feature(part);
        std::vector<FEAT_record*> all = FEAT_ask_features(part);
        FEAT_record* f = OM_create<FEATURE_RECORD>(part);
        f->type = type;
        f->sign = sign;
        std::memcpy(f->point, point_values, sizeof f->point);
        std::memcpy(f->dir1, dir1, sizeof f->dir1);
        std::memcpy(f->dir2, dir2, sizeof f->dir2);
        // The new feature follows the current one; later ones move up.
        f->time_stamp = current ? current->time_stamp + 1 : 1;
        for (FEAT_record* g : all)
            if (g->time_stamp >= f->time_stamp) {
                OM_note_modify(g);
                ++g->time_stamp;
            }
        if (h.current) {
            OM_note_modify(&h);
            h.current = all.back() == current ? 0 : f->Tag();
        }
        for (const TRX::UString* s : sizes) f->sizes.push_back(size_expression(part, f->Tag(), *s));
        if (sign == 0) {
            f->body = OM_create<SolidBody>(part)->Tag();
        } else {
            SolidBody* target = body_of(h.target);
            if (!target || target->OwningPart() != part || target->shape.IsNull()) {
                // The part's latest built body, when no target was set.
                target = nullptr;
                for (FEAT_record* g : all)
                    if (SolidBody* b = body_of(g->body); b && !b->shape.IsNull()) target = b;
            }
            if (!target) ERROR_raise("feat", __LINE__, FEAT_ERR_no_kernel_body, "no target body for the boolean");
            f->body = target->Tag();
        }
        // Apply: the bodies as they stand, with the new feature added.
        std::map<tag_t, Built> shapes;
        if (sign != 0) shapes[f->body] = {body_of(f->body)->shape, FEAT_ask_body_names(*body_of(f->body))};
        feat_apply(*f, size_values(*f), shapes);
        give(body_of(f->body), std::move(shapes[f->body]));
        if (current != nullptr && all.back() != current) note_changed(part);
        if (mark) UNDO_QV_delete_mark(mark, nullptr);
        *record = f;
        return 0;
    } catch (...) {
        UNDO_QV_roll_back_and_delete(mark);
        try {
            throw;
        } catch (const TRX::Error::Exception& e) {
            return e.askCode();
        }
    }
}

const double kZ[3] = {0, 0, 1};
const double kX[3] = {1, 0, 0};
}  // namespace

int pxcreblk1(int sign, const TRX::UString corner[3], const TRX::UString edges[3], FEAT_record** record) {
    return feat_build("BLOCK", sign, corner, nullptr, kX, {&edges[0], &edges[1], &edges[2]}, record);
}

int pxcrecyl1(int sign, const TRX::UString origin[3], const TRX::UString& height, const TRX::UString& diameter,
              const TRX::UString direction[3], FEAT_record** record) {
    return feat_build("CYLINDER", sign, origin, direction, kZ, {&height, &diameter}, record);
}

int pxcrecone1(int sign, const TRX::UString origin[3], const TRX::UString& height, const TRX::UString diameters[2],
               const TRX::UString direction[3], FEAT_record** record) {
    return feat_build("CONE", sign, origin, direction, kZ, {&height, &diameters[0], &diameters[1]}, record);
}

int pxcresphere1(int sign, const TRX::UString centre[3], const TRX::UString& diameter, FEAT_record** record) {
    return feat_build("SPHERE", sign, centre, nullptr, kZ, {&diameter}, record);
}

// --- Changes --------------------------------------------------------------------

void UPDATE_log_object_to_update(FEAT_record* f) {
    if (!f) ERROR_raise("feat", __LINE__, FEAT_ERR_not_a_feature, "no feature");
    note_changed(f->OwningPart());
}

void ui_delete_feature(const std::vector<tag_t>& features, int* error) {
    // What goes: each listed feature; with a feature that makes a body, the
    // body and every feature that combines with it.
    std::vector<FEAT_record*> doomed;
    auto add = [&](FEAT_record* f) {
        if (std::find(doomed.begin(), doomed.end(), f) == doomed.end()) doomed.push_back(f);
    };
    for (tag_t t : features) {
        FEAT_record* f = CM_ask_object_of_eid(t);
        if (!f) {
            *error = FEAT_ERR_not_a_feature;
            return;
        }
        add(f);
        for (tag_t c : FEAT_ask_children(*f)) add(CM_ask_object_of_eid(c));
    }
    std::vector<tag_t> parts;
    for (FEAT_record* f : doomed) {
        tag_t part = f->OwningPart();
        if (std::find(parts.begin(), parts.end(), part) == parts.end()) parts.push_back(part);
        FeatureHistory& h = ensure_history(part);
        if (h.current == f->Tag() || (f->sign == 0 && h.target == f->body)) {
            OM_note_modify(&h);
            if (h.current == f->Tag()) h.current = 0;
            if (f->sign == 0 && h.target == f->body) h.target = 0;
        }
        note_changed(part);
    }
    for (FEAT_record* f : doomed) {
        tag_t tag = f->Tag(), body = f->sign == 0 ? f->body : 0;
        EXP::delete_exps_of_feature(tag);
        OM_delete_object(tag);
        if (body && TAG_ask_pointer_of_tag(body)) OM_delete_object(body);
    }
    for (tag_t part : parts) replay(part);
    *error = 0;
}

void make_motion_matrix(int kind, const double data[12], double m[16], int* error) {
    for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1 : 0;
    for (int i = 0; i < 12; ++i)
        if (!std::isfinite(data[i])) {
            *error = FEAT_ERR_bad_motion;
            return;
        }
    switch (kind) {
        case 0:
            m[3] = data[0];
            m[7] = data[1];
            m[11] = data[2];
            break;
        case 1: {
            double a[3] = {data[3], data[4], data[5]};
            double len = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
            if (len < 1e-10) {
                *error = FEAT_ERR_bad_motion;
                return;
            }
            for (double& c : a) c /= len;
            double t = data[6] * M_PI / 180, c = std::cos(t), s = std::sin(t), k = 1 - c;
            double r[9] = {c + a[0] * a[0] * k,        a[0] * a[1] * k - a[2] * s, a[0] * a[2] * k + a[1] * s,
                           a[1] * a[0] * k + a[2] * s, c + a[1] * a[1] * k,        a[1] * a[2] * k - a[0] * s,
                           a[2] * a[0] * k - a[1] * s, a[2] * a[1] * k + a[0] * s, c + a[2] * a[2] * k};
            for (int i = 0; i < 3; ++i) {
                for (int j = 0; j < 3; ++j) m[4 * i + j] = r[3 * i + j];
                // The axis point stays where it is.
                m[4 * i + 3] = data[i] - (r[3 * i] * data[0] + r[3 * i + 1] * data[1] + r[3 * i + 2] * data[2]);
            }
            break;
        }
        case 2: {
            for (int i = 0; i < 12; ++i) m[i] = data[i];
            // Rigid only: the rotation's rows orthonormal, right-handed.
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) {
                    double d = m[4 * i] * m[4 * j] + m[4 * i + 1] * m[4 * j + 1] + m[4 * i + 2] * m[4 * j + 2];
                    if (std::fabs(d - (i == j ? 1 : 0)) > 1e-9) {
                        *error = FEAT_ERR_bad_motion;
                        return;
                    }
                }
            double det = m[0] * (m[5] * m[10] - m[6] * m[9]) - m[1] * (m[4] * m[10] - m[6] * m[8]) +
                         m[2] * (m[4] * m[9] - m[5] * m[8]);
            if (det < 0) {
                *error = FEAT_ERR_bad_motion;
                return;
            }
            break;
        }
        default: *error = FEAT_ERR_bad_motion; return;
    }
    *error = 0;
}

void FEAT_transform_defining_points(FEAT_record* f, const double m[16]) {
    OM_note_modify(f);
    double p[3], d1[3], d2[3];
    for (int i = 0; i < 3; ++i) {
        p[i] = m[4 * i] * f->point[0] + m[4 * i + 1] * f->point[1] + m[4 * i + 2] * f->point[2] + m[4 * i + 3];
        d1[i] = m[4 * i] * f->dir1[0] + m[4 * i + 1] * f->dir1[1] + m[4 * i + 2] * f->dir1[2];
        d2[i] = m[4 * i] * f->dir2[0] + m[4 * i + 1] * f->dir2[1] + m[4 * i + 2] * f->dir2[2];
    }
    std::memcpy(f->point, p, sizeof p);
    std::memcpy(f->dir1, d1, sizeof d1);
    std::memcpy(f->dir2, d2, sizeof d2);
    note_changed(f->OwningPart());
}

void ui_move_feature(const std::vector<tag_t>& features, int kind, const double data[12], int* error) {
    double m[16];
    make_motion_matrix(kind, data, m, error);
    if (*error) return;
    // A primitive follows its defining points, which the caller moved; the
    // features are logged for the next update.
    for (tag_t t : features) {
        FEAT_record* f = CM_ask_object_of_eid(t);
        if (!f) {
            *error = FEAT_ERR_not_a_feature;
            return;
        }
        note_changed(f->OwningPart());
    }
}

void FEAT_rebuild_part(tag_t part) { replay(part); }

void FEAT_update_all() {
    for (int i = 0, n = PART_ask_num_parts(); i < n; ++i) {
        tag_t part = PART_ask_nth_part(i);
        // A body deleted as an object takes its features with it.
        std::vector<tag_t> orphans;
        for (FEAT_record* f : FEAT_ask_features(part))
            if (f->sign == 0 && !TAG_ask_pointer_of_tag(f->body)) orphans.push_back(f->Tag());
        if (!orphans.empty()) {
            int error = 0;
            ui_delete_feature(orphans, &error);
            if (error) ERROR_raise("feat", __LINE__, error, "features of a deleted body");
        }
        if (out_of_date(part)) replay(part);
    }
}

namespace {
// A part read from a file written before bodies stored their names: its
// bodies are built once more from the values they were built with, which
// names their entities (the geometry comes out as it was).  A part that
// does not build so keeps its bodies, named by the kernel's order.
void name_old_bodies(tag_t part, bool is_new) {
    if (is_new) return;
    bool unnamed = false;
    std::set<tag_t> built;
    for (FEAT_record* f : FEAT_ask_features(part)) built.insert(f->body);
    for (tag_t t : built)
        if (SolidBody* b = body_of(t); b && !b->shape.IsNull() && b->names.empty()) unnamed = true;
    if (!unnamed) return;
    try {
        replay(part);
    } catch (const TRX::Error::Exception& e) {
        ERROR_note("feat", __LINE__, "part %u: bodies not named: %s", part, e.what());
    }
}

const bool step_registered = [] {
    UPDATE_register_model_step(FEAT_update_all);
    PART_register_populate_fn(name_old_bodies);
    return true;
}();
}  // namespace
