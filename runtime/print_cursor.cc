/*
 * Finds the print zone at or after a column and pads the printer line to it with blanks.
 */
#include "runtime/print_cursor.h"

namespace qv::runtime {

int NextZone(int column) {
  for (int zone : kPrintZones)
    if (zone >= column) return zone;
  return 0;
}

void PrintCursor::PrinterToZone() {
  int zone = NextZone(printer_column_);
  while (zone != 0 && printer_column_ < zone) PrinterByte(' ');
}

}  // namespace qv::runtime
