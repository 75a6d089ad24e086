// The shipped post (examples/cam/demo_post.tcl) judged by a real G-code
// interpreter: small paths are posted and the program run through the
// RS274NGC interpreter of LinuxCNC (`rs274`, Debian's linuxcnc-uspace),
// after a preamble that leaves the control in inches, incremental
// distances, the YZ plane, inverse-time feed and another tool's length
// offset.  The interpreter's canonical moves must be the path's motions:
// kind (rapid, feed, arc), end point, arc plane, centre and sweep, feed in
// the program's units, the active length offset and units at every move;
// its control calls (tool, spindle, coolant, dwell, stops, compensation)
// must be the path's control events in order.  Paths the post cannot write
// fail the post and leave no program.
#include <gtest/gtest.h>
#include <dlfcn.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cam_support.h"
#include "host/cam/cevent_data.h"
#include "host/cam/path.h"
#include "host/part/part.h"
#include "host/sim/sim.h"
#include "temp_dir.h"
#include "test_paths.h"
#include "zy_part.h"
#include "zy_path.h"

extern char** environ;

namespace zyt_post_gcode_test {

namespace {

// --- The interpreter -----------------------------------------------------------------

std::string find_rs274() {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        std::string file = (dir.empty() ? "." : dir) + "/rs274";
        if (::access(file.c_str(), X_OK) == 0) return file;
    }
    return "";
}

// Runs the interpreter on `program` with the tool table `tools` (with
// block delete on when `block_delete`); its canonical calls in `out`, its
// messages in `out` + ".err".
bool run_rs274(const std::string& rs274, const std::string& program, const std::string& tools,
               const std::string& out, bool block_delete = false) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, (out + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> words = {rs274, "-n", "0", "-t", tools, "-g", program};
    if (block_delete) words.insert(words.begin() + 1, "-b");
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, rs274.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return rc == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status);
}

// One canonical call of the interpreter: the line number of the program
// ("N....." for none), the call's name, its numbers and its text.
struct Canon {
    std::string n, name, text;
    std::vector<double> args;
};

std::vector<double> numbers_of(const std::string& text) {
    std::vector<double> out;
    const char* p = text.c_str();
    const char* end = p + text.size();
    while (p < end) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '.') {
            double v = 0;
            auto r = std::from_chars(p, end, v);
            if (r.ec == std::errc()) {
                out.push_back(v);
                p = r.ptr;
                continue;
            }
        }
        ++p;
    }
    return out;
}

// The calls, and every line that is not one (the interpreter's messages).
void parse_canon(const std::string& text, std::vector<Canon>* calls, std::vector<std::string>* messages) {
    std::stringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::stringstream words(line);
        std::string index, n;
        words >> index >> n;
        size_t open = line.find('('), close = line.rfind(')');
        bool numbered = !index.empty() && index.find_first_not_of("0123456789") == std::string::npos;
        if (!numbered || n.empty() || n[0] != 'N' || open == std::string::npos || close < open) {
            // "executing" is the interpreter's word before a refused line.
            if (!line.empty() && line != "executing") messages->push_back(line);
            continue;
        }
        size_t from = line.find(n) + n.size();
        Canon c;
        c.n = n;
        c.name = line.substr(from, open - from);
        c.name.erase(0, c.name.find_first_not_of(' '));
        c.text = line.substr(open + 1, close - open - 1);
        if (c.name != "COMMENT" && c.name != "MESSAGE") c.args = numbers_of(c.text);
        calls->push_back(c);
    }
}

// --- The judge -------------------------------------------------------------------------

const double kPi = std::acos(-1.0);
// The tools of the interpreter's table: length (mm) by number, and
// diameter (mm) by number.
const std::map<int, double> kToolLength = {{1, 75.0}, {2, 90.0}, {3, 80.0}, {4, 60.0}};
const std::map<int, double> kToolDiameter = {{1, 10.0}, {2, 10.0}, {3, 8.0}, {4, 10.0}};

std::string tool_table() {
    std::string t;
    char line[96];
    for (const auto& [n, length] : kToolLength) {
        // The interpreter's stand-alone table is in inches.
        std::snprintf(line, sizeof line, "T%d P%d D%.6f Z%.6f\n", n, n, kToolDiameter.at(n) / 25.4, length / 25.4);
        t += line;
    }
    return t;
}

struct Sweep {
    double angle;  // radians, > 0
    bool ccw;      // counter-clockwise about the positive axis of the plane
};

int normal_index(const double axis[3]) {
    for (int k = 0; k < 3; ++k)
        if (std::fabs(std::fabs(axis[k]) - std::hypot(axis[0], std::hypot(axis[1], axis[2]))) < 1e-9) return k;
    return -1;
}

// The plane's two axes, in the interpreter's order (first, second).
void plane_axes(int normal, int* first, int* second) {
    *first = normal == 2 ? 0 : normal == 1 ? 2 : 1;
    *second = normal == 2 ? 1 : normal == 1 ? 0 : 2;
}

double angle_between(double u0, double u1, double v0, double v1) {
    return std::atan2(u0 * v1 - u1 * v0, u0 * v0 + u1 * v1);
}

// What the path means by an arc from `start`: about its axis in its
// direction (1 counter-clockwise), ends that meet a full turn; a helix (a
// pitch and a rise) adds the whole turns its rise over its pitch gives.
Sweep path_sweep(const CEVENT_motion_s& m, const double start[3], int normal) {
    int a, b;
    plane_axes(normal, &a, &b);
    double w = angle_between(start[a] - m.arc_center[a], start[b] - m.arc_center[b], m.position[a] - m.arc_center[a],
                             m.position[b] - m.arc_center[b]);
    bool ccw = (m.arc_direction == 1) == (m.arc_axis[normal] > 0);
    double angle = ccw ? w : -w;
    if (angle <= 1e-12) angle += 2 * kPi;
    double rise = std::fabs(m.position[normal] - start[normal]);
    if (m.helix_pitch > 0 && rise > 1e-9) angle += 2 * kPi * std::round((2 * kPi * rise / m.helix_pitch - angle) / (2 * kPi));
    return {angle, ccw};
}

// Collects the differences between a path and the interpreter's run of
// its program.
class Judge {
public:
    // A move of the interpreter, in the program's units.
    struct Move {
        std::string n, kind;  // STRAIGHT_TRAVERSE, STRAIGHT_FEED, ARC_FEED
        double start[3], end[3], centre[3];
        int normal = 2, rotation = 0;
        double feed = 0, length_offset = 0;
        bool inch = false;
        std::string spindle, coolant;  // "M03", "M04" or "" (stopped); "flood", "mist" or ""
    };

    Judge(const CAM_path_s* path, bool inch) : path_(path), inch_(inch), res_(inch ? 0.0001 : 0.001) {}
    const std::vector<Move>& moves() const { return moves_; }

    std::vector<std::string> compare(const std::vector<Canon>& calls) {
        read_program(calls);
        read_path();
        if (program_tokens_ != path_tokens_) note("control sequence: program " + join(program_tokens_) + "\n  path " + join(path_tokens_));
        for (size_t i = 0; i < moves_.size() && i < expected_.size(); ++i) compare_move(i, moves_[i], expected_[i]);
        return notes_;
    }

private:
    struct Expected {
        CEVENT_motion_s m;
        double start[3];
        bool rapid;
        double feed_mm;
        double length_mm;
        std::string spindle, coolant;
    };

    static std::string join(const std::vector<std::string>& v) {
        std::string s;
        for (const std::string& t : v) s += (s.empty() ? "" : " ") + t;
        return s;
    }
    void note(const std::string& s) { notes_.push_back(s); }

