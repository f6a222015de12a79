#pragma once

#include "engine/core/vector2.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/raycast_hit_2d.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

class b2Body;
class b2World;

namespace Engine
{

class Collider2D;
class Component;
class Rigidbody2D;
class SceneObject;

namespace Detail
{
struct BodyRecord;
struct ColliderRecord;
class ColliderFiling;
class ColliderQueries;
class ColliderTree;
class LayerContactFilter;
class SceneSync;
class TriggerDelivery;
class TriggerPairs;
struct PendingExit;
} // namespace Detail

/// The tag of the physics step in the frame loop's fixed-update phase.
struct PhysicsFixedStep
{
};

/// The 2D physics of the scene, over Box2D. Box2D moves the bodies and makes solid colliders push each
/// other; trigger overlaps are followed here, after each step, for every pair of colliders whose layers
/// touch and of which at least one is a trigger and at least one moves with a non-static body, whatever
/// the two body types. Their `OnTriggerEnter2D`/`OnTriggerExit2D` reports go to the components of both
/// colliders' objects once the step is over (ended overlaps first, then begun ones, each in the order
/// the colliders joined the world), so that handlers may move, disable, re-parent, pool or destroy
/// objects and change bodies freely. Disabling a collider, deactivating or destroying its object, or
/// switching off its body's simulation reports the exit to the other party within that call. Colliders
/// and bodies join the current world when their components are enabled. Everything runs on the main
/// thread.
///
/// Making a world makes it the current one and adds its step to the fixed-update phase of the installed
/// frame loop (make it after the engine host, which installs a fresh loop); the step follows scaled time
/// (no steps while the time scale is 0). Destroying it restores the previous world.
class PhysicsWorld
{
public:
    static constexpr uint32_t ALL_LAYERS = 0xffffffffu;

    /// Names the object layers after `settings` (see `Layers`).
    explicit PhysicsWorld(PhysicsSettings settings);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The world made last and still alive, or null.
    static PhysicsWorld* CurrentOrNull();

    const PhysicsSettings& Settings() const { return _settings; }
    const CollisionMatrix& Collisions() const { return _settings.collisions; }
    Vector2 Gravity() const { return _settings.gravity; }
    void SetGravity(Vector2 gravity);

    /// Advances the world by `seconds`: takes in transforms written since the last step, lets Box2D move
    /// the bodies, writes their placements back to their objects, then reports trigger overlaps that
    /// began or ended. The frame loop calls it once per fixed step.
    void Step(float seconds);
    /// Takes in transforms written, shapes changed and colliders re-parented since the last look. Steps
    /// and queries do this themselves.
    void SyncTransforms();

    /// Every enabled collider on `layerMask` overlapping the circle, triggers included, in the order
    /// they joined the world.
    std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, uint32_t layerMask = ALL_LAYERS);
    /// The enabled collider on `layerMask` containing `point` that joined the world first, or null.
    Collider2D* OverlapPoint(Vector2 point, uint32_t layerMask = ALL_LAYERS);
    /// The first enabled collider on `layerMask` the ray from `origin` along `direction` meets within
    /// `distance` (ties go to the one that joined first). A ray without direction or length is a point
    /// test at `origin`.
    std::optional<RaycastHit2D> Raycast(Vector2 origin, Vector2 direction,
                                        float distance = std::numeric_limits<float>::infinity(),
                                        uint32_t layerMask = ALL_LAYERS);

    /// Colliders and bodies taking part, and candidate trigger pairs followed, for tools and tests.
    size_t ColliderCount() const;
    size_t BodyCount() const;
    size_t TriggerPairCount() const;

private:
    friend class Collider2D;
    friend class Rigidbody2D;

    // Called by the components.
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    void ColliderChanged(Collider2D& collider);
    void AddBody(Rigidbody2D& rigidbody);
    void RemoveBody(Rigidbody2D& rigidbody);
    void BodyTypeChanged(Rigidbody2D& rigidbody);
    void BodySimulatedChanged(Rigidbody2D& rigidbody);
    void BodySettingsChanged(Rigidbody2D& rigidbody);
    Vector2 BodyVelocity(const Rigidbody2D& rigidbody) const;
    /// The body the collider in `slot` moves with (null for none), or nothing while that is being
    /// looked up again after a change of hierarchy.
    std::optional<Rigidbody2D*> AttachedBody(int slot) const;
    void SetBodyVelocity(Rigidbody2D& rigidbody, Vector2 velocity);

    int AllocateCollider();
    int AllocateBody();
    /// The current world for a component joining it; logs once when there is none.
    static PhysicsWorld* Join(const Component& component);

    PhysicsSettings _settings;
    PhysicsWorld* _previous;
    std::unique_ptr<Detail::LayerContactFilter> _filter;
    std::unique_ptr<b2World> _world;
    b2Body* _ground = nullptr;
    std::vector<Detail::ColliderRecord> _colliders;
    std::vector<int> _freeColliders;
    std::vector<Detail::BodyRecord> _bodies;
    std::vector<int> _freeBodies;
    std::unique_ptr<Detail::ColliderTree> _tree;
    std::unique_ptr<Detail::TriggerPairs> _pairs;
    std::unique_ptr<Detail::ColliderFiling> _filing;
    std::unique_ptr<Detail::ColliderQueries> _queries;
    std::unique_ptr<Detail::TriggerDelivery> _delivery;
    std::unique_ptr<Detail::SceneSync> _sync;
    uint64_t _nextSerial = 0;
};

} // namespace Engine
