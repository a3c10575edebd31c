#include "report/decimal_digits.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace varn::testing {
namespace {

// The C library's conversion of the widened value, exactly rounded to 18
// digits with ties to even, as the independent reference.
SignificantDigits LibraryDigits(float value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17Le", static_cast<long double>(std::fabs(value)));
  SignificantDigits result;
  result.digits = std::string(1, text[0]) + std::string(text + 2, 17);
  result.exponent = std::atoi(text + 20);
  return result;
}

TEST(EighteenDigits, AgreesWithAnExactlyRoundedConversionAcrossTheFloats) {
  int compared = 0;
  for (std::uint64_t bits = 1; bits < 0x7F800000u; bits += 9973) {
    const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    const SignificantDigits expected = LibraryDigits(value);
    const SignificantDigits actual = EighteenDigits(value);
    ASSERT_EQ(actual.digits, expected.digits) << std::hexfloat << value;
    ASSERT_EQ(actual.exponent, expected.exponent) << std::hexfloat << value;
    ++compared;
  }
  EXPECT_GT(compared, 200000);
}

TEST(EighteenDigits, ZeroOfEitherSignIsEmpty) {
  for (float zero : {0.0f, -0.0f}) {
    const SignificantDigits digits = EighteenDigits(zero);
    EXPECT_EQ(digits.digits, "");
    EXPECT_EQ(digits.exponent, 0);
  }
}

TEST(EighteenDigits, ExactTieGoesToTheEvenDigit) {
  // 2^-26 = 1.490116119384765625e-8 and 2^-25 = 2.98023223876953125e-8:
  // the first rounds down to an even digit, the second's 18 digits are exact.
  EXPECT_EQ(EighteenDigits(0x1p-26f).digits, "149011611938476562");
  EXPECT_EQ(EighteenDigits(0x1p-25f).digits, "298023223876953125");
  // 3 x 2^-26 = 4.470348358154296875e-8 ties upwards to the even 8.
  EXPECT_EQ(EighteenDigits(0x3p-26f).digits, "447034835815429688");
}

}  // namespace
}  // namespace varn::testing
