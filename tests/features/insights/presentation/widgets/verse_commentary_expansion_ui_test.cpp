// A verse's commentary under its open row: voices in time order, their headers, opening
// several at once, the "About" link, and the notes for a failure and for no voice.

#include "features/insights/presentation/widgets/verse_commentary_expansion.h"

#include "features/insights/application/insights_providers.h"
#include "features/insights/presentation/widgets/insights_text_button.h"
#include "services/assets/asset_source.h"
#include "services/commentary/commentator_directory_provider.h"
#include "shared/navigation/app_router.h"
#include "shared/widgets/press_bounce.h"
#include "utils/errors.h"

#include "test_support.h"
#include "ui_test_support.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Builds one commentator's voice from pairs of work and text. The author is written to the voice
// and to its entries, and the entries are placed at Romans 3:24 whatever verse was asked for.
CommentaryVoice expansionVoice(const char *author, QList<std::pair<const char *, const char *>> entries)
{
    CommentaryVoice voice;
    voice.author = QString::fromUtf8(author);
    for (const auto &[work, text] : entries) {
        CommentaryEntry entry;
        entry.author = voice.author;
        // A null work leaves the entry without a title, which is how a voice with no source in its
        // header is made.
        if (work) {
            entry.work = QString::fromUtf8(work);
        }
        entry.text = QString::fromUtf8(text);
        entry.book = QStringLiteral("Romans");
        entry.chapter = 3;
        entry.verse = 24;
        voice.entries.append(entry);
    }
    return voice;
}

// "romans|3|24": four voices; "romans|3|25" none; "romans|3|26" fails.
Task<QList<CommentaryVoice>> expansionVoices(QString key)
{
    // Just the verse at the end of the key decides the outcome, so book and chapter play no part
    // in this fixture.
    if (key.endsWith(QLatin1String("|26"))) {
        throw StateError(QStringLiteral("offline"));
    }
    if (!key.endsWith(QLatin1String("|24"))) {
        co_return QList<CommentaryVoice>();
    }
    // The voices are deliberately out of time order, so the expected order can only come from
    // sorting. The first text has blank space around it for the trimming check.
    co_return QList<CommentaryVoice>{
        expansionVoice("John Calvin",
            {{"Institutes", "\n  Freely, by his grace.  \n"}, {"Commentary on Romans", "Justified freely."}, {"Sermons", "Grace alone."}}),
        expansionVoice("A Desert Monk", {{nullptr, "A saying."}}),
        expansionVoice("Augustine", {{"On the Spirit and the Letter", "Grace is given."}}),
        expansionVoice("Ambrose", {{"Letters", "Without works."}}),
    };
}

// The name is what ties a person to a voice's author, the century sets the order and the header's
// date, and the id goes into the "About" link.
Commentator expansionPerson(const char *id, const char *name, int century)
{
    Commentator person;
    person.id = QString::fromLatin1(id);
    person.name = QString::fromLatin1(name);
    person.century = century;
    return person;
}

struct ExpansionPage
{
    explicit ExpansionPage(int verse)
    {
        // This setting is static and outlives the page, so the destructor has to undo it.
        CommentatorDirectory::setAssetsForTesting(&assets);
        directory.start();
        // Puts a ready directory in place of one read from assets. "A Desert Monk" is left out, to
        // have a voice that nobody knows.
        directory.setValue(std::make_shared<const CommentatorDirectory>(QList<Commentator>{expansionPerson("calvin", "John Calvin", 16),
            expansionPerson("augustine", "Augustine", 4), expansionPerson("ambrose", "Ambrose", 4)}));
        InsightsProvidersDeps deps;
        deps.loadVerseCommentary = &expansionVoices;
        deps.commentators = &directory;
        providers = std::make_unique<InsightsProviders>(deps);
        auto *column = new QVBoxLayout(&page);
        expansion = new VerseCommentaryExpansion(providers.get(), QStringLiteral("romans"), 3, verse, &router);
        column->addWidget(expansion);
        column->addStretch(1);
        page.resize(460, 700);
        page.show();
        // Waits for loading to end rather than for voices, since a verse with none or a failed one
        // never shows any.
        TestSupport::waitFor([this] { return !expansion->isLoading(); }, 10s);
        QCoreApplication::processEvents();
    }

    // Runs before the members are destroyed, so the static pointer is cleared while the assets it
    // points to still exist.
    ~ExpansionPage() { CommentatorDirectory::setAssetsForTesting(nullptr); }

