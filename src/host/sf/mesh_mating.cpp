// Mesh mating conditions (see mesh_mating.h).
#include "host/sf/mesh_mating.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <set>

#include "host/caegeom/caegeom.h"
#include "host/error/error.h"
#include "host/kernel/face_subdiv.h"
#include "host/kernel/midsheet.h"
#include "host/part/part.h"
#include "host/part/part_kind.h"
#include "host/part/part_store.h"
#include "host/reset.h"
#include "host/sf/dependency.h"
#include "host/sf/face_subdiv.h"
#include "host/sf/scenario.h"
#include "host/sf/sf.h"
#include "host/sm/sm.h"

namespace {

using TRX::CaeFem::MeshMating;

int mating_poly_loads = 0;
const HOST_reset_registration mating_registration{
    {"polygon module", HOST_RESET_service, nullptr, [] { mating_poly_loads = 0; }}};

const bool mating_registered = [] {
    PART_STORE::RegisterClass(
        "MeshMating",
        [](const TRX::OM::Object& o, PART_STORE::Writer& out) {
            const auto& m = static_cast<const MeshMating&>(o);
            out.PutRef(m.source);
            out.PutRef(m.target);
            out.PutString(m.name);
            out.PutI32(m.mode);
            out.PutI32(m.option);
            out.PutI32(m.type);
            out.PutF64(m.tolerance);
            out.PutF64(m.tolerance_2);
            out.PutBool(m.flag);
        },
        [](PART_STORE::Reader& in) -> std::unique_ptr<TRX::OM::Object> {
            std::unique_ptr<MeshMating> m(new MeshMating);
            m->pids[0] = in.GetRef();
            m->pids[1] = in.GetRef();
            m->name = in.GetString();
            m->mode = in.GetI32();
            m->option = in.GetI32();
            m->type = in.GetI32();
            m->tolerance = in.GetF64();
            m->tolerance_2 = in.GetF64();
            m->flag = in.GetBool();
            return m;
        },
        [](TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
            auto& m = static_cast<MeshMating&>(o);
            m.source = pids.TagOf(m.pids[0]);
            m.target = pids.TagOf(m.pids[1]);
            m.pids[0] = m.pids[1] = 0;
        });
    return true;
}();

MeshMating* mating_of(tag_t tag) { return tag ? OM_cast<MeshMating>(TAG_ask_pointer_of_tag(tag)) : nullptr; }

const TRX::CAEGEOM_face* mating_face(tag_t face, tag_t fem) {
    const auto* f = face ? OM_cast<TRX::CAEGEOM_face>(TAG_ask_pointer_of_tag(face)) : nullptr;
    return f && f->OwningPart() == fem ? f : nullptr;
}

bool mating_name_ok(const char* name) {
    const size_t n = std::strlen(name);
    if (n > SF_AM_name_max) return false;
    for (size_t i = 0; i < n; ++i)
        if (static_cast<unsigned char>(name[i]) < 0x20 || name[i] == 0x7f) return false;
    return true;
}

// A condition of the FEM part other than `except` with that name, or with
// those two faces (either order).
bool mating_name_taken(tag_t fem, const std::string& name, tag_t except) {
    for (tag_t t : SFOM_locate_assembly_mesh_list(fem))
        if (t != except && mating_of(t)->name == name) return true;
    return false;
}
// A condition other than `except` that ties the two faces (either order)
// by the type (any type: -1).
bool mating_pair_taken(tag_t fem, tag_t a, tag_t b, int type, tag_t except) {
    for (tag_t t : SFOM_locate_assembly_mesh_list(fem)) {
        const MeshMating* m = mating_of(t);
        if (t != except && (type < 0 || m->type == type) &&
            ((m->source == a && m->target == b) || (m->source == b && m->target == a)))
            return true;
    }
    return false;
}

// `base` and "(n)", the first n from 1 that no condition has.
std::string mating_free_name(tag_t fem, const std::string& base) {
    for (int n = 1;; ++n) {
        const std::string name = base + "(" + std::to_string(n) + ")";
        if (!mating_name_taken(fem, name, 0)) return name;
    }
}

// The checks a condition's fields pass (see SFOM_create_assembly_mesh):
// 0 or the code.
int mating_check(tag_t fem, const SF_AM_condition_t& c, tag_t except) {
    const TRX::CAEGEOM_face* s = mating_face(c.source, fem);
    const TRX::CAEGEOM_face* t = mating_face(c.target, fem);
    if (!PART_is_fem_part(fem) || !s || !t || s->body == t->body) return SF_ERR_invalid_input;
    if ((c.mode != 0 && c.mode != 1) || !std::isfinite(c.tolerance) || c.tolerance < 0 ||
        !std::isfinite(c.tolerance_2) || !mating_name_ok(c.name.c_str()))
        return SF_ERR_invalid_input;
    if (c.type < SF_AM_type_first || c.type > SF_AM_type_last) return SF_ERR_mating_type;
    if (c.mode == 1) {
        int equivalence = 1;
        SF_AM_ask_face_equivalence2(c.source, c.target, c.tolerance, &equivalence);
        if (equivalence != 0) return SF_ERR_invalid_input;
    }
    if (mating_name_taken(fem, c.name, except)) return SF_ERR_duplicate_name;
    if (mating_pair_taken(fem, c.source, c.target, c.type, except)) return SF_ERR_mating_exists;
    return 0;
}

void mating_store(MeshMating* m, const SF_AM_condition_t& c) {
    m->source = c.source;
    m->target = c.target;
    m->name = c.name;
    m->mode = c.mode;
    m->option = c.option;
    m->type = c.type;
    m->tolerance = c.tolerance;
    m->tolerance_2 = c.tolerance_2;
    m->flag = c.flag;
}

// The fuzzy value the kernel's common takes for a tolerance.
double mating_fuzz(double tolerance) { return std::max(tolerance, 1e-6); }

bool mating_same_area(double a, double b) { return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::max(a, b)); }

