#pragma once
#include "UI/Toolkit/CWButtonExtension.h"

#include <QString>

// The common lobby button: an image layer over a blue glow or an animated shine, 87% and 80%
// at rest, 95% and fully opaque under the mouse.
class CWGeneralButton : public CWButtonExtension
{
    Q_OBJECT

public:
    explicit CWGeneralButton(QWidget* parent = nullptr);
    ~CWGeneralButton() override;

    void setupButton(QString normal, QString disabled, bool glow);
};
