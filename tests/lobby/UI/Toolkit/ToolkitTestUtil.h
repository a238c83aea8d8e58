#pragma once
// Event and image helpers shared by the widget toolkit tests.
#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace toolkit_test {

inline void sendPlain(QWidget* w, QEvent::Type type)
{
    QEvent event(type);
    QApplication::sendEvent(w, &event);
}

inline void sendMouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, QPoint at,
                      Qt::MouseButtons held = Qt::NoButton)
{
    QMouseEvent event(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// PNG bytes of a sheet of the given size, each cell of `cell` size filled with its own colour.
inline QByteArray sheetPng(QSize sheet, QSize cell)
{
    QImage image(sheet, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x)
            image.setPixel(x, y, qRgba((x / cell.width()) * 20 % 256, (y / cell.height()) * 20 % 256, 128, 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// An 8-frame shine strip of 136x35 cells (a 20 px band moving 12 px a frame), saved in `dir`.
inline QString savedShineStrip(const QTemporaryDir& dir)
{
    const QString path = dir.filePath("shine.png");
    QImage strip(136, 35 * 8, QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    for (int frame = 0; frame < 8; ++frame)
        painter.fillRect(12 * frame, 35 * frame, 20, 35, QColor(255, 250, 200, 220));
    painter.end();
    strip.save(path);
    return path;
}

// The worst difference of a colour channel between two pictures of the same size.
inline int worstDifference(const QImage& a, const QImage& b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

// A translucent picture of busy pixels, which takes a while to decode at a large size.
inline QImage noisyImage(QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgba((x * 7 + y) % 256, (x ^ y) % 256, (x * y) % 256, 128 + (x + y) % 128);
    }
    return image;
}

} // namespace toolkit_test
