// The host's STL writer (hidl.h): files open by handle, bodies meshed by the
// kernel (KN::facets) and checked, facets encoded by the host's STL encoder
// (host/stl), the file written whole at close through the file layer's
// replace.
#include "host/stl_writer/hidl.h"

#include <cmath>
#include <cstring>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/abort/abort.h"
#include "host/csys/csys.h"
#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/fs/fm.h"
#include "host/fs/replace_file.h"
#include "host/kernel/facets.h"
#include "host/kernel/topology.h"
#include "host/om/om.h"
#include "host/reset.h"
#include "host/sm/sm.h"
#include "host/stl/stl.h"

#define HIDL_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

struct hidl_file {
    std::string path;
    bool report_negative;
    STL_writer writer;
};

// The open files, by handle: a handle is looked up here, never followed.
std::map<void*, std::unique_ptr<hidl_file>>& hidl_files() {
    static std::map<void*, std::unique_ptr<hidl_file>> files;
    return files;
}
const HOST_reset_registration hidl_registration{{"STL writer", HOST_RESET_service,
                                                 [](std::vector<std::string>* out) {
                                                     for (auto& f : hidl_files())
                                                         out->push_back("STL file open: " + f.second->path);
                                                 },
                                                 [] { hidl_files().clear(); }}};

hidl_file* hidl_file_of(void* handle) {
    auto it = hidl_files().find(handle);
    return it == hidl_files().end() ? nullptr : it->second.get();
}

int hidl_open(const char* name, int flag, bool binary, const char* header, void** handle) {
    if (!handle) return FM_bad_spec;
    *handle = nullptr;
    if (!name || !*name) return FM_bad_spec;
    if (FS_names_part_file(name)) return FM_bad_type;
    auto f = std::unique_ptr<hidl_file>(new hidl_file{name, flag != 0, STL_writer(binary, header ? header : "")});
    void* h = f.get();
    hidl_files().emplace(h, std::move(f));
    *handle = h;
    return 0;
}

// Where the facets go: relative to a coordinate system, or absolute.
struct hidl_frame {
    double origin[3] = {0, 0, 0};
    double m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    void map(const double* p, double out[3]) const {
        const double d[3] = {p[0] - origin[0], p[1] - origin[1], p[2] - origin[2]};
        for (int i = 0; i < 3; ++i) out[i] = m[3 * i] * d[0] + m[3 * i + 1] * d[1] + m[3 * i + 2] * d[2];
    }
};
bool hidl_frame_of(uint32_t csys, hidl_frame* f) {
    if (!csys) return true;
    auto* cs = OM_cast<TRX::CSYS::CoordinateSystem>(TAG_ask_pointer_of_tag(csys));
    if (!cs) return false;
    std::memcpy(f->origin, cs->origin, sizeof f->origin);
    ES_ask_elements_of_matrix(cs->matrix, f->m);
    return true;
}

// The open file and the frame of a put, or the code.
int hidl_start(void* handle, uint32_t csys, hidl_file** f, hidl_frame* frame) {
    *f = hidl_file_of(handle);
    if (!*f) return HIDL_bad_handle;
    if (!hidl_frame_of(csys, frame)) return HIDL_bad_csys;
    return HIDL_ok;
}

// The problems found, to be handed out.
struct hidl_report {
    std::vector<HIDL_stl_error_s> records;
    void add(int state, int v1, int v2, const double* d = nullptr) {
        HIDL_stl_error_s r{};
        r.state = state, r.value_1 = v1, r.value_2 = v2;
        if (d) std::memcpy(r.values, d, sizeof r.values);
        records.push_back(r);
    }
    void hand_out(int* count, HIDL_stl_error_s** errors) const {
        *count = int(records.size());
        *errors = nullptr;
        if (records.empty()) return;
        *errors = static_cast<HIDL_stl_error_s*>(SM_alloc(records.size() * sizeof(HIDL_stl_error_s)));
        std::memcpy(*errors, records.data(), records.size() * sizeof(HIDL_stl_error_s));
    }
};

