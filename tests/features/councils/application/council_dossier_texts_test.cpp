/*
 * Pins down the wording, badges, routes and button states of a council's dossier by comparing them
 * with exact expected values. Small builders make documents, figures and download states with just
 * the fields a case needs, and the tests pass these to the text and route functions, often from a
 * table of cases. The tests share no state and read no assets, so they can run in any order. Most
 * of the expected strings are whole sentences, including their punctuation and trailing spaces, so
 * a change of wording has to be made here too.
 */
#include "features/councils/application/council_dossier_texts.h"
#include "shared/state/app_colors.h"

#include <gtest/gtest.h>

namespace {

// The source is fixed because the "Not ingested yet" text prints it. By default the result is a
// letter that is not flagged as pending.
CouncilDocument dossierTextsDocument(std::optional<QString> documentId, std::optional<QString> letterId, bool pending = false,
    CouncilDocumentKind kind = CouncilDocumentKind::letter)
{
    CouncilDocument document;
    document.kind = kind;
    document.documentId = std::move(documentId);
    document.letterId = std::move(letterId);
    document.pending = pending;
    document.source = QStringLiteral("Mansi, vol. 2");
    return document;
}

// The role is the same for each figure, since the tooltip checks expect it as the opening words.
CouncilFigure dossierTextsFigure(QString name, QString authorId = {}, std::optional<QString> slug = std::nullopt)
{
    CouncilFigure figure;
    figure.name = std::move(name);
    figure.authorId = std::move(authorId);
    figure.letterSlug = std::move(slug);
    figure.role = QStringLiteral("Bishop");
    return figure;
}

// Leaving out the progress means that none is known, which is different from a progress of 0.0: a
// busy state then says "Working…" instead of counting documents.
CouncilDownloadState dossierTextsState(int available, int offline, bool online, bool busy = false, std::optional<double> progress = {})
{
    return CouncilDownloadState{available, offline, online, busy, progress};
}

} // namespace

