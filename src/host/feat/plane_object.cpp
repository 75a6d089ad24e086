// Plane objects (plane_object.h): the stored class and the host's calls.
#include "host/feat/plane_object.h"

#include <cmath>
#include <memory>
#include <stdexcept>

#include "host/error/error.h"
#include "host/feat/feat_internal.h"
#include "host/math/math.h"
#include "host/part/part.h"
#include "host/part/part_store.h"

namespace {

constexpr int plane_payload_version = 1;

// The unit of a normal, or false for one that is not finite or zero.
bool plane_unit(const double in[3], double out[3]) {
    const double len = std::sqrt(in[0] * in[0] + in[1] * in[1] + in[2] * in[2]);
    if (!std::isfinite(len) || !(len > 0)) return false;
    for (int k = 0; k < 3; ++k) out[k] = in[k] / len;
    return true;
}

bool plane_finite(const double* v, int n) {
    for (int k = 0; k < n; ++k)
        if (!std::isfinite(v[k])) return false;
    return true;
}

TRX::PlaneObject* plane_of(tag_t plane) {
    auto* p = OM_cast<TRX::PlaneObject>(TAG_ask_pointer_of_tag(plane));
    if (!p) ERROR_raise("plane_object", __LINE__, PLANE_ERR_not_a_plane, "Tag %u is not a plane", unsigned(plane));
    return p;
}

void plane_write(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& p = static_cast<const TRX::PlaneObject&>(o);
    out.PutI32(plane_payload_version);
    for (double v : p.origin) out.PutF64(v);
    for (double v : p.normal) out.PutF64(v);
    CSYS_write_matrix_ref(out, p.matrix);
}

std::unique_ptr<TRX::OM::Object> plane_read(PART_STORE::Reader& in) {
    std::unique_ptr<TRX::PlaneObject> p(new TRX::PlaneObject);
    if (in.GetI32() != plane_payload_version) throw std::runtime_error("a plane of an unknown version");
    for (double& v : p->origin) v = in.GetF64();
    double normal[3];
    for (double& v : normal) v = in.GetF64();
    if (!plane_finite(p->origin, 3) || !plane_unit(normal, p->normal))
        throw std::runtime_error("a plane with an origin or normal that is not finite");
    p->matrix_pid = CSYS_read_matrix_ref(in);
    return p;
}

void plane_resolve(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& p = static_cast<TRX::PlaneObject&>(o);
    p.matrix = CSYS_resolve_matrix_ref(p.matrix_pid, pids);
    p.matrix_pid = 0;
}

const bool plane_registered = [] {
    PART_STORE::RegisterClass("PlaneObject", plane_write, plane_read, plane_resolve);
    return true;
}();

}  // namespace

tag_t ES_create_plane(const double origin[3], const double matrix[9]) {
    double normal[3];
    if (!plane_finite(origin, 3) || !plane_finite(matrix, 9) || !plane_unit(matrix + 6, normal))
        ERROR_raise("plane_object", __LINE__, PLANE_ERR_bad_data, "the plane's origin or normal is not usable");
    const tag_t part = CONTEXT_ask_work_part();
    const tag_t m = ES_create_matrix_in_part(part, matrix, 3);
    auto* p = OM_create<TRX::PlaneObject>(part);
    for (int k = 0; k < 3; ++k) {
        p->origin[k] = origin[k];
        p->normal[k] = normal[k];
    }
    p->matrix = m;
    return p->Tag();
}

void ES_ask_plane_data(tag_t plane, double data[6]) {
    const TRX::PlaneObject* p = plane_of(plane);
    for (int k = 0; k < 3; ++k) {
        data[k] = p->origin[k];
        data[3 + k] = p->normal[k];
    }
}

void es4620(tag_t plane, const double data[6]) {
    TRX::PlaneObject* p = plane_of(plane);
    double normal[3];
    if (!plane_finite(data, 6) || !plane_unit(data + 3, normal))
        ERROR_raise("plane_object", __LINE__, PLANE_ERR_bad_data, "the plane's origin or normal is not usable");
    OM_note_modify(p);
    for (int k = 0; k < 3; ++k) {
        p->origin[k] = data[k];
        p->normal[k] = normal[k];
    }
    // Features that stand on the plane follow it at the next update.
    if (FEAT__history_of(p->OwningPart())) FEAT__note_changed(p->OwningPart());
}

bool PLANE_is_plane(tag_t object) { return OM_cast<TRX::PlaneObject>(TAG_ask_pointer_of_tag(object)) != nullptr; }
