#pragma once
// The page that lists hero skins as a grid of cards: skins of all heroes or of the player's own,
// searched, filtered to those not owned and sorted through the sort bar. The shop shows it in
// shop mode, the player-data page in usable mode.
#include "UI/Toolkit/Lists/CWidgetProductListBase.h"

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CustomizedTableWidget;
class CWWidgetSortBar;
class IProduct;
class QRadioButton;

// GUI thread.
class CWWidgetSkinStore : public CWidgetProductListBase
{
    Q_OBJECT
public:
    struct Form
    {
        QWidget* type;
        QRadioButton* rb1;
        QRadioButton* rb2;
        QWidget* right;
        QWidget* widget;
        CustomizedTableWidget* avatars;
        CWWidgetSortBar* sort;
    };

    explicit CWWidgetSkinStore(QWidget* parent = nullptr);
    ~CWWidgetSkinStore() override;

    void setMode(int mode) override;
    void reset() override;
    void reload() override;
    bool isShown() const override;

    // Only the named skins (hero, icon and unknown codes are skipped; none named: no
    // restriction) until the next reset; the search box keeps its own text.
    void showSkins(std::vector<std::string>& codes);

    int pageMode() const { return pageMode_; }
    bool ownHeroesOnly() const { return ownHeroesOnly_ == 1; }
    const std::vector<IProduct*>& shownList() const { return shown_; }
    const Form& form() const { return *ui_; }

public slots:
    void clickAllHero();
    void clickOwnHero();
    void clickCell(int row, int column);
    void onBarClicked(size_t event);

private:
    void applySearch();
    void applyNotOwnedFilter();
    void sortAndFill();

    int ownHeroesOnly_ = 0;
    std::unique_ptr<Form> ui_;
    std::vector<IProduct*> source_;
    std::vector<IProduct*> searched_;
    std::vector<IProduct*> shown_;
    int pageMode_ = PageModeShop;
    bool restricted_ = false;
    std::set<const IProduct*> recommended_;
};