    // Opening a voice moves the headers below it. The events are handled here so that the next tap
    // finds its header in the new place.
    void tap(const QString &author)
    {
        TestSupport::tapCentre(expansion->headerOf(author));
        QCoreApplication::processEvents();
    }

    // The order counts: the page with the expansion goes first, then the router, the providers,
    // the directory and the assets they use.
    FakeAssetSource assets;
    CommentatorDirectoryProvider directory;
    std::unique_ptr<InsightsProviders> providers;
    StackRouter router{QStringLiteral("/insights/romans")};
    TestSupport::PalettePage page;
    VerseCommentaryExpansion *expansion = nullptr;
};

} // namespace

TEST(VerseCommentaryExpansion, VoicesComeInTimeOrderAndOpenToTheirComments)
{
    ExpansionPage shown(24);
    // Ambrose and Augustine share the 4th century and fall back to name order. Calvin, of the
    // 16th, follows, and the voice without a century comes last.
    EXPECT_EQ(shown.expansion->authors(), QStringList({"Ambrose", "Augustine", "John Calvin", "A Desert Monk"}));
    // Several works are given as a number, while a single one, as for Ambrose, is named.
    EXPECT_EQ(shown.expansion->headerTexts(QStringLiteral("John Calvin")), QStringList({"John Calvin", "16th c.", "3 sources"}));
    EXPECT_EQ(shown.expansion->headerTexts(QStringLiteral("Ambrose")), QStringList({"Ambrose", "4th c.", "Letters"}));
    EXPECT_EQ(shown.expansion->headerTexts(QStringLiteral("A Desert Monk")), QStringList({"A Desert Monk"}));
    EXPECT_FALSE(shown.expansion->isOpen(QStringLiteral("John Calvin")));

    // Two open at once; entries trimmed; "About" only for a known commentator.
    shown.tap(QStringLiteral("John Calvin"));
    shown.tap(QStringLiteral("A Desert Monk"));
    EXPECT_TRUE(shown.expansion->isOpen(QStringLiteral("John Calvin")));
    EXPECT_TRUE(shown.expansion->isOpen(QStringLiteral("A Desert Monk")));
    EXPECT_EQ(shown.expansion->entryTexts(QStringLiteral("John Calvin")),
        QStringList({"Freely, by his grace.", "Justified freely.", "Grace alone."}));
    // Without a directory entry there is no id to link to, so there is no button either.
    EXPECT_EQ(shown.expansion->aboutOf(QStringLiteral("A Desert Monk")), nullptr);
    InsightsTextButton *about = shown.expansion->aboutOf(QStringLiteral("John Calvin"));
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->text(), "About John Calvin");
    TestSupport::saveGrab(TestSupport::renderWidget(&shown.page), QStringLiteral("verse-commentary-expansion"));
    TestSupport::tapCentre(about);
    // The page is addressed by the directory's id, not the name, and the book on show goes along
    // as a query.
    EXPECT_EQ(shown.router.location(), "/theologian/calvin?book=romans");

    // A second tap closes that voice and leaves the other open.
    shown.tap(QStringLiteral("John Calvin"));
    EXPECT_FALSE(shown.expansion->isOpen(QStringLiteral("John Calvin")));
    EXPECT_TRUE(shown.expansion->isOpen(QStringLiteral("A Desert Monk")));
}

TEST(VerseCommentaryExpansion, SaysWhenNothingCanBeReadHere)
{
    // Verse 25 loads well but brings no voices, while 26 below throws; a reader is told which of
    // the two happened.
    ExpansionPage none(25);
    EXPECT_TRUE(none.expansion->authors().isEmpty());
    EXPECT_EQ(none.expansion->noteText(),
        "The commentators indexed for this verse are hosted \u2014 connect, or install them from the Library, to read them here.");
    ExpansionPage failed(26);
    EXPECT_EQ(failed.expansion->noteText(), "Commentary could not be loaded.");
}

TEST(VerseCommentaryExpansion, WithoutADirectoryVoicesGoByName)
{
    CommentatorDirectory empty;
    // The voices have no entries, as sorting looks at the authors, and they stand in reverse of
    // the expected order. With no centuries known, the name alone decides.
    const QList<CommentaryVoice> voices
        = {expansionVoice("John Calvin", {}), expansionVoice("Augustine", {}), expansionVoice("Ambrose", {})};
    QStringList names;
    for (const CommentaryVoice &voice : VerseCommentaryExpansion::chronological(voices, empty)) {
        names << voice.author;
    }
    EXPECT_EQ(names, QStringList({"Ambrose", "Augustine", "John Calvin"}));
}
