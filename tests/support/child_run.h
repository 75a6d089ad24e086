// Test support: one piece of work in a child process, for inputs that would
// hang or exhaust the test program if the code under test went wrong.  The
// child ends by SIGALRM after `seconds`, and its address space is limited to
// `address_bytes` (0: no limit; none under AddressSanitizer, whose shadow
// memory needs far more).  The result is what the work returns (0 to 255),
// or -the signal that ended the child.
#pragma once
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace child_run {

// Whether the program runs under AddressSanitizer.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitized = true;
#else
constexpr bool kAddressSanitized = false;
#endif
#else
constexpr bool kAddressSanitized = false;
#endif
constexpr bool kAddressLimitWorks = !kAddressSanitized;

inline int run(unsigned seconds, unsigned long long address_bytes, const std::function<int()>& work) {
    const pid_t pid = ::fork();
    if (pid < 0) return -256;
    if (pid == 0) {
        if (address_bytes && kAddressLimitWorks) {
            struct rlimit limit = {address_bytes, address_bytes};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        ::signal(SIGALRM, SIG_DFL);
        ::alarm(seconds);
        ::_exit(work() & 0xff);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
    }
    if (WIFSIGNALED(status)) return -WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -256;
}

}  // namespace child_run
