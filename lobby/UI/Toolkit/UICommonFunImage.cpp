// Image loading and grey conversion: kept apart from the rest of the common functions so that
// the image benchmark builds them without the lobby.
#include "UI/Toolkit/UICommonFun.h"

namespace {

// Unsigned shifts and masks only, so the compiler can take several pixels at a time.
inline quint32 greyOf(quint32 c)
{
    const quint32 g = (11u * ((c >> 16) & 0xFFu) + 16u * ((c >> 8) & 0xFFu) + 5u * (c & 0xFFu)) >> 5;
    return (c & 0xFF000000u) | (g << 16) | (g << 8) | g;
}

} // namespace

void toGrayImage(QImage& image)
{
    if (image.isNull())
        return;
    if (image.format() == QImage::Format_Indexed8) {
        QVector<QRgb> table = image.colorTable();
        for (QRgb& c : table)
            c = greyOf(c);
        image.setColorTable(table);
        return;
    }
    if (image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_RGB32) {
        // Straight 32-bit pixels: work on the rows themselves (an order of magnitude faster than
        // pixel/setPixel, which convert every pixel through QColor lookups).
        const int w = image.width();
        for (int y = 0; y < image.height(); ++y) {
            quint32* row = reinterpret_cast<quint32*>(image.scanLine(y));
            for (int x = 0; x < w; ++x)
                row[x] = greyOf(row[x]);
        }
        return;
    }
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, greyOf(image.pixel(x, y)));
}

QImage loadImageFile(const QString& path, bool grey, int size)
{
    const int dot = path.lastIndexOf('.');
    const QByteArray format = dot >= 0 ? path.mid(dot + 1).toLatin1() : QByteArray();
    QImage image;
    if (!image.load(path, format.isEmpty() ? nullptr : format.constData()))
        return QImage();
    if (size != 0)
        image = image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (grey)
        toGrayImage(image);
    return image;
}

