#pragma once
// A list-row widget that can stand as an empty placeholder row.
#include <QWidget>
#include <cstdint>

// GUI thread.
// No Q_OBJECT: the class adds neither signals nor slots.
class IPlaceHolder : public QWidget
{
public:
    explicit IPlaceHolder(QWidget* parent = nullptr) : QWidget(parent) {}

    virtual void setPlaceHolder(bool placeHolder)
    {
        flags_ = placeHolder ? (flags_ | 1u) : (flags_ & ~1u);
    }
    bool isPlaceHolder() const { return (flags_ & 1u) != 0; }

protected:
    uint32_t flags_ = 0;
};
