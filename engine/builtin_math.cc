/*
 * Computes the numeric built-ins and the power operator in doubles, narrowing some results to a
 * single or to 16 bits. Routines that can fail raise nothing themselves: they return a default
 * value with an error type and a routine code, from which the notice text is built. Arguments are
 * tested before the library functions are called, and the order of the tests decides which error
 * is reported.
 */
#include "engine/builtin_math.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace qv::engine {
namespace {

constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double kTrigLimit = 9007199254740992.0;  // 2^53: no fraction of a turn is left
constexpr double kExpLimit = 709.782712893384;     // ln of the largest real
constexpr double kFixNudge = 0.0000001;

double AsSingle(double x) { return static_cast<double>(static_cast<float>(x)); }

MathResult Ok(double value, MathRoutine routine) { return {value, MathErrorType::kNone, routine}; }
MathResult Fail(double value, MathErrorType type, MathRoutine routine) {
  return {value, type, routine};
}

bool IsWhole(double y) { return std::trunc(y) == y; }

// x ^ n for a whole n, by repeated squaring; 1 / result for a negative n.
double WholePower(double x, double y) {
  // The caller admits only magnitudes below 2048, so the conversion fits. For 3 ^ 5 the bits 101
  // multiply in 3 and 81, giving 243.
  auto n = static_cast<int32_t>(std::fabs(y));
  double result = 1;
  double base = x;
  while (n != 0) {
    if (n & 1) result *= base;
    base *= base;
    n >>= 1;
  }
  return y < 0 ? 1 / result : result;
}

MathResult Trig(double x, double (*f)(double), MathRoutine routine) {
  if (std::fabs(x) >= kTrigLimit) return Fail(kNotANumber, MathErrorType::kTotalLoss, routine);
  return Ok(AsSingle(f(x)), routine);
}

}  // namespace

std::string MathNotice(const MathResult& r) {
  // Both tables are indexed by enum value and must keep the enums' order.
  static constexpr const char* kRoutines[] = {"sqrt", "pow", "sin", "cos", "tan"};
  static constexpr const char* kTypes[] = {"",         "DOMAIN", "SING", "OVERFLOW",
                                           "UNDERFLOW", "TLOSS", "PLOSS"};
  auto routine = static_cast<size_t>(r.routine);
  auto type = static_cast<size_t>(r.type);
  if (routine >= std::size(kRoutines) || type >= std::size(kTypes)) return {};
  return std::string(kRoutines[routine]) + ": " + kTypes[type] + " error";
}

int16_t TruncateToInt16(double x) {
  // Written as a negation so that NaN, which fails the comparison, also gives 0.
  if (!(std::fabs(x) < 9.2e18)) return 0;
  auto whole = static_cast<int64_t>(x);
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint64_t>(whole) & 0xFFFF));
}

int16_t IntFunction(double x) {
  // -2.5 becomes -3.5 and truncates to -3, while -2 stays.
  if (x < 0 && !IsWhole(x)) x -= 1;
  if (x >= 0) x += kFixNudge;
  return TruncateToInt16(x);
}

int16_t FixFunction(double x) {
  if (x >= 0) x += kFixNudge;
  return TruncateToInt16(x);
}

double AbsFunction(double x) { return AsSingle(x < 0 ? -x : x); }

MathResult Sqr(double x) {
  if (x < 0) return Fail(kNotANumber, MathErrorType::kDomain, MathRoutine::kSqrt);
  return Ok(AsSingle(std::sqrt(x)), MathRoutine::kSqrt);
}

MathResult Sin(double x) { return Trig(x, [](double v) { return std::sin(v); }, MathRoutine::kSin); }
MathResult Cos(double x) { return Trig(x, [](double v) { return std::cos(v); }, MathRoutine::kCos); }
MathResult Tan(double x) { return Trig(x, [](double v) { return std::tan(v); }, MathRoutine::kTan); }
double Atn(double x) { return AsSingle(std::atan(x)); }

MathResult Power(double x, double y) {
  constexpr MathRoutine kPow = MathRoutine::kPow;
  // Zero is settled first because its logarithm is not finite; a NaN exponent matches none of the
  // three cases and is reported further down.
  if (x == 0) {
    if (y > 0) return Ok(0, kPow);
    if (y == 0) return Fail(1, MathErrorType::kDomain, kPow);
    if (y < 0) return Fail(DBL_MAX, MathErrorType::kDomain, kPow);
  }
  if (std::isinf(x) || std::isnan(x)) {
    if (y < 0) return Fail(0, MathErrorType::kUnderflow, kPow);
    return Fail(x, MathErrorType::kOverflow, kPow);
  }
  if (y == 0) return Ok(1, kPow);
  if (std::isinf(y) || std::isnan(y)) return Fail(y, MathErrorType::kOverflow, kPow);
  // Comes before the negative-base test and needs no logarithm, so (-2) ^ 3 gives -8 here.
  if (IsWhole(y) && std::fabs(y) < 2048) return Ok(WholePower(x, y), kPow);
  if (x < 0 && !IsWhole(y)) return Fail(kNotANumber, MathErrorType::kDomain, kPow);
  // The size is judged by logarithm before the power is computed: 10 ^ 308.3 comes to about 709.89
  // and overflows.
  double exponent = y * std::log(std::fabs(x));
  if (exponent > kExpLimit) return Fail(DBL_MAX, MathErrorType::kOverflow, kPow);
  if (exponent < -kExpLimit) return Fail(0, MathErrorType::kUnderflow, kPow);
  double value = std::pow(std::fabs(x), y);
  // The power was taken of |x|, so an odd exponent restores the sign: (-1) ^ 2049 gives -1.
  if (x < 0 && std::fmod(y, 2.0) != 0) value = -value;
  return Ok(value, kPow);
}

}  // namespace qv::engine