    void read_program(const std::vector<Canon>& calls) {
        // The interpreter's state from the start (the preamble included);
        // moves and control calls of the program's numbered lines, up to its end.
        std::string end_line, plane = "CANON_PLANE_XY";
        for (const Canon& c : calls)
            if (c.name == "PROGRAM_END") end_line = c.n;
        std::map<std::string, bool> tool_lines;
        for (const Canon& c : calls)
            if (c.name == "CHANGE_TOOL") tool_lines[c.n] = true;
        double point[3] = {0, 0, 0}, feed = 0, offset = 0;
        bool inch = false, first_line_seen = false;
        std::string first_line, spindle, coolant;
        for (const Canon& c : calls) {
            // What the machine does at each move: the spindle (a tool change stops it) and the coolant.
            if (c.name == "START_SPINDLE_CLOCKWISE") spindle = "M03";
            if (c.name == "START_SPINDLE_COUNTERCLOCKWISE") spindle = "M04";
            if (c.name == "STOP_SPINDLE_TURNING") spindle = "";
            if (c.name == "FLOOD_ON") coolant = "flood";
            if (c.name == "MIST_ON") coolant = "mist";
            if (c.name == "FLOOD_OFF" || c.name == "MIST_OFF") coolant = "";
            if (c.name == "USE_LENGTH_UNITS") inch = c.text.find("INCHES") != std::string::npos;
            if (c.name == "SELECT_PLANE") plane = c.text;
            if (c.name == "SET_FEED_RATE" && !c.args.empty()) feed = c.args[0];
            if (c.name == "USE_TOOL_LENGTH_OFFSET" && c.args.size() >= 3) offset = c.args[2];
            bool move = c.name == "STRAIGHT_TRAVERSE" || c.name == "STRAIGHT_FEED" || c.name == "ARC_FEED";
            if (c.n == "N....." || c.n == end_line) {
                if (move) note("a move outside the program's lines: " + c.name + "(" + c.text + ")");
                continue;
            }
            if (!first_line_seen) {
                first_line_seen = true;
                first_line = c.n;
            }
            if (c.n == first_line) {
                start_block_.push_back(c.name + "(" + c.text + ")");
                continue;
            }
            if (move) {
                Move m;
                m.n = c.n;
                m.kind = c.name;
                std::copy(point, point + 3, m.start);
                m.feed = feed;
                m.length_offset = offset;
                m.inch = inch;
                m.spindle = spindle;
                m.coolant = coolant;
                if (c.name == "ARC_FEED" && c.args.size() >= 6) {
                    m.normal = plane == "CANON_PLANE_XY" ? 2 : plane == "CANON_PLANE_XZ" ? 1 : 0;
                    int a, b;
                    plane_axes(m.normal, &a, &b);
                    m.end[a] = c.args[0];
                    m.end[b] = c.args[1];
                    m.end[m.normal] = c.args[5];
                    m.centre[a] = c.args[2];
                    m.centre[b] = c.args[3];
                    m.centre[m.normal] = c.args[5];
                    m.rotation = static_cast<int>(c.args[4]);
                } else if (c.args.size() >= 3) {
                    std::copy(c.args.begin(), c.args.begin() + 3, m.end);
                }
                std::copy(m.end, m.end + 3, point);
                moves_.push_back(m);
                program_tokens_.push_back("move");
                continue;
            }
            std::string token;
            if (c.name == "CHANGE_TOOL") token = "T" + c.text;
            if (c.name == "SET_SPINDLE_SPEED" && c.args.size() >= 2) token = "S" + number(c.args[1]);
            if (c.name == "START_SPINDLE_CLOCKWISE") token = "M03";
            if (c.name == "START_SPINDLE_COUNTERCLOCKWISE") token = "M04";
            if (c.name == "STOP_SPINDLE_TURNING" && !tool_lines.count(c.n)) token = "M05";
            if (c.name == "FLOOD_ON") token = "flood";
            if (c.name == "MIST_ON") token = "mist";
            if (c.name == "FLOOD_OFF") token = "coolant-off";
            if (c.name == "DWELL" && !c.args.empty()) token = "dwell" + number(c.args[0]);
            if (c.name == "OPTIONAL_PROGRAM_STOP") token = "optional-stop";
            if (c.name == "PROGRAM_STOP") token = "stop";
            if (c.name == "COMMENT" && c.text.find("cutter radius compensation") != std::string::npos)
                token = c.text.find("on left") != std::string::npos    ? "comp-left"
                        : c.text.find("on right") != std::string::npos ? "comp-right"
                                                                       : "comp-off";
            if (!token.empty()) program_tokens_.push_back(token);
        }
        // The safe start: the part's units, absolute distances, the XY plane,
        // no compensation, no length offset, no cycle, feed per minute.
        for (const char* want :
             {inch_ ? "USE_LENGTH_UNITS(CANON_UNITS_INCHES)" : "USE_LENGTH_UNITS(CANON_UNITS_MM)",
              "SELECT_PLANE(CANON_PLANE_XY)", "COMMENT(\"interpreter: distance mode changed to absolute\")",
              "COMMENT(\"interpreter: cutter radius compensation off\")", "COMMENT(\"interpreter: motion mode set to none\")",
              "SET_FEED_MODE(0, 0)"}) {
            bool found = false;
            for (const std::string& s : start_block_) found = found || s == want;
            if (!found) note(std::string("the start block does not set ") + want);
        }
        bool no_offset = false;
        for (const std::string& s : start_block_)
            no_offset = no_offset || s.rfind("USE_TOOL_LENGTH_OFFSET(0.0000 0.0000 0.0000", 0) == 0;
        if (!no_offset) note("the start block does not cancel the length offset");
    }

    static std::string number(double v) {
        char b[32];
        std::snprintf(b, sizeof b, "%g", std::round(v * 1000.0) / 1000.0);
        return b;
    }

