// The mould-design database command object.  Handles are addresses of host
// objects without a tag: each is checked against the host's live objects,
// and its class must be the command object's exactly, before anything is
// read through it.
#include <string>
#include <vector>

#include "host/mold/dbc_mold.h"
#include "host/reset.h"
#include "zy_dbc_mld.h"
#include "zy_frame.h"

namespace {

constexpr int kDbcMldInvalid = 1;

// Set when the library is loaded; the first create initialises the module.
bool dbc_mld_module_pending = true;
void dbc_mld_reset() { dbc_mld_module_pending = true; }
const HOST_reset_registration dbc_mld_registration{
    {"mould-design module flag", HOST_RESET_interface, nullptr, dbc_mld_reset}};

TRX::DBC_MOLD* dbc_mld_object(ZY_DBC_MLD_p_t handle) {
    TRX::DBC_MOLD* o = DBC_MOLD_ask_live(handle);
    return o && o->GetClassId() == TRX::DBC_MOLD::ThisClassId() ? o : nullptr;
}

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DBC_MLD_create(ZY_DBC_MLD_p_t* handle) {
    ZY_TRACE("ZY_DBC_MLD_create");
    if (!handle) return kDbcMldInvalid;
    ZY_TRY {
        if (dbc_mld_module_pending) {
            DBC_MOLD_init_module();
            dbc_mld_module_pending = false;
        }
        *handle = TRX::DBC_MOLDFactory::object("", "");
        return 0;
    }
    ZY_CATCH_LEVEL(3);
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DBC_MLD_ask_dbc_mld(const void* param, ZY_DBC_MLD_p_t* handle) {
    ZY_TRACE("ZY_DBC_MLD_ask_dbc_mld");
    if (!handle) return kDbcMldInvalid;
    ZY_TRY {
        *handle = CAM_EXIT_ask_ptr_from_param(param);
        return *handle ? 0 : kDbcMldInvalid;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DBC_MLD_exec_command(ZY_DBC_MLD_p_t handle, const char* command) {
    ZY_TRACE("ZY_DBC_MLD_exec_command");
    ZY_TRY {
        TRX::DBC_MOLD* o = dbc_mld_object(handle);
        if (!o || !command || !*command) return kDbcMldInvalid;
        o->ExecCommand(command);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DBC_MLD_ask_sheet(ZY_DBC_MLD_p_t handle, int* sheet) {
    ZY_TRACE("ZY_DBC_MLD_ask_sheet");
    ZY_TRY {
        TRX::DBC_MOLD* o = dbc_mld_object(handle);
        if (!o || !sheet) return kDbcMldInvalid;
        *sheet = o->AskSheet();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DBC_MLD_set_sheet(ZY_DBC_MLD_p_t handle, int sheet) {
    ZY_TRACE("ZY_DBC_MLD_set_sheet");
    ZY_TRY {
        TRX::DBC_MOLD* o = dbc_mld_object(handle);
        if (!o) return kDbcMldInvalid;
        o->SetSheet(sheet);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DBC_MLD_set_interp_result(ZY_DBC_MLD_p_t handle, int result) {
    ZY_TRACE("ZY_DBC_MLD_set_interp_result");
    ZY_TRY {
        TRX::DBC_MOLD* o = dbc_mld_object(handle);
        if (!o) return kDbcMldInvalid;
        o->SetInterpResult(result);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DBC_MLD_delete(ZY_DBC_MLD_p_t handle) {
    ZY_TRACE("ZY_DBC_MLD_delete");
    ZY_TRY {
        TRX::DBC_MOLD* o = dbc_mld_object(handle);
        if (!o) return kDbcMldInvalid;
        o->Delete();
        return 0;
    }
    ZY_CATCH;
}
