/*
 * Turns a failed call's fields into one readable report, with the HTTP part and the detail lines
 * appended only when present.
 */
#include "corvex-playfab/client/backend_error.h"

namespace Dunmarrow::Corvex::PlayFab
{

std::string BackendError::GenerateErrorReport() const
{
    // An empty name prints as "Error" while the number stays, so an unnamed 9999 starts
    // "/Client/GetTime: Error (9999)".
    std::string report = ApiEndpoint + ": " + (ErrorName.empty() ? std::string("Error") : ErrorName) + " (" +
                         std::to_string(static_cast<int32_t>(Error)) + ")";
    if (HttpCode != 0)
    {
        report += ", HTTP " + std::to_string(HttpCode);
        if (!HttpStatus.empty())
        {
            report += " " + HttpStatus;
        }
    }
    report += ": " + ErrorMessage;
    for (const auto& [field, messages] : ErrorDetails)
    {
        for (const auto& message : messages)
        {
            report += "\n" + field + ": " + message;
        }
    }
    return report;
}

} // namespace Dunmarrow::Corvex::PlayFab
