// The older sheet-metal application's flat patterns (smd_flat.h).
#include "host/smd/smd_flat.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>

#include "host/attr/attr.h"
#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/group/group.h"
#include "host/kernel/curves.h"
#include "host/kernel/sheet_metal.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/reset.h"
#include "host/smd/smd.h"
#include "host/smd/smd_table.h"
#include "host/topo/topo.h"
#include "host/undo/under_mark.h"
#include "host/update/update.h"
#include "host/log.h"

namespace {

constexpr int kFlatLayout = 1653;  // values: location, option, kinds...; texts: baf, name, face names...; tags: faces
constexpr int kFlatAddCurves = 1654;
constexpr int kFlatCurve = 1655;   // texts: role, parent name; tags: curve
const char* const kBendLineKey = "smd_bend_line";
constexpr double kFlatTol = 1e-6;

int flat_updates = 0;
int flat_update_all_calls = 0;
bool flat_module = false;
void flat_reset() {
    flat_updates = 0;
    flat_update_all_calls = 0;
    flat_module = false;
}
int flat_update_changed(int mode);
tag_t flat_create(tag_t part, tag_t body, tag_t face, const char* name, int option, const MSFLAT_create_s& layout);
const HOST_reset_registration flat_registration{{"smd flat", HOST_RESET_service, nullptr, flat_reset}};

double flat_dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// A curve the flat pattern draws: its role (stable across rebuilds), the
// name of the formed face it came from, its geometry, and its kind.
struct FlatCurve {
    std::string role;
    std::string parent;
    std::string title;  // attribute title; "" for a bend line
    KN::Curve curve;
    bool line = false;
    double ends[6] = {};
    SMD_bend_line_data_s bend;
};

struct FlatSource {
    tag_t body = 0;
    int face = -1;  // stationary face index
};

FlatSource flat_source_of(tag_t face) {
    TOPO_entity e;
    if (!TOPO_ask_face(face, &e)) ERROR_raise("SMDFLAT", __LINE__, SMD_ERR_no_entity, "not a face of a body");
    return {e.body, e.index};
}

// A face a flat pattern keeps, found again in `body`: face objects live for
// the session only, so each is kept by its tag and by its persistent name.
// The tag while it answers a face of the body; else the face of the name
// as it stands now (itself, the first piece it was split into, or the face
// it was merged into); 0 when neither names a face of the body now.
tag_t flat_face_kept(tag_t body, tag_t face, const std::string& name) {
    if (!body || !TAG_ask_pointer_of_tag(body)) return 0;
    TOPO_entity e;
    if (face && TAG_ask_pointer_of_tag(face) && TOPO_ask_face(face, &e) && e.body == body) return face;
    if (name.empty()) return 0;
    return TOPO_ask_alive(TOPO_ask_face_of_name(body, name));
}

// The stationary face of a flat-pattern table's source record (tags: the
// body and the face; texts: the fingerprint, the face's name); raises
// SMD_ERR_no_entity when it names no face of the body now.
tag_t flat_source_face(const TBL_record_s& src) {
    const tag_t body = src.tags.empty() ? 0 : src.tags[0];
    const tag_t face = flat_face_kept(body, src.tags.size() > 1 ? src.tags[1] : 0, src.texts.size() > 1 ? src.texts[1] : "");
    if (!face) ERROR_raise("SMDFLAT", __LINE__, SMD_ERR_no_entity, "the flat pattern's stationary face is gone");
    return face;
}

// The formed face's persistent name.
std::string flat_face_name(tag_t body, int index) {
    const TOPO_body& b = TOPO_ask_body(body);
    return index >= 0 && size_t(index) < b.faces.size() ? TOPO_ask_name(b.faces[size_t(index)]) : std::string();
}

tag_t flat_face_of_name(tag_t body, const std::string& name) {
    if (!TAG_ask_pointer_of_tag(body)) return 0;
    for (tag_t f : TOPO_ask_body(body).faces)
        if (TOPO_ask_name(f) == name) return f;
    return 0;
}

void flat_add_line(std::vector<FlatCurve>* out, const std::string& role, const std::string& parent, const char* title,
                   const double a[3], const double b[3]) {
    FlatCurve c;
    c.role = role;
    c.parent = parent;
    c.title = title ? title : "";
    c.line = true;
    for (int k = 0; k < 3; ++k) {
        c.ends[k] = a[k];
        c.ends[3 + k] = b[k];
    }
    out->push_back(std::move(c));
}

// What a flat pattern of a body seen from one of its faces is built from:
// the body as it stands, the sheet's thickness behind the face, the
// body's bends and the formula each develops to, and their fingerprint
// (the body's kernel body, the part's default formula and the formula of
// each bend).  0, or the code of no sheet behind the face (no bends then).
struct FlatBends {
    KN::Body shape;
    double thickness = 0;
    std::vector<KN::Bend> bends;
    std::vector<std::string> formulas;
    std::string fingerprint;
};
int flat_bends_of(tag_t part, tag_t body, tag_t face, const std::string& baf, FlatBends* out) {
    out->shape = FEAT_ask_body_shape(body);
    tag_t opposite = 0;
    bool uniform = false;
    const int rc = SMDF_infer_max_thickness(face, &opposite, 0, &out->thickness, &uniform);
    if (rc == 0) {
        out->bends = KN::body_bends(out->shape, out->thickness);
        for (const KN::Bend& b : out->bends) out->formulas.push_back(SMDFLAT_bend_formula(part, body, b, baf));
    }
    out->fingerprint = std::to_string(out->shape.Id()) + "|" + baf;
    for (const std::string& f : out->formulas) out->fingerprint += "|" + f;
    return rc;
}

// The curves of a flat pattern of `src` as the body stands, and the
// fingerprint of what they were built from.
std::vector<FlatCurve> flat_compute(tag_t part, const FlatSource& src, const MSFLAT_create_s& layout,
                                    std::string* fingerprint) {
    const TOPO_body& formed = TOPO_ask_body(src.body);
    FlatBends built;
    if (const int rc = flat_bends_of(part, src.body, formed.faces.at(size_t(src.face)), layout.baf, &built))
        ERROR_raise("SMDFLAT", __LINE__, rc, "no sheet behind the face");
    const KN::Body& shape = built.shape;
    const double thickness = built.thickness;
    const std::vector<KN::Bend>& bends = built.bends;
    const std::vector<std::string>& formulas = built.formulas;
    *fingerprint = built.fingerprint;
    KN::UnfoldSpec spec;
    spec.stationary_face = src.face;
    spec.thickness = thickness;
    spec.allowance = [&](const KN::Bend& bend, double t) {
        for (size_t i = 0; i < bends.size(); ++i)
            if (bends[i].inner_face == bend.inner_face) return SMDFLAT_bend_value(part, formulas[i], bend, t);
        return SMDFLAT_bend_value(part, layout.baf, bend, t);
    };
    const KN::Unfolded flat = KN::unfold(shape, spec);
    const KN::Topology ft = KN::topology(flat.result.body);
    // The flat side: the faces in the stationary face's plane.
    const KN::SurfaceData st = KN::face_surface(formed.topology, src.face);
    double n[3] = {st.direction[0], st.direction[1], st.direction[2]};
    if (!st.forward)
        for (double& v : n) v = -v;
    std::set<int> side;
    for (int f = 0; f < KN::face_count(ft); ++f) {
        const KN::SurfaceData s = KN::face_surface(ft, f);
        if (s.kind != KN::surface_plane) continue;
        double d[3] = {s.point[0] - st.point[0], s.point[1] - st.point[1], s.point[2] - st.point[2]};
        double sn[3] = {s.direction[0], s.direction[1], s.direction[2]};
        if (!s.forward)
            for (double& v : sn) v = -v;
        if (std::fabs(flat_dot(d, n)) < kFlatTol * 100 && flat_dot(sn, n) > 1 - 1e-9) side.insert(f);
    }
    // Parents of the flat side's faces.
    std::map<int, std::string> parent_of;
    for (size_t g = 0; g < flat.face_map.size(); ++g)
        if (flat.face_map[g] >= 0 && side.count(flat.face_map[g])) parent_of[flat.face_map[g]] = flat_face_name(src.body, int(g));
    for (int f : side) {
        if (parent_of.count(f)) continue;
        const std::string& label = flat.result.labels.at(size_t(f));
        if (label.rfind("bend ", 0) == 0) {
            const int i = std::atoi(label.c_str() + 5);
            if (i >= 0 && size_t(i) < bends.size()) parent_of[f] = flat_face_name(src.body, bends[size_t(i)].inner_face);
        }
    }
    // Where the flat lies: in place, or beside the body.
    double shift[3] = {0, 0, 0};
    if (layout.location == 0) {
        double box[6];
        KN::box(KN::body_entity(shape), nullptr, false, box);
        shift[0] = 1.5 * (box[3] - box[0]) + 10;
    }
    auto moved = [&](const double p[3], double out[3]) {
        for (int k = 0; k < 3; ++k) out[k] = p[k] + shift[k];
    };
    std::vector<FlatCurve> out;
    if (layout.contour_lines) {
        std::map<std::string, int> count;
        for (int f : side) {
            for (int e : KN::face_edges(ft, f)) {
                bool outline = true;
                for (int g : KN::edge_faces(ft, e))
                    if (g != f && side.count(g)) outline = false;
                if (!outline) continue;
                const std::string parent = parent_of.count(f) ? parent_of[f] : std::string();
                const std::string role = "contour:" + parent + ":" + std::to_string(count[parent]++);
                const KN::Curve c = KN::edge_curve(ft, e);
                if (KN::ask_kind(c) == KN::curve_line) {
                    const KN::Range r = KN::ask_range(c);
                    double a[3], b[3], pa[3], pb[3];
                    KN::evaluate(c, r.start, 0, pa);
                    KN::evaluate(c, r.end, 0, pb);
                    moved(pa, a);
                    moved(pb, b);
                    flat_add_line(&out, role, parent, SMD_FP_CONTOUR, a, b);
                } else {
                    FlatCurve fc;
                    fc.role = role;
                    fc.parent = parent;
                    fc.title = SMD_FP_CONTOUR;
                    const double m[12] = {1, 0, 0, shift[0], 0, 1, 0, shift[1], 0, 0, 1, shift[2]};
                    fc.curve = KN::transformed(c, m);
                    out.push_back(std::move(fc));
                }
            }
        }
    }
    for (const KN::FlatBend& fb : flat.bends) {
        const KN::Bend& b = bends.at(size_t(fb.bend));
        const std::string parent = flat_face_name(src.body, b.inner_face);
        if (layout.bend_lines) {
            double a[3], c[3];
            moved(fb.centre[0], a);
            moved(fb.centre[1], c);
            flat_add_line(&out, "bend:" + parent, parent, nullptr, a, c);
            SMD_bend_line_data_s& d = out.back().bend;
            d.formula = formulas.at(size_t(fb.bend));
            d.angle = b.angle;
            d.radius = b.inner_radius;
            d.thickness = thickness;
            d.allowance = fb.developed;
            const double arc = b.angle * M_PI / 180;
            d.neutral = arc > 0 && thickness > 0 ? (fb.developed / arc - b.inner_radius) / thickness : 0;
            // The stationary side holds the bend's inner face: the bend
            // turns towards that side's normal.
            bool inner_side = false;
            for (size_t g = 0; g < flat.face_map.size(); ++g)
                if (int(g) == b.inner_face && flat.face_map[g] >= 0 && side.count(flat.face_map[g])) inner_side = true;
            d.direction = inner_side ? 1 : -1;
        }
        if (layout.tangent_lines)
            for (int j = 0; j < 2; ++j) {
                double a[3], c[3];
                moved(fb.tangent[j][0], a);
                moved(fb.tangent[j][1], c);
                flat_add_line(&out, "tangent:" + parent + ":" + std::to_string(j), parent, SMD_FP_BENDTAN, a, c);
            }
    }
    return out;
}

std::string flat_encode(const SMD_bend_line_data_s& d) {
    PART_STORE::Writer w(0);
    w.PutString(d.formula);
    for (double v : {d.angle, d.radius, d.thickness, d.neutral, d.allowance}) w.PutF64(v);
    w.PutI32(d.direction);
    return w.Bytes();
}

void flat_set_title(tag_t curve, const std::string& title) {
    TRX::Attr::Desc desc;
    desc.title = title;
    desc.type = TRX::Attr::IntPair;
    TRX::Attr::Attr a;
    a.type = TRX::Attr::IntPair;
    TRX::Attr::SetUserAttribute(curve, desc, a);
}

tag_t flat_make_curve(tag_t part, const FlatCurve& c) {
    tag_t t = 0;
    if (c.line) {
        t = ES_create_line_in_part(part, c.ends);
    } else {
        const KN::Range r = KN::ask_range(c.curve);
        std::vector<KN::FitPoint> pts;
        for (int i = 0; i <= 32; ++i) {
            KN::FitPoint p = {};
            p.parameter = r.start + (r.end - r.start) * i / 32;
            KN::evaluate(c.curve, p.parameter, 0, p.point);
            pts.push_back(p);
        }
        const KN::Curve fit = KN::fit_through_points(3, false, pts);
        const KN::Range fr = KN::ask_range(fit);
        t = SPLINE_create(KN::ask_bspline(fit), fr.start, fr.end);
    }
    if (!c.title.empty()) flat_set_title(t, c.title);
    return t;
}

// Gives an existing curve the new geometry when it is of the same kind.
bool flat_move_curve(tag_t curve, const FlatCurve& c) {
    if (!TAG_ask_pointer_of_tag(curve)) return false;
    if (c.line) {
        double old[6];
        try {
            ES_ask_coordinates_of_line(curve, old);
        } catch (const TRX::Error::Exception&) {
            return false;
        }
        bool same = true;
        for (int k = 0; k < 6; ++k) same = same && std::fabs(old[k] - c.ends[k]) < 1e-12;
        if (!same) LINE_set_end_points(curve, c.ends, c.ends + 3);
        return true;
    }
    return false;
}

void flat_write_bend_data(tag_t curve, const FlatCurve& c) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(curve);
    const std::string bytes = c.title.empty() ? flat_encode(c.bend) : std::string();
    const std::string* old = o->Extra(kBendLineKey);
    if ((old ? *old : std::string()) == bytes) return;
    OM_note_modify(o);
    o->SetExtra(kBendLineKey, bytes);
}

