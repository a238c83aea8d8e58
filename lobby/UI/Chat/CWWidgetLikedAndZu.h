#pragma once
// A compact row of a praise badge and the membership icons beside it.
#include <QWidget>

class CWWidgetPraisedIcon;
class CWWidgetZuIdentifier;

namespace Data {
struct ZuIdentifier;
}

// GUI thread.
class CWWidgetLikedAndZu : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetLikedAndZu(QWidget* parent = nullptr);

    // The membership icons take the badge's place when the badge is hidden.
    void setPraiseCount(int count);
    void setZuIdentifier(const Data::ZuIdentifier* identifier, bool alternative);

    CWWidgetPraisedIcon* praised() const { return praised_; }
    CWWidgetZuIdentifier* zu() const { return zu_; }

private:
    CWWidgetPraisedIcon* praised_;
    CWWidgetZuIdentifier* zu_;
};
