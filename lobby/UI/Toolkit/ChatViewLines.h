#pragma once
// The line cap of a read-only chat view. Other players can send without end; the player reads the
// last of it. The player's own lines have a budget of their own: a flood pushes out only the
// oldest lines of others, never what he wrote.
#include <vector>

class QTextDocument;

// GUI thread.
class ChatViewLines
{
public:
    // `perSide` lines of others, and as many of the player's own, at most.
    explicit ChatViewLines(int perSide) : perSide_(perSide) {}

    // Marks the lines (blocks) the document gained since the last call as the player's own or
    // not, then drops the oldest lines of that side beyond its budget.
    void added(QTextDocument& document, bool own);
    // After the document was cleared or refilled: its lines are marked in order, `own[i]` for the
    // i-th (lines past the list count as others'), then both sides are cut to their budgets.
    void reset(QTextDocument& document, const std::vector<bool>& own = {});

    int ownLines() const { return count_[1]; }
    int otherLines() const { return count_[0]; }

private:
    void trim(QTextDocument& document, int side);

    int perSide_;
    int count_[2] = {0, 0};
    int marked_ = 0; // blocks marked so far
};
