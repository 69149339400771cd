// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chatlink/wadapi.h"

// The six routines of the bridge, as the program calls them. The loader gives one backed by the
// real library; tests hand in fakes that call the callbacks they were given, as a bridge does.
class BridgeApi {
public:
    virtual ~BridgeApi() = default;
    virtual int InitDDE(const char* appTitle, WadapiStatusCallback onStatus,
                        WadapiNoticeCallback onNotice, WadapiTextCallback onText) = 0;
    virtual int DapiRegister(const char* appTitle) = 0;
    virtual int DapiGetAllText(const char* appTitle) = 0;
    virtual int DapiCommunicate(const char* appTitle, int mode, char* target, char* message) = 0;
    virtual int DapiUnregister(const char* appTitle) = 0;
    virtual int KillDDE() = 0;
};
