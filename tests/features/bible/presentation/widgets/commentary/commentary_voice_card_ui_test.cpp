/*
 * Drives the commentary cards of a verse sheet with synthetic mouse and wheel events and checks
 * what the widgets, clipboard, router and link opener hold afterwards. Most tests build a
 * VoiceCardSheet over fixed or generated entries, act on a widget of one page, let the sheet
 * settle, and then look the widget up again, because expanding or collapsing can build the card
 * anew. Other tests set up a header or a body alone, without a sheet. The commentator directory
 * and the link opener are shared by the process, so scoped helpers install them for one test.
 * Tests over generated commentaries skip themselves when the packs are absent.
 */
#include "features/bible/presentation/widgets/commentary/commentary_voice_card.h"
#include "shared/widgets/commentary_portrait.h"

#include "features/bible/presentation/widgets/commentary/commentary_sheet_body.h"
#include "features/bible/presentation/widgets/commentary/commentary_tab.h"
#include "features/bible/presentation/widgets/commentary/press_surface.h"
#include "models/commentary_category.h"
#include "models/commentary_compact_index.h"
#include "services/commentary/commentator_directory_provider.h"
#include "services/downloads/gunzip.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/external_link.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/sheet_host.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "../verse_sources_fixture.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The co_return makes this a coroutine, as the online lookup expects; it yields a default result,
// so no test depends on the network.
Task<OnlineVerseCommentary> voiceCardNoOnline()
{
    co_return OnlineVerseCommentary{};
}

Task<QList<ConfessionDocumentMatch>> voiceCardNoCreeds()
{
    co_return QList<ConfessionDocumentMatch>();
}

CommentaryEntry voiceCardEntry(
    const QString &id, const QString &author, const std::optional<QString> &work, const QString &text, int verse = 28)
{
    CommentaryEntry entry;
    entry.id = id;
    entry.author = author;
    entry.category = CommentaryCategory::westernTheology;
    entry.work = work;
    entry.text = text;
    entry.book = QStringLiteral("Romans");
    entry.chapter = 8;
    entry.verse = verse;
    entry.period = QStringLiteral("1225\u20131274");
    entry.source = QStringLiteral("Super Epistolam ad Romanos, Marietti 1953");
    entry.sourceUrl = QStringLiteral("https://www.example.org/aquinas/romans");
    return entry;
}

// Aquinas in both wordings with an introduction, then Matthew Henry.
QList<CommentaryEntry> voiceCardEntries()
{
    // The order and the wording are both relied on. The three entries by one author form a single
    // voice on page 0 and the last one forms page 1, so the pager counts 2. Each wording has a
    // phrase the others lack ("grace of Christ", "Scimus autem", "all things work together"),
    // which lets a test tell from plain text alone what the card is showing.
    return {
        voiceCardEntry(QStringLiteral("aq-intro"), QStringLiteral("Thomas Aquinas"), QStringLiteral("Introduction to Romans"),
            QStringLiteral("The Apostle writes to the Romans to show the grace of Christ.")),
        voiceCardEntry(QStringLiteral("aq-latin"), QStringLiteral("Thomas Aquinas"), QStringLiteral("Original (Latin)"),
            QStringLiteral("Scimus autem quoniam diligentibus Deum omnia cooperantur in bonum.")),
        voiceCardEntry(QStringLiteral("aq-modern"), QStringLiteral("Thomas Aquinas"), QStringLiteral("Modern (AI translation)"),
            QStringLiteral("We know that all things work together for good, viz. for those who love God.")),
        voiceCardEntry(QStringLiteral("mh"), QStringLiteral("Matthew Henry"), std::nullopt,
            QStringLiteral("That is good for the saints which does their souls good.")),
    };
}

// The verse a sheet opens on.
struct VoiceCardPlace
{
    // The id and the name serve different ends: the id goes into routes such as "?book=psalms",
    // while the name is used for the pack lookup and the entries. Tests fill this struct by
    // position, so the order of the fields matters.
    QString bookId = QStringLiteral("romans");
    QString bookName = QStringLiteral("Romans");
    int chapter = 8;
    int verse = 28;
};

// The entries a generated commentary gives on one verse, as the study store reads them
// once it is installed (ids as the store makes them); empty when the commentaries were not generated.
QList<CommentaryEntry> voiceCardShipped(const QString &id, const VoiceCardPlace &place)
{
    // Reads the pack straight from the generated assets, without installing it. The file is
    // gunzipped, parsed into a compact index and then asked for the passages of one verse.
    QFile file(TestSupport::generatedAssetRoot() + QStringLiteral("/packs/commentaries/%1/index.compact.json.gz").arg(id));
    // A file that cannot be opened gives an empty list, which the calling tests turn into a skip
    // and not a failure.
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const CommentaryCompactIndex index = CommentaryCompactIndex::fromJson(parseJsonObject(gunzip(file.readAll())));
    QList<CommentaryEntry> entries;
    // Numbers the passages of the verse from 1, since it is incremented before use. It keeps the
    // ids apart when one verse has several passages.
    int n = 0;
    // The lookup goes by the normalized book name, but the entries made below keep the display
    // name from the place.
    for (const CommentaryCompactEntry &passage :
        index.passages(CommentaryCompactIndex::normalizedBookName(place.bookName), place.chapter, place.verse)) {
        // The first passage on Psalms 23:1 of an index with id "x" becomes "x-Psalms-23-1-1". The
        // other values are positional and must follow the order CommentaryEntry declares. Author,
        // period and source come from the index and are the same for the whole pack; only work and
        // text come from the passage.
        entries.append(
            CommentaryEntry{QStringLiteral("%1-%2-%3-%4-%5").arg(index.id, place.bookName).arg(place.chapter).arg(place.verse).arg(++n),
                commentaryCategoryFromLabel(index.category), index.author, passage.work, passage.text, place.bookName, place.chapter,
                place.verse, index.portraitPath, index.period, index.source, index.sourceUrl});
    }
    return entries;
}

