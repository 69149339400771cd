// SPDX-License-Identifier: GPL-3.0-or-later
/* The C interface of the chat bridge library, loaded at run time as "wadapi".
 * Every string is zero-terminated single-byte text in code page 1252. */
#ifndef BINGOCARD_WADAPI_H
#define BINGOCARD_WADAPI_H

#if defined(_WIN32)
#define WADAPI_CALL __stdcall
#else
#define WADAPI_CALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef void(WADAPI_CALL* WadapiStatusCallback)(const char* status);
typedef void(WADAPI_CALL* WadapiNoticeCallback)(const char* text, long number, const char* text2);
typedef void(WADAPI_CALL* WadapiTextCallback)(const char* text);

int WADAPI_CALL InitDDE(const char* appTitle, WadapiStatusCallback onStatus,
                        WadapiNoticeCallback onNotice, WadapiTextCallback onText);
int WADAPI_CALL DapiRegister(const char* appTitle);
int WADAPI_CALL DapiGetAllText(const char* appTitle);
int WADAPI_CALL DapiCommunicate(const char* appTitle, int mode, char* target, char* message);
int WADAPI_CALL DapiUnregister(const char* appTitle);
int WADAPI_CALL KillDDE(void);

#ifdef __cplusplus
}
#endif

#endif
