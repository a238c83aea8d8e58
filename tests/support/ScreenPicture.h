#pragma once
// Pictures of what a program drew on Xvfb: a rectangle cut out of the screen file, saved as PNG
// for people to look at, and compared with other pictures with a tolerance, since animations and
// smoothing move a few channel steps between two looks at the same screen.
#include <QImage>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "support/XwdReader.h"

struct PixelRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
};

class ScreenPicture
{
public:
    ScreenPicture() = default;

    // The area of the screen, clipped to it; an empty picture when nothing of it is on screen.
    static ScreenPicture cut(const XwdImage& screen, PixelRect area)
    {
        ScreenPicture p;
        if (!screen.ok)
            return p;
        const int left = std::max(0, area.x), top = std::max(0, area.y);
        const int right = std::min(int(screen.width), area.x + area.width);
        const int bottom = std::min(int(screen.height), area.y + area.height);
        if (right <= left || bottom <= top)
            return p;
        p.width_ = right - left;
        p.height_ = bottom - top;
        p.pixels_.reserve(std::size_t(p.width_) * p.height_);
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                p.pixels_.push_back(screen.pixel(uint32_t(x), uint32_t(y)));
        return p;
    }

    // A picture of the given 0xRRGGBB pixels, row by row.
    static ScreenPicture of(int width, int height, std::vector<uint32_t> pixels)
    {
        ScreenPicture p;
        if (width > 0 && height > 0 && pixels.size() == std::size_t(width) * std::size_t(height))
        {
            p.width_ = width;
            p.height_ = height;
            p.pixels_ = std::move(pixels);
        }
        return p;
    }

    bool ok() const { return width_ > 0 && height_ > 0; }
    int width() const { return width_; }
    int height() const { return height_; }
    // 0xRRGGBB; the caller keeps x and y inside the picture.
    uint32_t pixel(int x, int y) const { return pixels_[std::size_t(y) * width_ + x]; }

    // A rectangle of this picture, in its own coordinates, clipped to it.
    ScreenPicture part(PixelRect area) const
    {
        ScreenPicture p;
        const int left = std::max(0, area.x), top = std::max(0, area.y);
        const int right = std::min(width_, area.x + area.width), bottom = std::min(height_, area.y + area.height);
        if (right <= left || bottom <= top)
            return p;
        p.width_ = right - left;
        p.height_ = bottom - top;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                p.pixels_.push_back(pixel(x, y));
        return p;
    }

    bool savePng(const std::string& path) const
    {
        if (!ok())
            return false;
        QImage image(width_, height_, QImage::Format_RGB32);
        for (int y = 0; y < height_; ++y)
        {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width_; ++x)
                line[x] = 0xff000000u | pixel(x, y);
        }
        return image.save(QString::fromStdString(path), "PNG");
    }

    std::size_t distinctColours() const
    {
        std::unordered_map<uint32_t, std::size_t> counts;
        for (uint32_t p : pixels_)
            ++counts[p];
        return counts.size();
    }

    // The share (0..1) of the picture that its most frequent colour covers.
    double dominantShare() const
    {
        if (pixels_.empty())
            return 1.0;
        std::unordered_map<uint32_t, std::size_t> counts;
        std::size_t most = 0;
        for (uint32_t p : pixels_)
            most = std::max(most, ++counts[p]);
        return double(most) / double(pixels_.size());
    }

    // Something was drawn: not one colour over nearly everything, and enough colours for
    // pictures, text and smoothing rather than a filled rectangle.
    bool nonEmpty(std::size_t minColours = 64, double maxDominantShare = 0.85) const
    {
        return ok() && distinctColours() >= minColours && dominantShare() <= maxDominantShare;
    }

    // The share (0..1) of pixels whose colour is off the other picture's same pixel by more than
    // channelTolerance in any of red, green and blue; 1 when the sizes differ.
    double differingShare(const ScreenPicture& other, int channelTolerance = 24) const
    {
        if (other.width_ != width_ || other.height_ != height_ || pixels_.empty())
            return 1.0;
        std::size_t differing = 0;
        for (std::size_t k = 0; k < pixels_.size(); ++k)
        {
            const uint32_t a = pixels_[k], b = other.pixels_[k];
            for (int shift : {0, 8, 16})
                if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > channelTolerance)
                {
                    ++differing;
                    break;
                }
        }
        return double(differing) / double(pixels_.size());
    }

    // Differs from the other picture beyond the tolerance: more than minShare of its pixels changed.
    bool differsFrom(const ScreenPicture& other, double minShare = 0.02, int channelTolerance = 24) const
    {
        return differingShare(other, channelTolerance) > minShare;
    }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> pixels_;
};
