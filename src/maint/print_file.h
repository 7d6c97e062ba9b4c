#pragma once
// The print file "P4870.PRT": screen copies and option dumps, only ever
// appended to, opened and closed again for every write.

namespace velx {

constexpr const char* PrintFileName = "P4870.PRT";

// Rows firstRow..lastRow (counted from 0) as they stand on screen, one line
// each without trailing blanks. 1, or 0 when nothing could be written.
int PrintScreen(int firstRow, int lastRow);
// Alt+P from every key wait: all 25 rows.
void PrintWholeScreen();
// The text as it is. 1, or 0.
int AppendPrintText(const char* text);

}  // namespace velx
