#pragma once
// The membership privilege centre, a menu page: tabs for the VIP member, blue membership and
// net-bar pages (each made on first use), and the one dialog that reports every gift claim. Each
// opening asks the server for the player's membership record and shows the page once it is there.
#include <QWidget>

#include <boost/shared_ptr.hpp>
#include <boost/signals2/connection.hpp>
#include <memory>

class CWDialogZuPrivilegeGiftInfo;
class CWSimpleButton;
class CWWidgetZuBlue;
class CWWidgetZuMember;
class CWWidgetZuNetBar;
class QRadioButton;
class QStackedWidget;

namespace Data {
struct ZuIdentifier;
}

// GUI thread.
class CWWidgetPrivilegeCenter : public QWidget
{
    Q_OBJECT
public:
    struct Form
    {
        QWidget* topTitle = nullptr;
        QWidget* lblTitle = nullptr;
        QStackedWidget* ZuPageStack = nullptr;
        CWSimpleButton* btnClose = nullptr;
        QRadioButton* btnZuBlue = nullptr;
        QRadioButton* btnZuMember = nullptr;
        QRadioButton* btnZuNetbar = nullptr;
    };

    explicit CWWidgetPrivilegeCenter(QWidget* parent = nullptr);
    ~CWWidgetPrivilegeCenter() override;

    // 0 member, 1 blue, 2 net bar; anything else the member page.
    void openPage(int page);

    CWWidgetZuMember* memberPage() const { return memberPage_; }
    CWWidgetZuBlue* bluePage() const { return bluePage_; }
    CWWidgetZuNetBar* netbarPage() const { return netbarPage_; }
    CWDialogZuPrivilegeGiftInfo* giftInfoDialog() const { return giftInfoDialog_; }
    bool waitingForIdentifier() const { return waitingForIdentifier_; }
    const Form& form() const { return *ui_; }

public slots:
    void showZuMemberPage();
    void showZuBluePage();
    void showZuNetbarPage();
    void onBtnClose();

public:
    void onGetIdentifierNotification(const Data::ZuIdentifier& identifier);
    void onGetPrivilegeGiftNotification(boost::shared_ptr<void> answer);

private:
    template <class Page>
    void showPage(Page*& page, int& index, QRadioButton* tab);

    std::unique_ptr<Form> ui_;
    CWWidgetZuMember* memberPage_ = nullptr;
    CWWidgetZuBlue* bluePage_ = nullptr;
    CWWidgetZuNetBar* netbarPage_ = nullptr;
    int memberIndex_ = -1;
    int blueIndex_ = -1;
    int netbarIndex_ = -1;
    int pageToOpen_ = 0;
    CWDialogZuPrivilegeGiftInfo* giftInfoDialog_ = nullptr;
    boost::signals2::scoped_connection giftConnection_;
    boost::signals2::scoped_connection identifierConnection_;
    bool waitingForIdentifier_ = false;
};
