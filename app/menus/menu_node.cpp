/*
 * Searches menu trees for the first node matching a command id or a shortcut, with one recursive
 * walk behind both; the result points into the tree and is null without a match.
 */
#include "app/menus/menu_node.h"

namespace {

int UpperKey(int key) { return key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key; }

template <typename Match>
MenuNode* Search(const std::vector<std::unique_ptr<MenuNode>>& nodes, const Match& match) {
  for (const auto& node : nodes) {
    if (MenuNode* found = Search(node->children, match)) return found;
    if (match(*node)) return node.get();
  }
  return nullptr;
}

}  // namespace

MenuNode* FindMenuNode(const std::vector<std::unique_ptr<MenuNode>>& nodes, int command_id) {
  return Search(nodes, [command_id](const MenuNode& n) { return n.commandId == command_id; });
}

MenuNode* FindMenuNodeByShortcut(const std::vector<std::unique_ptr<MenuNode>>& nodes,
                                 int modifiers, int key) {
  // Both sides are folded, so 'n' finds 'N'; codes above 'z' such as F5's 260 pass unchanged.
  const int wanted = UpperKey(key);
  return Search(nodes, [&](const MenuNode& n) {
    return n.shortcutModifiers == modifiers && UpperKey(n.shortcutKey) == wanted;
  });
}
