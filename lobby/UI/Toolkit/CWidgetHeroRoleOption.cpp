/*
 * Turns a click on one of nine exclusive radio buttons into a role and reports it through
 * roleChanged. Each button carries its index in a property; onRoleChange reads it from the sender,
 * looks the role up in a table and drops repeats unless told otherwise. The choice lives both in
 * role_ and in the checked button, and resetRole sets the two together.
 */
#include "UI/Toolkit/CWidgetHeroRoleOption.h"

#include <QCoreApplication>
#include <QRadioButton>
#include <QVariant>

namespace {

// Indexed by button position, so its order must match kTexts and the numbered images.
const HeroRole::Role kRoleOfIndex[9] = {HeroRole::All,      HeroRole::Melee,   HeroRole::Ranged,
                                        HeroRole::Warrior,  HeroRole::Tank,    HeroRole::Mage,
                                        HeroRole::Assassin, HeroRole::DamageDealer, HeroRole::Support};

const char* const kTexts[9] = {nullptr, nullptr, nullptr, "战士", "坦克", "法师", "刺客", "输出", "辅助"};

// The three state images of role index i: unchecked, checked, unchecked under the mouse.
QString indicatorSheet(int index)
{
    const QString folder =
        index == 0 ? QStringLiteral(":/newLauncher/buttons/shop/") : QStringLiteral(":/newLauncher/buttons/shop/hero/");
    const QString base = folder + QString::number(index);
    // Here %12 means the base followed by 2: index 3 gives hero/32.png unchecked, hero/31.png
    // checked and hero/30.png under the mouse. QString::arg would read %12 as place marker 12, so
    // a plain replace is needed.
    return QString("QRadioButton::indicator{width:72px;height:35px;}"
                   "QRadioButton::indicator:unchecked{image:url(%12.png);}"
                   "QRadioButton::indicator:checked{image:url(%11.png);}"
                   "QRadioButton::indicator:unchecked:hover{image:url(%10.png);}")
        .replace("%1", base);
}

} // namespace

CWidgetHeroRoleOption::CWidgetHeroRoleOption(QWidget* parent) : QWidget(parent)
{
    // Needed for roleChanged to pass through queued connections.
    qRegisterMetaType<HeroRole::Role>("HeroRole::Role");
    if (objectName().isEmpty())
        setObjectName("WidgetHeroRoleOption");
    resize(648, 35);
    setContextMenuPolicy(Qt::NoContextMenu);
    roles_ = new QWidget(this);
    roles_->setObjectName("roles");
    roles_->setGeometry(0, 0, 648, 35);
    roles_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    roles_->setContextMenuPolicy(Qt::NoContextMenu);
    for (int i = 0; i < 9; ++i) {
        // Sharing the parent roles_ makes Qt keep just one of the nine checked.
        QRadioButton* button = new QRadioButton(roles_);
        button->setObjectName(QString("rb%1").arg(i + 1));
        button->setGeometry(72 * i, 0, 72, 35);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        button->setCursor(Qt::PointingHandCursor);
        button->setContextMenuPolicy(Qt::NoContextMenu);
        if (i != 2) {
            button->setMouseTracking(false);
            button->setFocusPolicy(Qt::NoFocus);
        }
        button->setProperty("role", i);
        button->setStyleSheet(indicatorSheet(i));
        if (kTexts[i])
            button->setText(QCoreApplication::translate("WidgetHeroRoleOption", kTexts[i]));
        buttons_[i] = button;
    }
    QFont font("Microsoft YaHei");
    font.setWeight(50);
    font.setItalic(false);
    buttons_[0]->setFont(font);
    buttons_[0]->setChecked(true);

    for (QRadioButton* button : buttons_)
        connect(button, &QRadioButton::clicked, this, &CWidgetHeroRoleOption::onRoleChange);
}

CWidgetHeroRoleOption::~CWidgetHeroRoleOption() = default;

void CWidgetHeroRoleOption::resetRole()
{
    role_ = HeroRole::All;
    // setChecked does not emit clicked, so onRoleChange does not run.
    buttons_[0]->setChecked(true);
}

void CWidgetHeroRoleOption::setAlwaysNotify(bool on)
{
    alwaysNotify_ = on;
}

void CWidgetHeroRoleOption::onRoleChange()
{
    // sender() is null when the slot is called directly, and nothing happens then.
    const QObject* button = sender();
    if (!button)
        return;
    bool ok = false;
    const int index = button->property("role").toInt(&ok);
    if (!ok || index < 0 || index > 8)
        return;
    const HeroRole::Role role = kRoleOfIndex[index];
    // A radio button also emits clicked when it is already checked; the comparison filters that
    // out.
    if (!alwaysNotify_ && role == role_)
        return;
    // Stored before the signal so that a receiver calling role() gets the new value.
    role_ = role;
    emit roleChanged(role);
}
