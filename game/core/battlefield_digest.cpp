#include "game/core/battlefield_digest.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "game/core/game_manager.h"
#include "game/gameplay/gameplay_bullet.h"
#include "game/gameplay/gameplay_item.h"
#include "game/gameplay/gameplay_unit.h"

#include <xxhash.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace Core
{

namespace
{

class DigestWriter
{
public:
    void Text(std::string_view text)
    {
        _bytes.append(text);
        _bytes.push_back('\0');
    }
    void Number(int64_t value) { _bytes.append(std::to_string(value)).push_back(';'); }
    /// The exact bits: the same state gives the same digest, a different rounding does not.
    void Point(Engine::Vector2 point)
    {
        Number(std::bit_cast<uint32_t>(point.x));
        Number(std::bit_cast<uint32_t>(point.y));
    }
    std::string Hex() const
    {
        XXH128_canonical_t canonical;
        XXH128_canonicalFromHash(&canonical, XXH3_128bits(_bytes.data(), _bytes.size()));
        std::string hex;
        char digits[3];
        for (const unsigned char byte : canonical.digest)
        {
            std::snprintf(digits, sizeof digits, "%02x", byte);
            hex += digits;
        }
        return hex;
    }

private:
    std::string _bytes;
};

template <class T> void WritePositions(DigestWriter& writer, std::string_view kind)
{
    for (const T* component : Engine::FindObjectsOfType<T>())
    {
        writer.Text(kind);
        writer.Point(component->GetTransform().Position());
    }
}

} // namespace

std::string BattlefieldDigest()
{
    DigestWriter writer;
    for (const Gameplay::GameplayUnit* unit : Engine::FindObjectsOfType<Gameplay::GameplayUnit>())
    {
        writer.Text(unit->GetSceneObject().Name());
        writer.Number(static_cast<int64_t>(unit->group));
        writer.Number(unit->hp);
        writer.Number(unit->isDead ? 1 : 0);
        writer.Number(unit->isActive ? 1 : 0);
        writer.Point(unit->GetTransform().Position());
    }
    WritePositions<Gameplay::GameplayBullet>(writer, "bullet");
    WritePositions<Gameplay::GameplayItem>(writer, "gold");
    const GameManager& game = GameManager::InstanceOrDefault();
    writer.Number(game.currencyGold);
    writer.Number(game.currencyHuman);
    return writer.Hex();
}

} // namespace Core
