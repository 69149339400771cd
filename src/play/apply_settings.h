// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>

class Calls;
struct Settings;
struct StoredSettings;

// Applies what was read from the settings file, as start-up does; auto calls are switched on
// through the menu actions, so their captions change as a menu choice would change them.
void applySettings(const StoredSettings& stored, Settings& settings, Calls& calls,
                   QSize screenTwips);
// The nine settings the file keeps, as they stand.
StoredSettings settingsToStore(const Settings& settings);