// A verse sheet (on Romans 8:28 unless told) over the fixture's installed entries.
struct VoiceCardSheet
{
    explicit VoiceCardSheet(QList<CommentaryEntry> entries, QSize size = QSize(452, 800), VoiceCardPlace place = {})
        : window(size)
    {
        CommentarySheetInputs inputs;
        inputs.bookId = place.bookId;
        inputs.bookName = place.bookName;
        inputs.chapter = place.chapter;
        inputs.verse = place.verse;
        inputs.translationId = QStringLiteral("kjv");
        inputs.model.onlineLookup = [](QString, QString, int, int) { return voiceCardNoOnline(); };
        // The list is captured by value and returned for whatever book, chapter and verse is asked
        // for. Nothing filters it by place, so the caller must pass entries that belong to the
        // place it opens.
        inputs.model.installedEntries = [entries](const QString &, int, int) { return entries; };
        inputs.model.panelShown = [](const QString &) {};
        inputs.model.panelHidden = [] {};
        inputs.model.countAction = [](const QString &) {};
        inputs.model.confessionLookup = [](QString, int, int) { return voiceCardNoCreeds(); };
        inputs.sources = sources.deps();
        // The sheet takes its frames from the window's own ticker, which settle() advances by
        // hand, so its animations run on test time.
        inputs.ticker = &window.frames;
        body = new CommentarySheetBody(std::move(inputs));
        // Giving the layout to the page and adding the body makes the body a child of the page,
        // which then owns it.
        auto *layout = new QVBoxLayout(window.page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(body);
        settle();
    }

    // Brings the sheet to rest after an action. Each of the two rounds delivers events, moves the
    // ticker 400 ms and pumps four frames, so work that the first round sets off gets a turn in
    // the second. Widget pointers taken before this call may be stale afterwards, which is why the
    // tests fetch them again.
    void settle()
    {
        for (int round = 0; round < 2; ++round) {
            TestSupport::pumpEvents();
            window.frames.advanceInFrames(400ms);
            for (int i = 0; i < 4; ++i) {
                TestSupport::pumpFrame();
            }
        }
    }

    // Goes through the pager's page view by index. Callers pass indexes of existing pages, because
    // onPage() dereferences the result.
    QWidget *page(int index) { return body->commentaryTab()->pager()->pages()->page(index); }
    template<typename T>
    T *onPage(int index)
    {
        // findChild searches descendants only, so the page itself is tried first for the case
        // where it is the widget asked for. Null comes back when neither matches.
        if (auto *self = qobject_cast<T *>(page(index))) {
            return self;
        }
        return page(index)->findChild<T *>();
    }
    // The card body on `index` once its text shows (a long one is prepared on a worker);
    // null when it does not come.
    CommentaryVoiceBody *shownBody(int index)
    {
        // The body is looked up afresh on every poll, since settling may replace it. A body whose
        // textBody() is still null counts as not ready.
        const bool shown = TestSupport::waitFor([&] {
            settle();
            auto *voice = onPage<CommentaryVoiceBody>(index);
            return voice && voice->textBody();
        });
        // Looked up once more, so that the caller gets the current body and not one seen during
        // the polling.
        return shown ? onPage<CommentaryVoiceBody>(index) : nullptr;
    }
    bool expanded() const { return body->state().expanded(); }
    void toggleExpanded()
    {
        // Changes the state directly, with no tap, so a test can reach the collapsed or expanded
        // state without relying on the gestures it is about to check.
        body->state().toggleExpanded();
        settle();
    }
    void showPage(int index)
    {
        // Jumps through the controller instead of swiping; the settle then gives the new page time
        // to build.
        body->pageController()->jumpToPage(index);
        settle();
    }

    // Declared before the window and therefore destroyed after it, so the sources handed to the
    // body through deps() are still there while the window is torn down.
    VerseSourcesFixture::Rig sources;
    NavigatorWindow window;
    // Not deleted here: the body belongs to the page it was laid out on.
    CommentarySheetBody *body = nullptr;
};

// The viewport point at the middle of the introduction band of `entry`.
std::optional<QPointF> voiceCardBandPoint(CommentaryCardBody &body, int entry)
{
    // Walks the blocks and their fragments until it meets the inline object that stands for the
    // band. The result is empty when the document has no band for that entry.
    QTextDocument *document = body.textView()->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            // Both tests are needed. intProperty() gives 0 for a format that lacks the property,
            // so without the object type ordinary text would pass for the band of entry 0.
            if (format.objectType() == CommentaryCardDocument::kIntroObjectType
                && format.intProperty(CommentaryCardDocument::kIntroEntryProperty) == entry) {
                // Layout boxes are in document coordinates, while mouse events want viewport ones,
                // so the scroll offset comes off. A band centred at 500 in a text scrolled by 120
                // is tapped at 380.
                const QRectF box = document->documentLayout()->blockBoundingRect(block);
                return box.center() - QPointF(0, body.textView()->verticalScrollBar()->value());
            }
        }
    }
    return std::nullopt;
}

