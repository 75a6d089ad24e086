// A batch job in one process: n parts processed one after another, each
// closed before the next, for n from 100 up, after a warm-up.  Two loops:
//   query: a new part with a block and a hole, its edges asked once, then
//          every part closed;
//   full:  a block with a hole sized by expressions, the edge blended that
//          its edges give, both expressions edited and the part updated,
//          saved, closed and opened again; an undo mark, a hollow through
//          the top face its faces give (in the worker server), an STL
//          export, undo to the mark; three marks with edits and a second
//          blend undone step by step; a drawing with an imported view and a
//          parallel dimension exported to CGM and converted to PDF; a FEM
//          part with a triangle mesh of its faces; every part closed;
//   cut, deform, assembly (the control of both): a plate part (its length
//          offered by a deformable definition) and a pin part, an
//          assembly with the pin through the plate, the plate cut by the
//          pin (cut), or deformed to a new length (deform), or neither
//          (assembly); the box of the plate's body occurrence asked; every
//          part closed.  The cut and deformed solids go with their
//          occurrences, so the two stay near the control.
// What the host keeps of a closed part goes with it (docs/architecture.md,
// "State kept per object"), so resident memory stays flat: the table gives,
// for each n, the resident memory the run added per part (the least of the
// iterations, kB), its growth as n doubles (the memory of a run of n parts
// over that of n / 2: about 1 while flat, 2 when each part leaves memory
// behind), and the descriptors and child processes open after the run.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench_main.h"
#include "drawing_plate.h"
#include "workspace.h"
#include "zy_assem.h"
#include "zy_cgm.h"
#include "zy_core.h"
#include "zy_draw.h"
#include "zy_drf.h"
#include "zy_modl.h"
#include "zy_modl_blend.h"
#include "zy_modl_exp.h"
#include "zy_modl_hollow.h"
#include "zy_modl_list.h"
#include "zy_modl_topo.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_plot.h"
#include "zy_sf.h"
#include "zy_std.h"
#include "zy_undo.h"

namespace {

const std::vector<int> kQuerySizes = {200, 400, 800};
const std::vector<int> kFullSizes = {100, 200, 400};
const std::vector<int> kAssemblySizes = {100, 200, 400};
constexpr int kWarmUp = 50;

struct Workspace : BenchWorkspace {
    int serial = 0;
    Workspace() : BenchWorkspace("zy_batch_memory_bench") {}
    std::string next(const char* stem) { return file_of(stem + std::to_string(++serial)); }
};
Workspace& ws() {
    static Workspace w;
    return w;
}

long status_kb(const char* key) {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    long v = -1;
    const size_t n = std::strlen(key);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, key, n) == 0 && line[n] == ':') {
            v = std::atol(line + n + 1);
            break;
        }
    std::fclose(f);
    return v;
}

int count_entries(const char* path) {
    DIR* d = ::opendir(path);
    if (!d) return -1;
    int n = 0;
    while (dirent* e = ::readdir(d))
        if (std::strcmp(e->d_name, ".") && std::strcmp(e->d_name, "..")) ++n;
    ::closedir(d);
    return n;
}

// Processes whose parent is this one.
int count_children() {
    DIR* d = ::opendir("/proc");
    if (!d) return -1;
    int n = 0;
    const int me = ::getpid();
    while (dirent* e = ::readdir(d)) {
        if (e->d_name[0] < '0' || e->d_name[0] > '9') continue;
        const std::string stat = std::string("/proc/") + e->d_name + "/stat";
        FILE* f = std::fopen(stat.c_str(), "r");
        if (!f) continue;
        char buf[512] = "";
        if (std::fgets(buf, sizeof buf, f)) {
            const char* p = std::strrchr(buf, ')');
            char state = 0;
            int parent = 0;
            if (p && std::sscanf(p + 2, "%c %d", &state, &parent) == 2 && parent == me) ++n;
        }
        std::fclose(f);
    }
    ::closedir(d);
    return n;
}

// --- One part of each loop ----------------------------------------------------

std::vector<zy_tag_t> listed(zy_list_p_t list) {
    std::vector<zy_tag_t> out;
    int n = 0;
    ZY_MODL_ask_list_count(list, &n);
    for (int i = 0; i < n; ++i) {
        zy_tag_t t = NULL_TAG;
        if (ZY_MODL_ask_list_item(list, i, &t) == 0) out.push_back(t);
    }
    ZY_MODL_delete_list(&list);
    return out;
}

