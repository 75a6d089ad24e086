// The object model seen from outside the host: a host class has one id in
// every library that asks for it, so a class check made in the interface or
// in a user's program agrees with the host's; and the store's members by
// class agree with its members through every way an object comes and goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "fixture.h"
#include "host/curve/curve.h"
#include "host/om/om.h"
#include "host/om/om_notes.h"
#include "host/om/tag_events.h"
#include "host/om/store.h"
#include "host/part/part.h"
#include "host/part/part_index.h"
#include "host/undo/undo.h"
#include "temp_dir.h"
#include "zy_assem.h"
#include "zy_curve.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_undo.h"

namespace zyt_om_test {

class ObjectModel : public ZyTest {};

TEST_F(ObjectModel, HostClassHasOneIdInEveryLibrary) {
    zytest::TempDir dir("zy_om");
    zy_tag_t part = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(dir.file("a.prt").c_str(), ZY_PART_METRIC, &part));
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(part);
    ASSERT_NE(nullptr, o);
    // This program's own copy of the inline id inquiry, against the host's object.
    EXPECT_EQ(TRX::Part::ThisClassId(), o->GetClassId());
    EXPECT_TRUE(TRX::OM::IsSubClass(o->GetClassId(), TRX::Part::ThisClassId()));
    EXPECT_STREQ("Part", TRX::OM::ClassName(TRX::Part::ThisClassId()));
    // What another library's copy of the inline id inquiry does (the
    // interface's, built with hidden symbols): register the class by name.
    EXPECT_EQ(TRX::Part::ThisClassId(), TRX::OM::RegisterClass("Part", TRX::OM::Object::ThisClassId()));
    ZY_PART_close_all();
}

// Objects of three classes: a gadget is a widget; a gizmo is neither.
class OmWidget : public TRX::OM::Object {
    TRX_OM_CLASS(OmWidget, TRX::OM::Object)
};
class OmGadget : public OmWidget {
    TRX_OM_CLASS(OmGadget, OmWidget)
};
class OmGizmo : public TRX::OM::Object {
    TRX_OM_CLASS(OmGizmo, TRX::OM::Object)
};

// Hooks: a service that withdraws its hook (registers a null one) is
// skipped, on creation and on deletion alike.
int om_hook_adds = 0, om_hook_deletes = 0;
TEST_F(ObjectModel, WithdrawnHooksAreSkipped) {
    zytest::TempDir dir("zy_om_hooks");
    zy_tag_t part = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(dir.file("h.prt").c_str(), ZY_PART_METRIC, &part));
    om_hook_adds = om_hook_deletes = 0;
    OM_register_add_hook("om test", [](TRX::OM::Object&, tag_t) { ++om_hook_adds; });
    OM_register_delete_hook("om test", [](tag_t) { ++om_hook_deletes; });
    tag_t first = OM_create<OmGizmo>(part)->Tag();
    OM_delete_object(first);
    EXPECT_EQ(1, om_hook_adds);
    EXPECT_EQ(1, om_hook_deletes);
    OM_register_add_hook("om test", nullptr);
    OM_register_delete_hook("om test", nullptr);
    tag_t second = OM_create<OmGizmo>(part)->Tag();
    OM_delete_object(second);
    EXPECT_EQ(1, om_hook_adds);
    EXPECT_EQ(1, om_hook_deletes);
    ZY_PART_close_all();
}

// The members of a part of a class, found by looking at every member.
std::vector<tag_t> om_members_by_walk(tag_t part, TRX::OM::ClassId cls) {
    std::vector<tag_t> out;
    for (tag_t t : OM_ask_part_objects(part))
        if (TRX::OM::IsSubClass(TAG_ask_pointer_of_tag(t)->GetClassId(), cls)) out.push_back(t);
    return out;
}

