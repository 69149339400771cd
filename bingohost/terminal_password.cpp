// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal_password.h"

#include <cstdio>
#include <string>
#include <termios.h>
#include <unistd.h>

// Prompts on standard error; echo off but ECHONL on, so the newline still shows. End of input with
// nothing typed gives nothing, an empty line an empty string; a trailing carriage return is
// dropped.
std::optional<QString> askPasswordOnTerminal(const QString& prompt) {
    if (!::isatty(STDIN_FILENO)) {
        return std::nullopt;
    }
    std::fputs(prompt.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    termios shown{};
    const bool canHide = ::tcgetattr(STDIN_FILENO, &shown) == 0;
    if (canHide) {
        termios hidden = shown;
        hidden.c_lflag &= ~tcflag_t(ECHO);
        hidden.c_lflag |= ECHONL;
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &hidden);
    }
    std::string line;
    bool ended = true;
    for (int c = std::getchar(); c != EOF; c = std::getchar()) {
        if (c == '\n') {
            ended = false;
            break;
        }
        line += char(c);
    }
    // The saved settings come back also when input ended early.
    if (canHide) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &shown);
    }
    if (ended && line.empty()) {
        return std::nullopt;
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return QString::fromLocal8Bit(line);
}
