// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser_driver.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QTest>

// Runs the driver in the script's own folder, the same folder start() checks for puppeteer-core.
BrowserDriver::BrowserDriver() {
    // What the driver and the browser complain about goes to the test's log.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.setWorkingDirectory(QFileInfo(QStringLiteral(BROWSER_DRIVER_SCRIPT)).path());
}

// Closes the driver's input first and waits up to ten seconds for it to end, killing it only after
// that.
BrowserDriver::~BrowserDriver() {
    if (process_.state() != QProcess::NotRunning) {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(10000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
}

// Checks for node, chromium and puppeteer-core before starting, so a missing tool is reported by
// name instead of as a timeout. The driver must then send a first line with "ready" true within 60
// seconds.
bool BrowserDriver::start() {
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty()) {
        error_ = QStringLiteral("Node.js is not installed (scripts/setup.sh --tests installs it)");
        return false;
    }
    if (!QFileInfo::exists(QStringLiteral("/usr/bin/chromium"))) {
        error_ = QStringLiteral("chromium is not installed (scripts/setup.sh --tests installs it)");
        return false;
    }
    const QString script = QStringLiteral(BROWSER_DRIVER_SCRIPT);
    if (!QFileInfo::exists(QFileInfo(script).dir().filePath(
            QStringLiteral("node_modules/puppeteer-core/package.json")))) {
        error_ = QStringLiteral("puppeteer-core is not installed in %1 (scripts/setup.sh --tests "
                                "installs it)")
                     .arg(QFileInfo(script).path());
        return false;
    }
    process_.start(node, {script});
    if (!process_.waitForStarted(10000)) {
        error_ = QStringLiteral("node did not start: ") + process_.errorString();
        return false;
    }
    const std::optional<QJsonObject> ready = nextAnswer(60000);
    if (!ready || !ready->value(QStringLiteral("ready")).toBool()) {
        error_ = QStringLiteral("the browser did not start: ") +
                 (ready ? ready->value(QStringLiteral("error")).toString() : error_);
        return false;
    }
    return true;
}

// Answers come as one JSON object per line. Each poll appends what stdout holds and takes the
// first complete line. Anything after that line stays in output_ for the next call.
std::optional<QJsonObject> BrowserDriver::nextAnswer(int timeoutMs) {
    std::optional<QJsonObject> answer;
    const auto take = [&] {
        output_ += process_.readAllStandardOutput();
        const qsizetype end = output_.indexOf('\n');
        // Without a full line, the wait ends early only if the process has ended. The answer then
        // stays empty, and error_ reports that the driver ended.
        if (end < 0) {
            return process_.state() == QProcess::NotRunning;
        }
        answer = QJsonDocument::fromJson(output_.left(end)).object();
        output_.remove(0, end + 1);
        return true;
    };
    if (!QTest::qWaitFor(take, timeoutMs) || !answer) {
        error_ = process_.state() == QProcess::NotRunning
                     ? QStringLiteral("the browser driver ended")
                     : QStringLiteral("the browser driver did not answer in time");
        return std::nullopt;
    }
    // A reply with "ok" false is still returned here with its error in error_. call() turns such a
    // reply into nullopt, while start() reads the "ready" line directly.
    if (!answer->value(QStringLiteral("ok")).toBool()) {
        error_ = answer->value(QStringLiteral("error")).toString();
    }
    return answer;
}

// Each command is written as one compact JSON line. Compact output holds no line breaks, so it
// cannot split across the line protocol nextAnswer reads.
std::optional<QJsonObject> BrowserDriver::call(const QJsonObject& command, int timeoutMs) {
    if (process_.state() != QProcess::Running) {
        error_ = QStringLiteral("the browser is not running");
        return std::nullopt;
    }
    process_.write(QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n');
    std::optional<QJsonObject> answer = nextAnswer(timeoutMs);
    if (answer && !answer->value(QStringLiteral("ok")).toBool()) {
        return std::nullopt;
    }
    return answer;
}

// Returns the driver's page number for later calls, and the HTTP status through status when a
// pointer is given.
std::optional<int> BrowserDriver::open(const QString& url, int* status, QSize size) {
    const auto answer = call({{QStringLiteral("do"), QStringLiteral("open")},
                              {QStringLiteral("url"), url},
                              {QStringLiteral("width"), size.width()},
                              {QStringLiteral("height"), size.height()}});
    if (!answer) {
        return std::nullopt;
    }
    if (status) {
        *status = answer->value(QStringLiteral("status")).toInt();
    }
    return answer->value(QStringLiteral("page")).toInt();
}

QJsonValue BrowserDriver::evaluate(int page, const QString& expression) {
    const auto answer = call({{QStringLiteral("do"), QStringLiteral("eval")},
                              {QStringLiteral("page"), page},
                              {QStringLiteral("js"), expression}});
    // Undefined marks a failed call, so a script that yields JSON null can still be told apart
    // from a failure.
    return answer ? answer->value(QStringLiteral("value")) : QJsonValue(QJsonValue::Undefined);
}

// The reply timeout is ten seconds longer than the one sent, so the driver's own timeout reply
// arrives before the wait here gives up.
bool BrowserDriver::waitFor(int page, const QString& expression, int timeoutMs) {
    return call({{QStringLiteral("do"), QStringLiteral("waitFor")},
                 {QStringLiteral("page"), page},
                 {QStringLiteral("js"), expression},
                 {QStringLiteral("timeoutMs"), timeoutMs}},
                timeoutMs + 10000)
        .has_value();
}

// True only when the driver reports the screenshot written to path.
bool BrowserDriver::screenshot(int page, const QString& path, bool transparent) {
    return call({{QStringLiteral("do"), QStringLiteral("screenshot")},
                 {QStringLiteral("page"), page},
                 {QStringLiteral("path"), path},
                 {QStringLiteral("transparent"), transparent}})
        .has_value();
}

// True only when the driver confirms the page closed.
bool BrowserDriver::close(int page) {
    return call({{QStringLiteral("do"), QStringLiteral("close")}, {QStringLiteral("page"), page}})
        .has_value();
}
