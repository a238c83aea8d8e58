#pragma once
// What the two notification cards build their forms from.
#include "UI/Toolkit/UICommonFun.h"
#include "Services/LobbyQueries.h"

#include <QLabel>
#include <QPixmap>

#include <string>

namespace notificationcard {

const char* const kCloseImage = ":/newLauncher/buttons/setup_btn_quit.png";

inline QLabel* makeLabel(QWidget* parent, const char* name, QRect rect, const QString& style = QString())
{
    QLabel* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText); // nicknames and notice texts come from outside
    label->setGeometry(rect);
    if (!style.isEmpty())
        label->setStyleSheet(style);
    return label;
}

// The account's icon, scaled to the label and centred.
inline void showIcon(QLabel* label, const std::string& iconId, int size)
{
    const QImage image = loadImageFile(QString::fromUtf8(getAccountIconPath(iconId).c_str()), false, size);
    label->setPixmap(QPixmap::fromImage(image));
    label->setAlignment(Qt::AlignCenter);
}

} // namespace notificationcard
