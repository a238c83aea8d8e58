#pragma once
// The artifact donation dialog over the main window: the artifact, how many may still be given
// today, and the player's friends, loaded one per timer tick; giving is confirmed first and then
// asked of the store.
#include <QDialog>
#include <QPointer>

#include "UI/Toolkit/Dialogs/CWDialogGeneral.h"

#include <boost/shared_ptr.hpp>
#include <memory>
#include <set>
#include <string>

class Artifact;
class CWGeneralButton;
class CWSimpleButton;
class CWWidgetArtifactFriendItem;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

// GUI thread.
class CWDialogArtifactDonate : public QDialog
{
    Q_OBJECT
public:
    static const int kLoadIntervalMs = 33;

    struct Form
    {
        QLabel* maskLabel = nullptr;
        QWidget* container = nullptr;
        QWidget* wgtArtifact = nullptr;
        QWidget* wgtBg = nullptr;
        QLabel* lblCount = nullptr;
        QLabel* lblName = nullptr;
        QLabel* lblHint = nullptr;
        QWidget* wgtFriends = nullptr;
        QTreeWidget* friendTree = nullptr;
        QLabel* lblFriendList = nullptr;
        QLabel* lblNoFriend = nullptr;
        CWSimpleButton* btnClose = nullptr;
        CWGeneralButton* btnDonate = nullptr;
        CWGeneralButton* btnCancel = nullptr;
        QLabel* lblTitle = nullptr;
    };

    explicit CWDialogArtifactDonate(QWidget* parent = nullptr);
    ~CWDialogArtifactDonate() override;

    // Shows the artifact and (re)starts loading the friends; a null artifact changes nothing.
    void setArtifact(const Artifact* artifact);
    const Artifact* artifact() const { return artifact_; }
    bool isLoadingFriends() const { return friendLoadTimer_ != -1; }
    QTreeWidgetItem* friendGroupItem() const { return friendGroupItem_; }
    CWDialogGeneral* confirmDialog() const { return confirmDialog_; }
    const Form& form() const { return *ui_; }

signals:
    void closeSig();

public slots:
    void onBtnClose();
    void onBtnDonate();
    void onDonateResponse(boost::shared_ptr<void> answer);
    void onSelectedItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);

protected:
    void timerEvent(QTimerEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setupForm();
    void loadFriends();
    void addFriendRow(const std::string& accountId);
    void refreshFriendGroup();
    void showHint();
    void updateDonateButton();
    CWWidgetArtifactFriendItem* friendItemOf(QTreeWidgetItem* row) const;

    std::unique_ptr<Form> ui_;
    // Parented to the main window, which may go first.
    QPointer<CWDialogGeneral> confirmDialog_;
    const Artifact* artifact_ = nullptr;
    int friendLoadTimer_ = -1;
    QTreeWidgetItem* friendGroupItem_ = nullptr;
    std::set<std::string> pendingFriends_;
    std::set<std::string>::const_iterator nextFriend_;
};
