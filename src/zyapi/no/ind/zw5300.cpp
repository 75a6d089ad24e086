// The face-kind table and the inquiry pattern of the numbered face and
// surface routines.
#include "zw5300.h"

#include <cmath>
#include <cstring>

#include "host/feat/ssoffset.h"
#include "host/legacy/legacy.h"
#include "host/legacy/solids.h"
#include "host/rm/rm.h"
#include "host/topo/topo.h"
#include "zy_legacy_view.h"

namespace zw5300 {

int surface_type(int kind, int base_kind) {
    switch (kind) {
        case kKindPlane: return 22;
        case kKindCylinder: return kCylinder;
        case kKindCone: return kCone;
        case kKindSphere: return kSphere;
        case kKindTorus: return kRevolved;
        case kKindBSurface: return kBSurface;
        case 4007: return 23;
        case kKindOffset: return base_kind == kKindOffset ? kOffset : surface_type(base_kind);
        case kKindExtruded: return kExtruded;
        case kKindRevolved: return kRevolved;
        case kKindOther: return 66;
        default: return 0;
    }
}

tag_t modelling_face(const zy_tag_t* face) {
    if (!face) return 0;
    tag_t object = 0;
    int count = 0;
    es7034(face, &object, &count);
    return object;
}

bool offset_of(tag_t face, tag_t* base, double* value) {
    // An offset face is the face of an offset surface's sheet; its base is
    // the face its input names now (0 when that is gone).
    const tag_t feature = SS_ask_feature_of_face(face);
    if (!feature) return false;
    *base = get_ssoffset_data(feature);
    *value = SS_ask_distance(feature);
    return true;
}

namespace {

// The legacy cone form from the kernel's: the kernel's axis points away
// from the apex when the half angle is positive, and v runs along the
// generator.
void zw5300_legacy_cone(FaceData* d) {
    const double a = d->size2;
    const double s = a < 0 ? -1.0 : 1.0;
    for (double& c : d->direction) c = -s * c;
    d->size2 = std::fabs(a);
    const double k = s * std::cos(a);
    double v0 = d->box[2] * k, v1 = d->box[3] * k;
    if (v0 > v1) std::swap(v0, v1);
    d->box[2] = v0;
    d->box[3] = v1;
}

}  // namespace

bool read(tag_t object, FaceData* d) {
    int status = 0;
    d->object = object;
    zyoutsur(&object, &d->kind, d->point, d->direction, d->reference, &d->size1, &d->size2, &d->sense, d->box,
             &d->subtype, &status);
    if (status != 0) {
        ziviv(&status);
        return false;
    }
    d->type = surface_type(d->kind);
    if (d->kind == kKindCone) zw5300_legacy_cone(d);
    return true;
}

tag_t through_offset(tag_t face) {
    tag_t base = 0;
    double value = 0;
    if (offset_of(face, &base, &value)) return base;
    return pxpsus(face) == kOffset ? pxbase(face) : face;
}

bool face_of_type(const zy_tag_t* face, int type, FaceData* d) {
    tag_t object = modelling_face(face);
    if (object) object = through_offset(object);
    if (!object) return false;
    FaceData read_data;
    if (!read(object, &read_data)) return false;
    if (type != 0 && read_data.type != type) return false;
    *d = read_data;
    return true;
}

double model_scale() {
    double to_model = 1, to_kernel = 1;
    zadizu_read_psug(&to_model, &to_kernel);
    return to_model;
}

double kernel_scale() {
    double to_model = 1, to_kernel = 1;
    zadizu_read_psug(&to_model, &to_kernel);
    return to_kernel;
}

}  // namespace zw5300
