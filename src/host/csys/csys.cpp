// The coordinate-system service: matrix objects, coordinate systems, the
// work coordinate system of each part and the coordinate spaces.
#include "host/csys/csys.h"

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <unordered_map>

#include "host/assy/assy.h"
#include "host/error/error.h"
#include "host/math/math.h"
#include "host/math/vec3.h"
#include "host/om/om_gone.h"
#include "host/part/part.h"
#include "host/reset.h"
#include "host/session/session.h"
#include "host/testing.h"

using TRX::CSYS::CarriesMatrix;
using TRX::CSYS::CoordinateSystem;
using TRX::CSYS::Matrix;
using TRX::CSYS::TemporaryCoordinateSystem;

namespace {

const double kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

TRX::OM::Object* csys_live(tag_t tag, const char* class_name) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    if (!o) TRX::OM::ThrowDeletedTagError(tag, class_name);
    return o;
}

CoordinateSystem* csys_of(tag_t tag) {
    CoordinateSystem* c = OM_cast<CoordinateSystem>(csys_live(tag, "TRX::CSYS::CoordinateSystem"));
    if (!c) ERROR_raise("csys", __LINE__, CSYS_ERR_not_a_csys, "tag %u is not a coordinate system", tag);
    return c;
}

void check_point(const double p[3]) {
    if (!p) ERROR_raise("csys", __LINE__, ERROR_bad_argument_code, "no point");
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(p[i])) ERROR_raise("csys", __LINE__, CSYS_ERR_bad_point, "point is not finite");
}

// The work coordinate system of each part, found once and kept (tags are
// never reused, so a stale entry is simply looked for again).
std::unordered_map<tag_t, tag_t>& wcs_cache() {
    static auto& c = *new std::unordered_map<tag_t, tag_t>;
    return c;
}
// A part's entry goes with the part.
const bool wcs_gone_registered =
    (OM_register_gone_hook("work coordinate systems", [](const tag_t* t, size_t n) { OM_erase_gone(wcs_cache(), t, n); }),
     true);

CoordinateSystem* wcs_of_part(tag_t part) {
    if (!part) return nullptr;
    auto& cache = wcs_cache();
    auto it = cache.find(part);
    if (it != cache.end()) {
        CoordinateSystem* c = OM_cast<CoordinateSystem>(TAG_ask_pointer_of_tag(it->second));
        if (c && c->wcs && c->OwningPart() == part) return c;
        cache.erase(it);
    }
    CoordinateSystem* w = OM_find_in_part<CoordinateSystem>(part, [](const CoordinateSystem& c) { return c.wcs; });
    if (w) cache[part] = w->Tag();
    return w;
}

CoordinateSystem* displayed_wcs() {
    tag_t root = CONTEXT_ask_root_part();
    CoordinateSystem* w = wcs_of_part(root);
    if (!w && root) ERROR_raise("csys", __LINE__, CSYS_ERR_not_a_csys, "part %u has no work coordinate system", root);
    if (!w) ERROR_raise("csys", __LINE__, PART_ERR_no_work_part, "no displayed part");
    return w;
}

// Values of a coordinate system's matrix; the absolute orientation when the
// matrix is gone.
void values_of(const CoordinateSystem& c, double m[9]) {
    Matrix* mx = OM_cast<Matrix>(TAG_ask_pointer_of_tag(c.matrix));
    std::memcpy(m, mx ? mx->m : kIdentity, sizeof kIdentity);
}

// Creates the part's work coordinate system (absolute, hidden) unless it
// has one.
void populate(tag_t part, bool) {
    if (wcs_of_part(part)) return;
    tag_t m = CSYS__create_own_matrix(part, kIdentity);
    // Furniture from the start: the store's other services see it so.
    std::unique_ptr<CoordinateSystem> w(new CoordinateSystem);
    w->matrix = m;
    w->wcs = true;
    wcs_cache()[part] = OM_add_object(std::move(w), part);
}