// One body meshed and mapped: its facets (nine coordinates each).
struct hidl_body {
    KN::Body shape;
    KN::Mesh mesh;
    std::vector<double> facets;
    std::vector<double> nodes;  // mapped
};

KN::MeshParameters hidl_parameters(double chord, double angle, double largest) {
    KN::MeshParameters p;
    // The chord and the angle hold for the faces and for their edges alike.
    p.surface_tolerance = p.edge_tolerance = chord;
    p.surface_angle = p.edge_angle = angle * M_PI / 180.0;
    p.max_facet_size = largest;
    return p;
}

// The ends of an edge's polyline (mapped), for a record.
void hidl_edge_ends(const hidl_body& b, int edge, double d[6]) {
    std::memset(d, 0, 6 * sizeof(double));
    if (edge < 0 || size_t(edge) >= b.mesh.edges.size() || b.mesh.edges[size_t(edge)].empty()) return;
    const std::vector<int>& e = b.mesh.edges[size_t(edge)];
    std::memcpy(d, &b.nodes[3 * size_t(e.front())], 3 * sizeof(double));
    std::memcpy(d + 3, &b.nodes[3 * size_t(e.back())], 3 * sizeof(double));
}

// Meshes a body and checks its topology; false when a problem stops it.
bool hidl_mesh(const KN::Body& shape, bool as_solid, const KN::MeshParameters& p, const hidl_frame& frame,
               tag_t tag, hidl_body* b, hidl_report* report, int* rc) {
    b->shape = shape;
    b->mesh = KN::facets(shape, p);
    const size_t nn = b->mesh.nodes.size() / 3;
    b->nodes.resize(3 * nn);
    for (size_t i = 0; i < nn; ++i) frame.map(&b->mesh.nodes[3 * i], &b->nodes[3 * i]);
    const KN::Topology t = KN::topology(shape);
    bool stop = false;
    for (int e = 0; e < KN::edge_count(t); ++e) {
        const int faces = int(KN::edge_faces(t, e).size());
        double d[6];
        if (faces > 2) {
            hidl_edge_ends(*b, e, d);
            report->add(HIDL_edge_of_three_faces, e, faces, d);
        } else if (faces == 1 && as_solid) {
            hidl_edge_ends(*b, e, d);
            report->add(HIDL_open_edge, e, 1, d);
            stop = true;
        }
    }
    if (stop) {
        *rc = HIDL_wrong_kind;
        return false;
    }
    std::vector<bool> meshed(size_t(KN::face_count(t)), false);
    for (int f : b->mesh.triangle_face)
        if (f >= 0 && size_t(f) < meshed.size()) meshed[size_t(f)] = true;
    for (size_t f = 0; f < meshed.size(); ++f)
        if (!meshed[f]) report->add(HIDL_face_not_meshed, int(f), int(tag));
    const size_t nt = b->mesh.triangles.size() / 3;
    b->facets.resize(9 * nt);
    for (size_t i = 0; i < 3 * nt; ++i) {
        const int node = b->mesh.corner_node[size_t(b->mesh.triangles[i])];
        std::memcpy(&b->facets[3 * i], &b->nodes[3 * size_t(node)], 3 * sizeof(double));
    }
    return true;
}

void hidl_check_negative(const std::vector<double>& facets, int tag, hidl_report* report) {
    long negative = 0;
    double box[6] = {HUGE_VAL, HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (size_t i = 0; i < facets.size(); i += 3) {
        bool below = false;
        for (int k = 0; k < 3; ++k) {
            box[k] = std::min(box[k], facets[i + size_t(k)]);
            box[3 + k] = std::max(box[3 + k], facets[i + size_t(k)]);
            below |= facets[i + size_t(k)] < 0;
        }
        negative += below;
    }
    if (negative) report->add(HIDL_negative_coordinates, int(negative), tag, box);
}

void hidl_append(hidl_file& f, const std::string& name, const std::vector<double>& facets) {
    f.writer.begin_solid(name);
    f.writer.reserve(long(facets.size() / 9));
    for (size_t i = 0; i + 9 <= facets.size(); i += 9) {
        double v[3][3];
        std::memcpy(v, &facets[i], sizeof v);
        f.writer.facet(v);
    }
    f.writer.end_solid();
}

std::string hidl_name(tag_t body) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(body);
    std::string n = o && !o->Name().empty() ? o->Name() : "body_" + std::to_string(body);
    for (char& c : n)
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') c = '_';
    return n;
}

