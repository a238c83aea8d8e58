#pragma once
// The hero introduction's overview tab: introduction and its source, skill icons, roles,
// mythology, four attribute bars, nicknames, and the owned mark or price and buy button.
#include <QString>
#include <QWidget>

class CWGeneralButton;
class CWWidgetPrice;
class CWidgetSkillPresentation;
class HeroProduct;
class QLabel;

// The mythology text of a "religion" index; indices outside 0..6 give "未知".
QString heroReligionText(int index);

// GUI thread.
class CWHeroIntroOverview : public QWidget
{
    Q_OBJECT
public:
    struct Form
    {
        QWidget* bg = nullptr;
        QWidget* panel = nullptr;
        QLabel* introSign = nullptr;
        QLabel* introText = nullptr;
        QLabel* typeLabel3 = nullptr;
        QLabel* typeLabel2 = nullptr;
        QLabel* typeLabel1 = nullptr;
        QLabel* group = nullptr;
        QLabel* attriBar[4] = {};
        QLabel* attriValue[4] = {};
        QLabel* nickNames = nullptr;
        CWGeneralButton* purchaseButton = nullptr;
        CWWidgetPrice* price = nullptr;
        QLabel* ownedLabel = nullptr;
        CWidgetSkillPresentation* skill = nullptr;
    };

    explicit CWHeroIntroOverview(QWidget* parent = nullptr);
    ~CWHeroIntroOverview() override;

    // A null hero is ignored. Leaves the price and buy button hidden until updateBuyState.
    void setHero(const HeroProduct* hero);
    void updateBuyState();

    const HeroProduct* hero() const { return hero_; }
    const Form& form() const { return ui_; }

public slots:
    void clickBuyHeroBtn();

private:
    void buildForm();
    void setAttribute(QLabel* bar, QLabel* valueLabel, int value);
    void setRoleLabels(const HeroProduct* hero);
    void setNicknames(const HeroProduct* hero);

    Form ui_;
    int barWidth_ = 0;
    QLabel* typeLabels_[3] = {};
    const HeroProduct* hero_ = nullptr;
};
