#pragma once
// A tab widget with an image tab bar. GUI thread.
#include <QTabWidget>

class QImageTabBar;

class QImageTabWidget : public QTabWidget
{
    Q_OBJECT

public:
    explicit QImageTabWidget(QWidget* parent = nullptr);

    void setTabImages(int index, QIcon images);
    // Colours the side widget next to the tabs.
    void setBarColor(QColor color);
    QImageTabBar* imageTabBar() const { return bar_; }

private:
    QImageTabBar* bar_;
};