// Where a face is now (raises CAEGEOM_ERR_gone for a face that is gone).
CAEGEOM_ref mating_ref(tag_t face) {
    CAEGEOM_ref r = CAEGEOM_ask_ref(face);
    if (r.kind != KN::entity_face) ERROR_raise(__FILE__, __LINE__, CAEGEOM_ERR_not_cae, "tag %u is no CAE face", face);
    return r;
}

// The area two faces share within the tolerance.
double mating_common(tag_t a, tag_t b, double tolerance) {
    const CAEGEOM_ref ra = mating_ref(a), rb = mating_ref(b);
    return KN::common_face_area(ra.topology, ra.index, rb.topology, rb.index, mating_fuzz(tolerance));
}

// The faces of the CAE body of `face` (its solid taken afresh) that lie
// inside `former`, a sheet of a face as it was: the pieces of that face.
std::vector<tag_t> mating_pieces(tag_t body, const KN::Body& former, double tolerance) {
    int n = 0;
    tag_t* faces = nullptr;
    CAEAPP_body_ask_cae_faces(body, &n, &faces);
    std::vector<tag_t> all(faces, faces + n);
    SM_free(faces);
    const KN::Topology sheet = KN::topology(former);
    std::vector<tag_t> out;
    for (tag_t f : all) {
        const CAEGEOM_ref r = mating_ref(f);
        const double area = KN::face_area(r.topology, r.index);
        if (area > 0 && mating_same_area(KN::common_face_area(r.topology, r.index, sheet, 0, mating_fuzz(tolerance)), area))
            out.push_back(f);
    }
    return out;
}

}  // namespace

bool QVUTILS_PolyModuleLoaded() { return false; }
void QVUTILS_loadPolyModule() { ++mating_poly_loads; }
int SF_TEST_poly_module_loads() { return mating_poly_loads; }

