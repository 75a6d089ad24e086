// The comparison of qvhpgl plot files and its tolerances, over the host's
// comparator (host/plot/qvhpgl.h).  The common frame; results are the
// comparator's.
#include "host/plot/qvhpgl.h"
#include "zy_frame.h"
#include "zy_plot.h"

ZY_API(cpe) int ZY_PLOT_compare_qvhpgl_files(const char* first, const char* second, PLOT_qvhpgl_cmp_options_t* options,
                                             char* report, PLOT_diff_cmp_status_t* status) {
    ZY_TRACE("ZY_PLOT_compare_qvhpgl_files");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(first != nullptr, 1);
    ZY_CHECK_ARG(second != nullptr, 2);
    ZY_CHECK_ARG(status != nullptr, 5);
    ZY_TRY {
        QVHPGL_cmp_options_s o{false, false};
        if (options) o = {options->ignore_pens, options->ignore_labels};
        *status = PLOT_compare_qvhpgl_files(first, second, &o, report);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_PLOT_set_qvhpgl_tol(double tolerance, int units) {
    ZY_TRACE("ZY_PLOT_set_qvhpgl_tol");
    ZY_CHECK_INIT();
    ZY_TRY {
        PLOT_set_qvhpgl_tol(tolerance, units);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_PLOT_set_qvhpgl_small_tol(double tolerance, int units) {
    ZY_TRACE("ZY_PLOT_set_qvhpgl_small_tol");
    ZY_CHECK_INIT();
    ZY_TRY {
        PLOT_set_qvhpgl_small_tol(tolerance, units);
        return 0;
    }
    ZY_CATCH;
}
