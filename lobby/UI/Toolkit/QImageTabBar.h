#pragma once
// A tab bar whose tabs are drawn from images, with a side widget filling the rest of its row.
// GUI thread.
#include <QIcon>
#include <QMap>
#include <QTabBar>

class QImageTabBar : public QTabBar
{
    Q_OBJECT

public:
    explicit QImageTabBar(QWidget* parent = nullptr);

    // Each call adds the image's width to the tabs' width, even for a tab set before.
    void setTabImage(int index, QIcon images);
    QWidget* sideWidget() { return &sideWidget_; }
    int tabsWidth() const { return tabsWidth_; }
    QSize tabImageSize(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct TabImage
    {
        int width = 0;
        int height = 0;
        QIcon icon;
    };

    QMap<int, TabImage> images_;
    int tabsWidth_ = 0;
    QWidget sideWidget_;
};
