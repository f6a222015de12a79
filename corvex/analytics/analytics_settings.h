#pragma once

namespace Dunmarrow::Corvex::Analytics
{

/// The analytics option.
struct AnalyticsSettings
{
    /// Suppress custom analytics events (on only in the editor, and only when the settings ask).
    bool DisableCustomEvents = false;
};

} // namespace Dunmarrow::Corvex::Analytics