void om_expect_index_agrees(tag_t part, const std::string& when) {
    for (TRX::OM::ClassId cls : {OmWidget::ThisClassId(), OmGadget::ThisClassId(), OmGizmo::ThisClassId(),
                                 TRX::OM::Object::ThisClassId()})
        EXPECT_EQ(om_members_by_walk(part, cls), OM_ask_part_objects_of_class(part, cls))
            << when << ", class " << TRX::OM::ClassName(cls);
    std::vector<tag_t> either = OM_ask_part_objects_of_classes(part, {OmGadget::ThisClassId(), OmGizmo::ThisClassId()});
    std::vector<tag_t> walked;
    for (tag_t t : OM_ask_part_objects(part)) {
        const TRX::OM::ClassId c = TAG_ask_pointer_of_tag(t)->GetClassId();
        if (c == OmGadget::ThisClassId() || c == OmGizmo::ThisClassId()) walked.push_back(t);
    }
    EXPECT_EQ(walked, either) << when << ": gadgets and gizmos in creation order";
    // The parts holding a class: this part is among them exactly when it
    // holds a live object of the class (or of one derived from it).
    for (TRX::OM::ClassId cls : {OmWidget::ThisClassId(), OmGadget::ThisClassId(), OmGizmo::ThisClassId()}) {
        const std::vector<tag_t> holding = OM_ask_parts_holding_classes({cls});
        EXPECT_EQ(!om_members_by_walk(part, cls).empty(),
                  std::find(holding.begin(), holding.end(), part) != holding.end())
            << when << ", the parts holding class " << TRX::OM::ClassName(cls);
    }
    const std::vector<tag_t> holding = OM_ask_parts_holding_classes({OmGadget::ThisClassId(), OmGizmo::ThisClassId()});
    EXPECT_EQ(!walked.empty(), std::find(holding.begin(), holding.end(), part) != holding.end())
        << when << ", the parts holding gadgets or gizmos";
}

// Every way an object enters or leaves a part, or changes its class, with
// an undo mark set first that is rolled back after: the members by class
// agree with the walk after the change and after the undo.
TEST_F(ObjectModel, MembersByClassFollowEveryChange) {
    struct Case {
        const char* name;
        std::function<void(tag_t part, const std::vector<tag_t>& made)> change;
    };
    const Case cases[] = {
        {"objects made", [](tag_t part, const std::vector<tag_t>&) {
             OM_create<OmGizmo>(part);
             OM_create<OmGadget>(part);
         }},
        {"an object deleted", [](tag_t, const std::vector<tag_t>& made) { OM_delete_object(made[1]); }},
        {"an object changed", [](tag_t, const std::vector<tag_t>& made) {
             OM_note_modify(TAG_ask_pointer_of_tag(made[2]));
         }},
        {"a widget given a gizmo's data", [](tag_t, const std::vector<tag_t>& made) {
             OM_replace_object_data(made[0], made[3]);
         }},
        {"a gizmo given a gadget's data, then deleted", [](tag_t, const std::vector<tag_t>& made) {
             OM_replace_object_data(made[3], made[2]);
             OM_delete_object(made[3]);
         }},
        {"the last gadget deleted", [](tag_t, const std::vector<tag_t>& made) {
             OM_delete_object(made[1]);
             OM_delete_object(made[2]);
         }},
    };
    for (const Case& c : cases) {
        const tag_t part = OM_create<OmGizmo>(0)->Tag();
        // Creation order widget, gadget, gadget, gizmo (after the part).
        const std::vector<tag_t> made = {OM_create<OmWidget>(part)->Tag(), OM_create<OmGadget>(part)->Tag(),
                                         OM_create<OmGadget>(part)->Tag(), OM_create<OmGizmo>(part)->Tag()};
        om_expect_index_agrees(part, std::string(c.name) + ", before");
        int error = 0;
        const int mark = UNDO_QV_set_mark(0, c.name, &error);
        ASSERT_EQ(0, error);
        c.change(part, made);
        om_expect_index_agrees(part, std::string(c.name) + ", after");
        ASSERT_EQ(0, UNDO_QV_undo_to_mark(mark, c.name));
        om_expect_index_agrees(part, std::string(c.name) + ", undone");
        EXPECT_EQ(std::vector<tag_t>(made.begin(), made.begin() + 3),
                  OM_ask_part_objects_of_class(part, OmWidget::ThisClassId()))
            << c.name << ": the widgets as they were";
        UNDO_QV_delete_all_marks();
    }
}

