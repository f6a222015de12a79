#pragma once

#include "corvex-playfab/client/backend_client.h"
#include "corvex-playfab/client/backend_data_client.h"
#include "corvex-playfab/client/backend_static_client.h"
#include "tests/corvex-playfab/client/call_and_wait.h"
#include "tools/playfab-local/local_backend.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Dunmarrow::Corvex::PlayFab::Testing
{

/// A local backend on loopback for each test, with the client's process-wide settings pointed at it and
/// the request tags set. After each test every request the backend received is checked against the
/// published API description, and must carry the request tags.
class LocalBackendTest : public ::testing::Test
{
protected:
    static inline const std::map<std::string, std::string> TAGS{
        {"BuildVersion", "1.4.2"}, {"Environment", "Development"}, {"Platform", "Linux"}};

    void SetUp() override;
    void TearDown() override;

    /// Lets a fixture change the backend's options (its clock, say) before the backend starts.
    virtual void ConfigureBackend(PlayFabLocal::LocalBackendOptions&) {}

    /// Logs a new player in with a fresh custom id, asking for the account in the answer.
    Backend::LoginResult LogIn(const BackendClient& client, const std::string& customId = {});

    /// A custom id no test has used.
    static std::string NewCustomId();

    /// The requests the backend received so far, as its request log holds them (whole lines only).
    std::vector<nlohmann::json> ReceivedRequests() const;

    PlayFabLocal::LocalBackend& Backend() { return *_backend; }

private:
    std::filesystem::path _directory;
    std::unique_ptr<PlayFabLocal::LocalBackend> _backend;
};

} // namespace Dunmarrow::Corvex::PlayFab::Testing