// The straight edge of `body` along x at height z on the side y.
zy_tag_t edge_along_x(zy_tag_t body, double y, double z) {
    zy_list_p_t list = nullptr;
    if (ZY_MODL_ask_body_edges(body, &list) != 0) return NULL_TAG;
    for (zy_tag_t e : listed(list)) {
        double a[3], b[3];
        int count = 0;
        if (ZY_MODL_ask_edge_verts(e, a, b, &count) != 0 || count != 2) continue;
        if (std::fabs(a[1] - y) < 1e-9 && std::fabs(b[1] - y) < 1e-9 && std::fabs(a[2] - z) < 1e-9 &&
            std::fabs(b[2] - z) < 1e-9 && std::fabs(a[0] - b[0]) > 1)
            return e;
    }
    return NULL_TAG;
}

// The planar face of `body` lying at height z.
zy_tag_t flat_face(zy_tag_t body, double z) {
    zy_list_p_t list = nullptr;
    if (ZY_MODL_ask_body_faces(body, &list) != 0) return NULL_TAG;
    for (zy_tag_t f : listed(list)) {
        int type = 0, sense = 0;
        double p[3], d[3], box[6], r = 0, r2 = 0;
        if (ZY_MODL_ask_face_data(f, &type, p, d, box, &r, &r2, &sense) == 0 && type == 22 &&
            std::fabs(box[2] - z) < 1e-9 && std::fabs(box[5] - z) < 1e-9)
            return f;
    }
    return NULL_TAG;
}

double volume_of(zy_tag_t body) {
    double props[47], stats[13], accuracy[11] = {0.99};
    zy_tag_t bodies[1] = {body};
    return ZY_MODL_ask_mass_props_3d(bodies, 1, 1, 1, 1.0, 1, accuracy, props, stats) == 0 ? props[1] : -1;
}

bool blend(zy_tag_t edge, const char* radius) {
    if (edge == NULL_TAG) return false;
    ZY_MODL_edge_blend_edge_t entry{};
    ZY_MODL_edge_blend_t spec{};
    entry.edge = edge;
    std::strcpy(spec.radius, radius);
    spec.options[0] = spec.options[1] = spec.options[2] = 1;
    spec.num_edges = 1;
    spec.edges = &entry;
    zy_tag_t feature = NULL_TAG;
    return ZY_MODL_create_edge_blend(&spec, &feature) == 0;
}

// A new part with a 100 x 50 x 20 block and a through hole of diameter 10;
// `blended`: the expressions len and hd, and the top back edge blended.
bool build(const std::string& file, bool blended, zy_tag_t* body) {
    double corner[3] = {0, 0, 0}, centre[3] = {30, 25, -1}, up[3] = {0, 0, 1};
    char len[] = "len=100", plain_len[] = "100", width[] = "50", height[] = "20", hh[] = "22", hd[] = "hd=10",
         plain_hd[] = "10";
    char* edges[3] = {blended ? len : plain_len, width, height};
    zy_tag_t part = NULL_TAG, block = NULL_TAG, hole = NULL_TAG;
    if (ZY_PART_new(file.c_str(), ZY_PART_METRIC, &part) != 0 ||
        ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &block) != 0 ||
        ZY_MODL_ask_feat_body(block, body) != 0 ||
        ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, *body, centre, hh, blended ? hd : plain_hd, up, &hole) != 0)
        return false;
    return !blended || blend(edge_along_x(*body, 50, 0), "3");
}

bool edit(int i) {
    const std::string hd = "hd=" + std::to_string(8 + i % 5), len = "len=" + std::to_string(100 + i % 7);
    return ZY_MODL_edit_exp(hd.c_str()) == 0 && ZY_MODL_edit_exp(len.c_str()) == 0 && ZY_MODL_update() == 0;
}

bool query_part() {
    zy_tag_t body = NULL_TAG;
    zy_list_p_t list = nullptr;
    const bool ok = build(ws().next("q") + ".prt", false, &body) && ZY_MODL_ask_body_edges(body, &list) == 0;
    if (list) ZY_MODL_delete_list(&list);
    return ZY_PART_close_all() == 0 && ok;
}

