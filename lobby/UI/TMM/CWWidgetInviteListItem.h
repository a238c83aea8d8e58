#pragma once
// One row of the invite-players dialog: portrait, nickname and one action button (add to the
// invitation list in the candidate list, remove in the invitee list).
#include "UI/TMM/IPlaceHolder.h"

#include <QString>

#include <string>

class QLabel;
class CWSimpleButton;

// GUI thread.
class CWWidgetInviteListItem : public IPlaceHolder
{
    Q_OBJECT
public:
    explicit CWWidgetInviteListItem(QWidget* parent = nullptr);

    void setPlaceHolder(bool placeHolder) override;
    // 0 the candidate list (add look), 1 the invitee list (remove look).
    void setAction(int action);
    void setListIndex(int list) { setAction(list); }
    int listIndex() const { return action_; }
    void setNickname(const std::string& nickname);
    std::string nickname() const;
    // The picture the portrait shows (empty until a known player's nickname is set).
    const QString& portraitPath() const { return portraitPath_; }

    struct Form
    {
        QWidget* background = nullptr;
        QLabel* portrait = nullptr;
        QLabel* nickname = nullptr;
        CWSimpleButton* action = nullptr;
    };
    const Form& form() const { return ui_; }

signals:
    void clicked(CWWidgetInviteListItem* item);

private slots:
    void onButtonClicked();
    void onShowUserData();

private:
    int action_ = 0;
    Form ui_;
    QString portraitPath_;
};