// Press and release share one point in the target's own coordinates, with no move between them, so
// the pair can only be read as a tap and not as a drag.
void voiceCardTap(QWidget *target, QPointF at)
{
    TestSupport::sendMouse(target, QEvent::MouseButtonPress, at);
    TestSupport::sendMouse(target, QEvent::MouseButtonRelease, at);
}

// Records what the web link opener was asked to open.
struct VoiceCardLinks
{
    QStringList opened;
    // The first function answers yes for any URL and the second records the URL and reports
    // success. The second captures this, so the struct must outlive the opener; tests declare it
    // ahead of the scoped opener for that reason.
    ExternalLinkOpener opener()
    {
        return ExternalLinkOpener{[](const QUrl &) { return true; },
            [this](const QUrl &url) {
                opened.append(url.toString());
                return true;
            }};
    }
};

// Puts a directory in the process's provider for one test.
struct VoiceCardDirectory
{
    // Sets the process-wide provider; widgets that already exist are affected as well as those
    // made later.
    explicit VoiceCardDirectory(QList<Commentator> authors)
    {
        commentatorDirectoryProvider().setValue(std::make_shared<const CommentatorDirectory>(authors));
    }
    // Clears the provider rather than restoring its former value, so two of these must not
    // overlap: the end of the inner one would leave the outer one without a directory.
    ~VoiceCardDirectory() { commentatorDirectoryProvider().setValue(nullptr); }
};

Commentator voiceCardCommentator(const QString &id, const QString &name)
{
    Commentator commentator;
    commentator.id = id;
    commentator.name = name;
    return commentator;
}

} // namespace

// Checks that the path, the link and the shown period agree for each case, then follows the link
// where there is one. The directory holds a single author, so a null path means that the name did
// not match.
TEST(CommentaryVoiceCardUiTest, TheHeaderLinksAKnownCommentatorOnly)
{
    StackRouter router(QStringLiteral("/bible"));
    VoiceCardDirectory directory({voiceCardCommentator(QStringLiteral("tdavid"), QStringLiteral("C. H. Spurgeon"))});
    struct Case
    {
        QString author;
        std::optional<QString> period;
        QString bookId;
        std::optional<QString> path;
        bool periodShown;
    };
    // The second case carries two edge values at once: a period of blanks counts as no period, and
    // an empty book id leaves the "?book=" query off the path.
    const QList<Case> cases{
        {QStringLiteral("C. H. Spurgeon"), QStringLiteral("1869\u20131885"), QStringLiteral("psalms"),
            QStringLiteral("/theologian/tdavid?book=psalms"), true},
        {QStringLiteral("C. H. Spurgeon"), QStringLiteral("   "), QString(), QStringLiteral("/theologian/tdavid"), false},
        // Looked up by the exact name: no trimming, no case folding.
        {QStringLiteral(" C. H. Spurgeon"), std::nullopt, QStringLiteral("psalms"), std::nullopt, false},
        {QStringLiteral("c. h. spurgeon"), std::nullopt, QStringLiteral("psalms"), std::nullopt, false},
        {QStringLiteral("Matthew Henry"), QStringLiteral("1706"), QStringLiteral("psalms"), std::nullopt, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.author.toStdString());
        CommentaryVoiceHeader header(
            c.author, c.period, new CommentaryPortrait(std::nullopt), c.bookId, [] {}, nullptr, &router);
        header.resize(380, 60);
        header.show();
        EXPECT_EQ(header.commentatorPath(), c.path);
        // The link widget must exist exactly when there is a path, so an unknown author gets no
        // dead link.
        EXPECT_EQ(header.commentatorLink() != nullptr, c.path.has_value());
        auto *name = header.findChild<ElidedTextLabel *>(QStringLiteral("CommentaryVoiceAuthor"));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text(), c.author);
        EXPECT_EQ(header.findChild<ElidedTextLabel *>(QStringLiteral("CommentaryVoicePeriod")) != nullptr, c.periodShown);
        EXPECT_EQ(header.copyButton()->toolTip(), QStringLiteral("Copy commentary"));
        if (c.path) {
            EXPECT_EQ(header.commentatorLink()->accessibleName(), c.author + QStringLiteral(". Open their page."));
            TestSupport::tapCentre(header.commentatorLink());
            EXPECT_EQ(router.location(), *c.path);
            // Goes back to the start route, so the next case does not begin on the page this one
            // pushed.
            router.pop();
        }
    }
    // Ids are one path segment: a hostile id cannot start a query of its own.
    EXPECT_EQ(CommentaryVoiceHeader::pathFor(QStringLiteral("x?run=1/y"), QStringLiteral("psalms")),
        QStringLiteral("/theologian/x%3Frun%3D1%2Fy?book=psalms"));
}

