// Body operations run out of this process (see isolated.h).
#include "host/kernel/isolated.h"

#include <signal.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/kernel/child.h"
#include "host/kernel/engine.h"
#include "host/kernel/session.h"
#include "host/kernel/storage.h"

namespace KN {
namespace {

double isolated_limit = 120;
bool isolated_on = true;
bool isolated_own_body = false;
// True while the worker runs an operation: one it asks for in turn runs
// there too, not in a server of its own.
bool isolated_in_job = false;
std::string isolated_crash;

std::map<std::string, IsolatedOp>& isolated_ops() {
    static std::map<std::string, IsolatedOp> ops;
    return ops;
}

// The messages both ways: numbers and lengths as eight little-endian-agnostic
// bytes of this machine (both ends are this program), strings behind their
// length.
struct IsolatedWriter {
    std::string out;
    void u64(uint64_t v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); }
    void i64(int64_t v) { u64(static_cast<uint64_t>(v)); }
    void f64(double v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); }
    void str(const std::string& s) {
        u64(s.size());
        out.append(s);
    }
    void ints(const std::vector<int>& v) {
        u64(v.size());
        for (int i : v) i64(i);
    }
};

// Reads what IsolatedWriter wrote; any read past the end raises `code`.
struct IsolatedReader {
    const std::string& in;
    size_t at = 0;
    int code;
    void need(size_t n) {
        if (n > in.size() - at) ERROR_raise(__FILE__, __LINE__, code, "the worker's answer is cut short");
    }
    uint64_t u64() {
        need(8);
        uint64_t v;
        std::memcpy(&v, in.data() + at, 8);
        at += 8;
        return v;
    }
    int64_t i64() { return static_cast<int64_t>(u64()); }
    double f64() {
        need(8);
        double v;
        std::memcpy(&v, in.data() + at, 8);
        at += 8;
        return v;
    }
    // A count of items of at least `each` bytes, checked against what is left.
    size_t count(size_t each) {
        const uint64_t n = u64();
        if (n > (in.size() - at) / each) ERROR_raise(__FILE__, __LINE__, code, "a count past the answer's end");
        return static_cast<size_t>(n);
    }
    std::string str() {
        const size_t n = count(1);
        std::string s = in.substr(at, n);
        at += n;
        return s;
    }
    std::vector<int> ints() {
        std::vector<int> v(count(8));
        for (int& i : v) i = static_cast<int>(i64());
        return v;
    }
};

void isolated_put_fates(IsolatedWriter& w, const std::vector<Fate>& fates) {
    w.u64(fates.size());
    for (const Fate& f : fates) {
        w.ints(f.modified);
        w.ints(f.generated_faces);
        w.ints(f.generated_edges);
        w.u64((f.deleted ? 1u : 0u) | (f.same ? 2u : 0u));
    }
}

std::vector<Fate> isolated_get_fates(IsolatedReader& r) {
    std::vector<Fate> fates(r.count(32));
    for (Fate& f : fates) {
        f.modified = r.ints();
        f.generated_faces = r.ints();
        f.generated_edges = r.ints();
        const uint64_t flags = r.u64();
        f.deleted = flags & 1u;
        f.same = flags & 2u;
    }
    return fates;
}

// The result in the answer: the body, then each piece (-1 where it is the
// body itself, else its own bytes), the histories, labels and warnings.
void isolated_put_result(IsolatedWriter& w, const Result& r) {
    w.str(write_body(r.body));
    w.u64(r.bodies.size());
    for (const Body& b : r.bodies) {
        // A body of one piece is its own piece: sent once.
        if (engine_shape(b).IsEqual(engine_shape(r.body))) {
            w.i64(-1);
        } else {
            w.i64(0);
            w.str(write_body(b));
        }
    }
    w.u64(r.inputs.size());
    for (const History& h : r.inputs) {
        isolated_put_fates(w, h.faces);
        isolated_put_fates(w, h.edges);
        isolated_put_fates(w, h.vertices);
        w.u64(h.edge_faces.size());
        for (const std::vector<int>& e : h.edge_faces) w.ints(e);
    }
    w.u64(r.labels.size());
    for (const std::string& l : r.labels) w.str(l);
    w.ints(r.warnings);
}

Result isolated_get_result(IsolatedReader& r) {
    Result out;
    out.body = read_body(r.str());
    out.bodies.resize(r.count(8));
    for (Body& b : out.bodies) b = r.i64() < 0 ? out.body : read_body(r.str());
    out.inputs.resize(r.count(32));
    for (History& h : out.inputs) {
        h.faces = isolated_get_fates(r);
        h.edges = isolated_get_fates(r);
        h.vertices = isolated_get_fates(r);
        h.edge_faces.resize(r.count(8));
        for (std::vector<int>& e : h.edge_faces) e = r.ints();
    }
    out.labels.resize(r.count(8));
    for (std::string& l : out.labels) l = r.str();
    out.warnings = r.ints();
    return out;
}

