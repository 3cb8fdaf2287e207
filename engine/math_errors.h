// Delivering the results of the mathematics routines: an error (2000 + type) is raised; when
// the program traps it, the library's notice is shown and the routine's default result is
// used.
#pragma once

#include "engine/builtin_math.h"
#include "engine/engine.h"

namespace qv::engine {

double DeliverMath(Engine& e, const MathResult& r);
inline double PowerChecked(Engine& e, double x, double y) { return DeliverMath(e, Power(x, y)); }

}  // namespace qv::engine
