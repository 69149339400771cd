// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>

// How a host opens a game in the chat: "STARTING NEW GAME - game 4 is open for cards.". Plain C++
// without Qt, down here so that the IRC client beside the rules reads it too; the rules hand it on
// with the other wire forms.
inline constexpr std::string_view kNewGameMarker = "STARTING NEW GAME";

// Whether a host's message opens a new game: it begins with the marker in capitals, spaces before
// it allowed. A remark that mentions one ("starting new game after this one") opens none.
constexpr bool announcesNewGame(std::string_view message) {
    const std::size_t first = message.find_first_not_of(' ');
    return first != std::string_view::npos && message.substr(first).starts_with(kNewGameMarker);
}
