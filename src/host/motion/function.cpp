// Motion functions: the function language, its check and its evaluation,
// the function objects' lookup by name, and derived-function texts.
//
// The language.  A function's lines are one formula (joined by line breaks)
// in the expression service's grammar (host/exp/parser.h), with functions
// of its own.  Names: `time`
// (seconds), `pi`; the functions sin, cos, tan, asin, acos, atan, atan2,
// sinh, cosh, tanh, sqrt, exp, log (natural), log10, abs, min, max (angles
// in radians); STEP(x, x0, h0, x1, h1) (a cubic step from h0 at x0 to h1 at
// x1), HAVSIN(x, x0, h0, x1, h1) (a haversine step), SHF(x, x0, a, w, phi,
// b) (the simple harmonic a * sin(w (x - x0) - phi) + b), ABS; and the
// marker measures DX, DY, DZ, DM (displacement), VX, VY, VZ, VM
// (velocity), ACCX, ACCY, ACCZ, ACCM (acceleration), AX, AY, AZ (angles),
// WX, WY, WZ, WM (angular velocity), each of one to three marker, link or
// joint names.  Name case counts.  An error names its line and column
// (both from 1).
//
// Evaluation.  A function is evaluated at a time with the mechanism where
// it stands (no solve moves it), so:
//   - an object's place is a marker's origin, a link's centre of mass, a
//     joint's first origin (part length units), and its axes the rows of a
//     marker's or joint's (first) orientation, a link's absolute axes;
//   - a displacement is of i's place from j's (the absolute origin when
//     there is no j) along the axes of k (absolute when there is no k):
//     DX(i, j, k) = (p_i - p_j) . X_k; DM(i, j) = |p_i - p_j|;
//   - AX, AY, AZ are the angles of i's axes in j's (absolute when there is
//     no j) as R = Rz(AZ) Ry(AY) Rx(AX), AY in [-pi/2, pi/2];
//   - velocities, accelerations and angular velocities are 0 (at rest);
//   - a third object of a magnitude or an angle changes nothing.
// STEP and HAVSIN need x0 < x1; an operation whose result is not a finite
// number (a division by zero, sqrt or log out of their domains, asin or
// acos beyond [-1, 1]), an unknown object or an object without a place is
// an evaluation error naming its line and column.
//
// Derived functions.  The text of a measure of an object by two selectors:
//   first 1 displacement, 2 velocity, 3 acceleration, 4 angle, 5 angular
//   velocity; second 1 x, 2 y, 3 z, 4 magnitude (angles have no
//   magnitude).
// Option 0 gives "<MEASURE>(<object name>)", option 1 its magnitude
// "ABS(<MEASURE>(<object name>))"; at most 132 characters.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

#include "host/csys/csys.h"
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

// The position and text of an error of the expression service ("... at
// position 4: what").
MotionFnError motion_error_of(const TRX::Error::Exception& e) {
    const char* p = std::strstr(e.what(), "position ");
    const char* colon = std::strstr(e.what(), ": ");
    return {p ? std::atoi(p + 9) : 1, colon ? colon + 2 : ""};
}

// "Function <kind> error at line L, column C: what".
std::string motion_message(const char* kind, const std::vector<std::string>& lines, const MotionFnError& e) {
    return std::string("Function ") + kind + " error at " + motion_where(lines, e.pos) + ": " + e.what;
}

// The formula of a function's lines, checked against the language; null
// with the syntax error's message (line and column) when it is not one.
std::shared_ptr<const EXP::Formula> motion_parse(const std::vector<std::string>& lines, std::string* message) {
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
        return f;
    } catch (const MotionFnError& e) {
        if (message) *message = motion_message("syntax", lines, e);
    } catch (const TRX::Error::Exception& e) {
        if (message) *message = motion_message("syntax", lines, motion_error_of(e));
    }
    return nullptr;
}

// --- Evaluation ---------------------------------------------------------------------------

using MotionAxes = std::array<std::array<double, 3>, 3>;  // rows X, Y, Z

// Where a marker, link or joint stands: its place (part units) and axes.
struct MotionPose {
    double at[3] = {0, 0, 0};
    MotionAxes axes = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
};

class MotionEval {
public:
    MotionEval(tag_t mech, double time) : mech_(mech), time_(time) {}

    // The value of the formula; raises MotionFnError or the service's
    // evaluation error.
    double value(const EXP::Formula& f) {
        const EXP::ValueOf names = [this](const std::string& name, int pos) {
            if (name == "pi") return M_PI;
            if (!std::isfinite(time_)) fail(pos, "the time is not a finite number");
            return time_;
        };
        const EXP::CallValue calls = [this](const EXP::Node& n, const EXP::EvalNode& eval) { return call(n, eval); };
        return EXP::evaluate(f, names, calls);
    }

private:
    [[noreturn]] static void fail(int pos, const std::string& what) { throw MotionFnError{pos, what}; }