// The kernel body of a body tag of the kind asked for, or the code.
int hidl_body_of(tag_t tag, KN::Body* out) {
    auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(tag));
    if (!b || b->shape.IsNull()) return HIDL_wrong_kind;
    *out = b->shape;
    return 0;
}

// Runs a writer call, turning a host failure into the writer's codes.
template <class F>
int hidl_guard(F&& body) {
    try {
        return body();
    } catch (const TRX::Error::Exception& e) {
        return e.askCode() == KN_ERR_bad_parameter || e.askCode() == KN_ERR_failure ? HIDL_facet_failed
                                                                                     : HIDL_internal;
    } catch (...) {
        return HIDL_internal;
    }
}

// The sheets joined to the first: those sharing a node within `join`.
std::vector<bool> hidl_joined(const std::vector<hidl_body>& sheets, double join) {
    const double cell = join > 0 ? join : 1e-6;
    auto key = [](long x, long y, long z) {
        return uint64_t(x) * 0x9E3779B97F4A7C15ull ^ uint64_t(y) * 0xC2B2AE3D27D4EB4Full ^ uint64_t(z);
    };
    struct at {
        size_t sheet;
        const double* p;
    };
    std::unordered_map<uint64_t, std::vector<at>> grid;
    for (size_t s = 0; s < sheets.size(); ++s)
        for (size_t i = 0; i < sheets[s].nodes.size(); i += 3) {
            const double* p = &sheets[s].nodes[i];
            grid[key(long(std::floor(p[0] / cell)), long(std::floor(p[1] / cell)), long(std::floor(p[2] / cell)))]
                .push_back({s, p});
        }
    std::vector<bool> joined(sheets.size(), false);
    if (sheets.empty()) return joined;
    std::vector<size_t> todo = {0};
    joined[0] = true;
    while (!todo.empty()) {
        const size_t s = todo.back();
        todo.pop_back();
        for (size_t i = 0; i < sheets[s].nodes.size(); i += 3) {
            const double* p = &sheets[s].nodes[i];
            const long c[3] = {long(std::floor(p[0] / cell)), long(std::floor(p[1] / cell)), long(std::floor(p[2] / cell))};
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dz = -1; dz <= 1; ++dz) {
                        auto it = grid.find(key(c[0] + dx, c[1] + dy, c[2] + dz));
                        if (it == grid.end()) continue;
                        for (const at& a : it->second) {
                            if (joined[a.sheet]) continue;
                            const double d2 = (a.p[0] - p[0]) * (a.p[0] - p[0]) + (a.p[1] - p[1]) * (a.p[1] - p[1]) +
                                              (a.p[2] - p[2]) * (a.p[2] - p[2]);
                            if (d2 <= cell * cell) {
                                joined[a.sheet] = true;
                                todo.push_back(a.sheet);
                            }
                        }
                    }
        }
    }
    return joined;
}

}  // namespace

HIDL_EXPORT int HIDL_open_text_stl_file(const char* name, int flag, void** handle) {
    return hidl_guard([&] { return hidl_open(name, flag, false, nullptr, handle); });
}

HIDL_EXPORT int HIDL_open_binary_stl_file(const char* name, int flag, const char* header, void** handle) {
    return hidl_guard([&] { return hidl_open(name, flag, true, header, handle); });
}

HIDL_EXPORT int HIDL_close_stl_file(void* handle) {
    return hidl_guard([&] {
        auto it = hidl_files().find(handle);
        if (it == hidl_files().end()) return int(HIDL_bad_handle);
        std::unique_ptr<hidl_file> f = std::move(it->second);
        hidl_files().erase(it);
        return FS_replace_file(f->path, f->writer.text());
    });
}

