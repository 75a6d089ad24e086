// Body operations run out of this process.  Some of the engine's modelling
// algorithms (the offset behind hollows and face offsets, the chamfer)
// crash with a signal or never end on valid input; a signal cannot be
// caught as an error, and it would take the user's program and its unsaved
// work with it.  Such an operation runs in a worker of the worker server
// (child.h): the input body travels in the kernel's binary form
// (write_body) with the operation's numbers, the worker reads it, runs the
// operation as it would run here, and sends back the result body in the
// same form with its history, labels and warnings (or the host error it
// raised, code and text).  This process reads the result back with the
// checks of stored geometry (read_body: valid shells, the right way out),
// so the history's indices, which follow the shapes' order, hold here as
// there.  A worker that crashes, runs past the time limit or sends back a
// body the checks refuse fails the call with the operation's own code, and
// the model is left as it was.
#pragma once
#include <string>
#include <vector>

#include "host/kernel/bodies.h"

namespace KN {

// An operation run in the worker: the body, its numbers (indices as exact
// doubles), its texts (names the result's labels are made of) and the
// options of the call.
using IsolatedOp = Result (*)(const Body& body, const std::vector<double>& numbers,
                              const std::vector<std::string>& texts, const Options& options);

// Registers `op` under `name`, from a static initialiser; true.
bool register_isolated_op(const char* name, IsolatedOp op);

// Runs the operation of `name` on `body`, `numbers` and `texts` in a
// worker (or here, while isolation is off) and gives its result.  A host
// error the operation raised comes back as it was raised (its code and
// text), the kernel's general failure (KN_ERR_failure) as `fail_code`; a
// worker that died, ran past the time limit, or whose answer does not read
// back raises `fail_code`.
Result run_isolated(const char* name, const Body& body, const std::vector<double>& numbers, const Options& options,
                    int fail_code, const std::vector<std::string>& texts = {});

// The time an isolated operation may take, in seconds (120 at load).
void set_isolated_time_limit(double seconds);
double isolated_time_limit();
// True while an operation runs in a worker on the body it read from the
// request: a body no other holder shares, which the operation may add
// representations to (never while isolation is off, where the body is the
// caller's).
bool isolated_body_is_own();
// For tests: the worker that runs the operation of `name` dies by a
// signal before it starts, as an engine crash would end it (null: none).
void set_isolated_crash(const char* name);
// Isolation on (at load) or off: off only for the benchmark's reference
// run, which times the same operation in this process.
void set_isolation(bool on);

}  // namespace KN