    void read_path() {
        double feed = 0, length = 0, point[3] = {0, 0, 0}, speed = 0;
        int spindle = 0, comp = 0;  // 3, 4 or 0; 1 left, 2 right or 0
        std::string coolant;
        // What a tool change took (the control stops the spindle, and
        // compensation cannot stay on through it) and the path still has on:
        // the program restores the spindle and coolant before the next
        // motion or dwell, compensation before the next motion.
        bool restore_spindle = false, restore_coolant = false;
        int restore_comp = 0;
        auto restore = [&](bool motion) {
            if (restore_spindle) {
                if (speed > 0) path_tokens_.push_back("S" + number(speed));
                path_tokens_.push_back(spindle == 4 ? "M04" : "M03");
            }
            if (restore_coolant) path_tokens_.push_back(coolant);
            if (restore_comp && motion) path_tokens_.push_back(restore_comp == 1 ? "comp-left" : "comp-right");
            restore_spindle = restore_coolant = false;
            if (motion) restore_comp = 0;
        };
        for (size_t i = 0; i < CAM_PATH_ask_event_count(path_); ++i) {
            CAM_event_view_s e{};
            CAM_PATH_ask_event(path_, i, &e);
            switch (e.kind) {
                case CEVENT_motion: {
                    restore(true);
                    Expected x{};
                    x.spindle = spindle == 4 ? "M04" : spindle == 3 ? "M03" : "";
                    x.coolant = coolant;
                    std::memcpy(&x.m, e.data, sizeof x.m);
                    std::copy(point, point + 3, x.start);
                    bool own = x.m.feed_rate > 0;
                    x.rapid = x.m.motion_type == 1 || (x.m.motion_type == 0 && !(x.m.arc_radius > 0) && !own);
                    if (!x.rapid && own) feed = x.m.feed_unit == 1 ? x.m.feed_rate * 25.4 : x.m.feed_rate;
                    x.feed_mm = feed;
                    x.length_mm = length;
                    std::copy(x.m.position, x.m.position + 3, point);
                    expected_.push_back(x);
                    path_tokens_.push_back("move");
                    break;
                }
                case CEVENT_fedrat:
                    feed = reinterpret_cast<const CEVENT_value_s*>(e.data)->value;
                    break;
                case CEVENT_tool_change: {
                    const auto& t = *reinterpret_cast<const CEVENT_tool_change_s*>(e.data);
                    int h = t.adjust_given ? t.adjust_register : t.tool_number;
                    length = kToolLength.count(h) ? kToolLength.at(h) : 0.0;
                    if (comp) {
                        path_tokens_.push_back("comp-off");
                        restore_comp = comp;
                        comp = 0;
                    }
                    path_tokens_.push_back("T" + std::to_string(t.tool_number));
                    restore_spindle = restore_spindle || spindle != 0;
                    restore_coolant = restore_coolant || !coolant.empty();
                    break;
                }
                case CEVENT_tool_length_comp: {
                    int h = reinterpret_cast<const CEVENT_number_s*>(e.data)->number;
                    length = kToolLength.count(h) ? kToolLength.at(h) : 0.0;
                    break;
                }
                case CEVENT_spindle_on: {
                    const auto& s = *reinterpret_cast<const CEVENT_spindle_on_s*>(e.data);
                    if (s.speed_given) {
                        speed = s.speed;
                        path_tokens_.push_back("S" + number(s.speed));
                    }
                    spindle = s.direction == 1 ? 4 : 3;
                    restore_spindle = false;
                    path_tokens_.push_back(spindle == 4 ? "M04" : "M03");
                    break;
                }
                case CEVENT_spindle_reverse:
                    spindle = spindle == 3 ? 4 : 3;
                    restore_spindle = false;
                    path_tokens_.push_back(spindle == 4 ? "M04" : "M03");
                    break;
                case CEVENT_spindle_off:
                    spindle = 0;
                    restore_spindle = false;
                    path_tokens_.push_back("M05");
                    break;
                case CEVENT_coolant_on:
                    coolant = reinterpret_cast<const CEVENT_coolant_on_s*>(e.data)->coolant == 2 ? "mist" : "flood";
                    restore_coolant = false;
                    path_tokens_.push_back(coolant);
                    break;
                case CEVENT_coolant_off:
                    coolant.clear();
                    restore_coolant = false;
                    path_tokens_.push_back("coolant-off");
                    break;
                case CEVENT_dwell: {
                    restore(false);
                    // Seconds, or with unit 1 turns of the spindle.
                    const auto& d = *reinterpret_cast<const CEVENT_dwell_s*>(e.data);
                    path_tokens_.push_back("dwell" + number(d.unit == 1 ? d.duration * 60 / speed : d.duration));
                    break;
                }
                case CEVENT_op_stop:
                    path_tokens_.push_back("optional-stop");
                    break;
                case CEVENT_stop:
                    path_tokens_.push_back("stop");
                    break;
                case CEVENT_cutcom: {
                    const auto& c = *reinterpret_cast<const CEVENT_cutcom_s*>(e.data);
                    comp = c.mode == 0 ? 0 : c.side;
                    restore_comp = 0;
                    path_tokens_.push_back(c.mode == 0 ? "comp-off" : c.side == 1 ? "comp-left" : "comp-right");
                    break;
                }
                default:
                    break;
            }
        }
        if (expected_.size() != moves_.size())
            note("the path has " + std::to_string(expected_.size()) + " motions, the program " +
                 std::to_string(moves_.size()) + " moves");
    }

    bool near(const double a[3], const double b[3]) const {
        for (int k = 0; k < 3; ++k)
            if (!(std::fabs(a[k] - b[k]) <= 0.6 * res_)) return false;
        return true;
    }

    void compare_move(size_t i, const Move& g, const Expected& x) {
        char where[96];
        std::snprintf(where, sizeof where, "motion %zu (%s): ", i, g.n.c_str());
        std::string at = where;
        double to_program = inch_ ? 1.0 / 25.4 : 1.0;
        if (g.inch != inch_) note(at + "moves in the wrong units");
        if (g.spindle != x.spindle)
            note(at + "runs with the spindle " + (g.spindle.empty() ? "stopped" : g.spindle) + ", the path's " +
                 (x.spindle.empty() ? "stopped" : x.spindle));
        if (g.coolant != x.coolant)
            note(at + "runs with coolant " + (g.coolant.empty() ? "off" : g.coolant) + ", the path's " +
                 (x.coolant.empty() ? "off" : x.coolant));
        if (!near(g.end, x.m.position)) note(at + "ends elsewhere than the path");
        if (std::fabs(g.length_offset - x.length_mm * to_program) > 1e-3)
            note(at + "runs with length offset " + number(g.length_offset) + ", the tool's is " +
                 number(x.length_mm * to_program));
        if (x.rapid) {
            if (g.kind != "STRAIGHT_TRAVERSE") note(at + "a rapid of the path runs as " + g.kind);
            return;
        }
        if (g.kind == "STRAIGHT_TRAVERSE") return note(at + "a cut of the path runs as a rapid");
        if (std::fabs(g.feed - x.feed_mm * to_program) > 1e-3 * std::max(1.0, g.feed))
            note(at + "feed " + number(g.feed) + ", the path's " + number(x.feed_mm * to_program));
        bool arc = x.m.arc_radius > 0;
        if (!arc) {
            if (g.kind != "STRAIGHT_FEED") note(at + "a line of the path runs as " + g.kind);
            return;
        }
        int normal = normal_index(x.m.arc_axis);
        if (normal < 0) return note(at + "the path's arc lies in no plane of the axes");
        Sweep want = path_sweep(x.m, x.start, normal);
        int a, b;
        plane_axes(normal, &a, &b);
        double radius = std::hypot(x.start[a] - x.m.arc_center[a], x.start[b] - x.m.arc_center[b]);
        if (g.kind == "STRAIGHT_FEED") {
            // Allowed only where the arc stays within the resolution of its chord.
            double sagitta = radius * (1 - std::cos(want.angle / 2));
            if (!(sagitta <= res_ && want.angle < kPi))
                note(at + "an arc of " + number(want.angle * 180 / kPi) + " degrees runs as a line");
            return;
        }
        if (g.kind != "ARC_FEED") return note(at + "an arc of the path runs as " + g.kind);
        if (g.normal != normal) return note(at + "the arc runs in the wrong plane");
        if (std::fabs(g.centre[a] - x.m.arc_center[a]) > 1.5 * res_ || std::fabs(g.centre[b] - x.m.arc_center[b]) > 1.5 * res_)
            note(at + "the arc's centre is elsewhere");
        double w = angle_between(g.start[a] - g.centre[a], g.start[b] - g.centre[b], g.end[a] - g.centre[a],
                                 g.end[b] - g.centre[b]);
        Sweep got{g.rotation > 0 ? w : -w, g.rotation > 0};
        if (got.angle <= 1e-9) got.angle += 2 * kPi;
        got.angle += (std::abs(g.rotation) - 1) * 2 * kPi;
        if (got.ccw != want.ccw || std::fabs(got.angle - want.angle) > 4 * res_ / radius + 1e-9)
            note(at + "the program sweeps " + number(got.angle * 180 / kPi) + (got.ccw ? " ccw" : " cw") +
                 " degrees, the path " + number(want.angle * 180 / kPi) + (want.ccw ? " ccw" : " cw"));
    }

    const CAM_path_s* path_;
    bool inch_;
    double res_;
    std::vector<Move> moves_;
    std::vector<Expected> expected_;
    std::vector<std::string> program_tokens_, path_tokens_, start_block_, notes_;
};

// --- The stock -------------------------------------------------------------------------

// How far (mm) a tool of radius `r` (mm) whose axis stands at (x, y) (mm)
// reaches into the block [0, 40] x [0, 30]: 0 where it touches it, below 0
// where clear.
double into_the_block(double x, double y, double r) {
    double dx = std::max({-x, 0.0, x - 40}), dy = std::max({-y, 0.0, y - 30});
    double outside = dx > 0 || dy > 0 ? std::hypot(dx, dy) : -std::min({x, 40 - x, y, 30 - y});
    return r - outside;
}

// The interpreter's moves (`to_mm` of the program's units) from the change
// to `tool` until compensation is off again, against the block (top Z 0):
// the deepest (mm) the tool (a cylinder of radius `r` mm on its tip)
// reaches into it and at which line; whether the spindle turns and
// compensation is on at the first cut; whether a cut ends at the bottom
// edge's compensated end (0, -r, -5).
struct Stock {
    double depth = -1e9;
    std::string where;
    bool first_cut_spindle = false, first_cut_comp = false, bottom_edge = false;
};

