// Shared parts of the numbered face and surface routines (zy5300 to
// zy5466): the table of host face kinds and legacy surface types, and the
// one inquiry pattern that resolves a face to its modelling face, looks
// through an offset face to its base and reads the face's surface data.
#pragma once
#include "host/om/om.h"
#include "zy_types.h"

namespace zw5300 {

// Legacy surface types that the inquiries serve.
constexpr int kCylinder = 16;
constexpr int kCone = 17;
constexpr int kSphere = 18;
constexpr int kRevolved = 19;  // a torus or a surface of revolution
constexpr int kExtruded = 20;
constexpr int kBSurface = 43;
constexpr int kOffset = 65;
// Host face kinds of zyoutsur.
constexpr int kKindPlane = 4001;
constexpr int kKindCylinder = 4002;
constexpr int kKindCone = 4003;
constexpr int kKindSphere = 4004;
constexpr int kKindTorus = 4005;
constexpr int kKindBSurface = 4006;
constexpr int kKindOffset = 4008;
constexpr int kKindExtruded = 4009;
constexpr int kKindRevolved = 4010;
constexpr int kKindOther = 4011;

// The legacy surface type of a host face kind; an offset's (4008) is its
// base kind's, `base_kind` (65 when that is an offset too).
int surface_type(int kind, int base_kind = 0);

// A face's surface data in the legacy form.  A cone's direction points to
// its apex, its first size is the radius at `point` and its second the
// half angle (positive); its v limits are distances along the axis from
// `point`, counted against the direction (the radius at v is r + v tan a).
struct FaceData {
    tag_t object = 0;  // the modelling face read (an offset's base)
    int kind = 0;      // host face kind
    int type = 0;      // legacy surface type
    double point[3] = {0, 0, 0};
    double direction[3] = {0, 0, 0};
    double reference[3] = {0, 0, 0};
    double size1 = 0;
    double size2 = 0;
    int sense = 0;  // 1 when the face's normal runs against its surface's
    double box[4] = {0, 0, 0, 0};  // u minimum, u maximum, v minimum, v maximum
    int subtype = 0;
};

// The modelling face of a face tag (es7034), 0 when it has none.
tag_t modelling_face(const zy_tag_t* face);
// The offset face's base object (0 when it is gone) and offset value: false
// for a face that is no offset face.
bool offset_of(tag_t face, tag_t* base, double* value);
// The face an inquiry reads for a modelling face: an offset face's base
// (the base of an offset-surface feature's face, else of a face of class 65
// as pxbase gives it), 0 when that base is gone; any other face itself.
tag_t through_offset(tag_t face);
// Reads a modelling face's data through zyoutsur; a non-zero status is
// reported with ziviv and gives false.
bool read(tag_t object, FaceData* d);
// The inquiry pattern: the face's modelling face (through an offset to its
// base), of legacy type `type` (0: any), read; false (nothing read) at the
// first step that fails.
bool face_of_type(const zy_tag_t* face, int type, FaceData* d);

// The model scale factor (word 1 of zadizu) and the kernel one (word 0).
double model_scale();
double kernel_scale();

}  // namespace zw5300
