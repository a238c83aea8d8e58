#pragma once
// The page that lists heroes as a grid of cards, filtered by role, religion, ownership and search
// words and sorted by the sort bar. The shop shows it in shop mode (prices, a click on a price
// buys); the hero list page in mode 0 (owned marks, a click opens the introduction).
#include "UI/Toolkit/Lists/CWidgetProductListBase.h"
#include "UI/Toolkit/HeroRole.h"

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CWidgetHeroRoleOption;
class CWidgetReligionSelector;
class CWWidgetSortBar;
class CustomizedTableWidget;
class IProduct;

// GUI thread.
class CWWidgetHeroStore : public CWidgetProductListBase
{
    Q_OBJECT
public:
    struct Form
    {
        CWidgetHeroRoleOption* roles;
        QWidget* right;
        CWidgetReligionSelector* religion;
        QWidget* widget;
        CustomizedTableWidget* heroes;
        CWWidgetSortBar* sort;
    };

    // Bits of the mode word.
    enum : unsigned
    {
        ShowPrices = 1u << 0,
        ShowOwnedMarks = 1u << 1
    };

    explicit CWWidgetHeroStore(QWidget* parent = nullptr);
    ~CWWidgetHeroStore() override;

    void setMode(int mode) override;
    void reset() override;
    void reload() override;
    // Visible relative to its parent: a page not hidden itself counts while its host is hidden.
    bool isShown() const override;

    // Restricts the page to the named heroes (keys that name no hero are skipped; none named: no
    // restriction) until the next reset; the search box keeps its own text.
    void showHeroes(std::vector<std::string>& keys);
    void setModeBit0(bool on);
    void setModeBit1(bool on);

    int pageMode() const { return pageMode_; }
    const std::vector<IProduct*>& shownList() const { return shown_; }
    const Form& form() const { return *ui_; }

public slots:
    void onFilterRole(HeroRole::Role role);
    void clickCell(int row, int column);
    void onBarClicked(size_t event);
    void onReligion(int religion);

private:
    void applyFilters();
    void sortAndFill();

    HeroRole::Role roleMask_ = HeroRole::All;
    int religion_ = 0;
    std::unique_ptr<Form> ui_;
    unsigned modeBits_ = ShowOwnedMarks;
    std::vector<IProduct*> source_;
    std::vector<IProduct*> shown_;
    int pageMode_ = PageModeAll;
    // A recommendation in force: only these heroes are listed.
    bool restricted_ = false;
    std::set<const IProduct*> recommended_;
};
