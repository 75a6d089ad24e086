// The unbends and rebends of the host's newer sheet-metal library (sbsm.h):
//   - "SB_UNBEND": bends of a sheet-metal body flattened from a face that
//     stays where it is (the chosen bends, or all);
//   - "SB_REBEND": the bends the latest unbend of its body flattened,
//     folded back.
// Both change the body in place; the collector (rule 17, the body's
// faces) names the body.  Every operation returns 0 or a host code.
#pragma once
#include "host/feat/feat.h"

bool SBSM_is_unbend(const FEAT_record* f);
bool SBSM_is_rebend(const FEAT_record* f);

// `objects`: faces of the bends to flatten (none: all of them).
int SBSM_UNBEND_create_feature(tag_t* feature, int context, tag_t face, tag_t collector, const tag_t* objects,
                               int count, void* section);
int SBSM_UNBEND_edit_feature(tag_t feature, tag_t collector, tag_t face, const tag_t* objects, int count,
                             void* section);
// `objects`: a new array of the host allocator (null for none).
int SBSM_UNBEND_ask_feature(tag_t feature, int* context, tag_t* collector, tag_t* face, int* count, tag_t** objects,
                            void* section);

// `objects`: kept and handed back.
int SBSM_REBEND_create_feature(tag_t* feature, int context, tag_t reserved, tag_t collector, const tag_t* objects,
                               int count);
int SBSM_REBEND_edit_feature(tag_t feature, tag_t collector, tag_t reserved, const tag_t* objects, int count);
int SBSM_REBEND_ask_feature(tag_t feature, int* context, tag_t* collector, tag_t* second, int* count,
                            tag_t** objects);
