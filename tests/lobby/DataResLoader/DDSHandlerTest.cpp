// The DDS reader over bytes built in code: every type and both colour-block branches, partial
// blocks, truncated data, the refusals, hostile headers and cube maps.
#include "DataResLoader/DDSHandler.h"
#include "DdsBuilder.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <cstring>
#include <functional>

using namespace ddstest;

namespace {

// Passes the bytes through a read-only QBuffer into a new handler. The && means read runs only
// when canRead agrees, so false covers both a failed probe and a failed read, and a failed probe
// never hands the image to the handler.
bool decode(const QByteArray& bytes, QImage& image)
{
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    DDSHandler handler;
    handler.setDevice(&device);
    return handler.canRead() && handler.read(&image);
}

// One expected sample. QRgb packs its channels as 0xAARRGGBB, so a single comparison covers colour
// and alpha.
struct Pixel
{
    int x;
    int y;
    QRgb value;
};

// A row of the table below, filled by aggregate initialisation: the values in each row follow the
// order of these members, so a new member in the middle shifts every row.
struct TypeCase
{
    const char* name;
    Header header;
    std::vector<std::uint8_t> payload;
    QImage::Format format;
    // Samples, not the whole picture: just the positions that tell the codes of a block apart.
    std::vector<Pixel> pixels;
};

// Takes the header by value and returns the changed copy, so a table row can build and resize a
// header in one expression. Compressed rows mostly skip it, because the default of 4 x 4 is
// exactly one block.
Header sized(Header h, std::uint32_t w, std::uint32_t hgt)
{
    h.width = w;
    h.height = hgt;
    return h;
}

// Red and blue in RGB565: red > blue as numbers.
const std::uint16_t kRed = 0xF800;
// The order in which these two are passed picks the colour branch: red first gives c0 > c1 and
// four colours, blue first gives c0 < c1, three colours and black for code 3.
const std::uint16_t kBlue = 0x001F;
// Row 0 takes codes 0, 1, 2, 3 from left to right.
const std::uint8_t kCodes0123 = 0xE4;

// Codes are read from the lowest bits up: 0xE4 is 11 10 01 00, so x = 0 takes code 0 and x = 3
// takes code 3. Between red and blue, four-colour code 2 is (2 * 255 + 0) / 3 = 170 red and 85
// blue; three-colour code 2 is 255 / 2 = 127 of each. Fractions are cut, not rounded. The 16-bit
// rows hold little-endian words: 0x34, 0x12 is 0x1234, so alpha 1, red 2, green 3 and blue 4 widen
// to 0x11, 0x22, 0x33 and 0x44.
const std::vector<TypeCase>& typeCases()
{
    // DXT5 alpha codes are three bits wide. Bytes 0x88, 0x0E form 0x0E88, which gives codes 0, 1,
    // 2, 7; with 200 > 100, code 2 is (6 * 200 + 100) / 7 = 185 and code 7 is (200 + 6 * 100) / 7
    // = 114. With 0x0C the fourth code is 6, and for 100 < 200 code 2 is (4 * 100 + 200) / 5 = 120
    // and code 6 is 0. DXT3 alpha uses nibbles, low one first: 0x0F, 0x18 gives F, 0, 8, 1, each
    // widened by repetition, so 8 becomes 0x88.
    static const std::vector<TypeCase> cases = {
        {"A8R8G8B8", sized(uncompressed(kRgb | kAlpha, 32), 2, 1), {0x10, 0x20, 0x30, 0x40, 1, 2, 3, 4},
         QImage::Format_ARGB32, {{0, 0, qRgba(0x30, 0x20, 0x10, 0x40)}, {1, 0, qRgba(3, 2, 1, 4)}}},
        {"R8G8B8", sized(uncompressed(kRgb, 24), 2, 1), {0x10, 0x20, 0x30, 1, 2, 3}, QImage::Format_RGB32,
         {{0, 0, qRgba(0x30, 0x20, 0x10, 255)}, {1, 0, qRgba(3, 2, 1, 255)}}},
        {"A1R5G5B5", sized(uncompressed(kRgb | kAlpha, 16, 0x8000), 2, 1),
         {0x01, 0xFC, 0x01, 0x7C}, // 1 11111 00000 00001, then the same without alpha
         QImage::Format_ARGB32, {{0, 0, qRgba(255, 0, 8, 255)}, {1, 0, qRgba(255, 0, 8, 0)}}},
        {"A4R4G4B4", sized(uncompressed(kRgb | kAlpha, 16, 0xF000), 1, 1), {0x34, 0x12}, QImage::Format_ARGB32,
         {{0, 0, qRgba(0x22, 0x33, 0x44, 0x11)}}},
        {"R5G6B5", sized(uncompressed(kRgb, 16), 2, 1), {0xE0, 0xFF, 0x21, 0x08}, QImage::Format_RGB32,
         {{0, 0, qRgba(255, 255, 0, 255)}, {1, 0, qRgba(8, 4, 8, 255)}}},
        {"DXT1 four colours", compressed("DXT1"), colourBlock(kRed, kBlue, {kCodes0123, 0, 0, 0}),
         QImage::Format_ARGB32,
         {{0, 0, qRgba(255, 0, 0, 255)}, {1, 0, qRgba(0, 0, 255, 255)}, {2, 0, qRgba(170, 0, 85, 255)},
          {3, 0, qRgba(85, 0, 170, 255)}, {3, 3, qRgba(255, 0, 0, 255)}}},
        {"DXT1 three colours and transparent black", compressed("DXT1"),
         colourBlock(kBlue, kRed, {kCodes0123, 0, 0, 0}), QImage::Format_ARGB32,
         {{0, 0, qRgba(0, 0, 255, 255)}, {2, 0, qRgba(127, 0, 127, 255)}, {3, 0, qRgba(0, 0, 0, 0)}}},
        {"DXT3 explicit alpha, three-colour block", compressed("DXT3"),
         concat({{0x0F, 0x18, 0, 0, 0, 0, 0xFF, 0xFF}, colourBlock(kBlue, kRed, {kCodes0123, 0, 0, 0})}),
         QImage::Format_ARGB32,
         {{0, 0, qRgba(0, 0, 255, 0xFF)}, {1, 0, qRgba(255, 0, 0, 0)}, {2, 0, qRgba(127, 0, 127, 0x88)},
          {3, 0, qRgba(0, 0, 0, 0x11)}, {3, 3, qRgba(0, 0, 255, 0xFF)}}},
        {"DXT2 decodes as DXT3", compressed("DXT2"),
         concat({{0x0F, 0x18, 0, 0, 0, 0, 0, 0}, colourBlock(kRed, kBlue, {kCodes0123, 0, 0, 0})}),
         QImage::Format_ARGB32, {{2, 0, qRgba(170, 0, 85, 0x88)}, {3, 0, qRgba(85, 0, 170, 0x11)}}},
        {"DXT5 eight alpha values", compressed("DXT5"),
         concat({{200, 100, 0x88, 0x0E, 0, 0, 0, 0}, colourBlock(kRed, kBlue, {kCodes0123, 0, 0, 0})}),
         QImage::Format_ARGB32,
         {{0, 0, qRgba(255, 0, 0, 200)}, {1, 0, qRgba(0, 0, 255, 100)}, {2, 0, qRgba(170, 0, 85, 185)},
          {3, 0, qRgba(85, 0, 170, 114)}}},
        {"DXT5 six alpha values with 0 and 255, three-colour block", compressed("DXT5"),
         concat({{100, 200, 0x88, 0x0C, 0, 0, 0, 0}, colourBlock(kBlue, kRed, {kCodes0123, 0, 0, 0})}),
         QImage::Format_ARGB32,
         {{1, 0, qRgba(255, 0, 0, 200)}, {2, 0, qRgba(127, 0, 127, 120)}, {3, 0, qRgba(0, 0, 0, 0)}}},
        {"DXT5 code 7 of the six-value table is 255", compressed("DXT5"),
         concat({{100, 200, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, colourBlock(kRed, kBlue, {0, 0, 0, 0})}),
         QImage::Format_ARGB32, {{0, 0, qRgba(255, 0, 0, 255)}, {3, 3, qRgba(255, 0, 0, 255)}}},
        {"DXT4 decodes as DXT5", compressed("DXT4"),
         concat({{200, 100, 0x88, 0x0E, 0, 0, 0, 0}, colourBlock(kRed, kBlue, {kCodes0123, 0, 0, 0})}),
         QImage::Format_ARGB32, {{2, 0, qRgba(170, 0, 85, 185)}}},
        {"RXGB takes red from the alpha block", compressed("RXGB"),
         concat({{200, 100, 0x88, 0x0E, 0, 0, 0, 0}, colourBlock(0xFFFF, 0x0000, {kCodes0123, 0, 0, 0})}),
         QImage::Format_ARGB32, {{0, 0, qRgba(200, 255, 255, 255)}, {1, 0, qRgba(100, 0, 0, 255)}}},
        {"ATI2 normals", compressed("ATI2"),
         concat({{255, 128, 0, 0, 0, 0, 0, 0x20}, {255, 128, 0, 0, 0, 0, 0, 0x20}}), QImage::Format_ARGB32,
         // Pixel 0 has X = Y = 255: below the unit sphere, blue 0. Pixel 15 (code 1) has 128, 128.
         {{0, 0, qRgba(255, 255, 0, 255)}, {3, 3, qRgba(128, 128, 254, 255)}}},
    };
    // The table is a local static, built on the first call, so the returned reference stays good
    // for the whole run.
    return cases;
}

} // namespace

// SCOPED_TRACE adds the row's name to a failure. A decode that fails ends the test at that row,
// since the checks after it need an image.
TEST(DDSHandler, DecodesEveryType)
{
    for (const TypeCase& c : typeCases()) {
        SCOPED_TRACE(c.name);
        QImage image;
        ASSERT_TRUE(decode(file(c.header, c.payload), image));
        // The format is part of the result: rows without an alpha channel must give RGB32, the
        // others ARGB32.
        EXPECT_EQ(c.format, image.format());
        EXPECT_EQ(QSize(int(c.header.width), int(c.header.height)), image.size());
        for (const Pixel& p : c.pixels)
            EXPECT_EQ(c.pixels.empty() ? 0 : p.value, image.pixel(p.x, p.y)) << p.x << "," << p.y;
    }
}

// Six pixels need two blocks per side, so four blocks are read, row by row. The fifth, green block
// is surplus and must not show up anywhere.
TEST(DDSHandler, SixBySixDxt1ReadsFourBlocksAndKeepsThePixelsInside)
{
    const std::vector<std::uint8_t> payload = concat({colourBlock(kRed, 0, {0, 0, 0, 0}),
                                                      colourBlock(0x07E0, 0, {0, 0, 0, 0}),
                                                      colourBlock(kBlue, 0, {0, 0, 0, 0}),
                                                      colourBlock(0xFFFF, 0, {0x55, 0x55, 0x55, 0x55}),
                                                      colourBlock(0x07E0, 0, {0, 0, 0, 0})});
    QImage image;
    ASSERT_TRUE(decode(file(sized(compressed("DXT1"), 6, 6), payload), image));
    ASSERT_EQ(QSize(6, 6), image.size());
    // The samples sit on both sides of the block borders: (3, 3) is the last pixel of block (0,
    // 0), (4, 0) the first of block (1, 0), and (0, 5) the second row of block (0, 1).
    EXPECT_EQ(qRgba(255, 0, 0, 255), image.pixel(3, 3));
    EXPECT_EQ(qRgba(0, 255, 0, 255), image.pixel(4, 0));
    EXPECT_EQ(qRgba(0, 0, 255, 255), image.pixel(0, 5));
    // Block (1, 1) uses code 1 everywhere: colour 1 is black, c1 = 0 < c0.
    EXPECT_EQ(qRgba(0, 0, 0, 255), image.pixel(5, 5));
    EXPECT_EQ(qRgba(0, 0, 0, 255), image.pixel(4, 4));
}

// A device that hands out bytes in order only, so the reader takes its general path.
class SequentialDevice : public QIODevice
{
public:
    explicit SequentialDevice(const QByteArray& bytes) : bytes_(bytes) {}
    bool isSequential() const override { return true; }
    // Adds what QIODevice itself has buffered, because those bytes have left bytes_ but have not
    // reached the caller.
    qint64 bytesAvailable() const override { return bytes_.size() - at_ + QIODevice::bytesAvailable(); }

protected:
    // Hands out at most what is left. At the end n is 0, so the reader sees a short read rather
    // than an error.
    qint64 readData(char* data, qint64 max) override
    {
        const qint64 n = std::min<qint64>(max, bytes_.size() - at_);
        std::memcpy(data, bytes_.constData() + at_, std::size_t(n));
        at_ += n;
        return n;
    }
    // The device is read-only, and -1 is how QIODevice reports a failed write.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray bytes_;
    // Stays between 0 and the size of bytes_, since readData adds no more than the remainder.
    qint64 at_ = 0;
};

// Large A8R8G8B8 textures in memory are copied in one block: every byte lands where the general
// path puts it, an odd width and a cut in the middle of a row included.
TEST(DDSHandler, LargeTextureInMemoryReadsAsThroughAStream)
{
    // 0 means no cut. The other value, 5366, keeps 20 whole rows of 268 bytes plus 6 bytes: one
    // full pixel of row 20 and half of the next.
    for (const std::uint32_t cutAt : {0u, 4u * 67 * 20 + 6}) {
        std::vector<std::uint8_t> pixels(4 * 67 * 40);
        // The term i * 7 alone would repeat every 256 bytes and hide data misplaced by that
        // distance; i / 251 breaks the repetition.
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = std::uint8_t(i * 7 + i / 251);
        if (cutAt != 0)
            pixels.resize(cutAt);
        const QByteArray bytes = file(sized(uncompressed(kRgb | kAlpha, 32), 67, 40), pixels);
        QImage inMemory;
        ASSERT_TRUE(decode(bytes, inMemory));
        SequentialDevice stream(bytes);
        stream.open(QIODevice::ReadOnly);
        DDSHandler handler;
        handler.setDevice(&stream);
        QImage streamed;
        ASSERT_TRUE(handler.read(&streamed));
        // Compares the whole picture, so the unfilled part after the cut must agree between the
        // two paths as well.
        EXPECT_EQ(inMemory, streamed) << "cut at " << cutAt;
        // Ties the result to the input, as two paths with the same mistake would still be equal.
        // Pixel 1 is bytes 4 to 7 in the order blue, green, red, alpha.
        EXPECT_EQ(qRgba(pixels[6], pixels[5], pixels[4], pixels[7]), inMemory.pixel(1, 0));
        if (cutAt != 0) {
            // The last pixel lies far behind the cut and must be zero, not leftover memory.
            EXPECT_EQ(0u, inMemory.pixel(66, 39));
        }
    }
}

// Pixel data that ends early is no failure as long as some of it is there.
TEST(DDSHandler, TruncatedPixelDataReadsAsZeros)
{
    QImage argb;
    // 18 bytes of 0xFF fill row 0 (16 bytes) and the blue and green of pixel (0, 1), which
    // therefore reads 0x0000FFFF.
    ASSERT_TRUE(decode(file(sized(uncompressed(kRgb | kAlpha, 32), 4, 4),
                            std::vector<std::uint8_t>(4 * 4 + 2, 0xFF)), argb));
    EXPECT_EQ(0xFFFFFFFFu, argb.pixel(3, 0));
    EXPECT_EQ(0xFFFFu, argb.pixel(0, 1)); // two bytes present, the rest zero
    EXPECT_EQ(0u, argb.pixel(3, 3));

    QImage dxt;
    // An 8 x 8 DXT5 image needs four blocks of 16 bytes; only the first is supplied.
    ASSERT_TRUE(decode(file(sized(compressed("DXT5"), 8, 8), concat({{255, 255, 0, 0, 0, 0, 0, 0},
                                                                     colourBlock(0xFFFF, 0, {0, 0, 0, 0})})),
                       dxt));
    EXPECT_EQ(qRgba(255, 255, 255, 255), dxt.pixel(0, 0));
    // Missing blocks are all-zero blocks: colour 0 black with alpha value 0.
    EXPECT_EQ(qRgba(0, 0, 0, 0), dxt.pixel(4, 0));
    EXPECT_EQ(qRgba(0, 0, 0, 0), dxt.pixel(7, 7));

    QImage dxt1;
    // Pixel (6, 2) lies in the second block, which is wholly absent. In DXT1 a zero block has c0 =
    // c1 and code 0, so it is opaque black, unlike DXT5, where alpha comes from its own zeroed
    // half.
    ASSERT_TRUE(decode(file(sized(compressed("DXT1"), 8, 4), {0xFF}), dxt1));
    EXPECT_EQ(qRgba(0, 0, 0, 255), dxt1.pixel(6, 2));
}

namespace {

// One way to spoil a header that is otherwise readable.
struct Refusal
{
    const char* name;
    // Gets the default DXT1 header and may edit a field or replace the whole header, as the RGB
    // cases do.
    std::function<void(Header&)> change;
    std::vector<std::uint8_t> payload;
};

} // namespace

TEST(DDSHandler, RefusesWhatItCannotReadAndLeavesTheImage)
{
    // Enough for a 4 x 4 image even at four bytes per pixel, so in those cases the changed field
    // is the reason for the refusal, not a lack of data.
    const std::vector<std::uint8_t> data(64, 0x11);
    // Several values sit just past a limit: 16385 is one above the largest side, and a 4 x 4 image
    // has three levels (4, 2, 1), so four are too many. The hostile cube map has a side of 2^30
    // with 31 levels, a count that fits that side exactly, so the size itself must be refused
    // before it is multiplied.
    const Refusal refusals[] = {
        {"wrong magic", [](Header& h) { h.magic = 0x58534444; }, data},
        {"header size", [](Header& h) { h.size = 123; }, data},
        {"no width flag", [](Header& h) { h.flags = 0x1003; }, data},
        {"no pixel-format flag", [](Header& h) { h.flags = 0x0007; }, data},
        {"pixel-format size", [](Header& h) { h.pfSize = 31; }, data},
        {"no texture caps", [](Header& h) { h.caps1 = 0x8; }, data},
        {"volume texture", [](Header& h) { h.caps2 = 0x200000; }, data},
        {"32-bit RGB without alpha", [](Header& h) { h = uncompressed(kRgb, 32); }, data},
        {"24-bit RGB with alpha", [](Header& h) { h = uncompressed(kRgb | kAlpha, 24); }, data},
        {"8-bit RGB", [](Header& h) { h = uncompressed(kRgb, 8); }, data},
        {"unknown FourCC", [](Header& h) { h.fourCC = fourCC("DXT6"); }, data},
        {"neither RGB nor FourCC", [](Header& h) { h.pfFlags = 0x2; }, data},
        {"no pixel data", [](Header&) {}, {}},
        {"zero width", [](Header& h) { h.width = 0; }, data},
        {"zero height", [](Header& h) { h.height = 0; }, data},
        {"side beyond 16384", [](Header& h) { h.width = 16385; }, data},
        {"huge height", [](Header& h) { h.height = 0xFFFFFFFFu; }, data},
        {"mip count beyond the chain", [](Header& h) { h.mipMapCount = 4; }, data},
        {"huge mip count", [](Header& h) { h.mipMapCount = 0xFFFFFFFFu; }, data},
        {"hostile cube map", [](Header& h) { h.width = h.height = 0x40000000; h.caps2 = 0xFE00; h.mipMapCount = 31; }, data},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        Header h = compressed("DXT1");
        r.change(h);
        QImage image(3, 3, QImage::Format_ARGB32);
        // A recognisable fill, so a handler that allocates or clears before it refuses is noticed.
        image.fill(0x12345678);
        // QImage shares its pixels until one copy is written to, so this copy keeps the old
        // content whatever the handler does.
        const QImage before = image;
        EXPECT_FALSE(decode(file(h, r.payload), image));
        EXPECT_EQ(before, image);
    }
    QImage image;
    // The full header takes 128 bytes; 100 cut it in the middle with the magic intact.
    EXPECT_FALSE(decode(file(compressed("DXT1"), {}).left(100), image));
}

// Counterpart of the refusals: values on the limit, and a header without one of the flag bits,
// must pass.
TEST(DDSHandler, AcceptsTheLimitsAndLooseFlags)
{
    Header noCapsFlag = compressed("DXT1");
    noCapsFlag.flags = 0x1006;
    Header widest = sized(compressed("DXT1"), 16384, 1);
    widest.mipMapCount = 15; // 1 + log2(16384)
    Header fullChain = compressed("DXT1");
    // The whole chain of a 4 x 4 image: 4, 2 and 1.
    fullChain.mipMapCount = 3;
    for (const Header& h : {noCapsFlag, widest, fullChain}) {
        QImage image;
        // One payload byte is enough, since missing data reads as zeros; an empty payload is
        // refused.
        EXPECT_TRUE(decode(file(h, {0xFF}), image));
        EXPECT_EQ(QSize(int(h.width), int(h.height)), image.size());
    }
}

// The faces are laid out on a sheet of four by three cells, and each present face is found in the
// file by its place among the faces stored.
TEST(DDSHandler, CubeMapFacesLandInTheirCellsOneStrideApart)
{
    Header h = sized(uncompressed(kRgb | kAlpha, 32), 2, 2);
    h.caps2 = 0x200 | 0x400 | 0x8000; // +X and -Z
    // The stride is (4 + 1) * 4 = 20 bytes. If the smaller level were not skipped, -Z would start
    // at byte 16 with the 0xEE filler.
    h.mipMapCount = 2;                // stride: 2x2 + 1x1 pixels of 4 bytes
    std::vector<std::uint8_t> payload;
    for (int i = 0; i < 4; ++i)
        payload.insert(payload.end(), {0x01, 0x02, 0x03, 0x80}); // +X level 0
    payload.insert(payload.end(), {0xEE, 0xEE, 0xEE, 0xEE});     // +X level 1, never shown
    for (int i = 0; i < 4; ++i)
        payload.insert(payload.end(), {0x0A, 0x0B, 0x0C, 0xFF}); // -Z level 0
    QImage image;
    ASSERT_TRUE(decode(file(h, payload), image));
    // Four cells of 2 pixels across and three down, even though just two faces are present.
    ASSERT_EQ(QSize(8, 6), image.size());
    EXPECT_EQ(QImage::Format_ARGB32, image.format());
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
            QRgb expected = 0;
            // +X belongs in column 2 and -Z in column 3 of the middle row. All other cells stay
            // zero, that is, transparent.
            if (y / 2 == 1 && x / 2 == 2)
                expected = qRgba(3, 2, 1, 0x80);
            else if (y / 2 == 1 && x / 2 == 3)
                expected = qRgba(0x0C, 0x0B, 0x0A, 0xFF);
            EXPECT_EQ(expected, image.pixel(x, y)) << x << "," << y;
        }
    }
}

