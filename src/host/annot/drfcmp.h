// The drafting-comparison service: snapshots of annotations' computed
// shapes (line and arc blocks) and texts, kept under an opaque handle, and
// the comparison of annotations as they are now with a snapshot, within a
// length tolerance.
//
// A handle is a number the service gives out (never an address): every
// call checks it against the service's registry of live snapshots, and a
// freed or unknown handle is refused (ERROR_bad_argument_code).  The
// registry and the tolerance are process-wide and go with a host reset
// (a snapshot not freed is reported left behind).
#pragma once
#include <cstdint>
#include <vector>

#include "host/om/om.h"

// The most annotations of one snapshot.
constexpr int DRFCMP_max_objects = 4096;

// Records the annotations (types 25 and 26; any other object, or a dead
// tag, raises 1175008; a count of 0 or above DRFCMP_max_objects 1175025):
// a new handle.
uint64_t DRFCMP_record_draft_objects(const std::vector<tag_t>& objects);
// True when each annotation is in the snapshot and its shape and texts are
// the same (coordinates within the tolerance); false for an annotation
// that is not in it or is gone.
bool DRFCMP_are_draft_objects_const(uint64_t handle, const std::vector<tag_t>& objects);
void DRFCMP_free_draft_objects(uint64_t handle);
// The length tolerance (0.001 until set): above 0 and finite, else 1175001.
void DRFCMP_set_real_tolerance(float tolerance);
float DRFCMP_ask_real_tolerance();
// The number of live snapshots.
int DRFCMP_ask_live_snapshots();
