#include "tests/corvex-playfab/playfab_service_fixture.h"

#include "foundation/low_level/player_loop_host.h"

#include <cstdlib>
#include <ctime>

namespace Dunmarrow::Corvex::PlayFab::Testing
{

ScopedTimeZone::ScopedTimeZone(const char* zone)
{
    if (const char* previous = std::getenv("TZ"))
    {
        _previous = previous;
    }
    setenv("TZ", zone, 1);
    tzset();
}

ScopedTimeZone::~ScopedTimeZone()
{
    if (_previous)
    {
        setenv("TZ", _previous->c_str(), 1);
    }
    else
    {
        unsetenv("TZ");
    }
    tzset();
}

void PlayFabServiceFixture::SetUp()
{
    LocalBackendTest::SetUp();
    LowLevel::PlayerLoopHost::Set(_host);
    LogIn(*_client);
}

void PlayFabServiceFixture::TearDown()
{
    LowLevel::PlayerLoopHost::Set(nullptr);
    LocalBackendTest::TearDown();
}

int PlayFabServiceFixture::RequestsTo(const std::string& path) const
{
    int count = 0;
    for (const auto& request : ReceivedRequests())
    {
        count += request.value("path", std::string()) == path ? 1 : 0;
    }
    return count;
}

nlohmann::json PlayFabServiceFixture::LastBodyTo(const std::string& path) const
{
    nlohmann::json body;
    for (const auto& request : ReceivedRequests())
    {
        if (request.value("path", std::string()) == path)
        {
            body = request["body"];
        }
    }
    return body;
}

} // namespace Dunmarrow::Corvex::PlayFab::Testing
