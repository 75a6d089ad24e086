// A child program for the spawn tests: writes what it was given into the
// file named by its first argument (its other arguments one a line, the
// variable ZYTEST_SPAWN_VAR, and the descriptors it holds above standard
// error), then ends with exit code 7.
#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

int main(int argc, char** argv) {
    std::string fds;
    if (DIR* d = opendir("/proc/self/fd")) {
        while (struct dirent* e = readdir(d)) {
            int fd = atoi(e->d_name);
            if (e->d_name[0] == '.' || fd <= 2 || fd == dirfd(d)) continue;
            fds += std::string(e->d_name) + " ";
        }
        closedir(d);
    }
    if (argc < 2) return 3;
    FILE* f = fopen(argv[1], "w");
    if (!f) return 4;
    for (int i = 2; i < argc; ++i) fprintf(f, "arg:%s\n", argv[i]);
    const char* v = getenv("ZYTEST_SPAWN_VAR");
    fprintf(f, "var:%s\n", v ? v : "(unset)");
    fprintf(f, "fds:%s\n", fds.c_str());
    fclose(f);
    return 7;
}
