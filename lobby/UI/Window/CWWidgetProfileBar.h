#pragma once
// The local player's card at the top of the menu bar: avatar with the level badge, nickname,
// identity badges and status icons. It follows the UI services' notifications, shrinks to a small
// avatar when the menu bar collapses and grows back when it expands.
#include <QWidget>
#include <boost/signals2/connection.hpp>
#include <memory>
#include <string>
#include <vector>

#include "UI/Toolkit/UserIdentifierInfo.h"

class QLabel;
class QPropertyAnimation;
class QClickableLabel2;
class CWWidgetUserIdentifier;
class CWWidgetCurrentStatus;

// GUI thread.
class CWWidgetProfileBar : public QWidget
{
    Q_OBJECT
public:
    struct Form
    {
        QWidget* barWidget = nullptr;
        CWWidgetUserIdentifier* identifier = nullptr;
        CWWidgetCurrentStatus* status = nullptr;
        QClickableLabel2* nickname = nullptr;
        QLabel* levelLabel = nullptr;
        QClickableLabel2* avatarLabel = nullptr;
    };

    explicit CWWidgetProfileBar(QWidget* parent = nullptr);
    ~CWWidgetProfileBar() override;

    void expand();
    void collapse();
    bool isExpanded() const { return expanded_; }
    void refreshSelfInfo();
    void refreshAvatar();
    void onUserIdentifier(const Data::ZuIdentifier& identifier);
    void onPraiseCountChanged(unsigned int count);
    void showSelfInfo(const QString& level, const UserIdentifierInfo& info);
    void setAvatar(const std::string& iconId);

    const Form& form() const { return *ui_; }
    QPropertyAnimation* posAnimation() const { return posAnimation_.get(); }
    QPropertyAnimation* sizeAnimation() const { return sizeAnimation_.get(); }

public slots:
    void updateLevel();
    void updateMedal(int oldRank, int newRank);
    void updateStatus();
    void onSelfDataRequired();
    void onExpandAnimationFinished();

private:
    std::unique_ptr<Form> ui_;
    std::unique_ptr<QPropertyAnimation> posAnimation_;
    std::unique_ptr<QPropertyAnimation> sizeAnimation_;
    bool expanded_ = true;
    std::vector<boost::signals2::scoped_connection> connections_;
};
