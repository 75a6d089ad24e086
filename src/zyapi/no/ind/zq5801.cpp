// Reads and edits a component: a part occurrence through the assembly
// functions, an older component object through its own host data.
#include <cmath>
#include <cstring>
#include <string>

#include "host/assy/assy.h"
#include "host/display/view_store.h"
#include "host/fs/cfi_files.h"
#include "host/math/math.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "zy_assem.h"
#include "zy_legacy_file.h"
#include "zy_legacy_frame.h"
#include "zy_legacy_objects.h"
#include "zy_part.h"
#include "zy_util.h"

namespace {

void zq5801_release(ZY_PART_load_status_s* ls) {
    for (int i = 0; i < ls->n_parts; ++i) ZY_free(ls->file_names[i]);
    ZY_free(ls->file_names);
    ZY_free(ls->statuses);
    *ls = ZY_PART_load_status_s{};
}

// A part occurrence's instance and component data: the simple part name,
// the reference-set name, the instance name and the placement (matrix
// rows, origin).  False when the assembly functions refuse it.
struct Zq5801Current {
    zy_tag_t instance = 0;
    char part[ZY_COMPONENT_PART_NAME_SIZE] = "";
    char refset[ZY_ASSEM_REF_SET_NAME_SIZE] = "";
    char name[ZY_ASSEM_INSTANCE_NAME_SIZE] = "";
    double placement[12] = {};
};
bool zq5801_current(zy_tag_t component, Zq5801Current* c) {
    c->instance = ZY_ASSEM_ask_inst_of_part_occ(component);
    char full[ZY_ASSEM_PART_NAME_SIZE] = "";
    double transform[16];
    if (ZY_ASSEM_ask_component_data(c->instance, full, c->refset, c->name, c->placement + 9, c->placement,
                                    transform) != 0)
        return false;
    return zq4574(full, 2, c->part) == 0;
}

void zq5801_copy(char* out, size_t size, const char* in) {
    std::strncpy(out, in, size - 1);
    out[size - 1] = '\0';
}

// Text of a host reader of an older component's names, terminated.
void zq5801_text(void (*reader)(tag_t, char*, int*), tag_t component, char* out, size_t size) {
    char buffer[OLDCOMP_part_name_max + 1];
    int length = 0;
    reader(component, buffer, &length);
    buffer[length] = '\0';
    zq5801_copy(out, size, buffer);
}

}  // namespace

ZY_API(cpe) void zq5801(zy_tag_t component, char instance_name[ZY_COMPONENT_INSTANCE_NAME_SIZE],
                        char part_name[ZY_COMPONENT_PART_NAME_SIZE], char refset_name[ZY_ASSEM_REF_SET_NAME_SIZE],
                        double placement[ZY_COMPONENT_REALS], int data[ZY_COMPONENT_DATA_SIZE]) {
    ZY_LEGACY_VOID(zq5801, traced, no_init_test, no_handler, not_retiring) {
        if (!instance_name || !part_name || !refset_name || !placement || !data) return;
        instance_name[0] = part_name[0] = refset_name[0] = '\0';
        if (OCC_is_part_occurrence(component)) {
            Zq5801Current c;
            if (!zq5801_current(component, &c)) return;
            zq5801_copy(instance_name, ZY_COMPONENT_INSTANCE_NAME_SIZE, c.name);
            zq5801_copy(part_name, ZY_COMPONENT_PART_NAME_SIZE, c.part);
            zq5801_copy(refset_name, ZY_ASSEM_REF_SET_NAME_SIZE, c.refset);
            std::memcpy(placement, c.placement, sizeof c.placement);
        } else {
            // An older component object: its name (the object-name
            // service's form, upper case, at the current level; the
            // entity's own name at the earlier ones), then its own data.
            const TRX::OM::Object* o = TAG_ask_pointer_of_tag(component);
            if (!o || !OLDCOMP_is_old_component(component)) return;
            const std::string own = o->Name();
            if (zy::at_level(zy::Level::Current)) {
                const int n = TemporaryNameString(own.c_str(), instance_name, ZY_COMPONENT_INSTANCE_NAME_SIZE - 1);
                instance_name[n] = '\0';
            } else {
                zq5801_copy(instance_name, ZY_COMPONENT_INSTANCE_NAME_SIZE, own.c_str());
            }
            zq5801_text(es6306, component, part_name, ZY_COMPONENT_PART_NAME_SIZE);
            zq5801_text(es6307, component, refset_name, ZY_ASSEM_REF_SET_NAME_SIZE);
            es0181(component, placement);
        }
        es6316(component, &placement[12]);
        es6309(component, &data[0]);
        es6308(component, &data[2]);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zq5802(zy_tag_t component, const char* part_name, const char* refset_name,
                        const double placement[ZY_COMPONENT_REALS]) {
    ZY_LEGACY_VOID(zq5802, traced, no_init_test, no_handler, not_retiring) {
        if (!part_name || !refset_name || !placement) return;
        char* simple_host = nullptr;
        if (CFI_get_simple_name(part_name, 2, &simple_host) != 0 || !simple_host) {
            SM_free(simple_host);
            return;
        }
        const std::string simple = simple_host;
        SM_free(simple_host);
        if (OCC_is_part_occurrence(component)) {
            Zq5801Current c;
            if (!zq5801_current(component, &c)) return;
            zy_tag_t instance = c.instance;
            if (simple != c.part) {
                ZY_PART_load_status_s ls{};
                ZY_ASSEM_substitute_component(&instance, simple.c_str(), simple.c_str(), refset_name, -1, &ls);
                zq5801_release(&ls);
            } else if (std::strcmp(refset_name, c.refset) != 0) {
                ZY_ASSEM_replace_refset(1, &component, refset_name);
            }
            // The placement read before any substitution.
            for (int i = 0; i < 12; ++i)
                if (std::fabs(placement[i] - c.placement[i]) > 1e-5) {
                    ZY_ASSEM_reposition_instance(instance, placement + 9, placement);
                    break;
                }
            return;
        }
        if (!OLDCOMP_is_old_component(component)) return;
        // All of it or nothing: what a setter would refuse is refused
        // before any is called.
        const size_t refset_length = std::strlen(refset_name);
        bool finite = true;
        for (int i = 0; i < ZY_COMPONENT_REALS; ++i) finite = finite && std::isfinite(placement[i]);
        if (simple.empty() || simple.size() > OLDCOMP_part_name_max || refset_length > OLDCOMP_ref_set_max ||
            !finite || !MTX3_is_rotation(placement) || !(placement[12] > 0))
            return;
        const int part_length = static_cast<int>(simple.size()), rs_length = static_cast<int>(refset_length);
        es6323(component, simple.c_str(), &part_length);
        es6318(component, refset_name, &rs_length);
        es6324(component, placement);
        es6317(component, &placement[12]);
    } ZY_LEGACY_END;
}
