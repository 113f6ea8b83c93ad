/*
 * Checks that ReportCaught, called from a catch-all handler, writes one stderr line made of the
 * given context, a colon and the caught value's message. A standard exception gives its what()
 * text, and any other thrown value gives "unknown exception"; stderr is captured around each case.
 */
#include "engine/files/CaughtFailure.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

struct CaughtCase {
    const char* name;
    std::function<void()> fails;
    std::string line;
};

TEST(CaughtFailureTest, TellsWhatWasDoneAndWhatWasCaughtOnOneLine)
{
    const CaughtCase cases[] = {
        { "a standard exception", [] { throw std::length_error("section too large"); },
            "checking C:\\a.exe: section too large\n" },
        { "anything else", [] { throw 7; }, "checking C:\\a.exe: unknown exception\n" },
    };
    for (const auto& each : cases) {
        testing::internal::CaptureStderr();
        try {
            each.fails();
        } catch (...) {
            ReportCaught("checking C:\\a.exe");
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), each.line) << each.name;
    }
}

} // namespace
