// Surfaces of the host: one path for every source of a surface (the faces
// of bodies now, free-form sheets later), and the host's surface evaluator
// over it, which face evaluators and face inquiries share.
#pragma once
#include "host/kernel/surfaces.h"
#include "host/om/om.h"

// --- Surface sources --------------------------------------------------------------

// The kernel surface of any object that a registered source answers for;
// raises KN_ERR_not_this_kind for others (and the source's own code, such
// as 875288 for a face whose name is gone).
KN::Surface SURFACE_ask_kernel_surface(tag_t object);
// True when a source answers for the object.
bool SURFACE_has_kernel_surface(tag_t object);
// A source answers with the object's kernel surface, or a null surface when
// the object is not one of its own.
using SURFACE_source_fn = KN::Surface (*)(const TRX::OM::Object& object);
void SURFACE_register_source(SURFACE_source_fn fn);

// --- The host's surface evaluator --------------------------------------------------

// A block of the host allocator from evsrfu_01 or evsrfu_map to evsrff.
struct SURF {
    KN::Surface surface;
    tag_t face = 0;
};

// Evaluators of a face's surface in the face's own parameters (map kind
// 0); null when the block cannot be had (the allocator's fault "SM_alloc").
SURF* evsrfu_01(tag_t face);
// The same at an interface level (79 and above); the host chooses how the
// caller's parameters reach the surface: map kind 0 as they are, 1 offset
// and scaled (u' = (u - u_map[0]) / u_map[1], likewise v), 2 through the
// legacy routine enpops.  The stand-in answers 0 unless a test chose
// otherwise (HOST_TEST_set_surface_map).
SURF* evsrfu_map(tag_t face, int level, int* map_kind, double u_map[2], double v_map[2]);
// Values at n pairs into 36 doubles a pair (SRF_VALUE: position, du, dv,
// unit normal, duu, duv, dvv, duuu, duuv, duvv, dvvv, du x dv), up to the
// order the mask asks for (bit 0 first, bit 3 second, bit 6 third
// derivatives); part units.
void evsrfe(const SURF* s, int mask, int n, const double* uv, double* values);
void evsrff(SURF* s);

// The legacy point evaluation of a kernel surface (the kernel tag of its
// face): position and derivatives up to `order` in u and v, no mixed ones.
// triples: order 0 position; 1 position, du, dv; 2 position, du, duu, dv,
// dvv.  normal: the unit normal when asked for.  Returns 0 or the host's
// code (the stand-in's fault "enpops"), the normal then as far as it was
// found.
int enpops(int kernel_surface, double u, double v, int order, int want_normal, double triples[15], double normal[3]);
