#pragma once
// The full hero list of the hero-pick page: a grid of hero cells, ten to a row, filtered by role,
// mythology or to the heroes banned in this match. A click names the hero to the page, which
// answers with selectHero; team mates' picks lock cells.
#include "UI/Toolkit/HeroRole.h"

#include <QString>
#include <QWidget>

#include <string>
#include <vector>

class CWidgetHeroRoleOption;
class CWidgetReligionSelector;
class CWSimpleButton;
class CWWidgetHeroPreview;
class IProduct;
class QCheckBox;
class QLabel;
class QTableWidget;

// GUI thread.
class CWWidgetHeroListPanel : public QWidget
{
    Q_OBJECT
public:
    struct Form
    {
        QTableWidget* tableWidget = nullptr;
        QLabel* obg = nullptr;
        QLabel* bkg = nullptr;
        CWidgetReligionSelector* religion = nullptr;
        CWSimpleButton* btnContract = nullptr;
        CWidgetHeroRoleOption* roles = nullptr;
        QCheckBox* banned = nullptr;
    };

    explicit CWWidgetHeroListPanel(QWidget* parent = nullptr);
    ~CWWidgetHeroListPanel() override;

    // Keys without a hero product are left out; the grid shows every hero given.
    void setHeroes(const std::vector<std::string>& keys);
    void setPickMode(int mode);
    void lockHero(std::string key);
    void unlockHero(std::string key);
    void selectHero(const std::string& previousKey, const std::string& newKey);

    // The cell of the hero with exactly this key, or null.
    CWWidgetHeroPreview* cellOf(const std::string& key) const;
    const Form& form() const { return ui_; }

signals:
    void heroRecommand(std::string heroName);
    void heroSelected(std::string heroName);
    void heroDoubleClicked(std::string heroName);
    void btnContractClicked();

public slots:
    void on_RecommandHeroSelected(QString heroName);

private slots:
    void on_HeroSelected(int row, int column);
    void on_HeroDoubleClicked(int row, int column);
    void onBtnContractClicked();
    void onReligion(int religion);
    void onFilterRole(HeroRole::Role role);
    void onBanned();

private:
    void buildForm();
    void setupTable(int count);
    void fillTable(const std::vector<IProduct*>& heroes);
    void filterHeroes();

    Form ui_;
    bool bannedMode_ = false;
    int religion_ = 0;
    int roleMask_ = HeroRole::All;
    std::vector<IProduct*> heroes_;
};
