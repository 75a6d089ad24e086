// Redefinition of the faces and references a feature is built on (redef.h).
#include "host/feat/redef.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/error/error.h"
#include "host/feat/datum.h"
#include "host/feat/feat_internal.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/form.h"
#include "host/feat/fset.h"
#include "host/feat/parms.h"
#include "host/feat/position.h"
#include "host/feat/sweep.h"
#include "host/kernel/curves.h"
#include "host/kernel/topology.h"
#include "host/sketch/sketch.h"
#include "host/topo/topo.h"

using TRX::FeatureInput;

namespace {

double redef_dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
bool redef_unit(double v[3]) {
    const double n = std::sqrt(redef_dot(v, v));
    if (n < 1e-12) return false;
    for (int i = 0; i < 3; ++i) v[i] /= n;
    return true;
}

TRX::LINK_FACE_PARMS* redef_link(const FEAT_record& f) {
    const tag_t c = rpo_ask_link_face_constraint(f);
    auto* con = c ? OM_cast<TRX::FEATURE_CONSTRAINT>(TAG_ask_pointer_of_tag(c)) : nullptr;
    return con ? OM_cast<TRX::LINK_FACE_PARMS>(TAG_ask_pointer_of_tag(con->parms)) : nullptr;
}

POS_association redef_association(int side, const FeatureInput& ref) {
    POS_association a;
    a.side = side;
    a.body = ref.object;
    a.kind = ref.kind == TRX::feature_input_face ? KN::entity_face
             : ref.kind == TRX::feature_input_edge ? KN::entity_edge
                                                   : 0;
    a.name = ref.entity;
    return a;
}

FeatureInput redef_input(const POS_association& a) {
    FeatureInput in;
    in.kind = a.kind == KN::entity_face ? TRX::feature_input_face
              : a.kind == KN::entity_edge ? TRX::feature_input_edge
                                          : TRX::feature_input_datum;
    in.object = a.body;
    in.entity = a.name;
    return in;
}

void redef_set_link_ref(FEAT_record* f, int side, const FeatureInput& ref) {
    TRX::LINK_FACE_PARMS* l = redef_link(*f);
    if (!l) ERROR_raise("redef", __LINE__, FEAT_ERR_no_object, "%s has no link face", f->type.c_str());
    OM_note_modify(l);
    l->refs.erase(std::remove_if(l->refs.begin(), l->refs.end(), [&](const POS_association& a) {
                      return a.side == side || (side >= 2 && a.side >= 2);
                  }),
                  l->refs.end());
    l->refs.push_back(redef_association(side, ref));
    UPDATE_log_object_to_update(f);
}

// The feature that made the object a reference names: the face's or
// edge's feature by its name, the datum's feature.
const FEAT_record* redef_maker(tag_t part, const FeatureInput& ref) {
    if (ref.kind == TRX::feature_input_datum) {
        for (FEAT_record* g : FEAT_ask_features(part))
            if (DATUM_ask_datum_of_frec(*g) == ref.object) return g;
        return nullptr;
    }
    // A face's name starts with its feature's prefix ("F<pid>:label"); an
    // edge's names the faces it lies between: the youngest of their makers.
    const FEAT_record* youngest = nullptr;
    const std::string& n = ref.entity;
    for (size_t i = 0; i < n.size(); ++i) {
        if (n[i] != 'F' || (i > 0 && n[i - 1] != '(' && n[i - 1] != '|')) continue;
        const size_t colon = n.find(':', i);
        if (colon == std::string::npos) break;
        const FEAT_record* g = FEAT_ask_feature_of_prefix(part, n.substr(i, colon - i));
        if (g && (!youngest || g->time_stamp > youngest->time_stamp)) youngest = g;
    }
    return youngest;
}

// The own inputs of a form feature (before its dimension references).
size_t redef_own(const FEAT_record& f) { return f.inputs.size() - FEAT_position_input_count(f); }

void redef_set_own_inputs(FEAT_record* f, const std::vector<FeatureInput>& own) {
    std::vector<FeatureInput> all = own;
    all.insert(all.end(), f->inputs.begin() + redef_own(*f), f->inputs.end());
    FEAT_set_inputs(f, all);
}

// The plane of a face or datum plane reference: a point and its outward
// unit normal.  False when it is no plane.
bool redef_plane(const FeatureInput& ref, double point[3], double normal[3]) {
    KN::Frame fr;
    if (ref.kind == TRX::feature_input_datum) {
        if (!DATUM_ask_plane_frame(ref.object, &fr)) return false;
        std::memcpy(point, fr.origin, sizeof fr.origin);
        std::memcpy(normal, fr.z, sizeof fr.z);
        return true;
    }
    KN::Topology t;
    int index = -1;
    if (ref.kind != TRX::feature_input_face || !FEAT_face_of_input(ref, &t, &index)) return false;
    const KN::SurfaceData s = KN::face_surface(t, index);
    if (s.kind != KN::surface_plane) return false;
    const double sign = s.forward ? 1 : -1;
    for (int i = 0; i < 3; ++i) {
        point[i] = s.point[i];
        normal[i] = sign * s.direction[i];
    }
    return redef_unit(normal);
}

// The direction of an edge (straight: start to end) or datum axis, or a
// face's or datum plane's normal.  False when it has none.
bool redef_direction(const FeatureInput& ref, double dir[3], bool* straight) {
    *straight = true;
    if (ref.kind == TRX::feature_input_datum) {
        double p[3], origin[3];
        if (DATUM_ask_axis(ref.object, p, dir)) return redef_unit(dir);
        return redef_plane(ref, origin, dir);
    }
    if (ref.kind == TRX::feature_input_face) {
        double origin[3];
        return redef_plane(ref, origin, dir);
    }
    if (ref.kind != TRX::feature_input_edge) return false;
    const tag_t edge = FEAT_object_of_input(ref);
    TOPO_entity e;
    if (!edge || !TOPO_ask_edge(edge, &e)) return false;
    *straight = KN::ask_kind(KN::edge_curve(e.topology, e.index)) == KN::curve_line;
    const std::vector<int> v = KN::edge_vertices(e.topology, e.index);
    if (v.size() != 2) return false;
    double a[3], b[3];
    KN::vertex_point(e.topology, v[0], a);
    KN::vertex_point(e.topology, v[1], b);
    for (int i = 0; i < 3; ++i) dir[i] = b[i] - a[i];
    return redef_unit(dir);
}

std::vector<FeatureInput> redef_face_inputs(const FEAT_record& f) {
    std::vector<FeatureInput> out;
    for (const FeatureInput& in : f.inputs)
        if (in.kind == TRX::feature_input_face || in.kind == TRX::feature_input_datum) out.push_back(in);
    return out;
}

bool redef_is_parms(const FEAT_record& f, const char* cls) {
    PARMS_record r;
    PARMS_ask_record(&f, &r);
    const TRX::OM::ClassId base = PARMS_class_id(cls);
    return r.cls && base && TRX::OM::IsSubClass(r.cls, base);
}

}  // namespace

