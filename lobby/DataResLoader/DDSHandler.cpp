/*
 * Decodes DDS textures into 32-bit QImages behind Qt's image handler interface. read() checks the
 * header, maps its pixel format to a DdsType, allocates the image and lets decodeSurface() fill a
 * Target rectangle from a PixelSource. The stages share the device position, so the header must be
 * consumed first: pixel data starts right behind it. A flat texture gives its largest mip level, a
 * cube map a cross of 4 x 3 cells with one face in a cell. Pixel data that stops part way is
 * filled up with zero bytes and is not an error.
 */
#include "DataResLoader/DDSHandler.h"

#include <QBuffer>
#include <QImage>
#include <QIODevice>
#include <QtEndian>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

const std::uint32_t kMagic = 0x20534444; // "DDS "
const std::uint32_t kHeaderSize = 124;
const std::uint32_t kRequiredFlags = 0x1006; // height, width, pixel format
const std::uint32_t kPixelFormatSize = 32;
const std::uint32_t kCapsTexture = 0x1000;
const std::uint32_t kCaps2CubeMap = 0x200;
const std::uint32_t kCaps2Volume = 0x200000;
const std::uint32_t kPfAlphaPixels = 0x1;
const std::uint32_t kPfFourCC = 0x4;
const std::uint32_t kPfRgb = 0x40;

// Four characters read as one little-endian word: 0x31545844 is the bytes 44 58 54 31, "DXT1".
const std::uint32_t kFourCCDxt1 = 0x31545844;
const std::uint32_t kFourCCDxt2 = 0x32545844;
const std::uint32_t kFourCCDxt3 = 0x33545844;
const std::uint32_t kFourCCDxt4 = 0x34545844;
const std::uint32_t kFourCCDxt5 = 0x35545844;
const std::uint32_t kFourCCRxgb = 0x42475852;
const std::uint32_t kFourCCAti2 = 0x32495441;

// Faces of a cube map in file order, with their cell (column, row) in the 4 x 3 cross.
struct CubeFace
{
    std::uint32_t bit;
    int column;
    int row;
};
// The order must stay that of the file, because read() finds a face by counting the present ones
// before it.
const CubeFace kFaces[6] = {{0x400, 2, 1}, {0x800, 0, 1}, {0x1000, 1, 0},
                            {0x2000, 1, 2}, {0x4000, 1, 1}, {0x8000, 3, 1}};

DdsType typeOf(const DdsPixelFormat& pf)
{
    // The RGB flag is looked at first, so a header that also sets the FourCC flag is judged by its
    // bit count alone.
    if (pf.flags & kPfRgb) {
        if (pf.flags & kPfAlphaPixels) {
            if (pf.rgbBitCount == 32)
                return DdsType_A8R8G8B8;
            // Both 16-bit layouts with alpha have the same bit count; the alpha mask tells them
            // apart, 0x8000 being the single top bit.
            if (pf.rgbBitCount == 16)
                return pf.aBitMask == 0x8000 ? DdsType_A1R5G5B5 : DdsType_A4R4G4B4;
        } else {
            if (pf.rgbBitCount == 24)
                return DdsType_R8G8B8;
            if (pf.rgbBitCount == 16)
                return DdsType_R5G6B5;
        }
        return DdsType_Unsupported;
    }
    if (pf.flags & kPfFourCC) {
        switch (pf.fourCC) {
        case kFourCCDxt1: return DdsType_DXT1;
        case kFourCCDxt2: return DdsType_DXT2;
        case kFourCCDxt3: return DdsType_DXT3;
        case kFourCCDxt4: return DdsType_DXT4;
        case kFourCCDxt5: return DdsType_DXT5;
        case kFourCCRxgb: return DdsType_RXGB;
        case kFourCCAti2: return DdsType_ATI2;
        default: break;
        }
    }
    return DdsType_Unsupported;
}

// Relies on the order of the enum: block formats have to come from DdsType_DXT1 on, the plain ones
// before it.
bool isCompressed(DdsType type) { return type >= DdsType_DXT1; }

// A block covers 4 x 4 pixels: 8 bytes of colour alone, or 16 when a second 8-byte half is stored
// with it.
int blockBytes(DdsType type) { return type == DdsType_DXT1 ? 8 : 16; }

