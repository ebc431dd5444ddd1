// A part of the tests that needs a tool the machine lacks (tmux, man) is
// skipped on a developer's machine, with one line saying what and why. Under
// CI=true it fails instead: a CI run must not pass with parts left out.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace pm::test {

inline bool underCi() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string_view(ci) == "true";
}

}  // namespace pm::test

// Skips the test with `why`, or fails it under CI=true. For a test body or a
// fixture's SetUp (a failure there keeps the body from running).
#define PM_SKIP_OR_FAIL_UNDER_CI(why)                                                   \
    do {                                                                                \
        if (::pm::test::underCi()) FAIL() << why << " (under CI=true nothing is skipped)"; \
        GTEST_SKIP() << why;                                                            \
    } while (false)
