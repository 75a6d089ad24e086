// The older sheet-metal application (smd.h): bend records, the formable
// features, the process navigator's forming state and the preferences.
#include "host/smd/smd.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/exp/parser.h"
#include "host/feat/datum.h"
#include "host/feat/feat_internal.h"
#include "host/feat/form.h"
#include "host/kernel/curves.h"
#include "host/log.h"
#include "host/part/part.h"
#include "host/reset.h"
#include "host/sbsm/sbsm.h"
#include "host/sm/sm.h"
#include "host/smd/smd_kinds.h"
#include "host/topo/topo.h"
#include "host/update/update.h"

namespace {

constexpr double kSmdPi = 3.14159265358979323846;
constexpr double kSmdTol = 1e-6;

void smd_copy_text(char* to, const std::string& from) {
    const size_t n = std::min(from.size(), size_t(SMD_TEXT_SIZE - 1));
    std::memcpy(to, from.data(), n);
    to[n] = '\0';
}

std::string smd_text(const char* text) { return std::string(text, strnlen(text, SMD_TEXT_SIZE - 1)); }

double smd_dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

struct SmdEntity {
    KN::Body body;
    KN::Topology topology;
    int index = -1;
    tag_t body_tag = 0;
};
bool smd_face(tag_t face, SmdEntity* out) {
    TOPO_entity e;
    if (!TOPO_ask_face(face, &e)) return false;
    out->body_tag = e.body;
    out->body = FEAT_ask_body_shape(e.body);
    out->topology = e.topology;
    out->index = e.index;
    return true;
}
bool smd_edge(tag_t edge, SmdEntity* out) {
    TOPO_entity e;
    if (!TOPO_ask_edge(edge, &e)) return false;
    out->body_tag = e.body;
    out->body = FEAT_ask_body_shape(e.body);
    out->topology = e.topology;
    out->index = e.index;
    return true;
}

FEAT_record* smd_bend_feature(FEAT_record* frec) {
    if (!SMD_ask_bend_data(frec) || frec->type != SMD_bend_type) ERROR_raise("smd", __LINE__, SMD_ERR_not_a, "not a formable feature");
    return frec;
}

// Gives a feature a copy of its bend data changed by `change`.
template <class Change>
void smd_change_data(FEAT_record* f, Change&& change) {
    auto d = SMD_ask_bend_data(f)->Copy();
    change(*d);
    FEAT_set_feature_data(f, d);
    UPDATE_log_object_to_update(f);
}

// The feature data and inputs of a record.
std::shared_ptr<SMD_bend_data> smd_data_of(const SMBEND_data_s& r, int smd_kind) {
    auto d = std::make_shared<SMD_bend_data>();
    d->smd_kind = smd_kind;
    d->variant = r.kind;
    d->angle_option = r.angle_option;
    d->radius_option = r.radius_option;
    d->bend_type = r.bend_type;
    d->bend_flag = r.bend_flag;
    d->side = r.side;
    d->thickness = r.thickness;
    d->real_1 = r.real_1;
    d->real_2 = r.real_2;
    d->formula = smd_text(r.baf);
    d->factor = r.p_factor;
    return d;
}

// The object a bend's first input names: the face or edge object of its
// persistent name in its body, whether the name is in the body now or not
// (a bend splits the face it stands on, and a part read from its file has
// new face objects: the name is what lasts); any other input its object.
tag_t smd_input_object(const TRX::FeatureInput& in) {
    if (in.kind != TRX::feature_input_face && in.kind != TRX::feature_input_edge) return in.object;
    if (const tag_t live = FEAT_object_of_input(in)) return live;
    if (!OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(in.object))) return 0;
    return in.kind == TRX::feature_input_face ? TOPO_ask_face_of_name(in.object, in.entity)
                                              : TOPO_ask_edge_of_name(in.object, in.entity);
}

std::vector<TRX::FeatureInput> smd_inputs_of(const SMBEND_data_s& r, const FEAT_record* old) {
    const tag_t object = r.kind == 1 ? r.face_ref : r.kind == 2 ? r.cyl_face_ref : r.edge_ref;
    if (!object) ERROR_raise("smd", __LINE__, SMD_ERR_no_entity, "the bend has no face or edge");
    std::vector<TRX::FeatureInput> inputs;
    if (old && !old->inputs.empty() && smd_input_object(old->inputs[0]) == object)
        inputs.push_back(old->inputs[0]);  // the face it stands on, kept whether there now or not
    else
        inputs.push_back(FEAT_input_of_object(object));
    if (r.kind == 1) {
        if (!r.bend_line) ERROR_raise("smd", __LINE__, SMD_ERR_no_tag, "the bend has no line");
        TRX::FeatureInput line;
        line.kind = TRX::feature_input_curve;
        line.object = r.bend_line;
        inputs.push_back(line);
    }
    return inputs;
}

