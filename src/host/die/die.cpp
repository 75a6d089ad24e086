// Die engineering's checks of two bodies (die.h).
#include "host/die/die.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <vector>

#include "host/assy/assy.h"
#include "host/csys/csys.h"
#include "host/ki/ki.h"
#include "host/log.h"
#include "host/disp/disp.h"
#include "host/error/error.h"
#include "host/facet/facet.h"
#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/topo/topo.h"

namespace {

KN::Body die_solid(tag_t body) {
    if (OCC_is_entity_occurrence(body)) {
        auto* proto = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(OCC_ask_prototype_of_occ(body)));
        if (!proto || proto->shape.IsNull())
            ERROR_raise("die", __LINE__, OM_ERR_bad_object, "occurrence %u is not of a body with a solid", body);
        return ASSY_ask_occurrence_body(body);
    }
    auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(body));
    if (!b || b->shape.IsNull())
        ERROR_raise("die", __LINE__, OM_ERR_bad_object, "object %u is not a body with a solid", body);
    return b->shape;
}

tag_t* die_array(const std::vector<tag_t>& tags, int* count) {
    *count = static_cast<int>(tags.size());
    if (tags.empty()) return nullptr;
    auto* out = static_cast<tag_t*>(SM_alloc(tags.size() * sizeof(tag_t)));
    std::copy(tags.begin(), tags.end(), out);
    return out;
}

int die_status(const KN::Body& a, const KN::Body& b, double tolerance) {
    const double shared = KN::common_volume(a, b);
    const double smaller = std::min(KN::volume(a), KN::volume(b));
    if (shared > 1e-9 * std::max(smaller, 1e-12)) return EW_status_sharing;
    double pa[3], pb[3];
    const double d = KN::min_distance(KN::body_entity(a), KN::body_entity(b), pa, pb);
    return d <= tolerance ? EW_status_touching : EW_status_apart;
}

// The faces of b that touch faces of a: pairs (face of a, face of b).
// Occurrences give none: their faces are the prototype's, not placed.
void die_touching(tag_t a, tag_t b, std::vector<tag_t>* fa, std::vector<tag_t>* fb) {
    if (OCC_is_entity_occurrence(a) || OCC_is_entity_occurrence(b)) return;
    const TOPO_body ta = TOPO_ask_body(a);
    const TOPO_body tb = TOPO_ask_body(b);
    if (ta.topology.IsNull() || tb.topology.IsNull()) return;
    // Face boxes first: only faces whose boxes meet are compared.
    auto boxes = [](const TOPO_body& t) {
        std::vector<std::array<double, 6>> out(t.faces.size());
        for (size_t i = 0; i < t.faces.size(); ++i) {
            KN::Entity e;
            e.topology = t.topology;
            e.kind = KN::entity_face;
            e.index = static_cast<int>(i);
            KN::box(e, nullptr, false, out[i].data());
        }
        return out;
    };
    const auto ba = boxes(ta), bb = boxes(tb);
    for (size_t i = 0; i < ta.faces.size(); ++i)
        for (size_t j = 0; j < tb.faces.size(); ++j) {
            bool meet = true;
            for (int k = 0; k < 3 && meet; ++k)
                meet = ba[i][k] <= bb[j][k + 3] + 1e-7 && bb[j][k] <= ba[i][k + 3] + 1e-7;
            if (!meet) continue;
            KN::Entity ea, eb;
            ea.topology = ta.topology;
            ea.kind = KN::entity_face;
            ea.index = static_cast<int>(i);
            eb.topology = tb.topology;
            eb.kind = KN::entity_face;
            eb.index = static_cast<int>(j);
            if (!KN::same_geometry(ea, eb)) continue;
            // Opposite normals: at the middle of each face's parameter box.
            const KN::SurfaceData sa = KN::face_surface(ta.topology, static_cast<int>(i));
            const KN::SurfaceData sb = KN::face_surface(tb.topology, static_cast<int>(j));
            double va[36], vb[36];
            KN::face_evaluate(ta.topology, static_cast<int>(i), 0.5 * (sa.u[0] + sa.u[1]), 0.5 * (sa.v[0] + sa.v[1]), 1, va);
            KN::face_evaluate(tb.topology, static_cast<int>(j), 0.5 * (sb.u[0] + sb.u[1]), 0.5 * (sb.v[0] + sb.v[1]), 1, vb);
            const double dot = va[9] * vb[9] + va[10] * vb[10] + va[11] * vb[11];
            if (dot > -1 + 1e-9) continue;
            if (KN::faces_common_area(ta.topology, static_cast<int>(i), tb.topology, static_cast<int>(j)) <= 0) continue;
            fa->push_back(ta.faces[i]);
            fb->push_back(tb.faces[j]);
        }
}

}  // namespace

