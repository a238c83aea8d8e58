#pragma once
// The hero introduction's skin tab: a row of the hero's skin cards, the selected skin's name and
// skills, and its owned mark or price with the buy-skin or (on the default skin) buy-hero button.
#include <QWidget>

class CWAnimatedList;
class CWGeneralButton;
class CWWidgetPrice;
class CWidgetSkillPresentation;
class HeroProduct;
class QLabel;
class SkinProduct;

// GUI thread.
class CWHeroIntroSkin : public QWidget
{
    Q_OBJECT
public:
    struct Form
    {
        QWidget* bg = nullptr;
        QWidget* panel = nullptr;
        CWWidgetPrice* price = nullptr;
        QLabel* ownedLabel = nullptr;
        CWGeneralButton* purchaseButton = nullptr;
        CWidgetSkillPresentation* skill = nullptr;
        QWidget* listContainer = nullptr;
        CWGeneralButton* purchaseHeroButton = nullptr;
    };

    explicit CWHeroIntroSkin(QWidget* parent = nullptr);
    ~CWHeroIntroSkin() override;

    // Lists the hero's validated skins and selects `skin`, or the hero's first skin when null.
    // A null hero is ignored. The buy area stays hidden until updateBuyState.
    void setHero(const HeroProduct* hero, const SkinProduct* skin);
    // With no skin selected (a hero without skins) the buy area is hidden.
    void updateBuyState();
    // Re-binds the shown cards, so their owned marks follow a purchase.
    void refreshSkinCards();

    const HeroProduct* hero() const { return hero_; }
    const SkinProduct* selectedSkin() const { return selectedSkin_; }
    CWAnimatedList* skinList() const { return list_; }
    const Form& form() const { return ui_; }

signals:
    void skinSelection(const SkinProduct* skin);

public slots:
    void onClickItem(int index);
    void clickBuyBtn();
    void clickBuyHeroBtn();

private:
    void buildForm();
    void setupSkinList();
    void hideBuyArea();

    Form ui_;
    const HeroProduct* hero_ = nullptr;
    const SkinProduct* selectedSkin_ = nullptr;
    CWAnimatedList* list_ = nullptr; // a child of listContainer
};
