// The foreign-geometry service (forgeo.h).
#include "host/forgeo/forgeo.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "host/assy/assy.h"
#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/feat/srfc.h"
#include "host/ki/ki.h"
#include "host/kernel/bsurface.h"
#include "host/kernel/surfaces.h"
#include "host/ldr/ldr.h"
#include "host/reset.h"

namespace {

struct ForgeoRoutines {
    ZY_FORGEO_setup_fn_t setup = nullptr;
    ZY_FORGEO_range_fn_t range = nullptr;
    ZY_FORGEO_eval_fn_t evaluate = nullptr;
    FORGEO_call_wrapper_t wrapper = nullptr;
};
ForgeoRoutines& forgeo_routines() {
    static auto& r = *new ForgeoRoutines;
    return r;
}
const HOST_reset_registration forgeo_registration{
    {"foreign surface routines", HOST_RESET_service, nullptr, [] {
         const FORGEO_call_wrapper_t wrapper = forgeo_routines().wrapper;  // the interface's, set once
         forgeo_routines() = ForgeoRoutines();
         forgeo_routines().wrapper = wrapper;
     }}};

// A released library's routines are forgotten, all three: the host never
// calls unmapped code, and never a surface half of whose routines are gone.
void forgeo_on_release(void* handle) {
    ForgeoRoutines& r = forgeo_routines();
    if (LDR_routine_in_library(reinterpret_cast<const void*>(r.setup), handle) ||
        LDR_routine_in_library(reinterpret_cast<const void*>(r.range), handle) ||
        LDR_routine_in_library(reinterpret_cast<const void*>(r.evaluate), handle))
        r.setup = nullptr, r.range = nullptr, r.evaluate = nullptr;
}
const bool forgeo_hooked = [] {
    LDR_register_release_hook(forgeo_on_release);
    return true;
}();

// Calls a routine through the interface's wrapper; what it throws is a
// failure of the routine.
template <class F>
void forgeo_call(const F& call) {
    const FORGEO_call_wrapper_t wrapper = forgeo_routines().wrapper;
    try {
        if (!wrapper) return call();
        wrapper([](void* c) { (*static_cast<const F*>(c))(); }, const_cast<F*>(&call));
    } catch (...) {
        ERROR_raise("forgeo", __LINE__, FORGEO_ERR_routine, "a foreign surface routine threw");
    }
}

void forgeo_check_record(const ZY_FORGEO_forsurf_s& r) {
    bool ok = std::memchr(r.name, 0, sizeof r.name) != nullptr && r.n_ints >= 0 && r.n_ints <= ZY_FORGEO_MAX_DATA &&
              r.n_reals >= 0 && r.n_reals <= ZY_FORGEO_MAX_DATA;
    for (int i = 0; ok && i < r.n_reals; ++i) ok = std::isfinite(r.reals[i]);
    for (double b : r.box) ok = ok && std::isfinite(b);
    ok = ok && r.box[1] > r.box[0] && r.box[3] > r.box[2];
    if (!ok) ERROR_raise("forgeo", __LINE__, FORGEO_ERR_bad_record, "the foreign surface record is out of range");
}

// The record as the bytes kept with the sheet (version 1).
const char* const forgeo_key = "forgeo";
std::string forgeo_encode(const ZY_FORGEO_forsurf_s& r) {
    std::string s(1, '\1');
    auto put = [&](const void* p, size_t n) { s.append(static_cast<const char*>(p), n); };
    put(r.name, sizeof r.name);
    put(&r.n_ints, sizeof r.n_ints);
    put(r.ints, sizeof r.ints);
    put(&r.n_reals, sizeof r.n_reals);
    put(r.reals, sizeof r.reals);
    put(r.box, sizeof r.box);
    return s;
}
bool forgeo_decode(const std::string& s, ZY_FORGEO_forsurf_s* out) {
    ZY_FORGEO_forsurf_s r;
    std::memset(&r, 0, sizeof r);
    const size_t size = 1 + sizeof r.name + sizeof r.n_ints + sizeof r.ints + sizeof r.n_reals + sizeof r.reals + sizeof r.box;
    if (s.size() != size || s[0] != '\1') return false;
    size_t at = 1;
    auto get = [&](void* p, size_t n) {
        std::memcpy(p, s.data() + at, n);
        at += n;
    };
    get(r.name, sizeof r.name);
    get(&r.n_ints, sizeof r.n_ints);
    get(r.ints, sizeof r.ints);
    get(&r.n_reals, sizeof r.n_reals);
    get(r.reals, sizeof r.reals);
    get(r.box, sizeof r.box);
    try {
        forgeo_check_record(r);
    } catch (const TRX::Error::Exception&) {
        return false;
    }
    *out = r;
    return true;
}

// Points a row and rows of the first grid, and of the finest tried.
constexpr int forgeo_first_grid = 5;
constexpr int forgeo_last_grid = 65;

}  // namespace

