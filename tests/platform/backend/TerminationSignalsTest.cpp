/*
 * Checks, for SIGTERM, SIGINT and SIGHUP, that a live TTerminationSignals catches the signal in
 * place of the handler set before it, reports it once through Take, and restores that handler when
 * destroyed.
 */
#include "platform/backend/TerminationSignals.h"

#include <gtest/gtest.h>

#include <csignal>

namespace tovrel::test {

namespace {
volatile std::sig_atomic_t before = 0;
void BeforeHandler(int)
{
    before = 1;
}
} // namespace

TEST(TerminationSignals, EachSignalIsNotedOnceAndTheOldHandlersComeBack)
{
    struct sigaction old = {}, mine = {};
    mine.sa_handler = &BeforeHandler;
    sigemptyset(&mine.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        // The marking handler goes in first, so the test can see whether a raised signal still
        // reaches it.
        ASSERT_EQ(sigaction(signal, &mine, &old), 0);
        {
            TTerminationSignals signals;
            ASSERT_GE(signals.Fd(), 0);
            EXPECT_FALSE(signals.Take());
            ASSERT_EQ(raise(signal), 0);
            EXPECT_TRUE(signals.Take()) << signal;
            EXPECT_FALSE(signals.Take()) << signal;
            EXPECT_EQ(before, 0) << signal;
        }
        ASSERT_EQ(raise(signal), 0);
        EXPECT_EQ(before, 1) << signal << ": the handler from before is back";
        before = 0;
        // Puts back the disposition the process had before this iteration.
        sigaction(signal, &old, nullptr);
    }
}

} // namespace tovrel::test