std::vector<TRX::UString> smd_sizes_of(const SMBEND_data_s& r) {
    std::string angle = smd_text(r.angle), radius = smd_text(r.radius);
    if (angle.empty()) angle = "0";
    if (radius.empty()) radius = "0";
    return {TRX::UString::FromUtf8(angle.c_str()), TRX::UString::FromUtf8(radius.c_str())};
}

int smd_create(const SMBEND_data_s& r, int smd_kind, FEAT_record** frec) {
    const std::vector<TRX::FeatureInput> inputs = smd_inputs_of(r, nullptr);
    const tag_t body = TOPO_ask_body_of(r.kind == 1 ? r.face_ref : r.kind == 2 ? r.cyl_face_ref : r.edge_ref);
    if (!body) ERROR_raise("smd", __LINE__, SMD_ERR_no_entity, "the face or edge has no body");
    return FEAT_create_tool_feature(SMD_bend_type, 1, body, smd_data_of(r, smd_kind), smd_sizes_of(r), inputs, frec);
}

}  // namespace

// --- Kinds and geometry -----------------------------------------------------------

bool SMD_face_plane(const KN::Topology& t, int face, double point[3], double normal[3]) {
    const KN::SurfaceData s = KN::face_surface(t, face);
    if (s.kind != KN::surface_plane) return false;
    for (int k = 0; k < 3; ++k) {
        point[k] = s.point[k];
        normal[k] = s.forward ? s.direction[k] : -s.direction[k];
    }
    return true;
}

bool SMD_line_edge(const KN::Topology& t, int edge, double p0[3], double p1[3]) {
    const KN::Curve c = KN::edge_curve(t, edge);
    if (c.IsNull() || KN::ask_kind(c) != KN::curve_line) return false;
    const std::vector<int> v = KN::edge_vertices(t, edge);
    if (v.size() != 2) return false;
    KN::vertex_point(t, v[0], p0);
    KN::vertex_point(t, v[1], p1);
    return true;
}

const SMD_bend_data* SMD_ask_bend_data(const FEAT_record* f) {
    if (!f || (f->type != SMD_bend_type && f->type != "FLANGE" && f->type != "INSET_FLANGE" &&
               f->type != "GENERAL_FLANGE"))
        return nullptr;
    return dynamic_cast<const SMD_bend_data*>(f->data.get());
}

bool SMD_corner_of_edge(const KN::Body& body, const KN::Topology& t, int edge, SMD_corner* out) {
    double p0[3], p1[3];
    if (edge < 0 || edge >= KN::edge_count(t) || !SMD_line_edge(t, edge, p0, p1)) return false;
    const std::vector<int> faces = KN::edge_faces(t, edge);
    double fp[2][3], n[2][3];
    if (faces.size() != 2 || !SMD_face_plane(t, faces[0], fp[0], n[0]) || !SMD_face_plane(t, faces[1], fp[1], n[1])) return false;
    double d[3], mid[3];
    for (int k = 0; k < 3; ++k) {
        d[k] = p1[k] - p0[k];
        mid[k] = (p0[k] + p1[k]) / 2;
    }
    const double len = std::sqrt(smd_dot(d, d));
    if (len < kSmdTol) return false;
    for (double& v : d) v /= len;
    const double cosine = std::max(-1.0, std::min(1.0, smd_dot(n[0], n[1])));
    if (std::fabs(cosine) > 1 - 1e-9) return false;  // not a corner
    // The nearest parallel straight edge between two planar faces.
    int best = -1;
    double best_distance = 0;
    for (int e = 0; e < KN::edge_count(t); ++e) {
        double q0[3], q1[3];
        if (e == edge || !SMD_line_edge(t, e, q0, q1)) continue;
        double qd[3], qm[3], off[3];
        for (int k = 0; k < 3; ++k) {
            qd[k] = q1[k] - q0[k];
            qm[k] = (q0[k] + q1[k]) / 2;
            off[k] = qm[k] - mid[k];
        }
        const double ql = std::sqrt(smd_dot(qd, qd));
        if (ql < kSmdTol) continue;
        if (std::fabs(std::fabs(smd_dot(qd, d)) / ql - 1) > 1e-9) continue;
        const double along = smd_dot(off, d);
        double across[3];
        for (int k = 0; k < 3; ++k) across[k] = off[k] - along * d[k];
        const double distance = std::sqrt(smd_dot(across, across));
        if (distance < kSmdTol) continue;
        // The other side of the corner lies against the faces' normals (an
        // outer edge) or along them (an inner one), never beside a face.
        if (std::fabs(smd_dot(across, n[0])) < kSmdTol || std::fabs(smd_dot(across, n[1])) < kSmdTol) continue;
        if ((smd_dot(across, n[0]) < 0) != (smd_dot(across, n[1]) < 0)) continue;
        if (best < 0 || distance < best_distance) {
            best = e;
            best_distance = distance;
        }
    }
    if (best < 0) return false;
    double q0[3], q1[3], off[3];
    SMD_line_edge(t, best, q0, q1);
    for (int k = 0; k < 3; ++k) off[k] = (q0[k] + q1[k]) / 2 - mid[k];
    out->edge = edge;
    out->partner = best;
    out->outer = smd_dot(off, n[0]) < 0;
    out->thickness = std::fabs(smd_dot(off, n[0]));
    out->angle = std::acos(cosine) * 180 / kSmdPi;
    (void)body;
    return out->thickness > kSmdTol;
}