// In the worker: the request is the operation's name, the body, the
// options, the numbers and the texts; the answer a code (0 done, else the host error's
// code) and the result or the error's text.
int isolated_job(const std::string& request, std::string* bytes) {
    // What this process journals is not journalled twice, and the body
    // came from this process's own writer.
    // The server runs this job itself: the settings come back after it.
    const JournalSink sink = journal_sink;
    const bool checks = stored_checks();
    set_journal_sink(nullptr);
    set_stored_checks(false);
    IsolatedWriter w;
    try {
        IsolatedReader r{request, 0, KN_ERR_failure};
        const std::string name = r.str();
        const auto it = isolated_ops().find(name);
        if (it == isolated_ops().end()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "no operation %s", name.c_str());
        const Body body = read_body(r.str());
        Options o;
        o.tolerance = r.f64();
        o.fuzzy = r.f64();
        o.empty_result = r.u64() != 0;
        std::vector<double> numbers(r.count(8));
        for (double& v : numbers) v = r.f64();
        std::vector<std::string> texts(r.count(8));
        for (std::string& t : texts) t = r.str();
        if (r.u64() != 0) ::raise(SIGKILL);  // a test's engine crash
        isolated_own_body = true;
        isolated_in_job = true;
        Result result;
        try {
            result = it->second(body, numbers, texts, o);
        } catch (...) {
            isolated_own_body = isolated_in_job = false;
            throw;
        }
        isolated_own_body = isolated_in_job = false;
        w.i64(0);
        isolated_put_result(w, result);
    } catch (const TRX::Error::Exception& e) {
        w.out.clear();
        w.i64(e.askCode());
        w.str(e.what());
    } catch (const std::bad_alloc&) {
        w.out.clear();
        w.i64(KN_ERR_failure);
        w.str("the operation needs more memory than the worker may take");
    } catch (...) {
        w.out.clear();
        w.i64(KN_ERR_failure);
        w.str("the operation stopped on an error of its own");
    }
    set_stored_checks(checks);
    set_journal_sink(sink);
    bytes->swap(w.out);
    return 0;
}

const char kIsolatedJob[] = "body operation";
[[maybe_unused]] const bool isolated_job_registered = register_server_job(kIsolatedJob, isolated_job);

}  // namespace

bool register_isolated_op(const char* name, IsolatedOp op) {
    isolated_ops()[name] = op;
    return true;
}

void set_isolated_time_limit(double seconds) { isolated_limit = seconds; }
double isolated_time_limit() { return isolated_limit; }
void set_isolation(bool on) { isolated_on = on; }
void set_isolated_crash(const char* name) { isolated_crash = name ? name : ""; }
bool isolated_body_is_own() { return isolated_own_body; }

Result run_isolated(const char* name, const Body& body, const std::vector<double>& numbers, const Options& options,
                    int fail_code, const std::vector<std::string>& texts) {
    const auto it = isolated_ops().find(name);
    if (it == isolated_ops().end()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "no operation %s", name);
    if (!isolated_on || isolated_in_job) {
        try {
            return it->second(body, numbers, texts, options);
        } catch (const TRX::Error::Exception& e) {
            if (e.askCode() != KN_ERR_failure || fail_code == KN_ERR_failure) throw;
            ERROR_raise(__FILE__, __LINE__, fail_code, "%s", e.what());
        }
    }
    IsolatedWriter w;
    w.str(name);
    w.str(write_body(body));
    w.f64(options.tolerance);
    w.f64(options.fuzzy);
    w.u64(options.empty_result ? 1 : 0);
    w.u64(numbers.size());
    for (double v : numbers) w.f64(v);
    w.u64(texts.size());
    for (const std::string& t : texts) w.str(t);
    w.u64(isolated_crash == name ? 1 : 0);
    int code = 0;
    std::string answer;
    ChildOutcome outcome = child_failed;
    try {
        outcome = run_in_worker(kIsolatedJob, w.out, isolated_limit, &code, &answer);
    } catch (const TRX::Error::Exception& e) {
        // No server could be started (no socket or process left).
        ERROR_raise(__FILE__, __LINE__, fail_code, "%s: %s", name, e.what());
    }
    switch (outcome) {
        case child_timed_out:
            ERROR_raise(__FILE__, __LINE__, fail_code, "%s: the engine did not finish within %g s", name,
                        isolated_limit);
        case child_failed:
            ERROR_raise(__FILE__, __LINE__, fail_code, "%s: the engine stopped without an answer", name);
        case child_ok:
            break;
    }
    if (code != 0) ERROR_raise(__FILE__, __LINE__, fail_code, "%s: the worker failed (%d)", name, code);
    IsolatedReader r{answer, 0, fail_code};
    const int64_t raised = r.i64();
    if (raised != 0) {
        // The kernel's general failure (an engine exception the operation
        // turned into a host error, a result it refused) is the
        // operation's own failure.
        const std::string text = r.str();
        ERROR_raise(__FILE__, __LINE__, raised == KN_ERR_failure ? fail_code : static_cast<int>(raised), "%s",
                    text.c_str());
    }
    try {
        return isolated_get_result(r);
    } catch (const TRX::Error::Exception& e) {
        // A result the checks of stored geometry refuse is no result.
        if (e.askCode() == fail_code) throw;
        ERROR_raise(__FILE__, __LINE__, fail_code, "%s: the result does not read back (%s)", name, e.what());
    }
}

}  // namespace KN
