#pragma once
// One cell of the hero list panel: the hero's picture, enlarged with its name plate and a running
// border while hovered or selected, a trial badge for heroes the player may use, a dimming mask,
// and the ban mark of a hero banned in this match. A locked cell (a team mate took the hero) is
// grey and ignores the mouse.
#include <QWidget>

#include <memory>

class CWAnimatedSpriteSheet;
class CWExperienceLabel;
class IProduct;
class QLabel;
class QPropertyAnimation;

// GUI thread.
class CWWidgetHeroPreview : public QWidget
{
public:
    struct Form
    {
        QLabel* heroLabel = nullptr;
        CWAnimatedSpriteSheet* highlightWidget = nullptr;
        QLabel* nameLabel = nullptr;
        QLabel* lblMask = nullptr;
        CWExperienceLabel* exp = nullptr;
        QLabel* mask = nullptr;
    };

    explicit CWWidgetHeroPreview(QWidget* parent = nullptr);
    ~CWWidgetHeroPreview() override;

    // A null hero changes nothing.
    void setProduct(const IProduct* hero);
    void setLocked(bool locked);
    void setSelected(bool selected);
    void showHighlight();
    void hideHighlight();

    bool isLocked() const { return locked_; }
    bool isSelected() const { return selected_; }
    const IProduct* product() const { return product_; }
    const Form& form() const { return *ui_; }
    QPropertyAnimation* pictureAnimation() const { return picture_.get(); }

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void buildForm();
    void setHovered(bool enlarged);
    void updateHeroImage();

    std::unique_ptr<Form> ui_;
    std::unique_ptr<QPropertyAnimation> picture_;
    std::unique_ptr<QPropertyAnimation> badge_;
    std::unique_ptr<QPropertyAnimation> mask_;
    bool selected_ = false;
    bool locked_ = false;
    const IProduct* product_ = nullptr;
};
