#pragma once
// A transparent card whose face grows to the whole card while the pointer rests on it.
#include <QRect>
#include <QWidget>

#include <memory>

class QPropertyAnimation;

// GUI thread only.
class CWWidgetAnimatedCard : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetAnimatedCard(QWidget* parent = nullptr);
    ~CWWidgetAnimatedCard() override;

    // The face rests at the small size on the bottom edge of the large one, centred; it grows
    // to the large one. The card itself is not resized.
    void setSizes(const QSize& small, const QSize& large);
    void setCardStyleSheet(const QString& sheet);
    void playAnimation(bool grow);

    QWidget* face() const { return face_; }
    QRect startRect() const { return start_; }
    QRect endRect() const { return end_; }
    QPropertyAnimation* animation() const { return animation_.get(); }

signals:
    void animating(QRect geometry);
    void mouseClick();
    void mouseClicked();
    void mouseEntered();
    void mouseLeft();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Follows the moving face; called before animating is emitted.
    virtual void onAnimating(const QRect& geometry);

private:
    QWidget* face_;
    std::unique_ptr<QPropertyAnimation> animation_;
    QRect start_{0, 0, 100, 100};
    QRect end_{0, 0, 120, 120};
};