Stock through_the_block(const std::vector<Canon>& calls, int tool, double r, double to_mm) {
    Stock out;
    double point[3] = {0, 0, 0};
    std::string plane = "CANON_PLANE_XY";
    bool after = false, on = false, spindle = false, cut_seen = false;
    for (const Canon& c : calls) {
        if (c.name == "SELECT_PLANE") plane = c.text;
        if (c.name == "START_SPINDLE_CLOCKWISE" || c.name == "START_SPINDLE_COUNTERCLOCKWISE") spindle = true;
        if (c.name == "STOP_SPINDLE_TURNING") spindle = false;
        if (c.name == "CHANGE_TOOL" && c.text == std::to_string(tool)) after = true;
        if (after && c.name == "COMMENT" && c.text.find("cutter radius compensation on") != std::string::npos) on = true;
        if (after && on && c.name == "COMMENT" && c.text.find("cutter radius compensation off") != std::string::npos) break;
        bool arc = c.name == "ARC_FEED";
        if (!(arc || c.name == "STRAIGHT_TRAVERSE" || c.name == "STRAIGHT_FEED") || c.args.size() < 6) continue;
        double end[3] = {c.args[0], c.args[1], c.args[2]}, centre[2] = {0, 0};
        int normal = plane == "CANON_PLANE_XY" ? 2 : plane == "CANON_PLANE_XZ" ? 1 : 0, a, b, rotation = 0;
        plane_axes(normal, &a, &b);
        double sweep = 0;
        if (arc) {
            end[a] = c.args[0];
            end[b] = c.args[1];
            end[normal] = c.args[5];
            centre[0] = c.args[2];
            centre[1] = c.args[3];
            rotation = static_cast<int>(c.args[4]);
            sweep = angle_between(point[a] - centre[0], point[b] - centre[1], end[a] - centre[0], end[b] - centre[1]);
            if (rotation < 0) sweep = -sweep;
            if (sweep <= 1e-9) sweep += 2 * kPi;
            sweep += (std::abs(rotation) - 1) * 2 * kPi;
        }
        if (after) {
            if (c.name != "STRAIGHT_TRAVERSE" && !cut_seen) {
                cut_seen = true;
                out.first_cut_spindle = spindle;
                out.first_cut_comp = on;
            }
            for (int i = 0; i <= 400; ++i) {
                double t = i / 400.0, q[3];
                for (int k = 0; k < 3; ++k) q[k] = point[k] + (end[k] - point[k]) * t;
                if (arc) {
                    double radius = std::hypot(point[a] - centre[0], point[b] - centre[1]);
                    double turn = std::atan2(point[b] - centre[1], point[a] - centre[0]) + (rotation < 0 ? -1 : 1) * sweep * t;
                    q[a] = centre[0] + radius * std::cos(turn);
                    q[b] = centre[1] + radius * std::sin(turn);
                }
                double d = q[2] < -1e-9 ? into_the_block(q[0] * to_mm, q[1] * to_mm, r) : -1e9;
                if (d > out.depth) {
                    out.depth = d;
                    out.where = c.n + " " + c.name + "(" + c.text + ")";
                }
            }
            // Within the program's resolution (0.0001 inch is 0.00254 mm).
            if (c.name == "STRAIGHT_FEED" && std::fabs(end[0] * to_mm) < 3e-3 && std::fabs(end[1] * to_mm + r) < 3e-3 &&
                std::fabs(end[2] * to_mm + 5) < 3e-3)
                out.bottom_edge = true;
        }
        std::copy(end, end + 3, point);
    }
    return out;
}

// --- Paths -------------------------------------------------------------------------------

// The point of the circle of `radius` about `centre` and the axis `sign`
// times axis `normal`, `angle` radians counter-clockwise about that axis
// from the plane's first axis (in the interpreter's order), `rise` along it.
std::vector<double> on_circle(const std::vector<double>& centre, int normal, int sign, double radius, double angle,
                              double rise = 0) {
    int a, b;
    plane_axes(normal, &a, &b);
    std::vector<double> p = centre;
    p[a] += radius * std::cos(angle);
    p[b] += sign * radius * std::sin(angle);
    p[normal] += sign * rise;
    return p;
}

// Writes events on a path; a failed call fails the case.
struct PathWriter {
    ZY_PATH_id_t p;
    double scale = 1;  // of the points and lengths given, into the part's units

    void go(double x, double y, double z, double feed, int type, int unit = 0) {
        ZY_PATH_linear_motion_t m{};
        m.position[0] = x * scale;
        m.position[1] = y * scale;
        m.position[2] = z * scale;
        m.tool_axis[2] = 1;
        m.feed_rate = feed;
        m.feed_unit = unit;
        m.motion_type = type;
        EXPECT_EQ(0, ZY_PATH_create_linear_motion(p, &m));
    }
    void rapid(double x, double y, double z) { go(x, y, z, 0, 1); }
    void cut(double x, double y, double z, double feed) { go(x, y, z, feed, 2); }
    // An arc to (x, y, z) about `centre` and `axis`, direction 1
    // counter-clockwise about the axis, 2 clockwise.
    void arc(const std::vector<double>& end, const std::vector<double>& centre, const std::vector<double>& axis,
             int direction, double feed, int type = 2) {
        ZY_PATH_circular_motion_t m{};
        for (int k = 0; k < 3; ++k) {
            m.position[k] = end[k] * scale;
            m.arc_center[k] = centre[k] * scale;
            m.arc_axis[k] = axis[k];
        }
        m.tool_axis[2] = 1;
        m.arc_radius = std::hypot(end[0] - centre[0], std::hypot(end[1] - centre[1], end[2] - centre[2])) * scale;
        m.arc_tolerance = 0.001;
        m.feed_rate = feed;
        m.motion_type = type;
        m.arc_direction = direction;
        EXPECT_EQ(0, ZY_PATH_create_circular_motion(p, &m));
    }
    // A helix to (x, y, z) about `centre` and `axis` rising `pitch` a turn.
    void helix(const std::vector<double>& end, const std::vector<double>& centre, const std::vector<double>& axis,
               int direction, double pitch, double feed) {
        ZY_PATH_helical_motion_t m{};
        for (int k = 0; k < 3; ++k) {
            m.position[k] = end[k] * scale;
            m.arc_center[k] = centre[k] * scale;
            m.arc_axis[k] = axis[k];
        }
        m.tool_axis[2] = 1;
        int normal = normal_index(m.arc_axis), a, b;
        plane_axes(normal, &a, &b);
        m.arc_radius = std::hypot(end[a] - centre[a], end[b] - centre[b]) * scale;
        m.arc_tolerance = 0.001;
        m.helix_pitch = pitch * scale;
        m.feed_rate = feed;
        m.motion_type = 2;
        m.arc_direction = direction;
        EXPECT_EQ(0, ZY_PATH_create_helical_motion(p, &m));
    }
    // Compensation: side 1 left, 2 right, 0 off; register 0 none.
    void cutcom(int side, int register_number = 0) {
        ZY_PATH_cutcom_t cc{};
        cc.mode = side ? 1 : 0;
        cc.side = side;
        cc.register_number = register_number;
        cc.register_given = register_number > 0;
        EXPECT_EQ(0, ZY_PATH_create_cutcom(p, &cc, nullptr));
    }
    // A change to tool `number` (of the table's diameter, else `diameter`).
    void tool(int number, int adjust, double diameter = -1) {
        ZY_PATH_tool_change_t t{};
        t.tool_number = number;
        t.diameter = (diameter >= 0 ? diameter : kToolDiameter.count(number) ? kToolDiameter.at(number) : 10.0) * scale;
        t.length = kToolLength.count(number) ? kToolLength.at(number) : 0.0;
        t.adjust_register = adjust;
        t.adjust_given = adjust > 0;
        EXPECT_EQ(0, ZY_PATH_create_tool_change(p, &t, "EM (10)"));
    }
    void spindle(double speed, int direction) {
        ZY_PATH_spindle_on_t s{};
        s.speed = speed;
        s.speed_given = 1;
        s.direction = direction;
        EXPECT_EQ(0, ZY_PATH_create_spindle_on(p, &s, nullptr));
    }
    void start() {
        EXPECT_EQ(0, ZY_PATH_init_tool_path(p));
        tool(1, 1);
        spindle(8000, 0);
    }
    // The start, then compensation left (register 1) up a block's left edge.
    void left_edge() {
        start();
        rapid(-20, -20, -5);
        cutcom(1, 1);
        cut(0, -10, -5, 500);
        cut(0, 30, -5, 500);
    }
    void end() {
        EXPECT_EQ(0, ZY_PATH_create_spindle_off(p, nullptr));
        EXPECT_EQ(0, ZY_PATH_end_tool_path(p));
    }
};

