// Faceted models: the faceting parameters and their record, faceting solids
// and keeping the models in step with them, and the facet and vertex
// inquiries with the checks they share (model, facet through the model
// body, facet through the topology data), and models built and edited by
// hand.
#include <cmath>
#include <cstring>
#include <memory>

#include "host/assy/assy.h"
#include "host/curve/curve.h"
#include "host/disp/disp.h"
#include "host/facet/facet.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "zy_facet.h"
#include "zy_frame.h"
#include "zy_legacy_frame.h"
#include "zy_modl_topo_internal.h"
#include "zy_util.h"

using TRX::Facet::Parameters;

namespace {

constexpr int facet_no_work_part = 641050;

// --- The parameter record ---------------------------------------------------------

void facet_reset_record(ZY_FACET_parameters_s* r) {
    std::memset(r, 0, sizeof *r);
    r->version = -2;
    r->max_facet_verts = 3;
    r->length_3 = 1000.0;
    r->flag_3 = 1;
    r->number_storage = 1;
    r->direction[2] = 1;
}

// The record into the host object, which holds the current parameters on
// entry.  `flag_5_exact`: the stored-data switch follows flag_5 only when
// it is 1 (faceting a solid), else when it is non-zero.  A first word of 0
// or more is the older layout.
void facet_record_to_host(const ZY_FACET_parameters_s* r, const double f[2], bool flag_5_exact, Parameters* p) {
    int32_t first;
    std::memcpy(&first, r, sizeof first);
    if (first >= 0) {
        ZY_FACET_old_parameters_s old;  // the older layout is the shorter: only its bytes are read
        std::memcpy(&old, r, sizeof old);
        const ZY_FACET_old_parameters_s* o = &old;
        p->max_facet_verts = o->max_facet_verts;
        p->flag_1 = o->flag_1;
        p->length_1 = o->length_1 * f[1];
        p->angle_1 = o->angle_1;
        p->flag_2 = o->flag_2;
        p->length_2 = o->length_2 * f[1];
        p->angle_2 = o->angle_2;
        p->length_3 = o->length_3 * f[1];
        p->flag_3 = o->flag_3 ? 1 : 0;
        p->flag_4 = o->flag_4;
        p->length_4 = o->length_4 * f[1];
        p->number_storage = o->number_storage;
        p->flag_5 = 0;
        return;
    }
    p->max_facet_verts = r->max_facet_verts;
    p->flag_1 = r->flag_1;
    p->length_1 = r->length_1 * f[1];
    p->angle_1 = r->angle_1;
    p->flag_2 = r->flag_2;
    p->length_2 = r->length_2 * f[1];
    p->angle_2 = r->angle_2;
    p->length_3 = r->length_3 * f[1];
    p->flag_3 = r->flag_3 ? 1 : 0;
    p->flag_4 = r->flag_4;
    p->length_4 = r->length_4 * f[1];
    p->number_storage = r->number_storage;
    p->flag_5 = r->flag_5;
    p->flag_6 = r->flag_6;
    std::memcpy(p->direction, r->direction, sizeof p->direction);
    p->length_5 = r->length_5 * f[1];
    if (flag_5_exact ? r->flag_5 == 1 : r->flag_5 != 0) p->stored_data = 1;
    if (r->version < -1) p->stored_data = r->flag_7;
}

// The host object into the record; an unrecognised version is answered as -2.
void facet_host_to_record(const Parameters& p, const double f[2], ZY_FACET_parameters_s* r) {
    if (r->version != -1 && r->version != -2) facet_reset_record(r);
    r->max_facet_verts = p.max_facet_verts;
    r->flag_1 = p.flag_1;
    r->length_1 = p.length_1 * f[0];
    r->angle_1 = p.angle_1;
    r->flag_2 = p.flag_2;
    r->length_2 = p.length_2 * f[0];
    r->angle_2 = p.angle_2;
    r->length_3 = p.length_3 * f[0];
    r->flag_3 = p.flag_3;
    r->flag_4 = p.flag_4;
    r->length_4 = p.length_4 * f[0];
    r->number_storage = p.number_storage;
    r->flag_5 = p.flag_5;
    r->flag_6 = p.flag_6;
    std::memcpy(r->direction, p.direction, sizeof r->direction);
    r->length_5 = p.length_5 * f[0];
    if (r->version < -1) r->flag_7 = p.stored_data;
}

// --- The checks -------------------------------------------------------------------

tag_t facet_proto(tag_t tag) { return OCC_is_occurrence(tag) ? OCC_ask_prototype_of_occ(tag) : tag; }

// Check M: a live object of the faceted-body class or a subclass.
int facet_check_model(tag_t model) { return FACET_ask_body(model) ? 0 : FACET_ERR_invalid_model; }

// Check M for the exports that change a model: no occurrence first.
int facet_check_editable(tag_t model) {
    if (OCC_is_occurrence(model)) return FACET_ERR_occurrence;
    return facet_check_model(model);
}

// Check T: the topology data of exactly the facet-topology class, read
// directly.  `editing`: an occurrence is refused after the subtype test.
int facet_check_topology(tag_t model, int facet, bool editing = false) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(facet_proto(model));
    if (o && o->EntityType() == FACET_type && o->EntitySubtype() >= 3 && o->EntitySubtype() <= 5)
        return FACET_ERR_unsupported;
    if (editing && OCC_is_occurrence(model)) return FACET_ERR_occurrence;
    if (!o || o->GetClassId() != TRX::Facet::FacetTopology::ThisClassId()) return FACET_ERR_invalid_model;
    const auto* t = static_cast<const TRX::Facet::FacetTopology*>(o);
    if (!t->data) return FACET_ERR_invalid_model;
    const FACET_topology_data& d = *t->data->topology;
    if (facet < 0 || facet >= d.SlotCount()) return FACET_ERR_invalid_facet;
    const uint32_t end = d.End(facet) & FACET_topology_data::kEndMask;
    const uint32_t start = facet == 0 ? 0 : d.End(facet - 1) & FACET_topology_data::kEndMask;
    return end == start ? FACET_ERR_invalid_facet : 0;
}

}  // namespace

