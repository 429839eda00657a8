#pragma once

#include "models/confession_document.h"

#include <QList>
#include <QString>

#include <optional>

// What the confession reader's page shows for one state: how it opens, which controls,
// toggles and cards it lists and what each card carries, the chapter picker, the source
// attribution and where the floating aids sit. Pure functions of their arguments; the
// widgets only draw what these decide.

// The reader's two views: continuous text or one card per section.
enum class ConfessionViewMode { fullText, sections };

// The documents whose modern wording was rendered by AI rather than respelt.
bool isAiRenderedConfession(const QString &documentId);

// How a reader opens before any saved place is applied.
struct ConfessionReaderOpening
{
    ConfessionViewMode viewMode = ConfessionViewMode::fullText;
    // 0: the whole document; none: the active section's chapter.
    std::optional<int> chapter;
    bool modern = false;
    std::optional<QString> activeSectionId;
    // The trimmed text to mark on arrival; empty for none.
    QString arrivalHighlight;

    bool operator==(const ConfessionReaderOpening &) const = default;
};

// Modern wording on exactly for the four documents that read best in it; the full text
// without a section or when the link asks for it ("view=full"), where a section then
// opens the whole document so the text holds it; else that section's chapter in cards.
ConfessionReaderOpening confessionReaderOpening(
    const QString &documentId, const std::optional<QString> &sectionId, const std::optional<QString> &highlightQuery, bool openFullText);

// One card of the section view.
struct ConfessionCardPlan
{
    QString sectionId;
    bool showChapterHeader = false;
    QString chapterLabel;
    QString chapterTitle;
    bool selected = false;
    bool audioActive = false;
    // The words marked in the card: the search, else the arrival highlight.
    QString query;
    bool hideTitle = false;

    bool operator==(const ConfessionCardPlan &) const = default;
};

struct ConfessionResultInputs
{
    const ConfessionDocument *document = nullptr;
    QList<ConfessionSection> visibleSections;
    ConfessionViewMode viewMode = ConfessionViewMode::fullText;
    bool modern = false;
    // All chapters shown and nothing searched.
    bool wholeDocument = false;
    QString query; // trimmed
    QString arrivalHighlight;
    QString summaryHeading;
    std::optional<QString> selectedSectionId;
    std::optional<QString> audioSectionId;
};

// What the middle of the page shows: the toggles, the note on AI wording, then the
// no-match line, the full text or one card per visible section.
struct ConfessionResultPlan
{
    bool showToggles = false;
    bool showModernToggle = false;
    bool aiRendered = false;
    bool showAiNote = false;
    // The full text in place of the cards.
    bool fullText = false;
    // "No matching … found." when nothing is visible; empty otherwise.
    QString noMatchText;
    QList<ConfessionCardPlan> cards;
};

ConfessionResultPlan confessionResultPlan(const ConfessionResultInputs &inputs);

// What the controls above the results show.
struct ConfessionControlsPlan
{
    bool showQuizCard = false;
    bool showPicker = false;
    QString searchHint;
    // The hero's note on spelling, shown only while no section has modern text.
    std::optional<QString> spellingNote;

    bool operator==(const ConfessionControlsPlan &) const = default;
};

// The quiz card only for quizzable kinds; the picker only without a search and with two
// chapters or more.
ConfessionControlsPlan confessionControlsPlan(const ConfessionDocument &document, const QString &query);

struct ConfessionPickerItem
{
    int value = 0;
    QString text;

    bool operator==(const ConfessionPickerItem &) const = default;
};

// "All chapters · continuous" (0), then "label · title" per chapter with its number.
QList<ConfessionPickerItem> confessionPickerItems(const ConfessionDocument &document);
// 0 while the whole document is shown, else the chapter's number.
int confessionPickerValue(bool wholeDocument, const ConfessionChapter &chapterInView);
// What the closed picker shows: "All chapters" for 0, else "label · title".
QString confessionPickerClosedText(const ConfessionDocument &document, int value);
// The chapter a value chooses: none for 0 (all chapters, so a chapter numbered 0 cannot
// be chosen alone) or for a number no chapter has.
std::optional<ConfessionChapter> confessionPickerChoice(const ConfessionDocument &document, int value);

// The four texts of the source block near the end of the page.
struct ConfessionAttributionTexts
{
    QString source;
    QString url;
    QString badge;
    QString note;

    bool operator==(const ConfessionAttributionTexts &) const = default;
};

// None when the document names no source. The badge and note speak of the modern
// wording and are empty when no section has any.
std::optional<ConfessionAttributionTexts> confessionSourceAttribution(const ConfessionDocument &document, bool modern);

// Where the aids float over the page, in pixels from the page's edges.
struct ConfessionAidsPlan
{
    // The desktop shell shows the contents rail alone.
    bool rail = false;
    bool quickScroller = false;
    double quickScrollerLift = 0;
    bool contents = false;
    bool listenButton = false;
    double listenBottom = 0;
    double listenLeft = 0;
    bool backToTop = false;
    double backToTopRight = 0;
    double backToTopBottom = 0;

    bool operator==(const ConfessionAidsPlan &) const = default;
};

ConfessionAidsPlan confessionReaderAidsPlan(int anchorCount, bool pinned, bool desktopShell);

// The room the page's list leaves around it: the rail's width on the desktop shell, and
// below the safe inset, a gap and the pinned tab bar's clearance.
struct ConfessionListPadding
{
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    bool operator==(const ConfessionListPadding &) const = default;
};

ConfessionListPadding confessionReaderListPadding(bool desktopShell, double safeBottom, double pinnedClearance);

// The header's title while loading (empty) or after a failure ("Creeds"), when the
// built-in library has no entry title for the document.
QString confessionReaderFallbackTitle(const std::optional<QString> &bundledTitle, bool failed);
