// Solving the active solution: its deck written, and the solver run.
#include "host/sfsol/deck.h"
#include "host/sfsol/sfsol.h"
#include "zy_frame.h"
#include "zy_linkage.h"
#include "zy_sf_internal.h"
#include "zy_sf_solution.h"

ZY_API(cp) int ZY_SF_solve_active_solution_kz(int option) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SF_solve_active_solution_kz");
    if (int rc = ZY_SF__is_work_part_scenario()) return rc;
    ZY_TRY {
        const tag_t solution = SFOM_SOL_ask_active_solution();
        if (!solution) return 0;
        int child = 0;
        return option == 0 ? SF_ANALYSIS_format_solve1(solution, 0, 1, 1, &child)
                           : SF_ANALYSIS_format_solve1(solution, 1, 0, 0, &child);
    }
    ZY_CATCH;
}

// Importing a solver deck: a new FEM part and simulation part of it.  The
// host reader takes the unit system second.
ZY_API(c) ZY_CXX_LINKAGE int ZY_SF_solver_import(const char* first_text, const char* second_text, int unit_system, const char* third_text, const char* fourth_text, const char* fifth_text) ZY_NO_WRAPPER ZY_NO_INIT_CHECK {
    ZY_CLAIM("ZY_SF_solver_import");
    ZY_TRY {
        return SFEM_read_sim(first_text, static_cast<SFEM_ExternalUnitSystem>(unit_system), second_text, third_text,
                             fourth_text, fifth_text);
    }
    ZY_CATCH;
}
