// Motion functions: the function language and its check, the function
// objects' lookup by name, and derived-function texts.
//
// The language.  A function's lines are one formula (joined by line breaks)
// in the expression service's grammar (host/exp/parser.h), with functions
// of its own.  Names: `time`
// (seconds), `pi`; the functions sin, cos, tan, asin, acos, atan, atan2,
// sinh, cosh, tanh, sqrt, exp, log, log10, abs, min, max (radians); STEP(x,
// x0, h0, x1, h1) (a cubic step from h0 at x0 to h1 at x1), HAVSIN(x, x0,
// h0, x1, h1) (a haversine step), SHF(x, x0, a, w, phi, b) (the simple
// harmonic a * sin(w (x - x0) - phi) + b), ABS; and the marker measures
// DX, DY, DZ, DM (displacement), VX, VY, VZ, VM (velocity), ACCX, ACCY,
// ACCZ, ACCM (acceleration), AX, AY, AZ (angles), WX, WY, WZ, WM (angular
// velocity), each of one to three marker, link or joint names.  Name case
// counts.  An error names its line and column (both from 1).
//
// Derived functions.  The text of a measure of an object by two selectors:
//   first 1 displacement, 2 velocity, 3 acceleration, 4 angle, 5 angular
//   velocity; second 1 x, 2 y, 3 z, 4 magnitude (angles have no
//   magnitude).
// Option 0 gives "<MEASURE>(<object name>)", option 1 its magnitude
// "ABS(<MEASURE>(<object name>))"; at most 132 characters.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/exp/parser.h"
#include "host/motion/motion.h"
#include "host/part/part.h"

using namespace TRX::KMC;

namespace {

struct MotionFn {
    int min_args, max_args;
    bool measure;
};

const std::map<std::string, MotionFn>& motion_functions() {
    static const std::map<std::string, MotionFn> table = [] {
        std::map<std::string, MotionFn> t;
        for (const char* f : {"sin", "cos", "tan", "asin", "acos", "atan", "sinh", "cosh", "tanh", "sqrt", "exp",
                              "log", "log10", "abs"})
            t[f] = {1, 1, false};
        t["atan2"] = {2, 2, false};
        t["min"] = {2, 2, false};
        t["max"] = {2, 2, false};
        t["STEP"] = {5, 5, false};
        t["HAVSIN"] = {5, 5, false};
        t["SHF"] = {6, 6, false};
        t["ABS"] = {1, 1, false};
        for (const char* m : {"DX", "DY", "DZ", "DM", "VX", "VY", "VZ", "VM", "ACCX", "ACCY", "ACCZ", "ACCM", "AX",
                              "AY", "AZ", "WX", "WY", "WZ", "WM"})
            t[m] = {1, 3, true};
        return t;
    }();
    return table;
}

struct MotionFnError {
    int pos;
    std::string what;
};

void motion_check_node(const EXP::Node& n) {
    switch (n.kind) {
        case EXP::Node::Number: return;
        case EXP::Node::Name:
            if (n.name != "time" && n.name != "pi") throw MotionFnError{n.pos, "unknown name " + n.name};
            return;
        case EXP::Node::Call: {
            auto it = motion_functions().find(n.name);
            if (it == motion_functions().end()) throw MotionFnError{n.pos, "unknown function " + n.name};
            int count = static_cast<int>(n.args.size());
            if (count < it->second.min_args || count > it->second.max_args)
                throw MotionFnError{n.pos, "wrong number of arguments to " + n.name};
            for (const EXP::Node& a : n.args) {
                if (it->second.measure) {
                    if (a.kind != EXP::Node::Name) throw MotionFnError{a.pos, n.name + " takes object names"};
                } else {
                    motion_check_node(a);
                }
            }
            return;
        }
        default:
            for (const EXP::Node& a : n.args) motion_check_node(a);
    }
}

std::string motion_joined(const std::vector<std::string>& lines) {
    std::string s;
    for (size_t i = 0; i < lines.size(); ++i) s += (i ? "\n" : "") + lines[i];
    return s;
}

// "line L, column C" of a 1-based position in the joined text.
std::string motion_where(const std::vector<std::string>& lines, int pos) {
    size_t at = pos > 0 ? static_cast<size_t>(pos - 1) : 0;
    size_t line = 0;
    while (line + 1 < lines.size() && at > lines[line].size()) at -= lines[line].size() + 1, ++line;
    char buf[64];
    std::snprintf(buf, sizeof buf, "line %zu, column %zu", line + 1, at + 1);
    return buf;
}

}  // namespace

int KMC_check_function_syntax(const std::vector<std::string>& lines, std::string* message) {
    std::string text = motion_joined(lines);
    try {
        const EXP::CallArity calls = [](const std::string& name, int* min_args, int* max_args) {
            auto it = motion_functions().find(name);
            if (it == motion_functions().end()) return false;
            *min_args = it->second.min_args, *max_args = it->second.max_args;
            return true;
        };
        std::shared_ptr<const EXP::Formula> f = EXP::parse(text, &calls);
        motion_check_node(f->root);
        return 0;
    } catch (const MotionFnError& e) {
        if (message) *message = "Function syntax error at " + motion_where(lines, e.pos) + ": " + e.what;
    } catch (const TRX::Error::Exception& e) {
        const char* p = std::strstr(e.what(), "position ");
        int pos = p ? std::atoi(p + 9) : 1;
        const char* colon = std::strstr(e.what(), ": ");
        if (message) *message = "Function syntax error at " + motion_where(lines, pos) + (colon ? colon : "");
    }
    return KMC_ERR_function_syntax;
}

tag_t KMC_ask_function_tag_from_name(tag_t mech, const std::string& name) {
    for (tag_t t : KMC_mech_get_objects_of_type(mech, KMC_function_type))
        if (TAG_ask_pointer_of_tag(t)->Name() == name) return t;
    return 0;
}

std::string KMC_build_func_string_for_obj(tag_t object, int first, int second, int option) {
    static const char* const table[5][4] = {
        {"DX", "DY", "DZ", "DM"},       {"VX", "VY", "VZ", "VM"}, {"ACCX", "ACCY", "ACCZ", "ACCM"},
        {"AX", "AY", "AZ", nullptr},    {"WX", "WY", "WZ", "WM"},
    };
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!o || first < 1 || first > 5 || second < 1 || second > 4 || option < 0 || option > 1) return "";
    const char* m = table[first - 1][second - 1];
    if (!m) return "";
    std::string s = std::string(m) + "(" + o->Name() + ")";
    if (option == 1) s = "ABS(" + s + ")";
    if (s.size() > 132) s.resize(132);
    return s;
}
