#pragma once
// A hero's four skill icons (hovering one raises the skill's tip through the hub), its or its
// skin's name with title and roles, and its mythology icon. Mode 0 on the hero-pick page, 1 in
// the skin gallery, 2 on the hero overview (icons only, larger).
#include <QWidget>

#include <memory>

class HeroProduct;
class QClickableLabel;
class QLabel;
class SkinProduct;

// GUI thread.
class CWidgetSkillPresentation : public QWidget
{
    Q_OBJECT
public:
    struct Form
    {
        QWidget* panel = nullptr;
        QClickableLabel* icons[4] = {};
        QLabel* type = nullptr;
        QLabel* desc = nullptr;
        QLabel* background = nullptr;
    };

    explicit CWidgetSkillPresentation(QWidget* parent = nullptr);
    ~CWidgetSkillPresentation() override;

    // A null hero is ignored; neither call shows a hidden strip.
    void setHero(const HeroProduct* hero);
    // A skin without a hero hides the strip and keeps what it showed.
    void setSkin(const SkinProduct* skin);
    void refresh();
    void setMode(int mode);
    void setBackgroundVisible(bool visible);

    int mode() const { return mode_; }
    const HeroProduct* hero() const { return hero_; }
    const SkinProduct* skin() const { return skin_; }
    const Form& form() const { return *ui_; }

public slots:
    void showHeroSkillTips();
    void hideHeroSkillTips();

private:
    void loadSkillIcons();
    void updateTexts();

    std::unique_ptr<Form> ui_;
    const HeroProduct* hero_ = nullptr;
    const SkinProduct* skin_ = nullptr;
    int mode_ = 0;
};
