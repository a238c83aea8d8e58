#include "UI/Toolkit/ChatViewLines.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// A block's user state: unmarked blocks read -1.
const int kOthers = 0;
const int kOwn = 1;

} // namespace

void ChatViewLines::added(QTextDocument& document, bool own)
{
    const int side = own ? kOwn : kOthers;
    // An empty document still holds one empty block: the first line fills it.
    const int blocks = document.isEmpty() ? 0 : document.blockCount();
    if (blocks < marked_) {
        reset(document);
        return;
    }
    for (QTextBlock block = document.findBlockByNumber(marked_); block.isValid(); block = block.next()) {
        block.setUserState(side);
        ++count_[side];
    }
    marked_ = blocks;
    trim(document, side);
}

void ChatViewLines::reset(QTextDocument& document, const std::vector<bool>& own)
{
    count_[kOthers] = count_[kOwn] = 0;
    marked_ = document.isEmpty() ? 0 : document.blockCount();
    std::size_t i = 0;
    for (QTextBlock block = document.begin(); marked_ > 0 && block.isValid(); block = block.next(), ++i) {
        const int side = i < own.size() && own[i] ? kOwn : kOthers;
        block.setUserState(side);
        ++count_[side];
    }
    trim(document, kOthers);
    trim(document, kOwn);
}

void ChatViewLines::trim(QTextDocument& document, int side)
{
    if (count_[side] <= perSide_)
        return;
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    // Oldest first; the other side's lines are stepped over, and stay.
    QTextBlock block = document.begin();
    while (count_[side] > perSide_ && block.isValid()) {
        const QTextBlock next = block.next();
        if (block.userState() != side || !next.isValid()) {
            block = next;
            continue;
        }
        cursor.setPosition(block.position());
        cursor.setPosition(next.position(), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        --count_[side];
        --marked_;
        block = cursor.block(); // the line after the one removed
    }
    cursor.endEditBlock();
}