// The header is made while the directory is still missing and must react when it is set. No events
// are pumped in between, so the link has to appear within the setValue() call itself.
TEST(CommentaryVoiceCardUiTest, TheNameBecomesALinkWhenTheDirectoryArrives)
{
    StackRouter router(QStringLiteral("/bible"));
    CommentaryVoiceHeader header(
        QStringLiteral("Matthew Henry"), QStringLiteral("1706"), nullptr, QStringLiteral("psalms"), {}, nullptr, &router);
    EXPECT_EQ(header.commentatorLink(), nullptr);
    // Declared after the header and so destroyed before it: the header is still alive when the
    // directory is cleared, and sees that change too.
    VoiceCardDirectory directory({voiceCardCommentator(QStringLiteral("mhcc"), QStringLiteral("Matthew Henry"))});
    ASSERT_NE(header.commentatorLink(), nullptr);
    EXPECT_EQ(header.commentatorPath(), QStringLiteral("/theologian/mhcc?book=psalms"));
}

// Uses each control inside the card in both sheet states and checks that the tap did its own job
// without also reaching the card, which would toggle the sheet. The introduction band is the
// exception: in a collapsed sheet, opening it expands the sheet.
TEST(CommentaryVoiceCardUiTest, ControlsInsideTheCardKeepTheSheetAsItWas)
{
    TestSupport::loadReadingFonts();
    VoiceCardLinks links;
    ScopedExternalLinkOpener scoped(links.opener());
    VoiceCardDirectory directory({voiceCardCommentator(QStringLiteral("aquinas"), QStringLiteral("Thomas Aquinas"))});
    VoiceCardSheet sheet(voiceCardEntries());
    // Four entries make two pages, because entries by the same author are grouped into one voice.
    ASSERT_EQ(sheet.body->commentaryTab()->pager()->voiceCount(), 2);

    for (bool expanded : {false, true}) {
        SCOPED_TRACE(expanded ? "expanded" : "collapsed");
        // The sheet starts collapsed, so only the second pass toggles it here.
        if (sheet.expanded() != expanded) {
            sheet.toggleExpanded();
        }
        auto *card = sheet.onPage<CommentaryVoiceCard>(0);
        ASSERT_NE(card, nullptr);

        // Copy: the clipboard has the voice, the sheet stays, the card shows no press.
        QApplication::clipboard()->clear();
        auto *header = sheet.onPage<CommentaryVoiceHeader>(0);
        voiceCardTap(header->copyButton(), QPointF(16, 16));
        sheet.settle();
        // This phrase occurs only in the modern wording, so the check also shows that a pass
        // begins on that wording.
        EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("all things work together")));
        EXPECT_EQ(sheet.expanded(), expanded);
        EXPECT_FALSE(sheet.onPage<CommentaryVoiceCard>(0)->surface()->pressed());
        // Checked on a freshly fetched card after settling; a tint of exactly zero means that no
        // press feedback was left behind by the button's tap.
        EXPECT_EQ(sheet.onPage<CommentaryVoiceCard>(0)->tintAlpha(), 0.0);

        // The commentator link pushes their page.
        header = sheet.onPage<CommentaryVoiceHeader>(0);
        ASSERT_NE(header->commentatorLink(), nullptr);
        TestSupport::tapCentre(header->commentatorLink());
        sheet.settle();
        EXPECT_EQ(sheet.sources.router.location(), QStringLiteral("/theologian/aquinas?book=romans"));
        // Takes the pushed page off again, so the second pass starts from the same location.
        sheet.sources.router.pop();
        EXPECT_EQ(sheet.expanded(), expanded);

        // The wording toggle: "Original" shows the Latin.
        auto *body = sheet.onPage<CommentaryVoiceBody>(0);
        ASSERT_NE(body->variantToggle(), nullptr);
        EXPECT_EQ(body->variantToggle()->modernSegment()->accessibleName(), QStringLiteral("Modern, AI translation"));
        EXPECT_EQ(body->variantToggle()->originalSegment()->text(), QStringLiteral("Original"));
        TestSupport::tapCentre(body->variantToggle()->originalSegment());
        sheet.settle();
        body = sheet.onPage<CommentaryVoiceBody>(0);
        EXPECT_EQ(body->variant(), CommentaryTranslationVariant::original);
        EXPECT_TRUE(body->textBody()->textView()->document()->toPlainText().contains(QStringLiteral("Scimus autem")));
        EXPECT_EQ(sheet.expanded(), expanded);
        EXPECT_EQ(sheet.onPage<CommentaryVoiceCard>(0)->tintAlpha(), 0.0);
        // Switches back to the modern wording. The next pass needs this, since its copy check
        // looks for the modern text.
        TestSupport::tapCentre(body->variantToggle()->modernSegment());
        sheet.settle();

        // The source link opens the edition and nothing else happens.
        body = sheet.onPage<CommentaryVoiceBody>(0);
        auto *footer = body->findChild<CommentaryCitationFooter *>();
        ASSERT_NE(footer, nullptr);
        ASSERT_NE(footer->link(), nullptr);
        EXPECT_EQ(footer->link()->accessibleName(), QStringLiteral("Open the source at example.org"));
        // Emptied before the tap, so the comparison with a one-item list holds in both passes and
        // also catches a link opened twice.
        links.opened.clear();
        TestSupport::tapCentre(footer->link());
        sheet.settle();
        EXPECT_EQ(links.opened, QStringList{QStringLiteral("https://www.example.org/aquinas/romans")});
        EXPECT_EQ(sheet.expanded(), expanded);
    }

    // The introduction band: opened in an expanded sheet it shows its text and the sheet
    // stays; closed again, the text goes.
    auto *body = sheet.onPage<CommentaryVoiceBody>(0);
    // The loop left the sheet expanded. Entry 0 is the introduction, the first entry of this
    // voice.
    std::optional<QPointF> band = voiceCardBandPoint(*body->textBody(), 0);
    ASSERT_TRUE(band);
    EXPECT_FALSE(body->textBody()->textView()->document()->toPlainText().contains(QStringLiteral("grace of Christ")));
    voiceCardTap(body->textBody()->textView()->viewport(), *band);
    sheet.settle();
    body = sheet.onPage<CommentaryVoiceBody>(0);
    EXPECT_TRUE(body->openIntros().contains(0));
    EXPECT_TRUE(body->textBody()->textView()->document()->toPlainText().contains(QStringLiteral("grace of Christ")));
    EXPECT_TRUE(sheet.expanded());
    TestSupport::saveGrab(TestSupport::renderWidget(sheet.window.page), QStringLiteral("commentary-voice-card-intro-open"));

    // Collapsed, opening it expands the sheet, so that the text has room.
    band = voiceCardBandPoint(*body->textBody(), 0);
    // The point was worked out anew because opening the band put its text into the document; this
    // second tap closes it, so the collapsed case starts with the introduction shut.
    voiceCardTap(body->textBody()->textView()->viewport(), *band);
    sheet.settle();
    sheet.toggleExpanded();
    ASSERT_FALSE(sheet.expanded());
    body = sheet.onPage<CommentaryVoiceBody>(0);
    EXPECT_FALSE(body->openIntros().contains(0));
    band = voiceCardBandPoint(*body->textBody(), 0);
    voiceCardTap(body->textBody()->textView()->viewport(), *band);
    sheet.settle();
    EXPECT_TRUE(sheet.expanded());
    EXPECT_TRUE(sheet.onPage<CommentaryVoiceBody>(0)->openIntros().contains(0));
}

