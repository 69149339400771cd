// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>

class Calls;
class Model;
struct StoredSettings;

// Applies what was read from the settings file, as start-up does; auto calls are switched on
// through the menu actions, so their captions change as a menu choice would change them.
void applySettings(const StoredSettings& settings, Model& model, Calls& calls, QSize screenTwips);
