// The interface is single-threaded: calls from several threads are carried
// out one after another (a thread waits while another is inside), and the
// session is not closed from a callback under a running export.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "fixture.h"
#include "temp_dir.h"
#include "zy_callback.h"
#include "zy_curve.h"
#include "zy_obj.h"
#include "zy_part.h"

namespace zyt_threads_test {

namespace {

class Threads : public ZyTest {
protected:
    void SetUp() override {
        ZyTest::SetUp();
        ASSERT_EQ(0, ZY_PART_new(dir_.file("threads.prt").c_str(), ZY_PART_METRIC, &part_));
    }
    void TearDown() override {
        if (handle_) ZY_remove_callback_function(handle_);
        ZY_PART_close_all();
        ZyTest::TearDown();
    }
    int count_points() {
        int n = 0;
        zy_tag_t o = NULL_TAG;
        while (ZY_OBJ_cycle_objs_in_part(part_, ZY_point_type, &o) == 0 && o != NULL_TAG) ++n;
        return n;
    }

    zytest::TempDir dir_{"zy_threads"};
    zy_tag_t part_ = NULL_TAG;
    ZY_registered_fn_p_t handle_ = nullptr;
};

// Two threads creating points at once (each point's coordinates name its
// thread and its index): every call succeeds and every point is whole.
// Before, the object store's vector grew under the other thread's feet.
TEST_F(Threads, TwoThreadsCallingAtOnceAreCarriedOutOneAfterAnother) {
    constexpr int kEach = 1500;
    std::atomic<int> failures{0};
    std::vector<zy_tag_t> made[2];
    auto work = [&](int who) {
        for (int i = 0; i < kEach; ++i) {
            double c[3] = {double(i), double(who), 0};
            zy_tag_t p = NULL_TAG;
            if (ZY_CURVE_create_point(c, &p) != 0) ++failures;
            made[who].push_back(p);
        }
    };
    std::thread a(work, 0), b(work, 1);
    a.join();
    b.join();
    EXPECT_EQ(0, failures.load());
    EXPECT_EQ(2 * kEach, count_points());
    for (int who = 0; who < 2; ++who)
        for (int i = 0; i < kEach; i += 97) {
            double c[3] = {-1, -1, -1};
            ASSERT_EQ(0, ZY_CURVE_ask_point_data(made[who][i], c)) << who << " " << i;
            EXPECT_EQ(double(i), c[0]);
            EXPECT_EQ(double(who), c[1]);
        }
}

// A thread started by a callback waits until the export that runs the
// callback has returned, then does its work.
std::atomic<bool> worker_done{false};
std::atomic<int> worker_status{-1};
std::thread* worker = nullptr;
bool done_while_callback_ran = true;
void start_worker_and_wait(int, const zy_tag_t*, void*) {
    worker = new std::thread([] {
        double c[3] = {1, 2, 3};
        zy_tag_t p = NULL_TAG;
        worker_status = ZY_CURVE_create_point(c, &p);
        worker_done = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    done_while_callback_ran = worker_done.load();
}

TEST_F(Threads, AnotherThreadWaitsForTheExportThatRunsACallback) {
    ASSERT_EQ(0, ZY_add_callback_function(ZY_save_part_reason, start_worker_and_wait, nullptr, &handle_));
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_NE(nullptr, worker);
    worker->join();
    delete worker;
    worker = nullptr;
    EXPECT_FALSE(done_while_callback_ran);
    EXPECT_EQ(0, worker_status.load());
    EXPECT_EQ(1, count_points());
}

// A callback that ends the session under the running export: refused, the
// session stays open, the export's work stands.
int terminate_status = -1;
void terminate_in_callback(int, const zy_tag_t*, void*) { terminate_status = ZY_terminate(); }

TEST_F(Threads, TerminateFromACallbackIsRefused) {
    ASSERT_EQ(0, ZY_add_callback_function(ZY_save_part_reason, terminate_in_callback, nullptr, &handle_));
    EXPECT_EQ(0, ZY_PART_save());
    EXPECT_EQ(ZY_ERR_NOT_CALLABLE, terminate_status);
    EXPECT_EQ(1, ZY_is_initialized());
    double c[3] = {0, 0, 0};
    zy_tag_t p = NULL_TAG;
    EXPECT_EQ(0, ZY_CURVE_create_point(c, &p));  // the session is whole
}

}  // namespace
}  // namespace zyt_threads_test
