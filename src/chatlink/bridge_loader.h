// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chatlink/bridge_api.h"

#include <QString>
#include <memory>

// Loads the bridge library "wadapi": first from the executable's own folder, then from where an
// installed program keeps it (PREFIX/lib/bingocard for PREFIX/bin/bingocard), then by bare name
// through the system's library path. Nothing else decides which library is loaded.
struct LoadedBridge {
    std::unique_ptr<BridgeApi> bridge; // null when the library could not be used
    QString error;                     // why, for the log of a developer; empty on success
};

LoadedBridge loadBridge();
// Loads the simulated host that comes with the program: from where an installed program keeps it
// first, so that a bridge dropped in beside the executable does not stand in for it; in a build
// folder it is the library beside the executable.
LoadedBridge loadSimulatedHost();
// Loads exactly the library file given; for tests and tools.
LoadedBridge loadBridgeFrom(const QString& libraryPath);