// What a flat pattern is built from: the body as it stands and the
// formula of each of its bends.
std::string flat_fingerprint(tag_t part, tag_t body, tag_t face, const std::string& baf) {
    FlatBends built;
    flat_bends_of(part, body, face, baf, &built);
    return built.fingerprint;
}

// Builds or rebuilds the curves of a flat-pattern table.
void flat_build(tag_t part, tag_t table, const MSFLAT_create_s& layout) {
    const TBL_record_s* src = TBL_find_record(table, SMD_REC_fp_source);
    const TBL_record_s* grp = TBL_find_record(table, SMD_REC_fp_group);
    if (!src || !grp || src->tags.size() < 2) ERROR_raise("SMDFLAT", __LINE__, SMD_ERR_no_fp_table, "a flat-pattern table without its records");
    const tag_t group = grp->tags.at(0);
    const tag_t source_face = flat_source_face(*src);
    const FlatSource source = flat_source_of(source_face);
    std::string fingerprint;
    const std::vector<FlatCurve> curves = flat_compute(part, source, layout, &fingerprint);
    // The curves there are, by role.
    std::map<std::string, tag_t> old;
    std::vector<int> old_rows;
    const TRX::SmdTable* t = TBL_of(table);
    for (size_t i = 0; i < t->records.size(); ++i)
        if (t->records[i].type == kFlatCurve) {
            old[t->records[i].texts.at(0)] = t->records[i].tags.at(0);
            old_rows.push_back(int(i));
        }
    std::vector<TBL_record_s> rows;
    std::set<tag_t> kept;
    for (const FlatCurve& c : curves) {
        tag_t curve = 0;
        auto it = old.find(c.role);
        if (it != old.end() && flat_move_curve(it->second, c)) {
            curve = it->second;
        } else {
            curve = flat_make_curve(part, c);
            GROUP_add_member_to_group(group, curve);
        }
        kept.insert(curve);
        flat_write_bend_data(curve, c);
        TBL_record_s r;
        r.type = kFlatCurve;
        r.texts = {c.role, c.parent};
        r.tags = {curve};
        rows.push_back(std::move(r));
    }
    for (auto& [role, curve] : old)
        if (!kept.count(curve) && TAG_ask_pointer_of_tag(curve)) OM_delete_object(curve);
    for (auto i = old_rows.rbegin(); i != old_rows.rend(); ++i) TBL_delete_record(table, *i);
    for (const TBL_record_s& r : rows) TBL_insert_record(table, TBL_ask_table_count(table), r);
    TBL_record_s s = *TBL_find_record(table, SMD_REC_fp_source);
    s.texts = {fingerprint, TOPO_ask_name(source_face)};
    s.tags.at(1) = source_face;
    for (size_t i = 0; i < t->records.size(); ++i)
        if (t->records[i].type == SMD_REC_fp_source) {
            TBL_replace_record(table, int(i), s);
            break;
        }
    ++flat_updates;
}

