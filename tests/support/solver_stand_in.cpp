// A program standing for a solver in the solver-run tests: appends a line
// "run" and then each of its arguments after the first two ("arg:<text>")
// to the file its first argument names, and ends with the exit status its
// second argument gives.
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    if (argc < 3) return 3;
    FILE* f = fopen(argv[1], "a");
    if (!f) return 4;
    fprintf(f, "run\n");
    for (int i = 3; i < argc; ++i) fprintf(f, "arg:%s\n", argv[i]);
    fclose(f);
    return atoi(argv[2]);
}
