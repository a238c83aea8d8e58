#pragma once
// A row of nine image radio buttons that selects one hero role, or all of them.
#include <QWidget>

#include "UI/Toolkit/HeroRole.h"

class QRadioButton;

// GUI thread only.
class CWidgetHeroRoleOption : public QWidget
{
    Q_OBJECT
public:
    explicit CWidgetHeroRoleOption(QWidget* parent = nullptr);
    ~CWidgetHeroRoleOption() override;

    // Back to all roles; emits nothing.
    void resetRole();
    // While on, a click on the role already chosen is reported again.
    void setAlwaysNotify(bool on);

    HeroRole::Role role() const { return role_; }
    QRadioButton* button(int index) const { return buttons_[index]; }

signals:
    void roleChanged(HeroRole::Role role);

public slots:
    void onRoleChange();

private:
    QWidget* roles_;
    QRadioButton* buttons_[9];
    bool alwaysNotify_ = false;
    HeroRole::Role role_ = HeroRole::All;
};
