/*
 * Looks texts up through one replaceable provider function and joins status texts.
 */
#include "core/message_texts.h"

namespace {
MessageTextProvider g_provider = nullptr;
}

MessageTextProvider SetMessageTextProvider(MessageTextProvider provider) {
  MessageTextProvider previous = g_provider;
  g_provider = provider;
  return previous;
}

// The provider's pointer is passed on without a copy.
const char* GetMessageText(long number) { return g_provider ? g_provider(number) : nullptr; }

std::string JoinStatusTexts(std::string first, const std::string& second) {
  if (first.empty()) return second;
  if (second.empty()) return first;
  // "Ready" and "Saved" give "Ready - Saved".
  return first + " - " + second;
}