// Follows the tap both ways, then checks that a wheel turn does not count as a tap and that a long
// upward drag expands the sheet once.
TEST(CommentaryVoiceCardUiTest, TheTextCollapsesOnATapAndTheCardExpandsOnOne)
{
    VoiceCardSheet sheet(voiceCardEntries());
    ASSERT_FALSE(sheet.expanded());
    // Collapsed: a tap on the text goes on to the card, which expands the sheet.
    auto *body = sheet.onPage<CommentaryVoiceBody>(0);
    voiceCardTap(body->textBody()->textView()->viewport(), QPointF(40, 60));
    sheet.settle();
    ASSERT_TRUE(sheet.expanded());
    // Expanded: a mouse click on the text collapses after 300 ms.
    body = sheet.onPage<CommentaryVoiceBody>(0);
    voiceCardTap(body->textBody()->textView()->viewport(), QPointF(40, 60));
    // Right after the click the sheet is still expanded, because the collapse is delayed; the wait
    // that follows gives that delay real time to run out.
    EXPECT_TRUE(sheet.expanded());
    EXPECT_TRUE(TestSupport::waitFor([&] {
        sheet.settle();
        return !sheet.expanded();
    }));
    // A wheel on the collapsed text scrolls and never expands.
    body = sheet.onPage<CommentaryVoiceBody>(0);
    // An angle delta of -120 is one notch downwards; the empty pixel delta makes it an ordinary
    // mouse wheel and not a touchpad.
    QWheelEvent wheel(QPointF(40, 60), QPointF(40, 60), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(body->textBody()->textView()->viewport(), &wheel);
    sheet.settle();
    EXPECT_FALSE(sheet.expanded());

    // Pulling the collapsed text up past its end expands the sheet once, and the card
    // takes the drag for no tap.
    int toggles = 0;
    // Counts the state changes over the whole drag, so that a second toggle would be seen even if
    // the sheet ended up expanded.
    QObject::connect(&sheet.body->state(), &VerseSheetState::changed, [&] { ++toggles; });
    body = sheet.onPage<CommentaryVoiceBody>(0);
    QWidget *viewport = body->textBody()->textView()->viewport();
    // Starts 10 pixels above the bottom edge, to leave nearly the whole height for pulling
    // upwards.
    const QPointF start(60, viewport->height() - 10);
    // Longer than the viewport is high, so the drag goes on well after a short text has reached
    // its end. A viewport 300 high gives a pull of 500, sent as 50 moves of 10 pixels.
    const int pull = viewport->height() + 200;
    TestSupport::sendWindowMouse(viewport, QEvent::MouseButtonPress, start);
    for (int dy = 10; dy <= pull; dy += 10) {
        TestSupport::sendWindowMouse(viewport, QEvent::MouseMove, start - QPointF(0, dy));
    }
    TestSupport::sendWindowMouse(viewport, QEvent::MouseButtonRelease, start - QPointF(0, pull));
    sheet.settle();
    EXPECT_TRUE(sheet.expanded());
    EXPECT_EQ(toggles, 1);
}

// The chosen wording and the open introductions must survive a rebuild of the card but not a visit
// to another commentator. Both are set while collapsed, and opening the band is what expands the
// sheet and rebuilds the card.
TEST(CommentaryVoiceCardUiTest, AnotherCommentatorAndBackStartsAgain)
{
    VoiceCardSheet sheet(voiceCardEntries());
    auto *body = sheet.onPage<CommentaryVoiceBody>(0);
    TestSupport::tapCentre(body->variantToggle()->originalSegment());
    sheet.settle();
    std::optional<QPointF> band = voiceCardBandPoint(*sheet.onPage<CommentaryVoiceBody>(0)->textBody(), 0);
    ASSERT_TRUE(band);
    voiceCardTap(sheet.onPage<CommentaryVoiceBody>(0)->textBody()->textView()->viewport(), *band);
    sheet.settle();
    // Expanding rebuilt the card: the wording and the open introduction stayed.
    ASSERT_TRUE(sheet.expanded());
    body = sheet.onPage<CommentaryVoiceBody>(0);
    EXPECT_EQ(body->variant(), CommentaryTranslationVariant::original);
    EXPECT_TRUE(body->openIntros().contains(0));

    // Leaving for the second voice and coming back must put the first one in its opening state:
    // modern wording, no introduction open.
    sheet.showPage(1);
    sheet.showPage(0);
    body = sheet.onPage<CommentaryVoiceBody>(0);
    EXPECT_EQ(body->variant(), CommentaryTranslationVariant::modern);
    EXPECT_TRUE(body->openIntros().isEmpty());
}

TEST(CommentaryVoiceCardUiTest, RightToLeftTextAndMarkupAsText)
{
    const QString sentence = QStringLiteral("\u0644\u0623\u0646\u0647 \u0647\u0643\u0630\u0627 \u0623\u062d\u0628 \u0627\u0644\u0644\u0647 "
                                            "\u0627\u0644\u0639\u0627\u0644\u0645 ");
    const QString arabic = sentence + sentence + sentence + QStringLiteral("<img src='file:///etc/hostname'>");
    // Two verses under the same author and work fall into one voice, and its text then starts with
    // a verse heading, which is checked for direction as well.
    QList<CommentaryEntry> entries{
        voiceCardEntry(QStringLiteral("ar1"), QStringLiteral("Ibn al-Tayyib"), QStringLiteral("Tafsir"), arabic, 28),
        voiceCardEntry(QStringLiteral("ar2"), QStringLiteral("Ibn al-Tayyib"), QStringLiteral("Tafsir"), arabic, 29)};
    CommentaryVoice voice = groupCommentaryVoices(entries).first();
    CommentaryVoiceBody::Inputs inputs;
    inputs.voice = voice;
    // Hands the text on unchanged, so the markup reaches the document builder as written. Parsed
    // as HTML, the tag would vanish from the plain text; finding it there shows that it was
    // inserted as text.
    inputs.sanitize = [](const QString &text) { return text; };
    CommentaryVoiceBody body(inputs);
    body.resize(380, 400);
    body.show();
    TestSupport::pumpFrame();
    QTextDocument *document = body.textBody()->textView()->document();
    EXPECT_TRUE(document->toPlainText().contains(QStringLiteral("<img src='file:///etc/hostname'>")));
    EXPECT_TRUE(document->toPlainText().startsWith(QStringLiteral("Verse 28")));
    // Covers every block, the "Verse 28" heading included, so a left-to-right heading above
    // right-to-left text would fail.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        EXPECT_EQ(block.blockFormat().layoutDirection(), Qt::RightToLeft) << block.text().toStdString();
    }
    EXPECT_EQ(body.textBody()->layoutDirection(), Qt::RightToLeft);
    TestSupport::saveGrab(TestSupport::renderWidget(&body), QStringLiteral("commentary-voice-body-rtl"));
}