bool MOD_UI_ask_eref_of_disp_entity(tag_t object, FeatureInput* ref) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!o) return false;
    const int type = o->EntityType(), subtype = o->EntitySubtype();
    if (!(type == FEAT_solid_type && subtype == REDEF_edge_subtype) && type != DATUM_axis_type) return false;
    *ref = FEAT_input_of_object(object);
    return ref->kind == TRX::feature_input_edge || ref->kind == TRX::feature_input_datum;
}

tag_t ASSO_ask_qv_eid_of_ref(const FeatureInput& ref) { return FEAT_object_of_input(ref); }

bool MODL_is_the_same_body(const FEAT_record& f, const FeatureInput& ref) {
    if (ref.kind == TRX::feature_input_datum) return true;
    return ref.object == f.body;
}

int MODL_check_ref_time_stamp(const FEAT_record& f, const FeatureInput& ref, int) {
    const FEAT_record* maker = redef_maker(f.OwningPart(), ref);
    if (!maker) return 1;  // a body no feature named: older than any feature
    return maker->time_stamp < f.time_stamp ? 1 : 0;
}

bool RPO_ask_frec_link_face_parms(const FEAT_record& f, RPO_link_face_parms* out) {
    TRX::LINK_FACE_PARMS* l = redef_link(f);
    if (!l) return false;
    *out = RPO_link_face_parms();
    if (!f.inputs.empty()) {
        out->has_target = true;
        out->target = f.inputs[0];
    }
    for (const POS_association& a : l->refs) {
        if (a.side == 1) {
            out->has_tool = true;
            out->tool = redef_input(a);
        } else if (a.side == 2 || a.side == 3) {
            out->has_dir[a.side - 2] = true;
            out->dir[a.side - 2] = redef_input(a);
        }
    }
    return true;
}

