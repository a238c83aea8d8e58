/*
 * Paints an image whose look depends only on its path and size, and can encode it as PNG in
 * memory. colourOf picks the fill, and the border and label colours follow from its lightness.
 */
#include "PackPainter.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QFont>
#include <QPainter>

namespace packs {

QColor colourOf(const QString& path)
{
    const QByteArray d = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Md5);
    // Mid saturation and value keep both black and white text readable somewhere.
    const int hue = (uchar(d[0]) << 8 | uchar(d[1])) % 360;
    // The remainders keep saturation in 110..229 and value in 90..219.
    const int sat = 110 + uchar(d[2]) % 120;
    const int val = 90 + uchar(d[3]) % 130;
    return QColor::fromHsv(hue, sat, val);
}

QImage paintPlaceholder(const QString& path, QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    const QColor fill = colourOf(path);
    image.fill(fill);
    QPainter p(&image);
    p.setPen(fill.lightness() > 128 ? fill.darker(250) : fill.lighter(250));
    p.drawRect(0, 0, size.width() - 1, size.height() - 1);
    // The label is inset two pixels on each side, so a side of 4 or less leaves no room for it.
    if (size.width() > 4 && size.height() > 4) {
        QFont font(QStringLiteral("DejaVu Sans"));
        // A third of the height, held to 6..12: height 30 gives 10, height 64 gives 12.
        font.setPixelSize(qBound(6, size.height() / 3, 12));
        p.setFont(font);
        p.setPen(fill.lightness() > 128 ? Qt::black : Qt::white);
        p.drawText(QRect(2, 2, size.width() - 4, size.height() - 4), Qt::AlignCenter | Qt::TextWrapAnywhere,
                   QFileInfo(path).fileName());
    }
    p.end();
    return image;
}

QByteArray placeholderPng(const QString& path, QSize size)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    paintPlaceholder(path, size).save(&buffer, "PNG");
    return bytes;
}

} // namespace packs
