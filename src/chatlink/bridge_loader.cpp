// SPDX-License-Identifier: GPL-3.0-or-later
#include "bridge_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <algorithm>

namespace {

// The exact types of the six routines, taken from the C interface itself.
using InitDDEFn = decltype(&::InitDDE);
using DapiRegisterFn = decltype(&::DapiRegister);
using DapiGetAllTextFn = decltype(&::DapiGetAllText);
using DapiCommunicateFn = decltype(&::DapiCommunicate);
using DapiUnregisterFn = decltype(&::DapiUnregister);
using KillDDEFn = decltype(&::KillDDE);

struct Routines {
    InitDDEFn initDDE = nullptr;
    DapiRegisterFn dapiRegister = nullptr;
    DapiGetAllTextFn dapiGetAllText = nullptr;
    DapiCommunicateFn dapiCommunicate = nullptr;
    DapiUnregisterFn dapiUnregister = nullptr;
    KillDDEFn killDDE = nullptr;
};

// Forwards every routine to the loaded library. The library stays loaded for the life of the
// process: a bridge may keep threads or callbacks of its own that must not lose their code.
class LibraryBridge final : public BridgeApi {
public:
    explicit LibraryBridge(const Routines& routines) : r_(routines) {}

    int InitDDE(const char* appTitle, WadapiStatusCallback onStatus, WadapiNoticeCallback onNotice,
                WadapiTextCallback onText) override {
        return r_.initDDE(appTitle, onStatus, onNotice, onText);
    }
    int DapiRegister(const char* appTitle) override { return r_.dapiRegister(appTitle); }
    int DapiGetAllText(const char* appTitle) override { return r_.dapiGetAllText(appTitle); }
    int DapiCommunicate(const char* appTitle, int mode, char* target, char* message) override {
        return r_.dapiCommunicate(appTitle, mode, target, message);
    }
    int DapiUnregister(const char* appTitle) override { return r_.dapiUnregister(appTitle); }
    int KillDDE() override { return r_.killDDE(); }

private:
    Routines r_;
};

template <typename Fn>
bool resolveInto(QLibrary& library, const char* name, Fn& into, QStringList& missing) {
    into = reinterpret_cast<Fn>(library.resolve(name));
    if (!into) {
        missing << QString::fromLatin1(name);
    }
    return into != nullptr;
}

// Beside the executable first, so that a dropped-in bridge wins; then the folder where an installed
// program keeps the simulated host's library, found relative to the executable so that an install
// under any prefix, or a staging folder, works.
QStringList bridgeFolders() {
    const QString programFolder = QCoreApplication::applicationDirPath();
    return {programFolder, QDir::cleanPath(programFolder + u'/' +
                                           QStringLiteral(BINGOCARD_BRIDGE_DIR_FROM_PROGRAM))};
}

} // namespace

LoadedBridge loadBridgeFrom(const QString& libraryPath) {
    QLibrary library(libraryPath);
    if (!library.load()) {
        return {nullptr, library.errorString()};
    }
    Routines r;
    QStringList missing;
    resolveInto(library, "InitDDE", r.initDDE, missing);
    resolveInto(library, "DapiRegister", r.dapiRegister, missing);
    resolveInto(library, "DapiGetAllText", r.dapiGetAllText, missing);
    resolveInto(library, "DapiCommunicate", r.dapiCommunicate, missing);
    resolveInto(library, "DapiUnregister", r.dapiUnregister, missing);
    resolveInto(library, "KillDDE", r.killDDE, missing);
    if (!missing.isEmpty()) {
        const QString error = QStringLiteral("%1 lacks %2")
                                  .arg(library.fileName(), missing.join(QStringLiteral(", ")));
        library.unload();
        return {nullptr, error};
    }
    return {std::make_unique<LibraryBridge>(r), QString()};
}

LoadedBridge loadSimulatedHost() {
    if (!QCoreApplication::instance()) {
        return {nullptr, QStringLiteral("no application to find the simulated host from")};
    }
    QStringList folders = bridgeFolders();
    std::reverse(folders.begin(), folders.end());
    QStringList errors;
    for (const QString& folder : folders) {
        LoadedBridge found = loadBridgeFrom(folder + QStringLiteral("/wadapi"));
        if (found.bridge) {
            return found;
        }
        errors << found.error;
    }
    return {nullptr, errors.join(QStringLiteral("; "))};
}

LoadedBridge loadBridge() {
    QStringList errors;
    // Without an application object there is no executable folder to look in, and an empty
    // folder would turn the name into one at the root of the file system.
    if (QCoreApplication::instance()) {
        for (const QString& folder : bridgeFolders()) {
            LoadedBridge found = loadBridgeFrom(folder + QStringLiteral("/wadapi"));
            if (found.bridge) {
                return found;
            }
            errors << found.error;
        }
    }
    LoadedBridge fromSystem = loadBridgeFrom(QStringLiteral("wadapi"));
    if (fromSystem.bridge) {
        return fromSystem;
    }
    errors << fromSystem.error;
    return {nullptr, errors.join(QStringLiteral("; "))};
}
