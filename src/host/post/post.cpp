// The results post-processor: module, models and result queries.
#include "host/post/post.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "host/post/display.h"
#include "host/post/post_view.h"
#include "host/post/result_file.h"
#include "host/sm/sm.h"
#include "host/error/error.h"
#include "host/reset.h"

namespace {

// A combined load case: one iteration (1) whose results are the factored
// sums of other cases' results, kept with the model (never written: the
// file is read only).  Its results have ids below 0.
struct CombinedResult {
    SFPPR_FILE::ResultKey key;
    long long id = 0;  // below 0
    std::map<std::pair<int, int>, double> values;  // (kind, entity)
};
struct CombinedCase {
    int id = 0;
    std::string name;
    std::vector<CombinedResult> results;
};

struct PostModel {
    std::unique_ptr<SFPPR_FILE::Reader> file;
    std::vector<CombinedCase> combined;
    long long next_combined_result = -1;
    SFPPR_FILE::ResultKey state;
    long long result_id = 0;  // 0: no result selected
    SFPPR_FILE::CoordSys csys;  // absolute rectangular at first
};

struct PostModule {
    bool initialized = false;
    int next = 1;
    int current = 0;
    std::map<int, PostModel> models;
};

PostModule& post_module() {
    static PostModule m;
    return m;
}

void post_left(std::vector<std::string>* out) {
    if (!post_module().models.empty())
        out->push_back(std::to_string(post_module().models.size()) + " result models open");
}
void post_reset() { SFPPM_term_module(); }
const HOST_reset_registration post_registration{{"post-processor", HOST_RESET_service, post_left, post_reset}};

// The model of a result number (the result number is the model number).
PostModel* post_model(int result) {
    auto it = post_module().models.find(result);
    return it == post_module().models.end() ? nullptr : &it->second;
}


// --- The model's data: the file's, and its combined cases -----------------------------

const CombinedCase* md_combined(const PostModel& m, int case_id) {
    for (const CombinedCase& c : m.combined)
        if (c.id == case_id) return &c;
    return nullptr;
}

const CombinedResult* md_combined_result(const PostModel& m, long long id) {
    for (const CombinedCase& c : m.combined)
        for (const CombinedResult& r : c.results)
            if (r.id == id) return &r;
    return nullptr;
}

int md_Cases(PostModel& m, std::vector<SFPPR_FILE::Case>* out) {
    if (int code = m.file->Cases(out)) return code;
    for (const CombinedCase& c : m.combined) out->push_back({c.id, c.name, 0.0});
    return 0;
}

int md_Iterations(PostModel& m, int case_id, std::vector<SFPPR_FILE::Iteration>* out) {
    if (md_combined(m, case_id)) {
        out->assign(1, {case_id, 1, "Combined"});
        return 0;
    }
    return m.file->Iterations(case_id, out);
}

bool md_same_type(const SFPPR_result_type_t& a, const SFPPR_result_type_t& b) {
    return a.quantity == b.quantity && a.location == b.location && a.data_type == b.data_type;
}

int md_Types(PostModel& m, int case_id, int iter_id, std::vector<SFPPR_result_type_t>* out) {
    if (const CombinedCase* c = md_combined(m, case_id)) {
        out->clear();
        if (iter_id != 1) return 0;
        for (const CombinedResult& r : c->results) {
            bool seen = false;
            for (const auto& t : *out) seen |= md_same_type(t, r.key.type);
            if (!seen) out->push_back(r.key.type);
        }
        return 0;
    }
    return m.file->Types(case_id, iter_id, out);
}

int md_Components(PostModel& m, int case_id, int iter_id, const SFPPR_result_type_t& type, std::vector<int>* out) {
    if (const CombinedCase* c = md_combined(m, case_id)) {
        out->clear();
        if (iter_id != 1) return 0;
        for (const CombinedResult& r : c->results)
            if (md_same_type(r.key.type, type)) out->push_back(r.key.component);
        return 0;
    }
    return m.file->Components(case_id, iter_id, type, out);
}

int md_ResultId(PostModel& m, const SFPPR_FILE::ResultKey& key, long long* id) {
    if (const CombinedCase* c = md_combined(m, key.case_id)) {
        for (const CombinedResult& r : c->results)
            if (key.iter_id == 1 && md_same_type(r.key.type, key.type) && r.key.component == key.component) {
                *id = r.id;
                return 0;
            }
        *id = 0;
        return SFPPR_ERR_no_result;
    }
    return m.file->ResultId(key, id);
}

int md_Value(PostModel& m, long long id, int kind, int entity, double* value) {
    if (id < 0) {
        const CombinedResult* r = md_combined_result(m, id);
        if (!r) return SFPPR_ERR_no_result;
        const auto it = r->values.find({kind, entity});
        if (it == r->values.end()) return SFPPR_ERR_no_result;
        *value = it->second;
        return 0;
    }
    return m.file->Value(id, kind, entity, value);
}

int md_Extremes(PostModel& m, long long id, double* minimum, double* maximum) {
    if (id < 0) {
        const CombinedResult* r = md_combined_result(m, id);
        if (!r || r->values.empty()) return SFPPR_ERR_no_result;
        bool any = false;
        for (const auto& e : r->values) {
            *minimum = any ? std::min(*minimum, e.second) : e.second;
            *maximum = any ? std::max(*maximum, e.second) : e.second;
            any = true;
        }
        return 0;
    }
    return m.file->Extremes(id, minimum, maximum);
}

int md_ExtremeIds(PostModel& m, long long id, int kind, bool largest, int count, std::vector<int>* ids,
                  std::vector<double>* values) {
    if (id < 0) {
        const CombinedResult* r = md_combined_result(m, id);
        if (!r) return SFPPR_ERR_no_result;
        std::vector<std::pair<double, int>> all;
        for (const auto& e : r->values)
            if (e.first.first == kind) all.push_back({e.second, e.first.second});
        std::stable_sort(all.begin(), all.end(), [&](const std::pair<double, int>& a, const std::pair<double, int>& b) {
            return largest ? a.first > b.first : a.first < b.first;
        });
        ids->clear();
        values->clear();
        for (size_t i = 0; i < all.size() && i < static_cast<size_t>(std::max(count, 0)); ++i) {
            ids->push_back(all[i].second);
            values->push_back(all[i].first);
        }
        return 0;
    }
    return m.file->ExtremeIds(id, kind, largest, count, ids, values);
}

// Each query: the codes registered, the model found.
#define POST_MODEL(result)                                   \
    SFPPR__register_codes();                                 \
    PostModel* m = post_model(result);                       \
    if (!m) return SFPPR_ERR_unknown_model

void post_copy_text(char* out, const std::string& text) {
    if (!out) return;
    std::snprintf(out, ZY_SF_POST_TEXT_SIZE, "%s", text.c_str());
}

template <class T>
T* post_hand_out(const std::vector<T>& v) {
    if (v.empty()) return nullptr;
    T* block = static_cast<T*>(SM_alloc(v.size() * sizeof(T)));
    std::memcpy(block, v.data(), v.size() * sizeof(T));
    return block;
}

const char* post_quantity_text(int q) {
    static const char* const kNames[] = {"Displacement", "Rotation", "Velocity", "Acceleration", "Reaction Force",
                                         "Stress", "Strain", "Temperature", "Heat Flux", "Strain Energy"};
    return q >= 1 && q <= 10 ? kNames[q - 1] : nullptr;
}

std::string post_type_text(const SFPPR_result_type_t& t) {
    const char* q = post_quantity_text(t.quantity);
    if (!q || (t.location != SFPPR_LOCATION_NODAL && t.location != SFPPR_LOCATION_ELEMENTAL)) return std::string();
    return std::string(q) + (t.location == SFPPR_LOCATION_NODAL ? " - Nodal" : " - Elemental");
}

std::string post_comp_text(int c, int csys) {
    static const char* const kRect[] = {"Scalar", "X", "Y", "Z", "Magnitude", "XX", "YY", "ZZ", "XY", "YZ", "ZX",
                                        "Von Mises", "Max Principal", "Min Principal"};
    if (c < 0 || c > 13 || csys < 0 || csys > 3) return std::string();
    if (csys == SFPPR_CSYS_ABSOLUTE_CYLINDRICAL && c >= 1 && c <= 3) return c == 1 ? "R" : c == 2 ? "Theta" : "Z";
    if (csys == SFPPR_CSYS_ABSOLUTE_SPHERICAL && c >= 1 && c <= 3) return c == 1 ? "R" : c == 2 ? "Theta" : "Phi";
    return kRect[c];
}

// --- Values in the model's coordinate system --------------------------------------
//
// The file holds values in the absolute rectangular system.  A scalar, a
// magnitude and a tensor's invariants (von Mises, principal values) are
// the same in every system; a vector's components and a tensor's are
// turned into a user rectangular system's axes (X, Y and their cross
// product, made unit and square), read from the components of the same
// entity.  Cylindrical and spherical components need the entity's place,
// which the file does not hold: they are "no result" (never the absolute
// value under another system's name).

bool post_is_invariant(const SFPPR_FILE::ResultKey& k) {
    return k.type.data_type == SFPPR_DATA_SCALAR || k.component == SFPPR_COMP_SCALAR ||
           k.component == SFPPR_COMP_MAGNITUDE || k.component >= SFPPR_COMP_VON_MISES;
}

// The rows of the rotation into the user system's axes.
void post_axes(const SFPPR_FILE::CoordSys& cs, double r[3][3]) {
    double x[3], y[3], z[3];
    std::memcpy(x, cs.x, sizeof x);
    std::memcpy(y, cs.y, sizeof y);
    auto unit = [](double* v) {
        const double n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        if (n > 0)
            for (int k = 0; k < 3; ++k) v[k] /= n;
    };
    auto cross = [](const double* a, const double* b, double* out) {
        out[0] = a[1] * b[2] - a[2] * b[1];
        out[1] = a[2] * b[0] - a[0] * b[2];
        out[2] = a[0] * b[1] - a[1] * b[0];
    };
    unit(x);
    cross(x, y, z);
    unit(z);
    cross(z, x, y);
    for (int k = 0; k < 3; ++k) r[0][k] = x[k], r[1][k] = y[k], r[2][k] = z[k];
}

// The value of one entity in the model's system (the selected result).
int post_value(PostModel& m, int kind, int entity, double* value) {
    if (m.csys.type == SFPPR_CSYS_ABSOLUTE_RECTANGULAR || post_is_invariant(m.state))
        return md_Value(m, m.result_id, kind, entity, value);
    if (m.csys.type != SFPPR_CSYS_USER_RECTANGULAR) return SFPPR_ERR_no_result;
    // The absolute components of the entity's vector or tensor.
    // A component the file does not hold at all is 0 (a planar result
    // without Z); an entity missing from a component it holds is no result.
    auto component = [&](int c, double* v) {
        SFPPR_FILE::ResultKey k = m.state;
        k.component = c;
        long long id = 0;
        *v = 0;
        if (int code = md_ResultId(m, k, &id)) return code == SFPPR_ERR_no_result ? 0 : code;
        return md_Value(m, id, kind, entity, v);
    };
    double r[3][3];
    post_axes(m.csys, r);
    if (m.state.type.data_type == SFPPR_DATA_VECTOR) {
        double v[3];
        for (int k = 0; k < 3; ++k)
            if (int code = component(SFPPR_COMP_X + k, &v[k])) return code;
        const int row = m.state.component - SFPPR_COMP_X;
        if (row < 0 || row > 2) return SFPPR_ERR_no_result;
        *value = r[row][0] * v[0] + r[row][1] * v[1] + r[row][2] * v[2];
        return 0;
    }
    // A symmetric tensor from XX YY ZZ XY YZ ZX; T' = R T R^T.
    static const int kRow[6] = {0, 1, 2, 0, 1, 2}, kCol[6] = {0, 1, 2, 1, 2, 0};
    const int at = m.state.component - SFPPR_COMP_XX;
    if (at < 0 || at > 5) return SFPPR_ERR_no_result;
    double t[3][3];
    for (int k = 0; k < 6; ++k) {
        double v = 0;
        if (int code = component(SFPPR_COMP_XX + k, &v)) return code;
        t[kRow[k]][kCol[k]] = t[kCol[k]][kRow[k]] = v;
    }
    const int i = kRow[at], j = kCol[at];
    double sum = 0;
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) sum += r[i][a] * t[a][b] * r[j][b];
    *value = sum;
    return 0;
}

