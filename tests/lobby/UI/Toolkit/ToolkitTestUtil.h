#pragma once
// Event and image helpers shared by the widget toolkit tests.
#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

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

} // namespace toolkit_test
