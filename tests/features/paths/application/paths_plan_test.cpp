// Which catechism the Paths screen shows, loading a set's document in the Paths language,
// and the provider that shares one set's paths between its holders and builds them again
// when the language changes.

#include "features/paths/application/paths_plan.h"

#include "features/confessions/application/confession_spanish_overlay.h"
#include "features/paths/application/paths_settings.h"
#include "features/paths/domain/study_path_fixture.h"
#include "services/preferences/preference_store.h"

#include "offline_confession_library.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>

using TestSupport::runTask;

namespace {

// Builds the manifest entry of a downloaded document. The id doubles as the title, since these
// tests tell documents apart by id.
ConfessionManifestEntry pathsPlanInstall(const QString &id, const QString &kind)
{
    ConfessionManifestEntry entry;
    entry.id = id;
    entry.kind = kind;
    entry.title = id;
    return entry;
}

// Wraps the shared future in a task, because runTask drives tasks. The future is taken by value so
// that the coroutine frame keeps its own copy while it is suspended. A failed future throws from
// the await and so out of runTask.
Task<QList<StudyPath>> pathsPlanSettled(SharedFuture<QList<StudyPath>> value)
{
    co_return co_await value;
}

// Joins each path's title and range into one string, so that a single list comparison checks the
// number of paths, their order, their split and their language.
QStringList pathsPlanTitles(const QList<StudyPath> &paths)
{
    QStringList titles;
    for (const StudyPath &path : paths) {
        titles << path.title + QStringLiteral(" ") + path.rangeLabel;
    }
    return titles;
}

TEST(PathsPlan, ShowsTheChosenCatechismElseTheWidgetsElseTheShorterCatechism)
{
    // The two lists differ in the downloaded catechism only. An empty manifest still offers the
    // built-in catechisms, as the cases with the second list show. The table below keeps pointers
    // to both lists, so they have to stay alive as long as it does.
    const QList<CatechismSource> installed = catechismSourceOptions({pathsPlanInstall("a-downloaded-catechism", "catechism")});
    const QList<CatechismSource> removed = catechismSourceOptions({});
    const struct
    {
        std::optional<QString> chosen;
        QString widget;
        const QList<CatechismSource> *options;
        QString expected;
    } cases[] = {
        {QStringLiteral("heidelberg-catechism"), "westminster-larger-catechism", &removed, "heidelberg-catechism"},
        {QStringLiteral("a-downloaded-catechism"), "westminster-larger-catechism", &installed, "a-downloaded-catechism"},
        // The download was removed: the widget's catechism, then the shorter catechism.
        {QStringLiteral("a-downloaded-catechism"), "westminster-larger-catechism", &removed, "westminster-larger-catechism"},
        {QStringLiteral("a-downloaded-catechism"), "a-downloaded-catechism", &removed, "westminster-shorter-catechism"},
        // A confession is no set.
        {QStringLiteral("westminster-confession"), "nicene-creed", &removed, "westminster-shorter-catechism"},
        {std::nullopt, "luthers-small-catechism", &removed, "luthers-small-catechism"},
        // A catechism whose text this build does not ship is no set: it would not load.
        {std::nullopt, "geneva-catechism", &removed, "westminster-shorter-catechism"},
        {std::nullopt, "", &removed, "westminster-shorter-catechism"},
    };
    for (const auto &testCase : cases) {
        // The choice falls through in steps: the chosen id if the options hold it as a catechism,
        // then the widget's id under the same test, then the shorter catechism. With the download
        // removed and named in both places, both steps fail and the last one answers.
        EXPECT_EQ(pathsDefaultSetId(testCase.chosen, testCase.widget, *testCase.options), testCase.expected)
            << testCase.chosen.value_or("none").toStdString() << " / " << testCase.widget.toStdString();
    }
}

// Wires a document library, the Spanish overlay and the language provider over in-memory assets
// and preferences. The members point at one another, so their declaration order matters: assets
// come before their readers, prefs before settings, settings before language. For the same reason
// a rig has to stay where it was built and not be copied.
struct PathsPlanRig
{
    PathsPlanRig()
        : offline(assets)
        , overlay(ConfessionSpanishOverlayDeps{&assets})
        , settings(&prefs)
        , language(settings)
        , deps{&offline.library, &overlay}
    {
        // Six questions are enough for two paths, 1 to 4 and 5 to 6, which the sharing test
        // expects.
        QList<ConfessionSection> sections = studyPathFixtureQuestions("hc", 1, 6);
        heidelberg = studyPathFixtureDocument(QStringLiteral("heidelberg-catechism"),
            {studyPathFixtureChapter(1, QString(), QStringLiteral("Heidelberg Catechism"), sections)});
        addStudyPathFixtureAsset(assets, heidelberg);
        // The overlay translates the chapter title and question 1 only. Questions 2 to 6 stay
        // without an entry, so the tests can see how a partly translated document loads. The path
        // is dereferenced unchecked, so the id has to be one that has a sidecar path.
        assets.add(*ConfessionSpanishOverlay::sidecarPathFor(QStringLiteral("heidelberg-catechism")),
            R"({"abbreviation": "CH", "chapters": {"1": {"title": "Catecismo de Heidelberg"}},
                "sections": {"hc-1": {"title": "¿Cuál es tu único consuelo?", "text": "Que no me pertenezco."}}})");
    }

    FakeAssetSource assets;
    OfflineConfessionLibrary offline;
    ConfessionSpanishOverlay overlay;
    MemoryPreferenceStore prefs;
    PathsSettings settings;
    PathsLanguageProvider language;
    PathsPlanDeps deps;
    ConfessionDocument heidelberg;
};

