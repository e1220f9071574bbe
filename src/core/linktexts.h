#pragma once
// What the link tells the user in words: the name of a relay transaction, the Modbus
// exception the relay answered with, and why a port could not be used.
#include <string>

#include "core/messagetypes.h"

namespace linktexts {

// "Illegal data address" for 2; "Exception" for a code without a name.
std::string exceptionName(int exception);
// The transaction in a sentence: "reading protection block 0", "the thermal capacity reset";
// code 0 is the identification request.
std::string transferName(CommsMessType code);
// "The relay refused reading protection block 0: Illegal data address (exception 2)."
std::string refusal(CommsMessType code, int exception);

// Why a port could not be opened, and the message that says what to do about it.
enum class OpenFailure { NoPortChosen, NoSuchDevice, NoPermission, InUse, Other };
std::string openFailure(OpenFailure why, const std::string& port, const std::string& systemText);

} // namespace linktexts