bool hollow_stl_undone(zy_tag_t body, const std::string& stem) {
    ZY_UNDO_mark_t mark = 0;
    const double v0 = volume_of(body);
    zy_tag_t top = flat_face(body, 20), feature = NULL_TAG;
    if (top == NULL_TAG || ZY_UNDO_set_mark(1, "before hollow", &mark) != 0 ||
        ZY_MODL_create_variable_hollow(0.01, const_cast<char*>("2"), 1, &top, 0, nullptr, 0, nullptr, nullptr,
                                       &feature) != 0 ||
        !(volume_of(body) < 0.7 * v0))
        return false;
    const std::string stl = stem + ".stl";
    char header[] = "batch";
    void* handle = nullptr;
    int problems = 0;
    ZY_STD_stl_error_p_t errors = nullptr;
    if (ZY_STD_open_binary_stl_file(const_cast<char*>(stl.c_str()), 0, header, &handle) != 0) return false;
    const int put = ZY_STD_put_solid_in_stl_file(handle, NULL_TAG, body, 0.05, 10.0, 0.0, &problems, &errors);
    ZY_free(errors);
    const bool written = ZY_STD_close_stl_file(handle) == 0 && put == 0;
    std::remove(stl.c_str());
    return written && ZY_UNDO_undo_to_mark(mark, "before hollow") == 0 && std::fabs(volume_of(body) - v0) < 1e-6 * v0;
}

bool undo_steps(zy_tag_t body, int i) {
    ZY_UNDO_mark_t a = 0, b = 0, c = 0;
    const double v0 = volume_of(body);
    return ZY_UNDO_set_mark(1, "a", &a) == 0 && edit(i + 1) && ZY_UNDO_set_mark(1, "b", &b) == 0 &&
           blend(edge_along_x(body, 0, 20), "2") && ZY_UNDO_set_mark(1, "c", &c) == 0 && edit(i + 2) &&
           ZY_UNDO_undo_to_mark(c, "c") == 0 && ZY_UNDO_undo_to_mark(b, "b") == 0 &&
           ZY_UNDO_undo_to_mark(a, "a") == 0 && std::fabs(volume_of(body) - v0) < 1e-6 * v0;
}

bool draw(zy_tag_t part, zy_tag_t body, const std::string& stem) {
    ZY_DRAW_info_t info = bench_metric_sheet(2);
    ZY_DRAW_view_info_t view_info;
    ZY_DRAW_initialize_view_info(&view_info);
    char sheet[] = "SHEET1", front_name[] = "FRONT";
    double at[2] = {150, 120}, text_at[3] = {50, 0, -15};
    zy_tag_t drawing = NULL_TAG, model_view = NULL_TAG, front = NULL_TAG, dimension = NULL_TAG;
    if (ZY_DRAW_create_drawing(sheet, &info, &drawing) != 0 ||
        ZY_OBJ_cycle_by_name_and_type(part, front_name, 60, false, &model_view) != 0 ||
        ZY_DRAW_import_view(drawing, model_view, at, &view_info, &front) != 0)
        return false;
    const zy_tag_t edge = edge_along_x(body, 0, 0);
    if (edge == NULL_TAG) return false;
    ZY_DRF_object_s first, last;
    ZY_DRF_init_object_structure(&first);
    ZY_DRF_init_object_structure(&last);
    first.object_tag = last.object_tag = edge;
    first.object_view_tag = last.object_view_tag = front;
    first.assoc_type = last.assoc_type = ZY_DRF_ASSOC_END_POINT;
    first.assoc_modifier = ZY_DRF_FIRST_END_POINT;
    last.assoc_modifier = ZY_DRF_LAST_END_POINT;
    ZY_DRF_dim_text_s text{};
    const std::string cgm = stem + ".cgm", pdf = stem + ".pdf";
    const bool ok = ZY_DRF_create_parallel_dim(&first, &last, &text, text_at, &dimension) == 0 &&
                    ZY_CGM_export_cgm(drawing, nullptr, cgm.c_str()) == 0 &&
                    ZY_PLOT_convert_file(cgm.c_str(), ZY_PLOT_FORMAT_PDF, pdf.c_str()) == 0;
    std::remove(cgm.c_str());
    std::remove(pdf.c_str());
    return ok;
}

bool mesh(zy_tag_t part, const std::string& stem) {
    zy_tag_t fem = NULL_TAG, m = NULL_TAG;
    zy_tag_t *bodies = nullptr, *faces = nullptr;
    int n_bodies = 0, n_faces = 0, elements = 0;
    ZY_SF_trx_2d_mesh_parms_t parms{};
    parms.element_size = 8;
    parms.midnode_option = 2;
    const std::string name = stem + "_fem";
    const bool ok = ZY_SF_create_fem(name.c_str(), part, nullptr, 1, 0, nullptr, "", "", 0, nullptr, &fem) == 0 &&
                    ZY_PART_set_display_part(fem) == 0 && ZY_SF_ask_all_polygon_bodies(&n_bodies, &bodies) == 0 &&
                    n_bodies == 1 && ZY_SF_body_ask_faces(bodies[0], &n_faces, &faces) == 0 &&
                    ZY_SF_create_trx_2d_mesh(&parms, n_faces, faces, &m) == 0 &&
                    ZY_SF_count_elements(m, &elements) == 0 && elements >= 10;
    ZY_free(bodies);
    ZY_free(faces);
    return ok;
}