// --- Serialisers ----------------------------------------------------------------

void write_matrix(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& m = static_cast<const Matrix&>(o);
    for (double v : m.m) out.PutF64(v);
    out.PutBool(m.own);
}

std::unique_ptr<TRX::OM::Object> read_matrix(PART_STORE::Reader& in) {
    std::unique_ptr<Matrix> m(new Matrix);
    for (double& v : m->m) v = in.GetF64();
    if (!MTX3_is_ortho_normal(m->m)) throw std::runtime_error("matrix is not orthonormal");
    m->own = in.GetBool();
    return m;
}

// The work coordinate system and the own matrices of furniture.
bool is_furniture(const TRX::OM::Object& o) {
    if (const Matrix* m = OM_cast<Matrix>(&o)) return m->own;
    const CoordinateSystem* c = OM_cast<CoordinateSystem>(&o);
    return c && c->wcs;
}

void write_csys(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& c = static_cast<const CoordinateSystem&>(o);
    for (double v : c.origin) out.PutF64(v);
    CSYS_write_matrix_ref(out, c.matrix);
    out.PutBool(c.wcs);
    out.PutBool(c.displayed);
}

std::unique_ptr<TRX::OM::Object> read_csys(PART_STORE::Reader& in) {
    std::unique_ptr<CoordinateSystem> c(new CoordinateSystem);
    for (double& v : c->origin) {
        v = in.GetF64();
        if (!std::isfinite(v)) throw std::runtime_error("origin is not finite");
    }
    c->matrix_pid = CSYS_read_matrix_ref(in);
    c->wcs = in.GetBool();
    c->displayed = in.GetBool();
    return c;
}

void resolve_csys(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& c = static_cast<CoordinateSystem&>(o);
    c.matrix = CSYS_resolve_matrix_ref(c.matrix_pid, pids);
    c.matrix_pid = 0;
}

const bool csys_registered = [] {
    PART_STORE::RegisterClass("Matrix", write_matrix, read_matrix);
    PART_STORE::RegisterClass("CoordinateSystem", write_csys, read_csys, resolve_csys);
    PART_STORE::RegisterTransientClass("TemporaryCoordinateSystem");
    PART_register_populate_fn(populate);
    PART_register_furniture_test(is_furniture);
    return true;
}();

struct WcsDisplay {
    long updates = 0;
    long emphasis_updates = 0;
};
WcsDisplay& wcs_display() {
    static WcsDisplay d;
    return d;
}

void csys_reset() {
    wcs_cache().clear();
    wcs_display() = WcsDisplay{};
}
const HOST_reset_registration csys_registration{{"coordinate systems", HOST_RESET_service, nullptr, csys_reset}};

}  // namespace

// --- Matrix objects -------------------------------------------------------------

tag_t ES_create_matrix_in_part(tag_t part, const double values[9], int) {
    HOST__check_fault("ES_create_matrix_in_part");
    if (!part) ERROR_raise("csys", __LINE__, PART_ERR_no_work_part, "no part for the matrix");
    PART__part_of_tag(part);
    if (!values || !MTX3_is_ortho_normal(values))
        ERROR_raise("csys", __LINE__, CSYS_ERR_not_orthonormal, "the values are not orthonormal");
    Matrix* m = OM_create<Matrix>(part);
    std::memcpy(m->m, values, sizeof m->m);
    return m->Tag();
}

tag_t CSYS__create_own_matrix(tag_t part, const double values[9]) {
    tag_t t = ES_create_matrix_in_part(part, values, 3);
    OM_cast<Matrix>(TAG_ask_pointer_of_tag(t))->own = true;
    return t;
}

void ES_ask_elements_of_matrix(tag_t matrix, double values[9]) {
    Matrix* m = OM_cast<Matrix>(csys_live(matrix, "TRX::CSYS::Matrix"));
    if (!m) ERROR_raise("csys", __LINE__, CSYS_ERR_not_a_matrix, "tag %u is not a matrix", matrix);
    std::memcpy(values, m->m, sizeof m->m);
}

