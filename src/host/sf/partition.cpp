#include "host/sf/partition.h"

#include "host/error/error.h"
#include "host/feat/boolean.h"
#include "host/assy/assy.h"
#include "host/feat/feat.h"
#include "host/kernel/split.h"
#include "host/ki/ki.h"
#include "host/part/part.h"
#include "host/topo/topo.h"

namespace {

// The tools one cutting body gives: the solid itself, or each face of a
// sheet.
std::vector<KN::SplitTool> partition_tools(tag_t object) {
    std::vector<KN::SplitTool> out;
    if (!ES_solid_is_a_sheet_body(object)) {
        KN::SplitTool t;
        t.kind = KN::SplitTool::body;
        t.tool = FEAT_ask_body_shape(object);
        out.push_back(t);
        return out;
    }
    for (tag_t face : TOPO_ask_body(object).faces) {
        TOPO_entity f;
        if (!TOPO_ask_face(face, &f)) continue;
        KN::SplitTool t;
        t.kind = KN::SplitTool::face;
        t.topology = f.topology;
        t.face_index = f.index;
        out.push_back(t);
    }
    return out;
}

void partition_delete_body(tag_t body) {
    if (FEAT_record* f = FEAT_ask_creator(body)) {
        int error = 0;
        ui_delete_feature({f->Tag()}, &error);
        if (error) ERROR_raise(__FILE__, __LINE__, error, "body %u cannot be partitioned", body);
        return;
    }
    OM_delete_object(body);
}

}  // namespace

int SF_MP_wrap_partition(int, const tag_t* objects, int n_objects, tag_t body, std::vector<tag_t>* results,
                         std::vector<tag_t>* tools) {
    const tag_t part = CONTEXT_ask_work_part();
    if (PART_ask_part_of_object(body) != part)
        ERROR_raise(__FILE__, __LINE__, 1105006, "body %u is not of the idealized part", body);
    std::vector<KN::Body> pieces{FEAT_ask_body_shape(body)};
    for (int i = 0; i < n_objects; ++i) {
        tools->push_back(objects[i]);
        for (const KN::SplitTool& tool : partition_tools(objects[i])) {
            std::vector<KN::Body> next;
            for (const KN::Body& piece : pieces) {
                const KN::Result r = KN::split(piece, tool);
                next.insert(next.end(), r.bodies.begin(), r.bodies.end());
            }
            pieces = next;
        }
    }
    if (pieces.size() == 1) {
        results->push_back(body);
        return 0;
    }
    partition_delete_body(body);
    for (const KN::Body& piece : pieces) {
        const tag_t made = ES_create_solid_body(part, piece);
        int error = 0;
        ui_add_cmod_data(made, &error);
        if (error) ERROR_raise(__FILE__, __LINE__, error, "piece of body %u", body);
        results->push_back(made);
    }
    HOST__check_fault("SF_MP_wrap_partition");
    return 0;
}
