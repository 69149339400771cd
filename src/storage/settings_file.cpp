#include "settings_file.h"

#include "board/model.h"
#include "play/calls.h"

// TODO(persistence)
QString WindowsDirectory() { return {}; }
QString settingsDirFrom(const QString& windowsDirectory) {
    return windowsDirectory.endsWith(u'/') ? windowsDirectory : windowsDirectory + u'/';
}
StoredSettings readSettings(const QString&) { return {}; }
void applySettings(const StoredSettings&, Model&, Calls&, QSize) {}
bool writeSettings(const QString&, const Model&) { return false; }
