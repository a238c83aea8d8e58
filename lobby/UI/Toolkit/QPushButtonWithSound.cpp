/*
 * Plays a keyed sound on hover and on press before QPushButton handles the event; an empty key
 * plays nothing.
 */
#include "UI/Toolkit/QPushButtonWithSound.h"

#include "Sound/SoundManager.h"

QPushButtonWithSound::QPushButtonWithSound(QWidget* parent) : QPushButton(parent) {}

void QPushButtonWithSound::enterEvent(QEvent* event)
{
    if (!hoverSoundKey_.empty() && isEnabled())
        SoundManager::instance()->playSoundByKey(hoverSoundKey_, 0);
    QPushButton::enterEvent(event);
}

void QPushButtonWithSound::mousePressEvent(QMouseEvent* event)
{
    // Sounds on the press itself, even if the pointer is released elsewhere.
    if (!clickSoundKey_.empty() && isEnabled())
        SoundManager::instance()->playSoundByKey(clickSoundKey_, 0);
    QPushButton::mousePressEvent(event);
}
