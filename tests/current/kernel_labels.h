// The face of a kernel result by the label its maker gave it.  Shared by
// the kernel's tests.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "host/kernel/bodies.h"

namespace zyt_kernel_labels {

// The face of `r` labelled `label` (its index in the result's topology);
// a test failure and -1 when there is none.
inline int labelled(const KN::Result& r, const std::string& label) {
    for (size_t i = 0; i < r.labels.size(); ++i)
        if (r.labels[i] == label) return int(i);
    ADD_FAILURE() << label;
    return -1;
}

}  // namespace zyt_kernel_labels
