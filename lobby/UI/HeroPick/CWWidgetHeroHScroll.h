#pragma once
// The hero strip of the hero-pick page: the pickable heroes as one paged row of picture cards,
// page buttons, a show-all button and, in pick mode 2, a toggle to the heroes banned in this
// match. After the pick the same row shows the hero's skins. A click only reports the hero; the
// page selects it through selectHero.
#include <QWidget>

#include <string>
#include <vector>

class CWAnimatedList;
class CWSimpleButton;
class QCheckBox;
class QListWidget;
class QRadioButton;
class SkinProduct;

// GUI thread.
class CWWidgetHeroHScroll : public QWidget
{
    Q_OBJECT
public:
    struct Form
    {
        QWidget* bg = nullptr;
        QWidget* header = nullptr;
        QListWidget* btnList = nullptr;
        CWSimpleButton* showAllBtn = nullptr;
        QCheckBox* banned = nullptr;
        QWidget* listContainer = nullptr;
    };

    explicit CWWidgetHeroHScroll(QWidget* parent = nullptr);
    ~CWWidgetHeroHScroll() override;

    // Reorders the keys in place, favourites first; keys without a hero product are left out.
    void setHeroes(std::vector<std::string>& keys);
    void showSkins(const std::string& heroKey);
    void selectHero(const std::string& heroKey);
    void setHeroAvailable(const std::string& heroKey, bool available);
    void setPickMode(int mode);
    void setStripVisible(bool visible);
    // Re-binds every hero card, so owned, free and banned marks follow store changes.
    void refresh();

    const Form& form() const { return ui_; }
    CWAnimatedList* heroList() const { return heroList_; }
    CWAnimatedList* bannedList() const { return bannedList_; }
    const std::vector<QRadioButton*>& pageButtons() const { return pageButtons_; }
    int pickMode() const { return pickMode_; }

signals:
    void showAllHeroesBtnClicked();
    void heroLabelSelection(std::string heroName);
    void heroRecommend(std::string heroName);
    void skinSelection(std::string heroName, const SkinProduct* currentSkin);
    void doubleClickedHero(std::string heroName);

public slots:
    void onShowAllHeroesBtnClicked();
    void onNumBtnClicked(bool isChecked);
    void onClickItem(int dataIndex);
    void onDoubleClickItem(int dataIndex);
    void onPageChanged(int pageIndex);
    void setAsBannedPage(bool banned);
    void onBanAnimationFinish();

private:
    void buildForm();
    void setupLists();
    void addPageButton(int page, int width, int height);

    Form ui_;
    CWAnimatedList* heroList_ = nullptr;
    CWAnimatedList* bannedList_ = nullptr;
    std::vector<QRadioButton*> pageButtons_;
    int pickMode_ = 0;
};
