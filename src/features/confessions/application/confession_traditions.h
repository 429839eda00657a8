#pragma once

#include "models/confession_document.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The church traditions a document belongs to: labels, the tradition facet, document
// search and lists of related documents. A built-in row wins; a document without one
// takes its metadata's tradition, trimmed, when not blank.
class ConfessionTraditions
{
public:
    ConfessionTraditions() = delete;

    static QStringList forMeta(const ConfessionMeta &meta);
    static std::optional<QString> primaryFor(const ConfessionMeta &meta);
    // Every label joined by one blank ("Presbyterian Reformed"); "" when there are none.
    static QString labelFor(const ConfessionMeta &meta);
    // Exact, case-sensitive.
    static bool matches(const ConfessionMeta &meta, const QString &tradition);
    // The union of the documents' labels, sorted in code-unit order (case-sensitive).
    static QStringList distinct(const QList<ConfessionMeta> &metas);
    // Some label of one is a label of the other.
    static bool share(const ConfessionMeta &a, const ConfessionMeta &b);
};
