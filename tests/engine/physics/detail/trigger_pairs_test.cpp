// The trigger layer follows overlaps incrementally (pairs from the tree when a collider is filed anew,
// exact tests only once colliders have travelled or changed outline far enough); here its reports over
// random moving scenes are held against a full test of every pair after every step.
#include "tests/engine/physics/physics_fixture.h"

#include <cmath>
#include <random>
#include <set>
#include <sstream>
#include <utility>

using Engine::Collider2D;
using Engine::RigidbodyType2D;
using Engine::SceneObject;
using Engine::Shape2D;
using Engine::Vector2;

namespace PhysicsTests
{
namespace TriggerPairsDifferential
{

constexpr float FIELD = 6.0f;
// Pairs closer than this to touching are left out of the comparison: the full test places the shapes
// from the scene's transforms, the world from its bodies, and the two may round apart.
constexpr float BORDERLINE = 1e-3f;

/// What one scene does besides moving its bodies.
struct SceneCase
{
    const char* name;
    uint32_t seed;
    /// Trigger circles on child objects whose scale swings, as the game's idle animation does.
    bool swingingChildren;
    /// Trigger sizes set anew every step.
    bool resizing;
    /// Bodies placed by hand now and then.
    bool teleports;
};

class TriggerPairsTest : public PhysicsTest, public testing::WithParamInterface<SceneCase>
{
protected:
    struct Mover
    {
        SceneObject* root;
        SceneObject* child;
        Engine::CircleCollider2D* area;
        Engine::BoxCollider2D* hit;
        float phase;
    };

    void Build(std::mt19937& random)
    {
        std::uniform_real_distribution<float> across(-FIELD, FIELD);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        for (int i = 0; i < 24; ++i)
        {
            const std::string name = "M" + std::to_string(i);
            SceneObject& root =
                MakeObject(name, {across(random), across(random)}, UNIT_LAYER, RigidbodyType2D::Dynamic);
            Track(AddBox(root, {0.4f, 0.4f}, false), root);
            SceneObject& child =
                MakeObject(name + "a", root.GetTransform().Position(), AREA_LAYER, std::nullopt, &root);
            auto& area = AddCircle(child, 0.4f + unit(random), true);
            Track(area, child);
            SceneObject& hitObject =
                MakeObject(name + "h", root.GetTransform().Position(), UNIT_LAYER, std::nullopt, &root);
            auto& hit = AddBox(hitObject, {0.3f, 0.5f}, true);
            Track(hit, hitObject);
            movers.push_back({&root, &child, &area, &hit, unit(random) * 6.0f});
        }
        for (int i = 0; i < 6; ++i)
        {
            SceneObject& zone = MakeObject("Z" + std::to_string(i), {across(random), across(random)},
                                           AREA_LAYER, std::nullopt);
            Track(AddBox(zone, {1.0f + unit(random) * 2.0f, 1.0f}, true), zone);
        }
    }

    void Track(Collider2D& collider, SceneObject& object)
    {
        Record(object);
        colliders.push_back(&collider);
    }

    /// New velocities now and then, turning back at the field's edges.
    void Steer(std::mt19937& random, int step)
    {
        std::uniform_real_distribution<float> speed(-4.0f, 4.0f);
        for (Mover& mover : movers)
        {
            Engine::Rigidbody2D& body = BodyOf(*mover.root);
            const Vector2 position = body.Position();
            Vector2 velocity = step % 10 == 0 ? Vector2{speed(random), speed(random)} : body.Velocity();
            if (std::fabs(position.x) > FIELD)
            {
                velocity.x = position.x > 0.0f ? -std::fabs(velocity.x) : std::fabs(velocity.x);
            }
            if (std::fabs(position.y) > FIELD)
            {
                velocity.y = position.y > 0.0f ? -std::fabs(velocity.y) : std::fabs(velocity.y);
            }
            body.SetVelocity(velocity);
        }
    }

