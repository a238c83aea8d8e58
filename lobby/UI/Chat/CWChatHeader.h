#pragma once
// The top of the friends panel: the local player's name, level, status text and status light.
#include <QWidget>

#include <boost/signals2/connection.hpp>

#include "Data/ZuIdentifier.h"
#include "UI/Chat/IndicatorColor.h"
#include "UI/Toolkit/UserIdentifierInfo.h"

class QLabel;

// GUI thread.
class CWChatHeader : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString nickname READ nickname WRITE setNickname)
    Q_PROPERTY(QString signature READ signature WRITE setSignature)
    Q_PROPERTY(int indicatorColor READ indicatorColor WRITE setIndicatorColor)
public:
    explicit CWChatHeader(QWidget* parent = nullptr);
    ~CWChatHeader() override;

    // The level label follows the whole name, even past the name label's width.
    void setNickname(const QString& name);
    QString nickname() const;
    void setSignature(const QString& text);
    QString signature() const;
    void setIndicatorColor(int color);
    int indicatorColor() const { return indicatorColor_; }
    // The panel hands these over; the header shows neither.
    void setPraiseCount(unsigned int) {}
    void setIdentifierInfo(const UserIdentifierInfo&) {}

    struct Form
    {
        QLabel* lblSignature;
        QLabel* lblStatusIndicator;
        QLabel* lblName;
        QLabel* lblLevel;
    };
    const Form& form() const { return ui_; }

public slots:
    void updatePersonalInfo();
    void updatePraised(uint) {}

private slots:
    void updateMedal(int, int) {}

private:
    Form ui_;
    int indicatorColor_ = GREEN;
    boost::signals2::scoped_connection levelChanged_;
};
