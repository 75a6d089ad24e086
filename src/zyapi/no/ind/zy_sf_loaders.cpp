// The optional analysis libraries, loaded by the host's loader from its
// library directories only (the current level keeps the exports as stubs
// that load nothing), and the CAE part-session callbacks of an external
// program at the previous level.
#include "host/ldr/ldr.h"
#include "host/sf/sf_session.h"
#include "zy_frame.h"
#include "zy_retiring_internal.h"
#include "zy_sf.h"

namespace {
// 0 when the host loaded the library, 1 when not.
int load_library(const char* name) { return LDR_load_image(name, 0) ? 0 : 1; }

bool stub() { return zy::at_level(zy::Level::Current); }
}  // namespace

ZY_API(cpe) int ZY_SF_load_hypopt_lib(void) {
    ZY_TRACE("ZY_SF_load_hypopt_lib");
    if (stub()) return 0;
    ZY_CHECK_INIT();
    ZY_TRY { return load_library("hyperopt"); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_load_adams_lib(void) {
    ZY_TRACE("ZY_SF_load_adams_lib");
    if (stub()) return 0;
    ZY_CHECK_INIT();
    // The earliest level's motion library is the older one.
    ZY_TRY { return load_library(zy::at_level(zy::Level::Earliest) ? "mech/adams" : "mech/adamssdk"); }
    ZY_CATCH;
}

// Nothing is loaded unless the structures application is installed.
ZY_API(cpe) int ZY_SF_load_vdm_lib(void) {
    ZY_TRACE("ZY_SF_load_vdm_lib");
    if (stub()) return 0;
    ZY_CHECK_INIT();
    ZY_TRY {
        if (int rc = SF_check_qvstructures_installation()) return rc;
        return load_library(SFPPG_set_default_3d_library(0));
    }
    ZY_CATCH;
}

// The previous level's answer is that of the visualisation library's
// loader, called as an export (its trace hooks nest inside these); the
// earliest level loads the meshing toolkit itself after the same check.
ZY_API(cpe) int ZY_SF_load_vki_mesh_lib(void) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SF_load_vki_mesh_lib");
    if (stub()) return 0;
    if (!zy::at_level(zy::Level::Earliest)) return ZY_SF_load_vdm_lib();
    ZY_CHECK_INIT();
    ZY_TRY {
        if (int rc = SF_check_qvstructures_installation()) return rc;
        return load_library("qvstructures/vkimtk");
    }
    ZY_CATCH;
}

// The earliest level's ANSYS mesher is gone: a retiring no-op.
ZY_API(e) int ZY_SF_load_ansys_mesh_lib(void) {
    ZY_TRACE("ZY_SF_load_ansys_mesh_lib");
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_SF_load_ansys_mesh_lib");
    return 0;
}

// The last step of the previous level's external-program set-up.
ZY_API(p) void ZY_SF__init_zy_ext_sfem_module(void) ZY_NO_FRAME {
    ::zy::TraceScope zy_claim_("ZY_SF__init_zy_ext_sfem_module", false);
    try {
        SFEM_init_session_cae_part_cbs(true);
    } catch (const std::exception& e) {
        zy::handle_exception(e, "zy_sf_internal", __LINE__, 3);
    }
}
