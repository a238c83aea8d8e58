#include "UI/HeroPick/CWWidgetHeroPreview.h"

#include "Products/HeroProduct.h"
#include "UI/Toolkit/CWAnimatedSpriteSheet.h"
#include "UI/Toolkit/UICommonFun.h"
#include "UI/Toolkit/Labels/CWExperienceLabel.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPixmapCache>
#include <QPropertyAnimation>

namespace {

const QRect kPictureNormal(8, 8, 66, 66);
const QRect kPictureEnlarged(3, 3, 76, 76);
const QRect kBadgeNormal(8, 8, 31, 31);
const QRect kBadgeEnlarged(3, 3, 31, 31);

// The badge and ban pictures every cell shows, loaded once: a path load looks at the file's time
// on every call, and a grid builds a hundred cells at a time.
QPixmap sharedPicture(const char* path)
{
    const QString key = QString("hero-preview:") + path;
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        picture.load(path);
        QPixmapCache::insert(key, picture);
    }
    return picture;
}

// A hero's picture, grey or not, decoded once: every filter click builds the grid's cells again.
QPixmap heroPicture(const QString& path, bool grey)
{
    const QString key = (grey ? QString("hero-preview-grey:") : QString("hero-preview:")) + path;
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    QImage image(path);
    if (grey)
        toGrayImage(image);
    picture = QPixmap::fromImage(image);
    QPixmapCache::insert(key, picture);
    return picture;
}

// At the mask's resting size: the label stretches it smoothly at its first paint, which for a
// picture of that size is a copy.
QPixmap dimPicture()
{
    QPixmap dim;
    if (!QPixmapCache::find("hero-preview-dim", &dim)) {
        dim = QPixmap(kPictureNormal.size());
        dim.fill(QColor(0, 0, 0, 76));
        QPixmapCache::insert("hero-preview-dim", dim);
    }
    return dim;
}

const char* const kNameLabelStyle =
    "#nameLabel {\n\tbackground-image: url(:/newRes/lobby_ui/background_image/name_bg.png);\n"
    "\tfont: bold 14px \"Microsoft YaHei\";\n\tcolor: white;\n}";

QLabel* heroPreviewLabel(QWidget* parent, const char* name, QRect geometry)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    labelFormat(l);
    l->setGeometry(geometry);
    return l;
}

} // namespace

CWWidgetHeroPreview::CWWidgetHeroPreview(QWidget* parent)
    : QWidget(parent),
      ui_(new Form)
{
    buildForm();
    ui_->highlightWidget->hide();
    ui_->lblMask->show();
    ui_->highlightWidget->loadSheet(":/newLauncher/heroPicking/hero_preview_border.png");
    ui_->highlightWidget->setFrameSize(82, 82);
    ui_->highlightWidget->setFrameRange(0, 27);
    ui_->highlightWidget->setFrameInterval(50);
    ui_->nameLabel->hide();
    ui_->heroLabel->setScaledContents(true);
    ui_->heroLabel->setAlignment(Qt::AlignCenter);
    picture_.reset(new QPropertyAnimation(ui_->heroLabel, "geometry"));
    picture_->setDuration(1);
    badge_.reset(new QPropertyAnimation(ui_->exp, "geometry"));
    badge_->setDuration(1);
    mask_.reset(new QPropertyAnimation(ui_->lblMask, "geometry"));
}

CWWidgetHeroPreview::~CWWidgetHeroPreview() = default;