void flat_store_layout(tag_t table, const MSFLAT_create_s& layout, const std::string& name, int option) {
    TBL_record_s r;
    r.type = kFlatLayout;
    r.values = {double(layout.location), double(option), double(layout.word_1), double(layout.word_2),
                double(layout.bend_lines), double(layout.tangent_lines), double(layout.contour_lines),
                double(layout.formblk_lines), double(layout.layer)};
    for (const auto& [kind, face] : layout.faces) {
        r.values.push_back(kind);
        r.tags.push_back(face);
    }
    r.texts = {layout.baf, name};
    for (const auto& entry : layout.faces) r.texts.push_back(TOPO_ask_name(entry.second));
    TBL_record_s c;
    c.type = kFlatAddCurves;
    c.tags = layout.add_curves;
    const TRX::SmdTable* t = TBL_of(table);
    bool have_layout = false, have_curves = false;
    for (size_t i = 0; i < t->records.size(); ++i) {
        if (t->records[i].type == kFlatLayout) {
            TBL_replace_record(table, int(i), r);
            have_layout = true;
        } else if (t->records[i].type == kFlatAddCurves) {
            TBL_replace_record(table, int(i), c);
            have_curves = true;
        }
    }
    if (!have_layout) TBL_insert_record(table, TBL_ask_table_count(table), r);
    if (!have_curves) TBL_insert_record(table, TBL_ask_table_count(table), c);
}