bool FEAT_is_hole(const FEAT_record& f) { return f.type.find("HOLE") != std::string::npos && redef_link(f); }
bool FEAT_is_slot(const FEAT_record& f) { return f.type.find("SLOT") != std::string::npos && redef_link(f); }

int FEAT_ask_form_subtype(const FEAT_record& f) {
    if (FEAT_is_hole(f)) return redef_own(f) >= 2 ? 2 : 1;
    if (FEAT_is_slot(f)) return redef_own(f) >= 3 ? 3 : 1;
    return 0;
}

std::vector<FeatureInput> FEAT_ask_thru_refs(const FEAT_record& f) {
    if (!FEAT_is_hole(f) && !FEAT_is_slot(f)) return {};
    return std::vector<FeatureInput>(f.inputs.begin() + std::min<size_t>(1, redef_own(f)),
                                     f.inputs.begin() + redef_own(f));
}

int HOLE_add_thru_face(FEAT_record* f, const FeatureInput& ref) {
    if (FEAT_ask_form_subtype(*f) != 1) return REDEF_ERR_no_thru_subtype;
    redef_set_own_inputs(f, {f->inputs[0], ref});
    return 0;
}

int HOLE_remove_thru_face(FEAT_record* f) {
    if (FEAT_ask_form_subtype(*f) != 2) return REDEF_ERR_no_thru_subtype;
    redef_set_own_inputs(f, {f->inputs[0]});
    return 0;
}

int SLOT_add_thru_faces(FEAT_record* f, const FeatureInput refs[2]) {
    if (FEAT_ask_form_subtype(*f) != 1) return REDEF_ERR_no_thru_subtype;
    redef_set_own_inputs(f, {f->inputs[0], refs[0], refs[1]});
    return 0;
}

int SLOT_remove_thru_faces(FEAT_record* f) {
    if (FEAT_ask_form_subtype(*f) != 3) return REDEF_ERR_no_thru_subtype;
    redef_set_own_inputs(f, {f->inputs[0]});
    return 0;
}

int MODL__reattach_thru_faces(FEAT_record* f, int count, const FeatureInput* refs, bool) {
    if (SWEEP_is_a_sweep_frec(*f)) {
        std::vector<FeatureInput> all = f->inputs;
        int k = 0;
        for (FeatureInput& in : all)
            if (in.kind == TRX::feature_input_face && k < count) in = refs[k++];
        FEAT_set_inputs(f, all);
        return 0;
    }
    std::vector<FeatureInput> own(f->inputs.begin(), f->inputs.begin() + redef_own(*f));
    for (int i = 0; i < count && static_cast<size_t>(i + 1) < own.size(); ++i) own[i + 1] = refs[i];
    redef_set_own_inputs(f, own);
    return 0;
}

