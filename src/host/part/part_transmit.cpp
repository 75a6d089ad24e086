// Import of transmit files: the solid bodies of a file of the kernel's own
// text form become bodies of a part.
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/kernel/storage.h"
#include "host/ki/ki.h"
#include "host/part/part.h"
#include "host/part/part_exchange.h"
#include "host/sm/sm.h"
#include "host/undo/undo.h"

bool PX_import(tag_t part, const char* name, bool, bool, int* count, tag_t** bodies) {
    *count = 0;
    *bodies = nullptr;
    PART__part_of_tag(part);
    std::string absolute;
    if (int rc = PART__check_input_file(name, &absolute))
        ERROR_raise("part", __LINE__, rc, "transmit file \"%s\"", name ? name : "");
    std::vector<KN::Body> read;
    switch (KN::read_transmit_file(absolute, &read)) {
        case KN::transmit_ok: break;
        case KN::transmit_no_solid:
            ERROR_raise("part", __LINE__, PART_ERR_no_transmit_body, "no solid body in %s", absolute.c_str());
        case KN::transmit_timed_out:
            ERROR_raise("part", __LINE__, PART_ERR_transmit_time_limit, "reading %s ran past the time limit",
                        absolute.c_str());
        default: ERROR_raise("part", __LINE__, PART_ERR_bad_transmit_file, "%s cannot be read", absolute.c_str());
    }
    tag_t* out = static_cast<tag_t*>(SM_alloc(read.size() * sizeof(tag_t)));
    int error = 0;
    int mark = UNDO_QV_set_mark(0, nullptr, &error);
    try {
        for (size_t i = 0; i < read.size(); ++i) {
            out[i] = ES_create_solid_body(part, read[i]);
        }
    } catch (...) {
        SM_free(out);
        UNDO_QV_roll_back_and_delete(mark);
        throw;
    }
    if (mark) UNDO_QV_delete_mark(mark, nullptr);
    *count = static_cast<int>(read.size());
    *bodies = out;
    return true;
}
