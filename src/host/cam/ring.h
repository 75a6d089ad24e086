// Rings of the manufacturing application: lists of items kept in a private
// memory pool (cevent.h), made, walked and released with the pool.  A ring
// has a header (its count, its first and last member and a data word) and
// members that each hold an item and may lead to a ring of their own (a
// sub-ring: a set of a classification).  The ring never owns its items
// unless a delete routine is set (RING_set_node_main_data_delfunc), which
// then runs for each item when the pool's ring is deleted with
// RING_delete.  Every block lies in the pool, so deleting the pool frees
// the ring whole.
#pragma once
#include "host/cam/cevent.h"

struct RING_header_s;
struct RING_member_s;
using RING_delete_fn_t = void (*)(void* item);

// A new empty ring in `pool`; `data` is the header's data word, `kind` the
// host's list kind (kept, not interpreted).  Raises when the pool fails.
RING_header_s* RING_create_in_pool_private(void* data, int kind, CMEM_pool_s* pool, const char* file, int line);
void RING_set_node_main_data_delfunc(RING_header_s* ring, RING_delete_fn_t fn);
// Inserts `item` after `after` (null: at the front); the new member.
RING_member_s* RING_insert_after(RING_header_s* ring, RING_member_s* after, void* item);
// Appends at the end; the new member.
RING_member_s* RING_append(RING_header_s* ring, void* item);
int RING_ask_count(const RING_header_s* ring);
RING_member_s* RING_ask_first(const RING_header_s* ring);
RING_member_s* RING_ask_last(const RING_header_s* ring);
RING_member_s* RING_ask_next(const RING_member_s* member);
void* RING_ask_node_data(const RING_member_s* member);
void* RING_ask_header_data(const RING_header_s* ring);
CMEM_pool_s* RING_ask_pool(const RING_header_s* ring);
// The member's sub-ring (null for none), and a new empty one made for it
// in the ring's pool.
RING_header_s* RING_ask_node_subring(const RING_member_s* member);
RING_header_s* RING_create_node_subring(RING_header_s* ring, RING_member_s* member, void* data);
// Runs the delete routine (if any) on every item of the ring and of its
// sub-rings; the blocks stay in the pool.
void RING_delete(RING_header_s* ring);
