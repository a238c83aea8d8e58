#pragma once
// What the post-match forms build their children with.
#include <QLabel>
#include <QWidget>

#include <type_traits>

namespace matchstats {

// A child of the given class, named and placed as the form gives it. A label is plain text: names
// and numbers of the answers show as they stand; a fixed rich text asks for Qt::RichText itself.
template <class W>
W* make(QWidget* parent, const char* name, int x, int y, int w, int h)
{
    W* widget = new W(parent);
    widget->setObjectName(name);
    widget->setGeometry(x, y, w, h);
    if constexpr (std::is_base_of<QLabel, W>::value)
        widget->setTextFormat(Qt::PlainText);
    return widget;
}

} // namespace matchstats
