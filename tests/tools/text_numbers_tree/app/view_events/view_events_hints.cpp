// The hints of the small tree: command 120's hint is the menu text 52 of another entry.
constexpr std::pair<int, int> kFixedHints[] = {{120, 52}};
