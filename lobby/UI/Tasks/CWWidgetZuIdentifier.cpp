/*
 * Shows a player's memberships as a row of icon labels. setIdentifier hands a record to
 * updateIcons, which drops the old labels and builds new ones for the levels in range; a null
 * record only clears them. icons_ keeps the labels in display order, and iconPaths reads the row
 * back from them.
 */
#include "UI/Tasks/CWWidgetZuIdentifier.h"

#include "Data/ZuIdentifier.h"

#include <QLabel>
#include <QVariant>

namespace {

const int kIconSize = 20;

} // namespace

CWWidgetZuIdentifier::CWWidgetZuIdentifier(QWidget* parent) : QWidget(parent)
{
    setObjectName("WidgetZuIdentifier");
}

// Deleting a label also takes it off this widget. The list must be emptied with it, or iconPaths
// and the next clear would use dead pointers.
void CWWidgetZuIdentifier::clearIcons()
{
    for (QLabel* icon : icons_)
        delete icon;
    icons_.clear();
}

void CWWidgetZuIdentifier::setIdentifier(const Data::ZuIdentifier* identifier, bool alternative)
{
    if (identifier)
        updateIcons(*identifier, alternative ? 1 : 0);
    else
        clearIcons();
}

void CWWidgetZuIdentifier::updateIcons(const Data::ZuIdentifier& identifier, uint32_t)
{
    clearIcons();
    std::vector<QString> paths;
    // VIP 1-8, 9-16 yearly; blue 1-9, 10-18 yearly; cafe 1 gold, 2 silver, 3 bronze.
    if (identifier.vipLevel > 0 && identifier.vipLevel <= 16)
        paths.push_back(QString(":/newLauncher/zu/vip_%1.png").arg(identifier.vipLevel));
    if (identifier.blueLevel > 0 && identifier.blueLevel <= 18)
        paths.push_back(QString(":/newLauncher/zu/blue_%1.png").arg(identifier.blueLevel));
    if (identifier.netcafeLevel > 0 && identifier.netcafeLevel <= 3)
        paths.push_back(QString(":/newLauncher/zu/netcafe_%1.png").arg(identifier.netcafeLevel));
    int x = 0;
    for (const QString& path : paths) {
        QLabel* icon = new QLabel(this);
        icon->setProperty("iconPath", path);
        icon->setGeometry(x, 0, kIconSize, kIconSize);
        icon->setStyleSheet(QString("border-image: url(%1);").arg(path));
        // A child added to a parent that is already visible stays hidden until it is shown.
        icon->show();
        icons_.push_back(icon);
        x += kIconSize + 2;
    }
    // Each icon adds 20 + 2, so two icons sit at 0 and 22 and give a width of 44; none gives 0.
    resize(x, height());
}

std::vector<QString> CWWidgetZuIdentifier::iconPaths() const
{
    std::vector<QString> paths;
    for (const QLabel* icon : icons_)
        paths.push_back(icon->property("iconPath").toString());
    return paths;
}