// All six faces are announced, but the payload holds one 8-byte block. With three levels of one
// block each the stride is 24 bytes, so every face after +X starts past the end.
TEST(DDSHandler, CubeFacesPastTheEndOfTheFileStayBlack)
{
    Header h = sized(compressed("DXT1"), 4, 4);
    h.caps2 = 0x200 | 0xFC00;
    h.mipMapCount = 3;
    QImage image;
    ASSERT_TRUE(decode(file(h, colourBlock(0xFFFF, 0xFFFF, {0, 0, 0, 0})), image));
    ASSERT_EQ(QSize(16, 12), image.size());
    EXPECT_EQ(qRgba(255, 255, 255, 255), image.pixel(8, 4)); // +X
    EXPECT_EQ(qRgba(0, 0, 0, 255), image.pixel(0, 4));       // -X: zero block, opaque black
    EXPECT_EQ(0u, image.pixel(0, 0));                        // no face there
}

// The probe accepts a fourth byte of X, although a full read refuses that magic. It is a cheap
// first filter, and other readers may look at the same device afterwards, so the position must not
// move.
TEST(DDSHandler, ProbeLooksAtThreeBytesAndPutsTheDeviceBack)
{
    EXPECT_FALSE(DDSHandler::canRead(nullptr));
    const struct
    {
        QByteArray bytes;
        bool dds;
    } probes[] = {{"DDS", true}, {"DDSX....", true}, {"DD", false}, {"DDX ", false}, {"", false}};
    for (const auto& p : probes) {
        QBuffer device;
        device.setData(p.bytes);
        device.open(QIODevice::ReadOnly);
        device.seek(0);
        EXPECT_EQ(p.dds, DDSHandler::canRead(&device)) << p.bytes.constData();
        // Holds for inputs shorter than three bytes too, the empty one included.
        EXPECT_EQ(0, device.pos());
    }
    DDSHandler handler;
    EXPECT_EQ(QByteArray("dds"), handler.name());
    // Without a device the member probe answers false, and writing is refused.
    EXPECT_FALSE(handler.canRead());
    EXPECT_FALSE(handler.write(QImage(1, 1, QImage::Format_ARGB32)));
}
