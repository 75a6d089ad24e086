// The kernel's numerical minimiser (see base.h for the areas of the
// kernel): the engine's BFGS over a smooth function of a few variables,
// for the host's solvers (the positioning of components by mating
// constraints).
#pragma once
#include <functional>

#include "host/kernel/base.h"

namespace KN {

// The value of the function at `x` (n values); when `gradient` is not null
// it also receives the n partial derivatives.
using Objective = std::function<double(const double* x, double* gradient)>;

struct Minimum {
    bool converged = false;  // the engine reached its tolerance within the iterations
    double value = 0;        // the function at the minimum found
    int iterations = 0;
};

// Minimises `f` from the starting point `x`, which receives the minimum
// found.  `tolerance` is the engine's relative test on the function's
// value between iterations.  KN_ERR_bad_parameter for n below 1.
Minimum minimize(int n, const Objective& f, double* x, double tolerance = 1e-14, int max_iterations = 500);

}  // namespace KN
