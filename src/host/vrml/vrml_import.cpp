// The VRML import (vrml.h): the bounded reader's shapes made faceted models
// and lines of the work part, all or nothing.
#include <cmath>
#include <cstring>
#include <vector>

#include "host/curve/curve.h"
#include "host/disp/color.h"
#include "host/disp/disp.h"
#include "host/error/error.h"
#include "host/facet/facet.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/stl/stl.h"
#include "host/vrml/vrml.h"

void FACET_set_default_vrml_params(VRML_params_s** params) {
    auto* p = static_cast<VRML_params_s*>(SM_alloc(sizeof(VRML_params_s)));
    std::memset(p, 0, sizeof *p);
    p->read_lines = 1;
    p->drop_degenerate = 1;
    p->apply_colours = 1;
    *params = p;
}

bool FACET_validate_vrml_params(const VRML_params_s* p) {
    if (!p || !std::isfinite(p->merge_tolerance) || p->merge_tolerance < 0 || !std::isfinite(p->smooth_angle) ||
        p->smooth_angle < 0 || p->smooth_angle > 180)
        return false;
    for (uint8_t b : {p->read_lines, p->drop_degenerate, p->one_model, p->in_metres, p->apply_colours, p->shallow})
        if (b > 1) return false;
    return true;
}

namespace {

// Faces of shapes gathered into one model's vertices and triangles.
struct vr_model {
    std::vector<double> vertices;
    std::vector<int> triangles;
    double diffuse[3] = {0.8, 0.8, 0.8};
    std::string name;
};

void vr_add_faces(const VRML_read_shape& s, const VRML_params_s& p, double scale, vr_model* m) {
    std::vector<double> vertices;
    const std::vector<int> ids = STL_merge_points(s.points, scale, p.merge_tolerance, &vertices);
    const int base = int(m->vertices.size() / 3);
    m->vertices.insert(m->vertices.end(), vertices.begin(), vertices.end());
    for (size_t t = 0; t + 2 < s.triangles.size(); t += 3) {
        const int v[3] = {ids[size_t(s.triangles[t])], ids[size_t(s.triangles[t + 1])], ids[size_t(s.triangles[t + 2])]};
        if (p.drop_degenerate && (v[0] == v[1] || v[1] == v[2] || v[0] == v[2])) continue;
        for (int k : v) m->triangles.push_back(base + k);
    }
}

}  // namespace

int FACET_import_vrml(const char* name, const VRML_params_s* params, int* objects, int* facets, int* lines,
                      tag_t** tags) {
    const VRML_params_s& p = *params;
    VRML_read_options options;
    options.max_depth = p.shallow ? 16 : 64;
    std::vector<VRML_read_shape> shapes;
    if (int rc = VRML_read_file(name, options, &shapes)) return rc;
    const tag_t part = CONTEXT_ask_work_part();
    const double scale = p.in_metres ? (PART_ask_units(part) == 1 ? 1000.0 / 25.4 : 1000.0) : 1.0;

    // What the file makes is bounded before anything is made.
    long made_objects = 0;
    bool a_model = false;
    for (const VRML_read_shape& s : shapes) {
        if (!s.triangles.empty() && (!p.one_model || !a_model)) ++made_objects, a_model = true;
        if (p.read_lines) made_objects += long(s.segments.size() / 2);
    }
    if (made_objects > STL_max_objects) return STL_ERR_too_large;
    std::vector<vr_model> models;
    std::vector<double> segments;  // 6 numbers each
    for (const VRML_read_shape& s : shapes) {
        if (!s.triangles.empty()) {
            if (models.empty() || !p.one_model) {
                models.emplace_back();
                std::memcpy(models.back().diffuse, s.diffuse, sizeof s.diffuse);
                models.back().name = s.name;
            }
            vr_add_faces(s, p, scale, &models.back());
        }
        if (p.read_lines)
            for (size_t k = 0; k + 1 < s.segments.size(); k += 2)
                for (int e : {s.segments[k], s.segments[k + 1]})
                    for (int i = 0; i < 3; ++i) {
                        segments.push_back(s.points[3 * size_t(e) + size_t(i)] * scale);
                        if (!std::isfinite(segments.back())) return STL_ERR_bad_number;
                    }
    }
    std::vector<tag_t> made;
    int facet_count = 0;
    try {
        for (vr_model& m : models) {
            if (m.triangles.empty()) ERROR_raise(__FILE__, __LINE__, STL_ERR_no_facets, "%s: a shape without facets", name);
            facet_count += int(m.triangles.size() / 3);
            const tag_t t = FACET_make_model_of_mesh(part, m.name.c_str(), std::move(m.vertices), m.triangles,
                                                     p.smooth_angle > 0 ? p.smooth_angle * M_PI / 180.0 : -1);
            made.push_back(t);
            if (p.apply_colours) BASE_OBJECT_set_color(t, UICO_ask_closest_color(COLOR_model_rgb, m.diffuse, 0));
        }
        for (size_t k = 0; k + 5 < segments.size(); k += 6) {
            const double* a = &segments[k];
            if (a[0] == a[3] && a[1] == a[4] && a[2] == a[5]) continue;  // a segment of no length draws nothing
            made.push_back(ES_create_line_in_part(part, a));
        }
    } catch (...) {
        for (tag_t t : made) OM_delete_object(t);
        throw;
    }
    if (made.empty()) return STL_ERR_no_facets;
    *objects = int(made.size());
    *facets = facet_count;
    *lines = int(made.size() - models.size());
    *tags = static_cast<tag_t*>(SM_alloc(made.size() * sizeof(tag_t)));
    std::memcpy(*tags, made.data(), made.size() * sizeof(tag_t));
    return 0;
}