// The update's stage: the work part's flat patterns whose body changed,
// while the part's preferences keep them updated.
void flat_stage() {
    const tag_t part = CONTEXT_ask_work_part();
    if (part && SMD_ask_preferences(part).fp_auto_update) flat_update_changed(1);
}

const bool flat_stage_registered = [] {
    UPDATE_register_stage("flat patterns", 50, flat_stage);
    return true;
}();

}  // namespace

int SMDUTL_ask_def_fp_location(tag_t part) { return SMD_ask_preferences(part).fp_location; }

int SMDUTL_ask_def_baf(tag_t part, std::string* formula) {
    *formula = SMD_ask_preferences(part).baf;
    return formula->empty() ? 0 : 1;
}

void SMDFLAT__initialize_layout(MSFLAT_create_s* layout) { *layout = MSFLAT_create_s(); }
void SMDFLAT__free_layout(MSFLAT_create_s* layout) { *layout = MSFLAT_create_s(); }

void SMDFLAT_load_layout_from_prefs(tag_t part, MSFLAT_create_s* layout) {
    const SMD_preferences_s p = SMD_ask_preferences(part);
    layout->bend_lines = p.fp_center_lines;
    layout->tangent_lines = p.fp_tangent_lines;
    layout->contour_lines = p.fp_contour_lines;
    layout->formblk_lines = p.fp_formblk_lines;
    layout->layer = p.fp_layer;
}

