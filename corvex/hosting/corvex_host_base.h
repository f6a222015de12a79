#pragma once

#include "corvex/builder/corvex_builder.h"
#include "corvex/hosting/host_initialization_event_args.h"
#include "runtime/cancellation.h"
#include "runtime/event.h"
#include "runtime/task.h"

#include <memory>
#include <optional>
#include <string>

namespace Dunmarrow::Corvex
{

/// The scene component that builds, registers and initializes the framework object under its name
/// and then hands it to the game's subclass. The engine side calls `Awake` when it creates the
/// component, `OnDestroy` when it destroys it and `Reset` when the editor resets it.
class CorvexHostBase
{
public:
    using InitializedEvent = Runtime::Event<const HostInitializationEventArgs&>;

    CorvexHostBase();
    virtual ~CorvexHostBase();
    CorvexHostBase(const CorvexHostBase&) = delete;
    CorvexHostBase& operator=(const CorvexHostBase&) = delete;

    /// The registry name of the framework object (set in the scene).
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    /// The framework object once start-up has got it; null before.
    const std::shared_ptr<ICorvex>& Corvex() const { return _corvex; }
    /// Raised when start-up has finished; created empty on first read.
    InitializedEvent& OnInitialized();

    /// Starts the start-up sequence; the engine keeps running frames while it waits. A failure ends
    /// the sequence and is reported as an unobserved asynchronous error.
    virtual void Awake();
    /// Cancels the start-up's destroy token. The framework is not shut down by this.
    virtual void OnDestroy();
    /// Sets `Name` to `GetDefaultName()`.
    virtual void Reset();

protected:
    virtual std::shared_ptr<ICorvexBuilder> CreateCorvexBuilder();
    /// Not called by the start-up sequence; a subclass may wire it into its builder.
    virtual void ConfigureCorvexConfiguration(Configuration::IConfigurationBuilder& configurationBuilder);
    /// Adds the game's services to the builder.
    virtual void ConfigureCorvexBuilder(ICorvexBuilder& builder) = 0;
    virtual std::string GetDefaultName() const { return "Default"; }
    virtual Runtime::Task<> OnHostInitializedAsync(std::string corvexName, std::shared_ptr<ICorvex> corvex,
                                                   bool isFirstInitialization);

private:
    Runtime::Task<> StartAsync();
    Runtime::CancellationToken DestroyToken();

    std::string _name;
    std::unique_ptr<InitializedEvent> _onInitialized;
    std::shared_ptr<ICorvex> _corvex;
    std::optional<Runtime::CancellationTokenSource> _destroyCts;
    // Expires with the component, so that a start-up resuming after the component is gone stops.
    std::shared_ptr<bool> _alive;
};

} // namespace Dunmarrow::Corvex
