/*
 * Lays out three picture buttons in a row and turns their clicks into one signal, clicked(index),
 * so the receiver needs a single connection. The slots do nothing else, and the action itself is
 * up to the receiver. setMode() affects the settings button alone.
 */
#include "UI/Window/CWWidgetRightUpperButtons.h"

#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Toolkit/StyleSheetUrl.h"

#include <QVariant>

namespace {

// All buttons share the size and the y position, so only x varies. With x at 0, 30 and 60 and a
// width of 24 there are 6 pixels between them, and the last ends at 84 within the 91 wide holder.
CWSimpleButton* rightUpperButtonsMakeButton(QWidget* parent, const char* name, int x, const char* picture)
{
    CWSimpleButton* button = new CWSimpleButton(parent);
    button->setObjectName(name);
    button->setGeometry(x, 7, 24, 24);
    button->setCursor(Qt::PointingHandCursor);
    button->setContextMenuPolicy(Qt::NoContextMenu);
    button->setStyleSheet("border-image: " + styleSheetUrl(picture) + ";");
    return button;
}

} // namespace

CWWidgetRightUpperButtons::CWWidgetRightUpperButtons(QWidget* parent)
    : QWidget(parent)
    , ui_(new Form())
{
    setObjectName("WidgetRightUpperButtons");
    resize(418, 39);
    setContextMenuPolicy(Qt::NoContextMenu);
    Form& f = *ui_;
    f.background = new QWidget(this);
    f.background->setObjectName("background");
    f.background->setGeometry(0, 0, 418, 39);
    f.background->setContextMenuPolicy(Qt::NoContextMenu);
    f.background->setStyleSheet("background-color: transparent;\nbackground-repeat: no-repeat;");
    f.right = new QWidget(f.background);
    f.right->setObjectName("right");
    f.right->setGeometry(325, 0, 91, 39);
    f.right->setContextMenuPolicy(Qt::NoContextMenu);
    f.set = rightUpperButtonsMakeButton(f.right, "set", 0, ":/newLauncher/buttons/setup_btn_set.png");
    f.min = rightUpperButtonsMakeButton(f.right, "min", 30, ":/newLauncher/buttons/setup_btn_mini.png");
    f.close = rightUpperButtonsMakeButton(f.right, "close", 60, ":/newLauncher/buttons/setup_btn_quit.png");
    QMetaObject::connectSlotsByName(this);

    f.set->applyPreset(0, 1);
    f.min->applyPreset(0, 1);
    f.close->applyPreset(0, 1);
    connect(f.set, SIGNAL(clicked()), this, SLOT(onSetClick()));
    connect(f.min, SIGNAL(clicked()), this, SLOT(onMinClick()));
    connect(f.close, SIGNAL(clicked()), this, SLOT(onCloseClick()));
    // No transparency for the mouse on the row or its background: in Qt that would also hide the
    // three buttons from the mouse. The layer's mask lets the empty part through.
    f.background->setProperty("mouseTarget", false);
}

CWWidgetRightUpperButtons::~CWWidgetRightUpperButtons() = default;

// The other two buttons have fixed positions and do not move when the settings button is hidden.
// After mode 2 hides it, mode 3 brings it back, while a value such as 7 leaves it as it was.
void CWWidgetRightUpperButtons::setMode(int mode)
{
    switch (mode) {
    case 0:
    case 1:
    case 3:
        ui_->set->show();
        break;
    case 2:
    case 4:
        ui_->set->hide();
        break;
    default:
        break;
    }
}

void CWWidgetRightUpperButtons::onSetClick()
{
    // The index is the contract with the receiver: 0, 1 and 2 follow the buttons from left to
    // right and must not be renumbered on one side only.
    emit clicked(0);
}

void CWWidgetRightUpperButtons::onMinClick()
{
    emit clicked(1);
}

void CWWidgetRightUpperButtons::onCloseClick()
{
    emit clicked(2);
}
