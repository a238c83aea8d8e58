#pragma once
// Base of the item widgets of CWAnimatedList: the scale animation, the centre-keeping placement
// and the click, hover and lock handling. A subclass draws the record it is bound to.
// GUI thread.
#include <QSize>
#include <QWidget>

class QPropertyAnimation;
struct AnimatedListRecord;

class CWAnimatedListItem : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double scale READ scale WRITE setScale)

public:
    explicit CWAnimatedListItem(QWidget* parent = nullptr);
    ~CWAnimatedListItem() override;

    // Resizes to base size x scale (rounded) and keeps the centre in place.
    virtual void setScale(double scale);
    // Shows the record (never null for a bound item unless the model holds a null record).
    virtual void setData(AnimatedListRecord* record) = 0;
    virtual void setBound(bool bound);
    virtual void setSelected(bool selected, bool immediate);
    virtual void setLocked(bool locked);
    virtual void setIndex(int index) { index_ = index; }

    // The base size is the widget's current size; scale 1.0.
    void initBaseSize();
    // Moves the scale towards target at 1.8 per second; a step under 0.04 is applied at once.
    void animateScaleTo(double target);
    // animateScaleTo, unless the item is selected.
    void hoverScaleTo(double target);
    void setCenter(float x, float y);
    int scaledWidth() const;
    int scaledHeight() const;

    double scale() const { return scale_; }
    double targetScale() const { return targetScale_; }
    float centerX() const { return centerX_; }
    float centerY() const { return centerY_; }
    bool isBound() const { return bound_; }
    bool isLocked() const { return locked_; }
    bool isSelected() const { return selected_; }
    bool isHovered() const { return hovered_; }
    int index() const { return index_; }
    QSize baseSize() const { return baseSize_; }
    QPropertyAnimation* scaleAnimation() const { return scaleAnimation_; }

signals:
    void mouseMoveSignal(QMouseEvent* e);
    void clickedSignal(CWAnimatedListItem* item);
    void doubleClickedSignal(CWAnimatedListItem* item);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void place();

    bool locked_ = false;
    bool selected_ = false;
    double targetScale_ = 1.0;
    double scale_ = 1.0;
    QPropertyAnimation* scaleAnimation_ = nullptr; // no parent: deleted by the destructor
    QSize baseSize_{-1, -1};
    float centerX_ = 0.0f;
    float centerY_ = 0.0f;
    bool bound_ = false;
    bool hovered_ = false;
    int index_ = -1;
};
