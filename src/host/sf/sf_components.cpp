// CAE parts hold the parts they stand on as components: a FEM part its
// master and idealized part, an idealized part its master, a simulation its
// FEM part.  Opening a CAE part then loads them like any assembly's
// children, and a part that cannot be loaded is in the load status.
#include "host/assy/assy.h"
#include "host/error/error.h"
#include "host/sf/sf.h"

void SF__hold_as_component(tag_t part, tag_t child) {
    if (part == 0 || child == 0) return;
    HOST__check_fault("SF__hold_as_component");
    static const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    tag_t instance = 0;
    int rc = ASSY_add_part_to_assembly(part, child, "", "", 1, identity, 0, &instance);
    if (rc != 0) ERROR_raise("sf", __LINE__, rc, "part %u cannot hold part %u", part, child);
}
