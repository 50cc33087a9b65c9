/*
 * Checks a fixed-point number that counts ten-thousandths in a 64-bit integer, so 7.5 is held as
 * 75000 units. The tests go through conversion from double, the limits of the range, arithmetic
 * and comparison with doubles. Exact results are compared in units, because a comparison of
 * doubles could hide a slip in the last digit.
 */
#include "shared/fixed.h"
#include "shared/runtime_error.h"

#include "support/run_time_error.h"
#include <cmath>

#include <gtest/gtest.h>
#include <limits>

TEST(Fixed, StoringADoubleRoundsItsExactBinaryValueHalvesToEven) {
    struct Case {
        double in;
        qint64 units;
    } cases[] = {
        {7.5, 75000},     {0.03125, 312},   // exactly 312.5 ten-thousandths: to the even 312
        {0.09375, 938},                     // exactly 937.5: to the even 938
        {-0.03125, -312}, {2.00005, 20000}, // the double lies just below the decimal half
        {0.00025, 3},                       // and this one just above
        {0.00035, 3},                       // below again
        {1e-9, 0},        {-1e-300, 0},     {922337203685477.0, 9223372036854770000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Fixed::fromDouble(c.in).units(), c.units) << c.in;
}

TEST(Fixed, OverflowIsRunTimeError6) {
    // The highest count is 9223372036854775807 units: 922337203685478.0 would need
    // 9223372036854780000 and fails, while 922337203685477.0 still fits.
    EXPECT_EQ(runTimeErrorOf([] { Fixed::fromDouble(922337203685478.0); }), rt::overflow);
    EXPECT_EQ(runTimeErrorOf([] { Fixed::fromDouble(-1e300); }), rt::overflow);
    EXPECT_EQ(runTimeErrorOf([] { Fixed::fromDouble(std::numeric_limits<double>::infinity()); }),
              rt::overflow);
    EXPECT_EQ(runTimeErrorOf([] { Fixed::fromDouble(std::nan("")); }), rt::overflow);
    const Fixed max = Fixed::fromUnits(std::numeric_limits<qint64>::max());
    EXPECT_EQ(runTimeErrorOf([&] { (void)(max + Fixed::fromUnits(1)); }), rt::overflow);
    EXPECT_EQ(runTimeErrorOf([&] { (void)(max * 2); }), rt::overflow);
    EXPECT_EQ(runTimeErrorOf([&] { (void)(max * Fixed::fromInt(2)); }), rt::overflow);
    // The lowest count has no positive partner in 64 bits; its negation lies one above the
    // maximum.
    EXPECT_EQ(runTimeErrorOf([] { (void)(-Fixed::fromUnits(std::numeric_limits<qint64>::min())); }),
              rt::overflow);
}

TEST(Fixed, ArithmeticIsExactAndProductsRoundHalfToEven) {
    const Fixed a = Fixed::fromDouble(0.1);
    EXPECT_EQ((a + a + a).units(), 3000);
    EXPECT_EQ((Fixed::fromDouble(3.0) - Fixed::fromDouble(2.0) * 2).units(), -10000);
    // 15000 units times 1 unit, divided by 10000, is 1.5 and goes to 2; 25000 units give 2.5,
    // which goes to the even 2 as well.
    EXPECT_EQ((Fixed::fromDouble(1.5) * Fixed::fromUnits(1)).units(), 2); // 0.00015 -> 0.0002
    EXPECT_EQ((Fixed::fromDouble(2.5) * Fixed::fromUnits(1)).units(), 2); // 0.00025 -> 0.0002
    EXPECT_EQ((Fixed::fromDouble(-2.5) * Fixed::fromUnits(1)).units(), -2);
    EXPECT_EQ((Fixed::fromDouble(80) * Fixed::fromDouble(122.034)).units(), 97627200);
}

TEST(Fixed, ComparedWithADoubleThroughItsNearestDouble) {
    // 0.1 has no exact binary form; equality holds because 1000 units convert to the same double
    // as the power.
    EXPECT_TRUE(Fixed::fromDouble(0.1) == std::pow(10.0, -1.0));
    EXPECT_TRUE(Fixed::fromDouble(8.2) >= 8.2);
    EXPECT_FALSE(Fixed::fromDouble(8.2) < 8.2);
    EXPECT_TRUE(Fixed::fromDouble(8.1999) < 8.2);
    EXPECT_DOUBLE_EQ(Fixed::fromUnits(-12345).toDouble(), -1.2345);
}