// Check B: a facet of a faceted body, through the body's own operations;
// occurrences are answered by their prototypes when `allow_occurrence`.
int ZY_FACET__check_model_and_facet(tag_t model, int facet, bool allow_occurrence) {
    if (!allow_occurrence && OCC_is_occurrence(model)) return FACET_ERR_occurrence;
    const FACET_walk* w = FACET_ask_walk(model);
    if (!w) return FACET_ERR_invalid_model;
    return FACET_walk_has_facet(*w, facet) ? 0 : FACET_ERR_invalid_facet;
}

namespace {

// The frame of an inquiry that answers one value of a model (check M) or of
// a facet (check B, through the model body), by `ask`.
template <class T, class F>
int facet_answer(const char* name, tag_t model, T* out, int out_position, F ask) {
    ZY_TRACE(name);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(out != nullptr, out_position);
    ZY_TRY {
        if (int rc = facet_check_model(model)) return rc;
        *out = ask(model);
        return 0;
    }
    ZY_CATCH;
}
template <class T, class F>
int facet_b_answer(const char* name, tag_t model, int facet, T* out, F ask) {
    ZY_TRACE(name);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(out != nullptr, 3);
    ZY_TRY {
        if (int rc = ZY_FACET__check_model_and_facet(model, facet, true)) return rc;
        *out = ask(model, facet);
        return 0;
    }
    ZY_CATCH;
}
}  // namespace

// --- Parameters -------------------------------------------------------------------

