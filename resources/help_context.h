// Opening the help window at a context number: 1 to 16 from the plan and search dialogs, 17 at
// start-up. The application installs the window; a dialog only names the number.
#pragma once

#include <QString>
#include <functional>

namespace res {

using HelpOpener = std::function<void(int context)>;

// Installs the function that shows a help topic (the application's help window).
void SetHelpOpener(HelpOpener opener);

// Shows the topic of a context number; does nothing when no help window is installed or the
// number has no topic, as a help call whose result nobody reads.
void OpenHelpContext(int context);

// The resource address of a topic, empty for a number outside 1..17.
QString HelpTopicUrl(int context);

// Registers the compiled resources (help topics, icons); call once before using them.
void InitResources();

}  // namespace res
