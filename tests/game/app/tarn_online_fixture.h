#pragma once

#include "corvex-playfab/client/backend_client.h"
#include "corvex-playfab/client/backend_data_client.h"
#include "corvex-playfab/client/backend_static_client.h"
#include "corvex-playfab/client/curl_multi_transport.h"
#include "tests/corvex-playfab/client/call_and_wait.h"
#include "tests/game/backend_requests.h"
#include "tools/playfab-local/local_backend.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace GameTests
{

namespace fs = std::filesystem;
namespace PlayFab = Dunmarrow::Corvex::PlayFab;
using Strings = std::vector<std::string>;
using Tags = std::map<std::string, std::string>;

inline constexpr const char* AD_APP_ID = "tarn-e2e-ads";
inline constexpr const char* AWAIT_LOGIN = "await-log Online: logged in as\n";
inline constexpr const char* AWAIT_FAILED_LOGIN = "await-log Online: the login failed\n";

/// Runs the built `tarn` headless in a fresh folder with its own copy of the assets, against a local
/// backend that this test runs and whose request log it reads. Every call the program sent must
/// conform to the published API description.
class TarnOnlineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        _folder =
            fs::temp_directory_path() / ("tarn-online-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_folder);
        fs::create_directories(_folder);
        fs::copy(std::string(TARN_SOURCE_DIR) + "/assets", _folder / "assets", fs::copy_options::recursive);
        EditJson("backend-seed.json",
                 [](nlohmann::json& seed)
                 {
                     seed["TitleData"]["AdAppId"] = AD_APP_ID;
                     for (auto& placement : seed["AdPlacements"])
                     {
                         placement["AppId"] = AD_APP_ID;
                     }
                 });
    }

    void TearDown() override
    {
        if (_backend != nullptr)
        {
            EXPECT_EQ(NonconformingCalls(ReadRequestLog(_folder / "requests.jsonl")), Strings{});
            PlayFab::CurlMultiTransport::Shared().CloseIdleConnections();
            _backend->Stop();
        }
        PlayFab::BackendStaticClient::Settings() = PlayFab::BackendSettings();
        fs::remove_all(_folder);
    }

    /// Changes a JSON file of the copied assets.
    void EditJson(const std::string& name, const std::function<void(nlohmann::json&)>& edit)
    {
        const fs::path path = _folder / "assets" / name;
        nlohmann::json json = nlohmann::json::parse(std::ifstream(path));
        edit(json);
        std::ofstream(path) << json.dump(2);
    }

    /// Names `environment` in the copied settings asset, as an install does.
    void SetEnvironment(const std::string& environment)
    {
        EditJson("settings/GeneralCorvexSettings.json",
                 [&](nlohmann::json& settings) { settings["environment"] = environment; });
    }

    /// Starts the backend over the copied assets' seed.
    PlayFabLocal::LocalBackend& StartBackend()
    {
        auto options = PlayFabLocal::LocalBackendOptions::ForAssets((_folder / "assets").string());
        options.requestLogPath = (_folder / "requests.jsonl").string();
        _backend = std::make_unique<PlayFabLocal::LocalBackend>(options);
        _backend->Start();
        return *_backend;
    }

    /// The switches that point tarn at the backend.
    std::string BackendSwitches() const
    {
        return "--backend " + _backend->Url() + " --playfab-title " + _backend->TitleId();
    }

    /// Runs tarn headless with `args` (and `script`, when given) in the test's folder; returns its exit
    /// code and keeps its output in out.txt and err.txt.
    int Run(const std::string& args, const std::string& script = {})
    {
        std::string command = "cd '" + _folder.string() +
                              "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy TARN_ASSETS_DIR='" +
                              (_folder / "assets").string() +
                              "' '" TARN_BINARY_DIR "/game/app/tarn' --headless --data-dir data " + args;
        if (!script.empty())
        {
            std::ofstream(_folder / "script.txt") << script << "quit\n";
            command += " --script script.txt";
        }
        const int status = std::system((command + " > out.txt 2> err.txt").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string Read(const std::string& name) const
    {
        std::ifstream in(_folder / name);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    bool ErrorsHold(const std::string& text) const { return Read("err.txt").find(text) != std::string::npos; }

    /// The calls the backend has received, oldest first.
    std::vector<nlohmann::json> Calls() const { return ApiCalls(ReadRequestLog(_folder / "requests.jsonl")); }

    /// The device id tarn keeps in its data folder, with which it logs in.
    std::string DeviceId() const
    {
        std::ifstream in(_folder / "data" / "device_id.txt");
        std::string id;
        std::getline(in, id);
        return id;
    }

    static Tags TagsFor(const std::string& environment, const std::string& platform = "Linux")
    {
        return {{"BuildVersion", "0.1.0"}, {"Environment", environment}, {"Platform", platform}};
    }

    fs::path _folder;
    std::unique_ptr<PlayFabLocal::LocalBackend> _backend;
};

} // namespace GameTests
