// Inside the interface: the bodies of the view camera routines
// (zy_view_old.cpp) on a resolved view, which the numbered routines reach
// by name and the view functions (zy_view_camera.cpp, zy_canon_mr.cpp) by
// tag.  Each returns the routine's status; host failures pass to the
// caller's frame.
#pragma once
#include "host/om/om.h"
#include "zy_legacy_view_internal.h"

namespace zy {
namespace camera {

// A name as zy0640 resolves it (mode word 0).
int resolve(const char* name, zy::viewname::Resolved* r);
// A view with its active sequence and work flag.
zy::viewname::Resolved of_view(tag_t view);

int ask_center(const zy::viewname::Resolved& r, double center[3], double* scale);
int set_center(const zy::viewname::Resolved& r, const double center[3], double scale);
int ask_rotation(const zy::viewname::Resolved& r, double matrix[9]);
// Requests 1 to 4 (checked by the caller); request 4 uses the first two
// rows of `matrix`.
int set_rotation(const zy::viewname::Resolved& r, int request, tag_t object, const double matrix[6]);
int ask_z_clip(const zy::viewname::Resolved& r, int status[2], double distance[2]);
// The checks of the clip modes that come before the view: 0 or a status.
int z_clip_modes(const int mode[2], const double distance[2]);
int set_z_clip(const zy::viewname::Resolved& r, const int mode[2], const double distance[2]);
int ask_perspective(const zy::viewname::Resolved& r, int* mode, double* distance);
int set_perspective(const zy::viewname::Resolved& r, int request, double distance, const double eye[3]);

}  // namespace camera
}  // namespace zy
