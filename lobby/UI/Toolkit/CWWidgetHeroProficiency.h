#pragma once
// A hero card with the player's proficiency as stars on a dark strip below it; hovering the
// strip or the stars asks the main window for the proficiency tip.
#include <QWidget>

#include <string>

#include "Products/HeroProfStructure.h"

class CWWidgetHeroCardH;
class CWWidgetHeroProficiencyStar;
class HeroProduct;
class QLabel;

// GUI thread only.
class CWWidgetHeroProficiency : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetHeroProficiency(QWidget* parent = nullptr);
    ~CWWidgetHeroProficiency() override;

    // Binds the hero and shows its own proficiency; a null hero changes nothing.
    void setProduct(HeroProduct* hero);
    // Binds the hero of that key and shows the given record; the stored product is kept.
    void setProficiency(const std::string& heroKey, const HeroProfStructure& record);
    // The trial badge is on when either is true.
    void setMarked(bool first, bool second);
    HeroProduct* product() const { return product_; }
    const HeroProfStructure& proficiency() const { return proficiency_; }

    CWWidgetHeroCardH* heroCard() const { return ui_.heroCard; }
    CWWidgetHeroProficiencyStar* stars() const { return ui_.proficiency; }
    QLabel* strip() const { return ui_.label; }

public slots:
    void onCardResized(int width, int height);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Form
    {
        QLabel* label;
        CWWidgetHeroCardH* heroCard;
        CWWidgetHeroProficiencyStar* proficiency;
    };
    Form ui_;
    HeroProfStructure proficiency_;
    HeroProduct* product_ = nullptr;
};