// Every value of a kind in the model's system, with its id (the file's
// value order when no turn is needed).
int post_all_values(PostModel& m, int kind, std::vector<int>* ids, std::vector<double>* values) {
    std::vector<int> all;
    std::vector<double> plain;
    if (int code = md_ExtremeIds(m, m.result_id, kind, false, std::numeric_limits<int>::max(), &all, &plain))
        return code;
    ids->clear();
    values->clear();
    for (size_t i = 0; i < all.size(); ++i) {
        double v = plain[i];
        if (m.csys.type != SFPPR_CSYS_ABSOLUTE_RECTANGULAR && !post_is_invariant(m.state))
            if (int code = post_value(m, kind, all[i], &v)) return code;
        ids->push_back(all[i]);
        values->push_back(v);
    }
    return 0;
}

bool post_turned(const PostModel& m) {
    return m.csys.type != SFPPR_CSYS_ABSOLUTE_RECTANGULAR && !post_is_invariant(m.state);
}

bool post_find_case(PostModel& m, int result_case, SFPPR_FILE::Case* out, int* code) {
    std::vector<SFPPR_FILE::Case> cases;
    if ((*code = md_Cases(m, &cases))) return false;
    for (const auto& c : cases)
        if (c.id == result_case) {
            *out = c;
            return true;
        }
    *code = SFPPR_ERR_no_result;
    return false;
}

