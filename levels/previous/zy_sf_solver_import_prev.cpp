// The previous level's deck import: five texts after the unit system, the
// last two of them reserved with the reader's own two.
#include "host/sfsol/deck.h"
#include "zy_frame.h"

ZY_API(p) int ZY_SF_solver_import(const char* first_text, const char* second_text, int unit_system,
                                  const char* third_text, const char* fourth_text, const char* fifth_text,
                                  const char* sixth_text, const char* seventh_text) ZY_NO_WRAPPER ZY_NO_INIT_CHECK {
    ZY_CLAIM("ZY_SF_solver_import");
    (void)sixth_text;
    (void)seventh_text;
    ZY_TRY {
        return SFEM_read_sim(first_text, static_cast<SFEM_ExternalUnitSystem>(unit_system), second_text, third_text,
                             fourth_text, fifth_text);
    }
    ZY_CATCH;
}
