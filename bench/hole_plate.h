// The benchmarks' plate: a block n * 3 mm square and 2 mm thick with an
// n x n pattern of holes of diameter 2 (about n * n faces), made in a new
// part named `file`.  The holes go in with one pass of the kernel: the
// plate's solid is replaced in its body object, as an update would.  The
// face and edge objects are derived once (not part of what is timed).  The
// CPU time of the construction is printed with the plate's size.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "bench_main.h"
#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "zy_modl.h"
#include "zy_part.h"

inline bool bench_hole_plate(const std::string& file, int n, zy_tag_t* part, zy_tag_t* body, KN::Topology* topology) {
    zy_tag_t feature = NULL_TAG;
    const double pitch = 3, size = n * pitch;
    std::string side = std::to_string(size);
    std::vector<char> s(side.begin(), side.end());
    s.push_back('\0');
    char height[] = "2";
    char* edges[3] = {s.data(), s.data(), height};
    double corner[3] = {0, 0, 0};
    if (ZY_PART_new(file.c_str(), ZY_PART_METRIC, part) != 0 ||
        ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &feature) != 0 ||
        ZY_MODL_ask_feat_body(feature, body) != 0)
        return false;
    const double t0 = zy_bench_cpu_ns() / 1e6;
    std::vector<KN::Body> holes;
    const double axis[3] = {0, 0, 1};
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            double origin[3] = {pitch * (i + 0.5), pitch * (j + 0.5), -1};
            holes.push_back(KN::make_cylinder(origin, axis, 1.0, 4).body);
        }
    auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(*body));
    b->shape = KN::subtract_all(b->shape, holes).body;
    const double t1 = zy_bench_cpu_ns() / 1e6;
    *topology = KN::topology(b->shape);
    zy_list_p_t faces = nullptr;
    ZY_MODL_ask_body_faces(*body, &faces);
    ZY_MODL_delete_list(&faces);
    const double t2 = zy_bench_cpu_ns() / 1e6;
    std::printf("pattern %d x %d: %d faces, %d edges; built in %.0f ms CPU (holes cut %.0f ms, faces derived %.0f ms)\n",
                n, n, KN::face_count(*topology), KN::edge_count(*topology), t2 - t0, t1 - t0, t2 - t1);
    return true;
}