int SMDFLAT_fill_structure(tag_t face, const double uv[2], MSFLAT_create_s* layout) {
    TOPO_entity e;
    if (!TOPO_ask_face(face, &e)) return SMD_ERR_no_entity;
    const KN::SurfaceData s = KN::face_surface(e.topology, e.index);
    if (s.kind != KN::surface_plane) return SMD_ERR_not_planar;
    (void)uv;  // the face itself is the stationary face, wherever the point lies (a hole may hold it)
    tag_t opposite = 0;
    double t = 0;
    bool uniform = false;
    if (const int rc = SMDF_infer_max_thickness(face, &opposite, 0, &t, &uniform)) return rc;
    layout->faces.clear();
    layout->faces.push_back({0, face});
    const TOPO_body& b = TOPO_ask_body(e.body);
    for (const KN::Bend& bend : KN::body_bends(FEAT_ask_body_shape(e.body), t)) {
        layout->faces.push_back({2, b.faces.at(size_t(bend.inner_face))});
        layout->faces.push_back({3, b.faces.at(size_t(bend.outer_face))});
    }
    return 0;
}

int SMDFLAT_create_flat_pattern(tag_t body, const char* name, int option, MSFLAT_create_s* layout, tag_t* fp) {
    *fp = 0;
    const tag_t part = TAG_ask_pointer_of_tag(body) ? TAG_ask_pointer_of_tag(body)->OwningPart() : 0;
    if (!part || layout->faces.empty()) return SMD_ERR_no_entity;
    const tag_t face = layout->faces[0].second;
    // All or nothing: a flat pattern that cannot be built leaves no table,
    // group or curve behind.
    *fp = UNDO_run_under_invisible_mark([&] { return flat_create(part, body, face, name, option, *layout); });
    return 0;
}

