#pragma once
// The addresses of the lobby's web pages, filled from the templates of the network configuration.
// Checked and bounded: the template's conversions must match the values in number and kind,
// text values are URL-encoded, and the address has a length limit.
#include "Utils/UrlTemplate.h"

#include <string>
#include <vector>

// The filled address of the web template under key, or "" when the template is empty or does not
// fit the values (then one log line names the key; neither the template nor a value is logged,
// since values such as the login cookie are secrets).
std::string fillWebPageUrl(const std::string& key, const std::vector<connection::UrlValue>& values);
