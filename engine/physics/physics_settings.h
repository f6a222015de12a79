#pragma once

#include "engine/core/vector2.h"
#include "engine/physics/collision_matrix.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace Engine
{

/// How the physics world is set up: gravity, solver effort, the names of the object layers and which
/// layers touch. The shipped values live in assets/physics.json.
struct PhysicsSettings
{
    /// World units per second squared.
    Vector2 gravity{0.0f, -10.0f};
    /// Solver iterations per step for velocities and positions.
    int velocityIterations = 8;
    int positionIterations = 3;
    /// Index = layer number; at most `Layers::COUNT` names.
    std::vector<std::string> layerNames{"Default"};
    CollisionMatrix collisions;

    /// Reads the JSON form: {"gravity": [x, y], "velocityIterations": n, "positionIterations": n,
    /// "layers": [names], "collisions": {"Layer": ["Layer", ...]}} (collisions are symmetric). Missing
    /// keys keep their defaults; a malformed part is logged and skipped.
    static PhysicsSettings FromJson(const nlohmann::json& document);
    /// Reads the file at `path`; an unreadable or malformed file is logged and gives the defaults.
    static PhysicsSettings Load(const std::string& path);
};

} // namespace Engine