    double call(const EXP::Node& n, const EXP::EvalNode& eval) {
        const std::string& f = n.name;
        if (motion_functions().at(f).measure) return measure(n);
        std::vector<double> a;
        for (const EXP::Node& arg : n.args) a.push_back(eval(arg));
        auto domain = [&](bool ok) {
            if (!ok) fail(n.pos, "argument out of the function's domain");
        };
        if (f == "sin") return std::sin(a[0]);
        if (f == "cos") return std::cos(a[0]);
        if (f == "tan") return std::tan(a[0]);
        if (f == "asin") return domain(a[0] >= -1.0 && a[0] <= 1.0), std::asin(a[0]);
        if (f == "acos") return domain(a[0] >= -1.0 && a[0] <= 1.0), std::acos(a[0]);
        if (f == "atan") return std::atan(a[0]);
        if (f == "atan2") return std::atan2(a[0], a[1]);
        if (f == "sinh") return std::sinh(a[0]);
        if (f == "cosh") return std::cosh(a[0]);
        if (f == "tanh") return std::tanh(a[0]);
        if (f == "sqrt") return domain(a[0] >= 0.0), std::sqrt(a[0]);
        if (f == "exp") return std::exp(a[0]);
        if (f == "log") return domain(a[0] > 0.0), std::log(a[0]);
        if (f == "log10") return domain(a[0] > 0.0), std::log10(a[0]);
        if (f == "abs" || f == "ABS") return std::fabs(a[0]);
        if (f == "min") return std::min(a[0], a[1]);
        if (f == "max") return std::max(a[0], a[1]);
        if (f == "SHF") return a[2] * std::sin(a[3] * (a[0] - a[1]) - a[4]) + a[5];
        // STEP and HAVSIN: h0 up to x0, h1 from x1, between them h0 + (h1 - h0) s(u) of u = (x - x0) / (x1 - x0).
        if (!(a[1] < a[3])) fail(n.pos, f + " needs x0 < x1");
        if (a[0] <= a[1]) return a[2];
        if (a[0] >= a[3]) return a[4];
        double u = (a[0] - a[1]) / (a[3] - a[1]);
        double s = f == "STEP" ? u * u * (3.0 - 2.0 * u) : (1.0 - std::cos(M_PI * u)) / 2.0;
        return a[2] + (a[4] - a[2]) * s;
    }

    MotionPose pose(const EXP::Node& arg) {
        tag_t found = 0;
        for (tag_t t : KMC_mech_get_objects_of_type(mech_, 0))
            if (!found && TAG_ask_pointer_of_tag(t)->Name() == arg.name) found = t;
        TRX::OM::Object* o = found ? TAG_ask_pointer_of_tag(found) : nullptr;
        tag_t point = 0, orientation = 0;
        if (Marker* m = OM_cast<Marker>(o)) point = m->origin, orientation = m->orientation;
        else if (Link* l = OM_cast<Link>(o)) point = l->centre;
        else if (Joint* j = OM_cast<Joint>(o)) point = j->origin[0], orientation = j->orientation[0];
        else fail(arg.pos, "no marker, link or joint " + arg.name);
        MotionPose p;
        if (!KMC_point_coords(point, p.at)) fail(arg.pos, arg.name + " has no place");
        if (orientation && TAG_ask_pointer_of_tag(orientation)) {
            double m[9];
            ES_ask_elements_of_matrix(orientation, m);
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c) p.axes[r][c] = m[3 * r + c];
        }
        return p;
    }

    double measure(const EXP::Node& n) {
        std::vector<MotionPose> poses;
        for (const EXP::Node& arg : n.args) poses.push_back(pose(arg));
        const MotionPose none;
        const MotionPose& i = poses[0];
        const MotionPose& j = poses.size() > 1 ? poses[1] : none;
        const MotionPose& k = poses.size() > 2 ? poses[2] : none;
        const std::string& f = n.name;
        const char last = f.back();
        if (f[0] == 'V' || f.compare(0, 3, "ACC") == 0 || f[0] == 'W') return 0.0;  // at rest
        if (f[0] == 'A') {
            // R(r, c) = (j's axis r) . (i's axis c): i's axes in j's.
            double R[3][3];
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c) R[r][c] = motion_dot(j.axes[r], i.axes[c]);
            if (last == 'X') return std::atan2(R[2][1], R[2][2]);
            if (last == 'Y') return std::asin(std::max(-1.0, std::min(1.0, -R[2][0])));
            return std::atan2(R[1][0], R[0][0]);
        }
        std::array<double, 3> d = {i.at[0] - j.at[0], i.at[1] - j.at[1], i.at[2] - j.at[2]};
        if (last == 'M') return std::sqrt(motion_dot(d, d));
        return motion_dot(d, k.axes[last - 'X']);
    }

    static double motion_dot(const std::array<double, 3>& a, const std::array<double, 3>& b) {
        return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    }

    tag_t mech_;
    double time_;
};

}  // namespace

int KMC_check_function_syntax(const std::vector<std::string>& lines, std::string* message) {
    return motion_parse(lines, message) ? 0 : KMC_ERR_function_syntax;
}

int KMC_evaluate_function_text(tag_t mech, const std::vector<std::string>& lines, double time, double* value,
                               std::string* message) {
    if (!value || !OM_cast<Mechanism>(mech ? TAG_ask_pointer_of_tag(mech) : nullptr)) {
        if (message) *message = "No mechanism or no place for the value";
        return KMC_ERR_null;
    }
    std::shared_ptr<const EXP::Formula> f = motion_parse(lines, message);
    if (!f) return KMC_ERR_function_syntax;
    try {
        *value = MotionEval(mech, time).value(*f);
        return 0;
    } catch (const MotionFnError& e) {
        if (message) *message = motion_message("evaluation", lines, e);
    } catch (const TRX::Error::Exception& e) {
        if (message) *message = motion_message("evaluation", lines, motion_error_of(e));
    }
    return KMC_ERR_function_evaluation;
}

int KMC_evaluate_function(tag_t function, double time, double* value, std::string* message) {
    Function* fn = OM_cast<Function>(function ? TAG_ask_pointer_of_tag(function) : nullptr);
    if (!fn) {
        if (message) *message = "Not a motion function";
        return KMC_ERR_null;
    }
    return KMC_evaluate_function_text(fn->mech, fn->lines, time, value, message);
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
