#pragma once
// Questions asked on the terminal of a command-line run: the prompt on
// standard error, the answer from standard input.
#include <optional>
#include <string>
#include <string_view>

namespace velx {

// A line typed without echo (a password); the echo comes back whatever happens.
// nullopt at the end of input.
std::optional<std::string> ReadSecretLine(std::string_view prompt);

// A line typed with echo; nullopt at the end of input.
std::optional<std::string> ReadAnswerLine(std::string_view prompt);

}  // namespace velx
