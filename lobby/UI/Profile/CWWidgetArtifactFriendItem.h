#pragma once
// One friend row of the artifact donation dialog: the friend's online state, name and a
// selection mark.
#include <QWidget>

#include <memory>
#include <string>

class QLabel;

namespace Data {
struct UserBasicInfo;
}

// GUI thread.
class CWWidgetArtifactFriendItem : public QWidget
{
    Q_OBJECT
public:
    struct Form
    {
        QWidget* widget = nullptr;
        QLabel* lblStatusIndicator = nullptr;
        QLabel* lblSignature = nullptr;
        QLabel* lblSelected = nullptr;
    };

    explicit CWWidgetArtifactFriendItem(QWidget* parent = nullptr);
    ~CWWidgetArtifactFriendItem() override;

    void setFriend(const Data::UserBasicInfo& buddy);
    void setOnlineState(bool online, bool inGame);
    void setSelected(bool selected);
    std::string getAccountId() const { return accountId_; }
    std::string getName() const { return name_; }
    const Form& form() const { return *ui_; }

private:
    std::unique_ptr<Form> ui_;
    std::string accountId_;
    std::string name_;
};
