// The knowledge-language pipeline server: this host has none.  A call is
// recorded for the tests and refused; no listener, no process, no write.
#include <vector>

#include "host/kbl/server.h"
#include "host/reset.h"

namespace {

std::vector<std::vector<long>> kbl_server_calls_made;

const HOST_reset_registration kbl_server_registration{
    {"knowledge-language server calls", HOST_RESET_service, nullptr, [] { kbl_server_calls_made.clear(); }}};

}  // namespace

int KBL_run_corba_server(int p1, int p2, int p3, int second, int form, int* slot, int first, int* result) {
    kbl_server_calls_made.push_back({p1, p2, p3, second, form, slot ? *slot : 0L, first, result ? *result : 0L});
    return KBL_ERR_no_server;
}

std::vector<std::vector<long>> HOST_TEST_kbl_server_calls() { return kbl_server_calls_made; }
