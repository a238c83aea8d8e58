#pragma once
// Text services of the engine core: conversions, splitting, colour codes and number formatting.
#include "velcore/VelTypes.h"

// UTF-8 to wide text; an invalid byte sequence becomes U+FFFD.
tstring SingleToWide(const std::string& text);
tstring SingleToWide(const char* text, size_t size);
// Appends the converted text to out (a buffer kept across calls then needs no new block).
void AppendSingleToWide(tstring& out, const char* text, size_t size);
// Wide to UTF-8 (for engine diagnostics and file names).
std::string WideToSingle(const tstring& text);

// Pieces between any of the separator characters, empty pieces included; an empty text gives none.
void ExplodeString(tsvector& out, const tstring& text, const tstring& separators);
// Tokens between separators; empty tokens are dropped.
tsvector TokenizeString(const tstring& text, wchar_t separator);

// Colour codes: '^' followed by three digits, or by one other character ("^*" resets, "^v" highlights).
// "^^" stands for a literal '^'.
tstring StripColorCodes(const tstring& text);

// Decimal (or other radix) text of a magnitude with an optional sign character (0 for none).
// flags bit 0 pads with zeros instead of spaces up to width.
tstring FormatInt(uint64_t magnitude, uint32_t flags, uint32_t width, uint32_t radix, wchar_t sign = 0);

// Fixed-point text with up to `precision` decimals, trailing zeros cut. flags bit 0 writes '+' for
// positive values. A result that rounds to zero never carries a minus.
tstring FormatFloat(double value, uint32_t flags, uint32_t width, uint32_t precision, wchar_t fill);
// As above with at least minDecimals and at most maxDecimals decimals.
tstring FormatFloat(double value, uint32_t flags, uint32_t width, uint32_t minDecimals, uint32_t maxDecimals,
                    wchar_t fill);