// Compares a body switched while on screen with one that had the wording before it was first
// shown. The first serves as the subject and the second as the reference.
TEST(CommentaryVoiceCardUiTest, AWordingSwitchedInPlaceIsLaidOutAtTheCardsWidthAndLooksAsACardOpenedOnIt)
{
    // Repeated eight times so that both wordings wrap over several lines; a layout at a wrong
    // width would then show in the line breaks.
    const QString latin = QStringLiteral("Scimus autem quoniam diligentibus Deum omnia cooperantur in bonum. ").repeated(8);
    const QString english = QStringLiteral("We know that all things work together for good to those who love God. ").repeated(8);
    QList<CommentaryEntry> entries{
        voiceCardEntry(QStringLiteral("aq-latin"), QStringLiteral("Thomas Aquinas"), QStringLiteral("Original (Latin)"), latin),
        voiceCardEntry(QStringLiteral("aq-modern"), QStringLiteral("Thomas Aquinas"), QStringLiteral("Modern (AI translation)"), english)};
    CommentaryVoiceBody::Inputs inputs;
    inputs.voice = groupCommentaryVoices(entries).first();
    inputs.sanitize = [](const QString &text) { return text; };
    inputs.expanded = true;
    inputs.onToggleExpanded = [] {};

    CommentaryVoiceBody switched(inputs);
    switched.resize(420, 600);
    switched.show();
    TestSupport::pumpFrame();
    // Taken before the switch, as the width that the replaced text must match.
    const int shownWidth = switched.textBody()->textView()->viewport()->width();
    switched.setVariant(CommentaryTranslationVariant::original);
    // Before the new text view is even placed, its text stands at the width it is shown at.
    EXPECT_EQ(switched.textBody()->textView()->document()->pageSize().width(), shownWidth);
    TestSupport::pumpFrame();
    TestSupport::pumpFrame();

    CommentaryVoiceBody opened(inputs);
    // Set before the body is resized or shown, so no switch happens on screen. The two frames
    // pumped afterwards match those given to the switched body, which keeps the pictures
    // comparable.
    opened.setVariant(CommentaryTranslationVariant::original);
    opened.resize(420, 600);
    opened.show();
    TestSupport::pumpFrame();
    TestSupport::pumpFrame();
    EXPECT_EQ(switched.textBody()->textView()->document()->pageSize().width(), shownWidth);
    // Compares the rendered pictures as a whole, so a difference in position, colour or line
    // breaks is enough to fail.
    EXPECT_EQ(TestSupport::renderWidget(&switched), TestSupport::renderWidget(&opened));
}

