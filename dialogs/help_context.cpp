/*
 * Keeps topic and opener as program-wide state; the topic starts at 0, and the opener is tested
 * because calling an empty std::function throws.
 */
#include "dialogs/help_context.h"

namespace {
int g_topic = 0;
std::function<void(int)>& Opener() {
  static std::function<void(int)> opener;
  return opener;
}
}  // namespace

void SetCurrentHelpTopic(int topic) { g_topic = topic; }
int CurrentHelpTopic() { return g_topic; }
void SetHelpTopicOpener(std::function<void(int)> opener) { Opener() = std::move(opener); }
void OpenCurrentHelpTopic() {
  if (Opener()) Opener()(g_topic);
}