bool full_part() {
    const int i = ++ws().serial;
    const std::string stem = ws().file_of("f" + std::to_string(i)), file = stem + ".prt";
    zy_tag_t body = NULL_TAG, part = NULL_TAG;
    bool ok = build(file, true, &body) && edit(i) && ZY_PART_save() == 0 && ZY_PART_close_all() == 0;
    if (ok) {
        ZY_PART_load_status_s ls{};
        ok = ZY_PART_open(file.c_str(), &part, &ls) == 0;
        ZY_PART_free_load_status(&ls);
        body = NULL_TAG;
        ok = ok && ZY_OBJ_cycle_objs_in_part(part, 70, &body) == 0 && body != NULL_TAG;
    }
    ok = ok && hollow_stl_undone(body, stem) && undo_steps(body, i) && draw(part, body, stem) && mesh(part, stem);
    ok = ZY_PART_close_all() == 0 && ok;
    std::remove(file.c_str());
    return ok;
}

enum class AssemblyChange { none, cut, deform };

bool assembly_part(AssemblyChange change) {
    static const double csys[6] = {1, 0, 0, 0, 1, 0};
    const std::string plate = ws().next("plate") + ".prt", pin = ws().next("pin") + ".prt",
                      stack = ws().next("stack") + ".prt";
    double corner[3] = {0, 0, 0}, axis[3] = {0, 0, 1}, at[3] = {0, 0, 0}, box[6];
    char len_text[] = "len", forty[] = "40", ten[] = "10", value[] = "45", assignment[] = "len=40", thirty[] = "30",
         six[] = "6";
    char* edges[3] = {len_text, forty, ten};
    char* values[1] = {value};
    zy_tag_t part = NULL_TAG, len = NULL_TAG, feature = NULL_TAG, plate_body = NULL_TAG, pin_body = NULL_TAG;
    zy_tag_t assy = NULL_TAG, plate_inst = NULL_TAG, pin_inst = NULL_TAG, made = NULL_TAG;
    ZY_MODL_udfs_exp_t exp{};
    ZY_MODL_udfs_exp_t* exps[1] = {&exp};
    exp.assignment = assignment;
    std::strcpy(exp.text, "Length");
    ZY_MODL_udfs_def_data_t def{};
    def.features = &feature;
    def.num_features = 1;
    def.expressions = exps;
    def.num_expressions = 1;
    std::strcpy(def.name, "STRETCH");
    ZY_ASSEM_deformable_definition_data_t data{};
    data.definition = &def;
    ZY_PART_load_status_s status{};
    bool ok = ZY_PART_new(plate.c_str(), ZY_PART_METRIC, &part) == 0 && ZY_MODL_create_exp_tag("len=40", &len) == 0 &&
              ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &feature) == 0 &&
              ZY_MODL_ask_feat_body(feature, &plate_body) == 0 && ZY_ASSEM_create_deformable_part(&data, &made) == 0 &&
              ZY_PART_save() == 0 && ZY_PART_new(pin.c_str(), ZY_PART_METRIC, &part) == 0 &&
              ZY_MODL_create_cyl1(ZY_SIGN_NONE, corner, thirty, six, axis, &feature) == 0 &&
              ZY_MODL_ask_feat_body(feature, &pin_body) == 0 && ZY_PART_save() == 0 &&
              ZY_PART_new(stack.c_str(), ZY_PART_METRIC, &assy) == 0 &&
              ZY_ASSEM_add_part_to_assembly(assy, plate.c_str(), "", "PLATE", at, csys, 1, &plate_inst, &status) == 0;
    ZY_PART_free_load_status(&status);
    at[0] = at[1] = 20;
    at[2] = -10;
    ok = ok && ZY_ASSEM_add_part_to_assembly(assy, pin.c_str(), "", "PIN", at, csys, 1, &pin_inst, &status) == 0;
    ZY_PART_free_load_status(&status);
    if (ok) {
        const zy_tag_t root = ZY_ASSEM_ask_root_part_occ(assy);
        const zy_tag_t plate_occ = ZY_ASSEM_ask_part_occ_of_inst(root, plate_inst);
        zy_tag_t target = ZY_ASSEM_find_occurrence(plate_occ, plate_body);
        zy_tag_t tool = ZY_ASSEM_find_occurrence(ZY_ASSEM_ask_part_occ_of_inst(root, pin_inst), pin_body);
        if (change == AssemblyChange::cut) ok = ZY_ASSEM_create_assembly_cut(assy, 0, 1, &target, 1, &tool, &made) == 0;
        if (change == AssemblyChange::deform) {
            ZY_ASSEM_deform_part_data_t deform;
            ZY_ASSEM_init_deform_part_data(&deform);
            deform.part_occurrence = plate_occ;
            deform.n_expressions = 1;
            deform.expressions = &len;
            deform.expression_values = values;
            ok = ZY_ASSEM_deform_part(&deform, nullptr) == 0;
        }
        ok = ok && ZY_MODL_ask_bounding_box(target, box) == 0;
    }
    ok = ZY_PART_close_all() == 0 && ok;
    std::remove(plate.c_str());
    std::remove(pin.c_str());
    std::remove(stack.c_str());
    return ok;
}