TEST_F(ObjectModel, MembersByClassOfPartsClosedAndRead) {
    zytest::TempDir dir("zy_om_class");
    zy_tag_t part = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(dir.file("lines.prt").c_str(), ZY_PART_METRIC, &part));
    std::vector<tag_t> lines;
    for (int i = 0; i < 3; ++i) {
        ZY_CURVE_line_t l = {{0, 1.0 * i, 0}, {5, 1.0 * i, 0}};
        zy_tag_t line = NULL_TAG;
        ASSERT_EQ(0, ZY_CURVE_create_line(&l, &line));
        lines.push_back(line);
    }
    EXPECT_EQ(lines, OM_ask_part_objects_of_class(part, TRX::CURVE::Curve::ThisClassId()));
    ASSERT_EQ(0, ZY_PART_save());
    ZY_PART_close_all();
    // A closed part holds nothing, of any class.
    EXPECT_TRUE(OM_ask_part_objects_of_class(part, TRX::OM::Object::ThisClassId()).empty());
    EXPECT_TRUE(OM_ask_part_objects_of_class(NULL_TAG, TRX::OM::Object::ThisClassId()).empty());
    // Read from its file (no creation events): its lines are found by class.
    ZY_PART_load_status_s status{};
    ASSERT_EQ(0, ZY_PART_open(dir.file("lines.prt").c_str(), &part, &status));
    ZY_PART_free_load_status(&status);
    const std::vector<tag_t> read = OM_ask_part_objects_of_class(part, TRX::CURVE::Curve::ThisClassId());
    EXPECT_EQ(3u, read.size());
    EXPECT_EQ(om_members_by_walk(part, TRX::CURVE::Curve::ThisClassId()), read);
    EXPECT_EQ(om_members_by_walk(part, TRX::OM::Object::ThisClassId()),
              OM_ask_part_objects_of_class(part, TRX::OM::Object::ThisClassId()));
    ZY_PART_close_all();
}

// The store's sorted tag set against std::set under a long random run of
// insertions and removals (holes, kept for undo or closed, tags put back
// between others, removals at the end, tidying): order, size, membership
// and the next tag above any tag agree throughout.
TEST_F(ObjectModel, TagSetAgreesWithAnOrderedSet) {
    std::mt19937 random(7);
    TRX::OM::TagSet set;
    std::set<tag_t> model;
    for (int step = 0; step < 20000; ++step) {
        const tag_t tag = 40001 + random() % 300;
        // Long stretches with undo possible (places kept) and without.
        const bool may_return = (step / 1000) % 2 == 1;
        switch (random() % 5) {
            case 0:
            case 1: EXPECT_EQ(model.insert(tag).second, set.insert(tag)) << "insert " << tag; break;
            case 2: EXPECT_EQ(model.erase(tag) == 1, set.erase(tag, may_return)) << "erase " << tag; break;
            case 3:
                if (step % 50 == 0) set.Tidy();
                break;
            default:
                // Removals from the end, as undo takes back the newest objects.
                if (!model.empty()) {
                    const tag_t last = *model.rbegin();
                    model.erase(last);
                    EXPECT_TRUE(set.erase(last, may_return));
                }
        }
        if (step % 97 != 0) continue;
        ASSERT_EQ(std::vector<tag_t>(model.begin(), model.end()), std::vector<tag_t>(set.begin(), set.end()))
            << "step " << step;
        ASSERT_EQ(model.size(), set.size());
        for (tag_t probe : {tag_t(0), tag_t(40000), tag, tag_t(40150), tag_t(40400), tag_t(0xffffffffu)}) {
            auto m = model.upper_bound(probe);
            auto t = set.upper_bound(probe);
            ASSERT_EQ(m == model.end(), t == set.end()) << "above " << probe;
            if (m != model.end()) { EXPECT_EQ(*m, *t) << "above " << probe; }
            EXPECT_EQ(model.count(probe), set.count(probe)) << probe;
        }
    }
}

