// The workspace of a knowledge-language benchmark: a part whose knowledge
// model reads its classes from a class folder that the benchmark fills
// first.
#pragma once
#include <string>

#include "host/kbl/kbl.h"
#include "host/om/om.h"
#include "workspace.h"

class KblWorkspace : public BenchWorkspace {
public:
    explicit KblWorkspace(const char* name) : BenchWorkspace(name) {}

    // Makes the part with its model over `classes`; true when all of it worked.
    bool start(const std::string& classes) {
        if (dir.empty()) return false;
        zy_tag_t p = NULL_TAG;
        if (ZY_PART_new(file_of("model.prt").c_str(), ZY_PART_METRIC, &p) != 0) return false;
        part = p;
        char* dirs[] = {const_cast<char*>(classes.c_str())};
        int code = 0;
        return KBL_set_user_class_dir(1, dirs) == 0 && KBL_init_part(0, part, &code) == 0 && code == 0;
    }
    TRX::IM::InstanceManager* im() const { return IM_ask_im(TAG_ask_pointer_of_tag(part)); }
    // A dynamic rule of the root instance; its status.
    int rule(const char* name, const char* type, const char* formula) {
        TEXT_s* t[5] = {DFK_init_string("Root:"), DFK_init_string(name), DFK_init_string(type),
                        DFK_init_string(formula), nullptr};
        int rc = KBL_create_dynamic_rule(im(), t[0], t[1], t[2], t[3], t[4]);
        for (TEXT_s* x : t) TEXT_free(x);
        return rc;
    }

    tag_t part = 0;
};
