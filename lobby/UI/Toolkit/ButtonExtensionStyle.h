#pragma once
// The style records from which screens build their extension buttons.
#include <QColor>
#include <QEasingCurve>
#include <string>

// One image layer: its images per look, its colour and how it follows the button.
struct ButtonLayerStyle
{
    QColor backgroundColor{0, 0, 0, 0};
    std::string normalImage;
    std::string hoverImage;
    std::string pressedImage; // also the look of a selected button
    std::string disabledImage;
    bool scaled = true;         // resized with the button and kept centred
    bool alphaFollows = false;  // takes the button's mAlpha
    bool visible = true;
    int offsetX = 0;            // displacement that grows with the scale
    int offsetY = 0;
};

// The animated strip between the two layers.
struct ButtonSpriteStyle
{
    std::string sheetPath;
    // 1: runs only under the mouse; 2: runs except under the mouse; 3: always; other: never started.
    int hoverBehaviour = 2;
    int frameWidth = -1;  // -1: the whole sheet
    int frameHeight = -1;
    int frameCount = 1;
    int frameInterval = 33; // ms
    int pause = 0;          // ms on the first frame after each full cycle
    int rotation = 0;       // degrees
    bool fillsButton = true;
    bool alphaFollows = false;
    bool visible = true;
};

// The whole look. Owns its records; copies are deep.
class ButtonExtensionStyle
{
public:
    ButtonExtensionStyle() = default;
    ButtonExtensionStyle(const ButtonExtensionStyle& other);
    ButtonExtensionStyle& operator=(const ButtonExtensionStyle& other);
    ~ButtonExtensionStyle();

    // Copies every scalar and both curves, and a new copy of each record the source has;
    // a record the source lacks is left as this style had it.
    void copyFrom(const ButtonExtensionStyle& other);

    ButtonLayerStyle* firstLayer = nullptr;
    ButtonLayerStyle* secondLayer = nullptr;
    ButtonSpriteStyle* sprite = nullptr;
    int scaleDuration = 200;  // ms
    int alphaDuration = 200;  // ms
    QEasingCurve scaleCurve{QEasingCurve::Linear};
    QEasingCurve alphaCurve{QEasingCurve::Linear};
    bool flashOnFade = false;
    bool inertWhileSelected = false;
    bool keepCentre = true;
    int baseWidth = -1;  // -1: the button's size at setup
    int baseHeight = -1;
    double hoverScale = -1.0;  // negative: no change
    double normalScale = -1.0;
    double hoverAlpha = -1.0;
    double normalAlpha = -1.0;
};
