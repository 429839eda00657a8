#pragma once

// Edge functions: the gateway's per-function JWT check, scripted replies (JSON, event
// streams with delays, drops and stalls, raw bytes) and the default handlers.

#include "emu_http.h"
#include "emu_rest.h"

#include "utils/json.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class EmuAdminBilling;

class EmuFunctions
{
public:
    // Deletes an account with its sessions and owned rows; false for an unknown id.
    using AccountDeleter = std::function<bool(const std::string &userId)>;

    // `nowMs` dates the "ai-generate" calls kept for the admin dashboard; `adminBilling`
    // answers "admin-billing" when no script does (none: the 501).
    EmuFunctions(
        EmuDatabase &database, AccountDeleter deleteAccount, std::function<qint64()> nowMs, const EmuAdminBilling *adminBilling = nullptr);

    // `name` is what follows "/functions/v1/".
    HttpResponse handle(const HttpRequest &request, const QString &name, const EmuCaller &caller);

    // Adds reply scripts for a function: one {"match","times","reply"} entry or
    // {"replies":[...]}. Throws ArgumentError for an unknown function or a malformed script.
    void addScript(const QString &name, const Json &script);
    void clearScripts(const QString &name = {});

    // Answers a request from its body (a reply description in the shape of a script's
    // "reply"), or none. Asked only when no script matches, before the 501.
    using Responder = std::function<std::optional<Json>(const Json &body)>;
    // One responder per function; an empty one removes it. Scripts and resets keep it.
    void setResponder(const QString &name, Responder responder);

    // The response a reply script describes: {"mode":"json"|"sse"|"raw", ...}.
    static HttpResponse buildReply(const Json &reply);

private:
    struct Script
    {
        Json match;
        int remaining = 1; // -1: every time
        Json reply;
    };

    bool matches(const Json &match, const Json &body, const EmuCaller &caller) const;
    HttpResponse bibleText(const Json &body) const;
    HttpResponse deleteAccount(const EmuCaller &caller);
    // What the function answers after the gateway let the request through.
    HttpResponse answer(const QString &name, const Json &body, const EmuCaller &caller);

    EmuDatabase &m_database;
    AccountDeleter m_deleteAccount;
    std::function<qint64()> m_nowMs;
    const EmuAdminBilling *m_adminBilling = nullptr;
    std::map<std::string, std::vector<Script>> m_scripts;
    std::map<std::string, Responder> m_responders;
};
