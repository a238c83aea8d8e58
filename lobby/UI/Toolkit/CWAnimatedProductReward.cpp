/*
 * Plays a timed overlay from two animations in one parallel group: one writes the dimming through
 * setBgAlpha, the other the picture's rectangle through setSlideAnchor. showReward picks the
 * picture and the duration and has to run before the group is started. The group's state change
 * then shows the overlay and loads the shine. The shine goes during the last part of the slide,
 * and onIconSlideFinished puts everything back to hidden.
 */
#include "UI/Toolkit/CWAnimatedProductReward.h"

#include "UI/Toolkit/FlashView.h"
#include "UI/Toolkit/StyleSheetUrl.h"
#include "Products/Artifact.h"
#include "Products/IProduct.h"

#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

const char* const CWAnimatedProductReward::ShineMovie = "/Resource/swf/guang.swf";

namespace {

const int ShowDuration = 2000;   // ms
// Equals the 0.85 key of both animations at full length: 0.85 * 2000 = 1700.
const int ShineGoneAfter = 1700; // ms of the slide
// The selector matches the object name set on background_ in the constructor; the two must stay
// the same.
const char* const ClearBackground = "#bg { background-color: rgba(0,0,0,0);}";

} // namespace

CWAnimatedProductReward::CWAnimatedProductReward(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(tr("CWAnimatedProductReward"));
    resize(1280, 730);
    background_ = new QWidget(this);
    background_->setObjectName("bg");
    background_->setGeometry(0, 0, 1280, 730);
    icon_ = new QWidget(this);
    icon_->setObjectName("icon");
    icon_->setGeometry(615, 290, 51, 34);
    // The shine (a web page) is made for the first show: most sessions never see one.

    onIconSlideFinished();

    alphaAnimation_ = new QPropertyAnimation(this, "mBgAlpha");
    alphaAnimation_->setKeyValueAt(0.0, 0);
    // At 2000 ms the dimming rises until 280 ms, holds at 178 of 255 until 1700 ms and clears by
    // 2000 ms.
    alphaAnimation_->setKeyValueAt(0.14, 178);
    alphaAnimation_->setKeyValueAt(0.85, 178);
    alphaAnimation_->setKeyValueAt(1.0, 0);
    alphaAnimation_->setEndValue(0);
    alphaAnimation_->setEasingCurve(QEasingCurve::Linear);
    alphaAnimation_->setDuration(ShowDuration);

    slideAnimation_ = new QPropertyAnimation(this, "mSlideAnchor");
    slideAnimation_->setKeyValueAt(0.0, QRect(677, 365, 0, 0));
    slideAnimation_->setKeyValueAt(0.14, QRect(677, 365, 0, 0));
    // The rectangles up to the 0.85 key share a centre near (677, 365), so the picture grows in
    // place: 677 is 549 + 256 / 2 and also 485 + 384 / 2. Only the last key moves it away.
    slideAnimation_->setKeyValueAt(0.15, QRect(651, 348, 51, 34));
    slideAnimation_->setKeyValueAt(0.275, QRect(549, 278, 256, 173));
    slideAnimation_->setKeyValueAt(0.8, QRect(549, 278, 256, 173));
    slideAnimation_->setKeyValueAt(0.85, QRect(485, 235, 384, 259));
    slideAnimation_->setKeyValueAt(1.0, QRect(1078, 169, 30, 30));
    slideAnimation_->setEndValue(QRect(1078, 169, 30, 30));
    slideAnimation_->setEasingCurve(QEasingCurve::Linear);
    slideAnimation_->setDuration(ShowDuration);

    group_ = new QParallelAnimationGroup;
    group_->addAnimation(alphaAnimation_);
    group_->addAnimation(slideAnimation_);
    connect(slideAnimation_, &QAbstractAnimation::finished, this, &CWAnimatedProductReward::onIconSlideFinished);
    connect(group_, &QAbstractAnimation::stateChanged, this, &CWAnimatedProductReward::onAnimStateChanged);
}

