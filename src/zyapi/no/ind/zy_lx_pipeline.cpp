// The knowledge-language pipeline of the earliest level: two parameters kept
// by the interface and the two ways of starting the host's pipeline server.
// This host has no such server: it records the call and refuses it
// (KBL_ERR_no_server, "This host has no knowledge-language server").
#include "host/kbl/server.h"
#include "host/reset.h"
#include "zy_frame.h"
#include "zy_legacy_mech.h"

namespace {

// The pipeline parameters and the interface's own slot: zero at load,
// reset with the host.
struct LxPipeline {
    int first = 0;
    int second = 0;
    int slot = 0;
};
LxPipeline lx_pipeline;
const HOST_reset_registration lx_pipeline_registration{
    {"knowledge-language pipeline", HOST_RESET_interface, nullptr, [] { lx_pipeline = LxPipeline{}; }}};

static_assert(ZY_LX_NO_SERVER == KBL_ERR_no_server, "the header's code is the host's");

}  // namespace

// No initialisation test, no handler: it only keeps the two numbers.
ZY_API(e) int ZY_LX_set_pipeline_parms(int first, int second) {
    ZY_TRACE("ZY_LX_set_pipeline_parms");
    lx_pipeline.first = first;
    lx_pipeline.second = second;
    return 0;
}

ZY_API(e) int ZY_LX_start_pipeline(int p1, int p2, int p3, int* result) {
    ZY_TRACE("ZY_LX_start_pipeline");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(result != nullptr, 4);
    *result = 0;
    ZY_TRY { return KBL_run_corba_server(p1, p2, p3, lx_pipeline.second, 0, &lx_pipeline.slot, lx_pipeline.first, result); }
    ZY_CATCH;
}

// No initialisation test: the server form may run before the interface is set up.
ZY_API(e) int ZY_LX_start_pipeline_server(int p1, int p2, int slot, int p4, int* result) {
    ZY_TRACE("ZY_LX_start_pipeline_server");
    ZY_CHECK_ARG(result != nullptr, 5);
    *result = 0;
    int host_slot = slot;
    ZY_TRY { return KBL_run_corba_server(p1, p2, p4, lx_pipeline.second, 1, &host_slot, lx_pipeline.first, result); }
    ZY_CATCH;
}
