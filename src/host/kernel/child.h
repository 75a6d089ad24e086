// Work done in a child process.  Some engine services (readers that trust
// their input, third-party meshers) can loop for ever or crash on a bad
// input: they run in a worker (fork, no exec) that hands its result back
// over a pipe, so this process is never at risk.  A worker that fails,
// crashes or runs past its time limit is an outcome, not a fault.
//
// Workers are not forked from this process but from the worker server, a
// child of this process forked at the first job and kept: after a fork
// every page this process writes again costs a fault (the fork left its
// pages copy-on-write), which on a large session outweighs the job.  The
// server knows the jobs registered when the library loaded; a job gets
// nothing of this process but its request (bytes), and takes paths whole,
// since the server keeps the working directory it had when it was forked.
// The server holds none of this process's descriptors (its socket, and
// standard streams on /dev/null), waits for its own workers whatever this
// program does with SIGCHLD, and ends with this process (the end of its
// socket, or its death signal), and each worker ends with the server (its
// death signal), so that a caller whose server was killed sees the job
// fail at once.  A server that went away is replaced at the next job; one
// that does not answer as it should is stopped.  The server belongs to the
// process that started it: a process forked from that one (a user
// program's own fork) forgets the server it inherited, without touching it,
// and starts its own at its first job, so two processes never share a
// server's answers.  The forks assume a single-threaded host.
#pragma once
#include <cstdint>
#include <string>

namespace KN {

enum ChildOutcome { child_ok = 0, child_failed = 1, child_timed_out = 2 };

// A job: fills `bytes` from `request` and returns a code (0 to 255).
using WorkerJob = int (*)(const std::string& request, std::string* bytes);
// Registers `job` under `name`, from a static initialiser; true.
bool register_worker_job(const char* name, WorkerJob job);
// Registers a job the server runs itself, without a fork per job (which on
// a loaded machine costs tens of milliseconds): for short jobs that leave
// nothing behind in the process.  A crash of such a job ends the server
// (the call fails, the server is replaced at the next job), and one that
// runs past its time limit is ended with the server.
bool register_server_job(const char* name, WorkerJob job);

// Runs the job of `name` on `request` in a worker whose standard output and
// error go nowhere; the worker sends the job's code and bytes and exits
// with the code.  child_ok with *code and *bytes when the whole message
// came and the exit status agrees; child_failed when the worker died or cut
// its message short (or no job has the name); child_timed_out (the worker
// killed) when no end came within `seconds`.
ChildOutcome run_in_worker(const char* name, const std::string& request, double seconds, int* code,
                           std::string* bytes);

// The memory the server and its workers may take beyond what this process
// had when the server started, in bytes (at load the smaller of 4 GiB and
// half the machine's memory; 0 none; none in a sanitized build, whose
// shadow memory would count).  A job that needs more fails as the engine
// would on a machine without it (the operation's code), or ends the server
// (child_failed).  Setting another limit stops the running server, so the
// next job's server has it.
void set_worker_memory_limit(uint64_t bytes);
uint64_t worker_memory_limit();

// The server's process id (0 while none runs) and its stop, for tests.
int worker_server_pid();
void stop_worker_server();

}  // namespace KN
