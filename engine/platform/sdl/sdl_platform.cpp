#include "engine/platform/sdl/sdl_platform.h"

#include "engine/core/application.h"
#include "engine/render/screen.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_frame_steps.h"
#include "runtime/errors.h"
#include "runtime/random.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>

namespace Engine
{
namespace
{

/// The shape of the game's reference resolution, which a new window takes.
constexpr float PORTRAIT_ASPECT = 1170.0f / 540.0f;

KeyCode KeyOf(SDL_Keycode key)
{
    if (key >= SDLK_a && key <= SDLK_z)
    {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9)
    {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    }
    if (key >= SDLK_F1 && key <= SDLK_F12)
    {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    }
    switch (key)
    {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_UP:
        return KeyCode::Up;
    case SDLK_DOWN:
        return KeyCode::Down;
    case SDLK_LEFT:
        return KeyCode::Left;
    case SDLK_RIGHT:
        return KeyCode::Right;
    default:
        return KeyCode::None;
    }
}

/// Whether the video driver SDL picked shows a window: SDL falls back to drivers that draw nowhere
/// ("offscreen", "dummy") when there is no display; those count only when SDL_VIDEODRIVER asks for them.
bool ShowsWindows(const std::string& driver)
{
    if (driver != "offscreen" && driver != "dummy")
    {
        return true;
    }
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return asked != nullptr && SDL_strcasestr(asked, driver.c_str()) != nullptr;
}

} // namespace

SdlPlatform::SdlPlatform(SdlWindowOptions options)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    {
        throw Runtime::InvalidOperationException(std::string("No display is available (") + SDL_GetError() +
                                                 ").");
    }
    if (const std::string driver = SDL_GetCurrentVideoDriver(); !ShowsWindows(driver))
    {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw Runtime::InvalidOperationException(
            "No display is available (SDL found no video device and fell "
            "back to its \"" +
            driver + "\" driver, which shows no window).");
    }
    int width = options.width;
    int height = options.height;
    if (width <= 0 || height <= 0)
    {
        SDL_Rect usable{0, 0, 540, 1170};
        SDL_GetDisplayUsableBounds(0, &usable);
        height = std::max(480, static_cast<int>(static_cast<float>(usable.h) * 0.9f));
        width = static_cast<int>(static_cast<float>(height) / PORTRAIT_ASPECT);
    }
    _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (_window == nullptr)
    {
        const std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw Runtime::InvalidOperationException("No display is available (" + why + ").");
    }
    SDL_SetWindowMinimumSize(_window, 270, 480);
    _device = std::make_unique<SdlGraphicsDevice>(_window);
    UpdateScreenSize();
    _host = std::make_unique<EngineHost>();
    Runtime::GameRandom().Reseed(options.seed);
    TweenManager::Install();
    UiFrameSteps::Install();
    _lastCounter = SDL_GetPerformanceCounter();
}

SdlPlatform::~SdlPlatform()
{
    _host.reset();
    TweenManager::KillAll();
    _device.reset();
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlPlatform::UpdateScreenSize()
{
    Screen::SetSize(_device->Width(), _device->Height());
}

double SdlPlatform::PumpEvents()
{
    int windowW = 1;
    int windowH = 1;
    SDL_GetWindowSize(_window, &windowW, &windowH);
    // Pointer events come in window points; the output may have more pixels (high-density screens).
    const float sx = static_cast<float>(Screen::Width()) / static_cast<float>(std::max(windowW, 1));
    const float sy = static_cast<float>(Screen::Height()) / static_cast<float>(std::max(windowH, 1));
    auto toScreen = [&](int x, int y)
    {
        return Vector2{static_cast<float>(x) * sx,
                       static_cast<float>(Screen::Height()) - static_cast<float>(y) * sy};
    };
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
    {
        switch (event.type)
        {
        case SDL_QUIT:
            Application::Quit();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            {
                UpdateScreenSize();
            }
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            {
                _host->SetFocus(true);
            }
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            {
                _host->SetFocus(false);
            }
            break;
        case SDL_MOUSEMOTION:
            Input::PushMouseMove(toScreen(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        {
            const int button = event.button.button == SDL_BUTTON_LEFT    ? 0
                               : event.button.button == SDL_BUTTON_RIGHT ? 1
                                                                         : 2;
            Input::PushMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN,
                                   toScreen(event.button.x, event.button.y));
            break;
        }
        case SDL_MOUSEWHEEL:
            Input::PushScroll({static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
        {
            // SDL also turns the first finger into mouse events, which drive the UI; touches are polled.
            const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                                  : TouchPhase::Moved;
            Input::PushTouch(static_cast<int>(event.tfinger.fingerId), phase,
                             {event.tfinger.x * static_cast<float>(Screen::Width()),
                              (1.0f - event.tfinger.y) * static_cast<float>(Screen::Height())});
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.key.repeat == 0)
            {
                Input::PushKey(KeyOf(event.key.keysym.sym), event.type == SDL_KEYDOWN);
            }
            break;
        default:
            break;
        }
    }
    const uint64_t now = SDL_GetPerformanceCounter();
    const double seconds =
        static_cast<double>(now - _lastCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
    _lastCounter = now;
    return seconds;
}

} // namespace Engine
