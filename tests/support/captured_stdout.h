#ifndef KSUBGRAPH_CAPTURED_STDOUT_H
#define KSUBGRAPH_CAPTURED_STDOUT_H

#include <gtest/gtest.h>

#include <string>
#include <utility>

// capturedStdout runs `body` and returns what it printed on standard output.
// GoogleTest's capture is internal to it, so this is the one place that
// calls it.
template <typename Body>
std::string capturedStdout(Body&& body) {
    testing::internal::CaptureStdout();
    std::forward<Body>(body)();
    return testing::internal::GetCapturedStdout();
}

#endif  // KSUBGRAPH_CAPTURED_STDOUT_H
