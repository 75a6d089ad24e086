// The display of open result models: their records, thresholds, listing
// and export.
#include "host/post/display.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>

#include "host/error/error.h"
#include "host/exp/units.h"
#include "host/fs/replace_file.h"
#include "host/part/part.h"
#include "host/part/part_kind.h"
#include "host/post/post.h"
#include "host/reset.h"
#include "host/sf/jax.h"
#include "host/sf/mesh.h"
#include "host/sm/sm.h"
#include "host/vrml/vrml.h"

namespace {

struct ModelDisplay {
    SFPPM_clip_data_t clip{};
    SFPPM_fem_disp_s deformed{};
    SFPPM_undef_fem_s undeformed{};
    SFPPM_fringe_s fringe{};
    SFPPR_deform_list_s deform{};
    SFPPR_result_list_s result{};
    SFPPM_mark_opts_s mark{};
    SFPPR_mark_vec_comp_s comps{};
    bool deformed_on = false;
    bool deform_set = false;
    int elem_value = 0, display_marker = 0, target = 0, draw_flags = 0;
};

struct DisplayState {
    std::map<int, ModelDisplay> models;
    SFPPD_counts_s counts{};
};

DisplayState& display_state() {
    static DisplayState s;
    return s;
}

void display_reset() { display_state() = DisplayState(); }
const HOST_reset_registration display_registration{{"post display", HOST_RESET_service, nullptr, display_reset}};

// The records of an open model (made on first use), or null.
ModelDisplay* display_of(int model) {
    int result = 0;
    if (SFPPM_ask_result_num(model, &result)) return nullptr;
    return &display_state().models[model];
}

#define DISPLAY_MODEL(model)                \
    SFPPR__register_codes();                \
    ModelDisplay* d = display_of(model);    \
    if (!d) return SFPPR_ERR_unknown_model

// --- The mesh the results belong to ---------------------------------------------------

// The meshes of the work part's FEM part (the work part itself, or the FEM
// part of a simulation part), in recipe order.
std::vector<std::shared_ptr<const TRX::CaeFem::MeshData>> display_meshes() {
    std::vector<std::shared_ptr<const TRX::CaeFem::MeshData>> out;
    tag_t part = CONTEXT_ask_work_part();
    if (part && PART_is_simulation_part(part)) {
        tag_t fem = 0;
        if (JAX_SIM_PART_get_fem_part(part, &fem) != 0) fem = 0;
        part = fem;
    }
    if (!part || !PART_is_fem_part(part)) return out;
    for (tag_t r : SFOM_ask_mesh_recipes(part)) {
        const TRX::CaeFem::ElemCollector* c = SFOM_collector_of(r);
        if (c && c->mesh) out.push_back(c->mesh);
    }
    return out;
}

// Faces of 3D elements by their corner positions in the node list.
const std::vector<std::vector<int>>& display_solid_faces(int type) {
    static const std::vector<std::vector<int>> tet = {{0, 2, 1}, {0, 1, 3}, {1, 2, 3}, {0, 3, 2}};
    static const std::vector<std::vector<int>> hex = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                                                      {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    static const std::vector<std::vector<int>> none;
    if (type == SFOM_ELM_tet4 || type == SFOM_ELM_tet10) return tet;
    if (type == SFOM_ELM_hex8) return hex;
    return none;
}

// The outer faces of a mesh, flat: face f is the element `element[f]`
// and the corner node indices nodes[start[f]] to nodes[start[f + 1] - 1].
struct OuterFaces {
    std::vector<size_t> element;
    std::vector<int> nodes;
    std::vector<size_t> start{0};
    size_t size() const { return element.size(); }
};

// Every 2D element is an outer face; of 3D elements, the faces that no
// other element shares.
OuterFaces display_outer_faces(const TRX::CaeFem::MeshData& mesh) {
    OuterFaces out;
    const size_t per = static_cast<size_t>(mesh.nodes_per_element);
    if (SFOM_dimension_of_type(mesh.element_type) == 2) {
        const size_t corners = static_cast<size_t>(SFOM_corners_of_type(mesh.element_type));
        out.element.reserve(mesh.element_count());
        out.nodes.reserve(mesh.element_count() * corners);
        out.start.reserve(mesh.element_count() + 1);
        for (size_t e = 0; e < mesh.element_count(); ++e) {
            out.element.push_back(e);
            out.nodes.insert(out.nodes.end(), mesh.element_nodes.begin() + static_cast<long>(e * per),
                             mesh.element_nodes.begin() + static_cast<long>(e * per + corners));
            out.start.push_back(out.nodes.size());
        }
        return out;
    }
    const auto& faces = display_solid_faces(mesh.element_type);
    std::map<std::vector<int>, int> seen;
    auto key_of = [&](size_t e, const std::vector<int>& f) {
        std::vector<int> key;
        for (int k : f) key.push_back(mesh.element_nodes[e * per + static_cast<size_t>(k)]);
        std::sort(key.begin(), key.end());
        return key;
    };
    for (size_t e = 0; e < mesh.element_count(); ++e)
        for (const auto& f : faces) ++seen[key_of(e, f)];
    for (size_t e = 0; e < mesh.element_count(); ++e)
        for (const auto& f : faces)
            if (seen[key_of(e, f)] == 1) {
                out.element.push_back(e);
                for (int k : f) out.nodes.push_back(mesh.element_nodes[e * per + static_cast<size_t>(k)]);
                out.start.push_back(out.nodes.size());
            }
    return out;
}

// The clipping plane as kept by a model: unit normal and distance; false
// when nothing is clipped.
struct Plane {
    double n[3], d;
    bool flip;
};
bool display_plane(const SFPPM_clip_data_t& c, Plane* p) {
    const double len = std::sqrt(c.normal_x * c.normal_x + c.normal_y * c.normal_y + c.normal_z * c.normal_z);
    if (!c.on || !(len > 0) || !std::isfinite(len)) return false;
    p->n[0] = c.normal_x / len;
    p->n[1] = c.normal_y / len;
    p->n[2] = c.normal_z / len;
    p->d = c.distance / len + c.offset;
    p->flip = c.keep_other_side != 0;
    return true;
}
bool display_kept(const Plane& p, const double* x) {
    const double s = p.n[0] * x[0] + p.n[1] * x[1] + p.n[2] * x[2] - p.d;
    return p.flip ? s <= 0 : s >= 0;
}

void display_centroid(const TRX::CaeFem::MeshData& mesh, size_t e, double c[3]) {
    const int corners = SFOM_corners_of_type(mesh.element_type);
    c[0] = c[1] = c[2] = 0;
    for (int k = 0; k < corners; ++k) {
        const size_t n = static_cast<size_t>(mesh.element_nodes[e * mesh.nodes_per_element + k]);
        for (int j = 0; j < 3; ++j) c[j] += mesh.xyz[3 * n + j] / corners;
    }
}

// The extremes of the selected result over the entities the plane keeps.
int display_clipped_extremes(int model, const Plane& plane, double* upper, double* lower) {
    SFPPR_FILE::ResultKey key;
    if (int code = SFPPR__ask_state(model, &key)) return code;
    const bool nodal = key.type.location == SFPPR_LOCATION_NODAL;
    std::vector<int> ids;
    std::vector<double> vals;
    if (int code = SFPPR__ask_values(model, nullptr, nodal ? SFPPR_OBJECT_NODE : SFPPR_OBJECT_ELEMENT, &ids, &vals))
        return code;
    std::set<int> kept;
    for (const auto& mesh : display_meshes()) {
        if (nodal) {
            for (size_t n = 0; n < mesh->node_count(); ++n)
                if (display_kept(plane, &mesh->xyz[3 * n])) kept.insert(mesh->node_ids[n]);
        } else {
            for (size_t e = 0; e < mesh->element_count(); ++e) {
                double c[3];
                display_centroid(*mesh, e, c);
                if (display_kept(plane, c)) kept.insert(mesh->element_ids[e]);
            }
        }
    }
    bool any = false;
    for (size_t i = 0; i < ids.size(); ++i)
        if (kept.count(ids[i])) {
            *upper = any ? std::max(*upper, vals[i]) : vals[i];
            *lower = any ? std::min(*lower, vals[i]) : vals[i];
            any = true;
        }
    return any ? 0 : SFPPR_ERR_no_result;
}

// The entity word of a listing line.
const char* display_kind_word(int kind) { return kind == SFPPR_OBJECT_ELEMENT ? "Element" : "Node"; }

// Values round-trip: the shortest of 15 to 17 digits that reads back.
std::string display_format_value(double v) {
    char b[40];
    for (int digits = 15; digits <= 17; ++digits) {
        std::snprintf(b, sizeof b, "%.*g", digits, v);
        if (std::strtod(b, nullptr) == v) break;
    }
    return b;
}

// A line naming the selected result.
std::string display_title(int model) {
    SFPPR_FILE::ResultKey key;
    if (SFPPR__ask_state(model, &key)) return std::string();
    char type[ZY_SF_POST_TEXT_SIZE] = "", comp[ZY_SF_POST_TEXT_SIZE] = "", lc[ZY_SF_POST_TEXT_SIZE] = "",
         it[ZY_SF_POST_TEXT_SIZE] = "";
    double value = 0;
    SFPPR_ask_result_type_trn(&key.type, type);
    SFPPR_ask_result_comp_trn(static_cast<SFPPR_result_comp_t>(key.component), SFPPR_CSYS_ABSOLUTE_RECTANGULAR, comp);
    SFPPR_ask_result_case_trn(model, key.case_id, lc, &value);
    SFPPR_ask_result_iter_trn(model, key.case_id, key.iter_id, it);
    return std::string(type) + ", " + comp + ", " + lc + ", " + it;
}

// The ids a text names: numbers and ranges "a-b" between blanks or
// commas; false for anything else.
bool display_parse_ids(const char* text, std::vector<int>* out) {
    const char* p = text;
    while (*p) {
        if (*p == ' ' || *p == ',' || *p == '\t') {
            ++p;
            continue;
        }
        char* end = nullptr;
        const long a = std::strtol(p, &end, 10);
        if (end == p || a < 1 || a > 1000000000L) return false;
        long b = a;
        p = end;
        if (*p == '-') {
            const char* q = p + 1;
            b = std::strtol(q, &end, 10);
            if (end == q || b < a || b > 1000000000L || b - a > 10000000L) return false;
            p = end;
        }
        if (*p && *p != ' ' && *p != ',' && *p != '\t') return false;
        for (long i = a; i <= b; ++i) out->push_back(static_cast<int>(i));
    }
    return true;
}

}  // namespace

// --- Records ----------------------------------------------------------------------

int SFPPM_clip_update(int model, const SFPPM_clip_data_t* clip) {
    DISPLAY_MODEL(model);
    if (!clip) return SFPPR_ERR_bad_argument;
    d->clip = *clip;
    return 0;
}

bool SFPPM_ask_clip_update(int model, SFPPM_clip_data_t* clip) {
    ModelDisplay* d = display_of(model);
    if (!d) return false;
    if (clip) *clip = d->clip;
    return d->clip.on != 0;
}

int SFPPM_set_deformed_display_params(int model, const SFPPM_fem_disp_s* params) {
    DISPLAY_MODEL(model);
    if (!params) return SFPPR_ERR_bad_argument;
    d->deformed = *params;
    return 0;
}

int SFPPM_ask_deformed_display_params(int model, SFPPM_fem_disp_s* params) {
    DISPLAY_MODEL(model);
    if (!params) return SFPPR_ERR_bad_argument;
    *params = d->deformed;
    return 0;
}

int SFPPM_set_undeformed_display_params(int model, const SFPPM_undef_fem_s* params) {
    DISPLAY_MODEL(model);
    if (!params) return SFPPR_ERR_bad_argument;
    d->undeformed = *params;
    return 0;
}

int SFPPM_ask_undeformed_display_params(int model, SFPPM_undef_fem_s* params) {
    DISPLAY_MODEL(model);
    if (!params) return SFPPR_ERR_bad_argument;
    *params = d->undeformed;
    return 0;
}

int SFPPM_set_fringe_parameters(int model, const SFPPM_fringe_s* params) {
    DISPLAY_MODEL(model);
    if (!params) return SFPPR_ERR_bad_argument;
    d->fringe = *params;
    return 0;
}

int SFPPM_ask_fringe_parameters(int model, SFPPM_fringe_s* params) {
    DISPLAY_MODEL(model);
    if (!params) return SFPPR_ERR_bad_argument;
    *params = d->fringe;
    return 0;
}

int SFPPM_set_fringe_context_whole(int model, bool whole) {
    DISPLAY_MODEL(model);
    d->fringe.whole_model = whole;
    return 0;
}

int SFPPM_ask_fringe_thresh_cmp(int model, double* upper, double* lower) {
    DISPLAY_MODEL(model);
    (void)d;
    if (!upper || !lower) return SFPPR_ERR_bad_argument;
    SFPPR_result_type_loc_t location;
    double lo = 0, hi = 0;
    if (int code = SFPPR_ask_extreme_results(model, &location, &lo, &hi)) return code;
    *upper = hi;
    *lower = lo;
    return 0;
}

int SFPPM_ask_fringe_thresholds(int model, double* upper, double* lower) {
    DISPLAY_MODEL(model);
    if (!upper || !lower) return SFPPR_ERR_bad_argument;
    Plane plane;
    if (!display_plane(d->clip, &plane)) return SFPPM_ask_fringe_thresh_cmp(model, upper, lower);
    double hi = 0, lo = 0;
    if (int code = display_clipped_extremes(model, plane, &hi, &lo)) return code;
    *upper = hi;
    *lower = lo;
    return 0;
}

int SFPPM_set_deformed(int model, bool on) {
    DISPLAY_MODEL(model);
    d->deformed_on = on;
    return 0;
}

bool SFPPM_ask_deformed(int model) {
    ModelDisplay* d = display_of(model);
    return d && d->deformed_on;
}

bool SFPPR_ask_deformed_exist(int result) {
    int count = 0;
    int* cases = nullptr;
    if (SFPPR_ask_result_cases(result, &count, &cases)) return false;
    bool found = false;
    for (int i = 0; i < count && !found; ++i) {
        int n = 0;
        int* iters = nullptr;
        if (SFPPR_ask_result_iters(result, cases[i], &n, &iters) == 0)
            for (int j = 0; j < n && !found; ++j) {
                int t = 0;
                SFPPR_result_type_t* types = nullptr;
                if (SFPPR_ask_result_types(result, cases[i], iters[j], &t, &types) == 0)
                    for (int k = 0; k < t; ++k)
                        found |= types[k].quantity == SFPPR_QUANTITY_DISPLACEMENT &&
                                 types[k].data_type == SFPPR_DATA_VECTOR;
                SM_free(types);
            }
        SM_free(iters);
    }
    SM_free(cases);
    return found;
}

int SFPPR_set_deform_params(int result, const SFPPR_deform_list_s* params) {
    DISPLAY_MODEL(result);
    if (!params) return SFPPR_ERR_bad_argument;
    // The vector result must be there: its X component.
    SFPPR_FILE::ResultKey key{params->result_case, params->iteration,
                              {params->quantity, params->location, params->data_type}, SFPPR_COMP_X};
    if (params->data_type != SFPPR_DATA_VECTOR || params->location != SFPPR_LOCATION_NODAL)
        return SFPPR_ERR_no_result;
    std::vector<int> ids;
    std::vector<double> vals;
    if (int code = SFPPR__ask_values(result, &key, SFPPR_OBJECT_NODE, &ids, &vals)) return code;
    d->deform = *params;
    d->deform_set = true;
    return 0;
}

int SFPPR_ask_deform_params(int result, SFPPR_deform_list_s* params) {
    DISPLAY_MODEL(result);
    if (!params) return SFPPR_ERR_bad_argument;
    *params = d->deform;
    return 0;
}

int SFPPR_set_result_params(int result, const SFPPR_result_list_s* params) {
    DISPLAY_MODEL(result);
    if (!params) return SFPPR_ERR_bad_argument;
    const SFPPR_result_type_t type{params->quantity, params->location, params->data_type};
    if (int code = SFPPR_set_result_state(result, params->result_case, nullptr, params->iteration, nullptr, &type,
                                          nullptr, static_cast<SFPPR_result_comp_t>(params->component), nullptr, 0))
        return code;
    d->result = *params;
    return 0;
}

int SFPPR_ask_result_params(int result, SFPPR_result_list_s* params) {
    DISPLAY_MODEL(result);
    if (!params) return SFPPR_ERR_bad_argument;
    SFPPR_result_list_s out = d->result;
    SFPPR_FILE::ResultKey key;
    if (SFPPR__ask_state(result, &key) == 0) {
        out.component = key.component;
        out.result_case = key.case_id;
        out.iteration = key.iter_id;
        out.quantity = key.type.quantity;
        out.data_type = key.type.data_type;
        out.location = key.type.location;
    }
    *params = out;
    return 0;
}

int SFPPR_set_mark_vector_comps(int model, const SFPPR_mark_vec_comp_s* comps) {
    DISPLAY_MODEL(model);
    if (!comps) return SFPPR_ERR_bad_argument;
    d->comps = *comps;
    return 0;
}

int SFPPM_set_mark_opts(int model, const SFPPM_mark_opts_s* opts) {
    DISPLAY_MODEL(model);
    if (!opts) return SFPPR_ERR_bad_argument;
    d->mark = *opts;
    return 0;
}

int SFPPR_set_elem_value(int result, int value) {
    DISPLAY_MODEL(result);
    d->elem_value = value;
    return 0;
}

int SFPPM_set_display_marker(int model, int marker) {
    DISPLAY_MODEL(model);
    d->display_marker = marker;
    return 0;
}

int SFPPM_set_target(int model, int target) {
    DISPLAY_MODEL(model);
    d->target = target;
    return 0;
}

bool SFPPM_TEST_ask_display_state(int model, SFPPM_display_state_s* out) {
    ModelDisplay* d = display_of(model);
    if (!d || !out) return false;
    out->mark = d->mark;
    out->comps = d->comps;
    out->elem_value = d->elem_value;
    out->display_marker = d->display_marker;
    out->target = d->target;
    out->draw_flags = d->draw_flags;
    return true;
}

int SFPP_get_current_model() { return SFPPM_ask_current_model(); }

void SFPP_update(int) { ++display_state().counts.updates; }

void SFPPD_set_draw_update(int model, int flags) {
    if (ModelDisplay* d = display_of(model)) d->draw_flags |= flags;
}

void SFPPD_draw(int, int) { ++display_state().counts.draws; }

SFPPD_counts_s SFPPD_TEST_counts() { return display_state().counts; }

void SFPPD__forget_model(int model) { display_state().models.erase(model); }
void SFPPD__forget_all() { display_state().models.clear(); }

// --- Measures of results --------------------------------------------------------------

int SFPPR_get_measure_type_for_result_type(const SFPPR_result_type_t* type) {
    if (!type) return -2;
    const char* measure = nullptr;
    switch (type->quantity) {
        case SFPPR_QUANTITY_DISPLACEMENT: measure = "Length"; break;
        case SFPPR_QUANTITY_ROTATION: measure = "Angle"; break;
        case SFPPR_QUANTITY_VELOCITY: measure = "Velocity"; break;
        case SFPPR_QUANTITY_ACCELERATION: measure = "Acceleration"; break;
        case SFPPR_QUANTITY_REACTION_FORCE: measure = "Force"; break;
        case SFPPR_QUANTITY_STRESS: measure = "Pressure"; break;
        case SFPPR_QUANTITY_TEMPERATURE: measure = "Temperature"; break;
        case SFPPR_QUANTITY_STRAIN: return -1;
        default: return -2;
    }
    const int number = UNITS_measure_number(measure);
    return number ? number : -2;
}

int SFPPR_get_measure_type_for_component_type(int component) {
    SFPPR_FILE::ResultKey key;
    const int model = SFPPM_ask_current_model();
    if (!model || SFPPR__ask_state(model, &key)) return -2;
    int count = 0;
    SFPPR_result_comp_t* comps = nullptr;
    if (SFPPR_ask_result_comps(model, key.case_id, key.iter_id, &key.type, &count, &comps)) return -2;
    bool has = false;
    for (int i = 0; i < count; ++i) has |= comps[i] == component;
    SM_free(comps);
    return has ? SFPPR_get_measure_type_for_result_type(&key.type) : -2;
}

// --- Identification listing -----------------------------------------------------------

int SFPPR_identify_make_selection(int result, const SFPPR_identify_params_t* params, SFPPK_selection_t* selection) {
    DISPLAY_MODEL(result);
    (void)d;
    if (!params || !selection) return SFPPR_ERR_bad_argument;
    if (params->kind != 1 && params->kind != 3 && params->kind != 4) return SFPPR_ERR_bad_argument;
    const size_t text_len = strnlen(params->text, sizeof params->text);
    if (text_len == sizeof params->text) return SFPPR_ERR_bad_argument;
    std::vector<int> ids;
    if (!display_parse_ids(params->text, &ids)) return SFPPR_ERR_bad_argument;
    if (ids.empty() && params->identifier >= 1) ids.push_back(params->identifier);
    if (ids.empty()) {
        // Every entity of the kind that the selected result has.
        std::vector<double> vals;
        if (int code = SFPPR__ask_values(result, nullptr, params->kind == 3 ? SFPPR_OBJECT_ELEMENT : SFPPR_OBJECT_NODE,
                                         &ids, &vals))
            return code;
        if (params->kind == 4) return SFPPR_ERR_bad_argument;  // the nodes of which elements?
    }
    selection->kind = params->kind;
    selection->count = static_cast<int>(ids.size());
    selection->ids = static_cast<int*>(SM_alloc(std::max<size_t>(1, ids.size()) * sizeof(int)));
    if (!ids.empty()) std::memcpy(selection->ids, ids.data(), ids.size() * sizeof(int));
    return 0;
}

void SFPPK_free_selection(SFPPK_selection_t* selection) {
    if (!selection) return;
    SM_free(selection->ids);
    selection->ids = nullptr;
    selection->count = 0;
}

int SFPPR_list_info_for_selection(int result, const SFPPK_selection_t* selection, bool header, const char* file) {
    DISPLAY_MODEL(result);
    (void)d;
    if (!selection || !file || selection->count < 0 || (selection->count > 0 && !selection->ids))
        return SFPPR_ERR_bad_argument;
    std::vector<int> entities(selection->ids, selection->ids + selection->count);
    int kind = selection->kind == 3 ? SFPPR_OBJECT_ELEMENT : SFPPR_OBJECT_NODE;
    if (selection->kind == 4) {
        // The nodes of the elements, each once, in the elements' order.
        std::vector<int> nodes;
        std::set<int> seen;
        const auto meshes = display_meshes();
        for (int e : entities) {
            bool found = false;
            for (const auto& mesh : meshes)
                for (size_t i = 0; i < mesh->element_count() && !found; ++i)
                    if (mesh->element_ids[i] == e) {
                        found = true;
                        for (int k = 0; k < mesh->nodes_per_element; ++k) {
                            const int id = mesh->node_ids[static_cast<size_t>(
                                mesh->element_nodes[i * static_cast<size_t>(mesh->nodes_per_element) + k])];
                            if (seen.insert(id).second) nodes.push_back(id);
                        }
                    }
            if (!found) return SFPPR_ERR_no_result;
        }
        entities = nodes;
    }
    std::vector<int> ids;
    std::vector<double> vals;
    if (int code = SFPPR__ask_values(result, nullptr, kind, &ids, &vals)) return code;
    std::string text;
    if (header) text += "# " + display_title(result) + "\n";
    for (int e : entities) {
        const auto it = std::lower_bound(ids.begin(), ids.end(), e);
        if (it == ids.end() || *it != e) return SFPPR_ERR_no_result;
        text += std::string(display_kind_word(kind)) + " " + std::to_string(e) + " " +
                display_format_value(vals[static_cast<size_t>(it - ids.begin())]) + "\n";
    }
    return FS_replace_file(file, text);
}

// --- Export ---------------------------------------------------------------------------

int SFPPD_bands_of(const SFPPM_fringe_s& fringe) {
    return fringe.bands < 2 ? 16 : std::min(fringe.bands, 64);
}

void SFPPD_band_color(int bands, int k, float rgb[3]) {
    // Hue from 240 degrees (blue, band 0) to 0 (red, the last band).
    const double t = bands > 1 ? static_cast<double>(k) / (bands - 1) : 0.0;
    const double h = (1.0 - t) * 4.0;  // sextants: 4 blue, 2 green, 0 red
    const double f = h - std::floor(h);
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(std::floor(h))) {
        case 0: r = 1, g = f, b = 0; break;
        case 1: r = 1 - f, g = 1, b = 0; break;
        case 2: r = 0, g = 1, b = f; break;
        case 3: r = 0, g = 1 - f, b = 1; break;
        default: r = 0, g = 0, b = 1; break;
    }
    rgb[0] = static_cast<float>(r);
    rgb[1] = static_cast<float>(g);
    rgb[2] = static_cast<float>(b);
}

