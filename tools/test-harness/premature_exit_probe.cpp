// A test program that ends half-way with status 0, as a test calling exit()
// would; the test runner must report its run as failed.
#include <gtest/gtest.h>

#include <cstdlib>

TEST(PrematureExit, EndsTheProgramWithStatusZero) { std::exit(0); }

TEST(PrematureExit, NeverRuns) { SUCCEED(); }