tag_t SFOM_create_assembly_mesh(int, tag_t source, tag_t target, const char* name, int mode, int option, int type,
                                double tolerance, double tolerance_2, int* status) {
    const tag_t fem = CONTEXT_ask_work_part();
    SF_AM_condition_t c;
    c.source = source, c.target = target, c.mode = mode, c.option = option, c.type = type;
    c.tolerance = tolerance, c.tolerance_2 = tolerance_2;
    c.name = name ? name : "";
    const bool generated = c.name.empty();
    if (generated && PART_is_fem_part(fem)) c.name = mating_free_name(fem, "MESH_MATING");
    *status = mating_check(fem, c, 0);
    if (*status != 0) return 0;
    MeshMating* m = OM_create<MeshMating>(fem);
    mating_store(m, c);
    return m->Tag();
}

void SFOM_ask_assembly_mesh(tag_t condition, SF_AM_condition_t* out, int* status) {
    const MeshMating* m = mating_of(condition);
    if (!m) ERROR_raise(__FILE__, __LINE__, CAEGEOM_ERR_not_cae, "tag %u is no mesh mating condition", condition);
    out->source = m->source, out->target = m->target, out->name = m->name;
    out->mode = m->mode, out->option = m->option, out->type = m->type;
    out->tolerance = m->tolerance, out->tolerance_2 = m->tolerance_2, out->flag = m->flag;
    *status = 0;
    for (tag_t f : {m->source, m->target}) try {
            mating_ref(f);
        } catch (const TRX::Error::Exception& e) {
            *status = e.askCode();
        }
}

void SFOM_edit_assembly_mesh(tag_t condition, const SF_AM_condition_t& fields) {
    MeshMating* m = mating_of(condition);
    if (!m) ERROR_raise(__FILE__, __LINE__, CAEGEOM_ERR_not_cae, "tag %u is no mesh mating condition", condition);
    if (int rc = mating_check(m->OwningPart(), fields, condition))
        ERROR_raise(__FILE__, __LINE__, rc, "condition %u cannot take these settings", condition);
    OM_note_modify(m);
    mating_store(m, fields);
}

void SFOM_delete_assembly_mesh(int, tag_t condition) {
    if (mating_of(condition)) OM_delete_object(condition);
}

std::vector<tag_t> SFOM_locate_assembly_mesh_list(tag_t fem) {
    return OM_ask_part_objects_of_class(fem, MeshMating::ThisClassId());
}

tag_t SFOM_locate_assembly_mesh_by_name(const char* name, int* status) {
    *status = SF_ERR_mating_not_found;
    if (!name) return 0;
    for (tag_t t : SFOM_locate_assembly_mesh_list(CONTEXT_ask_work_part()))
        if (mating_of(t)->name == name) {
            *status = 0;
            return t;
        }
    return 0;
}

std::vector<std::pair<tag_t, tag_t>> SF_AM_coincident_pairs(tag_t fem) {
    std::vector<std::pair<tag_t, tag_t>> out;
    for (tag_t t : SFOM_locate_assembly_mesh_list(fem)) {
        const MeshMating* m = mating_of(t);
        if (m->mode == 1 && mating_face(m->source, fem) && mating_face(m->target, fem))
            out.emplace_back(m->source, m->target);
    }
    return out;
}

int SF_AM_manual_process_mmc(int, tag_t source, tag_t target, int mode, double tolerance, const char* name, int type,
                             tag_t* condition) {
    int status = 0;
    *condition = SFOM_create_assembly_mesh(0, source, target, name, mode, 0, type, tolerance, 0.0, &status);
    return status;
}

