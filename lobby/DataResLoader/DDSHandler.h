#pragma once
// Decodes one DirectDraw Surface texture (level 0 only) from a device into a QImage: the
// uncompressed A8R8G8B8, A1R5G5B5, A4R4G4B4, R8G8B8 and R5G6B5 layouts and the DXT1 to DXT5,
// RXGB and ATI2 block formats; a cube map comes out as the 4 x 3 cross of its faces. Not
// registered with Qt's plug-in machinery: callers make a handler, set a device, canRead, read.
// A handler belongs to the thread that made it and keeps no shared state.
#include <QImageIOHandler>

#include <cstdint>

// The 31 header words after the magic, in file order.
struct DdsPixelFormat
{
    std::uint32_t size;
    std::uint32_t flags;
    std::uint32_t fourCC;
    std::uint32_t rgbBitCount;
    std::uint32_t rBitMask;
    std::uint32_t gBitMask;
    std::uint32_t bBitMask;
    std::uint32_t aBitMask;
};

struct DdsCaps
{
    std::uint32_t caps1;
    std::uint32_t caps2;
    std::uint32_t caps3;
    std::uint32_t caps4;
};

struct DdsHeader
{
    std::uint32_t size;
    std::uint32_t flags;
    std::uint32_t height;
    std::uint32_t width;
    std::uint32_t pitchOrLinearSize;
    std::uint32_t depth;
    std::uint32_t mipMapCount;
    std::uint32_t reserved1[11];
    DdsPixelFormat pixelFormat;
    DdsCaps caps;
    std::uint32_t reserved2;
};

// In this order: a value of DXT1 or more is a block-compressed type.
enum DdsType
{
    DdsType_A8R8G8B8 = 0,
    DdsType_A1R5G5B5,
    DdsType_A4R4G4B4,
    DdsType_R8G8B8,
    DdsType_R5G6B5,
    DdsType_DXT1,
    DdsType_DXT2,
    DdsType_DXT3,
    DdsType_DXT4,
    DdsType_DXT5,
    DdsType_RXGB,
    DdsType_ATI2,
    DdsType_Unsupported
};

class DDSHandler : public QImageIOHandler
{
public:
    // Largest side accepted; a header beyond it is refused before anything is allocated.
    static const std::uint32_t kMaxSide = 16384;

    DDSHandler();

    QByteArray name() const override;
    bool canRead() const override;
    // On false the image is untouched. Pixel data that ends early decodes as zeros.
    bool read(QImage* image) override;
    bool write(const QImage& image) override;

    // True when the device's next three bytes are "DDS"; the device is left where it was.
    static bool canRead(QIODevice* device);
};
