#include "host/occ/ngc.h"

#include <unordered_set>

#include "host/assy/assy.h"
#include "host/reset.h"
#include "host/testing.h"

namespace {
std::unordered_set<tag_t>& ngc_set() {
    static auto& s = *new std::unordered_set<tag_t>;
    return s;
}
}  // namespace

void OCC__set_ngc(tag_t occurrence, bool ngc) {
    if (ngc)
        ngc_set().insert(occurrence);
    else
        ngc_set().erase(occurrence);
}

bool OCC_is_ngc(tag_t occurrence) { return ngc_set().count(occurrence) != 0; }

void OCC_eliminate_ngc(int* count, tag_t* tags) {
    if (!count || *count <= 0 || !tags) return;
    int kept = 0;
    for (int i = 0; i < *count; ++i)
        if (!OCC_is_component_ngc(tags[i])) tags[kept++] = tags[i];
    *count = kept;
}

void HOST_TEST_set_ngc_occurrence(unsigned tag, int on) { OCC__set_ngc(tag, on != 0); }

namespace {
void reset_ngc() { ngc_set().clear(); }
const HOST_reset_registration ngc_registration{{"occurrences", HOST_RESET_service, nullptr, reset_ngc}};
}  // namespace