bool post_find_iter(PostModel& m, int result_case, int iteration, SFPPR_FILE::Iteration* out, int* code) {
    std::vector<SFPPR_FILE::Iteration> iters;
    if ((*code = md_Iterations(m, result_case, &iters))) return false;
    for (const auto& i : iters)
        if (i.id == iteration) {
            *out = i;
            return true;
        }
    *code = SFPPR_ERR_no_result;
    return false;
}

}  // namespace

// --- Module and models ------------------------------------------------------------

int SFPPM_init_module() {
    SFPPR__register_codes();
    if (int code = HOST__fault_code("SFPPM_init_module")) return code;
    post_module().initialized = true;
    return 0;
}

void SFPPM_term_module() {
    SFPP__forget_post_views();
    SFPPD__forget_all();
    PostModule& m = post_module();
    m.models.clear();
    m.initialized = false;
    m.current = 0;
    m.next = 1;
}

bool SFPPM_is_module_initialized() { return post_module().initialized; }

int SFPPM_open_model(const char* file_name, char*, int file_type, int* model, void*) {
    SFPPR__register_codes();
    if (model) *model = 0;
    if (!post_module().initialized) return SFPPR_ERR_not_initialized;
    if (!file_name || !model) return SFPPR_ERR_bad_argument;
    if (file_type != SFPPR_RESULT_FILE_ZYRS) return SFPPR_ERR_file_type;
    int code = 0;
    std::unique_ptr<SFPPR_FILE::Reader> file = SFPPR_FILE::Reader::Open(file_name, &code);
    if (!file) return code;
    PostModule& pm = post_module();
    const int number = pm.next++;
    pm.models[number].file = std::move(file);
    *model = number;
    return 0;
}