std::uint32_t bytesPerPixel(DdsType type)
{
    switch (type) {
    case DdsType_A8R8G8B8: return 4;
    case DdsType_R8G8B8: return 3;
    default: return 2;
    }
}

// Reads the device in order; once it runs dry every further byte is zero, without a read past it.
class PixelSource
{
public:
    // buffer_ stays null for anything but a QBuffer, and the shortcut in read() is then skipped.
    explicit PixelSource(QIODevice* device)
        : device_(device), buffer_(device->isSequential() ? nullptr : qobject_cast<QBuffer*>(device))
    {
    }

    void read(uchar* target, qint64 length)
    {
        qint64 done = 0;
        // Short reads take the ordinary path below; the shortcut is for long ones.
        if (buffer_ && !dry_ && length >= 4096) {
            // In memory: copy straight from the buffer's bytes, then move the device past them.
            const QByteArray& bytes = buffer_->data();
            const qint64 at = buffer_->pos();
            const qint64 n = std::max<qint64>(0, std::min<qint64>(length, bytes.size() - at));
            // The seek comes before the copy, so if it fails nothing is counted as done and the
            // loop below reads the bytes in the ordinary way.
            if (at >= 0 && n > 0 && buffer_->seek(at + n)) {
                std::memcpy(target, bytes.constData() + at, static_cast<std::size_t>(n));
                done = n;
            }
        }
        // A device may return less than asked, so this repeats until the request is met or a read
        // gives nothing. It also finishes a shortcut that met the end of the buffer, and that is
        // where dry_ gets set.
        while (!dry_ && done < length) {
            const qint64 n = device_->read(reinterpret_cast<char*>(target) + done, length - done);
            if (n <= 0)
                dry_ = true;
            else
                done += n;
        }
        if (done < length)
            std::memset(target + done, 0, static_cast<std::size_t>(length - done));
    }

    // Moves to an absolute offset; an offset outside the data leaves the source dry.
    void moveTo(qint64 offset)
    {
        if (device_->isSequential()) {
            qint64 skip = offset - device_->pos();
            char scratch[4096];
            while (!dry_ && skip > 0) {
                const qint64 n = device_->read(scratch, std::min<qint64>(skip, sizeof scratch));
                if (n <= 0)
                    dry_ = true;
                else
                    skip -= n;
            }
            return;
        }
        // Sets dry_ afresh, so a valid offset revives a source that an earlier face ran dry. An
        // offset equal to the size is accepted; the next read then finds no data.
        dry_ = offset < 0 || offset > device_->size() || !device_->seek(offset);
    }

private:
    QIODevice* device_;
    QBuffer* buffer_;
    bool dry_ = false;
};

// Repeats the top bits in the low ones so the full range is reached: 31 gives 248 | 7 = 255 and 0
// stays 0, where a plain shift would stop at 248.
inline std::uint32_t expand5(std::uint32_t v) { return (v << 3) | (v >> 2); }
inline std::uint32_t expand6(std::uint32_t v) { return (v << 2) | (v >> 4); }
// Built from single bytes, so it works on either byte order and at odd addresses.
inline std::uint32_t le16(const uchar* p) { return p[0] | (p[1] << 8); }

// The rectangle of the target image that one surface fills.
struct Target
{
    // Borrowed: the image must outlive the Target and have 32 bits per pixel, as row() treats its
    // lines as QRgb.
    QImage& image;
    int x0;
    int y0;
    int width;
    int height;

    QRgb* row(int y) const { return reinterpret_cast<QRgb*>(image.scanLine(y0 + y)) + x0; }
};

