#pragma once
// Row 24, the message line: numbered errors and the fixed status messages.
#include <functional>

namespace velx {

// The error text on row 24 with a beep for three seconds; keys typed meanwhile
// are discarded and row 24 shows again what it showed before.
void ShowError(int errorNumber);
// The same for a text of the tool's own that has no number.
void ShowNotice(const char* text);
// A run without a screen (the command line) takes each error and notice here
// instead: it is reported there, and nobody waits three seconds for it.
extern std::function<void(const char* text)> NoticeSink;
// A status message (StatusNumber) at its place, its row cleared first.
void ShowStatus(int statusNumber);
void ShowStatusTimed(int statusNumber, int seconds);
// What row 24 shows now stays in sight until the next key, though the next
// prompt writes its own text there; the key brings the prompt back.
void HoldMessageLine();

}  // namespace velx