// --- Bends ------------------------------------------------------------------------

void SMBEND_init_smbend(SMBEND_data_s* data) { *data = SMBEND_data_s(); }

int SMBEND_create_smbend(SMBEND_data_s* data, FEAT_record** frec) {
    *frec = nullptr;
    if (!data) return SMD_ERR_bad;
    return ERROR_code_of([&] { return smd_create(*data, smd_kind_bend, frec); });
}

int SMBEND_edit_smbend(SMBEND_data_s* data, FEAT_record* frec) {
    if (!data || !frec) return SMD_ERR_bad;
    return ERROR_code_of([&] {
        smd_bend_feature(frec);
        const SMD_bend_data* old = SMD_ask_bend_data(frec);
        std::vector<TRX::FeatureInput> inputs = smd_inputs_of(*data, frec);
        auto d = smd_data_of(*data, old->smd_kind);
        d->state = old->state;
        SBSM_set_sizes(frec, smd_sizes_of(*data));
        FEAT_set_inputs(frec, inputs);
        FEAT_set_feature_data(frec, d);
        UPDATE_log_object_to_update(frec);
        return 0;
    });
}

int SMBEND__get_frec_parms(FEAT_record* frec, SMBEND_data_s* data) {
    if (!data) return SMD_ERR_bad;
    return ERROR_code_of([&] {
        const SMD_bend_data* d = SMD_ask_bend_data(smd_bend_feature(frec));
        data->kind = d->variant;
        data->frec = frec;
        for (int i = 0; i < 2; ++i) {
            const double v = frec->sizes.size() > size_t(i) ? EXP::ask_value(frec->sizes[i]) : 0;
            smd_copy_text(i == 0 ? data->angle : data->radius, EXP_format_value(v));
        }
        smd_copy_text(data->baf, d->formula);
        data->angle_option = d->angle_option;
        data->radius_option = d->radius_option;
        data->bend_type = d->bend_type;
        data->bend_flag = d->bend_flag;
        data->side = d->side;
        data->thickness = d->thickness;
        data->real_1 = d->real_1;
        data->real_2 = d->real_2;
        data->p_factor = d->factor;
        const tag_t object = frec->inputs.empty() ? 0 : smd_input_object(frec->inputs[0]);
        data->face_ref = data->cyl_face_ref = data->edge_ref = data->bend_line = 0;
        if (d->variant == 1) {
            data->face_ref = object;
            if (frec->inputs.size() > 1) data->bend_line = frec->inputs[1].object;
        } else if (d->variant == 2) {
            data->cyl_face_ref = object;
        } else {
            data->edge_ref = object;
        }
        return 0;
    });
}

void SMBEND_free_smbend(SMBEND_data_s* data) {
    if (data) data->frec = nullptr;
}

bool SMBEND_is_a_smbend_frec(const FEAT_record* frec) {
    const SMD_bend_data* d = SMD_ask_bend_data(frec);
    return d && d->smd_kind == smd_kind_bend;
}

