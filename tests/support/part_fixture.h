// Test support: the interface open, a temporary folder and a new part in
// it; on tear-down every part is closed and the folder removed.
#pragma once
#include <string>
#include <vector>

#include "fixture.h"
#include "host/om/om.h"
#include "temp_dir.h"
#include "zy_part.h"

// Releases a load status member by member, as at every level (the earlier
// levels have no ZY_PART_free_load_status), and clears it.
inline void release_load_status(ZY_PART_load_status_s& ls) {
    for (int i = 0; i < ls.n_parts; ++i) ZY_free(ls.file_names[i]);
    ZY_free(ls.file_names);
    ZY_free(ls.statuses);
    ls = ZY_PART_load_status_s{};
}

// The interface open and a temporary folder (`dir_`); on tear-down every
// part is closed and the folder removed.
class PartDirTest : public ZyTest {
protected:
    void SetUp() override {
        ZyTest::SetUp();
        ASSERT_TRUE(temp_.ok());
        dir_ = temp_.path();
    }
    void TearDown() override {
        ZY_PART_close_all();
        ZyTest::TearDown();
    }
    std::string path(const std::string& name) const { return dir_ + "/" + name; }
    // Saves every loaded part and closes them all: 0, or the first failure.
    int save_all_and_close() {
        int count = 0;
        zy_tag_t* parts = nullptr;
        int* errors = nullptr;
        int rc = ZY_PART_save_all(&count, &parts, &errors);
        ZY_free(parts);
        ZY_free(errors);
        return rc != 0 ? rc : ZY_PART_close_all();
    }

    zytest::TempDir temp_{"zy_part"};
    std::string dir_;
};

class NewPartTest : public ZyTest {
protected:
    void SetUp() override {
        ZyTest::SetUp();
        ASSERT_TRUE(dir_.ok());
        ASSERT_EQ(0, ZY_PART_new(path("part.prt").c_str(), ZY_PART_METRIC, &part_));
    }
    void TearDown() override {
        ZY_PART_close_all();
        ZyTest::TearDown();
    }
    std::string path(const std::string& name) const { return dir_.file(name); }

    // Saves and closes the part, opens it again; NULL_TAG on failure.
    zy_tag_t reopen() {
        std::string file = path("part.prt");
        if (ZY_PART_save() != 0 || ZY_PART_close_all() != 0) return NULL_TAG;
        ZY_PART_load_status_s ls{};
        zy_tag_t p = NULL_TAG;
        int rc = ZY_PART_open(file.c_str(), &p, &ls);
        release_load_status(ls);
        part_ = rc == 0 ? p : NULL_TAG;
        return part_;
    }

    // The objects of the part with a host entity type, in creation order.
    std::vector<tag_t> objects_of_type(int type, int subtype = -1) const {
        std::vector<tag_t> out;
        for (tag_t t : OM_ask_part_objects(part_)) {
            TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
            if (o && o->EntityType() == type && (subtype < 0 || o->EntitySubtype() == subtype)) out.push_back(t);
        }
        return out;
    }

    zytest::TempDir dir_{"zy_newpart"};
    zy_tag_t part_ = NULL_TAG;
};