HIDL_EXPORT int HIDL_put_solid_in_stl_file(void* handle, uint32_t csys, uint32_t body, double chord, double angle,
                                           double largest, int* count, HIDL_stl_error_s** errors) {
    hidl_report report;
    const int rc = hidl_guard([&] {
        hidl_file* f = nullptr;
        hidl_frame frame;
        if (int k = hidl_start(handle, csys, &f, &frame)) return k;
        if (ABORT_ask_flag_status()) return int(HIDL_aborted);
        KN::Body shape;
        if (int k = hidl_body_of(body, &shape)) return k;
        // A sheet is meshed for its open edges, then refused.
        if (shape.Kind() != KN::body_solid && shape.Kind() != KN::body_sheet) return int(HIDL_wrong_kind);
        hidl_body b;
        int stop = 0;
        if (!hidl_mesh(shape, true, hidl_parameters(chord, angle, largest), frame, body, &b, &report, &stop))
            return stop;
        if (shape.Kind() != KN::body_solid) return int(HIDL_wrong_kind);
        if (f->report_negative) hidl_check_negative(b.facets, int(body), &report);
        hidl_append(*f, hidl_name(body), b.facets);
        return int(HIDL_ok);
    });
    report.hand_out(count, errors);
    return rc;
}

HIDL_EXPORT int HIDL_put_sheets_in_stl_file(void* handle, uint32_t csys, int sheet_count, const uint32_t* sheets,
                                            double chord, double angle, double largest, double join, int* written,
                                            uint32_t** tags, int* count, HIDL_stl_error_s** errors) {
    hidl_report report;
    *written = 0;
    *tags = nullptr;
    const int rc = hidl_guard([&] {
        hidl_file* f = nullptr;
        hidl_frame frame;
        if (int k = hidl_start(handle, csys, &f, &frame)) return k;
        if (sheet_count < 1 || !sheets) return int(HIDL_wrong_kind);
        const KN::MeshParameters p = hidl_parameters(chord, angle, largest);
        std::vector<hidl_body> meshed(static_cast<size_t>(sheet_count));
        for (int i = 0; i < sheet_count; ++i) {
            if (ABORT_ask_flag_status()) return int(HIDL_aborted);
            KN::Body shape;
            if (int k = hidl_body_of(sheets[i], &shape)) return k;
            if (shape.Kind() != KN::body_sheet) return int(HIDL_wrong_kind);
            int stop = 0;
            if (!hidl_mesh(shape, false, p, frame, sheets[i], &meshed[size_t(i)], &report, &stop)) return stop;
        }
        const std::vector<bool> joined = hidl_joined(meshed, join);
        std::vector<double> facets;
        std::vector<uint32_t> kept;
        for (size_t i = 0; i < meshed.size(); ++i) {
            if (!joined[i]) {
                double box[6] = {HUGE_VAL, HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
                for (size_t k = 0; k < meshed[i].nodes.size(); ++k) {
                    box[k % 3] = std::min(box[k % 3], meshed[i].nodes[k]);
                    box[3 + k % 3] = std::max(box[3 + k % 3], meshed[i].nodes[k]);
                }
                report.add(HIDL_disjoint_sheet, int(i), int(sheets[i]), box);
                continue;
            }
            facets.insert(facets.end(), meshed[i].facets.begin(), meshed[i].facets.end());
            kept.push_back(sheets[i]);
        }
        if (f->report_negative) hidl_check_negative(facets, 0, &report);
        hidl_append(*f, "sheets", facets);
        *written = int(kept.size());
        *tags = static_cast<uint32_t*>(SM_alloc(kept.size() * sizeof(uint32_t)));
        std::memcpy(*tags, kept.data(), kept.size() * sizeof(uint32_t));
        return int(HIDL_ok);
    });
    report.hand_out(count, errors);
    return rc;
}
