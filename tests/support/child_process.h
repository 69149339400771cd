// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>

#include <csignal>
#include <sys/prctl.h>

// A server a test starts ends with the test, also when the test crashes or is killed before its
// fixtures are torn down: left running, it would outlive every later test on the machine.
inline void endWithThisProcess(QProcess& process) {
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}
