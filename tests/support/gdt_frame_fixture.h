// What the frame, callout and standard suites share: the drawing suites'
// holed block with datums A, B and C on three of its planes, feature
// control frames on the hole made from a compact record, and the lines a
// note shows.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "view_support.h"
#include "zy_drf_info.h"
#include "zy_gdt.h"
#include "zy_modl_topo.h"

class GdtFrameTest : public ViewPartTest {
protected:
    static constexpr int kPosition = 9, kStraightness = 0, kFlatness = 1;
    static constexpr int kMmc = 0, kRfs = 2, kNoModifier = 4;

    void SetUp() override {
        ViewPartTest::SetUp();
        body_ = body_of(holed_block());
        for (zy_tag_t f : faces(body_)) {
            int type = 0;
            ASSERT_EQ(0, ZY_MODL_ask_face_type(f, &type));
            if (type == 22) planes_.push_back(f);
            if (type == 16) hole_ = f;
        }
        ASSERT_GE(planes_.size(), 3u);
        ASSERT_NE(NULL_TAG, hole_);
        const char* labels[3] = {"A", "B", "C"};
        for (int i = 0; i < 3; ++i) datums_[i] = datum_on(planes_[i], labels[i]);
    }
    // A datum identifier on a face; its datum.
    static zy_tag_t datum_on(zy_tag_t face, const char* label) {
        ZY_GDT_feature_parms_s p{};
        p.feature_type = 1;
        p.num_faces = 1;
        p.faces = &face;
        ZY_GDT_datum_ident_parms_s ident{const_cast<char*>(label), 1, true};
        zy_tag_t d = NULL_TAG;
        EXPECT_EQ(0, ZY_GDT_create_datum_identifier(&p, &ident, &d));
        return d;
    }
    // A frame record of one or two frames, each naming the datums given
    // (with the material modifier `datum_modifier` on each, 4 for none).
    struct Record {
        ZY_GDT_tolerance_zone_s zones[2] = {};
        int modifiers[2][3] = {};
        ZY_GDT_datum_ref_s refs[2][3] = {};
        ZY_GDT_fcf_frame_s frames[2] = {};
        ZY_GDT_fcf_parms_s parms{};
        Record(int characteristic, double value, std::vector<std::vector<zy_tag_t>> datums, int datum_modifier = 4) {
            parms.characteristic = characteristic;
            parms.num_frames = static_cast<int>(datums.size());
            parms.frames = frames;
            for (size_t i = 0; i < datums.size(); ++i) {
                zones[i].value = value / static_cast<double>(i + 1);
                zones[i].decimal_places = 3;
                zones[i].material_modifier = kMmc;
                frames[i].zone = &zones[i];
                ZY_GDT_datum_ref_s** slots[3] = {&frames[i].primary, &frames[i].secondary, &frames[i].tertiary};
                for (size_t k = 0; k < datums[i].size(); ++k) {
                    refs[i][k].datum = datums[i][k];
                    if (datum_modifier != kNoModifier) {
                        modifiers[i][k] = datum_modifier;
                        refs[i][k].modifiers = &modifiers[i][k];
                        refs[i][k].num_modifiers = 1;
                    }
                    *slots[k] = &refs[i][k];
                }
            }
        }
    };
    // A hole feature with a first frame of the record; its frame.
    zy_tag_t hole_fcf(const Record& r, zy_tag_t* feature = nullptr) {
        ZY_GDT_feature_parms_s p{};
        p.feature_type = ZY_GDT_HOLE_FEATURE;
        p.num_faces = 1;
        p.faces = &hole_;
        zy_tag_t f = NULL_TAG, fcf = NULL_TAG;
        EXPECT_EQ(0, ZY_GDT_create_fcf(&p, const_cast<ZY_GDT_fcf_parms_s*>(&r.parms), &f, &fcf));
        if (feature) *feature = f;
        return fcf;
    }
    // Another frame of the record added to a feature.
    static zy_tag_t add_fcf(zy_tag_t feature, const Record& r) {
        zy_tag_t fcf = NULL_TAG;
        EXPECT_EQ(0, ZY_GDT_add_fcf(feature, const_cast<ZY_GDT_fcf_parms_s*>(&r.parms), &fcf));
        return fcf;
    }
    // The lines a note shows.
    static std::vector<std::string> note_lines(zy_tag_t note) {
        int num = 0;
        ZY_DRF_text_info_s* info = nullptr;
        EXPECT_EQ(0, ZY_DRF_ask_draft_aid_text_info(note, &num, &info));
        std::vector<std::string> out;
        for (int b = 0; b < num; ++b)
            for (int l = 0; l < info[b].num_lines; ++l) out.emplace_back(info[b].lines[l].full_string);
        ZY_DRF_free_text(num, &info);
        return out;
    }
    zy_tag_t body_ = NULL_TAG, hole_ = NULL_TAG, datums_[3] = {};
    std::vector<zy_tag_t> planes_;
};
