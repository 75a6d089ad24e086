// The foreign-geometry service: the three routines a user program gives for
// surfaces whose points it computes itself, and sheets made on such
// surfaces (a B-spline sheet sampled through the routines, within the
// part's modelling distance tolerance), each keeping its record.  See
// docs/host/forgeo.md.
#pragma once
#include "host/om/om.h"
#include "zy_forgeo.h"

// Keeps the routines (replacing those kept before); they are forgotten when
// the library that holds one of them is released.
void FORGEO_register_surface(ZY_FORGEO_setup_fn_t setup, ZY_FORGEO_range_fn_t range, ZY_FORGEO_eval_fn_t evaluate);
// True while routines are kept.
bool FORGEO_has_routines();
// How the routines are called: the caller wraps each call (its run-time
// environment, what the routine throws).  Null: called directly.
using FORGEO_call_wrapper_t = void (*)(void (*step)(void*), void* context);
void FORGEO_set_call_wrapper(FORGEO_call_wrapper_t wrapper);
// A sheet body of `part` on the record's surface, or 0 when the routines
// refuse the record.  Raises FORGEO_ERR_no_routines when none are kept,
// FORGEO_ERR_bad_record for a record out of range, FORGEO_ERR_routine when
// a routine fails or throws or gives a point not finite, KN_ERR_failure
// when no sheet within the tolerance is found.
tag_t FORGEO_create_sheet(tag_t part, const ZY_FORGEO_forsurf_s& record);
// The record kept with a sheet body (an occurrence answers its
// prototype's); false, nothing written, for any other object.
bool FORGEO_ask_surface(tag_t sheet, ZY_FORGEO_forsurf_s* record);

constexpr int FORGEO_ERR_no_routines = 1838011;
constexpr int FORGEO_ERR_bad_record = 1838012;
constexpr int FORGEO_ERR_routine = 1838013;
