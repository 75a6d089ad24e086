// The workspace of a knowledge-language benchmark: a temporary folder, the
// interface started, and a part whose knowledge model reads its classes
// from a class folder that the benchmark fills first.  Everything goes with
// the workspace.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "host/kbl/kbl.h"
#include "host/om/om.h"
#include "zy_core.h"
#include "zy_part.h"

class KblWorkspace {
public:
    explicit KblWorkspace(const char* name) {
        std::string tmpl = std::string("/tmp/") + name + "_XXXXXX";
        if (::mkdtemp(tmpl.data())) dir = tmpl;
    }
    ~KblWorkspace() {
        if (started_) {
            ZY_PART_close_all();
            ZY_terminate();
        }
        std::error_code ignored;
        if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
    }
    KblWorkspace(const KblWorkspace&) = delete;
    KblWorkspace& operator=(const KblWorkspace&) = delete;

    // Starts the interface and makes the part with its model over `classes`;
    // true when all of it worked.
    bool start(const std::string& classes) {
        if (dir.empty()) return false;
        ZY_initialize();
        started_ = true;
        zy_tag_t p = NULL_TAG;
        if (ZY_PART_new((dir + "/model.prt").c_str(), ZY_PART_METRIC, &p) != 0) return false;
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

    std::string dir;  // empty when no folder could be made
    tag_t part = 0;

private:
    bool started_ = false;
};
