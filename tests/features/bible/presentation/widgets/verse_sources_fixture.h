/*
 * Builds everything the source tabs depend on inside one object and hands it out through deps().
 * Letter and online hymn lookups stay pending until the test sets a value on the matching promise,
 * while pickers and confirmations answer at once from the next values the test stored. Other
 * callbacks only write down what they were asked. A test that needs hymns calls holdHymns() before
 * deps(), because deps() passes on a plain pointer to the current study store. The returned struct
 * points into the rig, so the rig must outlive every tab made from it.
 */
#pragma once

// The stores and services the verse sheet's creeds, letters and hymns tabs reach, made for
// one test: a preference store of its own, connectivity the test switches, the user's
// link stores, a study store holding a given hymn library, the scriptable player, a
// router that records pushes, and online lookups the test answers.

#include "features/bible/presentation/widgets/verse_sheet/verse_sources_deps.h"
#include "features/study/application/personal_hymn_refs_store.h"
#include "features/study/application/personal_letter_refs_store.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/connectivity/connectivity_service.h"
#include "services/connectivity/connectivity_store.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/app_router.h"
#include "utils/clock.h"

#include "memory_study_repository.h"
#include "test_support.h"

#include <QList>

namespace VerseSourcesFixture {

inline Task<HymnLibrary> readyLibrary(HymnLibrary library)
{
    co_return library;
}

// Waiting on a shared future lets several lookups wait for the same answer, and a lookup made
// after the answer was set still gets it.
inline Task<LetterLibrary> heldLetters(SharedFuture<LetterLibrary> answer)
{
    co_return co_await answer;
}

inline Task<QList<Hymn>> heldHymns(SharedFuture<QList<Hymn>> answer)
{
    co_return co_await answer;
}

inline Task<std::optional<Hymn>> pickedHymn(std::optional<Hymn> hymn)
{
    co_return hymn;
}

inline Task<std::optional<Letter>> pickedLetter(std::optional<Letter> letter)
{
    co_return letter;
}

inline Task<std::optional<LetterSectionChoice>> pickedSection(std::optional<LetterSectionChoice> choice)
{
    co_return choice;
}

inline Task<bool> answered(bool yes)
{
    co_return yes;
}

struct Rig
{
    // Members are initialized in the order they are declared, so the source exists before the
    // service that takes it, and the service before the store that points to it.
    Rig()
        : source(new FakeConnectivitySource())
        , service(source)
        , connectivity(&service)
        , letterLinks(PersonalRecordsStoreDeps{&prefs, &clock})
        , hymnLinks(PersonalRecordsStoreDeps{&prefs, &clock})
        , audio(HymnAudioStoreDeps{&prefs})
    {
        // The session is static and outlasts a single test, so the user is cleared before the link
        // stores load their records.
        UserSession::setFromSupabaseUserId(std::nullopt);
        TestSupport::runTask(letterLinks.initialize());
        TestSupport::runTask(hymnLinks.initialize());
    }

    // Pumps events after the switch so that listeners have seen the new state when this returns.
    void setOnline(bool online)
    {
        source->setKinds(QList<ConnectionKind>{online ? ConnectionKind::wifi : ConnectionKind::none});
        TestSupport::pumpEvents();
    }

    // A study store over an empty repository holding `library` as its hymn library.
    void holdHymns(const HymnLibrary &library)
    {
        BibleStudyStoreDeps deps{&repository, nullptr, nullptr, nullptr, &prefs};
        deps.loadHymnLibrary = [library] { return readyLibrary(library); };
        study = std::make_unique<BibleStudyStore>(deps);
        // Run to its end here, so the hymns are already in the store when a tab is built.
        TestSupport::runTask(study->hydrateHymnLibrary());
    }

    VerseSourcesDeps deps()
    {
        // Without holdHymns() the first call makes a store with no library loader. Later calls
        // reuse it, so all tabs of one rig share a store.
        if (!study) {
            BibleStudyStoreDeps none{&repository, nullptr, nullptr, nullptr, &prefs};
            study = std::make_unique<BibleStudyStore>(none);
        }
        VerseSourcesDeps deps;
        deps.router = &router;
        deps.connectivity = &connectivity;
        deps.study = study.get();
        deps.hymnLinks = &hymnLinks;
        deps.letterLinks = &letterLinks;
        deps.audio = &audio;
        deps.installedLetters = [this] { return heldLetters(installed.future()); };
        deps.onlineLetters.loadFull = [this] {
            // Counted when the load is asked for, before any answer, so a test can check for
            // repeated loads while one is still pending.
            ++fullLoads;
            return heldLetters(full.future());
        };
        deps.onlineHymns.hymnsForVerse = [this](QString bookId, int chapter, int verse) {
            onlineAsked.append(QStringLiteral("%1 %2:%3").arg(bookId).arg(chapter).arg(verse));
            // Each question gets its own promise at the same index as its text in onlineAsked, so
            // a test can answer several questions separately and in any order. A question about
            // Romans 8:14 is written as "romans 8:14".
            onlineHymns.append(Promise<QList<Hymn>>());
            return heldHymns(onlineHymns.last().future());
        };
        deps.onlineHymns.loadCatalog = [] { return readyLibrary(HymnLibrary{}); };
        // The next pick is read when the picker is called, so a test may set or change it after
        // taking the deps.
        deps.pickHymn = [this](QWidget *, QString) { return pickedHymn(nextHymn); };
        deps.pickLetter = [this](QWidget *, QString) { return pickedLetter(nextLetter); };
        deps.pickSection = [this](QWidget *, Letter) { return pickedSection(nextSection); };
        deps.confirmRemove = [this](QWidget *, QString title) {
            confirmTitles.append(title);
            return answered(confirmAnswer);
        };
        deps.playHymn = [this](QWidget *, Hymn hymn, QStringList) { played.append(hymn.id); };
        deps.openLink = [this](QString url) -> Task<> {
            opened.append(url);
            co_return;
        };
        return deps;
    }

    MemoryPreferenceStore prefs;
    FakeClock clock{QDateTime(QDate(2026, 12, 19), QTime(10, 0))};
    FakeConnectivitySource *source;
    ConnectivityService service;
    ConnectivityStore connectivity;
    PersonalLetterRefsStore letterLinks;
    PersonalHymnRefsStore hymnLinks;
    HymnAudioPlaybackStore audio;
    MemoryStudyRepository repository;
    // Null until holdHymns() or deps() makes it.
    std::unique_ptr<BibleStudyStore> study;
    StackRouter router{QStringLiteral("/bible")};

    Promise<LetterLibrary> installed;
    Promise<LetterLibrary> full;
    int fullLoads = 0;
    QStringList onlineAsked;
    QList<Promise<QList<Hymn>>> onlineHymns;
    std::optional<Hymn> nextHymn;
    std::optional<Letter> nextLetter;
    std::optional<LetterSectionChoice> nextSection;
    bool confirmAnswer = true;
    QStringList confirmTitles;
    QStringList played;
    QStringList opened;
};

} // namespace VerseSourcesFixture
