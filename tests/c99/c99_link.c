/* A plain C99 user program: it declares only the C prototypes, nests three
 * initialisations, terminates three times and reads the exact core texts. */
#include <stdio.h>
#include <string.h>

#include "zy_cfi.h"
#include "zy_core.h"
#include "zy_cam.h"
#include "zy_csys.h"
#include "zy_drf_dimension_set.h"
#include "zy_drf_ordinate.h"
#include "zy_legacy.h"
#include "zy_legacy_file.h"
#include "zy_legacy_view.h"
#include "zy_legacy_curve.h"
#include "zy_lx.h"
#include "zy_modl_redef.h"
#include "zy_modl_preference.h"
#include "zy_modl_dieeng.h"
#include "zy_modl_midsrf.h"
#include "zy_modl_plane.h"
#include "zy_modl_dfo.h"
#include "zy_modl_body_taper.h"
#include "zy_modl_face_feat.h"
#include "zy_modl_hollow.h"
#include "zy_modl_scale.h"
#include "zy_modl_secsrf.h"
#include "zy_modl_simplify.h"
#include "zy_modl_topo.h"
#include "zy_modl_update.h"
#include "zy_mom.h"
#include "zy_path.h"
#include "zy_patt.h"
#include "zy_process_aid.h"
#include "zy_studio.h"
#include "zy_surf_reg.h"
#include "zy_clsf.h"
#include "zy_qvmgr.h"
#include "zy_retiring.h"
#include "zy_rlist.h"
#include "zy_route.h"
#include "zy_rule.h"
#include "zy_sim.h"
#include "zy_text.h"
#include "zy_types.h"
#include "zy_udobj.h"
#include "zy_vdac.h"
#include "zy_pd.h"
#include "zy_dbc_mld.h"

static int failures = 0;

static void expect_text(int code, const char *text) {
    char buf[133];
    ZY_get_fail_message(code, buf);
    if (strcmp(buf, text) != 0) {
        printf("code %d: got \"%s\", want \"%s\"\n", code, buf, text);
        ++failures;
    }
}

int main(void) {
    int i;
    for (i = 0; i < 3; ++i)
        if (ZY_initialize() != 0) ++failures;
    expect_text(1105000, "ZY_initialize must be called by main routine");
    expect_text(1105016, "The eigth parameter passed in was invalid");
    expect_text(1105052, "Some or all of the selected entities do not belong to the work part.");
    expect_text(ZY_CSYS_err_invalid_csys, "The input coordinate system is invalid");
    {
        ZY_LX_value_t v = NULL;
        bool b = false;
        if (ZY_LX_make_boolean(true, &v) != 0 || ZY_LX_ask_boolean(v, &b) != 0 || !b) ++failures;
        if (ZY_LX_free_rule_value(v) != 0) ++failures;
    }
    for (i = 0; i < 3; ++i) {
        if (ZY_is_initialized() != 1) ++failures;
        if (ZY_terminate() != 0) ++failures;
    }
    if (ZY_is_initialized() != 0) ++failures;
    if (ZY_CAM_is_tag_a_tag(NULL_TAG)) ++failures;
    {
        void *mom = NULL;
        struct Tcl_Interp *interp = NULL;
        if (ZY_MOM_ask_mom(NULL, &mom) != ZY_MOM_ERR_bad_argument) ++failures;
        if (ZY_MOM_ask_interp_from_param(NULL, &interp) != ZY_MOM_ERR_bad_argument) ++failures;
    }
    printf("%d passed, %d failed\n", failures ? 0 : 1, failures ? 1 : 0);
    return failures ? 1 : 0;
}
