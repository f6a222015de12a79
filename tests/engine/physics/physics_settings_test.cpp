#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/physics/physics_settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using Engine::Layers;
using Engine::PhysicsSettings;

namespace
{

/// Captures the engine log while alive.
class LogCapture
{
public:
    LogCapture()
    {
        _previous = Engine::Log::SetHandler([this](Engine::LogType, std::string_view message)
                                            { lines.emplace_back(message); });
    }
    ~LogCapture() { Engine::Log::SetHandler(_previous); }

    std::vector<std::string> lines;

private:
    Engine::Log::Handler _previous;
};

int LayerOf(const PhysicsSettings& settings, const std::string& name)
{
    for (size_t i = 0; i < settings.layerNames.size(); ++i)
    {
        if (settings.layerNames[i] == name)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

struct MatrixCase
{
    const char* first;
    const char* second;
    bool touch;
};

/// The shipped matrix: sides never hit their own, and areas see nothing but the other side's unit roots.
class ShippedMatrixTest : public testing::TestWithParam<MatrixCase>
{
protected:
    static const PhysicsSettings& Shipped()
    {
        static const PhysicsSettings settings = PhysicsSettings::Load(TARN_SOURCE_DIR "/assets/physics.json");
        return settings;
    }
};

TEST_P(ShippedMatrixTest, LayersTouchAsTheGameNeeds)
{
    const MatrixCase& pair = GetParam();
    const int first = LayerOf(Shipped(), pair.first);
    const int second = LayerOf(Shipped(), pair.second);
    ASSERT_GE(first, 0) << pair.first;
    ASSERT_GE(second, 0) << pair.second;
    EXPECT_EQ(Shipped().collisions.Collides(first, second), pair.touch);
    EXPECT_EQ(Shipped().collisions.Collides(second, first), pair.touch);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, ShippedMatrixTest,
    testing::Values(MatrixCase{"Minion", "Minion", true}, MatrixCase{"Minion", "Enemy", true},
                    MatrixCase{"Minion", "Tower", true}, MatrixCase{"MinionBullet", "EnemyBody", true},
                    MatrixCase{"EnemyBullet", "MinionBody", true},
                    MatrixCase{"MinionBullet", "MinionBody", false},
                    MatrixCase{"EnemyBullet", "EnemyBody", false}, MatrixCase{"MinionArea", "Enemy", true},
                    MatrixCase{"MinionArea", "Tower", true}, MatrixCase{"MinionArea", "Minion", false},
                    MatrixCase{"MinionArea", "EnemyBody", false},
                    MatrixCase{"MinionArea", "EnemyArea", false},
                    MatrixCase{"MinionArea", "HumanPickUp", false}, MatrixCase{"EnemyArea", "Minion", true},
                    MatrixCase{"EnemyArea", "MinionBody", false}, MatrixCase{"EnemyArea", "Enemy", false},
                    MatrixCase{"HumanPickUp", "Human", true}, MatrixCase{"HumanPickUp", "Enemy", false},
                    MatrixCase{"MapBound", "MinionBody", true}, MatrixCase{"MapBound", "EnemyBody", true},
                    MatrixCase{"MapBound", "Minion", false}),
    [](const testing::TestParamInfo<MatrixCase>& info)
    { return std::string(info.param.first) + "_" + info.param.second; });

TEST(PhysicsSettingsTest, ShippedFileNamesTheLayersTheGameUses)
{
    const PhysicsSettings settings = PhysicsSettings::Load(TARN_SOURCE_DIR "/assets/physics.json");

    EXPECT_EQ(settings.gravity.y, -10.0f);
    EXPECT_EQ(settings.layerNames.front(), "Default");
    for (const char* name : {"Minion", "Tower", "HumanPickUp", "EnemyBody", "MinionBody"})
    {
        EXPECT_GE(LayerOf(settings, name), 0) << name;
    }
}

TEST(PhysicsSettingsTest, MalformedPartsAreLoggedAndKeepTheirDefaults)
{
    LogCapture capture;
    const nlohmann::json document = {
        {"gravity", "down"},
        {"velocityIterations", 4},
        {"layers", {"Default", "A", "B"}},
        {"collisions", {{"A", {"B", "Nowhere"}}}},
    };

    const PhysicsSettings settings = PhysicsSettings::FromJson(document);

    EXPECT_EQ(settings.gravity.y, PhysicsSettings{}.gravity.y);
    EXPECT_EQ(settings.velocityIterations, 4);
    EXPECT_TRUE(settings.collisions.Collides(2, 1));
    EXPECT_FALSE(settings.collisions.Collides(1, 1));
    EXPECT_THAT(capture.lines,
                testing::ElementsAre(testing::HasSubstr("\"gravity\" is malformed"),
                                     testing::HasSubstr("\"Nowhere\" names an unknown layer")));
}

TEST(PhysicsSettingsTest, MissingFileIsLoggedAndGivesDefaults)
{
    LogCapture capture;

    const PhysicsSettings settings = PhysicsSettings::Load("/nonexistent/physics.json");

    EXPECT_EQ(settings.layerNames, std::vector<std::string>{"Default"});
    EXPECT_THAT(capture.lines, testing::ElementsAre(testing::HasSubstr("cannot read")));
}

TEST(PhysicsSettingsTest, MoreLayersThanTheEngineHasAreCutAndLogged)
{
    LogCapture capture;
    std::vector<std::string> names;
    for (int i = 0; i < Layers::COUNT + 3; ++i)
    {
        names.push_back("L" + std::to_string(i));
    }

    const PhysicsSettings settings = PhysicsSettings::FromJson({{"layers", names}});

    EXPECT_EQ(settings.layerNames.size(), static_cast<size_t>(Layers::COUNT));
    EXPECT_EQ(capture.lines.size(), 1u);
}

} // namespace
