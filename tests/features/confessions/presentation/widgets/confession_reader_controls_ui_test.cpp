// The reader's page parts above and below its results: the toggle pills, the search
// field with its clear button, the chapter picker, the hero's spelling note and the
// source attribution, whose link leaves the app only for a web address.

#include "features/confessions/presentation/widgets/confession_reader_controls.h"
#include "features/confessions/presentation/widgets/confession_source_attribution.h"
#include "features/confessions/presentation/widgets/confession_view_toggles.h"

#include "shared/platform/external_link.h"
#include "shared/widgets/settings_switch_row.h"

#include "test_support.h"
#include "ui_test_support.h"

#include <QAccessible>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using TestSupport::pumpFrame;

namespace {

struct RecordingOpener
{
    ExternalLinkOpener opener()
    {
        ExternalLinkOpener value;
        value.canOpen = [](const QUrl &) { return true; };
        // Captures this, so a copy or move of the recorder would leave the lambda writing to the
        // old object.
        value.open = [this](const QUrl &url) {
            opened << url.toString();
            return true;
        };
        return value;
    }
    QStringList opened;
};

// Builds chapters numbered from 1, with one section in each: a count of 3 gives chapters 1 to 3
// with sections s1, s2 and s3. The callers index chapters[0], so they pass at least 1.
ConfessionDocument controlsDocument(const QString &id, int chapters)
{
    ConfessionDocument document;
    document.meta.id = id;
    document.meta.title = QStringLiteral("The Document");
    document.meta.kind = QStringLiteral("confession");
    for (int number = 1; number <= chapters; ++number) {
        ConfessionChapter chapter;
        chapter.number = number;
        chapter.label = QStringLiteral("Chapter %1").arg(number);
        chapter.title = QStringLiteral("A very long chapter title number %1 that does not fit").arg(number);
        ConfessionSection section;
        section.id = QStringLiteral("s%1").arg(number);
        section.chapter = number;
        section.text = QStringLiteral("Text.");
        chapter.sections = {section};
        document.chapters.append(chapter);
    }
    return document;
}

// The point is in the widget's own coordinates. toPoint rounds to whole pixels, which is harmless
// for the segment centres passed here.
void tapAt(QWidget *widget, QPointF point)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, point.toPoint());
}

TEST(ConfessionReaderControls, TogglePillsReportOnlyTheOtherSegment)
{
    QList<ConfessionViewMode> modes;
    ConfessionViewToggle view(ConfessionViewMode::fullText, [&](ConfessionViewMode mode) { modes << mode; });
    // The toggle gets its preferred size before segmentRect is read, because the taps below are
    // aimed at the middle of those rectangles.
    view.resize(view.sizeHint());
    view.show();
    tapAt(&view, view.segmentRect(0).center());
    EXPECT_TRUE(modes.isEmpty()) << "the current segment takes no taps";
    tapAt(&view, view.segmentRect(1).center());
    // A list of exactly one entry also shows that the first tap was not reported late.
    EXPECT_EQ(modes, QList<ConfessionViewMode>{ConfessionViewMode::sections});
    EXPECT_EQ(view.segment(0).label, "Full Text");
    EXPECT_EQ(view.segment(1).label, "Sections");

    QList<bool> wordings;
    // The last argument decides whether the modern segment carries the AI icon and its spoken
    // label; the plain toggle below passes false and has neither.
    ConfessionModernToggle ai(
        false, [&](bool modern) { wordings << modern; }, true);
    ai.resize(ai.sizeHint());
    ai.show();
    EXPECT_EQ(ai.segment(1).icon, "auto_awesome");
    EXPECT_EQ(ai.segment(1).semanticLabel, "Modern English, rendered by AI");
    tapAt(&ai, ai.segmentRect(1).center());
    EXPECT_EQ(wordings, QList<bool>{true});
    // No tap is sent to this one, so an empty callback is enough.
    ConfessionModernToggle plain(true, {}, false);
    EXPECT_TRUE(plain.segment(1).icon.isEmpty());
    EXPECT_TRUE(plain.segment(1).semanticLabel.isEmpty());
}

TEST(ConfessionReaderControls, ClearButtonEmptiesTheFieldAndReportsTheEmptyText)
{
    QWidget host;
    auto *line = new QLineEdit;
    QStringList changes;
    auto *field = new ConfessionReaderSearchField(
        line, QStringLiteral("Search WCF by section, text, or proof"), [&](const QString &text) { changes << text; }, &host);
    host.resize(400, 60);
    field->resize(400, 46);
    host.show();
    EXPECT_EQ(line->placeholderText(), "Search WCF by section, text, or proof");
    QTest::keyClicks(line, QStringLiteral("god"));
    // keyClicks sends one key at a time, so typing three letters must give three reports, each
    // with the whole text so far.
    EXPECT_EQ(changes, QStringList({"g", "go", "god"}));
    // Lets a frame pass after the typing before the clear button's visibility is read.
    pumpFrame();
    ASSERT_TRUE(field->clearButton()->isShown());
    field->clearButton()->button()->click();
    EXPECT_TRUE(line->text().isEmpty());
    // Had the clear bypassed the callback, the last entry would still be "god". Qt compares a null
    // QString equal to an empty one, so either form of cleared text passes.
    EXPECT_EQ(changes.last(), QString());
}

