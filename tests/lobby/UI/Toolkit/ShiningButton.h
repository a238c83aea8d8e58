#pragma once
// A common button with a shine strip of 8 frames, stepped by the test's clock.
#include "UI/Toolkit/CWAnimatedSpriteSheet.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/CWWidgetExtension.h"

#include <QRect>
#include <QString>

#include <memory>

namespace toolkit_test {

inline CWGeneralButton* shiningButton(QWidget* parent, const QRect& geometry, const QString& face, const QString& shine,
                                      const std::shared_ptr<IWidgetClock>& clock)
{
    auto* button = new CWGeneralButton(parent);
    button->setGeometry(geometry);
    button->setupButton(face, face, false);
    ButtonExtensionStyle style = button->style();
    style.sprite->sheetPath = shine.toStdString();
    style.sprite->frameCount = 8;
    button->setup(style);
    button->sprite()->setClock(clock);
    return button;
}

} // namespace toolkit_test
