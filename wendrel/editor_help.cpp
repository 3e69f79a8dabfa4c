/*
 * Joins the given folder with the fixed help file name and lets the platform pick the page.
 */
#include "wendrel/editor_help.h"

#include "platform/help_pages.h"
#include "platform/paths.h"

namespace wendrel {

std::string editorHelpPage(const std::string& dir, int topic, int language) {
  return platform::HelpTopicPagePath(platform::JoinPath(dir, "pelvane.hlp"), topic, language);
}

}  // namespace wendrel
