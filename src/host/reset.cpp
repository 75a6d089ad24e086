#include "host/reset.h"

#include <algorithm>

#include "host/sm/sm.h"
#include "host/testing.h"

namespace {
struct HostResetRegistry {
    std::vector<const HOST_reset_s*> entries;  // in registration order
    long blocks_at_rest = 0;                   // live blocks after the latest reset
};
HostResetRegistry& host_reset_registry() {
    static HostResetRegistry* r = new HostResetRegistry;  // used from static initialisers and destructors of other files
    return *r;
}
}  // namespace

HOST_reset_registration::HOST_reset_registration(const HOST_reset_s& entry) : entry_(entry) {
    host_reset_registry().entries.push_back(&entry_);
}

HOST_reset_registration::~HOST_reset_registration() {
    auto& e = host_reset_registry().entries;
    e.erase(std::remove(e.begin(), e.end(), &entry_), e.end());
}

std::vector<std::string> HOST_TEST_reset() {
    std::vector<const HOST_reset_s*> order = host_reset_registry().entries;
    std::stable_sort(order.begin(), order.end(),
                     [](const HOST_reset_s* a, const HOST_reset_s* b) { return a->stage < b->stage; });
    std::vector<std::string> left;
    for (const HOST_reset_s* e : order)
        if (e->left_behind) e->left_behind(&left);
    for (const HOST_reset_s* e : order)
        if (e->reset) e->reset();
    long live = HOST_TEST_live_blocks();
    long& at_rest = host_reset_registry().blocks_at_rest;
    if (live > at_rest) left.push_back(std::to_string(live - at_rest) + " host blocks alive");
    at_rest = live;
    return left;
}
