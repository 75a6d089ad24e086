// Test support: several programs at once.  `work(k)` runs in n child
// processes of this one (k = 0 .. n-1), released together once all have
// started; each child ends with what its work returns (0 for all went as
// expected, else a number of the test's choosing, at most 255).  The
// result is each child's exit code, -1 for one that did not end by itself.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <vector>

namespace at_once {

inline std::vector<int> run(int n, const std::function<int(int k)>& work) {
    int go[2];
    if (::pipe(go) != 0) return std::vector<int>(size_t(n), -1);
    std::vector<pid_t> children;
    for (int k = 0; k < n; ++k) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(go[1]);
            char c;
            while (::read(go[0], &c, 1) < 0) {
            }
            ::_exit(work(k) & 0xff);
        }
        children.push_back(pid);
    }
    ::close(go[0]);
    ::close(go[1]);  // the end of the pipe releases every child at once
    std::vector<int> codes;
    for (pid_t pid : children) {
        int status = 0;
        codes.push_back(pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
    return codes;
}

}  // namespace at_once
