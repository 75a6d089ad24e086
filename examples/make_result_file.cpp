// Makes the demo's result file: a cantilever of 21 nodes along x (length
// 200, tip load 100 N, E 206940, I 833.3) in one static case, with the
// nodal displacement along z from beam theory, w(x) = P x^2 (3L - x) / (6EI),
// and its magnitude.  The file is written through the host's result-file
// writer, the only writer of the layout.
#include <cstdio>
#include <vector>

#include "host/post/result_file.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s result-file\n", argv[0]);
        return 2;
    }
    std::remove(argv[1]);
    const double L = 200, P = 100, E = 206940, I = 833.3;
    std::vector<int> ids;
    std::vector<double> w, mag;
    for (int i = 0; i <= 20; ++i) {
        const double x = L * i / 20;
        ids.push_back(i + 1);
        w.push_back(-P * x * x * (3 * L - x) / (6 * E * I));
        mag.push_back(-w.back());
    }
    const SFPPR_result_type_t disp{SFPPR_QUANTITY_DISPLACEMENT, SFPPR_LOCATION_NODAL, SFPPR_DATA_VECTOR};
    SFPPR_FILE::Writer out;
    int rc = out.Begin(argv[1]);
    rc = rc ? rc : out.AddCase(1, "Tip load", 0);
    rc = rc ? rc : out.AddIteration(1, 1, "Static");
    rc = rc ? rc : out.AddValues({1, 1, disp, SFPPR_COMP_Z}, SFPPR_OBJECT_NODE, ids.data(), w.data(), ids.size());
    rc = rc ? rc
            : out.AddValues({1, 1, disp, SFPPR_COMP_MAGNITUDE}, SFPPR_OBJECT_NODE, ids.data(), mag.data(), ids.size());
    rc = rc ? rc : out.AddCoordSys(SFPPR_FILE::CoordSys{});
    rc = rc ? rc : out.Commit();
    if (rc) std::fprintf(stderr, "%s: cannot write %s (%d)\n", argv[0], argv[1], rc);
    return rc ? 1 : 0;
}