int SFPPM_initialize_model(int model) {
    POST_MODEL(model);
    std::vector<SFPPR_FILE::Case> cases;
    std::vector<SFPPR_FILE::Iteration> iters;
    std::vector<SFPPR_result_type_t> types;
    std::vector<int> comps;
    if (int code = md_Cases(*m, &cases)) return code;
    SFPPR_FILE::ResultKey k;
    if (!cases.empty()) {
        k.case_id = cases[0].id;
        if (int code = md_Iterations(*m, k.case_id, &iters)) return code;
    }
    if (!iters.empty()) {
        k.iter_id = iters[0].id;
        if (int code = md_Types(*m, k.case_id, k.iter_id, &types)) return code;
    }
    if (!types.empty()) {
        k.type = types[0];
        if (int code = md_Components(*m, k.case_id, k.iter_id, k.type, &comps)) return code;
    }
    if (comps.empty()) return SFPPR_ERR_no_result;
    k.component = comps[0];
    long long id = 0;
    if (int code = md_ResultId(*m, k, &id)) return code;
    m->state = k;
    m->result_id = id;
    post_module().current = model;
    return 0;
}

int SFPPM_close_model(int model) {
    POST_MODEL(model);
    (void)m;
    post_module().models.erase(model);
    SFPPD__forget_model(model);
    if (post_module().current == model) post_module().current = 0;
    return 0;
}

int SFPPM__ask_all_model_nums(int* count, int** models) {
    std::vector<int> numbers;
    for (const auto& entry : post_module().models) numbers.push_back(entry.first);
    if (count) *count = static_cast<int>(numbers.size());
    if (models) *models = post_hand_out(numbers);
    return 0;
}

