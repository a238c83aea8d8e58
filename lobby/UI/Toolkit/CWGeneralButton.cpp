/*
 * Packs two image paths and a glow flag into a ButtonExtensionStyle, hands it to setup() and shows
 * the button. The image always goes to the second layer; the flag decides whether the first layer
 * or the sprite is filled as well.
 */
#include "UI/Toolkit/CWGeneralButton.h"

CWGeneralButton::CWGeneralButton(QWidget* parent) : CWButtonExtension(parent) {}

CWGeneralButton::~CWGeneralButton() = default;

void CWGeneralButton::setupButton(QString normal, QString disabled, bool glow)
{
    ButtonExtensionStyle style;
    auto* image = new ButtonLayerStyle;
    image->normalImage = normal.toStdString();
    image->disabledImage = disabled.toStdString();
    style.secondLayer = image;
    if (glow) {
        auto* glowLayer = new ButtonLayerStyle;
        glowLayer->normalImage = ":/newLauncher/buttons/blue.png";
        glowLayer->alphaFollows = true;
        style.firstLayer = glowLayer;
    } else {
        auto* shine = new ButtonSpriteStyle;
        shine->sheetPath = ":/newLauncher/animations/ok_back.png";
        shine->hoverBehaviour = 3;
        shine->frameWidth = 136;
        shine->frameHeight = 35;
        shine->frameCount = 40;
        shine->frameInterval = 33;
        shine->pause = 600;
        shine->alphaFollows = true;
        style.sprite = shine;
    }
    style.scaleDuration = 100;
    style.alphaDuration = 100;
    // The single-precision values widened, as the rest of the lobby's buttons use them.
    style.hoverScale = static_cast<double>(0.95f);
    style.normalScale = static_cast<double>(0.87f);
    style.hoverAlpha = 1.0;
    style.normalAlpha = static_cast<double>(0.8f);
    // The widget's size at this moment becomes the base size for the scales above, so resize the
    // button before calling setupButton; a later resize does not change the values passed here.
    style.baseWidth = width();
    style.baseHeight = height();
    setup(style);
    show();
}
