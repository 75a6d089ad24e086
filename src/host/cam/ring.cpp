// Rings in private pools (ring.h).
#include "host/cam/ring.h"

struct RING_member_s {
    RING_member_s* next;
    void* item;
    RING_header_s* subring;
};

struct RING_header_s {
    CMEM_pool_s* pool;
    void* data;
    int kind;
    int count;
    RING_member_s* first;
    RING_member_s* last;
    RING_delete_fn_t del;
};

RING_header_s* RING_create_in_pool_private(void* data, int kind, CMEM_pool_s* pool, const char* file, int line) {
    auto* r = static_cast<RING_header_s*>(CMEM_private_alloc_in_pool(pool, 1, sizeof(RING_header_s), line, file));
    r->pool = pool;
    r->data = data;
    r->kind = kind;
    return r;
}

void RING_set_node_main_data_delfunc(RING_header_s* ring, RING_delete_fn_t fn) {
    if (ring) ring->del = fn;
}

RING_member_s* RING_insert_after(RING_header_s* ring, RING_member_s* after, void* item) {
    auto* m = static_cast<RING_member_s*>(
        CMEM_private_alloc_in_pool(ring->pool, 1, sizeof(RING_member_s), __LINE__, __FILE__));
    m->item = item;
    if (!after) {
        m->next = ring->first;
        ring->first = m;
    } else {
        m->next = after->next;
        after->next = m;
    }
    if (!m->next) ring->last = m;
    ++ring->count;
    return m;
}

RING_member_s* RING_append(RING_header_s* ring, void* item) { return RING_insert_after(ring, ring->last, item); }
int RING_ask_count(const RING_header_s* ring) { return ring ? ring->count : 0; }
RING_member_s* RING_ask_first(const RING_header_s* ring) { return ring ? ring->first : nullptr; }
RING_member_s* RING_ask_last(const RING_header_s* ring) { return ring ? ring->last : nullptr; }
RING_member_s* RING_ask_next(const RING_member_s* member) { return member ? member->next : nullptr; }
void* RING_ask_node_data(const RING_member_s* member) { return member ? member->item : nullptr; }
void* RING_ask_header_data(const RING_header_s* ring) { return ring ? ring->data : nullptr; }
CMEM_pool_s* RING_ask_pool(const RING_header_s* ring) { return ring ? ring->pool : nullptr; }
RING_header_s* RING_ask_node_subring(const RING_member_s* member) { return member ? member->subring : nullptr; }

RING_header_s* RING_create_node_subring(RING_header_s* ring, RING_member_s* member, void* data) {
    member->subring = RING_create_in_pool_private(data, ring->kind, ring->pool, __FILE__, __LINE__);
    return member->subring;
}

void RING_delete(RING_header_s* ring) {
    if (!ring) return;
    for (RING_member_s* m = ring->first; m; m = m->next) {
        if (ring->del && m->item) ring->del(m->item);
        RING_delete(m->subring);
    }
    ring->first = ring->last = nullptr;
    ring->count = 0;
}