// Arcs (`pitch` 0) or helices (rising and falling in turn) of radius 5
// about `centre` and every axis of the machine, first +Y, both ways round,
// each from the plane's first axis through `turns` turns, at feed 400.
void about_every_axis(PathWriter& w, const std::vector<double>& centre, double turns, double pitch) {
    int n = 0;
    for (int normal : {1, 2, 0})
        for (int sign : {1, -1})
            for (int direction : {1, 2}) {
                double turn = 2 * kPi * turns * (direction == 1 ? 1 : -1), rise = pitch * turns * (n++ % 2 ? -1 : 1);
                std::vector<double> axis = {0, 0, 0}, from = on_circle(centre, normal, sign, 5, 0);
                axis[normal] = sign;
                w.rapid(from[0], from[1], from[2]);
                std::vector<double> to = on_circle(centre, normal, sign, 5, turn, rise), about = centre;
                about[normal] = to[normal];
                if (pitch > 0)
                    w.helix(to, about, axis, direction, pitch, 400);
                else
                    w.arc(to, centre, axis, direction, 400);
            }
}

struct Row {
    const char* name;
    std::function<void(PathWriter&)> write;
    const char* line;  // a line the program holds ("" none), or the failure's message
    bool fails = false;
    bool inch = false;
};

const Row kRows[] = {
    // Clockwise seen from +Z, written counter-clockwise about -Z.
    {"clockwise arc about -Z",
     [](PathWriter& w) {
         w.start();
         w.rapid(0, 10, 5);
         w.cut(0, 10, -2, 200);
         w.arc({10, 0, -2}, {0, 0, -2}, {0, 0, -1}, 1, 300);
         w.rapid(10, 0, 5);
         w.end();
     },
     "G02 X10.000 Y0.000 Z-2.000 I0.000 J-10.000 F300"},
    {"arc whose chord is below the resolution",
     [](PathWriter& w) {
         double a = 0.0001;
         w.start();
         w.rapid(5, 0, 5);
         w.cut(5, 0, -2, 200);
         w.arc({5 * std::cos(a), 5 * std::sin(a), -2}, {0, 0, -2}, {0, 0, 1}, 1, 300);
         w.cut(5, 10, -2, 300);
         w.end();
     },
     "G01 X5.000 Y0.000 Z-2.000 F300"},
    {"full turn and a turn short of full",
     [](PathWriter& w) {
         double a = 0.0001;
         w.start();
         w.rapid(5, 0, 5);
         w.cut(5, 0, -2, 200);
         w.arc({5, 0, -3}, {0, 0, -2}, {0, 0, 1}, 2, 300);
         w.arc({5 * std::cos(a), -5 * std::sin(a), -3}, {0, 0, -3}, {0, 0, 1}, 1, 300);
         w.end();
     },
     "G02 X5.000 Y0.000 Z-3.000 I-5.000 J0.000 F300"},
    {"tool change without a register after one with it",
     [](PathWriter& w) {
         w.start();
         w.rapid(10, 10, 5);
         w.cut(10, 10, -5, 200);
         w.rapid(10, 10, 50);
         w.tool(2, 0);
         w.spindle(2000, 0);
         w.rapid(70, 15, 2);
         w.cut(70, 15, -12, 100);
         w.rapid(70, 15, 50);
         w.tool(3, 3);
         w.rapid(0, 0, 5);
         w.end();
     },
     "G43 H2"},
    {"cuts with feed 0 after a feed-rate event and after a cut",
     [](PathWriter& w) {
         w.start();
         w.rapid(20, 20, 5);
         EXPECT_EQ(0, ZY_PATH_create_fedrat(w.p, 150, nullptr));
         w.go(20, 20, -8, 0, 2);
         w.go(40, 20, -8, 0, 2);
         w.cut(40, 30, -8, 250);
         w.go(20, 30, -8, 0, 2);
         w.go(20, 25, -8, 0, 0);  // unstated type, no feed: a rapid
         w.arc({20, 35, -8}, {20, 30, -8}, {0, 0, 1}, 1, 0, 0);
         w.rapid(20, 35, 5);
         w.end();
     },
     "G01 X20.000 Y20.000 Z-8.000 F150"},
    {"arcs about +Y and -X",
     [](PathWriter& w) {
         w.start();
         w.rapid(0, 10, 5);
         w.cut(0, 10, -2, 200);
         w.arc({10, 10, -2}, {5, 10, -2}, {0, 1, 0}, 1, 300);
         w.arc({0, 10, -2}, {5, 10, -2}, {0, 1, 0}, 1, 300);
         w.arc({0, 20, -2}, {0, 15, -2}, {-1, 0, 0}, 2, 300);
         w.rapid(0, 20, 5);
         w.end();
     },
     "G18 G03 X10.000 Y10.000 Z-2.000 I5.000 K0.000 F300"},
    {"inch part",
     [](PathWriter& w) {
         w.start();
         w.rapid(1, 1, 0.2);
         w.go(1, 1, -0.1, 10, 2, 1);  // 10 inches a minute
         w.go(2, 1, -0.1, 254, 2, 0);  // 254 mm a minute
         w.arc({2.5, 1.5, -0.1}, {2, 1.5, -0.1}, {0, 0, 1}, 1, 0);
         w.rapid(2.5, 1.5, 0.2);
         w.end();
     },
     "G20 G90 G17 G40 G49 G80 G94", false, true},
    {"control events",
     [](PathWriter& w) {
         EXPECT_EQ(0, ZY_PATH_init_tool_path(w.p));
         w.tool(4, 4);
         w.spindle(300, 1);
         EXPECT_EQ(0, ZY_PATH_create_coolant_on(w.p, 2, "MIST"));
         w.rapid(10, 10, 5);
         w.cut(10, 10, -10, 450);
         EXPECT_EQ(0, ZY_PATH_create_dwell(w.p, 0.5, 0, nullptr));
         EXPECT_EQ(0, ZY_PATH_create_spindle_reverse(w.p, nullptr));
         w.cut(10, 10, 5, 450);
         EXPECT_EQ(0, ZY_PATH_create_dwell(w.p, 6, 1, nullptr));  // six turns at 300: 1.2 s
         EXPECT_EQ(0, ZY_PATH_create_coolant_off(w.p, nullptr));
         EXPECT_EQ(0, ZY_PATH_create_coolant_on(w.p, 1, nullptr));
         w.cut(20, 20, 5, 450);
         // Compensation on and off again (the interpreter's moves under it
         // are the compensated ones, not the path's).
         ZY_PATH_cutcom_t cc{};
         cc.mode = 1;
         cc.side = 2;
         EXPECT_EQ(0, ZY_PATH_create_cutcom(w.p, &cc, nullptr));
         cc.mode = 0;
         EXPECT_EQ(0, ZY_PATH_create_cutcom(w.p, &cc, nullptr));
         cc.mode = 1;
         cc.side = 1;
         cc.register_given = 1;
         cc.register_number = 4;
         EXPECT_EQ(0, ZY_PATH_create_cutcom(w.p, &cc, nullptr));
         cc.mode = 0;
         EXPECT_EQ(0, ZY_PATH_create_cutcom(w.p, &cc, nullptr));
         EXPECT_EQ(0, ZY_PATH_create_op_stop(w.p, nullptr));
         EXPECT_EQ(0, ZY_PATH_create_stop(w.p, nullptr));
         EXPECT_EQ(0, ZY_PATH_create_tool_length_comp(w.p, 2, nullptr));
         w.rapid(20, 20, 10);
         EXPECT_EQ(0, ZY_PATH_create_text(w.p, "a (note)"));
         w.end();
     },
     "S300 M04"},
    // A helix's turns are its rise over its pitch: P counts the turn it ends in.
    {"helical entry of three turns",
     [](PathWriter& w) {
         w.start();
         w.rapid(35, 30, 5);
         w.cut(35, 30, 1, 200);
         w.helix({35, 30, -5}, {30, 30, -5}, {0, 0, 1}, 1, 2, 400);
         w.rapid(35, 30, 5);
         w.end();
     },
     "G03 X35.000 Y30.000 Z-5.000 I-5.000 J0.000 P3 F400"},
    {"helix of two and a quarter turns, and one clockwise about -Y",
     [](PathWriter& w) {
         w.start();
         w.rapid(35, 30, 5);
         w.cut(35, 30, 1, 200);
         w.helix({30, 35, -3.5}, {30, 30, -3.5}, {0, 0, 1}, 1, 2, 400);
         w.cut(30, 35, 10, 400);
         // One and a half turns in the XZ plane rising 3 along -Y.
         w.helix({20, 32, 10}, {25, 35, 10}, {0, -1, 0}, 2, 2, 400);
         w.rapid(20, 32, 30);
         w.end();
     },
     "G03 X30.000 Y35.000 Z-3.500 I-5.000 J0.000 P3 F400"},
    // Arcs about every axis of the machine, both ways round, whose ends lie
    // a hair apart: the program's sweep is the path's, by the interpreter's
    // measure in each plane (in the XZ plane from Z towards X).
    {"arcs a hair short of a full turn, about every axis",
     [](PathWriter& w) {
         w.start();
         about_every_axis(w, {40, 20, -10}, 1 - 5e-5 / (2 * kPi), 0);
         w.end();
     },
     "G18 G03 X40.000 Y20.000 Z-5.000 I0.000 K-5.000 F400"},
    {"arcs a hair past none, about every axis",
     [](PathWriter& w) {
         w.start();
         about_every_axis(w, {40, 20, -10}, 5e-5 / (2 * kPi), 0);
         w.end();
     },
     "G01 X40.000 Y20.000 Z-5.000 F400"},
    // Helices of a quarter to almost four turns about every axis, both ways
    // round, rising and falling.
    {"helices about every axis",
     [](PathWriter& w) {
         w.start();
         for (double turns : {0.25, 1.0, 2.5, 3.75}) about_every_axis(w, {50, 50, 0}, turns, 2);
         w.end();
     },
     "G18 G03 X55.000 Y50.500 Z0.000 I0.000 K-5.000 F400"},
    // A tool change stops the spindle; the path has not: it turns again
    // before the next motion, as the coolant goes on again.
    {"spindle and coolant after tool changes",
     [](PathWriter& w) {
         w.start();
         EXPECT_EQ(0, ZY_PATH_create_coolant_on(w.p, 1, nullptr));
         w.rapid(0, 0, 5);
         w.cut(10, 0, -1, 300);
         w.rapid(10, 0, 50);
         w.tool(2, 2);
         w.rapid(20, 0, 5);
         w.cut(20, 0, -10, 100);
         w.rapid(20, 0, 50);
         w.tool(3, 3);
         EXPECT_EQ(0, ZY_PATH_create_dwell(w.p, 4, 1, nullptr));  // four turns at 8000
         EXPECT_EQ(0, ZY_PATH_create_spindle_reverse(w.p, nullptr));
         w.rapid(30, 0, 5);
         w.tool(4, 4);
         EXPECT_EQ(0, ZY_PATH_create_coolant_off(w.p, nullptr));
         w.cut(30, 0, -3, 100);
         w.end();
     },
     "S8000 M04"},
    // Compensation is turned on in the XY plane, whatever plane an arc left.
    {"compensation after an arc in the XZ plane",
     [](PathWriter& w) {
         w.start();
         w.rapid(0, 10, 5);
         w.cut(0, 10, -2, 200);
         w.arc({10, 10, -2}, {5, 10, -2}, {0, 1, 0}, 1, 300);
         w.cutcom(1, 1);
         w.cutcom(0);
         w.cut(20, 10, -2, 300);
         w.rapid(20, 10, 5);
         w.end();
     },
     "G17 G41 D1"},
    // What the post cannot write fails it.
    {"helix whose pitch its ends do not allow",
     [](PathWriter& w) {
         w.start();
         w.rapid(35, 30, 1);
         w.helix({35, 30, -2}, {30, 30, -2}, {0, 0, 1}, 1, 2, 400);  // 1.5 turns, ends that meet
         w.end();
     },
     "which its ends do not allow", true},
    {"arc right after compensation is turned off",
     [](PathWriter& w) {
         w.left_edge();
         w.cutcom(0);
         w.arc({10, 40, -5}, {10, 30, -5}, {0, 0, 1}, 2, 500);
         w.end();
     },
     "motion 4: an arc right after cutter compensation is turned off", true},
    {"arc outside the XY plane under compensation",
     [](PathWriter& w) {
         w.start();
         w.rapid(-20, -20, -5);
         w.cutcom(2);
         w.cut(0, -10, -5, 500);
         w.arc({10, -10, -5}, {5, -10, -5}, {0, 1, 0}, 1, 500);
         w.end();
     },
     "an arc in the plane of G18 while cutter compensation is on", true},
    // Compensation turned on and the tool changed before the path's own
    // lead-in: its next motion is that lead-in, which must be straight.
    {"arc as the lead-in of compensation restored after a tool change",
     [](PathWriter& w) {
         w.start();
         w.rapid(-20, -20, -5);
         w.cutcom(1, 1);
         w.tool(2, 2);
         w.arc({-20, 0, -5}, {-20, -10, -5}, {0, 0, 1}, 2, 500);
         w.end();
     },
     "motion 2: an arc as the lead-in of cutter compensation", true},
    // The post's own lead-in runs at the height of the change: never where
    // the path was cutting.
    {"tool changed under compensation where the path cut last",
     [](PathWriter& w) {
         w.left_edge();
         w.tool(2, 2);
         w.arc({10, 40, -5}, {10, 30, -5}, {0, 0, 1}, 2, 500);
         w.end();
     },
     "motion 4: compensation restored after a tool change where the path cut last", true},
    {"compensation restored for a tool the path gives no diameter",
     [](PathWriter& w) {
         w.left_edge();
         w.rapid(0, 30, 50);
         w.tool(2, 2, 0);
         w.rapid(0, 30, -5);
         w.end();
     },
     "motion 5: compensation restored after the change to tool 2, whose diameter the path does not give", true},
    {"helix with a pitch below 0",
     [](PathWriter& w) {
         w.start();
         w.rapid(55, 50, 0);
         w.helix({55, 50, -6}, {50, 50, -6}, {0, 0, 1}, 1, -2, 400);
         w.end();
     },
     "motion 2: a helix pitch of -2.0 cannot be written (a pitch is above 0)", true},
    {"cut with no feed set",
     [](PathWriter& w) {
         w.start();
         w.rapid(20, 20, 5);
         w.go(20, 20, -8, 0, 2);
         w.end();
     },
     "has no feed rate", true},
    {"arc about an oblique axis",
     [](PathWriter& w) {
         w.start();
         w.cut(0, 10, 0, 100);
         w.arc({10, 0, 0}, {0, 0, 0}, {0, 1, 1}, 1, 100);
         w.end();
     },
     "lies in no plane", true},
    {"arc with no motion before it",
     [](PathWriter& w) {
         w.start();
         w.arc({30, 20, 5}, {25, 20, 5}, {0, 0, 1}, 1, 300);
         w.end();
     },
     "has no start", true},
    {"through coolant",
     [](PathWriter& w) {
         w.start();
         EXPECT_EQ(0, ZY_PATH_create_coolant_on(w.p, 3, nullptr));
         w.end();
     },
     "through the tool", true},
    {"spindle reverse with the spindle stopped",
     [](PathWriter& w) {
         EXPECT_EQ(0, ZY_PATH_init_tool_path(w.p));
         EXPECT_EQ(0, ZY_PATH_create_spindle_reverse(w.p, nullptr));
         w.end();
     },
     "spindle stopped", true},
    {"tilted tool axis",
     [](PathWriter& w) {
         w.start();
         ZY_PATH_linear_motion_t m{};
         m.tool_axis[0] = 1;
         m.motion_type = 1;
         EXPECT_EQ(0, ZY_PATH_create_linear_motion(w.p, &m));
         w.end();
     },
     "multi-axis", true},
    {"event the post has no line for",
     [](PathWriter& w) {
         w.start();
         ZY_PATH_rotate_t r{};
         r.angle = 90;
         r.angle_given = 1;
         EXPECT_EQ(0, ZY_PATH_create_rotate(w.p, &r, nullptr));
         w.end();
     },
     "no procedure MOM_rotate", true},
};

