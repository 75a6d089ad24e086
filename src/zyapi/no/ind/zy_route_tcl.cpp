// Commands that programs add to the routing layer's Tcl translator.
#include "host/route/route_tcl.h"
#include "zy_route_internal.h"

ZY_API(cpe) int ZY_ROUTE_extend_translator(char* command_name, int (*proc)(void*, struct Tcl_Interp*, int, char**),
                                           void* client_data) {
    ZY_TRACE("ZY_ROUTE_extend_translator");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(command_name != NULL, 1);
    ZY_CHECK_ARG(proc != NULL, 2);
    ZY_TRY { return ROUTE_TCL_create_command(command_name, proc, client_data); }
    ZY_CATCH;
}