    void Change(const SceneCase& scene, std::mt19937& random, int step)
    {
        std::uniform_real_distribution<float> across(-FIELD, FIELD);
        for (size_t i = 0; i < movers.size(); ++i)
        {
            Mover& mover = movers[i];
            const float time = static_cast<float>(step) * STEP + mover.phase;
            if (scene.swingingChildren)
            {
                mover.child->GetTransform().SetLocalScale(1.0f + 0.3f * std::sin(time * 5.0f));
            }
            if (scene.resizing)
            {
                mover.area->SetRadius(0.6f + 0.4f * std::sin(time * 3.0f));
                mover.hit->SetSize({0.3f + 0.2f * std::cos(time * 4.0f), 0.5f});
                mover.hit->SetOffset({0.1f * std::sin(time), 0.0f});
            }
            if (scene.teleports && (step + static_cast<int>(i)) % 37 == 0)
            {
                mover.root->GetTransform().SetPosition({across(random), across(random)});
            }
        }
    }

    /// The overlaps reported so far, as (receiver, other) names.
    void Apply(std::set<std::pair<std::string, std::string>>& reported)
    {
        for (const std::string& line : TakeLog())
        {
            std::istringstream words(line);
            std::string receiver;
            std::string what;
            std::string other;
            words >> receiver >> what >> other;
            if (what == "enter")
            {
                EXPECT_TRUE(reported.emplace(receiver, other).second) << "entered twice: " << line;
            }
            else
            {
                EXPECT_EQ(reported.erase({receiver, other}), 1u) << "left without entering: " << line;
            }
        }
    }

    /// Every pair that may report to each other, tested in full; borderline ones are left to `unsure`.
    void FullTest(std::set<std::pair<std::string, std::string>>& overlapping,
                  std::set<std::pair<std::string, std::string>>& unsure) const
    {
        for (const Collider2D* one : colliders)
        {
            for (const Collider2D* other : colliders)
            {
                const SceneObject& oneBody = one->BodyObject();
                const SceneObject& otherBody = other->BodyObject();
                const bool oneStatic = one->AttachedRigidbody() == nullptr;
                const bool otherStatic = other->AttachedRigidbody() == nullptr;
                if (one == other || !(one->IsTrigger() || other->IsTrigger()) || &oneBody == &otherBody ||
                    (oneStatic && otherStatic) ||
                    !world.Collisions().Collides(one->GetSceneObject().Layer(),
                                                 other->GetSceneObject().Layer()))
                {
                    continue;
                }
                const float separation = Shape2D::Separation(one->WorldShape(), other->WorldShape());
                const std::pair<std::string, std::string> names{one->GetSceneObject().Name(),
                                                                other->GetSceneObject().Name()};
                if (std::fabs(separation) < BORDERLINE)
                {
                    unsure.insert(names);
                }
                else if (separation < 0.0f)
                {
                    overlapping.insert(names);
                }
            }
        }
    }

    std::vector<Mover> movers;
    std::vector<Collider2D*> colliders;
};

TEST_P(TriggerPairsTest, ReportedOverlapsMatchAFullTestOfEveryPairAfterEveryStep)
{
    const SceneCase& scene = GetParam();
    std::mt19937 random(scene.seed);
    Build(random);
    std::set<std::pair<std::string, std::string>> reported;
    size_t overlapsSeen = 0;
    for (int step = 0; step < 400; ++step)
    {
        Steer(random, step);
        Change(scene, random, step);
        RunSteps(1);
        Apply(reported);
        std::set<std::pair<std::string, std::string>> overlapping;
        std::set<std::pair<std::string, std::string>> unsure;
        FullTest(overlapping, unsure);
        std::set<std::pair<std::string, std::string>> sure = reported;
        for (const auto& names : unsure)
        {
            sure.erase(names);
        }
        ASSERT_EQ(sure, overlapping) << "after step " << step;
        overlapsSeen += overlapping.size();
    }
    // The scene must be busy enough to mean something.
    EXPECT_GT(overlapsSeen, 2000u);
}

INSTANTIATE_TEST_SUITE_P(Scenes, TriggerPairsTest,
                         testing::Values(SceneCase{"Moving", 11, false, false, false},
                                         SceneCase{"SwingingChildren", 12, true, false, false},
                                         SceneCase{"Resizing", 13, false, true, false},
                                         SceneCase{"Teleporting", 14, false, false, true},
                                         SceneCase{"Everything", 15, true, true, true},
                                         SceneCase{"EverythingAgain", 16, true, true, true}),
                         [](const testing::TestParamInfo<SceneCase>& info) { return info.param.name; });

} // namespace TriggerPairsDifferential
} // namespace PhysicsTests
