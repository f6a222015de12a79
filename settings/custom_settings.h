#pragma once

#include "runtime/object.h"
#include "settings/custom_settings_attribute.h"
#include "settings/settings_assets.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>

namespace Dunmarrow::Settings
{

/// The base of every settings asset `T` (which declares `static constexpr CustomSettingsAttribute
/// Attribute`). The shared instance is loaded from the asset file on first use, so it is ready before
/// the framework is built.
template <typename T> class CustomSettings : public Runtime::Object, public IValidatable
{
public:
    /// The shared instance, loaded from "<assets>/settings/<RelativeFilePath>.json" while the slot is
    /// empty; null when no such file ships. A damaged file throws `FormatException`.
    static const std::shared_ptr<T>& Instance()
    {
        if (Slot() == nullptr)
        {
            SettingsAssets::TryRead(T::Attribute.RelativeFilePath,
                                    [](const nlohmann::json& asset) { Load(asset); });
        }
        return Slot();
    }

    /// A new instance with the values of `asset` (fields it lacks keep their defaults); the shared
    /// slot takes it when empty.
    static std::shared_ptr<T> Load(const nlohmann::json& asset)
    {
        auto instance = std::make_shared<T>();
        static_cast<CustomSettings&>(*instance).Deserialize(asset);
        if (Slot() == nullptr)
        {
            Slot() = instance;
        }
        return instance;
    }

    /// Empties the shared slot when it holds `instance`.
    static void Unload(const std::shared_ptr<T>& instance)
    {
        if (Slot() == instance)
        {
            Slot() = nullptr;
        }
    }

    void OnValidate() override {}
    /// Writes the asset back; the game never does.
    virtual void Save() {}

protected:
    /// Reads the asset's fields; throws `FormatException` for a value of the wrong kind.
    virtual void Deserialize(const nlohmann::json& asset) = 0;

private:
    static std::shared_ptr<T>& Slot()
    {
        static std::shared_ptr<T> s_instance;
        return s_instance;
    }
};

} // namespace Dunmarrow::Settings