void decodeUncompressed(DdsType type, PixelSource& source, const Target& t)
{
    // Rows are read back to back without padding: 10 pixels of a 16-bit format take 20 bytes.
    const qint64 rowBytes = static_cast<qint64>(t.width) * bytesPerPixel(type);
    std::vector<uchar> buffer;
    // An empty buffer is the sign, tested below, that file bytes can go into the image
    // unconverted.
    if (type != DdsType_A8R8G8B8 || Q_BYTE_ORDER != Q_LITTLE_ENDIAN)
        buffer.resize(static_cast<std::size_t>(rowBytes));
    // A cube face never passes this test, since a line of the cross is four faces wide.
    if (buffer.empty() && t.x0 == 0 && t.image.bytesPerLine() == rowBytes) {
        // Rows of the whole image lie back to back: one read fills them.
        source.read(reinterpret_cast<uchar*>(t.row(0)), rowBytes * t.height);
        return;
    }
    for (int y = 0; y < t.height; ++y) {
        QRgb* out = t.row(y);
        if (buffer.empty()) {
            // Blue, green, red, alpha bytes are a QRgb in memory on this byte order.
            source.read(reinterpret_cast<uchar*>(out), rowBytes);
            continue;
        }
        source.read(buffer.data(), rowBytes);
        const uchar* p = buffer.data();
        switch (type) {
        case DdsType_A8R8G8B8:
            for (int x = 0; x < t.width; ++x, p += 4)
                out[x] = qRgba(p[2], p[1], p[0], p[3]);
            break;
        case DdsType_R8G8B8:
            for (int x = 0; x < t.width; ++x, p += 3)
                out[x] = qRgba(p[2], p[1], p[0], 255);
            break;
        case DdsType_A1R5G5B5:
            for (int x = 0; x < t.width; ++x, p += 2) {
                // One alpha bit becomes 0 or 255: 0xFC00 has the top bit and all five red bits set
                // and gives opaque pure red.
                const std::uint32_t w = le16(p);
                out[x] = qRgba(expand5((w >> 10) & 31), expand5((w >> 5) & 31), expand5(w & 31),
                               (w & 0x8000) ? 255 : 0);
            }
            break;
        case DdsType_A4R4G4B4:
            for (int x = 0; x < t.width; ++x, p += 2) {
                const std::uint32_t w = le16(p);
                const std::uint32_t a = (w >> 12) & 15, r = (w >> 8) & 15, g = (w >> 4) & 15, b = w & 15;
                // Doubling a 4-bit value spreads it over 0 to 255: 15 gives 255 and 8 gives 136.
                out[x] = qRgba(r << 4 | r, g << 4 | g, b << 4 | b, a << 4 | a);
            }
            break;
        case DdsType_R5G6B5:
            for (int x = 0; x < t.width; ++x, p += 2) {
                const std::uint32_t w = le16(p);
                // Red needs no mask because le16() leaves nothing above bit 15; 0x07E0 gives pure
                // green.
                out[x] = qRgba(expand5(w >> 11), expand6((w >> 5) & 63), expand5(w & 31), 255);
            }
            break;
        default:
            break;
        }
    }
}

// The four colours of a colour block; three and transparent black when c0 <= c1.
inline void colourTable(const uchar* block, QRgb colours[4])
{
    const std::uint32_t c0 = le16(block), c1 = le16(block + 2);
    const std::uint32_t r0 = expand5(c0 >> 11), g0 = expand6((c0 >> 5) & 63), b0 = expand5(c0 & 31);
    const std::uint32_t r1 = expand5(c1 >> 11), g1 = expand6((c1 >> 5) & 63), b1 = expand5(c1 & 31);
    colours[0] = qRgba(r0, g0, b0, 255);
    colours[1] = qRgba(r1, g1, b1, 255);
    // The order of the two raw 16-bit values is itself the mode switch. With c0 = 0xF800 (red) and
    // c1 = 0x001F (blue) the entries between are (170, 0, 85) and (85, 0, 170); swapped, they are
    // (127, 0, 127) and transparent black.
    if (c0 > c1) {
        colours[2] = qRgba((2 * r0 + r1) / 3, (2 * g0 + g1) / 3, (2 * b0 + b1) / 3, 255);
        colours[3] = qRgba((r0 + 2 * r1) / 3, (g0 + 2 * g1) / 3, (b0 + 2 * b1) / 3, 255);
    } else {
        colours[2] = qRgba((r0 + r1) / 2, (g0 + g1) / 2, (b0 + b1) / 2, 255);
        colours[3] = 0;
    }
}

