#include "config/edition_sources.h"

// Only the editions and readings built into the app: the SBLGNT and the Textus Receptus
// of the Debian package bibledit-data, the Westminster Leningrad Codex with its Ketiv/Qere
// notes from the npm package morphhb, and the BSB's text-basis footnotes.
const QList<EditionSource> &editionSources()
{
    static const QList<EditionSource> sources = {
        {QStringLiteral("SBL Greek New Testament (2010), ed. Michael W. Holmes"),
            QStringLiteral("Society of Biblical Literature and Logos Bible Software; MorphGNT"), QStringLiteral("CC BY 4.0"),
            QStringLiteral("https://sblgnt.com/"), QStringLiteral("Edition row SBLGNT"), {QStringLiteral("sblgnt")}},
        {QStringLiteral("Open Scriptures Hebrew Bible — Ketiv and Qere notes"), QStringLiteral("Open Scriptures Hebrew Bible (morphhb 2.0.2)"),
            QStringLiteral("CC BY 4.0"), QStringLiteral("https://github.com/openscriptures/morphhb#readme"),
            QStringLiteral("Old Testament readings — Ketiv and Qere"), {QStringLiteral("qere")}},
        {QStringLiteral("Textus Receptus (Scrivener 1894) — the Greek words of the KJV2006 markup"),
            QStringLiteral("The KJV2006 project's OSIS markup, in the Debian package bibledit-data"), QStringLiteral("Public domain"),
            QStringLiteral("http://www.crosswire.org/~dmsmith/kjv2006/"), QStringLiteral("Edition row TR (unaccented)"), {QStringLiteral("tr")}},
        {QStringLiteral("Westminster Leningrad Codex"), QStringLiteral("Open Scriptures Hebrew Bible (morphhb 2.0.2)"),
            QStringLiteral("Public domain; markup CC BY 4.0"), QStringLiteral("https://github.com/openscriptures/morphhb"),
            QStringLiteral("Edition row WLC"), {QStringLiteral("wlc")}},
        // The translators' notes on the text the BSB follows; they serve no edition row.
        {QStringLiteral("Berean Standard Bible — the translators' text-basis footnotes"),
            QStringLiteral("Berean Standard Bible, the publisher's USFM files"), QStringLiteral("Public domain"),
            QStringLiteral("https://berean.bible/"), QStringLiteral("Text-basis notes of the Old Testament readings"), {}},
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
