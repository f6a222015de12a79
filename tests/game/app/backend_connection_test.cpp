#include "game/app/backend_connection.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <unistd.h>

using ProjectTarn::AppOptions;
using ProjectTarn::BackendConnection;

namespace
{

class BackendConnectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        _data = std::filesystem::temp_directory_path() / ("tarn-backend-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_data);
    }
    void TearDown() override { std::filesystem::remove_all(_data); }

    BackendConnection Connect(const std::string& backend, const std::string& title = {}) const
    {
        AppOptions options;
        options.backend = backend;
        options.playfabTitle = title;
        return BackendConnection(options, TARN_SOURCE_DIR "/assets", _data.string());
    }

    std::filesystem::path _data;
};

TEST_F(BackendConnectionTest, SwitchesChooseTheEndpoint)
{
    struct Case
    {
        const char* backend;
        const char* title;
        const char* url;
        const char* titleId;
    };
    const Case cases[] = {
        {"off", "", "", ""},
        {"off", "ABC", "", ""},
        {"http://127.0.0.1:9", "", "http://127.0.0.1:9", ""},
        {"http://127.0.0.1:9", "ABC", "http://127.0.0.1:9", "ABC"},
        {"local", "ABC", "https://ABC.playfabapi.com", "ABC"},
    };
    for (const auto& c : cases)
    {
        const BackendConnection connection = Connect(c.backend, c.title);
        EXPECT_EQ(connection.Endpoint().url, c.url) << c.backend << " " << c.title;
        EXPECT_EQ(connection.Endpoint().titleId, c.titleId) << c.backend << " " << c.title;
    }
}

TEST_F(BackendConnectionTest, LocalBackendAnswersOnLoopbackUntilTheConnectionEnds)
{
    std::string url;
    {
        const BackendConnection connection = Connect("local");
        url = connection.Endpoint().url;
        ASSERT_TRUE(url.starts_with("http://127.0.0.1:")) << url;
        EXPECT_FALSE(connection.Endpoint().titleId.empty());

        httplib::Client client(url);
        const auto answer = client.Post("/Client/GetTime", "{}", "application/json");
        ASSERT_TRUE(answer);
        // The call needs a session ticket, so the service's own error form comes back.
        EXPECT_EQ(nlohmann::json::parse(answer->body).value("error", ""), "NotAuthenticated");
        EXPECT_TRUE(std::filesystem::exists(_data / "local-backend.db"));
    }
    httplib::Client client(url);
    EXPECT_FALSE(client.Post("/Client/GetTime", "{}", "application/json")) << "stopped with the connection";
}

} // namespace
