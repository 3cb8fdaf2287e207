// The numeric built-ins that are not about text: INT, FIX, ABS, the square root and the
// trigonometric functions, and the power operator "^" of expressions.
//
// The mathematics routines report failures as the old library did, through a result that
// carries 2000 + the error type; the caller raises it (RaiseRuntimeError). When the program
// traps it, the caller shows the library's notice (MathNotice) and then uses [value], the
// library's default result. Types: 1 domain, 2 singularity, 3 overflow, 4 underflow, 5 total
// loss of precision, 6 partial loss of precision.
#pragma once

#include <cstdint>
#include <string>

namespace qv::engine {

inline constexpr int kMathErrorBase = 2000;

enum class MathErrorType : int {
  kNone = 0,
  kDomain = 1,
  kSingularity = 2,
  kOverflow = 3,
  kUnderflow = 4,
  kTotalLoss = 5,
  kPartialLoss = 6,
};

enum class MathRoutine : uint8_t { kSqrt, kPow, kSin, kCos, kTan };

struct MathResult {
  double value = 0;
  MathErrorType type = MathErrorType::kNone;
  MathRoutine routine = MathRoutine::kSqrt;
  // The runtime error number: 0, or 2000 + type.
  int error() const { return type == MathErrorType::kNone ? 0 : kMathErrorBase + static_cast<int>(type); }
};

// The library's notice for a trapped error: "sqrt: DOMAIN error", "pow: OVERFLOW error".
std::string MathNotice(const MathResult& r);

// INT: floor by the old recipe (x - 1 for negative x with a fraction, 0.0000001 added to
// values of 0 and above), then truncated to 16 bits with wrap-around: INT(40000) = -25536.
int16_t IntFunction(double x);
// FIX: 0.0000001 added to values of 0 and above, truncated toward zero to 16 bits.
int16_t FixFunction(double x);
// ABS, delivered as a single.
double AbsFunction(double x);

// SQR: a negative argument is a domain error (value: not a number); SQR(-0) is -0.
// Delivered as a single.
MathResult Sqr(double x);
// SIN, COS, TAN: an argument of magnitude 2^53 or more is a total loss of precision (value:
// not a number). ATN never fails. Delivered as singles.
MathResult Sin(double x);
MathResult Cos(double x);
MathResult Tan(double x);
double Atn(double x);

// x ^ y in 64-bit reals, with the library's checks in their order (0 ^ 0 is a domain error,
// whole exponents below 2048 in magnitude by repeated squaring, overflow and underflow of
// e ^ (y ln |x|) beyond about 709.78).
MathResult Power(double x, double y);

// Truncation toward zero keeping the low 16 bits; a real outside the 64-bit integer range
// (or not a number) gives 0.
int16_t TruncateToInt16(double x);

}  // namespace qv::engine
