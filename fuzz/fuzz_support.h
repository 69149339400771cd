// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/user_interface.h"

#include <QByteArray>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// A broken promise ends the run loudly, so that both libFuzzer and the test driver report it
// together with the input that broke it.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);     \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

inline QByteArray fuzzBytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// The user interface, doing nothing: no boxes, nothing drawn.
class QuietUi final : public UserInterface {
public:
    void showMessage(const QString&, const QString&) override {}
    void showNotice(const QString&, const NoticeAction& = {}) override {}
    bool askYesNo(const QString&, const QString&) override { return false; }
    void focusHostBox() override {}
    void showChanges() override {}
    bool boxOpen() const override { return false; }
    void dropInputGivenUntilNow() override {}
    void hideWindow() override {}
    void endProcess() override {}
};
