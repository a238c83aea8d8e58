// Item textures: the file named by the game configuration, decoded and stretched to a square.
#include "DataResLoader/GameDataConfig.h"
#include "DataResLoader/GameTexture.h"
#include "DdsBuilder.h"
#include "GameDataTestEnv.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

using namespace ddstest;

namespace {

// Writes a 32-bit texture below the textures folder. Every byte is 0x7F, so each channel of each
// pixel has the same value, before and after scaling.
void writeTexture(const std::string& relative, std::uint32_t width, std::uint32_t height)
{
    Header h = uncompressed(kRgb | kAlpha, 32);
    h.width = width;
    h.height = height;
    const QByteArray bytes = file(h, std::vector<std::uint8_t>(width * height * 4, 0x7F));
    gamedatatest::writeFile(gamedatatest::root() + "/textures/" + relative, bytes.toStdString());
}

// Its 5 by 5 size matches none of the expected sizes, so an image that a load left untouched is
// noticed.
QImage marker()
{
    QImage image(5, 5, QImage::Format_ARGB32);
    image.fill(0xFF00FF00);
    return image;
}

} // namespace

TEST(GameTexture, ScalesToTheAskedSquareOrKeepsTheTextureSize)
{
    writeTexture("items/square.dds", 64, 64);
    writeTexture("items/wide.dds", 64, 32); // named in [inventory] under item_wide
    // A positive size stretches without keeping the proportions: 64 by 32 becomes 31 by 31. Zero
    // or a negative size keeps the texture's own. The key square has no entry in [inventory] and
    // is found through the default pattern, items/{key}.dds.
    const struct
    {
        const char* key;
        int size;
        QSize expected;
    } cases[] = {{"square", 30, {30, 30}}, {"square", 0, {64, 64}}, {"square", -4, {64, 64}},
                 {"item_wide", 31, {31, 31}}, {"item_wide", 0, {64, 32}}};
    for (const auto& c : cases) {
        QImage image = marker();
        EXPECT_TRUE(loadGameTexture(c.key, image, c.size)) << c.key << " " << c.size;
        EXPECT_EQ(c.expected, image.size()) << c.key << " " << c.size;
        EXPECT_EQ(qRgba(0x7F, 0x7F, 0x7F, 0x7F), image.pixel(0, 0));
    }
    QImage viaConfig;
    EXPECT_TRUE(g_gameDataConfig.loadGameTexture("square", viaConfig, 31));
    EXPECT_EQ(QSize(31, 31), viaConfig.size());
}

TEST(GameTexture, FailuresLeaveTheImageAsItWas)
{
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    marker().save(&out, "PNG");
    gamedatatest::writeFile(gamedatatest::root() + "/textures/items/picture.dds", png.toStdString());
    // A width of zero gives a header with no pixel data after it.
    writeTexture("items/empty.dds", 0, 16);
    // The first key names PNG data stored under a .dds name, and the last one climbs out of the
    // items folder and back.
    for (const char* key : {"picture", "empty", "missing", "../items/square"}) {
        QImage image = marker();
        EXPECT_FALSE(loadGameTexture(key, image, 30)) << key;
        EXPECT_EQ(marker(), image) << key;
    }
}
