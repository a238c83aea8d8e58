#pragma once
// One result row of the friend search: avatar, name and an add-friend button.
#include <QWidget>

class QClickableLabel;
class CWSimpleButton;

// GUI thread.
class CWChatSearchListItem : public QWidget
{
    Q_OBJECT
public:
    explicit CWChatSearchListItem(QWidget* parent = nullptr);

    struct Form
    {
        QClickableLabel* labelAvatar;
        QClickableLabel* labelUsername;
        CWSimpleButton* addButton;
    };
    const Form& form() const { return ui_; }

signals:
    void addFriend(QString);

private slots:
    void sendAddFriendSignal();
    // The not-found row names nobody and opens no page.
    void onShowUserData();

private:
    Form ui_;
};