// Runs over the generated packs at a wide and a narrow window size, each collapsed and expanded.
// Without both packs there is nothing to compare, and the test skips.
TEST(CommentaryVoiceCardUiTest, TheShippedCommentariesOnThePsalms)
{
    const VoiceCardPlace psalm23{QStringLiteral("psalms"), QStringLiteral("Psalms"), 23, 1};
    const QList<CommentaryEntry> henry = voiceCardShipped(QStringLiteral("mhcc"), psalm23);
    const QList<CommentaryEntry> treasury = voiceCardShipped(QStringLiteral("tdavid"), psalm23);
    if (henry.isEmpty() || treasury.isEmpty()) {
        GTEST_SKIP() << "the commentaries were not generated (no asset generator)";
    }
    TestSupport::loadReadingFonts();
    for (const QSize size : {QSize(1400, 900), QSize(420, 860)}) {
        SCOPED_TRACE(size.width());
        // The order of the joined lists decides the pages: the entries from the first pack come up
        // as page 0, which is the one examined.
        VoiceCardSheet sheet(henry + treasury, size, psalm23);
        ASSERT_EQ(sheet.body->commentaryTab()->pager()->voiceCount(), 2);
        const QString tag = QStringLiteral("commentary-voice-card-psalm-23-1-%1").arg(size.width());
        for (bool expanded : {false, true}) {
            if (sheet.expanded() != expanded) {
                sheet.toggleExpanded();
            }
            auto *body = sheet.shownBody(0);
            ASSERT_NE(body, nullptr);
            // One shipped work per commentator: no toggle, no label, no band; the footer
            // names the edition.
            EXPECT_EQ(body->variantToggle(), nullptr);
            auto *footer = body->findChild<CommentaryCitationFooter *>();
            ASSERT_NE(footer, nullptr);
            EXPECT_FALSE(footer->plan().pending);
            // The footer sits under the text's last line, inside the scroll.
            QTextBrowser *text = body->textBody()->textView();
            // The footer moves with the text, so it is measured only after scrolling to the very
            // end, where it has to lie fully between the top and bottom of the viewport.
            text->verticalScrollBar()->setValue(text->verticalScrollBar()->maximum());
            TestSupport::pumpFrame();
            EXPECT_LE(footer->geometry().bottom(), text->viewport()->height());
            EXPECT_GE(footer->geometry().top(), 0);
            // Back to the top, so the saved pictures show the beginning of the text and not its
            // end.
            text->verticalScrollBar()->setValue(0);
            TestSupport::pumpFrame();
            const QString name = tag + (expanded ? QStringLiteral("-expanded") : QStringLiteral("-collapsed"));
            TestSupport::saveGrab(TestSupport::renderWidget(sheet.window.page), name);
            TestSupport::saveScreenGrab(sheet.window.page, name);
        }
    }
}

