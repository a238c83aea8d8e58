#pragma once
// The row of IM-platform membership badges of a player (VIP, blue membership, net bar), left to
// right, with pictures, widths and tool tips from the Zu game-data section. A click on a badge asks
// for the privilege centre on the matching page.
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QClickableLabel;
struct ZuItemInfo;

namespace Data {
struct ZuIdentifier;
}

// GUI thread.
class CWWidgetZuIdentifier : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetZuIdentifier(QWidget* parent = nullptr);
    ~CWWidgetZuIdentifier() override;

    // Rebuilds the row from the record; simpleIcons picks each badge's compact variant where the
    // section has one.
    void updateIcons(const Data::ZuIdentifier& identifier, bool simpleIcons);
    // Null empties the row.
    void setIdentifier(const Data::ZuIdentifier* identifier, bool simpleIcons);
    // Removes every badge; the row keeps its size.
    void clearIcons();

    // The pictures shown, left to right.
    std::vector<QString> iconPaths() const;
    const std::vector<QClickableLabel*>& labels() const { return icons_; }
    int usedWidth() const { return usedWidth_; }

public slots:
    void onLabelClicked();

private:
    void addIcon(const std::string& key, int kind);
    // Shows a badge picture at the next place of the row, on the label already there if any.
    void placeLabel(const std::string& image, const std::string& width, int kind, const QString& tip);
    QClickableLabel* createLabel(const QString& path, int width);

    bool simpleIcons_ = false;
    int usedWidth_ = 0;
    // Labels filled by the rebuild under way.
    std::size_t placed_ = 0;
    std::vector<QClickableLabel*> icons_;
    // The picture of each label, in the same order.
    std::vector<QString> paths_;
};
