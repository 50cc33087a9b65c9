#include "robustness/monkey.h"

#include <gtest/gtest.h>
#include <iostream>

// A few thousand actions in CI; a longer run with VELTRONA_MONKEY (see README.md).
TEST(Monkey, RandomKeysPastesClicksAndAnswersNeitherCrashNorStrandTheProgram) {
    const Monkey::Run run = Monkey::fromEnvironment({3000, 20240305});
    Monkey monkey(run.seed);
    monkey.run(run.actions);
    std::cout << monkey.summary() << std::endl;
}