int EW_clash_status_new(tag_t a, tag_t b, double tolerance, bool, int, int* count, tag_t** list) {
    HOST__check_fault("EW_clash_status_new");
    const int status = die_status(die_solid(a), die_solid(b), tolerance);
    *list = die_array(status == EW_status_apart ? std::vector<tag_t>{} : std::vector<tag_t>{b}, count);
    return status;
}

int EW_interfere_solid_analysis(tag_t a, tag_t b, double tolerance, int* count_1, tag_t** list_1, int* count_2,
                                tag_t** list_2) {
    const int status = die_status(die_solid(a), die_solid(b), tolerance);
    EW_interfere_solid_analysis1(a, b, status, count_1, list_1, count_2, list_2);
    return status;
}

int EW_interfere_solid_analysis1(tag_t a, tag_t b, int mode, int* count_1, tag_t** list_1, int* count_2,
                                 tag_t** list_2) {
    HOST__check_fault("EW_interfere_solid_analysis1");
    KN::Body sa = die_solid(a), sb = die_solid(b);
    std::vector<tag_t> solids, faces;
    if (mode == EW_status_sharing) {
        KN::Body shared = KN::common(KN::body_entity(sa), KN::body_entity(sb));
        if (!shared.IsNull()) {
            tag_t part = CONTEXT_ask_work_part();
            const tag_t body = ES_create_solid_body(part, shared);
            ES_layer_move_entity(body, EW_interference_layer);
            solids.push_back(body);
        }
    } else if (mode == EW_status_touching) {
        std::vector<tag_t> fa;
        die_touching(a, b, &fa, &faces);
    }
    *list_1 = die_array(solids, count_1);
    *list_2 = die_array(faces, count_2);
    return 0;
}

int EW_ask_touch_face_pairs(tag_t a, tag_t b, int, double, double, int* n, tag_t** faces_a, tag_t** faces_b, int* m,
                            tag_t** highlight_a, tag_t** highlight_b) {
    HOST__check_fault("EW_ask_touch_face_pairs");
    die_solid(a);
    die_solid(b);
    std::vector<tag_t> fa, fb;
    die_touching(a, b, &fa, &fb);
    *faces_a = die_array(fa, n);
    *faces_b = die_array(fb, n);
    *highlight_a = die_array(fa, m);
    *highlight_b = die_array(fb, m);
    return 0;
}

int DIEDES_UTILS_ask_bounding_box_aligned(int count, const tag_t* objects, tag_t reference, bool exact, double* out_1,
                                          double (*out_2)[3], double* out_3) {
    HOST__check_fault("DIEDES_UTILS_ask_bounding_box_aligned");
    const tag_t matrix = ES_ask_matrix_tag_of_entity(reference);
    if (!matrix) ERROR_raise("die", __LINE__, OM_ERR_bad_object, "object %u has no frame", reference);
    double rows[9];
    ES_ask_elements_of_matrix(matrix, rows);
    // Into the frame: the rows rotate absolute coordinates into it.
    const double m[12] = {rows[0], rows[1], rows[2], 0, rows[3], rows[4], rows[5], 0, rows[6], rows[7], rows[8], 0};
    double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
    for (int i = 0; i < count; ++i) {
        double box[6];
        KN::box(KN::body_entity(die_solid(objects[i])), m, exact, box);
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], box[k]);
            hi[k] = std::max(hi[k], box[k + 3]);
        }
    }
    for (int k = 0; k < 3; ++k) {
        out_1[k] = rows[k] * lo[0] + rows[3 + k] * lo[1] + rows[6 + k] * lo[2];
        for (int j = 0; j < 3; ++j) out_2[k][j] = rows[3 * k + j];
        out_3[k] = hi[k] - lo[k];
    }
    return 0;
}