// The eight values of an interpolated block and the 48 bits of its 3-bit codes.
inline std::uint64_t alphaTable(const uchar* block, std::uint32_t values[8])
{
    const std::uint32_t a0 = block[0], a1 = block[1];
    values[0] = a0;
    values[1] = a1;
    // Larger value first means six steps between the ends: 255 and 0 give 218 for code 2 and, at
    // the far end, 36 for code 7.
    if (a0 > a1) {
        for (std::uint32_t i = 1; i < 7; ++i)
            values[i + 1] = ((7 - i) * a0 + i * a1) / 7;
    } else {
        // Otherwise four steps, and codes 6 and 7 stand for the fixed extremes: 0 and 255 give 51,
        // 102, 153 and 204 for codes 2 to 5.
        for (std::uint32_t i = 1; i < 5; ++i)
            values[i + 1] = ((5 - i) * a0 + i * a1) / 5;
        values[6] = 0;
        values[7] = 255;
    }
    // Collected from the last byte down, so that block[2] ends up lowest and the first pixel's
    // code is in bits 0 to 2.
    std::uint64_t codes = 0;
    for (int i = 5; i >= 0; --i)
        codes = (codes << 8) | block[2 + i];
    return codes;
}

// Takes the two bytes as x and y of a unit vector, each mapped from 0..255 to -1..1, and returns z
// = sqrt(1 - x*x - y*y) mapped back: 128 and 128 give 254.
inline std::uint32_t ati2Blue(std::uint32_t nx, std::uint32_t ny)
{
    const float x = static_cast<float>(nx) / 127.5f - 1.0f;
    const float y = static_cast<float>(ny) / 127.5f - 1.0f;
    const float rest = 1.0f - x * x - y * y;
    // A pair longer than one has no real root: 255 and 255 leave a rest of -1 and give 0.
    if (rest < 0.0f)
        return 0;
    return static_cast<std::uint32_t>(static_cast<int>((std::sqrt(rest) + 1.0f) * 127.5f)) & 0xFF;
}

// Fills the 16 pixels of one block, row-major.
void decodeBlock(DdsType type, const uchar* block, QRgb pixels[16])
{
    QRgb colours[4];
    switch (type) {
    case DdsType_DXT1:
        colourTable(block, colours);
        for (int j = 0; j < 4; ++j) {
            // One byte holds a row of four 2-bit codes, the leftmost pixel in the lowest bits:
            // 0xE4 picks colours 0, 1, 2 and 3 in turn.
            const std::uint32_t codes = block[4 + j];
            for (int i = 0; i < 4; ++i)
                pixels[4 * j + i] = colours[(codes >> (2 * i)) & 3];
        }
        break;
    case DdsType_DXT2:
    case DdsType_DXT3:
        colourTable(block + 8, colours);
        for (int j = 0; j < 4; ++j) {
            const std::uint32_t codes = block[12 + j];
            // The first eight bytes hold 4 bits of alpha for each pixel, two bytes to a row,
            // lowest bits leftmost; doubling the nibble turns 15 into 255. This alpha replaces the
            // one from the colour table.
            const std::uint32_t alphas = le16(block + 2 * j);
            for (int i = 0; i < 4; ++i) {
                const std::uint32_t a = (alphas >> (4 * i)) & 15;
                pixels[4 * j + i] = (colours[(codes >> (2 * i)) & 3] & 0x00FFFFFF) | ((a << 4 | a) << 24);
            }
        }
        break;
    case DdsType_DXT4:
    case DdsType_DXT5:
    case DdsType_RXGB: {
        std::uint32_t values[8];
        std::uint64_t alphaCodes = alphaTable(block, values);
        colourTable(block + 8, colours);
        for (int j = 0; j < 4; ++j) {
            const std::uint32_t codes = block[12 + j];
            // The 3-bit codes run through all 16 pixels without a break between rows, so the shift
            // belongs to each pixel step and must not restart per row.
            for (int i = 0; i < 4; ++i, alphaCodes >>= 3) {
                const QRgb c = colours[(codes >> (2 * i)) & 3];
                const std::uint32_t v = values[alphaCodes & 7];
                // RXGB keeps its red in the interpolated half: that value replaces the red of the
                // colour block, and the pixel is made opaque. For the other two types the value is
                // the alpha.
                pixels[4 * j + i] = type == DdsType_RXGB ? (c & 0x0000FFFF) | (v << 16) | 0xFF000000u
                                                         : (c & 0x00FFFFFF) | (v << 24);
            }
        }
        break;
    }
    case DdsType_ATI2: {
        // Two interpolated halves and no colour block: the first gives red, the second green, and
        // blue is computed from both.
        std::uint32_t xs[8], ys[8];
        std::uint64_t xCodes = alphaTable(block, xs);
        std::uint64_t yCodes = alphaTable(block + 8, ys);
        for (int k = 0; k < 16; ++k, xCodes >>= 3, yCodes >>= 3) {
            const std::uint32_t nx = xs[xCodes & 7], ny = ys[yCodes & 7];
            pixels[k] = qRgba(nx, ny, ati2Blue(nx, ny), 255);
        }
        break;
    }
    default:
        break;
    }
}