ZY_API(cpe) int ZY_FACET_set_default_parameters(const ZY_FACET_parameters_s* params) {
    ZY_TRACE("ZY_FACET_set_default_parameters");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(params != nullptr, 1);
    ZY_TRY {
        const tag_t work = CONTEXT_ask_work_part();
        if (params->version > -1 || params->version < -2)
            ERROR_raise("zy_facet", __LINE__, FACET_ERR_bad_version,
                        "Invalid Version number. Please check zy_facet for instructions on how to initialize the "
                        "version number correctly");
        if (!work) ERROR_raise("zy_facet", __LINE__, facet_no_work_part, "No current work part");
        double f[2];
        PART_ask_bk_scale_factors(work, f);
        Parameters p;
        FACET_ask_faceting_parms(&p);
        facet_record_to_host(params, f, false, &p);
        FACET_set_faceting_parms(p);
        return 0;
    }
    catch (const TRX::Error::Exception& e) {
        return zy_section_.fail(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3,
                                                     e.askCode() == FACET_ERR_bad_version));
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_FACET_ask_default_parameters(ZY_FACET_parameters_s* params) {
    ZY_TRACE("ZY_FACET_ask_default_parameters");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(params != nullptr, 1);
    ZY_TRY {
        const tag_t root = CONTEXT_ask_root_part();
        if (!root) ERROR_raise("zy_facet", __LINE__, facet_no_work_part, "No current work part");
        double f[2];
        PART_ask_bk_scale_factors(root, f);
        Parameters p;
        FACET_ask_faceting_parms(&p);
        facet_host_to_record(p, f, params);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_FACET_ask_model_parameters(zy_tag_t model, ZY_FACET_parameters_s* params) {
    ZY_TRACE("ZY_FACET_ask_model_parameters");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(params != nullptr, 2);
    ZY_TRY {
        if (int rc = facet_check_model(model)) return rc;
        Parameters p;
        FACET_ask_parms_of_topology(model, &p);
        double f[2];
        PART_ask_bk_scale_factors(model, f);
        facet_host_to_record(p, f, params);
        return 0;
    }
    ZY_CATCH;
}

// --- Models of solids -------------------------------------------------------------

ZY_API(cpe) int ZY_FACET_facet_solid(zy_tag_t solid, const ZY_FACET_parameters_s* params, zy_tag_t* model) {
    ZY_TRACE("ZY_FACET_facet_solid");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(model != nullptr, 3);
    ZY_TRY {
        Parameters p;
        FACET_ask_faceting_parms(&p);
        if (params) {
            double f[2];
            PART_ask_bk_scale_factors(solid, f);
            facet_record_to_host(params, f, true, &p);
        }
        int error = 0;
        const tag_t made = FACET_facet_body(solid, "", p, &error);
        if (error) return error;
        *model = made;
        DSS_REGEN_regen_object(made);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_FACET_update_model(zy_tag_t model, const ZY_FACET_parameters_s* params) {
    ZY_TRACE("ZY_FACET_update_model");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (int rc = facet_check_editable(model)) return rc;
        Parameters p;
        if (!params) {
            FACET_ask_parms_of_topology(model, &p);
        } else {
            double f[2];
            PART_ask_bk_scale_factors(model, f);
            FACET_ask_faceting_parms(&p);
            facet_record_to_host(params, f, false, &p);
        }
        FACET_refacet_body_with_parms(model, p);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_FACET_is_model_up_to_date(zy_tag_t model, uint8_t* up_to_date) {
    ZY_CLAIM("ZY_FACET_is_model_up_to_date");
    return facet_answer("ZY_FACET_is_model_up_to_date", model, up_to_date, 2,
                        [](tag_t m) -> uint8_t { return !FACET_is_topology_out_of_date(m); });
}

ZY_API(cpe) int ZY_FACET_ask_models_of_solid(zy_tag_t solid, int* n_models, zy_tag_t** models) {
    ZY_TRACE("ZY_FACET_ask_models_of_solid");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(n_models != nullptr, 2);
    ZY_CHECK_ARG(models != nullptr, 3);
    ZY_TRY {
        int n = 0;
        tag_t* found = nullptr;
        FACET_ask_dependent_topologys(solid, &n, &found);
        std::unique_ptr<tag_t, void (*)(void*)> host_array(found, SM_free);
        zy_tag_t* out = static_cast<zy_tag_t*>(SM_alloc_persistent(size_t(n) * sizeof(zy_tag_t)));
        if (n > 0) std::memcpy(out, found, size_t(n) * sizeof(zy_tag_t));
        *n_models = n;
        *models = out;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_FACET_ask_solid_of_model(zy_tag_t model, zy_tag_t* solid) {
    ZY_TRACE("ZY_FACET_ask_solid_of_model");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(solid != nullptr, 2);
    ZY_TRY {
        if (int rc = facet_check_model(model)) return rc;
        const tag_t def = FACET_ask_definition(model);
        TRX::OM::Object* o = def ? TAG_ask_pointer_of_tag(def) : nullptr;
        *solid = o && o->EntityType() == zy::topo::kSolidType ? def : NULL_TAG;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_FACET_ask_available_solid(zy_tag_t model, zy_tag_t* solid) {
    ZY_CLAIM("ZY_FACET_ask_available_solid");
    return facet_answer("ZY_FACET_ask_available_solid", model, solid, 2, FACET_is_solid_body_available);
}

ZY_API(cpe) int ZY_FACET_disassoc_from_solid(zy_tag_t model) {
    ZY_TRACE("ZY_FACET_disassoc_from_solid");
    ZY_CHECK_INIT();
    ZY_UNDO_mark_t mark = 0;
    ZY_TRY {
        if (int rc = facet_check_editable(model)) return rc;
        ZY_UTIL__set_undo_mark("Facet - disassoc from solid", &mark);
        FACET_disassociate_from_def(model);
        int error = 0;
        ZY_UTIL__delete_undo_mark(&mark, &error);
        return error;
    }
    catch (const std::exception& e) {
        int error = zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3);
        ZY_UTIL__undo_to_mark(&mark, &error);
        return zy_section_.fail(error);
    }
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_FACET_hide_smooth_edges(zy_tag_t model, double angle) {
    ZY_TRACE("ZY_FACET_hide_smooth_edges");
    ZY_TRY {
        FACET_hide_smooth_edges(model, angle);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_FACET_is_model_convex(zy_tag_t model, uint8_t* is_convex) {
    ZY_CLAIM("ZY_FACET_is_model_convex");
    return facet_answer("ZY_FACET_is_model_convex", model, is_convex, 2, FACET_is_topol_convex);
}

ZY_API(cpe) int ZY_FACET_ask_num_faces(zy_tag_t model, int* n_faces) {
    ZY_CLAIM("ZY_FACET_ask_num_faces");
    return facet_answer("ZY_FACET_ask_num_faces", model, n_faces, 2, FACET_ask_num_faces);
}

namespace {
// The face-id rule: 0 <= face_id < the model's face count.
int facet_check_face_id(tag_t model, int face_id) {
    if (int rc = facet_check_model(model)) return rc;
    return face_id < 0 || face_id >= FACET_ask_num_faces(model) ? FACET_ERR_invalid_face_id : 0;
}
}  // namespace

ZY_API(cpe) int ZY_FACET_ask_face_id_of_solid_face(zy_tag_t model, zy_tag_t solid_face, int* face_id) {
    ZY_TRACE("ZY_FACET_ask_face_id_of_solid_face");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(face_id != nullptr, 3);
    ZY_TRY {
        if (int rc = facet_check_model(model)) return rc;
        TRX::OM::Object* f = TAG_ask_pointer_of_tag(facet_proto(solid_face));
        if (!f || f->GetClassId() != TRX::SolidFace::ThisClassId()) return FACET_ERR_invalid_solid_face;
        *face_id = FACET_ask_face_id_of_tag(model, solid_face);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_FACET_ask_solid_face_of_face_id(zy_tag_t model, int face_id, zy_tag_t* solid_face) {
    ZY_TRACE("ZY_FACET_ask_solid_face_of_face_id");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(solid_face != nullptr, 3);
    ZY_TRY {
        if (int rc = facet_check_face_id(model, face_id)) return rc;
        *solid_face = FACET_ask_tag_of_face_id(model, face_id);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_FACET_ask_num_facets_in_face(zy_tag_t model, int face_id, int* n_facets) {
    ZY_TRACE("ZY_FACET_ask_num_facets_in_face");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(n_facets != nullptr, 3);
    ZY_TRY {
        if (int rc = facet_check_face_id(model, face_id)) return rc;
        *n_facets = FACET_ask_facets_in_face(model, face_id);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(c) int ZY_FACET_ask_surface_data_for_face(zy_tag_t face, int* type, double point[3], double dir[3],
                                                  double box[6], double* radius, double* rad_data, uint8_t* flag) {
    ZY_TRACE("ZY_FACET_ask_surface_data_for_face");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(type != nullptr, 2);
    ZY_CHECK_ARG(point != nullptr, 3);
    ZY_CHECK_ARG(dir != nullptr, 4);
    ZY_CHECK_ARG(box != nullptr, 5);
    ZY_CHECK_ARG(radius != nullptr, 6);
    ZY_CHECK_ARG(rad_data != nullptr, 7);
    ZY_CHECK_ARG(flag != nullptr, 8);
    ZY_TRY {
        TRX::OM::Object* o = face ? TAG_ask_pointer_of_tag(face) : nullptr;
        if (!o || o->EntityType() != FACET_type || o->EntitySubtype() != FACET_face_subtype) return zy::arg_code(1);
        *type = 10;
        TOPO_entity e;
        if (!FACET_ask_face_of_object(face, &e)) return 0;
        const zy::topo::FaceData d = zy::topo::face_data(e);
        *type = d.type;
        std::memcpy(point, d.point, sizeof d.point);
        std::memcpy(dir, d.direction, sizeof d.direction);
        std::memcpy(box, d.box, sizeof d.box);
        *radius = d.radius;
        *rad_data = d.rad_data;
        *flag = d.forward;
        return 0;
    }
    ZY_CATCH;
}

// --- Facets and vertices ----------------------------------------------------------

ZY_API(cpe) int ZY_FACET_cycle_facets(zy_tag_t model, int* facet) {
    ZY_TRACE("ZY_FACET_cycle_facets");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(facet != nullptr, 2);
    ZY_TRY {
        const FACET_walk* w = FACET_ask_walk(model);
        if (!w) return FACET_ERR_invalid_model;
        *facet = FACET_walk_next(*w, *facet);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_FACET_ask_n_facets_in_model(zy_tag_t model, int* n) {
    ZY_CLAIM("ZY_FACET_ask_n_facets_in_model");
    return facet_answer("ZY_FACET_ask_n_facets_in_model", model, n, 2, FACET_ask_number_of_non_degenerate_facets);
}

ZY_API(cpe) int ZY_FACET_ask_max_facet_verts(zy_tag_t model, int* n) {
    ZY_CLAIM("ZY_FACET_ask_max_facet_verts");
    return facet_answer("ZY_FACET_ask_max_facet_verts", model, n, 2, FACET_ask_max_fct_verts_in_topl);
}

ZY_API(cpe) int ZY_FACET_ask_num_verts_in_facet(zy_tag_t model, int facet, int* n) {
    ZY_CLAIM("ZY_FACET_ask_num_verts_in_facet");
    return facet_b_answer("ZY_FACET_ask_num_verts_in_facet", model, facet, n, FACET_ask_num_vertices_of_facet);
}

ZY_API(cpe) int ZY_FACET_ask_vertices_of_facet(zy_tag_t model, int facet, int* n, double vertices[][3]) {
    ZY_TRACE("ZY_FACET_ask_vertices_of_facet");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(n != nullptr, 3);
    ZY_CHECK_ARG(vertices != nullptr, 4);
    ZY_TRY {
        // Check B on the model as the last call found it (FACET_ask_walk).
        const FACET_walk* w = FACET_ask_walk(model);
        if (!w) return FACET_ERR_invalid_model;
        if (!FACET_walk_has_facet(*w, facet)) return FACET_ERR_invalid_facet;
        *n = FACET_walk_vertices(*w, facet, vertices);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_FACET_ask_normals_of_facet(zy_tag_t model, int facet, int* n, double normals[][3]) {
    ZY_TRACE("ZY_FACET_ask_normals_of_facet");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(n != nullptr, 3);
    ZY_CHECK_ARG(normals != nullptr, 4);
    ZY_TRY {
        if (int rc = ZY_FACET__check_model_and_facet(model, facet, true)) return rc;
        *n = FACET_ask_normals_of_facet(model, facet, normals);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_FACET_is_facet_convex(zy_tag_t model, int facet, uint8_t* is_convex) {
    ZY_CLAIM("ZY_FACET_is_facet_convex");
    return facet_b_answer("ZY_FACET_is_facet_convex", model, facet, is_convex, FACET_is_facet_convex);
}

ZY_API(cpe) int ZY_FACET_ask_face_id_of_facet(zy_tag_t model, int facet, int* face_id) {
    ZY_CLAIM("ZY_FACET_ask_face_id_of_facet");
    return facet_b_answer("ZY_FACET_ask_face_id_of_facet", model, facet, face_id, FACET_ask_face_id_of_facet);
}

ZY_API(cpe) int ZY_FACET_ask_params_of_facet(zy_tag_t model, int facet, int* n, double params[][3]) {
    ZY_TRACE("ZY_FACET_ask_params_of_facet");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(n != nullptr, 3);
    ZY_CHECK_ARG(params != nullptr, 4);
    ZY_TRY {
        if (int rc = facet_check_topology(model, facet)) return rc;
        *n = FACET_ask_params_of_facet(model, facet, params);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_FACET_ask_plane_equation(zy_tag_t model, int facet, double normal[3], double* d) {
    ZY_TRACE("ZY_FACET_ask_plane_equation");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(normal != nullptr, 3);
    ZY_CHECK_ARG(d != nullptr, 4);
    ZY_TRY {
        if (int rc = facet_check_topology(model, facet)) return rc;
        double n[3], offset = 0, f[2];
        FACET_ask_facet_plane_eqn(model, facet, n, &offset);
        PART_ask_bk_scale_factors(model, f);
        std::memcpy(normal, n, sizeof n);
        *d = offset * f[0];
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_FACET_ask_solid_face_of_facet(zy_tag_t model, int facet, zy_tag_t* solid_face) {
    ZY_TRACE("ZY_FACET_ask_solid_face_of_facet");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(solid_face != nullptr, 3);
    ZY_TRY {
        if (int rc = facet_check_topology(model, facet)) return rc;
        *solid_face = FACET_ask_solid_face_of_facet(model, facet);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_FACET_ask_vertex_convexity(zy_tag_t model, int facet, int vertex, int* convexity) {
    ZY_TRACE("ZY_FACET_ask_vertex_convexity");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(convexity != nullptr, 4);
    ZY_TRY {
        if (int rc = facet_check_topology(model, facet)) return rc;
        if (vertex < 0 || vertex >= FACET_ask_num_vertices_of_facet(model, facet)) return FACET_ERR_invalid_vertex;
        *convexity = FACET_ask_vertex_convexity(model, facet, vertex);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_FACET_ask_edge_convexity(zy_tag_t model, int facet, int edge, int* convexity) {
    ZY_TRACE("ZY_FACET_ask_edge_convexity");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(convexity != nullptr, 4);
    ZY_TRY {
        if (int rc = facet_check_topology(model, facet)) return rc;
        if (edge < 0 || edge >= FACET_ask_num_vertices_of_facet(model, facet)) return FACET_ERR_invalid_edge;
        *convexity = FACET_ask_edge_convexity(model, facet, edge);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_FACET_ask_adjacent_facet(zy_tag_t model, int facet, int edge, int* adjacent_facet,
                                            int* edge_in_adjacent) {
    ZY_TRACE("ZY_FACET_ask_adjacent_facet");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(adjacent_facet != nullptr, 4);
    ZY_CHECK_ARG(edge_in_adjacent != nullptr, 5);
    ZY_TRY {
        if (int rc = facet_check_topology(model, facet)) return rc;
        if (edge < 0 || edge >= FACET_ask_num_vertices_of_facet(model, facet)) return FACET_ERR_invalid_edge;
        int adjacent = -1;
        if (!FACET_ask_facet_at_edge(model, facet, edge, &adjacent)) {
            *adjacent_facet = -1;
            return 0;
        }
        int edge_in_facet = 0;
        FACET_identify_common_edge(model, facet, adjacent, &edge_in_facet, edge_in_adjacent);
        *adjacent_facet = adjacent;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_FACET_find_edge_in_facet(zy_tag_t model, int facet, const double point1[3], const double point2[3],
                                            int* sense, int* edge) {
    ZY_TRACE("ZY_FACET_find_edge_in_facet");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(point1 != nullptr, 3);
    ZY_CHECK_ARG(point2 != nullptr, 4);
    ZY_CHECK_ARG(sense != nullptr, 5);
    ZY_CHECK_ARG(edge != nullptr, 6);
    ZY_TRY {
        if (int rc = facet_check_topology(model, facet)) return rc;
        // The facet's range of the vertex-index list, read directly.
        const FACET_topology_data& d = *FACET_ask_data(model).topology;
        const uint32_t s = facet == 0 ? 0 : d.End(facet - 1) & FACET_topology_data::kEndMask;
        const int n = int((d.End(facet) & FACET_topology_data::kEndMask) - s);
        auto vertex_at = [&](int k) { return int(d.Entry(s + uint32_t(k)) & d.IndexMask()); };
        TRX::Facet::FacetedBody* lookup = FACET_ask_model_of_topol(model);
        double f[2];
        PART_ask_bk_scale_factors(model, f);
        double p1[3], p2[3];
        for (int i = 0; i < 3; ++i) {
            p1[i] = point1[i] * f[1];
            p2[i] = point2[i] * f[1];
        }
        const int i1 = FACET_ask_vertex_index(lookup, p1, true);
        const int i2 = FACET_ask_vertex_index(lookup, p2, true);
        int k = 0;
        while (k < n && vertex_at(k) != i1) ++k;
        if (k == n) return FACET_ERR_not_an_edge;
        if (vertex_at((k + 1) % n) == i2) {
            *edge = k;
            *sense = 0;
            return 0;
        }
        if (vertex_at((k + n - 1) % n) == i2) {
            *edge = (k + n - 1) % n;
            *sense = 1;
            return 0;
        }
        return FACET_ERR_not_an_edge;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_FACET_cycle_facets_in_face(zy_tag_t model, int face_id, int* facet) {
    ZY_TRACE("ZY_FACET_cycle_facets_in_face");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(facet != nullptr, 3);
    ZY_TRY {
        if (int rc = facet_check_face_id(model, face_id)) return rc;
        if (*facet == -1) {
            *facet = FACET_ask_first_facet_in_face(model, face_id);
            return 0;
        }
        if (int rc = facet_check_topology(model, *facet)) return rc;
        *facet = FACET_ask_next_facet_in_face(model, face_id, *facet);
        return 0;
    }
    ZY_CATCH;
}

// --- Building and editing models --------------------------------------------------

namespace {

// Check T of the editing exports: occurrences refused after the subtype test.
int facet_check_edit_topology(tag_t model, int facet) { return facet_check_topology(model, facet, true); }

// An empty model: the current parameters say the precision.
int facet_new_model(tag_t owner, bool single, zy_tag_t* model) {
    if (owner != NULL_TAG && !TAG_ask_pointer_of_tag(owner)) return zy::arg_code(1);
    *model = FACET_create_model("", owner, single);
    return 0;
}

// Calls a reader of the caller's in the interface's run-time environment;
// what it throws is its failure (-1).
template <class F>
int facet_call_reader(F call) {
    try {
        return zy::run_user_code(call);
    } catch (...) {
        ERROR_lprintf("zy_facet: a mesh reader threw\n");
        return -1;
    }
}

}  // namespace

ZY_API(cpe) int ZY_FACET_create_model(zy_tag_t owner, zy_tag_t* model) {
    ZY_TRACE("ZY_FACET_create_model");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(model != nullptr, 2);
    ZY_TRY {
        // The current parameters as a reader sees them; when that fails
        // (no displayed part) the reset values stand: double precision.
        ZY_FACET_parameters_s p;
        facet_reset_record(&p);
        ZY_FACET_ask_default_parameters(&p);
        return facet_new_model(owner, p.number_storage == 2, model);
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_FACET_create_model_with_estimates(zy_tag_t owner, int estimate_1, int estimate_2,
                                                                      zy_tag_t* model) {
    ZY_TRACE("ZY_FACET_create_model_with_estimates");
    ZY_CHECK_ARG(model != nullptr, 4);
    (void)estimate_1;
    (void)estimate_2;
    ZY_TRY { return facet_new_model(owner, false, model); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_FACET_add_facet_to_model(zy_tag_t model, int n_vertices, const double vertices[][3],
                                            const double normals[][3], const int* hints, int* facet) {
    ZY_TRACE("ZY_FACET_add_facet_to_model");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(facet != nullptr, 6);
    ZY_TRY {
        if (int rc = facet_check_editable(model)) return rc;
        if (n_vertices < 3 || n_vertices > FACET_max_slot_vertices) return FACET_ERR_insufficient;
        if (!vertices) return zy::arg_code(3);
        for (int k = 0; k < n_vertices; ++k)
            for (int i = 0; i < 3; ++i) {
                if (!std::isfinite(vertices[k][i])) return zy::arg_code(3);
                if (normals && !std::isfinite(normals[k][i])) return zy::arg_code(4);
            }
        TRX::Facet::FacetedBody* lookup = FACET_ask_model_of_topol(model);
        double f[2];
        PART_ask_bk_scale_factors(model, f);
        std::unique_ptr<int, void (*)(void*)> index(static_cast<int*>(SM_alloc(size_t(n_vertices) * sizeof(int))), SM_free);
        std::unique_ptr<int, void (*)(void*)> normal_index(static_cast<int*>(SM_alloc(size_t(n_vertices) * sizeof(int))),
                                                           SM_free);
        for (int k = 0; k < n_vertices; ++k) {
            const double point[3] = {vertices[k][0] * f[1], vertices[k][1] * f[1], vertices[k][2] * f[1]};
            index.get()[k] = FACET_ask_vertex_index(lookup, point, true);
            normal_index.get()[k] = normals ? FACET_ask_vertex_normal_index(lookup, normals[k]) : -1;
        }
        for (int k = 0; k < n_vertices; ++k)
            if (index.get()[k] == index.get()[(k + n_vertices - 1) % n_vertices]) {
                *facet = -1;
                return FACET_ERR_degenerate;
            }
        *facet = FACET_topol_add_fct_with_hints(model, n_vertices, index.get(), normal_index.get(), hints);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_FACET_add_facets_from_mesh_definition(
    zy_tag_t model, int n_vertices, int n_normals, int n_triangles, void* data_1, void* data_2,
    ZY_FACET_float_reader_t read_vertices, ZY_FACET_float_reader_t read_normals, ZY_FACET_index_reader_t read_triangles) {
    ZY_TRACE("ZY_FACET_add_facets_from_mesh_definition");
    ZY_CHECK_ARG(read_vertices != nullptr, 7);
    ZY_CHECK_ARG(read_normals != nullptr || n_normals == 0, 8);
    ZY_CHECK_ARG(read_triangles != nullptr, 9);
    ZY_TRY {
        if (int rc = facet_check_editable(model)) return rc;
        FACET_mesh_readers readers;
        readers.vertices = [&](int capacity, float* xyz) {
            return facet_call_reader([&] { return read_vertices(data_1, capacity, xyz, data_2); });
        };
        if (read_normals)
            readers.normals = [&](int capacity, float* xyz) {
                return facet_call_reader([&] { return read_normals(data_1, capacity, xyz, data_2); });
            };
        readers.triangles = [&](int capacity, int* vertex, int* normal) {
            return facet_call_reader([&] { return read_triangles(data_1, capacity, vertex, normal, data_2); });
        };
        return FACET_topol_add_facets_from_mesh_def(model, n_vertices, n_normals, n_triangles, readers);
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_FACET_set_vertex_of_facet(zy_tag_t model, int facet, int vertex, const double location[3]) {
    ZY_TRACE("ZY_FACET_set_vertex_of_facet");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(location != nullptr, 4);
    ZY_TRY {
        if (int rc = facet_check_topology(model, facet)) return rc;
        const FACET_topology_data& d = *FACET_ask_data(model).topology;
        if (vertex < 0 || vertex >= d.VertexCount(facet)) return FACET_ERR_invalid_vertex;
        // The model's vertex, read from the facet's range of the list.
        const int index = int(d.Entry(d.Start(facet) + uint32_t(vertex)) & d.IndexMask());
        double f[2];
        PART_ask_bk_scale_factors(model, f);
        const double point[3] = {location[0] * f[1], location[1] * f[1], location[2] * f[1]};
        FACET_edit_vertex_location(model, index, point);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_FACET_set_adjacent_facet(zy_tag_t model, int facet, int edge, int adjacent_facet) {
    ZY_TRACE("ZY_FACET_set_adjacent_facet");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (int rc = facet_check_edit_topology(model, facet)) return rc;
        FACET_set_facet_at_edge(model, facet, edge, adjacent_facet);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_FACET_del_facet_from_model(zy_tag_t model, int facet) {
    ZY_TRACE("ZY_FACET_del_facet_from_model");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (int rc = facet_check_edit_topology(model, facet)) return rc;
        FACET_topol_delete_facet(model, facet);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_FACET_delete_all_facets_from_model(zy_tag_t model) {
    ZY_TRACE("ZY_FACET_delete_all_facets_from_model");
    ZY_CHECK_INIT();
    ZY_TRY {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(model);
        if (!o || o->GetClassId() != TRX::Facet::FacetTopology::ThisClassId()) return FACET_ERR_invalid_model;
        FACET_reinitialize_topology(model);
        return 0;
    }
    ZY_CATCH;
}

namespace {
// The model-level edits: no occurrence, check M, then the host's step.
template <class F>
int facet_model_edit(const char* name, tag_t model, F step) {
    ZY_TRACE(name);
    ZY_CHECK_INIT();
    ZY_TRY {
        if (int rc = facet_check_editable(model)) return rc;
        step(model);
        return 0;
    }
    ZY_CATCH;
}
}  // namespace

ZY_API(cpe) int ZY_FACET_rebuild_adjacencies(zy_tag_t model) {
    ZY_CLAIM("ZY_FACET_rebuild_adjacencies");
    return facet_model_edit("ZY_FACET_rebuild_adjacencies", model, FACET_rebuild_topology);
}

ZY_API(cpe) int ZY_FACET_model_edits_done(zy_tag_t model) {
    ZY_CLAIM("ZY_FACET_model_edits_done");
    return facet_model_edit("ZY_FACET_model_edits_done", model, [](tag_t m) {
        FACET_topol_creation_done(m);
        DSS_REGEN_regen_object(m);
    });
}