namespace {
tag_t flat_create(tag_t part, tag_t body, tag_t face, const char* name, int option, const MSFLAT_create_s& layout_in) {
    MSFLAT_create_s layout = layout_in;
    const MSFLAT_create_s* lp = &layout;
    const tag_t table = TBL_create_table(part, SMD_TBL_flat_pattern, body);
    // The group starts with a member the build replaces: groups are not empty.
    const double dummy[6] = {0, 0, 0, 1, 0, 0};
    const tag_t seed = ES_create_line_in_part(part, dummy);
    const tag_t group = GROUP_create_with_property(1, &seed, true);
    if (name && *name) {
        TRX::OM::Object* g = TAG_ask_pointer_of_tag(group);
        OM_note_modify(g);
        g->SetName(name);
    }
    TBL_record_s s;
    s.type = SMD_REC_fp_source;
    s.tags = {body, face};
    s.texts = {std::string(), TOPO_ask_name(face)};
    TBL_insert_record(table, 0, s);
    TBL_record_s g;
    g.type = SMD_REC_fp_group;
    g.tags = {group};
    TBL_insert_record(table, 1, g);
    flat_store_layout(table, *lp, name ? name : "", option);
    flat_build(part, table, *lp);
    OM_delete_object(seed);
    return group;
}
}  // namespace

