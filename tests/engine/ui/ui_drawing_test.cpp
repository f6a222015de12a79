#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "tests/engine/ui/presentation_fixture.h"

namespace Engine::Testing
{
namespace
{

using namespace UiBuilder;

/// The bounding box of the pixels that `match`, and how many there are.
struct PixelBox
{
    int minX = 1 << 20;
    int minY = 1 << 20;
    int maxX = -1;
    int maxY = -1;
    int count = 0;
};

template <typename Match> PixelBox Find(const Bitmap& frame, Match&& match)
{
    PixelBox box;
    for (int y = 0; y < frame.Height(); ++y)
    {
        for (int x = 0; x < frame.Width(); ++x)
        {
            if (match(frame.At(x, y)))
            {
                box.minX = std::min(box.minX, x);
                box.minY = std::min(box.minY, y);
                box.maxX = std::max(box.maxX, x);
                box.maxY = std::max(box.maxY, y);
                ++box.count;
            }
        }
    }
    return box;
}

bool IsRed(Color32 p)
{
    return p.r > 200 && p.g < 60 && p.b < 60;
}
bool IsLit(Color32 p)
{
    return p.r > 100 && p.g > 100 && p.b > 100;
}

/// The canvas here is 1080 × 1920 UI units on a 270 × 480 output: four units per pixel.
class UiDrawingTest : public PresentationTest
{
protected:
    SceneObject& Ui() { return _canvas != nullptr ? *_canvas : *(_canvas = &CreateCanvas("UI")); }

