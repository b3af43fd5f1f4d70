#pragma once
// The library's message boxes and trace lines. Messages go to the UiServices
// the host side set (tests set a scripted one); without one they are written
// to the error output, as a headless host has no window to own them. Trace
// lines go to the debug output only.
#include <QString>

#include <cstdint>

namespace platform {
class UiServices;
enum class MessageIcon;
}

namespace dmconn {

// Borrowed; null restores the error output.
void SetLibraryUi(platform::UiServices* ui);
// The ui the host side set; null when there is none.
platform::UiServices* LibraryUi();

void ShowLibraryMessage(uint32_t stringId, const QString& text, const QString& caption, platform::MessageIcon icon);

// A question with Yes and No; true for Yes.
bool AskLibraryQuestion(uint32_t stringId, const QString& text, const QString& caption);

// The library's texts of these messages, and LoadDomalString for the rest.
QString LibraryString(uint32_t id);

void TraceLine(const QString& line);

} // namespace dmconn