tag_t SMDFLAT_ask_fp_table(tag_t fp) {
    if (!fp || !TAG_ask_pointer_of_tag(fp)) return 0;
    const tag_t part = TAG_ask_pointer_of_tag(fp)->OwningPart();
    for (tag_t t : TBL_ask_tables(part)) {
        if (TBL_ask_table_type(t) != SMD_TBL_flat_pattern) continue;
        const TBL_record_s* g = TBL_find_record(t, SMD_REC_fp_group);
        if (g && !g->tags.empty() && g->tags[0] == fp) return t;
    }
    return 0;
}

int SMDFLAT_ask_structure(tag_t fp, MSFLAT_create_s* layout) {
    const tag_t table = SMDFLAT_ask_fp_table(fp);
    if (!table) ERROR_raise("SMDFLAT", __LINE__, SMD_ERR_no_fp_table, "not a flat pattern, tag %u", fp);
    *layout = MSFLAT_create_s();
    if (const TBL_record_s* r = TBL_find_record(table, kFlatLayout)) {
        const auto& v = r->values;
        if (v.size() >= 9) {
            layout->location = int(v[0]);
            layout->word_1 = int(v[2]);
            layout->word_2 = int(v[3]);
            layout->bend_lines = v[4] != 0;
            layout->tangent_lines = v[5] != 0;
            layout->contour_lines = v[6] != 0;
            layout->formblk_lines = v[7] != 0;
            layout->layer = int(v[8]);
        }
        // The faces by tag, or by name after the part was reopened.
        const TBL_record_s* src = TBL_find_record(table, SMD_REC_fp_source);
        const tag_t body = src && !src->tags.empty() ? src->tags[0] : 0;
        for (size_t i = 0; i < r->tags.size() && 9 + i < v.size(); ++i) {
            const std::string name = r->texts.size() > 2 + i ? r->texts[2 + i] : std::string();
            const tag_t face = flat_face_kept(body, r->tags[i], name);
            layout->faces.push_back({int(v[9 + i]), face ? face : r->tags[i]});
        }
        if (!r->texts.empty()) layout->baf = r->texts[0];
    }
    if (const TBL_record_s* c = TBL_find_record(table, kFlatAddCurves)) layout->add_curves = c->tags;
    return 0;
}

int SMDFLAT_update_flat_pattern(tag_t table, tag_t* fp, int option, const MSFLAT_create_s& layout) {
    const TBL_record_s* src = TBL_find_record(table, SMD_REC_fp_source);
    if (!src) return SMD_ERR_no_fp_table;
    const tag_t part = TAG_ask_pointer_of_tag(table)->OwningPart();
    const TBL_record_s* lay = TBL_find_record(table, kFlatLayout);
    flat_store_layout(table, layout, lay && lay->texts.size() > 1 ? lay->texts[1] : "", option);
    flat_build(part, table, layout);
    if (fp) *fp = TBL_find_record(table, SMD_REC_fp_group)->tags.at(0);
    return 0;
}

int SMDFLAT_delete_flat_pattern(tag_t fp) {
    const tag_t table = SMDFLAT_ask_fp_table(fp);
    if (!table) ERROR_raise("SMDFLAT", __LINE__, SMD_ERR_no_fp_table, "not a flat pattern, tag %u", fp);
    for (const TBL_record_s& r : TBL_of(table)->records)
        if (r.type == kFlatCurve && TAG_ask_pointer_of_tag(r.tags.at(0))) OM_delete_object(r.tags[0]);
    if (TAG_ask_pointer_of_tag(fp)) OM_delete_object(fp);
    TBL_delete_table(table);
    return 0;
}

