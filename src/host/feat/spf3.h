// Special features of the third group: patched bodies, multi-sweep
// extrusions and quilts.  Each is a kind of the feature registry whose
// references are typed inputs (bodies as kept bodies, faces by persistent
// name), whose numbers the host keeps as expressions are its sizes, and
// whose other data is its payload; the update rebuilds it through the
// kernel, with the history the kernel reports.  See docs/host/feat.md,
// "Patches, multi-sweep extrusions and quilts".
#pragma once
#include <string>
#include <vector>

#include "host/feat/feat.h"
#include "host/text/ustring.h"

// --- Patched bodies ----------------------------------------------------------------
constexpr const char* PATCH_feature_type = "PATCH";

// The patch's parameters: the body it changes, the sheet that replaces part
// of it (kept), the option (0 keep the side the sheet's normal points away
// from, 1 the side it points to, 2 the side that holds the direction face,
// without one the side of the larger volume), the direction face (0 none)
// and the tolerance kept with it.
struct PATCH_parms {
    tag_t target = 0;
    tag_t tool = 0;
    int option = 0;
    tag_t direction_face = 0;
    double tolerance = 0;
};
// The builder's codes: 1 a target that is no built solid of the work
// part, 2 a tool that is no built sheet of it; otherwise the update's code
// when the patch cannot be built (nothing is left in the part then).
int PATCH_create_frec(const PATCH_parms& parms, FEAT_record** feature);
bool PATCH_is_a(const FEAT_record* f);
// The stored parameters (objects as they stand: a direction face whose
// name is gone reads 0).
int PATCH_read_parms(const FEAT_record* f, PATCH_parms* parms);
tag_t PATCH_get_dir_face(const FEAT_record* f);
// Gives the feature the parameters; `changed` says whether any differs
// from what it had (the caller logs it for the update).  A code of the
// inputs' check (FEAT_set_inputs) with nothing changed.
int PATCH_edit_frec(FEAT_record* f, const PATCH_parms& parms, bool* changed);
// 875179 when the object was made by `feature` or a feature after it
// (a body by the feature that creates it, a face by the one that made it).
int PATCH_check_time_stamp(tag_t feature, tag_t object);