bool SF_AM_auto_create_mmc(int, double tolerance, int mode, int option, int type, const tag_t* objects, int count,
                           const char* name, const void* preview, std::vector<tag_t>* made) {
    made->clear();
    const tag_t fem = CONTEXT_ask_work_part();
    if (!objects || count < 1 || preview || !std::isfinite(tolerance) || tolerance < 0 || !PART_is_fem_part(fem) ||
        type < SF_AM_type_first || type > SF_AM_type_last || (mode != 0 && mode != 1))
        return false;
    // The faces of the objects, each once, in the order given.
    std::vector<tag_t> faces;
    auto add = [&](tag_t f) {
        if (std::find(faces.begin(), faces.end(), f) == faces.end()) faces.push_back(f);
    };
    for (int i = 0; i < count; ++i) {
        const TRX::OM::Object* o = objects[i] ? TAG_ask_pointer_of_tag(objects[i]) : nullptr;
        if (!o || o->OwningPart() != fem) return false;
        if (OM_cast<TRX::CAEGEOM_face>(o)) {
            add(objects[i]);
        } else if (OM_cast<TRX::CAEGEOM_body>(o)) {
            int n = 0;
            tag_t* a = nullptr;
            CAEAPP_body_ask_cae_faces(objects[i], &n, &a);
            for (int k = 0; k < n; ++k) add(a[k]);
            SM_free(a);
        } else {
            return false;
        }
    }
    const std::string base = name && *name ? name : "AUTO_CREATE";
    for (size_t i = 0; i < faces.size(); ++i)
        for (size_t k = i + 1; k < faces.size(); ++k) {
            const TRX::CAEGEOM_face* a = mating_face(faces[i], fem);
            const TRX::CAEGEOM_face* b = mating_face(faces[k], fem);
            if (a->body == b->body || mating_pair_taken(fem, faces[i], faces[k], -1, 0)) continue;
            double d = 0, pa[3], pb[3];
            if (SFUTIL_find_minimum_distance(faces[i], faces[k], &d, pa, pb) != 0 || d > tolerance) continue;
            if (mating_common(faces[i], faces[k], tolerance) <= 0) continue;
            int equivalence = 1;
            if (mode == 1) SF_AM_ask_face_equivalence2(faces[i], faces[k], tolerance, &equivalence);
            int status = 0;
            const tag_t c = SFOM_create_assembly_mesh(0, faces[i], faces[k], mating_free_name(fem, base).c_str(),
                                                      equivalence == 0 ? 1 : 0, option, type, tolerance, 0.0, &status);
            if (c) made->push_back(c);
        }
    return !made->empty();
}

int SF_AM_perform_subdivision(tag_t source, tag_t target, double tolerance, bool, std::vector<SF_AM_face_pair>* pairs,
                              std::vector<SF_AM_face_pair>* splits) {
    pairs->clear();
    splits->clear();
    try {
        const CAEGEOM_ref rs = mating_ref(source), rt = mating_ref(target);
        if (rs.body == rt.body) return SF_ERR_mating_subdivision;
        const double common = KN::common_face_area(rs.topology, rs.index, rt.topology, rt.index, mating_fuzz(tolerance));
        if (common <= 0) return SF_ERR_mating_subdivision;
        if (mating_same_area(common, KN::face_area(rs.topology, rs.index)) &&
            mating_same_area(common, KN::face_area(rt.topology, rt.index))) {
            pairs->push_back({source, target, 0});
            return 0;
        }
        // The faces as they are, to find their pieces after the split.
        const KN::Body former_s = KN::face_sheet(rs.topology, rs.index).body;
        const KN::Body former_t = KN::face_sheet(rt.topology, rt.index).body;
        const tag_t body_s = rs.body->Tag(), body_t = rt.body->Tag();
        const tag_t both[2] = {source, target};
        std::vector<SF_face_pair> found;
        if (SF_AM_create_auto_face_subdiv(both, 2, mating_fuzz(tolerance), 0, 0, nullptr, &found) != 0)
            return SF_ERR_mating_subdivision;
        const std::vector<tag_t> ps = mating_pieces(body_s, former_s, tolerance);
        const std::vector<tag_t> pt = mating_pieces(body_t, former_t, tolerance);
        std::map<tag_t, tag_t> partner;
        for (const SF_face_pair& f : found) {
            const bool s_first = std::find(ps.begin(), ps.end(), f.face_1) != ps.end();
            const tag_t a = s_first ? f.face_1 : f.face_2, b = s_first ? f.face_2 : f.face_1;
            if (std::find(ps.begin(), ps.end(), a) == ps.end() || std::find(pt.begin(), pt.end(), b) == pt.end())
                continue;
            pairs->push_back({a, b, 0});
            partner[a] = b;
            partner[b] = a;
        }
        if (pairs->empty()) return SF_ERR_mating_subdivision;
        for (tag_t p : ps) splits->push_back({p, partner.count(p) ? partner[p] : target, 0});
        for (tag_t p : pt)
            if (!partner.count(p)) splits->push_back({source, p, 0});
        return 0;
    } catch (const TRX::Error::Exception&) {
        pairs->clear();
        splits->clear();
        return SF_ERR_mating_subdivision;
    }
}

