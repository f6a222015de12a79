#pragma once

namespace Engine
{

class IGraphicsDevice;
class TextCache;

/// Draws one frame onto `device`: the world as the main camera sees it (cleared to the camera's
/// background colour), then every canvas on top. Does not show the frame (`EndFrame` is the
/// caller's), so the picture can still be read.
void RenderFrame(IGraphicsDevice& device, TextCache* texts);

/// Draws only the canvases, over whatever the device holds.
void RenderUi(IGraphicsDevice& device, TextCache* texts);

} // namespace Engine