TEST(ConfessionReaderControls, DivisionPickerChoosesAllOrOneChapter)
{
    const ConfessionDocument document = controlsDocument(QStringLiteral("westminster-confession"), 3);
    QList<int> chosen;
    int all = 0;
    // Starts at chapters[1], which is chapter number 2, hence the value of 2 below.
    ConfessionReaderDivisionPicker picker(
        document, document.chapters[1], false, [&](const ConfessionChapter &chapter) { chosen << chapter.number; }, [&] { ++all; });
    // Three chapters plus the leading entry for the whole document.
    ASSERT_EQ(picker.count(), 4);
    EXPECT_EQ(picker.itemText(0), "All chapters · continuous");
    EXPECT_EQ(picker.value(), 2);
    // Chapter numbers run from 1 here, so 3 is both the chapter number and its row; 0 is left for
    // the whole document.
    picker.choose(3);
    EXPECT_EQ(chosen, QList<int>{3});
    picker.choose(0);
    EXPECT_EQ(all, 1);
    EXPECT_EQ(picker.value(), 0);
}

TEST(ConfessionReaderControls, PickerShowsOnlyWithoutSearchAndWithChapters)
{
    // Three cases: several chapters without a search show the picker, a search hides it, and a
    // single chapter leaves nothing to choose. wholeDocument stays true throughout, so it is not
    // what makes the difference.
    for (const auto &[chapters, query, shown] : QList<std::tuple<int, QString, bool>>{{3, "", true}, {3, "god", false}, {1, "", false}}) {
        ConfessionReaderControlsInputs inputs;
        inputs.document = controlsDocument(QStringLiteral("westminster-confession"), chapters);
        inputs.chapterInView = inputs.document.chapters[0];
        inputs.wholeDocument = true;
        inputs.query = query;
        auto *line = new QLineEdit;
        inputs.searchField = line;
        // The builder returns a bare pointer to a widget without a parent, so the test owns it and
        // deletes it at the end of each pass.
        std::unique_ptr<QWidget> controls(buildConfessionReaderControls(inputs));
        EXPECT_EQ(controls->findChild<ConfessionReaderDivisionPicker *>() != nullptr, shown) << chapters << query.toStdString();
        // A document without a quiz action shows no quiz card.
        EXPECT_EQ(controls->findChild<QWidget *>(QStringLiteral("ConfessionReaderQuizCard")), nullptr);
    }
}

TEST(ConfessionReaderControls, HeroShowsTheScotsSpellingNoteOnlyWithoutModernText)
{
    ConfessionDocument scots = controlsDocument(QStringLiteral("scots-confession"), 1);
    ConfessionReaderHero plain(scots, nullptr);
    ASSERT_NE(plain.spellingNote(), nullptr);
    bool found = false;
    // The note's text is looked for among all its labels, so the check does not depend on how the
    // note is laid out.
    for (QLabel *label : plain.spellingNote()->findChildren<QLabel *>())
        found = found || label->text() == "Original 1560 Middle Scots spelling — preserved, not modernized.";
    EXPECT_TRUE(found);

    // The document has one section, so giving that section modern text is enough to remove the
    // note. The first hero has been checked by now and does not depend on this change.
    scots.chapters[0].sections[0].modernText = QStringLiteral("Modern.");
    ConfessionReaderHero modern(scots, nullptr);
    EXPECT_EQ(modern.spellingNote(), nullptr);
}

TEST(ConfessionReaderControls, SourceLinkOpensOnlyWebAddresses)
{
    // One row of the table: the source URL, whether the source is presented as a link, and what
    // may reach the opener after a click.
    struct Case
    {
        QString url;
        bool links;
        QStringList opened;
    };
    const QList<Case> cases{
        {"https://example.org/wcf", true, {"https://example.org/wcf"}},
        {"file:///etc/passwd", true, {}},
        {"javascript:alert(1)", true, {}},
        {"https://", true, {}},
        {"", false, {}},
    };
    for (const Case &c : cases) {
        // A fresh recorder per case keeps the lists apart. It is declared before the scoped
        // opener, so it is destroyed after it and the callback's pointer stays valid.
        RecordingOpener recorder;
        ScopedExternalLinkOpener scoped(recorder.opener());
        _SourceAttribution attribution(ConfessionAttributionTexts{"An edition", c.url, "", ""});
        attribution.resize(300, attribution.sizeHint().height());
        attribution.show();
        EXPECT_EQ(attribution.linksSource(), c.links) << c.url.toStdString();
        QTest::mouseClick(attribution.sourceLabel(), Qt::LeftButton, {}, attribution.sourceLabel()->rect().center());
        // Gives work queued by the click a chance to run, so that an empty list means refused and
        // not merely pending.
        pumpFrame();
        EXPECT_EQ(recorder.opened, c.opened) << c.url.toStdString();
    }
}

TEST(ConfessionReaderControls, AttributionShowsBadgeAndNote)
{
    ConfessionDocument document = controlsDocument(QStringLiteral("bcp-1662"), 1);
    // With neither a source text nor a source URL there is nothing to attribute, and the function
    // returns null instead of an empty widget.
    EXPECT_EQ(ConfessionSourceAttribution(document, true), nullptr);
    document.meta.source = QStringLiteral("The 1662 Book");
    document.chapters[0].sections[0].modernText = QStringLiteral("Modern.");
    std::unique_ptr<_SourceAttribution> attribution(ConfessionSourceAttribution(document, true));
    ASSERT_NE(attribution, nullptr);
    EXPECT_EQ(attribution->findChild<QLabel *>(QStringLiteral("caption"))->text(), "SOURCE");
    EXPECT_EQ(attribution->findChild<QLabel *>(QStringLiteral("badge"))->text(), "MODERN ENGLISH · RENDERED BY AI");
    EXPECT_NE(attribution->findChild<QLabel *>(QStringLiteral("note")), nullptr);
    // The source has text but no URL, so it is shown without being a link.
    EXPECT_FALSE(attribution->linksSource());
}

} // namespace
