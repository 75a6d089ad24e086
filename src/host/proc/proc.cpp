// The process and command-line services (proc.h).
#include "host/proc/proc.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/fs/fm.h"
#include "host/reset.h"
#include "host/rtenv/rtenv.h"
#include "host/session/session.h"
#include "host/session/session_info.h"
#include "host/sm/sm.h"

extern char** environ;

namespace {

struct Child {
    bool done = false;
    int value = 0;
    // Ended, but its status went elsewhere: the program ignores SIGCHLD (the
    // system then reaps the child itself) or waited for the child itself.
    bool lost = false;
    uint64_t ended = 0;  // the order in which the children ended
};

// Ended children whose exit values are kept for a later question; beyond
// them the one that ended first is forgotten.
constexpr size_t kEndedKept = 1024;

struct ProcState {
    std::vector<std::string> arguments;  // of the next spawn
    std::map<int, Child> children;
    uint64_t ended = 0;
    size_t ended_kept = kEndedKept;
    std::vector<std::string> command_line;
    bool pdm_connection = false;
};

ProcState& proc_state() {
    static auto& s = *new ProcState;
    return s;
}

// Children forgotten by a reset while they still ran: reaped when they end,
// so that none is left a zombie.
std::vector<int>& orphans() {
    static auto& o = *new std::vector<int>;
    return o;
}

void reap_orphans() {
    auto& o = orphans();
    for (size_t i = 0; i < o.size();) {
        int st;
        pid_t r = ::waitpid(o[i], &st, WNOHANG);
        if (r == o[i] || (r < 0 && errno == ECHILD)) {
            o[i] = o.back();
            o.pop_back();
        } else {
            ++i;
        }
    }
}

int exit_value(int st) {
    if (WIFEXITED(st)) return WEXITSTATUS(st);
    if (WIFSIGNALED(st)) return 128 + WTERMSIG(st);
    return 0;
}

void mark_ended(Child& c, int st) {
    c.done = true;
    c.value = exit_value(st);
    c.ended = ++proc_state().ended;
}

// An ended child whose exit status this host cannot have.
void mark_lost(Child& c) {
    c.done = true;
    c.lost = true;
    c.value = -1;
    c.ended = ++proc_state().ended;
}

// Reaps every child of the host that has ended, keeping its exit value, so
// that none stays a zombie past the next spawn or question; a child whose
// status went elsewhere (the program ignores SIGCHLD or waited for it
// itself) is kept as ended with its status lost.  Forgets the ended
// children beyond the kept number, those that ended first.
void sweep() {
    reap_orphans();
    auto& children = proc_state().children;
    size_t ended = 0;
    for (auto it = children.begin(); it != children.end();) {
        Child& c = it->second;
        if (!c.done) {
            int st = 0;
            pid_t r = ::waitpid(it->first, &st, WNOHANG);
            if (r == it->first) {
                mark_ended(c, st);
            } else if (r < 0 && errno == ECHILD) {
                mark_lost(c);
            }
        }
        if (c.done) ++ended;
        ++it;
    }
    for (; ended > proc_state().ended_kept; --ended) {
        auto first = children.end();
        for (auto it = children.begin(); it != children.end(); ++it)
            if (it->second.done && (first == children.end() || it->second.ended < first->second.ended)) first = it;
        children.erase(first);
    }
}

bool executable_file(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

void proc_reset() {
    for (auto& [pid, child] : proc_state().children)
        if (!child.done) orphans().push_back(pid);
    proc_state() = ProcState{};
    reap_orphans();
}

const HOST_reset_registration proc_registration{{"processes", HOST_RESET_service, nullptr, proc_reset}};

}  // namespace

void fm2310(int* status) {
    HOST__check_fault("fm2310");
    proc_state().arguments.clear();
    if (status) *status = 0;
}

int CFI_add_argument(const char* argument) {
    HOST__check_fault("CFI_add_argument");
    if (!argument) return ERROR_bad_argument_code;
    proc_state().arguments.emplace_back(argument);
    return 0;
}

int CFI_spawn_format_program_name(const char* program, int format, bool quote, char** name) {
    HOST__check_fault("CFI_spawn_format_program_name");
    *name = nullptr;
    if (format != 3 || quote) return FM_unsupported;
    if (!program || !*program || std::strlen(program) >= 4096) return FM_no_program;
    std::string p = program;
    if (p.find('/') != std::string::npos) {
        if (!executable_file(p)) return FM_no_program;
        *name = SM_string_copy(program);
        return 0;
    }
    const char* path = ENV_translate_variable("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t colon = dirs.find(':', start);
        std::string dir = dirs.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        if (dir.empty()) dir = ".";
        std::string candidate = dir + "/" + p;
        if (executable_file(candidate)) {
            *name = SM_string_copy(candidate.c_str());
            return 0;
        }
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    return FM_no_program;
}

void CFI_spawn_initialize_options(CFI_spawn_options_s* options) {
    if (options) std::memset(options, 0, sizeof *options);
}

namespace {

// While the host waits for a child it started, nothing of the program's
// may take that child's status first.  Blocking SIGCHLD in this thread is
// not enough where the program has other threads (the signal goes to one
// that does not block it), so the disposition itself stands in: the
// default (children stay waitable) in place of SIG_IGN, SA_NOCLDWAIT or a
// handler.  The program's disposition and signal mask come back
// afterwards, and the children that ended meanwhile are reaped as the
// program asked: where it ignores SIGCHLD, reaped here as the system would
// have; where it has a handler, SIGCHLD is raised again so the handler
// runs for them.
class ProcChildWait {
public:
    ProcChildWait() {
        sigset_t chld;
        sigemptyset(&chld);
        sigaddset(&chld, SIGCHLD);
        ::pthread_sigmask(SIG_BLOCK, &chld, &mask_);
        ::sigaction(SIGCHLD, nullptr, &action_);
        auto_reaped_ = action_.sa_handler == SIG_IGN || (action_.sa_flags & SA_NOCLDWAIT) != 0;
        handled_ = (action_.sa_flags & SA_SIGINFO) != 0 ||
                   (action_.sa_handler != SIG_DFL && action_.sa_handler != SIG_IGN);
        if (auto_reaped_ || handled_) {
            struct sigaction stand_in = {};
            stand_in.sa_handler = SIG_DFL;
            sigemptyset(&stand_in.sa_mask);
            ::sigaction(SIGCHLD, &stand_in, nullptr);
        }
    }
    ~ProcChildWait() {
        if (auto_reaped_ || handled_) ::sigaction(SIGCHLD, &action_, nullptr);
        if (auto_reaped_) {
            // Children that ended while the disposition stood in: reaped,
            // as the system would have; the host's own keep their status.
            int st = 0;
            pid_t r;
            while ((r = ::waitpid(-1, &st, WNOHANG)) > 0) {
                auto it = proc_state().children.find(static_cast<int>(r));
                if (it != proc_state().children.end() && !it->second.done) mark_ended(it->second, st);
            }
        } else if (handled_) {
            // A child that ended meanwhile raised no signal the handler saw.
            siginfo_t info = {};
            if (::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid != 0)
                ::raise(SIGCHLD);
        }
        ::pthread_sigmask(SIG_SETMASK, &mask_, nullptr);
    }
    // The program's signal mask, for the child.
    const sigset_t& mask() const { return mask_; }

private:
    sigset_t mask_;
    struct sigaction action_;
    bool auto_reaped_ = false;
    bool handled_ = false;
};

int spawn(const char* name, const CFI_spawn_options_s* options, const char* directory, int* child, int* detail) {
    sweep();
    if (detail) *detail = 0;
    if (!name || !options || !child) return ERROR_bad_argument_code;
    std::vector<std::string> args = std::move(proc_state().arguments);
    proc_state().arguments.clear();
    std::vector<char*> argv;
    std::string argv0 = name;
    argv.push_back(argv0.data());
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::unique_ptr<ProcChildWait> waiting;
    if (options->bytes[1]) waiting = std::make_unique<ProcChildWait>();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (options->bytes[3]) posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // Nothing of the host's beyond its standard streams.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    if (directory) posix_spawn_file_actions_addchdir_np(&actions, directory);
    // The program starts with SIGCHLD at its default and the signal mask of
    // the program that started it, whatever the host does while it waits.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t chld;
    sigemptyset(&chld);
    sigaddset(&chld, SIGCHLD);
    posix_spawnattr_setsigdefault(&attributes, &chld);
    short flags = POSIX_SPAWN_SETSIGDEF;
    if (waiting) {
        posix_spawnattr_setsigmask(&attributes, &waiting->mask());
        flags |= POSIX_SPAWN_SETSIGMASK;
    }
    posix_spawnattr_setflags(&attributes, flags);
    pid_t pid = 0;
    int rc = ::posix_spawn(&pid, name, &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        if (detail) *detail = rc;
        return FM_no_program;
    }
    *child = static_cast<int>(pid);
    // A new record: an ended child of the same process id is gone.
    Child& c = proc_state().children[static_cast<int>(pid)] = Child{};
    if (waiting) {
        int st = 0;
        pid_t r;
        while ((r = ::waitpid(pid, &st, 0)) < 0 && errno == EINTR) {
        }
        if (r == pid) mark_ended(c, st);
        else mark_lost(c);
        if (detail) *detail = c.value;
    }
    return 0;
}

}  // namespace

int CFI_spawn(const char* name, const CFI_spawn_options_s* options, int* child, int* detail) {
    HOST__check_fault("CFI_spawn");
    return spawn(name, options, nullptr, child, detail);
}

int CFI_spawn_in_directory(const char* name, const CFI_spawn_options_s* options, const char* directory, int* child,
                           int* detail) {
    HOST__check_fault("CFI_spawn_in_directory");
    return spawn(name, options, directory, child, detail);
}

void PROC_TEST_set_ended_kept(size_t count) { proc_state().ended_kept = count; }

int CFI_ask_child_status(int child, bool* done, int* value) {
    HOST__check_fault("CFI_ask_child_status");
    if (done) *done = false;
    if (value) *value = 0;
    sweep();
    auto it = proc_state().children.find(child);
    if (child <= 0 || it == proc_state().children.end()) return FM_not_child;
    const Child& c = it->second;
    if (done) *done = c.done;
    if (value) *value = c.value;
    return c.lost ? FM_status_lost : 0;
}

void ARG_init_module(int count, const char* const* strings) {
    HOST__check_fault("ARG_init_module");
    auto& line = proc_state().command_line;
    line.clear();
    if (!strings) return;
    for (int i = 0; i < count; ++i) line.emplace_back(strings[i] ? strings[i] : "");
}

const char* ARG_get_switch(const char* name, int abbreviation, int* status) {
    HOST__check_fault("ARG_get_switch");
    int ignored;
    if (!status) status = &ignored;
    *status = 2;
    if (!name) return nullptr;
    size_t name_len = std::strlen(name);
    size_t least = static_cast<size_t>(abbreviation < 1 ? 1 : abbreviation);
    const auto& line = proc_state().command_line;
    for (size_t i = 1; i < line.size(); ++i) {
        const std::string& s = line[i];
        if (s.size() < 2 || s[0] != '-') continue;
        size_t eq = s.find('=');
        std::string word = s.substr(1, eq == std::string::npos ? std::string::npos : eq - 1);
        if (word.size() < least || word.size() > name_len) continue;
        if (strncasecmp(word.c_str(), name, word.size()) != 0) continue;
        if (eq == std::string::npos) {
            *status = 1;
            return nullptr;
        }
        *status = 0;
        return s.c_str() + eq + 1;
    }
    return nullptr;
}

const char* ARG_get_argument(int n) {
    HOST__check_fault("ARG_get_argument");
    const auto& line = proc_state().command_line;
    int seen = 0;
    for (size_t i = 1; i < line.size(); ++i) {
        if (line[i].size() >= 2 && line[i][0] == '-') continue;
        if (++seen == n) return line[i].c_str();
    }
    return nullptr;
}

void SYS_init_packages(int, const char* const*) { HOST_session().events.push_back("SYS_init_packages"); }
void SYS_init_basics(int, const char* const*) { HOST_session().events.push_back("SYS_init_basics"); }

void PDM_init_connection() {
    proc_state().pdm_connection = true;
    HOST_session().events.push_back("PDM_init_connection");
}
bool PDM_is_connection_initialised() { return proc_state().pdm_connection; }
void NEWFILE_read_templates() { HOST_session().events.push_back("NEWFILE_read_templates"); }

void nat004(C_LINE* line) {
    HOST__check_fault("nat004");
    if (!line) return;
    struct utsname u;
    std::string text = "zyhost";
    FSPEC release;
    const int revision = HOST_revision;
    udrel(&revision, &release);
    text += " " + std::string(release.text, static_cast<size_t>(release.count));
    if (::uname(&u) == 0) text += std::string(" ") + u.sysname + " " + u.release + " " + u.machine;
    line->length = static_cast<int32_t>(std::min<size_t>(text.size(), sizeof line->text));
    std::memcpy(line->text, text.data(), static_cast<size_t>(line->length));
}