TEST(CouncilDossierTexts, DocumentRoutesAndBadges)
{
    const QString letter = QStringLiteral("nicaea-synodal-letter");
    const QString creed = QStringLiteral("nicene-creed");
    struct Case
    {
        CouncilDocument document;
        std::optional<QString> route;
    };
    // The cases fix an order of precedence. The pending flag beats any id, a letter id beats a
    // document id, and with neither id there is no route.
    const Case cases[] = {
        {dossierTextsDocument(std::nullopt, letter, true), std::nullopt},
        {dossierTextsDocument(creed, letter), QStringLiteral("/letters/nicaea-synodal-letter")},
        {dossierTextsDocument(creed, std::nullopt), QStringLiteral("/confessions/nicene-creed")},
        {dossierTextsDocument(std::nullopt, std::nullopt), std::nullopt},
        {dossierTextsDocument(std::nullopt, std::nullopt, true), std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(councilDocumentRoute(c.document), c.route) << c.route.value_or(QStringLiteral("none")).toStdString();
        // A route exactly when available.
        EXPECT_EQ(councilDocumentRoute(c.document).has_value(), c.document.isAvailable());
    }

    const CouncilDocument available = dossierTextsDocument(creed, std::nullopt, false, CouncilDocumentKind::definition);
    // Being saved offline takes over the badge: the same definition shows its kind only when the
    // second argument is false.
    EXPECT_EQ(councilDocumentBadge(available, true), (CouncilDocumentBadge{QStringLiteral("OFFLINE"), AppColors::primary(), true}));
    EXPECT_EQ(
        councilDocumentBadge(available, false), (CouncilDocumentBadge{QStringLiteral("DEFINITION"), AppColors::textSecondary(), false}));
    const CouncilDocument edict = dossierTextsDocument(std::nullopt, letter, false, CouncilDocumentKind::edict);
    EXPECT_EQ(councilDocumentBadge(edict, false), (CouncilDocumentBadge{QStringLiteral("EDICT"), AppColors::accent(), false}));
    // Without ids a document is pending whatever its flag says.
    EXPECT_EQ(councilDocumentBadge(dossierTextsDocument(std::nullopt, std::nullopt), false),
        (CouncilDocumentBadge{QStringLiteral("NOT YET"), AppColors::textMuted(), false}));

    // This text depends on the source alone. The edict has a letter id and is available, yet the
    // function answers the same way; choosing when to show it is up to the caller.
    EXPECT_EQ(councilNotIngestedText(edict), QStringLiteral("Not ingested yet — Mansi, vol. 2"));
    CouncilDocument unsourced = edict;
    // An empty source leaves the dash and the space after it in place.
    unsourced.source.clear();
    EXPECT_EQ(councilNotIngestedText(unsourced), QStringLiteral("Not ingested yet — "));

    const QString tail = QStringLiteral(" public domain and sourced, but not yet in the library — nothing to download yet.");
    // Zero has a sentence of its own without the tail; one and more differ only in how the
    // sentence begins.
    EXPECT_EQ(councilNothingToSaveText(0), QStringLiteral("No documents listed for this council yet."));
    EXPECT_EQ(councilNothingToSaveText(1), QStringLiteral("This document is") + tail);
    EXPECT_EQ(councilNothingToSaveText(4), QStringLiteral("These 4 documents are") + tail);
}

TEST(CouncilDossierTexts, FigureMonogramsAndRoutes)
{
    // The monogram takes the first and last words that begin with a capital or a digit, and dots
    // separate words just as spaces do. "Gregory of Nazianzus the Theologian" leaves G, N and T
    // and gives GT; "J.N.D." gives JD. One such word gives one letter, as in "de la Cruz", and
    // none gives a question mark.
    const std::pair<const char *, const char *> monograms[] = {
        {"Cyril of Alexandria", "CA"},
        {"Athanasius", "A"},
        {"J.N.D. Kelly", "JK"},
        {"J.N.D.", "JD"},
        {"de la Cruz", "C"},
        {"Gregory of Nazianzus the Theologian", "GT"},
        {"anonymous", "?"},
        {"", "?"},
        {"  .  ", "?"},
        {"Leo 1st", "L1"},
    };
    for (const auto &[name, expected] : monograms) {
        EXPECT_EQ(councilFigureMonogram(dossierTextsFigure(QString::fromUtf8(name))), QString::fromUtf8(expected)) << name;
    }

    const CouncilFigure both
        = dossierTextsFigure(QStringLiteral("Athanasius"), QStringLiteral("athanasius"), QStringLiteral("athanasius-letters"));
    // With both ids present the flag decides: a known author goes to the theologian page,
    // otherwise the letter slug is used.
    EXPECT_EQ(councilFigureRoute(both, true), QStringLiteral("/theologian/athanasius"));
    EXPECT_EQ(councilFigureRoute(both, false), QStringLiteral("/letters/author/athanasius-letters"));
    const CouncilFigure idOnly = dossierTextsFigure(QStringLiteral("Hosius"), QStringLiteral("hosius"));
    EXPECT_EQ(councilFigureRoute(idOnly, true), QStringLiteral("/theologian/hosius"));
    // An author id alone is not enough when the author is not known, and there is no slug to fall
    // back on.
    EXPECT_EQ(councilFigureRoute(idOnly, false), std::nullopt);
    // An empty author id never reaches the theologian page, even when "known".
    const CouncilFigure slugOnly = dossierTextsFigure(QStringLiteral("Alexander"), QString(), QStringLiteral("alexander"));
    EXPECT_EQ(councilFigureRoute(slugOnly, true), QStringLiteral("/letters/author/alexander"));
    EXPECT_EQ(councilFigureRoute(dossierTextsFigure(QStringLiteral("Arius")), true), std::nullopt);

    EXPECT_EQ(councilFigureTooltip(idOnly, true), QStringLiteral("Bishop"));
    // The remark is added in the case where the figure has no route, so it explains why a tap
    // leads nowhere.
    EXPECT_EQ(councilFigureTooltip(idOnly, false), QStringLiteral("Bishop · nothing of theirs in the library"));
}

TEST(CouncilDossierTexts, DownloadButtonStates)
{
    struct Case
    {
        const char *what;
        CouncilDownloadState state;
        // When this is true the button's values are not compared, so those rows leave the label
        // and icon empty.
        bool notice;
        bool enabled;
        const char *label;
        const char *icon;
    };
    // The number to save is available minus offline: 5 and 2 give 3, while 5 and 4 give the
    // singular "1 document". During a save the count is progress times available, rounded: 0.5 of
    // 4 is 2, and 0.5 of 3 is 1.5, shown as 2. Without a connection saving is disabled but
    // removing still works. The pin icon goes with everything being saved, even while busy.
    const Case cases[] = {
        {"nothing available, online", dossierTextsState(0, 0, true), true, false, "", ""},
        {"nothing available, offline", dossierTextsState(0, 0, false), true, false, "", ""},
        {"offline, nothing saved", dossierTextsState(4, 0, false), false, false, "Offline — connect to save", "download_outlined"},
        {"offline, all saved", dossierTextsState(4, 4, false), false, true, "Saved offline · tap to remove", "offline_pin_outlined"},
        {"two of five saved", dossierTextsState(5, 2, true), false, true, "Save 3 documents for offline", "download_outlined"},
        {"one missing", dossierTextsState(5, 4, true), false, true, "Save 1 document for offline", "download_outlined"},
        {"halfway through four", dossierTextsState(4, 0, true, true, 0.5), false, false, "Saving 2 of 4…", "download_outlined"},
        {"a save just begun", dossierTextsState(4, 0, true, true, 0.0), false, false, "Saving 0 of 4…", "download_outlined"},
        {"halves round away from zero", dossierTextsState(3, 0, true, true, 0.5), false, false, "Saving 2 of 3…", "download_outlined"},
        {"removing", dossierTextsState(4, 4, false, true), false, false, "Working…", "offline_pin_outlined"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.state.showsNotice(), c.notice);
        if (!c.notice) {
            EXPECT_EQ(c.state.enabled(), c.enabled);
            EXPECT_EQ(c.state.label(), QString::fromUtf8(c.label));
            EXPECT_EQ(c.state.iconName(), QString::fromUtf8(c.icon));
        }
    }
}

TEST(CouncilDossierTexts, SummaryHeadingAndTerms)
{
    Council council;
    // Adds to the one council above, so the expected counts below depend on the order of these
    // calls.
    const auto add = [&council](std::optional<QString> documentId, bool pending) {
        CouncilDocument document;
        document.documentId = std::move(documentId);
        document.pending = pending;
        council.documents.append(document);
    };
    add(QStringLiteral("a"), false);
    // The noun does not change for a count of one, and parts that would be zero are left out.
    EXPECT_EQ(councilDossierSummary(council, 0), QStringLiteral("1 documents"));
    add(QStringLiteral("b"), false);
    add(QStringLiteral("c"), false);
    add(QStringLiteral("d"), false);
    add(QStringLiteral("e"), true);
    // The 5 counts every listed document, pending or not. The 2 is the caller's argument, and the
    // 1 is the entry added as pending.
    EXPECT_EQ(councilDossierSummary(council, 2), QStringLiteral("5 documents · 2 offline · 1 not yet ingested"));
    EXPECT_EQ(councilDossierSummary(Council(), 0), QStringLiteral("0 documents"));

    EXPECT_EQ(councilMissingText(QStringLiteral("nicaea-i")), QStringLiteral("No council with the id \"nicaea-i\" is in the index."));
    EXPECT_EQ(councilMissingText(QString()), QStringLiteral("No council with the id \"\" is in the index."));
    // Missing fields are not skipped: the fixed words stay and the gaps show as bare spaces.
    Council bare;
    EXPECT_EQ(councilHeadingKicker(bare), QStringLiteral("COUNCIL "));
    EXPECT_EQ(councilConvenedLine(bare), QStringLiteral("Convened by  ·  bishops"));
    council.numeral = QStringLiteral("IV");
    council.convener = QStringLiteral("Marcian");
    council.bishops = QStringLiteral("520");
    EXPECT_EQ(councilHeadingKicker(council), QStringLiteral("COUNCIL IV"));
    EXPECT_EQ(councilConvenedLine(council), QStringLiteral("Convened by Marcian · 520 bishops"));

    CouncilTerm numbered;
    // The transliteration and the number are all these texts use, so the other fields stay unset.
    numbered.tr = QStringLiteral("homoousios");
    numbered.strong = QStringLiteral("G3672");
    EXPECT_EQ(councilTermSubtitle(numbered), QStringLiteral("homoousios · G3672"));
    EXPECT_EQ(councilTermChipLabel(numbered), QStringLiteral("G3672"));
    EXPECT_EQ(councilTermLexiconRoute(numbered), QStringLiteral("/lexicon/G3672"));
    // Any text is used as the number as it stands.
    numbered.strong = QStringLiteral("not a number");
    EXPECT_EQ(councilTermLexiconRoute(numbered), QStringLiteral("/lexicon/not a number"));
    CouncilTerm coined;
    coined.tr = QStringLiteral("theotokos");
    // A missing number and an empty one must read alike, so both go through the same checks;
    // otherwise an empty one could yield a route ending in a bare slash.
    for (const std::optional<QString> &none : {std::optional<QString>(), std::optional<QString>(QString())}) {
        coined.strong = none;
        EXPECT_EQ(councilTermSubtitle(coined), QStringLiteral("theotokos · no Strong’s number"));
        EXPECT_EQ(councilTermChipLabel(coined), QStringLiteral("not in NT"));
        EXPECT_EQ(councilTermLexiconRoute(coined), std::nullopt);
    }
}
