// The sketch benchmarks' pieces: a new part with an empty active sketch on
// the XY frame, and a constraint's geometry record.
#pragma once
#include <cstdio>
#include <string>

#include "zy_part.h"
#include "zy_sket.h"

// A new part in `file` with an empty active sketch on the XY frame, named
// `prefix` followed by `serial`.
inline bool zy_bench_new_sketch(const std::string& file, const char* prefix, int serial, zy_tag_t* sketch) {
    zy_tag_t part = NULL_TAG;
    if (ZY_PART_new(file.c_str(), ZY_PART_METRIC, &part) != 0) return false;
    char name[31];
    std::snprintf(name, sizeof name, "%s%d", prefix, serial);
    const double frame[9] = {1, 0, 0, 0, 1, 0, 0, 0, 0};
    const zy_tag_t objects[2] = {NULL_TAG, NULL_TAG};
    const int reference[2] = {1, 1};
    return ZY_SKET_initialize_sketch(name, sketch) == 0 &&
           ZY_SKET_create_sketch(name, 2, frame, objects, reference, 1, sketch) == 0;
}

// A constraint's record of geometry `t` at `vertex` (0: the whole).
inline ZY_SKET_con_geom_t zy_bench_con_geom(zy_tag_t t, int vertex) {
    ZY_SKET_con_geom_t g;
    ZY_SKET__init_con_geom(&g, t);
    g.vertex_type = vertex;
    return g;
}