tag_t ES_ask_matrix_tag_of_entity(tag_t object) {
    TRX::OM::Object* o = csys_live(object, "TRX::OM::Object");
    if (OM_cast<Matrix>(o)) return object;
    auto* carrier = dynamic_cast<CarriesMatrix*>(o);
    if (!carrier) ERROR_raise("csys", __LINE__, CSYS_ERR_no_matrix, "object %u carries no matrix", object);
    return carrier->MatrixTag();
}

bool CSYS_matrix_in_use(tag_t matrix) {
    Matrix* m = OM_cast<Matrix>(TAG_ask_pointer_of_tag(matrix));
    if (!m) return false;
    if (m->own) return true;
    for (tag_t t : OM_ask_part_objects(m->OwningPart())) {
        auto* carrier = dynamic_cast<CarriesMatrix*>(TAG_ask_pointer_of_tag(t));
        if (carrier && carrier->MatrixTag() == matrix) return true;
    }
    return false;
}

Matrix* CSYS__checked_matrix(tag_t matrix, tag_t part) {
    if (!matrix) ERROR_raise("csys", __LINE__, CSYS_ERR_null_matrix, "no matrix");
    Matrix* m = OM_cast<Matrix>(TAG_ask_pointer_of_tag(matrix));
    if (!m) ERROR_raise("csys", __LINE__, CSYS_ERR_not_a_matrix, "tag %u is not a matrix", matrix);
    if (m->OwningPart() != part)
        ERROR_raise("csys", __LINE__, CSYS_ERR_foreign_matrix, "matrix %u belongs to another part", matrix);
    return m;
}

void ES_replace_matrix_of_entity(tag_t object, tag_t matrix) {
    HOST__check_fault("ES_replace_matrix_of_entity");
    TRX::OM::Object* o = csys_live(object, "TRX::OM::Object");
    auto* carrier = dynamic_cast<CarriesMatrix*>(o);
    if (!carrier) ERROR_raise("csys", __LINE__, CSYS_ERR_no_matrix, "object %u carries no matrix", object);
    Matrix* m = CSYS__checked_matrix(matrix, o->OwningPart());
    CoordinateSystem* c = OM_cast<CoordinateSystem>(o);
    if (c && c->wcs) {
        // The work coordinate system keeps its own matrix object: it takes
        // the values, so that moving it later never changes another object.
        Matrix* own = OM_cast<Matrix>(TAG_ask_pointer_of_tag(c->matrix));
        if (own && own != m) {
            double values[9];
            std::memcpy(values, m->m, sizeof values);
            OM_note_modify(own);
            std::memcpy(own->m, values, sizeof values);
            return;
        }
    }
    OM_note_modify(o);
    dynamic_cast<CarriesMatrix*>(TAG_ask_pointer_of_tag(object))->SetMatrixTag(matrix);
}

void CSYS_write_matrix_ref(PART_STORE::Writer& out, tag_t matrix) { out.PutRef(matrix); }
uint64_t CSYS_read_matrix_ref(PART_STORE::Reader& in) { return in.GetRef(); }
tag_t CSYS_resolve_matrix_ref(uint64_t pid, const PART_STORE::PidMap& pids) {
    tag_t t = pids.TagOf(pid);
    return OM_cast<Matrix>(TAG_ask_pointer_of_tag(t)) ? t : NULL_TAG_HOST;
}

// --- Coordinate systems -----------------------------------------------------------

namespace {
tag_t create_csys(const double origin[3], tag_t matrix, bool temporary) {
    tag_t part = CONTEXT_ask_work_part();
    if (!part) ERROR_raise("csys", __LINE__, PART_ERR_no_work_part, "no work part");
    CSYS__checked_matrix(matrix, part);
    check_point(origin);
    CoordinateSystem* c = temporary ? OM_create<TemporaryCoordinateSystem>(part) : OM_create<CoordinateSystem>(part);
    std::memcpy(c->origin, origin, sizeof c->origin);
    c->matrix = matrix;
    return c->Tag();
}
}  // namespace