void SMBEND_get_corner_parameters(tag_t edge, bool, bool* ok, double* thickness, double* angle, tag_t* eref) {
    *ok = false;
    *thickness = *angle = 0;
    *eref = EREF_ask_eref_of_edge(edge);
    SmdEntity e;
    if (!smd_edge(edge, &e)) return;
    SMD_corner c;
    if (!SMD_corner_of_edge(e.body, e.topology, e.index, &c)) return;
    *ok = true;
    *thickness = c.thickness;
    *angle = c.angle;
}

void SMBEND_calc_cyl_dir_vecs(tag_t fref, int, int which, double vector[3], double point[3]) {
    SmdEntity f;
    if (!smd_face(fref, &f) || KN::face_surface(f.topology, f.index).kind != KN::surface_cylinder)
        ERROR_raise("smd", __LINE__, SMD_ERR_no_entity, "the face is no cylinder");
    const KN::SurfaceData s = KN::face_surface(f.topology, f.index);
    int seen = 0;
    for (int e : KN::face_edges(f.topology, f.index)) {
        double p0[3], p1[3];
        if (!SMD_line_edge(f.topology, e, p0, p1)) continue;
        if (seen++ != which) continue;
        int other = -1;
        for (int g : KN::edge_faces(f.topology, e))
            if (g != f.index) other = g;
        double pp[3], pn[3];
        if (other < 0 || !SMD_face_plane(f.topology, other, pp, pn)) break;
        double area = 0, centre[3];
        KN::face_area_centre(f.topology, other, &area, centre);
        double v[3];
        for (int k = 0; k < 3; ++k) {
            point[k] = (p0[k] + p1[k]) / 2;
            v[k] = centre[k] - point[k];
        }
        const double along = smd_dot(v, s.direction);
        for (int k = 0; k < 3; ++k) v[k] -= along * s.direction[k];
        const double len = std::sqrt(smd_dot(v, v));
        if (len < kSmdTol) break;
        for (int k = 0; k < 3; ++k) vector[k] = v[k] / len;
        return;
    }
    ERROR_raise("smd", __LINE__, SMD_ERR_no_entity, "the cylinder has no planar face at its edge %d", which);
}

int SMBEND_ask_baf(const FEAT_record* frec, std::string* formula) {
    const SMD_bend_data* d = SMD_ask_bend_data(frec);
    if (!d || !formula) return SMD_ERR_bad;
    *formula = d->formula;
    return 0;
}

int SMBEND_set_baf(FEAT_record* frec, const SMBEND_data_s& data) {
    if (!SMD_ask_bend_data(frec)) return SMD_ERR_bad;
    return ERROR_code_of([&] {
        smd_change_data(frec, [&](SMD_bend_data& d) { d.formula = smd_text(data.baf); });
        return 0;
    });
}

double SMBEND_ask_p_factor(const FEAT_record* frec) {
    const SMD_bend_data* d = SMD_ask_bend_data(frec);
    return d ? d->factor : 0;
}

// --- Stand-ins ------------------------------------------------------------------------

double FLANGE_ask_proc_factor(const FEAT_record* frec) { return SMBEND_ask_p_factor(frec); }
int FLANGE_ask_baf(const FEAT_record* frec, std::string* formula) { return SMBEND_ask_baf(frec, formula); }
int GENFLG_ask_baf(const FEAT_record* frec, std::string* formula) { return SMBEND_ask_baf(frec, formula); }
int SMBRIDGE_ask_baf(const FEAT_record* frec, std::string* formula) { return SMBEND_ask_baf(frec, formula); }
int FLANGE_set_baf(FEAT_record* frec, const std::string& formula) {
    SMBEND_data_s r;
    smd_copy_text(r.baf, formula);
    return SMBEND_set_baf(frec, r);
}
int GENFLG_set_baf(FEAT_record* frec, const std::string& formula) { return FLANGE_set_baf(frec, formula); }
int SMBRIDGE_set_baf(FEAT_record* frec, const std::string& formula) { return FLANGE_set_baf(frec, formula); }
int GENFLG_ask_state(const FEAT_record* frec) {
    const SMD_bend_data* d = SMD_ask_bend_data(frec);
    return d ? d->state : 0;
}
int SMBRIDGE_ask_state(const FEAT_record* frec) { return GENFLG_ask_state(frec); }