CWAnimatedProductReward::~CWAnimatedProductReward()
{
    // Stopped first, so no state change reaches this half-destroyed overlay.
    group_->disconnect(this);
    // The group owns both animations since addAnimation, so they are deleted with it.
    delete group_;
    group_ = nullptr;
}

FlashView* CWAnimatedProductReward::shine()
{
    if (!shine_) {
        shine_ = new FlashView(this);
        shine_->setObjectName("shineFlash");
        shine_->setGeometry(377, 65, 600, 600);
        shine_->hide();
        // Children stack background, shine, icon.
        shine_->stackUnder(icon_);
    }
    return shine_;
}

void CWAnimatedProductReward::setBgAlpha(int alpha)
{
    bgAlpha_ = alpha;
    background_->setStyleSheet(QStringLiteral("#bg { background-color: rgba(0,0,0,%1);}").arg(alpha));
}

void CWAnimatedProductReward::setSlideAnchor(const QRect& rect)
{
    slideAnchor_ = rect;
    icon_->setGeometry(rect);
    // The pointer test covers a write before the constructor has made the animation. shineShown_
    // makes the unloading happen once per run, not on each later step of the slide.
    if (slideAnimation_ && slideAnimation_->currentTime() >= ShineGoneAfter && shineShown_) {
        shine_->loadFlash(QString());
        shine_->hide();
        shineShown_ = false;
    }
}

// Both animations get the same length, so the dimming and the slide keep in step. With 0 the group
// ends as soon as it is started.
void CWAnimatedProductReward::setDurations(int milliseconds)
{
    alphaAnimation_->setDuration(milliseconds);
    slideAnimation_->setDuration(milliseconds);
}

void CWAnimatedProductReward::showReward(const IProduct* product)
{
    if (!product) {
        setDurations(0);
        return;
    }
    // Clears what an earlier show left behind before the picture is looked up, so a product
    // without one leaves the overlay hidden.
    onIconSlideFinished();
    QString path;
    if (product->productType() == ProductTypeArtifact) {
        const auto* artifact = dynamic_cast<const Artifact*>(product);
        // An artifact without a large picture has nothing to show.
        if (artifact && !artifact->largeImage().empty())
            path = gameDataPicture("relic/" + artifact->largeImage());
    }
    if (path.isEmpty()) {
        setDurations(0);
        return;
    }
    // A border image is stretched to the widget, so the changing slide rectangle scales the
    // picture.
    icon_->setStyleSheet("border-image: " + styleSheetUrl(path) + ";");
    background_->setStyleSheet(ClearBackground);
    // Children shown inside a hidden overlay appear once the overlay itself is shown.
    background_->show();
    icon_->resize(0, 0);
    icon_->show();
    hide(); // shown when the group runs
    // Also restores the length after an earlier product had set it to 0.
    setDurations(ShowDuration);
}

// Also called by the constructor, before the animations exist, and by showReward; it may therefore
// touch only the widgets, with shine_ possibly still null.
void CWAnimatedProductReward::onIconSlideFinished()
{
    background_->setStyleSheet(ClearBackground);
    background_->hide();
    icon_->resize(0, 0);
    icon_->hide();
    if (shine_) {
        shine_->loadFlash(QString());
        shine_->hide();
    }
    shineShown_ = false;
    hide();
}

void CWAnimatedProductReward::onAnimStateChanged(QAbstractAnimation::State newState,
                                                 QAbstractAnimation::State oldState)
{
    setVisible(newState == QAbstractAnimation::Running);
    // Resuming from a pause shows the overlay again without reloading the shine, since the old
    // state is then Paused.
    if (newState == QAbstractAnimation::Running && oldState == QAbstractAnimation::Stopped) {
        shine()->show();
        shine_->loadFlash(ShineMovie);
        shineShown_ = true;
    }
}