// A part that loses most of its members, and gets them back by undo: its
// members, by class and by a walk step by step, stay in creation order.
TEST_F(ObjectModel, MembersStayInOrderThroughMassDeletionAndUndo) {
    const tag_t part = OM_create<OmGizmo>(0)->Tag();
    std::vector<tag_t> made;
    for (int i = 0; i < 200; ++i) {
        TRX::OM::Object* o = i % 3 ? static_cast<TRX::OM::Object*>(OM_create<OmWidget>(part))
                                   : static_cast<TRX::OM::Object*>(OM_create<OmGizmo>(part));
        o->SetName("object " + std::to_string(i));
        made.push_back(o->Tag());
    }
    std::vector<tag_t> all = {part};
    all.insert(all.end(), made.begin(), made.end());
    auto walk = [part] {
        std::vector<tag_t> out;
        for (tag_t t = OM_ask_next_part_object(part, NULL_TAG_HOST); t != NULL_TAG_HOST;
             t = OM_ask_next_part_object(part, t))
            out.push_back(t);
        return out;
    };
    int error = 0;
    const int mark = UNDO_QV_set_mark(0, "mass deletion", &error);
    ASSERT_EQ(0, error);
    std::vector<tag_t> kept = {part};
    for (size_t i = 0; i < made.size(); ++i)
        if (i % 10 == 0)
            kept.push_back(made[i]);
        else
            OM_delete_object(made[i]);
    EXPECT_EQ(kept, OM_ask_part_objects(part));
    EXPECT_EQ(kept, walk());
    om_expect_index_agrees(part, "most deleted");
    ASSERT_EQ(0, UNDO_QV_undo_to_mark(mark, "mass deletion"));
    EXPECT_EQ(all, OM_ask_part_objects(part));
    EXPECT_EQ(all, walk());
    om_expect_index_agrees(part, "undone");
    // Each tag answers its own object again: its name and class as made.
    for (size_t i = 0; i < made.size(); ++i) {
        const TRX::OM::Object* o = TAG_ask_pointer_of_tag(made[i]);
        ASSERT_NE(nullptr, o) << i;
        EXPECT_EQ(made[i], o->Tag()) << i;
        EXPECT_EQ("object " + std::to_string(i), o->Name()) << i;
        EXPECT_EQ(i % 3 ? OmWidget::ThisClassId() : OmGizmo::ThisClassId(), o->GetClassId()) << i;
    }
    // The same deletions, kept: once no mark is left the holes they left
    // are closed and the emptied sets dropped, the members unchanged.
    UNDO_QV_set_mark(0, "mass deletion", &error);
    ASSERT_EQ(0, error);
    for (size_t i = 0; i < made.size(); ++i)
        if (i % 10 != 0) OM_delete_object(made[i]);
    UNDO_QV_delete_all_marks();
    EXPECT_TRUE(TRX::OM::ObjectStore::Get().holed.empty());
    EXPECT_EQ(kept, OM_ask_part_objects(part));
    EXPECT_EQ(kept, walk());
    om_expect_index_agrees(part, "most deleted, no mark left");
    // Every widget goes under a mark: once the mark goes, its class keeps
    // no set behind.
    UNDO_QV_set_mark(0, "widgets", &error);
    for (tag_t t : OM_ask_part_objects_of_class(part, OmWidget::ThisClassId())) OM_delete_object(t);
    om_expect_index_agrees(part, "widgets gone");
    UNDO_QV_delete_all_marks();
    const auto& classes = TRX::OM::ObjectStore::Get().by_class.at(part);
    EXPECT_EQ(0u, classes.count(OmWidget::ThisClassId()));
    EXPECT_EQ(1u, classes.count(OmGizmo::ThisClassId()));
}