int MODL__reattach_target_face(FEAT_record* f, const FeatureInput& ref, const double*, int, bool) {
    const auto* d = dynamic_cast<const FEAT_form_data*>(f->data.get());
    if (!d || f->inputs.empty()) return FEAT_ERR_no_object;
    double p_old[3], n_old[3], p[3], n[3];
    if (!redef_plane(f->inputs[0], p_old, n_old) || !redef_plane(ref, p, n)) return FORMF_ERR_not_planar;
    auto data = std::make_shared<FEAT_form_data>(*d);
    // The direction keeps its sense against the outward normal; the
    // location goes to the foot of its perpendicular on the new plane.
    const double sense = redef_dot(d->dir, n_old) < 0 ? -1 : 1;
    for (int i = 0; i < 3; ++i) data->dir[i] = sense * n[i];
    const double v[3] = {d->loc[0] - p[0], d->loc[1] - p[1], d->loc[2] - p[2]};
    const double k = redef_dot(v, n);
    for (int i = 0; i < 3; ++i) data->loc[i] = d->loc[i] - k * n[i];
    // X stays as near as it can: laid into the new plane.
    const double kx = redef_dot(data->xdir, n);
    for (int i = 0; i < 3; ++i) data->xdir[i] -= kx * n[i];
    if (!redef_unit(data->xdir)) {
        const double y[3] = {0, 1, 0}, x[3] = {1, 0, 0};
        const double* a = std::fabs(n[0]) < 0.9 ? x : y;
        const double ka = redef_dot(a, n);
        for (int i = 0; i < 3; ++i) data->xdir[i] = a[i] - ka * n[i];
        redef_unit(data->xdir);
    }
    std::vector<FeatureInput> own(f->inputs.begin(), f->inputs.begin() + redef_own(*f));
    own[0] = ref;
    redef_set_own_inputs(f, own);
    FEAT_set_feature_data(f, data);
    return 0;
}

void MODL__reattach_tool_face(FEAT_record* f, const FeatureInput& ref, bool) { redef_set_link_ref(f, 1, ref); }

void MODL__reattach_dir_ref(FEAT_record* f, const FeatureInput& ref, int horizontal, bool) {
    redef_set_link_ref(f, horizontal ? 2 : 3, ref);
}

void RPO_set_flip_x_dir_of_face(FEAT_record* f, bool flip) {
    TRX::LINK_FACE_PARMS* l = redef_link(*f);
    if (!l || l->flip_x == flip) return;
    OM_note_modify(l);
    l->flip_x = flip;
    UPDATE_log_object_to_update(f);
}

bool MODL__is_ref_good_for_att(const FeatureInput& ref) {
    double p[3], n[3];
    return redef_plane(ref, p, n);
}

bool MODL__is_linear_edge(const FeatureInput& ref) {
    double d[3];
    bool straight = false;
    return redef_direction(ref, d, &straight) && straight;
}

int RPO_calculate_ref_dir(const FEAT_record&, const FeatureInput& face, bool flag, const FeatureInput& ref,
                          double dir[3]) {
    double p[3], n[3], d[3];
    bool straight = false;
    if (!redef_plane(face, p, n) || !redef_direction(ref, d, &straight) || !straight) return REDEF_ERR_wrong_kind;
    const double k = redef_dot(d, n);
    for (int i = 0; i < 3; ++i) d[i] -= k * n[i];
    if (!redef_unit(d)) return REDEF_ERR_wrong_kind;
    for (int i = 0; i < 3; ++i) dir[i] = flag ? -d[i] : d[i];
    return 0;
}

bool FEAT_is_offset_or_hollow(const FEAT_record& f) {
    return redef_is_parms(f, "OFFSET_PARMS") || redef_is_parms(f, "HOLLOW_PARMS");
}

bool UDF_is_a_trim_udf_meta(const FEAT_record& f) { return f.type == "UDF_TRIM"; }

bool UDF_is_fref_from_udf(const FEAT_record& f, const FeatureInput& ref) {
    return ref.kind == TRX::feature_input_face && redef_maker(f.OwningPart(), ref) == &f;
}

