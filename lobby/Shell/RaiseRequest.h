#pragma once
// What a second instance sends the first one over the request socket: "raise" (a newline
// follows). It is read in whatever pieces it arrives; anything else, however long, ends the
// conversation after at most five bytes kept.
#include <cstddef>
#include <string>

class RaiseRequestReader
{
public:
    enum class Verdict
    {
        More,   // a beginning of the request so far
        Raise,  // the request
        Refused // not the request: close the connection
    };

    Verdict feed(const char* data, std::size_t size)
    {
        static const char kWord[] = "raise";
        const std::size_t word = sizeof kWord - 1;
        if (verdict_ != Verdict::More)
            return verdict_;
        for (std::size_t i = 0; i < size && seen_ < word; ++i, ++seen_) {
            if (data[i] != kWord[seen_])
                return verdict_ = Verdict::Refused;
        }
        if (seen_ == word)
            verdict_ = Verdict::Raise;
        return verdict_;
    }

private:
    std::size_t seen_ = 0;
    Verdict verdict_ = Verdict::More;
};
