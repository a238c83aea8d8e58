// The picture checks the window roads rely on: noise within the tolerance is no change, a
// dialog-sized change is; a filled rectangle is empty, a drawn screen is not.
#include <gtest/gtest.h>

#include "support/ScreenPicture.h"

namespace {

const int kW = 200;
const int kH = 100;

// A gradient with some texture, like a drawn screen.
std::vector<uint32_t> drawn()
{
    std::vector<uint32_t> px;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            px.push_back(uint32_t((x * 255 / kW) << 16 | (y * 255 / kH) << 8 | ((x ^ y) & 0x3f)));
    return px;
}

TEST(ScreenPicture, ToleranceSeparatesNoiseFromAChangedArea)
{
    const ScreenPicture base = ScreenPicture::of(kW, kH, drawn());

    std::vector<uint32_t> noisy = drawn();
    for (uint32_t& p : noisy)
        p ^= 0x0f0f0f; // up to 15 steps in each channel
    EXPECT_FALSE(ScreenPicture::of(kW, kH, noisy).differsFrom(base));

    std::vector<uint32_t> boxed = drawn();
    for (int y = 40; y < 60; ++y)
        for (int x = 80; x < 120; ++x)
            boxed[std::size_t(y) * kW + x] = 0x202020;
    const ScreenPicture withBox = ScreenPicture::of(kW, kH, boxed);
    EXPECT_TRUE(withBox.differsFrom(base)) << withBox.differingShare(base);
    EXPECT_TRUE(withBox.part({80, 40, 40, 20}).differsFrom(base.part({80, 40, 40, 20})));
    EXPECT_FALSE(withBox.part({0, 0, 40, 20}).differsFrom(base.part({0, 0, 40, 20})));
    // Pictures of different sizes never pass for the same.
    EXPECT_TRUE(base.part({0, 0, 10, 10}).differsFrom(base.part({0, 0, 10, 11})));
}

TEST(ScreenPicture, NonEmptyNeedsColoursAndNoCoveringColour)
{
    EXPECT_TRUE(ScreenPicture::of(kW, kH, drawn()).nonEmpty());
    EXPECT_FALSE(ScreenPicture::of(kW, kH, std::vector<uint32_t>(kW * kH, 0x1e2430)).nonEmpty());
    // Many colours in a corner of a filled window is still a filled window.
    std::vector<uint32_t> mostlyFilled(kW * kH, 0x1e2430);
    for (int k = 0; k < 500; ++k)
        mostlyFilled[k] = uint32_t(k * 7919);
    EXPECT_FALSE(ScreenPicture::of(kW, kH, mostlyFilled).nonEmpty());
    EXPECT_FALSE(ScreenPicture().nonEmpty());
}

} // namespace
