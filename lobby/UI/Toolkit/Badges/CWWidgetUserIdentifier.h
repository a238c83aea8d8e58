#pragma once
// The identity badge of a player: nickname, rank medal, praise badge and the IM-platform
// membership row, wherever a player is listed.
#include <QWidget>

#include <string>

#include "UI/Toolkit/UserIdentifierInfo.h"

class QLabel;
class QClickableLabel2;
class CWWidgetPraisedIcon;
class CWWidgetZuIdentifier;

// GUI thread.
class CWWidgetUserIdentifier : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetUserIdentifier(QWidget* parent = nullptr);
    ~CWWidgetUserIdentifier() override;

    // Redraws every part from the record: the nickname (or an empty one), the medal unless hidden,
    // the praise badge and the membership row (empty without showZu), which sits on the name line
    // with zuBesideName and on the second line otherwise.
    void setIdentifierInfo(const UserIdentifierInfo& info, bool showNickname, bool showZu, bool zuBesideName);
    void setNickname(const std::string& text);
    std::string nickname() const;
    // Re-lays the row out: a font change moves the icons.
    void setNicknameStyleSheet(const QString& sheet);
    // No re-layout.
    void setNicknameStyle(const char* sheet);
    void setNicknameCursor(Qt::CursorShape shape);
    void setMedalLevel(int level);
    // Kept across setIdentifierInfo until cleared again.
    void setMedalHidden(bool hidden);
    bool medalHidden() const { return flags_ & kMedalHidden; }
    void setPraiseCount(int count);
    void setZuIdentifier(const Data::ZuIdentifier& identifier, bool alternative);
    // Null leaves the row empty.
    void showZuIdentifier(const Data::ZuIdentifier* identifier, bool alternative);
    // Shows nothing until the next setIdentifierInfo or setNickname.
    void clear();
    void layoutIcons();

    struct Form
    {
        QClickableLabel2* nickname;
        CWWidgetZuIdentifier* zu;
        QWidget* icons;
        QLabel* rank;
        CWWidgetPraisedIcon* liked;
    };
    const Form& form() const { return ui_; }

signals:
    void clicked();

public slots:
    void clickNickname();

private:
    static const unsigned kMedalHidden = 1;
    unsigned flags_ = 0;
    Form ui_;
};
