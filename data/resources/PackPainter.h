#pragma once
// A placeholder picture: its file name on a colour hashed from its path, inside a one-pixel
// border. Needs a QGuiApplication (text needs a font).
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

namespace packs {

// The same path gives the same colour in every build.
QColor colourOf(const QString& path);

QImage paintPlaceholder(const QString& path, QSize size);

// PNG bytes, whatever the name's extension says: Qt tells the format by content.
QByteArray placeholderPng(const QString& path, QSize size);

} // namespace packs
