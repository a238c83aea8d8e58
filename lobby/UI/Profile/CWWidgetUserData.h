#pragma once
// A player's data page as a layer of the lobby: view mode 1 the player's own data (six tabs and
// the wallet), 2 another player's (personal information and match records). It asks the user-data
// service for a record, opens on the personal-information tab when its own answer comes, and makes
// its form when first shown and the other tabs' pages on first use.
#include "Controllers/ViewLayer.h"

#include <boost/shared_ptr.hpp>
#include <boost/signals2/connection.hpp>

#include <string>
#include <vector>

class CWSimpleButton;
class CWWidgetArtifact;
class CWWidgetInfoPage;
class CWWidgetMatchRecord;
class CWWidgetPrice;
class QLabel;
class QRadioButton;

namespace Data {
struct ZuIdentifier;
}

// A page made on first use at (x, y) in its parent and kept until released.
template <class Page>
struct LazyPage
{
    int x = 0;
    int y = 0;
    Page* page = nullptr;
    QWidget* parent = nullptr;

    Page* get()
    {
        if (!page) {
            page = new Page(parent);
            page->move(x, y);
        }
        return page;
    }
    void release()
    {
        delete page;
        page = nullptr;
    }
};

// GUI thread.
class CWWidgetUserData : public ViewLayer
{
    Q_OBJECT
public:
    enum Page { PageNone = 0, PageInfo = 1, PageHeroes = 2, PageSkins = 3, PageDecorations = 4, PageArtifacts = 5, PageMatchRecords = 6 };

    struct Form
    {
        QWidget* userData;
        QWidget* buttons;
        // btn1 to btn7; btn5 is never shown.
        QRadioButton* btn[7];
        CWSimpleButton* btnClose;
        QLabel* label;
        CWWidgetPrice* wallet;
    };

    explicit CWWidgetUserData(QWidget* parent = nullptr);
    ~CWWidgetUserData() override;

    // Set once, right after construction.
    void setViewMode(int mode);
    int viewMode() const { return viewMode_; }
    void closeLayer() override;

    // Stores the record and, when it is for this page's side, opens on the first tab.
    void showUserData(boost::shared_ptr<void> record);
    void onUserDataArrived(boost::shared_ptr<void> record);
    void onUserIdentifierArrived(const Data::ZuIdentifier& identifier);
    void onWalletChanged();

    int currentPage() const { return currentPage_; }
    int shownLevel() const { return shownLevel_; }
    bool requestPending() const { return requestPending_; }
    const std::string& shownAccountId() const { return shownAccountId_; }
    const boost::shared_ptr<void>& userData() const { return userData_; }
    // Makes the form if the page was never shown.
    const Form& form() const;
    // The pages made so far (null until first use).
    CWWidgetInfoPage* infoPage() const { return infoPage_.page; }
    QWidget* storePage(int page) const;
    CWWidgetArtifact* artifactPage() const { return artifactPage_.page; }
    CWWidgetMatchRecord* matchRecordPage() const { return matchRecordPage_.page; }

signals:
    void showUserInfoSignal(bool show);

public slots:
    void closePage();
    void showPage1();
    void showPage2();
    void showPage3();
    void showPage4();
    void showPage6();
    void showPage7();
    void onShowMatchStatistics(void* record);
    void onShowUserInfo(const std::string& nickname);
    void onShowSelfDataRequest();

private:
    void ensureForm();
    void setupForm();
    void updateTabsForTarget();
    void hideCurrentPage();
    // Hides the current page and makes `page` current with its tab checked; false when it already was.
    bool switchTo(int page);
    void showStorePage(int page);
    // In mode 1 only the local player's name or id passes, in any other mode only another's.
    bool fitsViewMode(const std::string& value, const std::string& own) const;

    int viewMode_ = 0;
    int shownLevel_ = 0;
    int currentPage_ = PageNone;
    Form* ui_ = nullptr;
    LazyPage<CWWidgetInfoPage> infoPage_;
    // The heroes, skins and decorations pages, made by the host on first use, children of the form.
    QWidget* storePages_[3] = {};
    LazyPage<CWWidgetArtifact> artifactPage_;
    LazyPage<CWWidgetMatchRecord> matchRecordPage_;
    std::string shownAccountId_;
    bool requestPending_ = false;
    std::string requestedName_;
    // Kept for the form made later: the wallet's visibility and whether a balance came.
    bool walletShown_ = true;
    bool walletChanged_ = false;
    boost::shared_ptr<void> userData_;
    // Scoped to the page: a deleted page is never called by the program's signals.
    std::vector<boost::signals2::scoped_connection> connections_;
};
