#pragma once

#include "engine/core/layers.h"

#include <array>
#include <cstdint>

namespace Engine
{

/// Which object layers touch which: a symmetric table over the engine's layers. Two colliders whose
/// layers do not touch never push each other, never report triggers to each other, and are invisible to
/// each other in every way. No pair touches until it is set.
class CollisionMatrix
{
public:
    /// Sets whether layers `a` and `b` touch (both ways). Layers outside 0..`Layers::COUNT`-1 are ignored.
    void SetCollides(int a, int b, bool collides)
    {
        if (!IsLayer(a) || !IsLayer(b))
        {
            return;
        }
        SetBit(a, b, collides);
        SetBit(b, a, collides);
    }
    bool Collides(int a, int b) const { return IsLayer(a) && IsLayer(b) && (_masks[a] & (1u << b)) != 0; }
    /// The layers `layer` touches, one bit per layer.
    uint32_t MaskOf(int layer) const { return IsLayer(layer) ? _masks[layer] : 0u; }

private:
    static bool IsLayer(int layer) { return layer >= 0 && layer < Layers::COUNT; }
    void SetBit(int row, int column, bool value)
    {
        _masks[row] = value ? (_masks[row] | (1u << column)) : (_masks[row] & ~(1u << column));
    }

    std::array<uint32_t, Layers::COUNT> _masks{};
};

} // namespace Engine