int SFPPM_ask_result_num(int model, int* result) {
    POST_MODEL(model);
    (void)m;
    *result = model;
    return 0;
}

int SFPPM_ask_current_model() { return post_module().current; }

// --- Queries ----------------------------------------------------------------------

int SFPPR_ask_result_cases(int result, int* count, int** cases) {
    POST_MODEL(result);
    if (!count || !cases) return SFPPR_ERR_bad_argument;
    std::vector<SFPPR_FILE::Case> all;
    if (int code = md_Cases(*m, &all)) return code;
    std::vector<int> ids;
    for (const auto& c : all) ids.push_back(c.id);
    *count = static_cast<int>(ids.size());
    *cases = post_hand_out(ids);
    return 0;
}

int SFPPR_ask_result_iters(int result, int result_case, int* count, int** iterations) {
    POST_MODEL(result);
    if (!count || !iterations) return SFPPR_ERR_bad_argument;
    std::vector<SFPPR_FILE::Iteration> all;
    if (int code = md_Iterations(*m, result_case, &all)) return code;
    std::vector<int> ids;
    for (const auto& i : all) ids.push_back(i.id);
    *count = static_cast<int>(ids.size());
    *iterations = post_hand_out(ids);
    return 0;
}

int SFPPR_ask_result_types(int result, int result_case, int iteration, int* count, SFPPR_result_type_t** types) {
    POST_MODEL(result);
    if (!count || !types) return SFPPR_ERR_bad_argument;
    std::vector<SFPPR_result_type_t> all;
    if (int code = md_Types(*m, result_case, iteration, &all)) return code;
    *count = static_cast<int>(all.size());
    *types = post_hand_out(all);
    return 0;
}

int SFPPR_ask_result_comps(int result, int result_case, int iteration, const SFPPR_result_type_t* type, int* count,
                           SFPPR_result_comp_t** components) {
    POST_MODEL(result);
    if (!type || !count || !components) return SFPPR_ERR_bad_argument;
    std::vector<int> all;
    if (int code = md_Components(*m, result_case, iteration, *type, &all)) return code;
    std::vector<SFPPR_result_comp_t> comps;
    for (int c : all) comps.push_back(static_cast<SFPPR_result_comp_t>(c));
    *count = static_cast<int>(comps.size());
    *components = post_hand_out(comps);
    return 0;
}

int SFPPR_ask_result_state(int result, int* result_case, char* case_text, int* iteration, char* iteration_text,
                           SFPPR_result_type_t* type, char* type_text, SFPPR_result_comp_t* component,
                           char* component_text) {
    POST_MODEL(result);
    if (!result_case || !iteration || !type || !component) return SFPPR_ERR_bad_argument;
    *result_case = m->state.case_id;
    *iteration = m->state.iter_id;
    *type = m->state.type;
    *component = static_cast<SFPPR_result_comp_t>(m->state.component);
    SFPPR_FILE::Case c;
    SFPPR_FILE::Iteration it;
    int code = 0;
    post_copy_text(case_text, post_find_case(*m, m->state.case_id, &c, &code) ? c.name : std::string());
    post_copy_text(iteration_text,
                   post_find_iter(*m, m->state.case_id, m->state.iter_id, &it, &code) ? it.name : std::string());
    post_copy_text(type_text, m->result_id ? post_type_text(m->state.type) : std::string());
    post_copy_text(component_text, m->result_id ? post_comp_text(m->state.component, m->csys.type) : std::string());
    return 0;
}

int SFPPR_set_result_state(int result, int result_case, const char*, int iteration, const char*,
                           const SFPPR_result_type_t* type, const char*, SFPPR_result_comp_t component, const char*,
                           int) {
    POST_MODEL(result);
    if (!type) return SFPPR_ERR_bad_argument;
    SFPPR_FILE::ResultKey k;
    k.case_id = result_case;
    k.iter_id = iteration;
    k.type = *type;
    k.component = component;
    long long id = 0;
    if (int code = md_ResultId(*m, k, &id)) return code;
    m->state = k;
    m->result_id = id;
    return 0;
}