// Observers told of what they ask for: every event; changes of widgets
// (gadgets included) alone; creations and deletions alone.  Each sees
// exactly its events, in the order raised, for changes noted one by one or
// several at once (OM_note_undo_all), and undo of several at once gives each
// back newest first.
struct OmSeen {
    int event;
    tag_t tag;
    bool operator==(const OmSeen& o) const { return event == o.event && tag == o.tag; }
};
std::vector<OmSeen> om_seen[3];
tag_t om_seen_part = 0;  // the part whose events are kept
void om_seen_every(TAG_event_t e, tag_t t, tag_t part) {
    if (part == om_seen_part) om_seen[0].push_back({e, t});
}
void om_seen_widgets(TAG_event_t e, tag_t t, tag_t part) {
    if (part == om_seen_part) om_seen[1].push_back({e, t});
}
void om_seen_comings(TAG_event_t e, tag_t t, tag_t part) {
    if (part == om_seen_part) om_seen[2].push_back({e, t});
}
const bool om_observers_added = [] {
    TAG__add_observer(om_seen_every);
    TAG__add_observer(om_seen_widgets, {TAG_every_event, {OmWidget::ThisClassId()}});
    TAG__add_observer(om_seen_comings,
                      {TAG_event_bit(TAG_event_created) | TAG_event_bit(TAG_event_deleted), {OmGizmo::ThisClassId()}});
    return true;
}();

