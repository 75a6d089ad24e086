// The drawing benchmarks' plate: a block 300 x 300 x 20 at the origin with
// a `side` x `side` pattern of holes through it (10 x 10 unless asked:
// diameter 10, pitch 300 / side, the first half a pitch in from the
// corner), each hole a feature, made in a new part named `file`.  And the
// benchmarks' sheet.
#pragma once
#include <string>

#include "zy_draw.h"
#include "zy_modl.h"
#include "zy_part.h"

// A metric sheet of the standard size `size_code` at scale 1, third-angle
// projection: the drawing a benchmark makes.
inline ZY_DRAW_info_t bench_metric_sheet(int size_code) {
    ZY_DRAW_info_t info{};
    info.size_state = ZY_DRAW_METRIC_SIZE;
    info.size.size_code = size_code;
    info.drawing_scale = 1;
    info.units = ZY_PART_METRIC;
    info.projection_angle = ZY_DRAW_THIRD_ANGLE_PROJECTION;
    return info;
}

inline bool bench_drawing_plate(const std::string& file, zy_tag_t* part, zy_tag_t* body, int side = 10) {
    zy_tag_t feature = NULL_TAG;
    char edge[] = "300", height[] = "20", hh[] = "22", d[] = "10";
    char* edges[3] = {edge, edge, height};
    double corner[3] = {0, 0, 0}, up[3] = {0, 0, 1};
    if (ZY_PART_new(file.c_str(), ZY_PART_METRIC, part) != 0 ||
        ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &feature) != 0 ||
        ZY_MODL_ask_feat_body(feature, body) != 0)
        return false;
    const double pitch = 300.0 / side;
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j) {
            double at[3] = {pitch / 2 + pitch * i, pitch / 2 + pitch * j, -1};
            zy_tag_t hole = NULL_TAG;
            if (ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, *body, at, hh, d, up, &hole) != 0) return false;
        }
    return true;
}