void MODL__redef_replace_faces(FEAT_record* f, int count, const tag_t* faces, bool) {
    std::vector<FeatureInput> all;
    for (const FeatureInput& in : f->inputs)
        if (in.kind != TRX::feature_input_face) all.push_back(in);
    for (int i = 0; i < count; ++i) all.push_back(FEAT_input_of_object(faces[i]));
    FEAT_set_inputs(f, all);
}

void MODL__reattach_trim_faces(FEAT_record* f, int count, const FeatureInput* refs, bool) {
    std::vector<FeatureInput> all;
    for (const FeatureInput& in : f->inputs)
        if (in.kind != TRX::feature_input_face) all.push_back(in);
    all.insert(all.end(), refs, refs + count);
    FEAT_set_inputs(f, all);
}

std::vector<FeatureInput> FEAT_ask_face_refs(const FEAT_record& f) { return redef_face_inputs(f); }

bool SWEEP_is_a_sweep_frec(const FEAT_record& f) { return dynamic_cast<const FEAT_sweep_data*>(f.data.get()); }

std::vector<FeatureInput> SWEEP_ask_trimmed_frefs(const FEAT_record& f) {
    std::vector<FeatureInput> out;
    for (const FeatureInput& in : f.inputs)
        if (in.kind == TRX::feature_input_face) out.push_back(in);
    return out;
}

tag_t SKET_ask_asso_sket_frec(const FEAT_record& f) {
    for (const FeatureInput& in : f.inputs) {
        if (in.kind != TRX::feature_input_curve) continue;
        for (tag_t t : OM_ask_part_objects(f.OwningPart()))
            if (auto* s = OM_cast<TRX::SKETCH_new_sketch>(TAG_ask_pointer_of_tag(t)))
                if (std::find(s->members.begin(), s->members.end(), in.object) != s->members.end())
                    if (tag_t feature = SKET_ask_feature(t)) return feature;
    }
    return 0;
}

bool HOST_TEST_set_feature_body(uint32_t feature, uint32_t body) {
    FEAT_record* f = CM_ask_object_of_eid(feature);
    if (!f || !FEAT__body_of(body)) return false;
    OM_note_modify(f);
    f->body = body;
    if (f->sign == 0) f->sign = 1;  // it combines with the body, it does not make it
    return true;
}

// --- Replacement ------------------------------------------------------------------------

bool DATUM_is_frec_a_daxis(const FEAT_record& f) {
    return OM_cast<TRX::DatumAxis>(TAG_ask_pointer_of_tag(DATUM_ask_datum_of_frec(f))) != nullptr;
}

bool FREC_is_replaceable(const FEAT_record& f) { return FEAT_find_kind(f.type) != nullptr && f.data != nullptr; }

bool FREC_is_valid_replacement(const FEAT_record& replacement, const FEAT_record& old) {
    if (&replacement == &old || replacement.OwningPart() != old.OwningPart() || !FREC_is_replaceable(replacement))
        return false;
    for (tag_t p : FEAT_ask_parents(replacement))
        if (p == old.Tag()) return false;
    return true;
}

tag_t BREF_ask_top_bref_of_frec(const FEAT_record& f) { return f.body; }

std::vector<FEAT_record*> MODL_REDEF_add_codep_frecs(FEAT_record* f) { return {f}; }

namespace {
bool redef_in(const std::vector<FEAT_record*>& list, const FEAT_record* f) {
    return std::find(list.begin(), list.end(), f) != list.end();
}
bool redef_made_by(const std::vector<FEAT_record*>& old, tag_t part, const FeatureInput& in) {
    if (in.kind == TRX::feature_input_face || in.kind == TRX::feature_input_edge ||
        in.kind == TRX::feature_input_datum)
        return redef_in(old, redef_maker(part, in));
    if (in.kind == TRX::feature_input_feature) return redef_in(old, CM_ask_object_of_eid(in.object));
    for (FEAT_record* f : old)
        if (f->sign == 0 && f->body == in.object) return true;
    return false;
}
}  // namespace

