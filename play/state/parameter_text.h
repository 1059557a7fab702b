// The parameters as text: their values as the panel, kornbel-run and the
// messages write them, a value read from text, and what is wrong with a
// value that is not allowed (play/time/parameters.h).
#pragma once

#include <string>
#include <string_view>

#include "play/time/time.h"

namespace Kornbel {

// A switch as "on" or "off", a whole number as one, anything else as the
// shortest decimal that reads back to the same double.
std::string ValueText(const ParameterRow& row, double value);

// Empty when `value` is allowed for `row`; otherwise why not, naming it.
[[nodiscard]] std::string ValueFault(const ParameterRow& row, double value);

// Empty when ParametersAllowed; otherwise the first fault.
[[nodiscard]] std::string ParametersFault(const Parameters& parameters);

// Sets `key` from its text: a decimal number as JSON writes one; a switch
// also takes "on", "off", "true" or "false". Empty when done; otherwise why
// not, and `parameters` is as it was.
[[nodiscard]] std::string SetParameter(Parameters& parameters, std::string_view key,
                                       std::string_view text);

}  // namespace Kornbel
