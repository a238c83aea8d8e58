// The request a second instance sends the first one, read in whatever pieces the socket gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Shell/RaiseRequest.h"

namespace {

using Verdict = RaiseRequestReader::Verdict;

// Feeding goes on after a verdict is reached and the last answer is returned, which is how the
// cases show that a verdict stands.
Verdict readPieces(const std::vector<std::string>& pieces)
{
    RaiseRequestReader reader;
    Verdict verdict = Verdict::More;
    for (const std::string& piece : pieces)
        verdict = reader.feed(piece.data(), piece.size());
    return verdict;
}

} // namespace

TEST(RaiseRequest, IsReadInPiecesAndAnythingElseIsRefusedAtItsFirstWrongByte)
{
    // The newline is not needed: "raise" alone decides, while "raze" is refused at its third byte.
    // The case with a zero byte passes its length, as the string would otherwise end at "ra".
    struct Case
    {
        std::vector<std::string> pieces;
        Verdict verdict;
    } cases[] = {
        {{"raise\n"}, Verdict::Raise},
        {{"ra", "i", "se\n"}, Verdict::Raise},
        {{"raise"}, Verdict::Raise},
        {{"rai"}, Verdict::More},
        {{""}, Verdict::More},
        {{"raze\n"}, Verdict::Refused},
        {{"r", "x"}, Verdict::Refused},
        {{std::string(1 << 20, 'r')}, Verdict::Refused},
        {{std::string("ra\0se", 5)}, Verdict::Refused},
        // The verdict stands, whatever follows.
        {{"raise", "garbage"}, Verdict::Raise},
        {{"x", "raise"}, Verdict::Refused},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& p : c.pieces)
            shown += "[" + p.substr(0, 16) + "]";
        // Pieces are shown cut to 16 characters, so the megabyte case cannot flood a failure
        // message.
        EXPECT_EQ(readPieces(c.pieces), c.verdict) << shown;
    }
}
