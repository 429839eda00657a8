/*
 * Builds a plain description of the settings sample from the reading preferences, with no
 * painting. The preferences choose one of three layouts: drop cap, one row per verse, or one
 * flowing paragraph. Rows and the paragraph get finished runs here, while the drop-cap text stays
 * one string with a marker inside, because it is cut into pieces later. flowChunk() then turns
 * each piece into runs, using the switches kept in the plan.
 */
#include "features/settings/application/settings_preview_plan.h"

#include "shared/state/reading_preferences_store.h"

const QList<PreviewVerse> &previewSampleVerses()
{
    // The two flags are words of Christ, then paragraph start. Verse 1 has only the first and
    // verse 2 only the second, so red letters show on verse 1 and the pilcrow on verse 2. The
    // drop-cap code reads index 1, so the list must keep at least two verses.
    static const QList<PreviewVerse> verses = {
        {1,
            QStringLiteral("And he said unto them, Verily I say unto you, That there be some of them that stand here, which shall not "
                           "taste of death, till they have seen the kingdom of God come with power."),
            true, false},
        {2,
            QStringLiteral("And after six days Jesus taketh with him Peter, and James, and John, and leadeth them up into an high "
                           "mountain apart by themselves: and he was transfigured before them."),
            false, true},
    };
    return verses;
}

namespace {

const QString kPreviewPilcrow = QStringLiteral("¶ ");

bool previewShowsPilcrow(const SettingsPreviewPlan &plan, const PreviewVerse &verse)
{
    return plan.pilcrows && verse.startsParagraph;
}

PreviewColour previewVerseColour(const SettingsPreviewPlan &plan, const PreviewVerse &verse)
{
    return plan.redLetters && verse.wordsOfChrist ? PreviewColour::red : PreviewColour::text;
}

PreviewRun previewPlateMarkRun()
{
    return {PreviewRun::Kind::plateMark, {}, PreviewColour::primary};
}

// The pilcrow, the text and the picture mark of a verse.
QList<PreviewRun> previewInlineRuns(const SettingsPreviewPlan &plan, const PreviewVerse &verse)
{
    QList<PreviewRun> runs;
    if (previewShowsPilcrow(plan, verse)) {
        runs.append({PreviewRun::Kind::pilcrow, kPreviewPilcrow, PreviewColour::primary});
    }
    runs.append({PreviewRun::Kind::text, verse.text, previewVerseColour(plan, verse)});
    if (plan.plateMarks) {
        runs.append(previewPlateMarkRun());
    }
    return runs;
}

PreviewRun previewNumberRun(int number)
{
    return {PreviewRun::Kind::verseNumber, QString::number(number), PreviewColour::primary};
}

PreviewVerseRow previewVerseRow(const SettingsPreviewPlan &plan, const PreviewVerse &verse)
{
    PreviewVerseRow row;
    // With verse numbers off the optional stays empty, which is how a row says it has no number.
    if (plan.verseNumbers) {
        row.number = verse.number;
    }
    row.runs = previewInlineRuns(plan, verse);
    return row;
}

} // namespace

QList<PreviewRun> SettingsPreviewPlan::flowChunk(const QString &piece) const
{
    // An empty marker needs its own test: indexOf("") finds a match at 0, and the whole piece
    // would be treated as verse 2. The sample verses hold no digit or pilcrow, so the first match
    // is the marker itself.
    const int at = marker.isEmpty() ? -1 : int(piece.indexOf(marker));
    if (at < 0) {
        return {{PreviewRun::Kind::text, piece, capColour}};
    }
    const PreviewVerse &second = previewSampleVerses().at(1);
    QList<PreviewRun> runs;
    if (at > 0) {
        runs.append({PreviewRun::Kind::text, piece.left(at), capColour});
    }
    // This picture mark closes verse 1, so it stands ahead of verse 2's pilcrow and number.
    if (plateMarks) {
        runs.append(previewPlateMarkRun());
    }
    if (previewShowsPilcrow(*this, second)) {
        runs.append({PreviewRun::Kind::pilcrow, kPreviewPilcrow, PreviewColour::primary});
    }
    if (verseNumbers) {
        runs.append(previewNumberRun(second.number));
    }
    // The full marker is skipped, its blanks included: "¶ 2 " takes four characters out of the
    // piece.
    const QString rest = piece.mid(at + marker.size());
    if (!rest.isEmpty()) {
        runs.append({PreviewRun::Kind::text, rest, previewVerseColour(*this, second)});
    }
    return runs;
}

SettingsPreviewPlan settingsPreviewPlan(const ReadingPreferencesStore &store)
{
    SettingsPreviewPlan plan;
    // The switches are copied before any layout is built, because the run helpers read them from
    // the plan and not from the store. Moved below the layout code, they would leave the helpers
    // with the default values.
    plan.headerShowsVerse = store.headerVerse();
    plan.showRail = store.chronologyRail();
    plan.showHeading = store.passageHeadings();
    plan.showTabs = store.readerTabs();
    plan.fontSize = store.fontSize();
    plan.fontFamily = store.fontFamily();
    plan.fontWeight = store.fontWeight();
    plan.justify = store.justifyText();
    plan.redLetters = store.redLetters();
    plan.plateMarks = store.plateMarks();
    plan.pilcrows = store.pilcrows();
    plan.verseNumbers = store.verseNumbers();
    plan.chapterHeading = kPreviewBookName.toUpper() + QLatin1Char(' ') + QString::number(kPreviewChapter);

    const QList<PreviewVerse> &verses = previewSampleVerses();
    if (store.chapterDropCap()) {
        plan.body = SettingsPreviewPlan::Body::dropCap;
        // The text beside the numeral begins with verse 1, which is flagged as words of Christ, so
        // the red-letter switch alone decides this colour.
        plan.capColour = store.redLetters() ? PreviewColour::red : PreviewColour::text;
        if (store.verseByVerse()) {
            // Verse 1 beside the numeral has no number of its own.
            plan.dropCapText = verses.first().text;
            for (qsizetype i = 1; i < verses.size(); ++i) {
                plan.rows.append(previewVerseRow(plan, verses[i]));
            }
        } else {
            const PreviewVerse &second = verses.at(1);
            // With pilcrows and numbers on, the marker is "¶ 2 "; with numbers alone "2 "; with
            // neither it is empty. The order matches the runs that flowChunk() puts in its place.
            plan.marker = (previewShowsPilcrow(plan, second) ? kPreviewPilcrow : QString())
                + (plan.verseNumbers ? QString::number(second.number) + QLatin1Char(' ') : QString());
            plan.dropCapText = verses.first().text + QLatin1Char(' ') + plan.marker + second.text;
        }
        return plan;
    }
    if (store.verseByVerse()) {
        plan.body = SettingsPreviewPlan::Body::verseRows;
        for (const PreviewVerse &verse : verses) {
            plan.rows.append(previewVerseRow(plan, verse));
        }
        return plan;
    }
    plan.body = SettingsPreviewPlan::Body::flowingParagraph;
    for (qsizetype i = 0; i < verses.size(); ++i) {
        // The blank is a run of its own in the text colour, placed between verses but not before
        // the first. With every switch on the runs are: 1, text, mark, blank, 2, pilcrow, text,
        // mark.
        if (i > 0) {
            plan.paragraph.append({PreviewRun::Kind::text, QStringLiteral(" "), PreviewColour::text});
        }
        if (plan.verseNumbers) {
            plan.paragraph.append(previewNumberRun(verses[i].number));
        }
        plan.paragraph.append(previewInlineRuns(plan, verses[i]));
    }
    return plan;
}
