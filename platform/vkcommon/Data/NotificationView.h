#pragma once
// What a notification fills when it is shown. Every operation does nothing by default; the
// notification decides which ones it calls. setDescIndex/setDescText forward to
// setDescriptionIndex/setDescription, so a view may override either spelling.
#include "Data/NFDescIndex.h"

#include <string>

namespace Data {

class NotificationView
{
public:
    enum ButtonMask { AcceptButton = 1, IgnoreButton = 2 };

    virtual ~NotificationView() {}
    virtual void setIcon(const std::string& iconId) { (void)iconId; }
    virtual void setTitle(const std::string& title) { (void)title; }
    virtual void setDescIndex(NFDescIndex index) { setDescriptionIndex(static_cast<int>(index)); }
    virtual void setDescText(const std::string& text) { setDescription(text); }
    virtual void setTime(const std::string& text) { (void)text; }
    virtual void setButtons(int mask) { (void)mask; }
    virtual void setDescriptionIndex(int index) { (void)index; }
    virtual void setDescription(const std::string& text) { (void)text; }
};

} // namespace Data
