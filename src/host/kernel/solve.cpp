// The kernel's minimiser: the engine's BFGS (math_BFGS) over a host
// function.
#include "host/kernel/solve.h"

#include <math_BFGS.hxx>
#include <math_MultipleVarFunctionWithGradient.hxx>
#include <math_Vector.hxx>

#include <vector>

#include "host/kernel/guarded.h"

namespace KN {
namespace {

class SolveFunction : public math_MultipleVarFunctionWithGradient {
public:
    SolveFunction(int n, const Objective& f) : n_(n), f_(f), x_(n), g_(n) {}
    Standard_Integer NbVariables() const override { return n_; }
    Standard_Boolean Value(const math_Vector& x, Standard_Real& value) override {
        take(x);
        value = f_(x_.data(), nullptr);
        return Standard_True;
    }
    Standard_Boolean Gradient(const math_Vector& x, math_Vector& gradient) override {
        Standard_Real value = 0;
        return Values(x, value, gradient);
    }
    Standard_Boolean Values(const math_Vector& x, Standard_Real& value, math_Vector& gradient) override {
        take(x);
        value = f_(x_.data(), g_.data());
        for (int i = 0; i < n_; ++i) gradient(gradient.Lower() + i) = g_[i];
        return Standard_True;
    }

private:
    void take(const math_Vector& x) {
        for (int i = 0; i < n_; ++i) x_[i] = x(x.Lower() + i);
    }
    int n_;
    const Objective& f_;
    std::vector<double> x_, g_;
};

}  // namespace

Minimum minimize(int n, const Objective& f, double* x, double tolerance, int max_iterations) {
    if (n < 1 || !x) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "minimize: %d variables", n);
    return guarded("minimize", [&] {
        SolveFunction fn(n, f);
        math_Vector start(1, n);
        for (int i = 0; i < n; ++i) start(i + 1) = x[i];
        math_BFGS bfgs(n, tolerance, max_iterations, 1e-30);
        bfgs.Perform(fn, start);
        Minimum m;
        if (!bfgs.IsDone()) {
            // The engine stopped short (iterations, a line search that made
            // no progress): the caller judges the value where it is.
            m.value = f(x, nullptr);
            return m;
        }
        const math_Vector& best = bfgs.Location();
        for (int i = 0; i < n; ++i) x[i] = best(best.Lower() + i);
        m.converged = true;
        m.value = bfgs.Minimum();
        m.iterations = bfgs.NbIterations();
        return m;
    });
}

}  // namespace KN