bool STR_compare_wildcard_i(const char* pattern, const char* name, char escape, char many, char one) {
    // Iterative matching with one remembered star (no backtracking blow-up).
    const char *p = pattern, *n = name, *star = nullptr, *resume = nullptr;
    auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
    while (*n) {
        if (*p == escape && p[1]) {
            if (lower(p[1]) == lower(*n)) {
                p += 2;
                ++n;
                continue;
            }
        } else if (*p == many) {
            star = p++;
            resume = n;
            continue;
        } else if (*p && (*p == one || lower(*p) == lower(*n))) {
            ++p;
            ++n;
            continue;
        }
        if (!star) return false;
        p = star + 1;
        n = ++resume;
    }
    while (*p == many) ++p;
    return *p == '\0';
}

tag_t EW_facet_obj(tag_t body) {
    TRX::Facet::Parameters parms;
    FACET_ask_faceting_parms(&parms);
    int error = 0;
    const tag_t model = FACET_facet_body(body, "", parms, &error);
    if (error) ERROR_raise("die", __LINE__, error, "object %u could not be faceted", body);
    return model;
}

int EW_ask_touch_area_info(tag_t work_model, tag_t tool_model, int pair_count, const tag_t* faces_1,
                           const tag_t* faces_2, double value_1, double value_2, int, int, EW_report_result_s* report) {
    HOST__check_fault("EW_ask_touch_area_info");
    const tag_t work = FACET_ask_definition(work_model), tool = FACET_ask_definition(tool_model);
    die_solid(work);
    die_solid(tool);
    std::vector<tag_t> fa, fb;
    if (pair_count > 0 && faces_1 && faces_2) {
        fa.assign(faces_1, faces_1 + pair_count);
        fb.assign(faces_2, faces_2 + pair_count);
    } else {
        die_touching(work, tool, &fa, &fb);
    }
    std::vector<double> areas;
    for (size_t i = 0; i < fa.size(); ++i) {
        TOPO_entity ea, eb;
        double area = 0;
        if (TOPO_ask_face(fa[i], &ea) && TOPO_ask_face(fb[i], &eb))
            area = KN::faces_common_area(ea.topology, ea.index, eb.topology, eb.index);
        areas.push_back(area);
    }
    *report = EW_report_result_s();
    report->pairs = static_cast<int>(areas.size());
    if (!areas.empty()) {
        report->areas = static_cast<double*>(SM_alloc(areas.size() * sizeof(double)));
        std::copy(areas.begin(), areas.end(), report->areas);
    }
    double total = 0, largest = 0;
    int sharing = 0;
    for (double a : areas) {
        total += a;
        largest = std::max(largest, a);
        if (a > 0) ++sharing;
    }
    const double surface = KN::mass_props(die_solid(work)).area;
    report->values[0] = total;
    report->values[1] = sharing;
    report->values[2] = largest;
    report->values[3] = surface;
    report->values[4] = surface > 0 ? total / surface : 0;
    report->values[5] = value_1;
    report->values[6] = value_2;
    return 0;
}

int ew_cycle_child(tag_t occurrence, tag_t** children, int* count) {
    HOST__check_fault("ew_cycle_child");
    *children = OCC_ask_children_of_part_occ(occurrence, 0, count);
    return 0;
}

void mtWarningDialog(const char* title, const std::vector<std::string>& messages, int count, bool) {
    const int n = std::min(count, static_cast<int>(messages.size()));
    for (int i = 0; i < n; ++i) HOST_log_printf("%s: %s\n", title ? title : "", messages[static_cast<size_t>(i)].c_str());
}
