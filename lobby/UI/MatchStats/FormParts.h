#pragma once
// What the post-match forms build their children with.
#include <QWidget>

namespace matchstats {

// A child of the given class, named and placed as the form gives it.
template <class W>
W* make(QWidget* parent, const char* name, int x, int y, int w, int h)
{
    W* widget = new W(parent);
    widget->setObjectName(name);
    widget->setGeometry(x, y, w, h);
    return widget;
}

} // namespace matchstats
