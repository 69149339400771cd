// SPDX-License-Identifier: GPL-3.0-or-later
// A bridge library whose chat text and statuses each test scripts through the extra Script*
// functions, and which records every call it receives. Built twice: once whole, and once without
// KillDDE, as a library that the loader must refuse.
#include "chatlink/wadapi.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>

extern "C" {
void ScriptReset(void);
void ScriptSetChat(const char* text);
void ScriptPushStatus(const char* status);
// The next DapiCommunicate writes this over the message it was given, as a bridge may.
void ScriptRewriteNextMessage(const char* text);
// Every call so far, one line each: the routine's name and its arguments, separated by '|'.
const char* ScriptCalls(void);
}

namespace {
struct Script {
    WadapiStatusCallback onStatus = nullptr;
    WadapiNoticeCallback onNotice = nullptr;
    WadapiTextCallback onText = nullptr;
    std::string chat;
    std::deque<std::string> statuses;
    std::string rewrite;
    bool rewritePending = false;
    std::string calls;
};

Script& script() {
    static Script s;
    return s;
}

void record(const std::string& call) {
    script().calls += call + "\n";
}
} // namespace

extern "C" {

int WADAPI_CALL InitDDE(const char* appTitle, WadapiStatusCallback onStatus,
                        WadapiNoticeCallback onNotice, WadapiTextCallback onText) {
    script().onStatus = onStatus;
    script().onNotice = onNotice;
    script().onText = onText;
    record(std::string("InitDDE|") + appTitle);
    if (onNotice) {
        onNotice("notice", 42, "ignored");
    }
    return 1;
}

int WADAPI_CALL DapiRegister(const char* appTitle) {
    record(std::string("DapiRegister|") + appTitle);
    return 1;
}

int WADAPI_CALL DapiGetAllText(const char* appTitle) {
    record(std::string("DapiGetAllText|") + appTitle);
    if (script().onText) {
        script().onText(script().chat.c_str());
    }
    return 1;
}

int WADAPI_CALL DapiCommunicate(const char* appTitle, int mode, char* target, char* message) {
    record(std::string("DapiCommunicate|") + appTitle + "|" + std::to_string(mode) + "|" + target +
           "|" + message);
    Script& s = script();
    if (s.rewritePending) {
        s.rewritePending = false;
        std::memcpy(message, s.rewrite.data(), std::min(std::strlen(message), s.rewrite.size()));
    }
    if (!s.statuses.empty()) {
        const std::string status = s.statuses.front();
        s.statuses.pop_front();
        if (s.onStatus) {
            s.onStatus(status.c_str());
        }
    }
    return 1;
}

int WADAPI_CALL DapiUnregister(const char* appTitle) {
    record(std::string("DapiUnregister|") + appTitle);
    return 1;
}

#ifndef SCRIPTED_WITHOUT_KILLDDE
int WADAPI_CALL KillDDE(void) {
    record("KillDDE");
    return 1;
}
#endif

void ScriptReset(void) {
    script() = Script();
}
void ScriptSetChat(const char* text) {
    script().chat = text;
}
void ScriptPushStatus(const char* status) {
    script().statuses.emplace_back(status);
}
void ScriptRewriteNextMessage(const char* text) {
    script().rewrite = text;
    script().rewritePending = true;
}
const char* ScriptCalls(void) {
    return script().calls.c_str();
}
}