TEST(PathsPlan, TheCurrentDocumentIsTheWidgetsCreedOrConfessionElseTheWestminsterConfession)
{
    const QList<CatechismSource> options = catechismSourceOptions({pathsPlanInstall("an-installed-declaration", "declaration")});
    // An id that is a catechism and an id that nobody knows are treated alike: neither counts as a
    // creed or confession, and both lead to the Westminster Confession. A downloaded declaration
    // counts, because the options list it with its kind.
    const struct
    {
        const char *widgetSource;
        bool creedOrConfession;
        const char *current;
    } cases[] = {
        {"westminster-shorter-catechism", false, "westminster-confession"},
        {"no-such-document", false, "westminster-confession"},
        {"belgic-confession", true, "belgic-confession"},
        {"nicene-creed", true, "nicene-creed"},
        {"an-installed-declaration", true, "an-installed-declaration"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(isPathsCreedOrConfession(c.widgetSource, options), c.creedOrConfession) << c.widgetSource;
        EXPECT_EQ(pathsConfessionDocumentId(c.widgetSource, options), QString::fromUtf8(c.current)) << c.widgetSource;
    }
}

TEST(PathsPlan, LoadsTheSetInThePathsLanguageAndFailsForAnUnknownOne)
{
    PathsPlanRig rig;
    EXPECT_EQ(runTask(loadPathsDocument("heidelberg-catechism", StudyLanguage::en, rig.deps)), rig.heidelberg);
    const ConfessionDocument spanish = runTask(loadPathsDocument("heidelberg-catechism", StudyLanguage::es, rig.deps));
    EXPECT_EQ(spanish.chapters[0].title, QStringLiteral("Catecismo de Heidelberg"));
    // Question 1 has an overlay entry and gets the Spanish prefix. Question 2 has none and keeps
    // its English label, so the fallback works section by section and not for the whole document.
    EXPECT_EQ(spanish.chapters[0].sections[0].label, QStringLiteral("P. 1"));
    EXPECT_EQ(spanish.chapters[0].sections[1].label, QStringLiteral("Q. 2"));

    // The error is caught by hand because its message is checked too, which EXPECT_THROW alone
    // does not do. ADD_FAILURE is reached only if nothing was thrown.
    try {
        runTask(loadPathsDocument("no-such-catechism", StudyLanguage::en, rig.deps));
        ADD_FAILURE() << "an unknown set loaded";
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Unknown confession document: no-such-catechism"));
    }
}

TEST(PathsPlan, SharesASetsPathsBetweenHoldersAndBuildsThemAgainInANewLanguage)
{
    PathsPlanRig rig;
    PathsForSetProvider provider(rig.language, rig.deps);
    // Asking for an existing value must not create one, or this check and the ones after the
    // release would mean nothing.
    EXPECT_FALSE(provider.existing("heidelberg-catechism"));

    std::shared_ptr<PathsOfSet> first = provider.watch("heidelberg-catechism");
    // The future is copied out before the language changes, so that its state can later be
    // compared with that of the rebuilt value.
    const SharedFuture<QList<StudyPath>> english = first->value();
    EXPECT_EQ(pathsPlanTitles(runTask(pathsPlanSettled(english))),
        (QStringList{
            QStringLiteral("Heidelberg Catechism \u00B7 1 Q. 1\u20134"), QStringLiteral("Heidelberg Catechism \u00B7 2 Q. 5\u20136")}));

    // A second holder gets the same value, already built.
    std::shared_ptr<PathsOfSet> second = provider.watch("heidelberg-catechism");
    EXPECT_EQ(second, first);
    // Two futures with the same state share one result, which shows that the second holder started
    // no new build.
    EXPECT_EQ(second->value().state(), english.state());

    QSignalSpy changed(first.get(), &PathsOfSet::changed);
    runTask(rig.settings.setLanguage(StudyLanguage::es));
    EXPECT_EQ(changed.count(), 1);
    // Read through the second holder on purpose: the language change replaces the value inside the
    // shared object, so both holders see the new one without watching again.
    const SharedFuture<QList<StudyPath>> spanish = second->value();
    EXPECT_NE(spanish.state(), english.state());
    // Both ranges start with "P." although questions 5 and 6 have no overlay entry, so the prefix
    // of a range is not copied from those questions' own labels.
    EXPECT_EQ(pathsPlanTitles(runTask(pathsPlanSettled(spanish))),
        (QStringList{QStringLiteral("Catecismo de Heidelberg \u00B7 1 P. 1\u20134"),
            QStringLiteral("Catecismo de Heidelberg \u00B7 2 P. 5\u20136")}));
    EXPECT_EQ(first->value().state(), spanish.state());

    // An unknown set is the value's error; the last holder's release disposes the value.
    std::shared_ptr<PathsOfSet> unknown = provider.watch("no-such-catechism");
    // watch itself does not throw for an unknown id. The error sits in the future and comes out
    // when that is awaited.
    const SharedFuture<QList<StudyPath>> failing = unknown->value();
    EXPECT_THROW(runTask(pathsPlanSettled(failing)), StateError);
    EXPECT_TRUE(unknown->value().hasError());
    // A QPointer does not own its object and turns null when the object is destroyed, so it can
    // observe the release without delaying it.
    const QPointer<PathsOfSet> held(first.get());
    first.reset();
    EXPECT_TRUE(provider.existing("heidelberg-catechism"));
    second.reset();
    unknown.reset();
    EXPECT_FALSE(provider.existing("heidelberg-catechism"));
    EXPECT_FALSE(provider.existing("no-such-catechism"));
    // The provider already reports the value as gone, but the object itself is deleted through a
    // posted event. No event loop is running here, so the deferred deletes are flushed by hand
    // before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(held.isNull());
}

} // namespace
