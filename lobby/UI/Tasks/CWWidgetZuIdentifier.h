#pragma once
// The row of IM-platform membership icons of a player (VIP, blue membership, internet cafe),
// as wide as the icons it shows.
#include <QWidget>

#include <cstdint>
#include <vector>

class QLabel;

namespace Data {
struct ZuIdentifier;
}

// GUI thread.
class CWWidgetZuIdentifier : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetZuIdentifier(QWidget* parent = nullptr);

    // Rebuilds the row from the record; mode is kept for the callers' sake (all pass 0).
    void updateIcons(const Data::ZuIdentifier& identifier, uint32_t mode);
    // Null empties the row.
    void setIdentifier(const Data::ZuIdentifier* identifier, bool alternative);
    void clearIcons();
    // The pictures shown, left to right.
    std::vector<QString> iconPaths() const;

private:
    std::vector<QLabel*> icons_;
};
