// The set of operand kind bytes an OperandRef may start with.

#include "image/operands.h"

namespace qv::image {

// Decides whether a byte can start an operand by naming each OperandKind, because the values have
// gaps: 8 and 10 are kinds, 9 is not. A kind added to the enum is refused until it is listed here.
bool IsKnownOperandKind(uint8_t k) {
  switch (k) {
    case kSingleConst:
    case kStringVar:
    case kSingleVar:
    case kSingleElem:
    case kStringElem:
    case kIntVar:
    case kIntElem:
    case kIntConst:
    case kLongVar:
    case kLongElem:
    case kLongConst:
    case kStringLiteral:
    case kRealTemp:
    case kStringTemp:
    case kIntTemp:
    case kLocalStringVar:
    case kLocalSingleVar:
    case kLocalSingleElem:
    case kLocalStringElem:
    case kLocalIntVar:
    case kLocalIntElem:
    case kLocalLongVar:
    case kLocalLongElem:
    case kFunctionCall: return true;
    default: return false;
  }
}

}  // namespace qv::image