int SFPPR_ask_extreme_results(int result, SFPPR_result_type_loc_t* location, double* minimum, double* maximum) {
    POST_MODEL(result);
    if (!location || !minimum || !maximum) return SFPPR_ERR_bad_argument;
    if (!m->result_id) return SFPPR_ERR_no_result;
    double lo = 0, hi = 0;
    if (!post_turned(*m)) {
        if (int code = md_Extremes(*m, m->result_id, &lo, &hi)) return code;
    } else {
        bool any = false;
        for (int kind : {SFPPR_OBJECT_NODE, SFPPR_OBJECT_ELEMENT}) {
            std::vector<int> ids;
            std::vector<double> vals;
            if (int code = post_all_values(*m, kind, &ids, &vals)) return code;
            for (double v : vals) {
                lo = any ? std::min(lo, v) : v;
                hi = any ? std::max(hi, v) : v;
                any = true;
            }
        }
        if (!any) return SFPPR_ERR_no_result;
    }
    *location = static_cast<SFPPR_result_type_loc_t>(m->state.type.location);
    *minimum = lo;
    *maximum = hi;
    return 0;
}

int SFPPR_ask_extreme_id_results(int result, SFPPR_minmax_t minmax, SFPPR_object_type_t object_type, int,
                                 int count, int* ids, float* values) {
    POST_MODEL(result);
    if (count < 0 || (count > 0 && (!ids || !values)) || (minmax != SFPPR_MIN && minmax != SFPPR_MAX) ||
        (object_type != SFPPR_OBJECT_NODE && object_type != SFPPR_OBJECT_ELEMENT))
        return SFPPR_ERR_bad_argument;
    if (!m->result_id) return SFPPR_ERR_no_result;
    std::vector<int> found;
    std::vector<double> vals;
    if (!post_turned(*m)) {
        if (int code = md_ExtremeIds(*m, m->result_id, object_type, minmax == SFPPR_MAX, count, &found, &vals))
            return code;
    } else {
        std::vector<int> all;
        std::vector<double> turned;
        if (int code = post_all_values(*m, object_type, &all, &turned)) return code;
        std::vector<size_t> order(all.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        const bool largest = minmax == SFPPR_MAX;
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return largest ? turned[a] > turned[b] : turned[a] < turned[b];
        });
        for (size_t i = 0; i < order.size() && i < static_cast<size_t>(count); ++i) {
            found.push_back(all[order[i]]);
            vals.push_back(turned[order[i]]);
        }
    }
    for (int i = 0; i < count; ++i) {
        const bool have = static_cast<size_t>(i) < found.size();
        ids[i] = have ? found[i] : 0;
        values[i] = have ? static_cast<float>(vals[i]) : 0.0f;
    }
    return 0;
}

int SFPPR_ask_id_result(int result, SFPPR_object_type_t object_type, int, int id, float* value) {
    POST_MODEL(result);
    if (!value) return SFPPR_ERR_bad_argument;
    if (!m->result_id) return SFPPR_ERR_no_result;
    double v = 0;
    if (int code = post_value(*m, object_type, id, &v)) return code;
    *value = static_cast<float>(v);
    return 0;
}

int SFPPR_is_result_valid(int result, bool* valid) {
    POST_MODEL(result);
    if (!valid) return SFPPR_ERR_bad_argument;
    double lo = 0, hi = 0;
    *valid = m->result_id != 0 && md_Extremes(*m, m->result_id, &lo, &hi) == 0;
    return 0;
}

int SFPPR_ask_result_file_name(int result, char* file_name) {
    POST_MODEL(result);
    if (!file_name) return SFPPR_ERR_bad_argument;
    std::snprintf(file_name, ZY_SF_POST_FILE_NAME_SIZE, "%s", m->file->Path().c_str());
    return 0;
}

int SFPPR_is_coord_sys_absolute_rec(int result, bool* absolute) {
    POST_MODEL(result);
    if (!absolute) return SFPPR_ERR_bad_argument;
    *absolute = m->csys.type == SFPPR_CSYS_ABSOLUTE_RECTANGULAR;
    return 0;
}

int SFPPR_ask_coord_sys_values(int result, SFPPR_coord_sys_type_t* type, double origin[3], double x_axis[3],
                               double y_axis[3]) {
    POST_MODEL(result);
    if (!type || !origin || !x_axis || !y_axis) return SFPPR_ERR_bad_argument;
    *type = static_cast<SFPPR_coord_sys_type_t>(m->csys.type);
    std::memcpy(origin, m->csys.origin, sizeof m->csys.origin);
    std::memcpy(x_axis, m->csys.x, sizeof m->csys.x);
    std::memcpy(y_axis, m->csys.y, sizeof m->csys.y);
    return 0;
}