tag_t ES_create_csys_0(const double origin[3], tag_t matrix) {
    HOST__check_fault("ES_create_csys_0");
    return create_csys(origin, matrix, false);
}

tag_t ES_create_csys_in_wkpt(tag_t matrix, int* status, const double origin[3], bool temporary) {
    HOST__check_fault("ES_create_csys_in_wkpt");
    tag_t t = create_csys(origin, matrix, temporary);
    if (status) *status = 0;
    return t;
}

void ES_ask_csys_origin(tag_t csys, double origin[3]) { std::memcpy(origin, csys_of(csys)->origin, 3 * sizeof(double)); }

void es4520(tag_t csys, const double origin[3]) {
    HOST__check_fault("es4520");
    CoordinateSystem* c = csys_of(csys);
    check_point(origin);
    double o[3] = {origin[0], origin[1], origin[2]};
    OM_note_modify(c);
    std::memcpy(c->origin, o, sizeof o);
}

// --- The work coordinate system ---------------------------------------------------

tag_t WCS_ask_tag() {
    CoordinateSystem* w = wcs_of_part(CONTEXT_ask_root_part());
    return w ? w->Tag() : NULL_TAG_HOST;
}

bool WCS_is_wcs(tag_t object) {
    CoordinateSystem* c = OM_cast<CoordinateSystem>(TAG_ask_pointer_of_tag(object));
    return c && c->wcs;
}

tag_t WCS_set(tag_t csys) {
    HOST__check_fault("WCS_set");
    CoordinateSystem* from = csys_of(csys);
    double origin[3], values[9];
    std::memcpy(origin, from->origin, sizeof origin);
    values_of(*from, values);
    CoordinateSystem* w = displayed_wcs();
    if (w == from) return w->Tag();
    Matrix* own = OM_cast<Matrix>(TAG_ask_pointer_of_tag(w->matrix));
    OM_note_modify(w);
    std::memcpy(w->origin, origin, sizeof origin);
    if (own && own->OwningPart() == w->OwningPart()) {
        OM_note_modify(own);
        std::memcpy(own->m, values, sizeof values);
    } else {
        w->matrix = CSYS__create_own_matrix(w->OwningPart(), values);
    }
    return w->Tag();
}

void WCS_ask_frame(double origin[3], double rows[9]) {
    CoordinateSystem* w = wcs_of_part(CONTEXT_ask_root_part());
    if (!w) {
        origin[0] = origin[1] = origin[2] = 0;
        std::memcpy(rows, kIdentity, sizeof kIdentity);
        return;
    }
    std::memcpy(origin, w->origin, 3 * sizeof(double));
    values_of(*w, rows);
}

void base_WCS_Display(int on) {
    HOST__check_fault("base_WCS_Display");
    CoordinateSystem* w = displayed_wcs();
    if (w->displayed == (on != 0)) return;
    OM_note_modify(w);
    w->displayed = on != 0;
}

bool WCS_ask_display() {
    CoordinateSystem* w = wcs_of_part(CONTEXT_ask_root_part());
    return w && w->displayed;
}

void base_WCS_Update() { ++wcs_display().updates; }
void DSS_update_work_plane_emphasis(int) { ++wcs_display().emphasis_updates; }

// --- Coordinate spaces --------------------------------------------------------------

