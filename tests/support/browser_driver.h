// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QProcess>
#include <QSize>
#include <QString>
#include <optional>

// A real browser for one test: Debian's chromium, headless, driven through the DevTools protocol
// by tests/display/browser_driver.mjs (puppeteer-core on Node.js). Every call waits for its
// answer with the event loop running, so the test's own sockets go on working meanwhile.
class BrowserDriver {
public:
    BrowserDriver();
    ~BrowserDriver();
    BrowserDriver(const BrowserDriver&) = delete;
    BrowserDriver& operator=(const BrowserDriver&) = delete;

    // Starts the browser. False, with error() saying why, when it cannot.
    bool start();
    QString error() const { return error_; }

    // Opens a page in a tab of its own; its number, or nothing. status: the HTTP status.
    std::optional<int> open(const QString& url, int* status = nullptr, QSize size = {1280, 720});
    // The value of a JavaScript expression in the page (JSON values only); undefined on failure.
    QJsonValue evaluate(int page, const QString& expression);
    // Waits until the expression is true in the page.
    bool waitFor(int page, const QString& expression, int timeoutMs = 10000);
    // A PNG of the page; with transparent, what the page leaves transparent stays so.
    bool screenshot(int page, const QString& path, bool transparent = false);
    bool close(int page);

private:
    std::optional<QJsonObject> call(const QJsonObject& command, int timeoutMs = 30000);
    std::optional<QJsonObject> nextAnswer(int timeoutMs);

    QProcess process_;
    QByteArray output_;
    QString error_;
};
