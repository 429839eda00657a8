#pragma once

#include "models/confession_document.h"

#include <QStringList>

// Doctrinal topic tags of one section, found by keywords.
class ConfessionTopics
{
public:
    ConfessionTopics() = delete;

    // The topics whose keywords occur as plain substrings of the lower-cased title, a
    // blank and the original text ("sin" hits "since"), in table order, at most six. The
    // modern wording is not read.
    static QStringList forSection(const ConfessionSection &section);
};
