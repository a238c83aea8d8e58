#include "UI/Toolkit/Badges/CWWidgetZuIdentifier.h"

#include "Controllers/UISignals.h"
#include "Data/ZuIdentifier.h"
#include "DataResLoader/GameDataConfig.h"
#include "UI/Toolkit/QClickableLabel.h"

#include <QPixmap>
#include <QTimer>
#include <QVariant>

#include <map>

#include <cstdlib>

namespace {

const char* const kVipKeys[] = {"V1", "V2", "V3", "V4", "V5", "V6", "V7", "V8",
                                "VY1", "VY2", "VY3", "VY4", "VY5", "VY6", "VY7", "VY8"};
const char* const kBlueKeys[] = {"B1", "B2", "B3", "B4", "B5", "B6", "B7", "B8", "B9",
                                 "BY1", "BY2", "BY3", "BY4", "BY5", "BY6", "BY7", "BY8", "BY9"};
const char* const kNetBarKeys[] = {"AU", "AG", "CU"};
const char* const kBadgeSheet = "QToolTip{border: 0px solid;background: rgb(255,255,255);}";

// The key of a level, or empty outside the table. The record keeps levels in unsigned bytes, and
// the server may mean them signed: reading both ways, only 1..count indexes the table.
template <std::size_t N>
std::string keyOf(const char* const (&keys)[N], int level)
{
    return level >= 1 && level <= int(N) ? keys[level - 1] : std::string();
}

int widthOf(const std::string& text)
{
    // Text that is not a number gives 0, as atoi reads it.
    const int width = std::atoi(text.c_str());
    return width > 0 ? width : 0;
}

const std::map<std::string, ZuItemInfo>& zuItems()
{
    // The loader reads the section once for the program's life, whatever the outcome.
    return g_gameDataConfig.getZuItems().records;
}

} // namespace

CWWidgetZuIdentifier::CWWidgetZuIdentifier(QWidget* parent) : QWidget(parent)
{
    setObjectName("WidgetZuIdentifier");
    resize(103, 20);
    setContextMenuPolicy(Qt::NoContextMenu);
}

CWWidgetZuIdentifier::~CWWidgetZuIdentifier()
{
    clearIcons();
}

void CWWidgetZuIdentifier::clearIcons()
{
    for (QClickableLabel* icon : icons_)
        delete icon;
    icons_.clear();
    paths_.clear();
    placed_ = 0;
    usedWidth_ = 0;
}

void CWWidgetZuIdentifier::setIdentifier(const Data::ZuIdentifier* identifier, bool simpleIcons)
{
    clearIcons();
    if (identifier)
        updateIcons(*identifier, simpleIcons);
}

void CWWidgetZuIdentifier::updateIcons(const Data::ZuIdentifier& identifier, bool simpleIcons)
{
    // A friends-list refresh mostly shows again what the row shows: the labels stay and only what
    // differs is set on them, instead of new widgets, connections and pictures for every badge.
    placed_ = 0;
    usedWidth_ = 0;
    simpleIcons_ = simpleIcons;
    addIcon(keyOf(kVipKeys, identifier.vipLevel), 0);
    addIcon(keyOf(kBlueKeys, identifier.blueLevel), 1);
    addIcon(keyOf(kNetBarKeys, identifier.netcafeLevel), 2);
    while (icons_.size() > placed_) {
        delete icons_.back();
        icons_.pop_back();
        paths_.pop_back();
    }
    // Grows with its badges, never shrinks: the rows of a list keep their columns.
    if (usedWidth_ > width())
        setGeometry(x(), y(), usedWidth_, height());
}

void CWWidgetZuIdentifier::addIcon(const std::string& key, int kind)
{
    if (key.empty())
        return;
    const std::map<std::string, ZuItemInfo>& items = zuItems();
    const auto found = items.find(key);
    if (found == items.end())
        return;
    const ZuItemInfo* shown = &found->second;
    if (simpleIcons_ && !shown->simple.empty()) {
        const auto compact = items.find(shown->simple);
        if (compact == items.end())
            return;
        shown = &compact->second;
    }
    const QString tip = QString::fromUtf8(found->second.desc.c_str());
    placeLabel(shown->image, shown->width, kind, tip);
    // The map keeps its entries in text order: the first is the lowest index.
    if (!shown->images.empty()) {
        const ZuImageInfo& posfix = shown->images.begin()->second;
        placeLabel(posfix.image, posfix.width, kind, tip);
    }
    usedWidth_ += 2;
}

void CWWidgetZuIdentifier::placeLabel(const std::string& image, const std::string& width, int kind,
                                      const QString& tip)
{
    const QString path = ":/newLauncher/" + QString::fromUtf8(image.c_str());
    const int w = widthOf(width);
    QClickableLabel* label;
    if (placed_ < icons_.size()) {
        label = icons_[placed_];
        if (label->property("type").toInt() != kind) {
            // A click waiting out the double-click interval belonged to the badge that was here.
            label->clickTimer()->stop();
            label->setProperty("type", kind);
        }
        if (paths_[placed_] != path) {
            paths_[placed_] = path;
            label->setPixmap(QPixmap(path));
        }
        if (label->toolTip() != tip)
            label->setToolTip(tip);
        label->setGeometry(usedWidth_, 0, w, height());
    } else {
        label = createLabel(path, w);
        label->setProperty("type", kind);
        label->setToolTip(tip);
        icons_.push_back(label);
        paths_.push_back(path);
        label->show();
    }
    ++placed_;
    usedWidth_ += w;
}

QClickableLabel* CWWidgetZuIdentifier::createLabel(const QString& path, int width)
{
    QClickableLabel* label = new QClickableLabel(this);
    label->setObjectName("zuBadge");
    connect(label, &QClickableLabel::clicked, this, &CWWidgetZuIdentifier::onLabelClicked);
    // The tool tip's look is given when the pointer first rests on the badge: a style sheet on
    // every label would be parsed again for each badge of every rebuilt friends-list row.
    connect(label, &QClickableLabel::enter, label, [label] {
        if (label->styleSheet().isEmpty())
            label->setStyleSheet(kBadgeSheet);
    });
    label->setGeometry(usedWidth_, 0, width, height());
    label->setIndent(0);
    label->setAlignment(Qt::AlignCenter);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setPixmap(QPixmap(path));
    return label;
}

void CWWidgetZuIdentifier::onLabelClicked()
{
    const QObject* label = sender();
    if (!label)
        return;
    UISignals::instance()->showPrivilegePage(label->property("type").toInt());
}

std::vector<QString> CWWidgetZuIdentifier::iconPaths() const
{
    return paths_;
}
