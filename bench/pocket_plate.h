// The workspace of the benchmarks of face patterns: a square plate with a
// square pocket near its corner (both blocks, the pocket cut from the
// plate), the directions X and Y, and the pocket's floor and the plate's
// top (the region a pattern copies: the floor grown up to the top).
#pragma once
#include <cmath>
#include <string>

#include "host/kernel/kernel.h"
#include "host/topo/topo.h"
#include "workspace.h"
#include "zy_assem.h"
#include "zy_modl.h"
#include "zy_modl_dfo.h"
#include "zy_so.h"
#include "zy_undo.h"

struct PocketPlateWorkspace : BenchWorkspace {
    zy_tag_t part = NULL_TAG, body = NULL_TAG, dx = NULL_TAG, dy = NULL_TAG;
    zy_tag_t floor = NULL_TAG, top = NULL_TAG;
    bool ok = false;
    // A plate of side x side x thick at the origin, a pocket of pocket_side
    // x pocket_side x depth with its corner at (at, at).
    PocketPlateWorkspace(const char* name, double side, double thick, double at, double pocket_side, double depth)
        : BenchWorkspace(name) {
        if (ZY_PART_new(file_of("plate.prt").c_str(), ZY_PART_METRIC, &part) != 0 || ZY_ASSEM_set_work_part(part) != 0)
            return;
        const std::string s = std::to_string(side), t = std::to_string(thick), ps = std::to_string(pocket_side),
                          d = std::to_string(depth);
        char* plate_edges[3] = {const_cast<char*>(s.c_str()), const_cast<char*>(s.c_str()), const_cast<char*>(t.c_str())};
        char* pocket_edges[3] = {const_cast<char*>(ps.c_str()), const_cast<char*>(ps.c_str()),
                                 const_cast<char*>(d.c_str())};
        double corner[3] = {0, 0, 0}, pocket_at[3] = {at, at, thick - depth};
        zy_tag_t plate = NULL_TAG, pocket = NULL_TAG;
        if (ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, plate_edges, &plate) != 0 ||
            ZY_MODL_ask_feat_body(plate, &body) != 0 ||
            ZY_MODL_create_block(ZY_SIGN_SUBTRACT, body, pocket_at, pocket_edges, &pocket) != 0)
            return;
        double x[3] = {1, 0, 0}, y[3] = {0, 1, 0};
        if (ZY_SO_create_dirr_doubles(part, 0, x, &dx) != 0 || ZY_SO_create_dirr_doubles(part, 0, y, &dy) != 0) return;
        // The pocket's floor and the plate's top: the faces up, by height.
        zy_list_p_t list = nullptr;
        if (ZY_MODL_ask_body_faces(body, &list) != 0) return;
        for (zy_list_p_t n = list; n; n = n->next) {
            TOPO_entity e;
            if (!TOPO_ask_face(n->item, &e)) continue;
            const KN::SurfaceData sd = KN::face_surface(e.topology, e.index);
            if (sd.kind != KN::surface_plane || (sd.forward ? sd.direction[2] : -sd.direction[2]) < 0.5) continue;
            if (std::fabs(sd.point[2] - (thick - depth)) < 1e-9) floor = n->item;
            if (std::fabs(sd.point[2] - thick) < 1e-9) top = n->item;
        }
        ZY_MODL_delete_list(&list);
        ok = floor && top;
    }

    // One rectangular pattern of the pocket, columns along X and rows along
    // Y at `spacing` both ways, undone after; false on a failure.
    bool pattern(int columns, int rows, const std::string& spacing) {
        ZY_UNDO_mark_t mark = 0;
        ZY_UNDO_set_mark(0, "pocket pattern bench", &mark);
        zy_tag_t seeds[1] = {floor}, stops[1] = {top};
        ZY_MODL_dfo_region_s region = {seeds, 1, stops, 1, nullptr, 0};
        zy_tag_t feature = NULL_TAG;
        const int rc = ZY_MODL_create_rectangular_pattern_face(&region, dx, dy, columns, rows,
                                                               const_cast<char*>(spacing.c_str()),
                                                               const_cast<char*>(spacing.c_str()), &feature);
        ZY_UNDO_undo_to_mark(mark, nullptr);
        ZY_UNDO_delete_mark(mark, nullptr);
        return rc == 0;
    }
};
