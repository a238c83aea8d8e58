#pragma once
// Reads the screen file that Xvfb keeps with -fbdir (an XWD image, 32 bits per pixel), so UI
// tests can look at what a real program drew on a real X server.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

struct XwdImage
{
    uint32_t width = 0;
    uint32_t height = 0;
    bool ok = false;

    // 0xRRGGBB of one pixel; the caller keeps x and y inside the image.
    uint32_t pixel(uint32_t x, uint32_t y) const
    {
        const std::size_t o = data_ + std::size_t(y) * bytesPerLine_ + std::size_t(x) * 4;
        const uint32_t v = little_ ? uint32_t(byte(o)) | uint32_t(byte(o + 1)) << 8 | uint32_t(byte(o + 2)) << 16
                                   : be32(o);
        return v & 0xffffff;
    }

    static XwdImage read(const std::string& path)
    {
        XwdImage image;
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        image.bytes_ = ss.str();
        if (image.bytes_.size() < 100)
            return image;
        const uint32_t headerSize = image.be32(0);
        image.width = image.be32(16);
        image.height = image.be32(20);
        const uint32_t bpp = image.be32(44), ncolors = image.be32(76);
        image.bytesPerLine_ = image.be32(48);
        image.little_ = image.be32(28) == 0; // byte order of the image: 0 = LSBFirst
        image.data_ = headerSize + std::size_t(ncolors) * 12;
        image.ok = bpp == 32 && image.bytesPerLine_ >= image.width * 4 &&
                   image.bytes_.size() >= image.data_ + std::size_t(image.bytesPerLine_) * image.height;
        return image;
    }

private:
    uint8_t byte(std::size_t off) const { return uint8_t(bytes_[off]); }
    uint32_t be32(std::size_t off) const
    {
        return uint32_t(byte(off)) << 24 | uint32_t(byte(off + 1)) << 16 | uint32_t(byte(off + 2)) << 8 |
               uint32_t(byte(off + 3));
    }

    std::string bytes_;
    std::size_t data_ = 0;
    uint32_t bytesPerLine_ = 0;
    bool little_ = true;
};