void decodeCompressed(DdsType type, PixelSource& source, const Target& t)
{
    const int bytes = blockBytes(type);
    // Rounded up, as a partly covered block is stored whole: a width of 10 takes 3 blocks, of
    // which the last adds 2 columns.
    const int blocksAcross = (t.width + 3) / 4;
    std::vector<uchar> band(static_cast<std::size_t>(blocksAcross) * bytes);
    QRgb pixels[16];
    for (int by = 0; by * 4 < t.height; ++by) {
        // One row of blocks at a time, read in full even where it reaches below the image, to keep
        // the source in step with the file.
        source.read(band.data(), static_cast<qint64>(band.size()));
        // Rows of this band inside the image: a height of 6 gives 4, then 2. Entries of out beyond
        // that stay unset, and the copy loop stops before them.
        const int rows = std::min(4, t.height - by * 4);
        QRgb* out[4];
        for (int j = 0; j < rows; ++j)
            out[j] = t.row(by * 4 + j);
        for (int bx = 0; bx < blocksAcross; ++bx) {
            decodeBlock(type, band.data() + static_cast<std::size_t>(bx) * bytes, pixels);
            // Pixels of the last blocks that overhang the image are dropped.
            const int columns = std::min(4, t.width - bx * 4);
            for (int j = 0; j < rows; ++j) {
                QRgb* dst = out[j] + bx * 4;
                for (int i = 0; i < columns; ++i)
                    dst[i] = pixels[4 * j + i];
            }
        }
    }
}

void decodeSurface(DdsType type, PixelSource& source, const Target& t)
{
    if (isCompressed(type))
        decodeCompressed(type, source, t);
    else
        decodeUncompressed(type, source, t);
}

// The bytes of one face's whole mip chain, where the next face begins.
std::uint64_t faceStride(const DdsHeader& h, DdsType type)
{
    // A count of 0 means the header names no chain; the one surface is still there.
    const std::uint32_t levels = std::max<std::uint32_t>(h.mipMapCount, 1);
    std::uint64_t w = h.width, hgt = h.height, total = 0;
    for (std::uint32_t level = 0; level < levels; ++level) {
        if (isCompressed(type)) {
            // A level takes at least one block each way, also when halving has brought a side to
            // 0. An 8 x 8 DXT1 face with 4 levels takes 32 + 8 + 8 + 8 = 56 bytes.
            total += std::max<std::uint64_t>(1, (w + 3) / 4) * std::max<std::uint64_t>(1, (hgt + 3) / 4)
                     * static_cast<std::uint64_t>(blockBytes(type));
            w /= 2;
            hgt /= 2;
        } else {
            total += w * hgt * (h.pixelFormat.rgbBitCount / 8);
            // Here sides stop at 1, because a plain level is counted in pixels and a 0 would drop
            // its bytes.
            w = std::max<std::uint64_t>(w / 2, 1);
            hgt = std::max<std::uint64_t>(hgt / 2, 1);
        }
    }
    return total;
}

std::uint32_t mipLimit(std::uint32_t side)
{
    // Counts the halvings down to 1: a side of 256 allows 9 levels, a side of 5 allows 3 (5, 2,
    // 1). As the upper bound on the header's count it also limits the loop in faceStride().
    std::uint32_t levels = 1;
    while (side > 1) {
        side >>= 1;
        ++levels;
    }
    return levels;
}

bool readHeader(QIODevice* device, DdsHeader& header)
{
    uchar raw[4 + sizeof(DdsHeader)];
    static_assert(sizeof(DdsHeader) == 124, "31 words");
    qint64 done = 0;
    // A single read may return less than the 128 bytes of magic and header; giving up is right
    // only when nothing more comes.
    while (done < static_cast<qint64>(sizeof raw)) {
        const qint64 n = device->read(reinterpret_cast<char*>(raw) + done, sizeof raw - done);
        if (n <= 0)
            return false;
        done += n;
    }
    if (qFromLittleEndian<quint32>(raw) != kMagic)
        return false;
    // Fills the struct as 31 consecutive words, each converted from little-endian; the size
    // assertion above guards this layout, so a new field in DdsHeader would break it.
    std::uint32_t* words = reinterpret_cast<std::uint32_t*>(&header);
    for (std::size_t i = 0; i < 31; ++i)
        words[i] = qFromLittleEndian<quint32>(raw + 4 + 4 * i);
    return true;
}

} // namespace