class PostGcodeTest : public CamTest {
protected:
    void SetUp() override {
        CamTest::SetUp();
        HOST_TEST_setenv("ZYHOST_POST_LIBRARY_DIRS", ZY_EXAMPLES_CAM_DIR);
        tools_ = files_.write("tools.tbl", tool_table());
    }

    // Posts the path of `op` with the shipped post; the program, or the
    // failure's code and message.
    int post(tag_t op, std::string* program, std::string* error) {
        std::string out = files_.file("out.ngc");
        std::remove(out.c_str());
        int rc = MOM_POST_run(op, (std::string(ZY_POST_DEF_DIR) + "/demo_post.tcl").c_str(), out.c_str(), error);
        *program = zytest::TempDir::read(out);
        return rc;
    }

    // Runs the program after a preamble that leaves the control in the
    // other units, incremental, in another plane, at inverse-time feed and
    // with tool 3's length offset; the judge's differences, the
    // interpreter's messages first (its moves in `moves` when given).
    std::vector<std::string> judge(tag_t op, const std::string& program, bool inch,
                                   std::vector<Judge::Move>* moves = nullptr) {
        std::string text = program;
        size_t first = text.find('\n');
        text.insert(first + 1, std::string(inch ? "G21" : "G20") + " G91 G19 G93\nT3 M06\nG43 H3\n");
        std::string file = files_.write("run.ngc", text), canon = files_.file("run.canon");
        EXPECT_TRUE(run_rs274(rs274_, file, tools_, canon));
        std::vector<Canon> calls;
        std::vector<std::string> notes;
        parse_canon(zytest::TempDir::read(canon) + "\n" + zytest::TempDir::read(canon + ".err"), &calls, &notes);
        for (std::string& m : notes) m = "interpreter: " + m;
        Judge j(CAM_OPER_ask_path(op), inch);
        for (const std::string& d : j.compare(calls)) notes.push_back(d);
        if (moves) *moves = j.moves();
        return notes;
    }

