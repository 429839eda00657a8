#pragma once

#include <QString>

// The name of the online Scripture text service that delivers the translations with an
// online text id, shown under their chapters ("Delivered via …").
inline QString onlineScriptureServiceName()
{
    return QStringLiteral("API.Bible");
}
