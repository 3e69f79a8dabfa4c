#pragma once
// What a user meets of a command whose handler is not built yet (data/commands/not_built.tsv):
// its entries and buttons show greyed, and its hint is this message text.
inline constexpr int kMessageNotAvailableYet = 656;