    zytest::TempDir files_{"zy_gcode"};
    std::string tools_, rs274_ = find_rs274();
};

}  // namespace

TEST_F(PostGcodeTest, PathsRunInTheInterpreterAsTheyAre) {
    if (rs274_.empty()) GTEST_SKIP() << "no rs274 (Debian's linuxcnc-uspace) on the PATH";
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.name);
        tag_t part = part_;
        if (r.inch) {
            ASSERT_EQ(0, ZY_PART_new(path(std::string("inch.prt")).c_str(), ZY_PART_ENGLISH, &part));
            SETUP_create(part, TRX::SETUP::machining);
        }
        tag_t op = CAM_OPER_create(part, r.inch ? "INCH" : "MM", "");
        PathWriter w{reinterpret_cast<ZY_PATH_id_t>(CAM_OPER_ask_path(op))};
        r.write(w);
        std::string program, error;
        int rc = post(op, &program, &error);
        if (r.fails) {
            EXPECT_EQ(CAM_ERR_post_failed, rc);
            EXPECT_NE(std::string::npos, error.find(r.line)) << error;
            EXPECT_EQ("", program);
            continue;
        }
        ASSERT_EQ(0, rc) << error;
        EXPECT_NE(std::string::npos, program.find(std::string(" ") + r.line + "\n")) << program;
        for (const std::string& d : judge(op, program, r.inch)) ADD_FAILURE() << d << "\n" << program;
    }
}

// The demo's own operation (examples/cam/udop_contour.c): a helical entry
// of two turns, a rectangle with corner arcs.
TEST_F(PostGcodeTest, DemoOperationRunsAsItsPath) {
    if (rs274_.empty()) GTEST_SKIP() << "no rs274 (Debian's linuxcnc-uspace) on the PATH";
    std::string library = std::string(ZY_EXAMPLES_CAM_DIR) + "/libzy_udop_contour.so";
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(nullptr, handle) << dlerror();
    auto routine = reinterpret_cast<int (*)(ZY_PATH_id_t)>(dlsym(handle, "zy_udop_contour"));
    ASSERT_NE(nullptr, routine);
    tag_t op = CAM_OPER_create(part_, "CONTOUR", "zy_udop_contour");
    ASSERT_EQ(0, routine(reinterpret_cast<ZY_PATH_id_t>(CAM_OPER_ask_path(op))));
    std::string program, error;
    ASSERT_EQ(0, post(op, &program, &error)) << error;
    EXPECT_NE(std::string::npos, program.find("S8000 M03 (RANGE HIGH)")) << program;
    EXPECT_NE(std::string::npos, program.find(" G03 X5.000 Y0.000 Z-2.000 I0.000 J2.000 P2 F150\n")) << program;
    EXPECT_NE(std::string::npos, program.find("(SIZE 40 X 30, AREA 1200.0, within the stock)")) << program;
    for (const std::string& d : judge(op, program, false)) ADD_FAILURE() << d << "\n" << program;
    dlclose(handle);
}