int SMD_create_formable_stand_in(int kind, tag_t face, tag_t line, double angle, double radius,
                                 const std::string& formula, double factor, FEAT_record** frec) {
    *frec = nullptr;
    if (kind != 10) return SMD_ERR_bad;  // flanges and general flanges (0 to 2) are the flange service's
    SMBEND_data_s r;
    r.kind = 1;
    r.operation = 1;
    r.face_ref = FREF_ask_fref_of_face(face);
    r.bend_line = line;
    smd_copy_text(r.angle, EXP_format_value(angle));
    smd_copy_text(r.radius, EXP_format_value(radius));
    smd_copy_text(r.baf, formula);
    r.p_factor = factor;
    return ERROR_code_of([&] { return smd_create(r, kind, frec); });
}

// --- Utilities --------------------------------------------------------------------------

int SMDUTL_ask_smd_feature_type(const FEAT_record* frec) {
    const SMD_bend_data* d = SMD_ask_bend_data(frec);
    return d ? d->smd_kind : smd_kind_none;
}

int SMDUTL_ask_def_use_bat(tag_t part) { return SMD_ask_preferences(part).use_bat ? 1 : 0; }

std::vector<FEAT_record*> SMDUTL_ask_formable_features(tag_t body) {
    std::vector<FEAT_record*> out;
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(body);
    if (!o) return out;
    for (FEAT_record* f : FEAT_ask_features(o->OwningPart()))
        if (SMD_ask_bend_data(f) && f->body == body) out.push_back(f);
    return out;
}

double SMDUTL_is_feature_formable(const FEAT_record* frec) { return SMBEND_ask_p_factor(frec); }

int PIPNAV_set_state(FEAT_record* frec, double value, int state, int exec, bool* changed) {
    if (changed) *changed = false;
    const SMD_bend_data* d = SMD_ask_bend_data(frec);
    if (!d || exec < 1 || exec > 3) return SMD_ERR_bad;
    double factor = d->factor;
    int new_state = d->state;
    if (exec == 1) {
        factor = 0;
        new_state = 0;
    } else if (exec == 2) {
        factor = 1;
        new_state = 1;
    } else {
        factor = d->smd_kind == smd_kind_flange || d->smd_kind == smd_kind_flange_2 ? value / 90.0 : value;
        if (!std::isfinite(factor) || factor < 0 || factor > 1) return SMD_ERR_bad;
        new_state = factor == 1.0 ? 1 : factor == 0.0 ? 0 : 2;
    }
    (void)state;
    if (factor == d->factor && new_state == d->state) return 0;
    return ERROR_code_of([&] {
        smd_change_data(frec, [&](SMD_bend_data& nd) {
            nd.factor = factor;
            nd.state = new_state;
        });
        UPDATE_do_update();
        if (changed) *changed = true;
        return 0;
    });
}

// --- References, expressions, geometry ----------------------------------------------

int es7010_occ(tag_t object) {
    TOPO_entity e;
    if (!object || !(TOPO_ask_face(object, &e) || TOPO_ask_edge(object, &e))) return 0;
    return TOPO_ask_kernel_tag(object);
}

tag_t EREF_ask_eref_of_edge(tag_t edge) {
    TOPO_entity e;
    return TOPO_ask_edge(edge, &e) ? edge : 0;
}
tag_t FREF_ask_qv_eid_of_fref(tag_t fref) { return fref; }
tag_t EREF_ask_qv_eid_of_eref(tag_t eref) { return eref; }

int SMDF_infer_max_thickness(tag_t fref, tag_t* opposite, int, double* thickness, bool* uniform) {
    *opposite = 0;
    *thickness = 0;
    *uniform = false;
    SmdEntity f;
    if (!smd_face(fref, &f)) return SMD_ERR_no_entity;
    const KN::SurfaceData s = KN::face_surface(f.topology, f.index);
    const TOPO_body& tb = TOPO_ask_body(f.body_tag);
    int best = -1;
    double best_t = 0;
    for (int g = 0; g < KN::face_count(f.topology); ++g) {
        if (g == f.index) continue;
        const KN::SurfaceData o = KN::face_surface(f.topology, g);
        double t = 0;
        if (s.kind == KN::surface_plane && o.kind == KN::surface_plane) {
            const double sn = s.forward ? 1 : -1, on = o.forward ? 1 : -1;
            if (smd_dot(s.direction, o.direction) * sn * on > -1 + 1e-9) continue;  // not facing away
            double off[3];
            for (int k = 0; k < 3; ++k) off[k] = o.point[k] - s.point[k];
            t = std::fabs(smd_dot(off, s.direction));
            if (smd_dot(off, s.direction) * sn > 0) continue;  // in front of the face
        } else if (s.kind == KN::surface_cylinder && o.kind == KN::surface_cylinder) {
            if (std::fabs(std::fabs(smd_dot(s.direction, o.direction)) - 1) > 1e-9) continue;
            double off[3];
            for (int k = 0; k < 3; ++k) off[k] = o.point[k] - s.point[k];
            const double along = smd_dot(off, s.direction);
            double across = 0;
            for (int k = 0; k < 3; ++k) across += (off[k] - along * s.direction[k]) * (off[k] - along * s.direction[k]);
            if (std::sqrt(across) > kSmdTol) continue;  // not coaxial
            t = std::fabs(o.r1 - s.r1);
        } else {
            continue;
        }
        if (t < kSmdTol) continue;
        if (best < 0 || t < best_t) {
            best = g;
            best_t = t;
        }
    }
    if (best < 0) return SMD_ERR_no_entity;
    *opposite = best < int(tb.faces.size()) ? tb.faces[best] : 0;
    *thickness = best_t;
    *uniform = true;
    return 0;
}