int SFPPR_set_coord_sys_values(int result, SFPPR_coord_sys_type_t type, const double origin[3],
                               const double x_axis[3], const double y_axis[3]) {
    POST_MODEL(result);
    if (type < SFPPR_CSYS_ABSOLUTE_RECTANGULAR || type > SFPPR_CSYS_USER_RECTANGULAR || !origin || !x_axis ||
        !y_axis)
        return SFPPR_ERR_bad_argument;
    m->csys.type = type;
    std::memcpy(m->csys.origin, origin, sizeof m->csys.origin);
    std::memcpy(m->csys.x, x_axis, sizeof m->csys.x);
    std::memcpy(m->csys.y, y_axis, sizeof m->csys.y);
    return 0;
}

int SFPPR_ask_coord_syss(int result, int* count, SFPPR_coord_sys_type_t** types) {
    POST_MODEL(result);
    if (!count || !types) return SFPPR_ERR_bad_argument;
    std::vector<SFPPR_FILE::CoordSys> all;
    if (int code = m->file->CoordSystems(&all)) return code;
    std::vector<SFPPR_coord_sys_type_t> out;
    for (const auto& cs : all) out.push_back(static_cast<SFPPR_coord_sys_type_t>(cs.type));
    *count = static_cast<int>(out.size());
    *types = post_hand_out(out);
    return 0;
}

int SFPPR_ask_result_type_trn(const SFPPR_result_type_t* type, char* text) {
    SFPPR__register_codes();
    if (!type || !text) return SFPPR_ERR_bad_argument;
    const std::string t = post_type_text(*type);
    if (t.empty()) return SFPPR_ERR_bad_argument;
    post_copy_text(text, t);
    return 0;
}

int SFPPR_ask_result_case_trn(int result, int result_case, char* text, double* value) {
    POST_MODEL(result);
    if (!text || !value) return SFPPR_ERR_bad_argument;
    SFPPR_FILE::Case c;
    int code = 0;
    if (!post_find_case(*m, result_case, &c, &code)) return code;
    post_copy_text(text, c.name);
    *value = c.value;
    return 0;
}

int SFPPR_ask_result_iter_trn(int result, int result_case, int iteration, char* text) {
    POST_MODEL(result);
    if (!text) return SFPPR_ERR_bad_argument;
    SFPPR_FILE::Iteration it;
    int code = 0;
    if (!post_find_iter(*m, result_case, iteration, &it, &code)) return code;
    post_copy_text(text, it.name);
    return 0;
}

int SFPPR_ask_result_comp_trn(SFPPR_result_comp_t component, SFPPR_coord_sys_type_t coord_sys, char* text) {
    SFPPR__register_codes();
    if (!text) return SFPPR_ERR_bad_argument;
    const std::string t = post_comp_text(component, coord_sys);
    if (t.empty()) return SFPPR_ERR_bad_argument;
    post_copy_text(text, t);
    return 0;
}

int SFPPR__ask_state(int result, SFPPR_FILE::ResultKey* key) {
    POST_MODEL(result);
    if (!m->result_id) return SFPPR_ERR_no_result;
    *key = m->state;
    return 0;
}

int SFPPR__ask_values(int result, const SFPPR_FILE::ResultKey* key, int kind, std::vector<int>* ids,
                      std::vector<double>* values) {
    POST_MODEL(result);
    std::vector<int> found;
    std::vector<double> vals;
    long long id = m->result_id;
    if (key) {
        if (int code = md_ResultId(*m, *key, &id)) return code;
    } else if (!id) {
        return SFPPR_ERR_no_result;
    }
    if (id > 0 && (key || !post_turned(*m))) return m->file->AllValues(id, kind, ids, values);  // in id order
    if (!key) {
        if (int code = post_all_values(*m, kind, &found, &vals)) return code;
    } else {
        if (int code = md_ExtremeIds(*m, id, kind, false, std::numeric_limits<int>::max(), &found, &vals))
            return code;
    }
    std::vector<size_t> order(found.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return found[a] < found[b]; });
    ids->clear();
    values->clear();
    for (size_t i : order) {
        ids->push_back(found[i]);
        values->push_back(vals[i]);
    }
    return 0;
}

// --- Combined load cases ---------------------------------------------------------------