bool SF_AM_match_cylinder_seams(tag_t source, tag_t target, double, bool, tag_t* source_out, tag_t* target_out) {
    const CAEGEOM_ref rs = mating_ref(source), rt = mating_ref(target);
    if (KN::face_surface(rs.topology, rs.index).kind != KN::surface_cylinder ||
        KN::face_surface(rt.topology, rt.index).kind != KN::surface_cylinder ||
        !KN::same_geometry(CAEGEOM_ask_entity(source), CAEGEOM_ask_entity(target)))
        return false;
    *source_out = source;
    *target_out = target;
    return true;
}

void SF_AM_insert_vertices(tag_t source, tag_t target, double tolerance, int* flag, double* distance) {
    *flag = 0;
    auto points = [](tag_t face) {
        const CAEGEOM_ref r = mating_ref(face);
        std::vector<std::array<double, 3>> out;
        std::set<int> seen;
        for (int e : KN::face_edges(r.topology, r.index))
            for (int v : KN::edge_vertices(r.topology, e))
                if (seen.insert(v).second) {
                    std::array<double, 3> p;
                    KN::vertex_point(r.topology, v, p.data());
                    out.push_back(p);
                }
        return out;
    };
    const auto a = points(source), b = points(target);
    double largest = 0;
    for (int side = 0; side < 2; ++side)
        for (const auto& p : side == 0 ? a : b) {
            double nearest = HUGE_VAL;
            for (const auto& q : side == 0 ? b : a)
                nearest = std::min(nearest, std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]));
            if (nearest > tolerance) return;  // a vertex without a partner
            largest = std::max(largest, nearest);
        }
    if (largest > 0) {
        *flag = 1;
        *distance = largest;
    }
}

int SF_AM_check_region_compatibility(tag_t source, tag_t target, double tolerance, int) {
    int equivalence = 1;
    SF_AM_ask_face_equivalence2(source, target, tolerance, &equivalence);
    return equivalence == 0 ? 0 : 1;
}

int SF_AM_ask_face_equivalence2(tag_t a, tag_t b, double tolerance, int* equivalence) {
    const CAEGEOM_ref ra = mating_ref(a), rb = mating_ref(b);
    if (!KN::same_geometry(CAEGEOM_ask_entity(a), CAEGEOM_ask_entity(b))) {
        *equivalence = 1;
        return 0;
    }
    const double common = KN::common_face_area(ra.topology, ra.index, rb.topology, rb.index, mating_fuzz(tolerance));
    *equivalence = common > 0 && mating_same_area(common, KN::face_area(ra.topology, ra.index)) &&
                           mating_same_area(common, KN::face_area(rb.topology, rb.index))
                       ? 0
                       : 2;
    return 0;
}

bool SF_AM_are_faces_overlapping(tag_t a, tag_t b, double tolerance) { return mating_common(a, b, tolerance) > 0; }

void CAE_create_nm_geom(int count, const tag_t* sources, const tag_t* targets, tag_t* created, double) {
    for (int i = 0; i < count; ++i) created[i] = SFEM_create_face_dependency(sources[i], targets[i], 0, nullptr, nullptr, nullptr);
}