// Taps a glossary term inside the text. The term must take the tap for itself: a sheet opens
// above, and the verse sheet neither expands nor collapses, at once or later.
TEST(CommentaryVoiceCardUiTest, AGlossaryTermInAShippedCardOpensItsSheetAndLeavesTheSheet)
{
    const VoiceCardPlace psalm18{QStringLiteral("psalms"), QStringLiteral("Psalms"), 18, 1};
    const QList<CommentaryEntry> treasury = voiceCardShipped(QStringLiteral("tdavid"), psalm18);
    if (treasury.isEmpty()) {
        GTEST_SKIP() << "the commentaries were not generated (no asset generator)";
    }
    TestSupport::loadReadingFonts();
    VoiceCardSheet sheet(treasury, QSize(452, 800), psalm18);
    for (bool expanded : {false, true}) {
        SCOPED_TRACE(expanded ? "expanded" : "collapsed");
        if (sheet.expanded() != expanded) {
            sheet.toggleExpanded();
        }
        auto *body = sheet.shownBody(0);
        ASSERT_NE(body, nullptr);
        QTextBrowser *text = body->textBody()->textView();
        const QTextCursor found = text->document()->find(QStringLiteral("LXX"));
        ASSERT_FALSE(found.isNull());
        QTextCursor middle = found;
        // Moves one character into the match, so the tapped point lies inside the word and not on
        // its edge. A match that starts at position 40 gives a cursor at 41.
        middle.setPosition(found.selectionStart() + 1);
        // ensureCursorVisible() scrolls to the view's own cursor, so that cursor must be set
        // first. The rectangle is read after the scroll, because it is in viewport coordinates and
        // would be out of date otherwise.
        text->setTextCursor(middle);
        text->ensureCursorVisible();
        const QPointF at = text->cursorRect(middle).center();
        // Confirms that the point hits the term before it is tapped, so a failure further down
        // concerns the tap and not the aim.
        ASSERT_EQ(body->textBody()->glossAt(at), QStringLiteral("LXX"));
        // Kept to show that the route on top after the tap is a new one and not the route that was
        // there already.
        Route *before = sheet.window.top();
        voiceCardTap(text->viewport(), at);
        sheet.settle();
        auto *gloss = qobject_cast<SheetRoute *>(sheet.window.top());
        ASSERT_NE(gloss, nullptr);
        EXPECT_NE(gloss, before);
        EXPECT_EQ(sheet.expanded(), expanded);
        if (expanded) {
            TestSupport::saveGrab(TestSupport::renderWidget(&sheet.window.navigator), QStringLiteral("commentary-voice-card-gloss-lxx"));
            TestSupport::saveScreenGrab(sheet.window.page, QStringLiteral("commentary-voice-card-gloss-lxx"));
        }
        // Closes the glossary sheet, so the next pass can reach the card again and compares
        // against the right top route.
        sheet.window.navigator.maybePop();
        sheet.settle();
        // The press was the term's: no collapse is pending for it.
        TestSupport::waitFor([] { return false; }, 400ms);
        // The wait above has a condition that is never true and so simply lasts 400 ms. That is
        // longer than the 300 ms after which a click on expanded text collapses the sheet, so a
        // pending collapse would have happened by now.
        EXPECT_EQ(sheet.expanded(), expanded);
    }
}

// Opens a text of more than a million characters, which is prepared on a worker and laid out in
// steps, and checks that scrolling, the fade and the footer all follow the text's final height.
TEST(CommentaryVoiceCardUiTest, TheLongestShippedEntryOpensAndScrolls)
{
    const VoiceCardPlace psalm119{QStringLiteral("psalms"), QStringLiteral("Psalms"), 119, 1};
    const QList<CommentaryEntry> treasury = voiceCardShipped(QStringLiteral("tdavid"), psalm119);
    if (treasury.isEmpty()) {
        GTEST_SKIP() << "the commentaries were not generated (no asset generator)";
    }
    VoiceCardSheet sheet(treasury, QSize(420, 860), psalm119);
    // The text is prepared on a worker; the card shows it when it is ready, and again
    // after expanding builds the card anew.
    ASSERT_NE(sheet.shownBody(0), nullptr);
    sheet.toggleExpanded();
    // Expanding replaced the card, so the body must be awaited again; a pointer from before the
    // toggle would not do.
    auto *body = sheet.shownBody(0);
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->textBody()->isExpanded());
    QTextBrowser *text = body->textBody()->textView();
    EXPECT_GT(text->document()->characterCount(), 1000000);
    QScrollBar *bar = text->verticalScrollBar();
    // Laid out in steps on the loop: the range grows to the whole text.
    EXPECT_TRUE(TestSupport::waitFor([&] {
        TestSupport::pumpEvents();
        return bar->maximum() > 100000;
    }));
    // The rest at once, as the steps would.
    text->document()->documentLayout()->documentSize();
    // Delivers the events queued by finishing the layout, so the scroll range and the fade are up
    // to date before they are checked.
    TestSupport::pumpEvents();
    // The card's fade follows the text that arrived after it was made.
    auto *hint = sheet.onPage<ScrollMoreHint>(0);
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->moreBelow());
    bar->setValue(bar->maximum() / 2);
    TestSupport::pumpFrame();
    // A scroll bar clamps its value to the range, so reading back the half-way point shows that
    // the range still covers it after a frame was drawn.
    EXPECT_EQ(bar->value(), bar->maximum() / 2);
    bar->setValue(bar->maximum());
    TestSupport::pumpFrame();
    auto *footer = body->findChild<CommentaryCitationFooter *>();
    ASSERT_NE(footer, nullptr);
    // At the very end the footer must be at least partly in view, and the fade must stop promising
    // more text.
    EXPECT_TRUE(text->viewport()->rect().intersects(footer->geometry()));
    EXPECT_FALSE(hint->moreBelow());
}