void FORGEO_register_surface(ZY_FORGEO_setup_fn_t setup, ZY_FORGEO_range_fn_t range, ZY_FORGEO_eval_fn_t evaluate) {
    ForgeoRoutines& r = forgeo_routines();
    r.setup = setup;
    r.range = range;
    r.evaluate = evaluate;
}

bool FORGEO_has_routines() {
    const ForgeoRoutines& r = forgeo_routines();
    return r.setup && r.range && r.evaluate;
}

void FORGEO_set_call_wrapper(FORGEO_call_wrapper_t wrapper) { forgeo_routines().wrapper = wrapper; }

tag_t FORGEO_create_sheet(tag_t part, const ZY_FORGEO_forsurf_s& given) {
    if (!FORGEO_has_routines())
        ERROR_raise("forgeo", __LINE__, FORGEO_ERR_no_routines, "no foreign surface routines are registered");
    forgeo_check_record(given);
    if (!part) ERROR_raise("forgeo", __LINE__, 630018, "There is no active part");
    const ForgeoRoutines routines = forgeo_routines();
    // The routines get copies: they may write, the caller's record stays.
    ZY_FORGEO_forsurf_s r = given;
    int32_t accepted = 0;
    forgeo_call([&] { accepted = routines.setup(r.name, r.n_ints, r.ints, r.n_reals, r.reals, 4, r.box); });
    if (accepted != 0) return 0;
    r = given;
    double u[2] = {r.box[0], r.box[1]}, v[2] = {r.box[2], r.box[3]};
    int32_t status = 0;
    forgeo_call([&] { routines.range(r.ints, r.reals, u, v, &status); });
    if (status != 0) return 0;
    if (!(std::isfinite(u[0]) && std::isfinite(u[1]) && std::isfinite(v[0]) && std::isfinite(v[1]) && u[1] > u[0] &&
          v[1] > v[0]))
        ERROR_raise("forgeo", __LINE__, FORGEO_ERR_routine, "the foreign surface's range is empty");
    double f[2];
    PART_ask_bk_scale_factors(part, f);
    const double tolerance = srfc1().distance * f[1];
    auto point = [&](double s, double t, double out[3]) {
        r = given;
        int32_t rc = 0;
        double box[4] = {u[0], u[1], v[0], v[1]};
        forgeo_call([&] { rc = routines.evaluate(r.ints, r.reals, box, s, t, 0, 0, 3, out); });
        for (int k = 0; k < 3; ++k) {
            if (rc != 0 || !std::isfinite(out[k]))
                ERROR_raise("forgeo", __LINE__, FORGEO_ERR_routine, "the foreign surface gave no point at (%g, %g)", s, t);
            out[k] *= f[1];
        }
    };
    // Sample finer until the sheet lies within the tolerance of the
    // routine's points at the middles of the cells.
    for (int n = forgeo_first_grid;; n = 2 * n - 1) {
        std::vector<std::vector<double>> rows(static_cast<size_t>(n));
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                double p[3];
                point(u[0] + (u[1] - u[0]) * i / (n - 1), v[0] + (v[1] - v[0]) * j / (n - 1), p);
                rows[size_t(j)].insert(rows[size_t(j)].end(), p, p + 3);
            }
        KN::Result made = KN::points_bsurface(rows, 3, 3, "forgeo", true);
        const KN::Surface s = KN::face_surface_of(KN::topology(made.body), 0);
        double range[4];
        KN::surface_box(s, range);
        double worst = 0;
        for (int j = 0; j + 1 < n; ++j)
            for (int i = 0; i + 1 < n; ++i) {
                const double a = (i + 0.5) / (n - 1), b = (j + 0.5) / (n - 1);
                double want[3], got[36];
                point(u[0] + (u[1] - u[0]) * a, v[0] + (v[1] - v[0]) * b, want);
                KN::surface_evaluate(s, range[0] + (range[1] - range[0]) * a, range[2] + (range[3] - range[2]) * b, 0, got);
                worst = std::max(worst, std::sqrt(std::pow(got[0] - want[0], 2) + std::pow(got[1] - want[1], 2) +
                                                  std::pow(got[2] - want[2], 2)));
            }
        if (worst <= tolerance) {
            const tag_t sheet = ES_create_solid_body(part, made.body);
            TAG_ask_pointer_of_tag(sheet)->SetExtra(forgeo_key, forgeo_encode(given));
            return sheet;
        }
        if (n >= forgeo_last_grid)
            ERROR_raise("forgeo", __LINE__, KN_ERR_failure, "no sheet within %g of the foreign surface (%g)", tolerance, worst);
    }
}

bool FORGEO_ask_surface(tag_t sheet, ZY_FORGEO_forsurf_s* record) {
    const tag_t proto = OCC_is_occurrence(sheet) ? OCC_ask_prototype_of_occ(sheet) : sheet;
    auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(proto));
    const std::string* kept = b ? b->Extra(forgeo_key) : nullptr;
    return kept && forgeo_decode(*kept, record);
}
