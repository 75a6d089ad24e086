// Manufacturing output events: the host's event objects, the typed data of
// each kind, and the output ring of a tool path that events are appended to.
//
// An event is made in a few steps, each a host call that raises on failure:
//
//   void* block = CMEM_private_alloc_persistent(1, size, __LINE__, __FILE__);  // zeroed
//   CEVENT_s* ev = CEVENT_create_event();
//   CEVENT_set_event(ev, CEVENT_coolant_on, block);       // typed, data copied from the block
//   MCE_init_event(ev);                                    // ready for manufacturing output
//   auto* d = static_cast<CEVENT_coolant_on_s*>(CEVENT_ask_data(ev, CEVENT_coolant_on));
//   d->coolant = 1;
//   MF_output_event(ev, output->ring);                     // the ring keeps its own copy
//   CMEM_private_delete_object(block); CMEM_private_delete_object(ev);
//
// Event data is one typed record per kind (cevent_data.h), with a field table
// per kind (cevent_fields.h) that serves saving, the test surface and the
// post-processor's variables.
#pragma once
#include <cstddef>

#include "host/cam/cevent_data.h"

// Codes of the host's tool-path range.
constexpr int CAM_ERR_out_of_range = 1365001;   // an event argument out of range
constexpr int CAM_ERR_bad_event = 1365002;      // not a live event, or not of the kind asked
constexpr int CAM_ERR_bad_path = 1365003;       // not the path of a live operation
constexpr int CAM_ERR_no_routine = 1365004;     // the operation has no routine to generate with
constexpr int CAM_ERR_bad_data = 1365005;       // event data too small for its kind

struct CEVENT_s;
struct RING_node_s;

// The output record of a path: its third word is the output ring.
struct MF_output_s {
    void* machine;        // the machine the path is output for (none in this host)
    void* post;           // the post-processor attached (none in this host)
    RING_node_s* ring;    // the events of the path, in order
};

// Private persistent memory of the manufacturing application, over the host
// allocator.  Blocks come zeroed.  `line` and `file` name the caller.
void* CMEM_private_alloc_persistent(int count, size_t size, int line, const char* file);
// Frees a block of the pool or an event (with its data); null is accepted.
void CMEM_private_delete_object(void* object);

// Private memory pools: blocks for the length of one job, released
// together.  `name` labels the pool; `line` and `file` name the caller.
// Blocks come zeroed from the host allocator; deleting the pool frees
// every block of it (null is accepted).
struct CMEM_pool_s;
CMEM_pool_s* CMEM_private_create_pool(int expected_blocks, const char* name, int line, const char* file);
void* CMEM_private_alloc_in_pool(CMEM_pool_s* pool, int count, size_t size, int line, const char* file);
void CMEM_private_delete_pool(CMEM_pool_s* pool, int line, const char* file);
// The pool's name and its number of blocks.
const char* CMEM_ask_pool_name(const CMEM_pool_s* pool);
size_t CMEM_ask_pool_blocks(const CMEM_pool_s* pool);

CEVENT_s* CEVENT_create_event();
// Gives the event its kind and its data, copied from `data` (a block of the
// pool holding at least the kind's record; null for kinds without data).
int CEVENT_set_event(CEVENT_s* event, int kind, const void* data);
// The event's data, to be read and written as the kind's record; raises
// when the event is not of that kind.
void* CEVENT_ask_data(CEVENT_s* event, int kind);
// Prepares an event for manufacturing output.
int MCE_init_event(CEVENT_s* event);
// Appends a copy of the event to the ring (one undo entry).
int MF_output_event(CEVENT_s* event, RING_node_s* ring);
// The number of events in a ring, and a ring cut back to `count` events: the
// clean-up of a maker whose append was not followed through.
size_t MF_ask_ring_length(const RING_node_s* ring);
void MF_cut_ring(RING_node_s* ring, size_t count);
