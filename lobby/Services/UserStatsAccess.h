#pragma once
// What the screens hand to the usage statistics, and the statistics' masking of secrets in web
// addresses, without the screens reaching the statistics process.
#include <cstdint>
#include <string>

// The first-login questionnaire's answers: the page reached, the self-assessment and whether it
// was finished. Posted as the statistics' first-login record.
void postFirstLoginAnswers(uint32_t page, uint32_t assessment, bool finished);

// The address with the login cookie, the game token and every credential-like query value
// replaced by "***".
std::string maskUrlSecrets(const std::string& url);
