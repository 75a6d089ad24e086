// The torus and prism routines' shared end: the kernel's code reported,
// the new body given a feature and shown.
#pragma once
#include "host/feat/boolean.h"
#include "zw6500.h"

namespace zw6500 {

inline void finish_reported(int code, tag_t tag, zy_tag_t* body) {
    if (failed(code)) return fail(code);
    *body = tag;
    int kernel_tag = 0, added = 0;
    es7010(&tag, &kernel_tag);
    ui_add_cmod_data(tag, &added);
    show(tag);
}

}  // namespace zw6500
