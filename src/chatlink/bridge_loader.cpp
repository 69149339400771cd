#include "bridge_loader.h"

// TODO(chat link): load the library with QLibrary.
LoadedBridge loadBridge() { return {nullptr, QStringLiteral("not built yet")}; }
LoadedBridge loadBridgeFrom(const QString&) { return {nullptr, QStringLiteral("not built yet")}; }
