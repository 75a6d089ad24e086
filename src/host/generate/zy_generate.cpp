// The host's generate command for a user-defined operation, as a small
// program: creates a part with one operation, loads the operation's library
// by its explicit path, generates the operation (the host calls the
// library's routine with the operation's path), lists the path's events,
// saves the part and opens it again to check the path came back whole.
// Given a post's handler script and an output file, it then post-processes
// the reopened operation (a manufacturing set-up is made in the part for it)
// and prints the program.  With --simulate it loads a machine definition
// (a name in the folders of ZYHOST_MACHINE_DIRS) as the machine of the part's
// set-up, runs the path through it (with the handler script given after it,
// whose output it prints) and prints the axes of each motion, the machining
// time and the table junction's place at the end.
//
//   zy_generate /abs/path/libudop.so routine_name /abs/path/part.prt [post.tcl out.ptp]
//               [--simulate machine.xml [handler.tcl]]
//
// The library is named by an absolute path to a regular file: the loader's
// search path is never used, so no other library of that name is loaded.
#include <dlfcn.h>
#include <sys/stat.h>

#include <cmath>
#include <vector>
#include <cstdio>
#include <string>

#include "host/cam/cam_session.h"
#include "host/cam/path.h"
#include "host/error/error.h"
#include "host/mom/mom.h"
#include "host/sim/sim.h"
#include "zy_core.h"
#include "zy_part.h"
#include "zy_path.h"

