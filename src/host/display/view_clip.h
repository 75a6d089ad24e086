// The display's clipping of a caller's geometry to a member view's
// break-line boundary (DSS_PRIM_*).  A session is a record the caller
// allocates and the display registers for one view; the display knows live
// sessions by their address and never reads a record it did not register.
#pragma once
#include <vector>

#include "host/om/om.h"

// Kinds of pieces.
constexpr int DSS_PRIM_point = 0;
constexpr int DSS_PRIM_polyline = 1;
constexpr int DSS_PRIM_arc = 2;

// Results of the clip routines: 2 the pieces that show (the whole geometry
// as one piece when nothing is cut away), 1 nothing shows; 1000 and above a
// failure (no boundary any more, a deleted view).
constexpr int DSS_PRIM_clipped = 2;
constexpr int DSS_PRIM_hidden = 1;
constexpr int DSS_PRIM_failed = 1000;

// One piece: a point; a polyline (`points` from SM_alloc_persistent,
// segments + 1 points of three doubles, handed on to whoever takes the
// piece); an arc (centre, radius, angles).
struct DSS_PRIM_piece_s {
    int kind;
    double point[3];
    double* points;
    int segments;
    const double* center;
    double radius, start, end;
};
// The pieces of one clip; `pieces` from SM_alloc_persistent (SM_free it),
// arc centres inside the session record.
struct DSS_PRIM_info_s {
    DSS_PRIM_piece_s* pieces;
};

// Always false here: the display clips every member view itself.
bool DSS_PRIM_manual_clipping_needed();
// Registers a record of at least DSS_PRIM_record_size bytes as a session
// of `view`.
constexpr size_t DSS_PRIM_record_size = 104;
void DSS_PRIM_init_clip_for_zy(void* record, tag_t view);
// Whether `record` is a live session of `view` (the address alone decides).
bool DSS_PRIM_is_valid_zy_data(const void* record, tag_t view);
// Ends a session: unregisters the record and frees it (SM_free).
void DSS_PRIM_end_clip_for_zy(void* record, tag_t view);

int DSS_PRIM_clip_point(void* record, const double point[3], int* count, DSS_PRIM_info_s* info);
int DSS_PRIM_clip_polyline(void* record, int segments, const double* points, int* count, DSS_PRIM_info_s* info);
int DSS_PRIM_clip_arc(void* record, const double center[3], double radius, double start, double end, int* count,
                      DSS_PRIM_info_s* info);
