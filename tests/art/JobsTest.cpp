/*
 * Runs the job pool and the countdown on real threads and counts the calls with atomics, since
 * jobs may run at the same time. Results are read after join() or wait() has returned, which is
 * what makes the counts final.
 */
#include "art/Jobs.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

TEST(JobPool, RunsEveryJobExactlyOnceForAnyNumberOfThreads) {
    struct Case {
        std::size_t jobs;
        unsigned threads;
    };
    // Fewer jobs than threads, none at all, and many more jobs than threads.
    for (const Case c : {Case{0, 4}, Case{1, 1}, Case{3, 8}, Case{500, 1}, Case{500, 6}}) {
        SCOPED_TRACE(testing::Message() << c.jobs << " jobs on " << c.threads << " threads");
        // The extra slot catches a call with an index one past the last job, and gives the case of
        // no jobs an array to look at.
        auto runs = std::make_unique<std::atomic<int>[]>(c.jobs + 1);
        art::JobPool pool(
            c.jobs, [&](std::size_t i) { runs[i].fetch_add(1); }, c.threads);
        pool.join();
        for (std::size_t i = 0; i < c.jobs; ++i)
            ASSERT_EQ(runs[i].load(), 1) << "job " << i;
        EXPECT_EQ(runs[c.jobs].load(), 0);
    }
}

TEST(JobPool, AJobThatThrowsStopsNoOtherAndJoinRethrowsIt) {
    std::atomic<int> ran{0};
    art::JobPool pool(
        40,
        [&](std::size_t i) {
            if (i == 7) throw std::runtime_error("painter failed");
            ran.fetch_add(1);
        },
        4);
    EXPECT_THROW(pool.join(), std::runtime_error);
    // All 40 jobs ran, but job 7 threw before it could count itself.
    EXPECT_EQ(ran.load(), 39);
}

TEST(Countdown, WaitReturnsOnlyWhenEveryPartIsDone) {
    art::Countdown countdown(3);
    std::atomic<int> finished{0};
    art::JobPool pool(
        3,
        [&](std::size_t) {
            // Counting before done() matters: the other way round, wait() could return while a
            // part was still uncounted.
            finished.fetch_add(1);
            countdown.done();
        },
        3);
    countdown.wait();
    EXPECT_EQ(finished.load(), 3);
    pool.join();
}

}  // namespace