int SFPPR_create_combined_load_case(const SFPPR_lcase_s* record, tag_t* object, int* number) {
    SFPPR__register_codes();
    if (object) *object = 0;
    if (number) *number = 0;
    const int model = post_module().current;
    PostModel* m = post_model(model);
    if (!m) return SFPPR_ERR_unknown_model;
    if (!record || !number || record->count < 1 || !record->cases || !record->factors) return SFPPR_ERR_bad_argument;
    const size_t name_len = strnlen(record->name, sizeof record->name);
    if (name_len == 0 || name_len == sizeof record->name) return SFPPR_ERR_bad_argument;
    const std::string name(record->name, name_len);
    std::vector<SFPPR_FILE::Case> cases;
    if (int code = md_Cases(*m, &cases)) return code;
    int next_id = 1;
    for (const auto& c : cases) {
        if (c.name == name) return SFPPR_ERR_duplicate_name;
        next_id = std::max(next_id, c.id + 1);
    }
    // Each given case's last iteration, and the results of the first that
    // every other has too.
    std::vector<int> last(static_cast<size_t>(record->count));
    for (int i = 0; i < record->count; ++i) {
        if (!std::isfinite(record->factors[i])) return SFPPR_ERR_bad_argument;
        std::vector<SFPPR_FILE::Iteration> iters;
        SFPPR_FILE::Case found;
        int code = 0;
        if (!post_find_case(*m, record->cases[i], &found, &code)) return code;
        if ((code = md_Iterations(*m, record->cases[i], &iters))) return code;
        if (iters.empty()) return SFPPR_ERR_no_result;
        last[static_cast<size_t>(i)] = iters.back().id;
    }
    CombinedCase made;
    made.id = next_id;
    made.name = name;
    std::vector<SFPPR_result_type_t> types;
    if (int code = md_Types(*m, record->cases[0], last[0], &types)) return code;
    for (const auto& type : types) {
        std::vector<int> comps;
        if (int code = md_Components(*m, record->cases[0], last[0], type, &comps)) return code;
        for (int comp : comps) {
            CombinedResult r;
            r.key = {made.id, 1, type, comp};
            bool shared = true;
            for (int i = 0; i < record->count && shared; ++i) {
                const SFPPR_FILE::ResultKey key{record->cases[i], last[static_cast<size_t>(i)], type, comp};
                long long id = 0;
                const int code = md_ResultId(*m, key, &id);
                if (code == SFPPR_ERR_no_result) {
                    shared = false;
                    break;
                }
                if (code) return code;
                std::map<std::pair<int, int>, double> sum;
                for (int kind : {SFPPR_OBJECT_NODE, SFPPR_OBJECT_ELEMENT}) {
                    std::vector<int> ids;
                    std::vector<double> vals;
                    if (int c = md_ExtremeIds(*m, id, kind, false, std::numeric_limits<int>::max(), &ids, &vals))
                        return c;
                    for (size_t k = 0; k < ids.size(); ++k) {
                        const std::pair<int, int> at{kind, ids[k]};
                        if (i == 0) {
                            sum[at] = record->factors[i] * vals[k];
                        } else {
                            const auto it = r.values.find(at);
                            if (it != r.values.end()) sum[at] = it->second + record->factors[i] * vals[k];
                        }
                    }
                }
                r.values.swap(sum);  // entities every case so far has
            }
            if (shared && !r.values.empty()) {
                r.id = m->next_combined_result--;
                made.results.push_back(std::move(r));
            }
        }
    }
    if (made.results.empty()) return SFPPR_ERR_no_result;
    m->combined.push_back(std::move(made));
    *number = next_id;
    return 0;
}

int SFPPR_delete_combined_load_case(const char* name) {
    SFPPR__register_codes();
    PostModel* m = post_model(post_module().current);
    if (!m) return SFPPR_ERR_unknown_model;
    if (!name) return SFPPR_ERR_bad_argument;
    for (size_t i = 0; i < m->combined.size(); ++i)
        if (m->combined[i].name == name) {
            // A selection of the case goes with it.
            if (m->state.case_id == m->combined[i].id) {
                m->state = SFPPR_FILE::ResultKey();
                m->result_id = 0;
            }
            m->combined.erase(m->combined.begin() + static_cast<long>(i));
            return 0;
        }
    return SFPPR_ERR_no_result;
}

#undef POST_MODEL