int EXP_ask_value_of_exp_str(tag_t part, const TRX::UString& text, double* value) {
    *value = 0;
    if (!part) return SMD_ERR_bad;
    return ERROR_code_of([&] {
        const std::string s = text.ToUtf8();
        if (s.find_first_not_of(" \t") == std::string::npos)
            ERROR_raise("smd", __LINE__, SMD_ERR_bad, "an empty expression");
        const double v = EXP::evaluate(part, s);
        if (!std::isfinite(v)) ERROR_raise("smd", __LINE__, SMD_ERR_bad, "the expression is not finite");
        *value = v;
        return 0;
    });
}

std::string EXP_format_value(double value) {
    if (value == 0) value = 0;  // no "-0"
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

bool EXP_is_valid_syntax(tag_t, const TRX::UString& text) {
    const std::string s = text.ToUtf8();
    if (s.find_first_not_of(" \t") == std::string::npos) return false;
    try {
        EXP::parse(s);  // names the part does not know are allowed here
        return true;
    } catch (const TRX::Error::Exception&) {
        return false;
    }
}

std::string SMDFLAT_bend_formula(tag_t part, tag_t body, const KN::Bend& bend, const std::string& fallback) {
    for (FEAT_record* f : FEAT_ask_features(part)) {
        const SMD_bend_data* d = SMD_ask_bend_data(f);
        if (!d || d->variant != 1 || (body && f->body != body)) continue;
        // The bend whose region the feature made: its inner face is named
        // by the feature's prefix.
        const TRX::SolidBody* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(f->body));
        if (!b || bend.inner_face >= int(b->names.faces.size())) continue;
        if (b->names.faces[bend.inner_face].rfind(FEAT_name_prefix(*f) + ":", 0) != 0) continue;
        return d->formula.empty() ? SMD_ask_preferences(part).baf : d->formula;
    }
    return fallback;
}

double SMDFLAT_bend_value(tag_t part, const std::string& formula, const KN::Bend& bend, double thickness) {
    if (formula.empty()) return bend.angle * kSmdPi / 180 * (bend.inner_radius + 0.33 * thickness);
    return EXP::evaluate(part, formula, {{"Radius", bend.inner_radius}, {"Thickness", thickness}, {"Angle", bend.angle}});
}

KN::BendAllowance SMDFLAT_bend_allowance(tag_t part) {
    return [part](const KN::Bend& bend, double thickness) {
        return SMDFLAT_bend_value(part, SMDFLAT_bend_formula(part, 0, bend, ""), bend, thickness);
    };
}

void SM_ask_statistics(SM_statistics_s* stats) { SM_ask_usage(&stats->blocks, &stats->bytes); }

void SMDF_debug_check_memory(const char* name, const SM_statistics_s& before) {
    SM_statistics_s now;
    SM_ask_statistics(&now);
    if (now.blocks != before.blocks)
        HOST_log_printf("%s: memory changed by %ld blocks\n", name ? name : "", now.blocks - before.blocks);
}

// --- Test controls ------------------------------------------------------------------

unsigned HOST_TEST_make_formable_feature(int kind, unsigned face, unsigned line, double angle, double radius,
                                         const char* formula, double factor) {
    FEAT_record* f = nullptr;
    if (SMD_create_formable_stand_in(kind, face, line, angle, radius, formula ? formula : "", factor, &f) != 0) return 0;
    return CM_ask_eid_of_object(f);
}

void HOST_TEST_set_use_bend_table(unsigned part, int on) {
    SMD_preferences_s p = SMD_ask_preferences(part);
    p.use_bat = on != 0;
    SMD_set_preferences(part, p);
}
