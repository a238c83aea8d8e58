#pragma once
// The two large map pictures of the group page's mode selector; a click on one asks for it.
#include <QWidget>
#include <cstddef>

class QLabel;
class QClickableLabel2;

// GUI thread.
class CWidgetMapSelector : public QWidget
{
    Q_OBJECT
public:
    explicit CWidgetMapSelector(QWidget* parent = nullptr);

    // 0 the classic map, 1 the second map; no signal.
    void setMap(size_t map);
    void resetMap() { setMap(0); }
    void setSelectable(bool enabled);
    size_t currentMap() const { return current_; }

    struct Form
    {
        QLabel* cimage = nullptr;
        QClickableLabel2* classic = nullptr;
        QClickableLabel2* dimage = nullptr;
        QClickableLabel2* duskhollow = nullptr;
    };
    const Form& form() const { return ui_; }

signals:
    void mapChanged(size_t map);

public slots:
    void onClassicClicked();
    void onDuskhollowClicked();

private:
    size_t current_ = 0;
    Form ui_;
};