std::vector<FEAT_record*> MODL_REDEF_ask_children_to_reparent(const std::vector<FEAT_record*>& old,
                                                              const std::vector<FEAT_record*>& replacements) {
    std::vector<FEAT_record*> out;
    if (old.empty()) return out;
    for (FEAT_record* g : FEAT_ask_features(old.front()->OwningPart())) {
        if (redef_in(old, g) || redef_in(replacements, g)) continue;
        for (tag_t p : FEAT_ask_parents(*g))
            if (redef_in(old, CM_ask_object_of_eid(p))) {
                out.push_back(g);
                break;
            }
    }
    return out;
}

std::vector<tag_t> MODL_REDEF_ask_ext_parents_of_frec(const std::vector<FEAT_record*>& old,
                                                      const std::vector<FEAT_record*>& children) {
    std::vector<tag_t> out;
    auto add = [&](tag_t t) {
        if (t && std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
    };
    for (FEAT_record* c : children) {
        const tag_t part = c->OwningPart();
        if (c->sign != 0)
            for (FEAT_record* f : old)
                if (f->sign == 0 && f->body == c->body) add(c->body);
        for (const FeatureInput& in : c->inputs)
            if (in.kind != TRX::feature_input_expression && redef_made_by(old, part, in))
                add(in.kind == TRX::feature_input_feature ? in.object : FEAT_object_of_input(in));
    }
    return out;
}

std::vector<tag_t> FEATURE_MAPPING_get_labeling_mapping_entities(const std::vector<FEAT_record*>&,
                                                                 const std::vector<FEAT_record*>&) {
    return {};
}

int MODL_REDEF_replace_frecs(const std::vector<FEAT_record*>& old, const std::vector<FEAT_record*>& replacements,
                             const std::vector<FEAT_record*>& children, const std::vector<std::pair<tag_t, tag_t>>& map,
                             int mode, std::vector<FEAT_record*>* failed) {
    if (old.empty() || replacements.empty()) return FEAT_ERR_no_object;
    auto lookup = [&](tag_t t) -> tag_t {
        for (const auto& [key, value] : map)
            if (key == t) return value;
        return 0;
    };
    // The replacements take the old features' place in the history.
    std::vector<FEAT_record*> moving;
    for (FEAT_record* r : replacements)
        if (r->time_stamp > old.front()->time_stamp) moving.push_back(r);
    if (!moving.empty()) {
        int error = 0;
        reorder_feature(old.front(), moving, 1, 0, &error, true);
        if (error) return error;
    }
    // The children follow the map: their target body and their inputs.
    for (FEAT_record* c : children) {
        if (c->sign != 0)
            if (const tag_t to = lookup(c->body); to && FEAT__body_of(to)) {
                OM_note_modify(c);
                c->body = to;
            }
        std::vector<FeatureInput> inputs = c->inputs;
        for (FeatureInput& in : inputs) {
            const tag_t now = in.kind == TRX::feature_input_feature ? in.object
                              : (in.kind == TRX::feature_input_face || in.kind == TRX::feature_input_edge ||
                                 in.kind == TRX::feature_input_datum)
                                  ? FEAT_object_of_input(in)
                                  : in.object;
            const tag_t to = lookup(now);
            if (!to) continue;
            const int kind = in.kind;
            if (kind == TRX::feature_input_tool_body || kind == TRX::feature_input_kept_body)
                in.object = to;
            else
                in = FEAT_input_of_object(to);
        }
        FEAT_set_inputs(c, inputs);
    }
    std::vector<tag_t> part{old.front()->OwningPart()};
    if (mode == 1) {
        std::vector<tag_t> tags;
        for (FEAT_record* f : old) tags.push_back(f->Tag());
        int error = 0;
        ui_delete_feature(tags, &error);
        if (error) return error;
    } else {
        for (FEAT_record* f : old) {
            OM_note_modify(f);
            f->suppressed = true;
        }
        FEAT__note_changed(part[0]);
    }
    FEAT_update_all();
    *failed = FEAT_ask_update_failures(part[0]);
    return 0;
}