TEST_F(ObjectModel, ObserversAreToldWhatTheyAskForInOrder) {
    const tag_t part = OM_create<OmGizmo>(0)->Tag();
    om_seen_part = part;
    for (auto& s : om_seen) s.clear();
    OmWidget* widget = OM_create<OmWidget>(part);
    OmGadget* gadget = OM_create<OmGadget>(part);
    OmGizmo* gizmo = OM_create<OmGizmo>(part);
    const tag_t w = widget->Tag(), g = gadget->Tag(), z = gizmo->Tag();
    int error = 0;
    const int mark = UNDO_QV_set_mark(0, "observers", &error);
    ASSERT_EQ(0, error);
    OM_note_modify(gizmo);
    OM_note_modify(widget);
    int undone = 0;
    OM_note_undo_all({gizmo, gadget, widget}, [&undone] { ++undone; });
    OM_delete_object(z);
    ASSERT_EQ(0, UNDO_QV_undo_to_mark(mark, "observers"));
    EXPECT_EQ(1, undone);
    UNDO_QV_delete_all_marks();
    const int c = TAG_event_created, m = TAG_event_modified, d = TAG_event_deleted, r = TAG_event_restored;
    const std::vector<OmSeen> every = {{c, w}, {c, g}, {c, z}, {m, z}, {m, w}, {m, z}, {m, g}, {m, w}, {d, z},
                                       // undo: the deletion, the three at once newest first, the two alone
                                       {r, z}, {r, w}, {r, g}, {r, z}, {r, w}, {r, z}};
    EXPECT_EQ(every, om_seen[0]);
    const std::vector<OmSeen> widgets = {{c, w}, {c, g}, {c, z}, {m, w}, {m, g}, {m, w}, {d, z},
                                         {r, z}, {r, w}, {r, g}, {r, z}, {r, w}, {r, z}};
    EXPECT_EQ(widgets, om_seen[1]);
    const std::vector<OmSeen> comings = {{c, w}, {c, g}, {c, z}, {d, z}};
    EXPECT_EQ(comings, om_seen[2]);
    om_seen_part = 0;
}
// The loaded parts holding lines, as the update's stages ask for them,
// through a run of changes to three parts made in the order A, B, C: each
// step's answer is the parts that hold a line, in load order, as a walk of
// every loaded part finds them (B holds none throughout).  The store has
// no redo, and an object never changes its part.
TEST_F(ObjectModel, LoadedPartsHoldingAClassFollowTheStore) {
    zytest::TempDir dir("zy_om_holding");
    const std::string names[3] = {dir.file("a.prt"), dir.file("b.prt"), dir.file("c.prt")};
    zy_tag_t parts[3] = {NULL_TAG, NULL_TAG, NULL_TAG};
    for (int i = 0; i < 3; ++i) ASSERT_EQ(0, ZY_PART_new(names[i].c_str(), ZY_PART_METRIC, &parts[i]));
    const TRX::OM::ClassId curve = TRX::CURVE::Curve::ThisClassId();
    std::map<std::string, ZY_UNDO_mark_t> marks;
    auto in_part = [&](int i) { ASSERT_EQ(0, ZY_ASSEM_set_work_part(parts[i])); };
    auto line_in = [&](int i) {
        in_part(i);
        const ZY_CURVE_line_t l = {{0, 0, 0}, {1, 0, 0}};
        zy_tag_t line = NULL_TAG;
        ASSERT_EQ(0, ZY_CURVE_create_line(&l, &line));
    };
    auto mark = [&](const char* name) { ASSERT_EQ(0, ZY_UNDO_set_mark(1, name, &marks[name])); };
    auto undo = [&](const char* name) { ASSERT_EQ(0, ZY_UNDO_undo_to_mark(marks[name], name)); };
    auto reopen = [&](int i) {
        in_part(i);
        ASSERT_EQ(0, ZY_PART_save());
        ASSERT_EQ(0, ZY_PART_close(parts[i], 0, 2));
        ZY_PART_load_status_s status{};
        ASSERT_EQ(0, ZY_PART_open(names[i].c_str(), &parts[i], &status));
        ZY_PART_free_load_status(&status);
    };
    struct Step {
        const char* name;
        std::function<void()> change;
        std::vector<int> holding;  // indexes into `parts`, in load order
    };
    const Step steps[] = {
        {"three new parts", [] {}, {}},
        {"a line made in C", [&] { line_in(2); }, {2}},
        {"a line made in A, after C's", [&] {
             mark("line in A");
             line_in(0);
         }, {0, 2}},
        {"C's line deleted", [&] {
             mark("delete");
             const std::vector<tag_t> lines = OM_ask_part_objects_of_class(parts[2], curve);
             ASSERT_EQ(1u, lines.size());
             ASSERT_EQ(0, ZY_OBJ_delete_object(lines[0]));
         }, {0}},
        {"the deletion undone", [&] { undo("delete"); }, {0, 2}},
        {"A's line undone", [&] { undo("line in A"); }, {2}},
        {"C closed", [&] {
             in_part(2);
             ASSERT_EQ(0, ZY_PART_save());
             ASSERT_EQ(0, ZY_PART_close(parts[2], 0, 2));
         }, {}},
        {"C opened again", [&] {
             ZY_PART_load_status_s status{};
             ASSERT_EQ(0, ZY_PART_open(names[2].c_str(), &parts[2], &status));
             ZY_PART_free_load_status(&status);
         }, {2}},
        {"a line in A, then A saved, closed and opened after C", [&] {
             line_in(0);
             reopen(0);
         }, {2, 0}},
        {"two lines in B made and deleted", [&] {
             line_in(1);
             line_in(1);
             for (tag_t t : OM_ask_part_objects_of_class(parts[1], curve)) ASSERT_EQ(0, ZY_OBJ_delete_object(t));
         }, {2, 0}},
    };
    for (const Step& step : steps) {
        step.change();
        if (HasFatalFailure()) return;
        std::vector<tag_t> want, walked;
        for (int i : step.holding) want.push_back(parts[i]);
        for (int i = 0, n = PART_ask_num_parts(); i < n; ++i)
            if (!OM_ask_part_objects_of_class(PART_ask_nth_part(i), curve).empty()) walked.push_back(PART_ask_nth_part(i));
        EXPECT_EQ(want, walked) << step.name << ": the walk";
        EXPECT_EQ(want, PART__loaded_parts_holding({curve})) << step.name;
        // Every loaded part holds its own object: all of them, in load order.
        std::vector<tag_t> loaded;
        for (int i = 0, n = PART_ask_num_parts(); i < n; ++i) loaded.push_back(PART_ask_nth_part(i));
        EXPECT_EQ(loaded, PART__loaded_parts_holding({TRX::OM::Object::ThisClassId(), curve})) << step.name;
    }
    ZY_UNDO_delete_all_marks();
    ZY_PART_close_all();
}
}  // namespace zyt_om_test