namespace {
// The transform from the work part's coordinates to the displayed part's:
// the work occurrence's (identity while the work part is the displayed
// part).
MTX4_s work_to_root() {
    MTX4_s t;
    for (int i = 0; i < 16; ++i) t.m[i] = i % 5 == 0 ? 1.0 : 0.0;
    tag_t occ = CONTEXT_ask_root_part() != CONTEXT_ask_work_part() ? CONTEXT_ask_work_occ() : NULL_TAG_HOST;
    if (occ) OCC_ask_transform_of_part_occ(occ, t.m);
    return t;
}

void apply(const MTX4_s& t, const double in[3], double out[3]) {
    double r[3];
    for (int i = 0; i < 3; ++i) r[i] = t.m[4 * i] * in[0] + t.m[4 * i + 1] * in[1] + t.m[4 * i + 2] * in[2] + t.m[4 * i + 3];
    for (int i = 0; i < 3; ++i) out[i] = r[i];
}

// Between a coordinate space and absolute coordinates of the displayed part,
// into the root space (`into_root`) or out of it.
void map_root(int space, const double in[3], double out[3], bool into_root) {
    double o[3], r[9], d[3];
    MTX4_s t;
    switch (space) {
        case CONTEXT_space_root:
            for (int i = 0; i < 3; ++i) out[i] = in[i];
            return;
        case CONTEXT_space_work:
            t = work_to_root();
            if (!into_root && MTX4_invert(t, &t) != 0)
                ERROR_raise("csys", __LINE__, CSYS_ERR_bad_space, "the work occurrence cannot be inverted");
            apply(t, in, out);
            return;
        case CONTEXT_space_wcs:
            WCS_ask_frame(o, r);
            if (into_root) {
                // p = origin + x.X + y.Y + z.Z
                for (int i = 0; i < 3; ++i) d[i] = o[i] + in[0] * r[i] + in[1] * r[3 + i] + in[2] * r[6 + i];
            } else {
                double rel[3] = {in[0] - o[0], in[1] - o[1], in[2] - o[2]};
                for (int i = 0; i < 3; ++i) d[i] = TRX::Math::Dot3(r + 3 * i, rel);
            }
            for (int i = 0; i < 3; ++i) out[i] = d[i];
            return;
    }
    ERROR_raise("csys", __LINE__, CSYS_ERR_bad_space, "unknown coordinate space %d", space);
}
}  // namespace

void CONTEXT_adjust_point(int in_space, const double in[3], int out_space, double out[3]) {
    if (in_space < CONTEXT_space_root || in_space > CONTEXT_space_wcs)
        ERROR_raise("csys", __LINE__, CSYS_ERR_bad_space, "unknown coordinate space %d", in_space);
    if (out_space < CONTEXT_space_root || out_space > CONTEXT_space_wcs)
        ERROR_raise("csys", __LINE__, CSYS_ERR_bad_space, "unknown coordinate space %d", out_space);
    double root[3];
    map_root(in_space, in, root, true);
    map_root(out_space, root, out, false);
}

namespace {
void acom_store_wcs_matrix() {
    double origin[3], rows[9], columns[9];
    WCS_ask_frame(origin, rows);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) columns[3 * j + i] = rows[3 * i + j];
    std::memcpy(reinterpret_cast<char*>(acom) + ACOM_wcs_matrix_double * sizeof(double), columns, sizeof columns);
}
}  // namespace

void map12(const double in[3], double out[3]) {
    acom_store_wcs_matrix();
    CONTEXT_adjust_point(CONTEXT_space_wcs, in, CONTEXT_space_root, out);
}
void map11(const double in[3], double out[3]) {
    acom_store_wcs_matrix();
    for (int i = 0; i < 3; ++i) out[i] = in[i];
}
void ACOM_ask_wcs_matrix(double values[9]) {
    std::memcpy(values, reinterpret_cast<const char*>(acom) + ACOM_wcs_matrix_double * sizeof(double),
                9 * sizeof(double));
}

// --- Test control ----------------------------------------------------------------------

long HOST_TEST_wcs_updates() { return wcs_display().updates; }
long HOST_TEST_work_plane_emphasis_updates() { return wcs_display().emphasis_updates; }
