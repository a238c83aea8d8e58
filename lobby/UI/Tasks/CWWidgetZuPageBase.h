#pragma once
// What the three pages of the privilege centre share: a tab widget of five sub-pages (privileges,
// newbie gifts, daily gifts, free heroes, benefits) of which a sub-page mask picks the tabs, the
// newbie and free-hero gift cards, and the introductions those cards open.
#include <QRect>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class CWButtonExtension;
class CWGeneralButton;
class CWWidgetPresentCard;
class CWWidgetPresentPage;
class QImageTabWidget;
class QLabel;
class QUrl;

namespace config {
struct PrivilegePageConfig;
}

// Sub-pages by tab position.
enum PrivilegePage
{
    PrivilegePagePrivileges = 0,
    PrivilegePageNewbie = 1,
    PrivilegePageDaily = 2,
    PrivilegePageFreeHero = 3,
    PrivilegePageBenefit = 4
};

// The operator's page: host + path + the configured query, each value encoded. Invalid (so
// nothing opens) when no host is set.
QUrl privilegePageUrl(const config::PrivilegePageConfig& page, const char* path);

// GUI thread.
class CWWidgetZuPageBase : public QWidget
{
    Q_OBJECT
public:
    struct Layout
    {
        const char* name;            // object name; the tab widget is <stem>Stack
        const char* stem;            // "member", "blue", "netbar"
        int firstBit;                // the mask bit of the privileges sub-page
        int privilegeButtonsX;       // the first of five, 173 apart
        int privilegeButtonsY;
        const char* newbieHint;      // banner pictures, whole paths; no newbie banner when null
        const char* freeHeroHint;
        QRect freeHeroHintGeometry;
        QRect lblNumberGeometry;     // in the free-hero banner
        const char* benefitHint;
        QRect benefitHintGeometry;
        const char* benefitPicture;
        QRect benefitPictureGeometry;
        // Object names of the free-hero and benefit banners and of the benefit picture: each page
        // names them its own way.
        const char* freeHeroHintName;
        const char* benefitHintName;
        const char* benefitPictureName;
    };

    struct Form
    {
        QImageTabWidget* stack = nullptr;
        QWidget* subPages[5] = {};
        CWButtonExtension* privilegeButtons[5] = {};
        QWidget* hintNewbie = nullptr; // null on a page without a newbie banner
        CWWidgetPresentPage* pagePresentNewbie = nullptr;
        CWGeneralButton* btnGetNewbie = nullptr;
        QWidget* btnGetNewbieMask = nullptr;
        QWidget* hintFreeHero = nullptr;
        QLabel* lblNumber = nullptr;
        CWWidgetPresentPage* pagePresentFreeHero = nullptr;
    };

    CWWidgetZuPageBase(QWidget* parent, const Layout& layout);
    ~CWWidgetZuPageBase() override;

    int subPageMask() const { return subPageMask_; }
    const Form& pageForm() const { return *form_; }

signals:
    void showPageSig(int page);

public slots:
    // Shows one free-hero list: the count of keys, one card per hero the store knows.
    void setFreeHeroes(const std::vector<std::string>& heroKeys);
    void onPresentCardClicked(CWWidgetPresentCard* card);
    void showPriPage();
    void showNewbiePage();
    void showDailyPage();
    void showFreeHeroPage();
    void showBenifitPage();
    void setStackWigetPage(int page);

protected:
    // Stores the mask and makes the tabs it picks, the first current.
    void rebuildTabs(int subPageMask);
    // The sub-page of a tab position, for the subclass's own widgets.
    QWidget* subPage(int page) const { return form_->subPages[page]; }
    Form& pageFormRef() { return *form_; }

private:
    void showTab(int page);

    const Layout layout_;
    std::unique_ptr<Form> form_;
    int subPageMask_ = 0;
};