void CWWidgetHeroPreview::buildForm()
{
    setObjectName("WidgetHeroPreview");
    resize(92, 82);
    setWindowTitle("Form");
    setCursor(Qt::PointingHandCursor);
    // Looks by palette rather than style sheets: a style sheet costs every cell's widgets a parse
    // and a rule match, and a grid builds a hundred cells at a time. No text of a cell shows but
    // the name plate's.
    QPalette transparentText = palette();
    transparentText.setColor(QPalette::WindowText, Qt::transparent);
    transparentText.setColor(QPalette::Text, Qt::transparent);
    setPalette(transparentText);
    // The picture and the running border draw no background of their own: no style sheet, which a
    // grid of a hundred cells would parse and match once per cell.
    ui_->heroLabel = heroPreviewLabel(this, "heroLabel", kPictureNormal);
    ui_->highlightWidget = new CWAnimatedSpriteSheet(this);
    ui_->highlightWidget->setObjectName("highlightWidget");
    ui_->highlightWidget->setGeometry(0, 0, 82, 82);
    // The name plate takes its look when it is first shown (showHighlight).
    ui_->nameLabel = heroPreviewLabel(this, "nameLabel", QRect(-6, 55, 89, 24));
    ui_->nameLabel->setAlignment(Qt::AlignCenter);
    ui_->nameLabel->setTextFormat(Qt::PlainText);
    // The dimming is a shared picture of the mask's colour, stretched with the mask.
    ui_->lblMask = heroPreviewLabel(this, "lblMask", kPictureNormal);
    ui_->lblMask->setScaledContents(true);
    ui_->lblMask->setPixmap(dimPicture());
    ui_->exp = new CWExperienceLabel(this);
    ui_->exp->setObjectName("exp");
    ui_->exp->setGeometry(kBadgeNormal);
    ui_->exp->setContextMenuPolicy(Qt::NoContextMenu);
    ui_->exp->setPixmap(sharedPicture(":/newLauncher/images/label.png"));
    ui_->exp->setScaledContents(false);
    ui_->exp->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui_->exp->setIndent(0);
    ui_->mask = heroPreviewLabel(this, "mask", kPictureNormal);
    ui_->mask->setContextMenuPolicy(Qt::NoContextMenu);
    ui_->mask->setPixmap(sharedPicture(":/newLauncher/images/ban/j1.png"));
    ui_->mask->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    ui_->mask->setIndent(0);
    ui_->mask->setTextInteractionFlags(Qt::NoTextInteraction);
    for (QWidget* w : std::initializer_list<QWidget*>{ui_->highlightWidget, ui_->heroLabel, ui_->nameLabel,
                                                      ui_->lblMask, ui_->exp, ui_->mask})
        w->raise();
}

void CWWidgetHeroPreview::setProduct(const IProduct* hero)
{
    product_ = hero;
    if (!hero)
        return;
    const bool banned = !hero->isFlag5Clear();
    if (banned) {
        // The flag alone: a banned cell stays enabled but ignores the mouse.
        locked_ = true;
        ui_->exp->hide();
    } else {
        const bool usable = hero->isFlag4Set() || hero->isPrivilege();
        ui_->exp->setVisible(usable);
        if (usable)
            ui_->exp->product = hero;
    }
    setObjectName(QString::fromStdString(hero->key()));
    ui_->mask->setVisible(banned);
    updateHeroImage();
}

void CWWidgetHeroPreview::updateHeroImage()
{
    std::string symbol;
    if (product_ && product_->productType() == ProductTypeHero)
        symbol = static_cast<const HeroProduct*>(product_)->getSymbol();
    ui_->heroLabel->setPixmap(heroPicture(QString::fromStdString(":/newRes/game_data/" + symbol), locked_));
    setCursor(locked_ ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

void CWWidgetHeroPreview::setLocked(bool locked)
{
    if (locked == locked_)
        return;
    locked_ = locked;
    updateHeroImage();
    setDisabled(locked);
    if (locked)
        setHovered(false);
}

void CWWidgetHeroPreview::setSelected(bool selected)
{
    selected_ = selected;
    setHovered(selected);
}

void CWWidgetHeroPreview::enterEvent(QEvent* event)
{
    if (!selected_ && !locked_)
        setHovered(true);
    QWidget::enterEvent(event);
}

void CWWidgetHeroPreview::leaveEvent(QEvent* event)
{
    if (!selected_ && !locked_)
        setHovered(false);
    QWidget::leaveEvent(event);
}

void CWWidgetHeroPreview::setHovered(bool enlarged)
{
    picture_->stop();
    badge_->stop();
    if (enlarged) {
        showHighlight();
    } else {
        ui_->nameLabel->hide();
        ui_->highlightWidget->hide();
        ui_->highlightWidget->stop();
        ui_->lblMask->show();
    }
    const QRect picture = enlarged ? kPictureEnlarged : kPictureNormal;
    picture_->setEndValue(picture);
    mask_->setEndValue(picture);
    badge_->setEndValue(enlarged ? kBadgeEnlarged : kBadgeNormal);
    for (QPropertyAnimation* a : {picture_.get(), badge_.get(), mask_.get()}) {
        a->setStartValue(static_cast<QWidget*>(a->targetObject())->geometry());
        a->start();
    }
}

void CWWidgetHeroPreview::showHighlight()
{
    if (ui_->nameLabel->styleSheet().isEmpty())
        ui_->nameLabel->setStyleSheet(kNameLabelStyle);
    if (product_) {
        const wchar_t* name = product_->displayName();
        ui_->nameLabel->setText(QString::fromWCharArray(name ? name : L""));
    }
    ui_->nameLabel->show();
    ui_->highlightWidget->show();
    ui_->highlightWidget->start();
    ui_->lblMask->hide();
}

void CWWidgetHeroPreview::hideHighlight()
{
    ui_->nameLabel->hide();
    ui_->highlightWidget->hide();
    ui_->highlightWidget->stop();
    ui_->lblMask->show();
}
