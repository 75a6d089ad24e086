// The update of an assembly's structure from its component files.
#include <cstring>
#include <exception>
#include <set>
#include <vector>

#include "host/assy/assy.h"
#include "host/fltr/fltr.h"
#include "host/fltr/fltr_internal.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/rtenv/rtenv.h"

namespace {

// The host setting that chooses the older update.
bool structure_old_update() {
    const char* v = ENV_translate_variable("ZYHOST_OLD_STRUCTURE_UPDATE");
    return v && std::strcmp(v, "1") == 0;
}

// The loaded parts of the components below the part, each once.
std::vector<tag_t> structure_component_parts(tag_t part) {
    std::vector<tag_t> out;
    tag_t root = ASSY_ask_root_occurrence(part);
    if (!root) return out;
    std::set<tag_t> seen{part};
    int n = 0;
    tag_t* children = OCC_ask_children_of_part_occ(root, 1, &n);
    for (int i = 0; i < n; ++i) {
        tag_t p = OCC_ask_part_of_part_occ(children[i]);
        if (p && seen.insert(p).second) out.push_back(p);
    }
    SM_free(children);
    return out;
}

}  // namespace

int FLTR_update_structure(tag_t part) {
    fltr_check_part(part);
    if (structure_old_update()) {
        OCC_update_structure(part);
        return 0;
    }
    int result = 0;
    for (tag_t child : structure_component_parts(part)) {
        if (!PART_file_changed_on_disk(child)) continue;
        try {
            std::vector<PART_reopen_entry_s> list;
            base_Part_Reopen(child, 0, 0, &list);
            for (const PART_reopen_entry_s& e : list)
                if (e.error != 0) result = -1;
        } catch (const std::exception&) {
            result = -1;
        }
    }
    OCC_update_structure(part);
    return result;
}
