#include "core/linktexts.h"

namespace linktexts {

std::string exceptionName(int exception)
{
    switch (exception) {
    case 1: return "Illegal function";
    case 2: return "Illegal data address";
    case 3: return "Illegal data value";
    case 4: return "Server device failure";
    case 5: return "Acknowledge";
    case 6: return "Server device busy";
    default: return "Exception";
    }
}

std::string transferName(CommsMessType code)
{
    if (code == 0)
        return "the identification";
    const MessTypeDef* def = msg::find(code);
    if (!def)
        return "request " + std::to_string(code);
    switch (def->source) {
    case MessSource::InputRead:
        return "reading live values (block " + std::to_string(code) + ")";
    case MessSource::Simulator:
        return "writing the simulator registers";
    case MessSource::HoldingRead:
    case MessSource::HoldingWrite:
        if (def->blockName)
            return std::string(def->source == MessSource::HoldingRead ? "reading " : "writing ") + def->blockName;
        break;
    case MessSource::Command:
        break;
    }
    switch (code) {
    case msg::ReadFaultWindow: return "reading the fault record";
    case msg::ReadEventWindow: return "reading the event record";
    case msg::ResetFault: return "the fault reset";
    case msg::FaultRecordRequest: return "the fault record request";
    case msg::EventRecordRequest: return "the event record request";
    case msg::ClockWrite: return "setting the relay clock";
    case msg::ThermalCapacityReset: return "the thermal capacity reset";
    case msg::SpecialCommand: return "the external memory command";
    default: return "request " + std::to_string(code);
    }
}

std::string refusal(CommsMessType code, int exception)
{
    return "The relay refused " + transferName(code) + ": " + exceptionName(exception) + " (exception "
        + std::to_string(exception) + ").";
}

std::string openFailure(OpenFailure why, const std::string& port, const std::string& systemText)
{
    switch (why) {
    case OpenFailure::NoPortChosen:
        return "No port is chosen. Pick the relay's port, or type the path of its device, in "
               "Options, Communcation Setup (F5).";
    case OpenFailure::NoSuchDevice:
        return "The port " + port + " does not exist. Is the adapter plugged in? Pick another port in "
               "Options, Communcation Setup (F5).";
    case OpenFailure::NoPermission:
        return "You have no permission to use the port " + port + ". Add yourself to the dialout group "
               "(sudo usermod -aG dialout $USER, then log out and in again), or run the tool as a user "
               "with access to the device.";
    case OpenFailure::InUse:
        return "The port " + port + " is in use by another program. Close that program and connect again.";
    case OpenFailure::Other:
        break;
    }
    return "The port " + port + " cannot be opened: " + systemText;
}

} // namespace linktexts
