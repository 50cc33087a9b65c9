#pragma once

#include "shared/runtime_error.h"

// The number of the run-time error that f raises, or 0 when it raises none.
template <typename F> int runTimeErrorOf(F&& f) {
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}
