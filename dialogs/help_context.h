#pragma once
// The program-wide help topic: the code opening a dialog sets it just before, and a dialog's
// Help button opens whatever topic is current when it is pressed.

#include <functional>

void SetCurrentHelpTopic(int topic);
int CurrentHelpTopic();
// Opens a topic of the help file; the application installs it (ShowHelpTopic with
// FindHelpFile). Without one, Help does nothing.
void SetHelpTopicOpener(std::function<void(int topic)> opener);
void OpenCurrentHelpTopic();
