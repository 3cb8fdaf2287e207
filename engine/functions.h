// Function-call operands (kind 253): built-in functions by code, and user FUNCTIONs (codes
// 80..99 numeric, 180..199 string). The code has been read; the arguments follow at the
// instruction pointer and are read here.
#pragma once

#include <cstdint>

#include "engine/evaluator.h"

namespace qv::engine {

// Reads the arguments of function [code] and delivers its result: numbers as kReal (built-in
// results rounded to single unless the function delivers a 64-bit real), texts as kString.
void CallFunction(Engine& e, uint16_t code, Value& out);

}  // namespace qv::engine