bool assembly_control_part() { return assembly_part(AssemblyChange::none); }
bool assembly_cut_part() { return assembly_part(AssemblyChange::cut); }
bool assembly_deform_part() { return assembly_part(AssemblyChange::deform); }

// --- The runs ------------------------------------------------------------------

struct Row {
    double kb_per_part = -1;  // the least of the iterations
    int descriptors = 0, children = 0;
};
std::map<std::string, std::map<int, Row>> g_rows;

void run(benchmark::State& state, const char* loop, bool (*one)()) {
    static std::map<std::string, bool> warm;
    if (!warm[loop]) {
        for (int i = 0; i < kWarmUp; ++i)
            if (!one()) return state.SkipWithError("a part of the warm-up failed");
        warm[loop] = true;
    }
    const int n = static_cast<int>(state.range(0));
    Row& row = g_rows[loop][n];
    for (auto _ : state) {
        const long before = status_kb("VmRSS");
        for (int i = 0; i < n; ++i)
            if (!one()) return state.SkipWithError("a part failed");
        const double per_part = double(status_kb("VmRSS") - before) / n;
        if (row.kb_per_part < 0 || per_part < row.kb_per_part) row.kb_per_part = per_part;
    }
    row.descriptors = count_entries("/proc/self/fd");
    row.children = count_children();
}

void BM_QueryLoop(benchmark::State& state) { run(state, "query", query_part); }
BENCHMARK(BM_QueryLoop)->Arg(200)->Arg(400)->Arg(800)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_FullLoop(benchmark::State& state) { run(state, "full", full_part); }
BENCHMARK(BM_FullLoop)->Arg(100)->Arg(200)->Arg(400)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_AssemblyLoop(benchmark::State& state) { run(state, "assembly", assembly_control_part); }
BENCHMARK(BM_AssemblyLoop)->Arg(100)->Arg(200)->Arg(400)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_CutLoop(benchmark::State& state) { run(state, "cut", assembly_cut_part); }
BENCHMARK(BM_CutLoop)->Arg(100)->Arg(200)->Arg(400)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_DeformLoop(benchmark::State& state) { run(state, "deform", assembly_deform_part); }
BENCHMARK(BM_DeformLoop)->Arg(100)->Arg(200)->Arg(400)->Iterations(2)->Unit(benchmark::kMillisecond);

void table(const char* loop, const std::vector<int>& sizes) {
    std::printf("\n%s loop: resident memory added per part (least of the iterations), growth as n doubles\n", loop);
    std::printf("%-8s %12s %8s %6s %9s\n", "parts", "kB/part", "growth", "fds", "children");
    double last = 0;
    for (int n : sizes) {
        auto it = g_rows[loop].find(n);
        if (it == g_rows[loop].end() || it->second.kb_per_part < 0) continue;
        const Row& r = it->second;
        const double all = r.kb_per_part * n;
        if (last > 0 && all > 0)
            std::printf("%-8d %12.2f %8.2f %6d %9d\n", n, r.kb_per_part, all / last, r.descriptors, r.children);
        else
            std::printf("%-8d %12.2f %8s %6d %9d\n", n, r.kb_per_part, "", r.descriptors, r.children);
        last = all;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int status = zy_bench_main(argc, argv, [] {
        table("query", kQuerySizes);
        table("full", kFullSizes);
        table("assembly", kAssemblySizes);
        table("cut", kAssemblySizes);
        table("deform", kAssemblySizes);
    });
    ZY_PART_close_all();
    ZY_terminate();
    std::printf("\nafter ZY_terminate: %d child processes\n", count_children());
    return status;
}
