#include "config/edition_sources.h"

// Only the editions and readings built into the app: the SBLGNT of the Debian package
// bibledit-data, and the Westminster Leningrad Codex with its Ketiv/Qere notes from the
// npm package morphhb.
const QList<EditionSource> &editionSources()
{
    static const QList<EditionSource> sources = {
        {QStringLiteral("SBL Greek New Testament (2010), ed. Michael W. Holmes"),
            QStringLiteral("Society of Biblical Literature and Logos Bible Software; MorphGNT"), QStringLiteral("CC BY 4.0"),
            QStringLiteral("https://sblgnt.com/"), QStringLiteral("Edition row SBLGNT"), {QStringLiteral("sblgnt")}},
        {QStringLiteral("Open Scriptures Hebrew Bible — Ketiv and Qere notes"), QStringLiteral("Open Scriptures Hebrew Bible (morphhb 2.0.2)"),
            QStringLiteral("CC BY 4.0"), QStringLiteral("https://github.com/openscriptures/morphhb#readme"),
            QStringLiteral("Old Testament readings — Ketiv and Qere"), {QStringLiteral("qere")}},
        {QStringLiteral("Westminster Leningrad Codex"), QStringLiteral("Open Scriptures Hebrew Bible (morphhb 2.0.2)"),
            QStringLiteral("Public domain; markup CC BY 4.0"), QStringLiteral("https://github.com/openscriptures/morphhb"),
            QStringLiteral("Edition row WLC"), {QStringLiteral("wlc")}},
    };
    return sources;
}

const EditionSource *editionSourceFor(const QString &editionKey)
{
    const QString key = editionKey.toLower();
    for (const EditionSource &source : editionSources()) {
        if (source.editionKeys.contains(key)) {
            return &source;
        }
    }
    return nullptr;
}