// Compensation left on through a tool change: the control cannot change
// tools under it, so the program turns it off before the change and on
// again (with the new tool's register) with a lead-in of its own at the
// height of the change, longer than the new tool's radius, that puts the
// tool where the path's compensated motion begins.  The block [0, 40] x
// [0, 30] (top Z 0) is contoured with compensation left, the tool changed
// above its corner (40, 30), and the path goes on; along every move of the
// interpreter from the change until compensation is off the new tool (a
// cylinder of its table radius on its tip) stays out of the block, the
// spindle turns and compensation is on at the first cut, with block delete
// off and on, and the bottom edge is cut at the new tool's radius.
TEST_F(PostGcodeTest, CompensationIsRestoredAfterAToolChange) {
    if (rs274_.empty()) GTEST_SKIP() << "no rs274 (Debian's linuxcnc-uspace) on the PATH";
    enum After { kPlunge, kAlongTheEdge, kArc };
    struct Case {
        const char* name;
        int from, to;  // tools 1 (10 mm) and 3 (8 mm)
        bool optional;  // a positioning move after the change marked optional
        After after;
        double lead_in[2];  // where the lead-in begins (mm, at the height of the change)
        bool inch = false;
    };
    const Case cases[] = {
        {"to a larger tool, then down at the corner", 3, 1, false, kPlunge, {30, 30}},
        {"to a smaller tool, then down at the corner", 1, 3, false, kPlunge, {32, 30}},
        {"an optional move after the change", 1, 3, true, kPlunge, {32, 30}},
        {"along the edge at the height of the change", 3, 1, false, kAlongTheEdge, {40, 40}},
        {"an arc at the height of the change", 1, 3, false, kArc, {32, 30}},
        {"to a larger tool in an inch part", 3, 1, false, kPlunge, {30, 30}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        tag_t part = part_;
        if (k.inch) {
            ASSERT_EQ(0, ZY_PART_new(path(std::string("cutcom_inch.prt")).c_str(), ZY_PART_ENGLISH, &part));
            SETUP_create(part, TRX::SETUP::machining);
        }
        tag_t op = CAM_OPER_create(part, "CUTCOM", "");
        PathWriter w{reinterpret_cast<ZY_PATH_id_t>(CAM_OPER_ask_path(op)), k.inch ? 1 / 25.4 : 1.0};
        EXPECT_EQ(0, ZY_PATH_init_tool_path(w.p));
        w.tool(k.from, k.from);
        w.spindle(8000, 0);
        w.rapid(-20, -20, 5);
        w.rapid(-20, -20, -5);
        w.cutcom(1, k.from);
        w.cut(0, -10, -5, 500);
        w.cut(0, 30, -5, 500);
        w.cut(40, 30, -5, 500);
        w.rapid(40, 30, 50);
        w.tool(k.to, k.to);
        if (k.optional) {
            EXPECT_EQ(0, ZY_PATH_create_op_skip(w.p, 1, nullptr));
            w.rapid(40, 30, 20);
            EXPECT_EQ(0, ZY_PATH_create_op_skip(w.p, 0, nullptr));
        }
        if (k.after == kPlunge) {
            w.rapid(40, 30, -5);
            w.cut(40, 0, -5, 500);
        } else if (k.after == kAlongTheEdge) {
            w.rapid(40, 0, 50);
            w.rapid(40, 0, -5);
        } else {
            w.arc({40, 0, 50}, {40, 15, 50}, {0, 0, 1}, 2, 500);
            w.rapid(40, 0, -5);
        }
        w.cut(0, 0, -5, 500);
        w.cutcom(0);
        w.cut(-20, 0, -5, 500);
        w.rapid(-20, 0, 50);
        w.end();
        std::string program, error;
        ASSERT_EQ(0, post(op, &program, &error)) << error;
        // G40, the change, the length offset, the spindle, then the lead-in
        // with compensation on between its two moves; nothing of it optional.
        std::string t = std::to_string(k.to);
        auto lead_in = [&](double x, double y) {
            char line[96];
            std::snprintf(line, sizeof line, "G00 X%.*f Y%.*f Z%.*f (LEAD-IN)", k.inch ? 4 : 3, x * w.scale,
                          k.inch ? 4 : 3, y * w.scale, k.inch ? 4 : 3, 50 * w.scale);
            return std::string(line);
        };
        size_t at = program.find(" G40\n");
        for (const std::string& line : std::vector<std::string>{
                 " T" + t + " M06", " G43 H" + t + "\n", "\nN0150 S8000 M03\n", "\nN0160 " + lead_in(k.lead_in[0], k.lead_in[1]) + "\n",
                 "\nN0170 G41 D" + t + "\n", "\nN0180 " + lead_in(40, 30) + "\n"}) {
            at = at == std::string::npos ? at : program.find(line, at);
            EXPECT_NE(std::string::npos, at) << line << "\n" << program;
        }
        // The only optional line is the path's own.
        size_t slash = program.find("\n/");
        EXPECT_EQ(k.optional ? program.find("\n/N0190 G00 X40.000 Y30.000 Z20.000\n") : std::string::npos, slash)
            << program;
        EXPECT_EQ(std::string::npos, program.find("\n/", slash == std::string::npos ? slash : slash + 1)) << program;
        double r = kToolDiameter.at(k.to) / 2;
        for (bool block_delete : {false, true}) {
            SCOPED_TRACE(block_delete ? "block delete on" : "block delete off");
            std::string file = files_.write("cutcom.ngc", program), canon = files_.file("cutcom.canon");
            ASSERT_TRUE(run_rs274(rs274_, file, tools_, canon, block_delete));
            std::vector<Canon> calls;
            std::vector<std::string> messages;
            parse_canon(zytest::TempDir::read(canon) + "\n" + zytest::TempDir::read(canon + ".err"), &calls, &messages);
            for (const std::string& m : messages) ADD_FAILURE() << "interpreter: " << m << "\n" << program;
            Stock s = through_the_block(calls, k.to, r, k.inch ? 25.4 : 1.0);
            EXPECT_LE(s.depth, 1e-3) << "the tool cuts " << s.depth << " mm into the block at " << s.where << "\n" << program;
            EXPECT_TRUE(s.first_cut_spindle && s.first_cut_comp) << "spindle and compensation at the first cut\n" << program;
            EXPECT_TRUE(s.bottom_edge) << "no cut along the bottom edge at the tool's radius\n" << program;
        }
    }
}

// The machine simulation against the interpreter for an inch part with a
// helix: its axes move as the interpreter's points (converted to the
// machine's millimetres), and each motion takes the interpreter's length
// (a helix with all its turns) at its feed, rapids at the machine's rate.
TEST_F(PostGcodeTest, SimulationMovesAsTheInterpreterInAnInchPart) {
    if (rs274_.empty()) GTEST_SKIP() << "no rs274 (Debian's linuxcnc-uspace) on the PATH";
    HOST_TEST_setenv("ZYHOST_MACHINE_DIRS", zytest::beside_program(ZY_MACHINE_DIR));
    tag_t part = 0;
    ASSERT_EQ(0, ZY_PART_new(path(std::string("inch_sim.prt")).c_str(), ZY_PART_ENGLISH, &part));
    SETUP_create(part, TRX::SETUP::machining);
    tag_t op = CAM_OPER_create(part, "POCKET", "");
    PathWriter w{reinterpret_cast<ZY_PATH_id_t>(CAM_OPER_ask_path(op))};
    w.start();
    w.rapid(2, 1, 0.1);
    w.helix({2, 1, -0.2}, {1.5, 1, -0.2}, {0, 0, 1}, 1, 0.1, 20);  // three turns, 20 in/min
    w.go(6, 1, -0.2, 254, 2, 0);                                    // 254 mm/min
    w.arc({6, 3, -0.2}, {6, 2, -0.2}, {0, 0, 1}, 1, 127, 2);        // 127 mm/min
    w.go(2, 3, -0.2, 10, 2, 1);                                     // 10 in/min
    w.rapid(2, 3, 2);
    w.end();
    std::string program, error;
    ASSERT_EQ(0, post(op, &program, &error)) << error;
    EXPECT_NE(std::string::npos, program.find(" P3 ")) << program;
    std::vector<Judge::Move> moves;
    for (const std::string& d : judge(op, program, true, &moves)) ADD_FAILURE() << d << "\n" << program;

    MOM_SIM_run_s run;
    run.machine = SIM_MACHINE_load(part, "mill3.xml");
    ASSERT_EQ(0, MOM_POST_run(op, nullptr, nullptr, &error, &run)) << error;
    ASSERT_EQ(moves.size(), run.rows.size());
    double rapid = 12000;  // mill3.xml's rate, mm/min
    for (size_t i = 0; i < moves.size(); ++i) {
        const Judge::Move& g = moves[i];
        SCOPED_TRACE(g.n + " " + g.kind);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR((g.end[k] - moves[0].end[k]) * 25.4, run.rows[i].axes[k] - run.rows[0].axes[k], 0.003) << k;
        if (i == 0) continue;  // from wherever the machine stood
        double length = 0;
        if (g.kind == "ARC_FEED") {
            int a, b;
            plane_axes(g.normal, &a, &b);
            double radius = std::hypot(g.start[a] - g.centre[a], g.start[b] - g.centre[b]);
            double turn = angle_between(g.start[a] - g.centre[a], g.start[b] - g.centre[b], g.end[a] - g.centre[a],
                                        g.end[b] - g.centre[b]);
            if (g.rotation < 0) turn = -turn;
            if (turn <= 1e-9) turn += 2 * kPi;
            turn += (std::abs(g.rotation) - 1) * 2 * kPi;
            length = std::hypot(radius * turn, g.end[g.normal] - g.start[g.normal]);
        } else {
            length = std::hypot(g.end[0] - g.start[0], std::hypot(g.end[1] - g.start[1], g.end[2] - g.start[2]));
        }
        double seconds = g.kind == "STRAIGHT_TRAVERSE" ? length * 25.4 / rapid * 60 : length / g.feed * 60;
        EXPECT_NEAR(seconds, run.rows[i].time, 1e-3 * seconds + 1e-6);
    }
}

}  // namespace zyt_post_gcode_test
