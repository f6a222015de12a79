#include "corvex/advertising/ad_activity.h"

namespace Dunmarrow::Corvex::Advertising
{

std::string ToString(AdActivity activity)
{
    switch (activity)
    {
    case AdActivity::Started:
        return "Started";
    case AdActivity::Displayed:
        return "Displayed";
    case AdActivity::Skipped:
        return "Skipped";
    case AdActivity::Completed:
        return "Completed";
    }
    return std::to_string(static_cast<int32_t>(activity));
}

} // namespace Dunmarrow::Corvex::Advertising