int SMDFLAT_lookup_fp_table_entry(bool forward, tag_t table, tag_t object, std::vector<tag_t>* out) {
    out->clear();
    const TBL_record_s* src = TBL_find_record(table, SMD_REC_fp_source);
    const tag_t body = src && !src->tags.empty() ? src->tags[0] : 0;
    std::string name;
    if (forward) {
        if (!TAG_ask_pointer_of_tag(object) || TOPO_ask_body_of(object) != body) return 0;
        name = TOPO_ask_name(object);
        if (name.empty()) return 0;
    }
    for (const TBL_record_s& r : TBL_of(table)->records) {
        if (r.type != kFlatCurve || r.texts.size() < 2) continue;
        if (forward && r.texts[1] == name) out->push_back(r.tags.at(0));
        if (!forward && r.tags.at(0) == object) {
            const tag_t face = flat_face_of_name(body, r.texts[1]);
            if (face && std::find(out->begin(), out->end(), face) == out->end()) out->push_back(face);
        }
    }
    return 0;
}

void SMDFLAT_init_module() {
    HOST__check_fault("SMDFLAT_init_module");
    flat_module = true;
}
void SMDFLAT_exit_module() { flat_module = false; }

int SMDFLAT_update_all(int mode) {
    ++flat_update_all_calls;
    return flat_update_changed(mode);
}

namespace {
int flat_update_changed(int mode) {
    const tag_t part = CONTEXT_ask_work_part();
    if (!part) return 0;
    int first_failure = 0;
    for (tag_t table : TBL_ask_tables(part)) {
        if (!TBL_of(table) || TBL_ask_table_type(table) != SMD_TBL_flat_pattern) continue;
        const TBL_record_s* src = TBL_find_record(table, SMD_REC_fp_source);
        if (!src || src->tags.empty() || !TAG_ask_pointer_of_tag(src->tags[0])) continue;
        const TBL_record_s* grp = TBL_find_record(table, SMD_REC_fp_group);
        if (!grp || grp->tags.empty()) continue;
        const tag_t group = grp->tags[0];
        MSFLAT_create_s layout;
        SMDFLAT_ask_structure(group, &layout);
        try {
            if (mode == 1 && !src->texts.empty() && src->tags.size() > 1 &&
                src->texts[0] == flat_fingerprint(part, src->tags[0], flat_source_face(*src), layout.baf))
                continue;
            flat_build(part, table, layout);
        } catch (const TRX::Error::Exception& e) {
            // A body that can no longer be unfolded keeps its flat pattern
            // as it was and the model's update goes on, but the failure is
            // the update's: the flat pattern is on its failure list (and so
            // in ZY_MODL_update's result), and the caller of an update of
            // all flat patterns has its code.
            HOST_log_printf("flat pattern %u not rebuilt: error %d\n", group, e.askCode());
            if (UPDATE_is_in_update()) UPDATE_report_failure(group, e.askCode());
            if (!first_failure) first_failure = e.askCode();
        }
    }
    return first_failure;
}
}  // namespace

int SMDFLAT_ask_update_count() { return flat_updates; }

bool ES_has_bend_line_data(tag_t line) {
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(line);
    return o && o->Extra(kBendLineKey);
}

SMD_bend_line_data_s ES_read_bend_line_data(tag_t line) {
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(line);
    const std::string* bytes = o ? o->Extra(kBendLineKey) : nullptr;
    if (!bytes) ERROR_raise("SMDFLAT", __LINE__, SMD_ERR_no_entity, "no bend-line data, tag %u", line);
    PART_STORE::Reader in(bytes->data(), bytes->size());
    SMD_bend_line_data_s d;
    d.formula = in.GetString();
    d.angle = in.GetF64();
    d.radius = in.GetF64();
    d.thickness = in.GetF64();
    d.neutral = in.GetF64();
    d.allowance = in.GetF64();
    d.direction = in.GetI32();
    return d;
}

bool ES_read_att_by_title(tag_t object, const char* title) {
    return TAG_ask_pointer_of_tag(object) && TRX::Attr::HasDescription(object, title);
}

// --- Test controls -----------------------------------------------------------------

int HOST_TEST_flat_pattern_updates() { return flat_updates; }
int HOST_TEST_flat_update_all_calls() { return flat_update_all_calls; }
