#pragma once
// Pictures of the same pixels held once: the pool hands back the copy it already holds of a
// picture equal to the one given (same pixels, same device pixel ratio), else keeps the one given.
// It lets go of a copy once nobody else holds it. GUI thread only.
#include <QImage>
#include <QMultiHash>

#include <iterator>

template <class Picture>
class SamePixelsPool
{
public:
    Picture shared(const Picture& picture)
    {
        for (auto it = pictures_.begin(); it != pictures_.end();)
            it = it->isDetached() ? pictures_.erase(it) : std::next(it);
        const QImage pixels = pixelsOf(picture);
        const uint key = qHashBits(pixels.constBits(), std::size_t(pixels.sizeInBytes()), uint(pixels.width()));
        for (auto it = pictures_.constFind(key); it != pictures_.constEnd() && it.key() == key; ++it) {
            if (it->devicePixelRatio() == picture.devicePixelRatio() && pixelsOf(*it) == pixels)
                return *it;
        }
        pictures_.insert(key, picture);
        return picture;
    }

private:
    static QImage pixelsOf(const QImage& image) { return image; }
    template <class Other>
    static QImage pixelsOf(const Other& picture)
    {
        return picture.toImage();
    }

    QMultiHash<uint, Picture> pictures_;
};
