/*
 * Unwraps a mathematics result; the notice is reached only if the raise returns.
 */
#include "engine/math_errors.h"

namespace qv::engine {

double DeliverMath(Engine& e, const MathResult& r) {
  if (r.error() != 0) {
    e.RaiseRuntimeError(r.error());
    e.platform.ReportMathNotice(MathNotice(r));
  }
  return r.value;
}

}  // namespace qv::engine