    SceneObject* _canvas = nullptr;
};

struct LabelCase
{
    TextAlignment alignment;
    /// Where the text's box must sit in the label's rectangle: 0 left/top, 1 right/bottom.
    float column;
    float row;
};

class LabelPlacementTest : public UiDrawingTest, public ::testing::WithParamInterface<LabelCase>
{
};

TEST_P(LabelPlacementTest, TextLandsInsideItsRectangleOnTheAlignedSide)
{
    // A 600 × 200 unit rectangle centred on the canvas: pixels 60..210 × 215..265.
    SceneObject& node = CreateNode("Label", Ui(), RectDef::At({0.5f, 0.5f}, {}, {600, 200}));
    AddLabel(node, "Tarn 1", 80, Color::White(), GetParam().alignment, true);

    const PixelBox text = Find(Draw(), IsLit);

    ASSERT_GT(text.count, 40);
    EXPECT_GE(text.minX, 60);
    EXPECT_LE(text.maxX, 210);
    EXPECT_GE(text.minY, 215);
    EXPECT_LE(text.maxY, 265);
    const float slackX = 150.0f - static_cast<float>(text.maxX - text.minX);
    const float slackY = 50.0f - static_cast<float>(text.maxY - text.minY);
    EXPECT_NEAR(static_cast<float>(text.minX - 60), slackX * GetParam().column, 4.0f);
    EXPECT_NEAR(static_cast<float>(text.minY - 215), slackY * GetParam().row, 7.0f);
}

INSTANTIATE_TEST_SUITE_P(Alignments, LabelPlacementTest,
                         ::testing::Values(LabelCase{TextAlignment::UpperLeft, 0.0f, 0.0f},
                                           LabelCase{TextAlignment::MiddleCenter, 0.5f, 0.5f},
                                           LabelCase{TextAlignment::LowerRight, 1.0f, 1.0f}));

TEST_F(UiDrawingTest, LongTextWrapsWithinTheWidthOfItsRectangle)
{
    SceneObject& node = CreateNode("Label", Ui(), RectDef::At({0.5f, 0.5f}, {}, {400, 800}));
    AddLabel(node, "a long line of words that cannot fit on one line", 60, Color::White());

    const PixelBox text = Find(Draw(), IsLit);

    EXPECT_GE(text.minX, 85);
    EXPECT_LE(text.maxX, 185);
    // Several lines: taller than one line of 15 pixels.
    EXPECT_GT(text.maxY - text.minY, 40);
}

TEST_F(UiDrawingTest, TextTooLargeForItsRectangleShrinksWhenAskedTo)
{
    // 240 × 80 units: pixels 105..165 × 230..250; one line that needs more width than that.
    SceneObject& node = CreateNode("Price", Ui(), RectDef::At({0.5f, 0.5f}, {}, {240, 80}));
    Label& label = AddLabel(node, "12500 gold", 60, Color::White());
    label.Style().wrap = false;
    const PixelBox overflowing = Find(Draw(), IsLit);
    label.Style().shrinkToFit = true;
    const PixelBox fitted = Find(Draw(), IsLit);

    EXPECT_LT(overflowing.minX, 105);
    EXPECT_GE(fitted.minX, 105);
    EXPECT_LE(fitted.maxX, 165);
}

struct FillCase
{
    FillMethod method;
    FillOrigin origin;
    /// The half of the rectangle that must be covered: 'L', 'R', 'T' or 'B'.
    char half;
};

class FillTest : public UiDrawingTest, public ::testing::WithParamInterface<FillCase>
{
};

TEST_P(FillTest, HalfAFilledImageCoversHalfItsRectangle)
{
    // 400 × 400 units: pixels 85..184 × 190..289.
    SceneObject& node = CreateNode("Bar", Ui(), RectDef::At({0.5f, 0.5f}, {}, {400, 400}));
    Image& image = AddImage(node, BuiltinSprites::WHITE, Color::Red(), ImageType::Filled);
    image.SetFillMethod(GetParam().method);
    image.SetFillOrigin(GetParam().origin);
    image.SetFillAmount(0.5f);

    const PixelBox red = Find(Draw(), IsRed);

    EXPECT_NEAR(red.count, 100 * 100 / 2, 100 * 3);
    switch (GetParam().half)
    {
    case 'L':
        EXPECT_EQ(red.minX, 85);
        EXPECT_LE(red.maxX, 135);
        break;
    case 'R':
        EXPECT_GE(red.minX, 134);
        EXPECT_EQ(red.maxX, 184);
        break;
    case 'T':
        EXPECT_EQ(red.minY, 190);
        EXPECT_LE(red.maxY, 240);
        break;
    case 'B':
        EXPECT_GE(red.minY, 239);
        EXPECT_EQ(red.maxY, 289);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Methods, FillTest,
                         ::testing::Values(FillCase{FillMethod::Horizontal, FillOrigin::Start, 'L'},
                                           FillCase{FillMethod::Horizontal, FillOrigin::End, 'R'},
                                           FillCase{FillMethod::Vertical, FillOrigin::Start, 'B'},
                                           FillCase{FillMethod::Vertical, FillOrigin::End, 'T'},
                                           FillCase{FillMethod::Radial360, FillOrigin::Start, 'R'}));

TEST_F(UiDrawingTest, AScaledDownWindowKeepsTheAnchors)
{
    // A badge held 40 units from the top-right corner and a bar stretched along the bottom.
    SceneObject& badge = CreateNode("Badge", Ui(), {{1, 1}, {1, 1}, {1, 1}, {-40, -40}, {200, 100}});
    AddImage(badge, "", Color::Red());
    SceneObject& bar = CreateNode("Bar", Ui(), {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 80}});
    AddImage(bar, "", Color::White());

    for (const int scale : {1, 2})
    {
        ResizeOutput(WIDTH / scale, HEIGHT / scale);
        const Bitmap frame = Draw();
        const int unitsPerPixel = 4 * scale;
        const PixelBox red = Find(frame, IsRed);
        EXPECT_EQ(red.maxX, frame.Width() - 1 - 40 / unitsPerPixel) << "scale " << scale;
        EXPECT_EQ(red.minY, 40 / unitsPerPixel) << "scale " << scale;
        EXPECT_EQ(red.maxX - red.minX + 1, 200 / unitsPerPixel) << "scale " << scale;
        const PixelBox white = Find(frame, [](Color32 p) { return p.r > 200 && p.g > 200 && p.b > 200; });
        EXPECT_EQ(white.minX, 0);
        EXPECT_EQ(white.maxX, frame.Width() - 1);
        EXPECT_EQ(white.maxY, frame.Height() - 1);
        EXPECT_EQ(white.maxY - white.minY + 1, 80 / unitsPerPixel);
    }
}

TEST_F(UiDrawingTest, AWiderWindowStretchesTheCanvasAndTheReferenceStillFits)
{
    ResizeOutput(480, 270);
    Canvas& canvas = *Ui().GetComponent<Canvas>();

    // 270 / 1920 is the smaller ratio: the reference height fills the window.
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 270.0f / 1920.0f);
    EXPECT_FLOAT_EQ(canvas.Size().y, 1920.0f);
    EXPECT_NEAR(canvas.Size().x, 480.0f / (270.0f / 1920.0f), 0.01f);
}

TEST_F(UiDrawingTest, LaterSiblingsDrawOnTop)
{
    SceneObject& under = CreateNode("Under", Ui(), RectDef::At({0.5f, 0.5f}, {}, {400, 400}));
    AddImage(under, "", Color::White());
    SceneObject& over = CreateNode("Over", Ui(), RectDef::At({0.5f, 0.5f}, {}, {200, 200}));
    AddImage(over, "", Color::Red());

    EXPECT_TRUE(IsRed(Draw().At(WIDTH / 2, HEIGHT / 2)));
    over.SetAsFirstSibling();
    EXPECT_FALSE(IsRed(Draw().At(WIDTH / 2, HEIGHT / 2)));
}

} // namespace
} // namespace Engine::Testing