DDSHandler::DDSHandler() = default;

QByteArray DDSHandler::name() const
{
    return "dds";
}

// Peeks at three bytes and puts the device back as it was, so that a later read() or another
// handler starts at the same place.
bool DDSHandler::canRead(QIODevice* device)
{
    if (!device) {
        qWarning("DDSHandler::canRead() called with no device");
        return false;
    }
    const qint64 oldPos = device->pos();
    char head[3];
    const qint64 n = device->read(head, 3);
    if (device->isSequential()) {
        // Pushed back last byte first, as ungetChar() puts each one in front of the others. After
        // a failed read n is below 1 and nothing is pushed.
        for (qint64 i = n - 1; i >= 0; --i)
            device->ungetChar(head[i]);
    } else {
        device->seek(oldPos);
    }
    // A quick test on three characters; readHeader() compares the whole four-byte magic.
    return n == 3 && std::memcmp(head, "DDS", 3) == 0;
}

bool DDSHandler::canRead() const
{
    if (!canRead(device()))
        return false;
    // Records the format under the same name that name() returns.
    setFormat("dds");
    return true;
}

// Decoding only: saving as DDS always reports failure.
bool DDSHandler::write(const QImage&)
{
    return false;
}

bool DDSHandler::read(QImage* image)
{
    QIODevice* dev = device();
    DdsHeader h;
    // A header with nothing behind it is refused here. On this and later failures the caller's
    // image is left as it was, as it is assigned only after decoding.
    if (!image || !dev || !readHeader(dev, h) || dev->atEnd())
        return false;
    if (h.size != kHeaderSize || (h.flags & kRequiredFlags) != kRequiredFlags
        || h.pixelFormat.size != kPixelFormatSize || !(h.caps.caps1 & kCapsTexture))
        return false;
    if (h.caps.caps2 & kCaps2Volume)
        return false;
    const DdsType type = typeOf(h.pixelFormat);
    if (type == DdsType_Unsupported)
        return false;
    // Bounded before anything is allocated; an empty image is no texture.
    if (h.width == 0 || h.height == 0 || h.width > kMaxSide || h.height > kMaxSide
        || h.mipMapCount > mipLimit(std::max(h.width, h.height)))
        return false;

    // Without alpha bits in the file RGB32 is enough. Block formats get ARGB32, since their
    // decoders can produce transparent pixels.
    const QImage::Format format = ((h.pixelFormat.flags & kPfAlphaPixels) || isCompressed(type))
                                      ? QImage::Format_ARGB32
                                      : QImage::Format_RGB32;
    const int width = static_cast<int>(h.width);
    const int height = static_cast<int>(h.height);
    PixelSource source(dev);

    if (!(h.caps.caps2 & kCaps2CubeMap)) {
        QImage result(width, height, format);
        // A null image means Qt could not allocate it.
        if (result.isNull())
            return false;
        // Decodes the first surface, the largest; smaller mip levels behind it stay unread.
        decodeSurface(type, source, Target{result, 0, 0, width, height});
        *image = result;
        return true;
    }

    QImage result(4 * width, 3 * height, format);
    if (result.isNull())
        return false;
    // New QImage memory is uninitialised, and the cross has 12 cells for at most 6 faces, so the
    // unused cells need a defined value.
    result.fill(0);
    // Face offsets count from the end of the header, so the texture need not begin at the device's
    // first byte.
    const qint64 start = dev->pos();
    const std::uint64_t stride = faceStride(h, type);
    std::uint64_t present = 0;
    for (const CubeFace& face : kFaces) {
        if (!(h.caps.caps2 & face.bit))
            continue;
        // At most five strides of at most 2^32 bytes each past the header: no overflow.
        source.moveTo(start + static_cast<qint64>(present * stride));
        decodeSurface(type, source, Target{result, face.column * width, face.row * height, width, height});
        // Counts stored faces and not table places, as an absent face takes no bytes: with just
        // 0x400 and 0x1000 set, the second face lies one stride after the first.
        ++present;
    }
    *image = result;
    return true;
}
