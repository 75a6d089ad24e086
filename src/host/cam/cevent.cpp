// Manufacturing output events and the private memory pool they are made in.
#include "host/cam/cevent.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>
#include <new>
#include <unordered_set>

#include "host/cam/cevent_fields.h"
#include "host/error/error.h"
#include "host/reset.h"
#include "host/sm/sm.h"

struct CEVENT_s {
    int kind = 0;
    bool initialised = false;
    size_t block_size = 0;          // the block the event was given
    unsigned char* data = nullptr;  // the kind's record (a host block), null for kinds without data
};

namespace {
// Events alive, so that the pool's delete tells an event from a block.
std::unordered_set<const CEVENT_s*>& live_events() {
    static auto& events = *new std::unordered_set<const CEVENT_s*>;
    return events;
}
CEVENT_s* checked_event(CEVENT_s* event, const char* who) {
    if (!event || !live_events().count(event))
        ERROR_raise("cevent", __LINE__, CAM_ERR_bad_event, "%s: not a live event", who);
    return event;
}
void free_event(CEVENT_s* event) {
    live_events().erase(event);
    SM_free(event->data);
    event->~CEVENT_s();
    SM_free(event);
}
// Every event is freed by its maker; what a test left is freed with the
// blocks the harness counts.
void cevent_reset_events() {
    std::unordered_set<const CEVENT_s*> left;
    left.swap(live_events());
    for (const CEVENT_s* e : left) free_event(const_cast<CEVENT_s*>(e));
}
const HOST_reset_registration cevent_registration{{"events", HOST_RESET_service, nullptr, cevent_reset_events}};
}  // namespace

void* CMEM_private_alloc_persistent(int count, size_t size, int line, const char* file) {
    HOST__check_fault("CMEM_private_alloc_persistent");
    if (count <= 0 || size == 0 || size > (size_t(1) << 30) / size_t(count))
        ERROR_raise("cmem", __LINE__, ERROR_bad_argument_code, "CMEM_private_alloc_persistent: %d x %zu bytes (%s:%d)",
                    count, size, file ? file : "?", line);
    size_t bytes = size * size_t(count);
    void* block = SM_alloc_persistent(bytes);
    std::memset(block, 0, bytes);
    return block;
}

void CMEM_private_delete_object(void* object) {
    HOST__check_fault("CMEM_private_delete_object");
    if (!object) return;
    auto* event = static_cast<CEVENT_s*>(object);
    if (live_events().count(event))
        free_event(event);
    else
        SM_free(object);
}

CEVENT_s* CEVENT_create_event() {
    HOST__check_fault("CEVENT_create_event");
    void* raw = SM_alloc_persistent(sizeof(CEVENT_s));
    auto* event = new (raw) CEVENT_s;
    live_events().insert(event);
    return event;
}

int CEVENT_set_event(CEVENT_s* event, int kind, const void* data) {
    HOST__check_fault("CEVENT_set_event");
    checked_event(event, "CEVENT_set_event");
    const CEVENT_kind_s* k = CEVENT_ask_kind(kind);
    if (!k) ERROR_raise("cevent", __LINE__, CAM_ERR_bad_event, "CEVENT_set_event: unknown kind %d", kind);
    size_t block = 0;
    if (data && !SM_ask_block_size(data, &block))
        ERROR_raise("cevent", __LINE__, CAM_ERR_bad_data, "CEVENT_set_event: data is not a block of the pool");
    if (block < k->record_size)
        ERROR_raise("cevent", __LINE__, CAM_ERR_bad_data, "CEVENT_set_event: %zu bytes of data for %s (%zu needed)",
                    block, k->name, k->record_size);
    unsigned char* copy = nullptr;
    if (k->record_size) {
        copy = static_cast<unsigned char*>(SM_alloc_persistent(k->record_size));
        std::memcpy(copy, data, k->record_size);
    }
    SM_free(event->data);
    event->data = copy;
    event->kind = kind;
    event->block_size = block;
    return 0;
}

void* CEVENT_ask_data(CEVENT_s* event, int kind) {
    HOST__check_fault("CEVENT_ask_data");
    checked_event(event, "CEVENT_ask_data");
    if (event->kind != kind)
        ERROR_raise("cevent", __LINE__, CAM_ERR_bad_event, "CEVENT_ask_data: event of kind %d asked as %d",
                    event->kind, kind);
    return event->data;
}

int MCE_init_event(CEVENT_s* event) {
    HOST__check_fault("MCE_init_event");
    checked_event(event, "MCE_init_event")->initialised = true;
    return 0;
}

// The ring's side (path.cpp) keeps the copy.
void CAM__append_event(RING_node_s* ring, int kind, bool initialised, size_t block_size, const unsigned char* data);

int MF_output_event(CEVENT_s* event, RING_node_s* ring) {
    HOST__check_fault("MF_output_event");
    checked_event(event, "MF_output_event");
    if (!event->kind) ERROR_raise("cevent", __LINE__, CAM_ERR_bad_event, "MF_output_event: event has no kind");
    CAM__append_event(ring, event->kind, event->initialised, event->block_size, event->data);
    return 0;
}

// --- Private pools ----------------------------------------------------------

struct CMEM_pool_s {
    std::string name;
    std::vector<void*> blocks;
};

CMEM_pool_s* CMEM_private_create_pool(int expected_blocks, const char* name, int, const char*) {
    HOST__check_fault("CMEM_private_create_pool");
    auto* pool = new CMEM_pool_s;
    pool->name = name ? name : "";
    if (expected_blocks > 0) pool->blocks.reserve(static_cast<size_t>(expected_blocks));
    return pool;
}

void* CMEM_private_alloc_in_pool(CMEM_pool_s* pool, int count, size_t size, int, const char*) {
    HOST__check_fault("CMEM_private_alloc_in_pool");
    if (!pool || count < 0 || (count > 0 && size > SIZE_MAX / static_cast<size_t>(count)))
        ERROR_raise("cevent", __LINE__, ERROR_internal_code, "Invalid pool allocation");
    size_t bytes = static_cast<size_t>(count) * size;
    void* block = SM_alloc(bytes ? bytes : 1);
    std::memset(block, 0, bytes ? bytes : 1);
    pool->blocks.push_back(block);
    return block;
}

void CMEM_private_delete_pool(CMEM_pool_s* pool, int, const char*) {
    if (!pool) return;
    for (void* b : pool->blocks) SM_free(b);
    delete pool;
}

const char* CMEM_ask_pool_name(const CMEM_pool_s* pool) { return pool->name.c_str(); }
size_t CMEM_ask_pool_blocks(const CMEM_pool_s* pool) { return pool->blocks.size(); }
