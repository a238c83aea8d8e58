#pragma once
// Where the lobby once raised a system message box from a worker, an ERROR line is written instead:
// a modal box would block the thread that shows it and nobody may be there to close it.
#include <string>

namespace os {

void showMessageBox(const std::string& text, const std::string& caption);

} // namespace os
