// Copying a component as a new part that holds linked copies of its part's
// bodies, placed beside it in the same parent.
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/assy/assy.h"
#include "host/assy/assy_internal.h"
#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/om/om.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/part/part_internal.h"
#include "host/vemo/vemo.h"

void VEMO_copy_component_as(tag_t component, const char* file, const char* ref_set, const char* instance_name,
                            const char* body_name, const double matrix[4][4], tag_t* new_part, tag_t* instance) {
    *new_part = 0;
    *instance = 0;
    if (!file || !*file) ERROR_raise("vemo", __LINE__, ERROR_bad_argument_code, "no part file name");
    assy::sync();
    TRX::Instance* inst = assy::instance_of(component);
    if (!inst)
        if (TRX::PartOccurrence* occ = assy::part_occ_of(component)) inst = assy::instance_of(occ->instance);
    if (!inst) ERROR_raise("vemo", __LINE__, VEMO_ERR_no_object, "object %u is no component", component);
    const tag_t parent = inst->OwningPart();
    const int layer = inst->layer;
    const tag_t child = assy::part_of_file(assy::loaded_file(inst->child_file));
    if (!child) ERROR_raise("vemo", __LINE__, VEMO_ERR_not_loaded, "the component's part is not loaded");
    double placement[16];
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) placement[row * 4 + col] = matrix[row][col];
    if (!assy::is_rigid(placement))
        ERROR_raise("vemo", __LINE__, ASSY_ERR_bad_placement, "the placement is not rigid");
    std::vector<tag_t> bodies;
    for (tag_t t : OM_ask_part_objects(child))
        if (const auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(t)); b && !b->shape.IsNull())
            bodies.push_back(t);
    if (bodies.empty()) ERROR_raise("vemo", __LINE__, VEMO_ERR_wrong_kind, "the component's part has no body");

    const TRX::Part* child_part = static_cast<const TRX::Part*>(TAG_ask_pointer_of_tag(child));
    tag_t part = 0;
    if (int rc = PART__new_part(file, child_part->units, &part, false))
        ERROR_raise("vemo", __LINE__, PART__code_of(rc), "cannot make the part %s", file);
    bool written = false;
    std::string path;
    try {
        for (tag_t body : bodies) {
            tag_t link = 0;
            VEMO_create_linked_body(body, 0, part, false, &link);
            if (body_name && *body_name)
                if (FEAT_record* f = OM_cast<FEAT_record>(TAG_ask_pointer_of_tag(link)); f && f->body)
                    TAG_ask_pointer_of_tag(f->body)->SetName(body_name);
        }
        char* name = PART_ask_filename_of_part(part);
        path = name ? name : "";
        SM_free(name);
        written = true;
        if (int rc = PART__save(part)) ERROR_raise("vemo", __LINE__, PART__code_of(rc), "cannot save %s", file);
        tag_t placed = 0;
        if (int rc = ASSY_add_part_to_assembly(parent, part, ref_set, instance_name, layer, placement, 0, &placed))
            ERROR_raise("vemo", __LINE__, rc, "cannot place the new part");
        *new_part = part;
        *instance = placed;
    } catch (...) {
        base_Part_Close(part, 0, 0);
        if (written && !path.empty()) ::unlink(path.c_str());
        throw;
    }
}
