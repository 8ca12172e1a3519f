// For what cannot be undone inside one test program: once closing began,
// no task starts again in that process.
#pragma once

#include <functional>

// Runs `steps` in a fresh run of this test program (the test's fixture is
// set up there again); the calling test fails when an expectation inside
// fails or the run does not end normally, a leak found included.
void ExpectInOwnProcess(const std::function<void()>& steps);