int SFPPD_band_of(double value, double lower, double upper, int bands) {
    if (!(upper > lower)) return 0;
    const int k = static_cast<int>(std::floor((value - lower) / (upper - lower) * bands));
    return std::max(0, std::min(bands - 1, k));
}

int SFPPD_export_file(int model, const char* file, int format, int* written) {
    DISPLAY_MODEL(model);
    if (written) *written = 0;
    if (!file) return SFPPR_ERR_bad_argument;
    if (format != SFPPD_FORMAT_nodes && format != SFPPD_FORMAT_elements && format != SFPPD_FORMAT_vrml)
        return SFPPR_ERR_bad_argument;
    SFPPR_FILE::ResultKey key;
    if (int code = SFPPR__ask_state(model, &key)) return code;
    if (format != SFPPD_FORMAT_vrml) {
        const int kind = format == SFPPD_FORMAT_nodes ? SFPPR_OBJECT_NODE : SFPPR_OBJECT_ELEMENT;
        std::vector<int> ids;
        std::vector<double> vals;
        if (int code = SFPPR__ask_values(model, nullptr, kind, &ids, &vals)) return code;
        std::string text = "# " + display_title(model) + "\n";
        for (size_t i = 0; i < ids.size(); ++i)
            text += std::to_string(ids[i]) + " " + display_format_value(vals[i]) + "\n";
        if (int code = FS_replace_file(file, text)) return code;
        if (written) *written = static_cast<int>(ids.size());
        return 0;
    }
    const auto meshes = display_meshes();
    if (meshes.empty()) return SFPPR_ERR_no_mesh;
    // Values to colour by, displacements to move by.
    const bool nodal = key.type.location == SFPPR_LOCATION_NODAL;
    std::vector<int> ids;
    std::vector<double> vals;
    if (int code = SFPPR__ask_values(model, nullptr, nodal ? SFPPR_OBJECT_NODE : SFPPR_OBJECT_ELEMENT, &ids, &vals))
        return code;
    auto value_of = [&](int id, double* v) {
        const auto it = std::lower_bound(ids.begin(), ids.end(), id);
        if (it == ids.end() || *it != id) return false;
        *v = vals[static_cast<size_t>(it - ids.begin())];
        return true;
    };
    std::array<std::vector<int>, 3> disp_ids;
    std::array<std::vector<double>, 3> disp_vals;
    const bool moved = d->deformed_on && d->deform_set;
    if (moved)
        for (int c = 0; c < 3; ++c) {
            SFPPR_FILE::ResultKey k{d->deform.result_case, d->deform.iteration,
                                    {d->deform.quantity, d->deform.location, d->deform.data_type}, SFPPR_COMP_X + c};
            const int code = SFPPR__ask_values(model, &k, SFPPR_OBJECT_NODE, &disp_ids[c], &disp_vals[c]);
            if (code && code != SFPPR_ERR_no_result) return code;  // a planar result has no Z
        }
    const double scale = d->deformed.scale_percent == 0 ? 1.0 : d->deformed.scale_percent / 100.0;
    auto displacement = [&](int id, int c) {
        const auto& is = disp_ids[static_cast<size_t>(c)];
        const auto it = std::lower_bound(is.begin(), is.end(), id);
        return it == is.end() || *it != id ? 0.0 : disp_vals[static_cast<size_t>(c)][static_cast<size_t>(it - is.begin())];
    };
    double upper = d->fringe.upper, lower = d->fringe.lower;
    if (!(upper > lower)) SFPPM_ask_fringe_thresholds(model, &upper, &lower);
    const int bands = SFPPD_bands_of(d->fringe);
    Plane plane{};
    const bool clipped = display_plane(d->clip, &plane);
    std::vector<VRML_shape_s> shapes;
    int vertices = 0;
    for (const auto& mesh : meshes) {
        VRML_shape_s s;
        s.color_per_vertex = nodal;
        std::vector<int> point_of(mesh->node_count(), -1);  // node index -> point
        int points = 0;
        const OuterFaces faces = display_outer_faces(*mesh);
        s.points.reserve(3 * mesh->node_count());
        s.colors.reserve(3 * (nodal ? mesh->node_count() : faces.size()));
        s.faces.reserve(faces.nodes.size() + faces.size());
        for (size_t f = 0; f < faces.size(); ++f) {
            if (clipped) {
                double c[3];
                display_centroid(*mesh, faces.element[f], c);
                if (!display_kept(plane, c)) continue;
            }
            for (size_t k = faces.start[f]; k < faces.start[f + 1]; ++k) {
                const size_t n = static_cast<size_t>(faces.nodes[k]);
                if (point_of[n] < 0) {
                    point_of[n] = points++;
                    const int id = mesh->node_ids[n];
                    for (int c = 0; c < 3; ++c)
                        s.points.push_back(mesh->xyz[3 * n + static_cast<size_t>(c)] +
                                           (moved ? scale * displacement(id, c) : 0.0));
                    if (nodal) {
                        double v = 0;
                        float rgb[3] = {0.5f, 0.5f, 0.5f};
                        if (value_of(id, &v)) SFPPD_band_color(bands, SFPPD_band_of(v, lower, upper, bands), rgb);
                        s.colors.insert(s.colors.end(), rgb, rgb + 3);
                    }
                }
                s.faces.push_back(point_of[n]);
            }
            s.faces.push_back(-1);
            if (!nodal) {
                double v = 0;
                float rgb[3] = {0.5f, 0.5f, 0.5f};
                if (value_of(mesh->element_ids[faces.element[f]], &v))
                    SFPPD_band_color(bands, SFPPD_band_of(v, lower, upper, bands), rgb);
                s.colors.insert(s.colors.end(), rgb, rgb + 3);
            }
        }
        vertices += points;
        if (!s.faces.empty()) shapes.push_back(std::move(s));
    }
    if (int code = VRML_write_file(file, display_title(model), shapes)) return code;
    if (written) *written = vertices;
    return 0;
}

#undef DISPLAY_MODEL