namespace {

typedef int (*udop_routine_t)(ZY_PATH_id_t path);

int call_routine(void* path, void* routine) {
    return reinterpret_cast<udop_routine_t>(routine)(static_cast<ZY_PATH_id_t>(path));
}

std::string fail_text(int code) {
    char message[ZY_FAIL_MESSAGE_SIZE + 1] = "";
    ZY_get_fail_message(code, message);
    return std::to_string(code) + " " + message;
}

std::string number_text(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// One line per event: its kind and the fields it sets (zeros left out).
void list_event(size_t index, const CAM_event_view_s& e) {
    std::string line = (e.table ? e.table->name : "kind " + std::to_string(e.kind));
    for (size_t f = 0; e.table && e.data && f < e.table->field_count; ++f) {
        const CEVENT_field_s& field = e.table->fields[f];
        if (field.type == CEVENT_FIELD_text) {
            std::string t;
            if (CAM_EVENT_ask_text(e, field.role, &t) && !t.empty()) line += std::string(" ") + field.role + "=\"" + t + "\"";
            continue;
        }
        std::string values;
        bool any = false;
        for (size_t k = 0; k < field.count; ++k) {
            double v = 0;
            CAM_EVENT_ask_number(e, field.role, k, &v);
            any = any || v != 0.0;
            values += (k ? "," : "") + number_text(v);
        }
        if (any) line += std::string(" ") + field.role + "=" + (field.count > 1 ? "(" + values + ")" : values);
    }
    std::printf("  %3zu  %3d %s\n", index, e.kind, line.c_str());
}

bool explicit_file(const char* name) {
    struct stat st;
    return name && name[0] == '/' && ::stat(name, &st) == 0 && S_ISREG(st.st_mode);
}

// Post-processes the operation in a manufacturing session and prints the
// program written.
int post(tag_t operation, zy_tag_t part, const char* handler, const char* output) {
    CAM_session_enter();
    SETUP_create(part, TRX::SETUP::machining);
    std::string error;
    int status = MOM_POST_run(operation, handler, output, &error);
    CAM_session_exit();
    if (status != 0) {
        std::fprintf(stderr, "post-processing failed: %s %s\n", fail_text(status).c_str(), error.c_str());
        return status;
    }
    std::printf("post-processed with %s into %s:\n", handler, output);
    if (FILE* f = std::fopen(output, "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, f)) std::printf("  %s", line);
        std::fclose(f);
    }
    return 0;
}

// Simulates the operation on the machine `machine` and prints the axes of
// each motion, the times and the table junction at the end.
int simulate(tag_t operation, zy_tag_t part, const char* machine, const char* handler, const std::string& output) {
    CAM_session_enter();
    if (!SETUP_ask_current_setup()) SETUP_create(part, TRX::SETUP::machining);
    MOM_SIM_run_s run;
    std::string error;
    int status = 0;
    try {
        run.machine = SIM_MACHINE_load(part, machine);
    } catch (const TRX::Error::Exception& e) {
        status = e.askCode();
        error = e.what();
    }
    if (status == 0) status = MOM_POST_run(operation, handler, handler ? output.c_str() : nullptr, &error, &run);
    if (status != 0) {
        CAM_session_exit();
        std::fprintf(stderr, "simulation failed: %s %s\n", fail_text(status).c_str(), error.c_str());
        return status;
    }
    std::printf("simulated on %s:\n  event", machine);
    for (const std::string& a : run.axis_names) std::printf(" %10s", a.c_str());
    std::printf(" %10s\n", "time s");
    for (const MOM_SIM_run_s::Row& r : run.rows) {
        std::printf("  %5zu", r.event);
        for (double v : r.axes) std::printf(" %10.3f", v);
        std::printf(" %10.3f\n", r.time);
    }
    std::printf("machining time %.3f s (cutting %.3f s, rapid %.3f s)\n", run.time, run.cutting_time, run.rapid_time);
    // The table junction where the run left the machine.
    TRX::SIM_engine* engine = SIM_engine_create(run.machine);
    const SIM_machine_def_s& def = engine->machine().def;
    std::vector<double> last = run.rows.empty() ? std::vector<double>(def.axes.size(), 0.0) : run.rows.back().axes;
    SIM_frame_s f = SIM_junction_frame(def, def.find_junction(def.table), last);
    std::printf("junction %s: origin (%.3f, %.3f, %.3f), X (%.4f, %.4f, %.4f), Y (%.4f, %.4f, %.4f)\n",
                def.table.c_str(), f.origin[0], f.origin[1], f.origin[2], f.m[0], f.m[1], f.m[2], f.m[3], f.m[4], f.m[5]);
    SIM_engine_destroy(engine);
    CAM_session_exit();
    if (handler) {
        std::printf("the handler's output:\n");
        if (FILE* f = std::fopen(output.c_str(), "r")) {
            char line[512];
            while (std::fgets(line, sizeof line, f)) std::printf("  %s", line);
            std::fclose(f);
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The simulation's words come last.
    const char* machine = nullptr;
    const char* sim_handler = nullptr;
    for (int i = 4; i < argc; ++i)
        if (std::string(argv[i]) == "--simulate" && (argc - i == 2 || argc - i == 3)) {
            machine = argv[i + 1];
            sim_handler = argc - i == 3 ? argv[i + 2] : nullptr;
            argc = i;
            break;
        }
    if (argc != 4 && argc != 6) {
        std::fprintf(stderr,
                     "usage: %s /path/to/library.so routine /path/to/part.prt [post.tcl output] "
                     "[--simulate machine.xml [handler.tcl]]\n",
                     argv[0]);
        return 2;
    }
    const char* library = argv[1];
    const char* routine_name = argv[2];
    const char* part_file = argv[3];
    if (!explicit_file(library)) {
        std::fprintf(stderr, "%s: not an absolute path to a library file\n", library);
        return 2;
    }
    void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "cannot load %s: %s\n", library, dlerror());
        return 1;
    }
    void* routine = dlsym(handle, routine_name);
    if (!routine) {
        std::fprintf(stderr, "%s has no routine %s\n", library, routine_name);
        dlclose(handle);
        return 1;
    }
    int status = ZY_initialize();
    zy_tag_t part = NULL_TAG;
    if (status == 0) status = ZY_PART_new(part_file, ZY_PART_METRIC, &part);
    if (status != 0) {
        std::fprintf(stderr, "cannot create %s: %s\n", part_file, fail_text(status).c_str());
        return 1;
    }
    int result = 0;
    try {
        tag_t op = CAM_OPER_create(part, "CONTOUR", routine_name);
        status = CAM_OPER_generate(op, call_routine, routine);
        const CAM_path_s* path = CAM_OPER_ask_path(op);
        size_t count = CAM_PATH_ask_event_count(path);
        std::printf("operation CONTOUR generated by %s: %s, %zu events\n", routine_name,
                    status == 0 ? "ok" : fail_text(status).c_str(), count);
        for (size_t i = 0; i < count; ++i) {
            CAM_event_view_s e{};
            CAM_PATH_ask_event(path, i, &e);
            list_event(i, e);
        }
        if (status == 0) status = ZY_PART_save();
        if (status == 0) status = ZY_PART_close_all();
        ZY_PART_load_status_s ls{};
        if (status == 0) status = ZY_PART_open(part_file, &part, &ls);
        if (status == 0) {
            ZY_PART_free_load_status(&ls);
            std::vector<tag_t> ops = CAM_OPER_ask_operations(part);
            size_t back = ops.empty() ? 0 : CAM_PATH_ask_event_count(CAM_OPER_ask_path(ops[0]));
            std::printf("saved to %s and opened again: %zu events\n", part_file, back);
            if (back != count) status = 1;
            if (status == 0 && argc == 6) status = post(ops[0], part, argv[4], argv[5]);
            if (status == 0 && machine)
                status = simulate(ops[0], part, machine, sim_handler, std::string(part_file) + ".sim.txt");
        }
        result = status == 0 ? 0 : 1;
        if (status != 0) std::fprintf(stderr, "generate failed: %s\n", fail_text(status).c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "generate failed: %s\n", e.what());
        result = 1;
    }
    ZY_PART_close_all();
    ZY_terminate();
    dlclose(handle);
    return result;
}
