#pragma once

#include "features/bible/application/reading_surface/press_feedback.h"
#include "features/bible/presentation/screens/bible_screen_state_updates.h"
#include "features/bible/presentation/screens/words/bible_screen_verse_sources_options.h"

#include <QString>

#include <optional>

class BibleScreenVerseMarks;
class BibleScreenWordStudy;
class BibleScreenWordStudySheets;
class QObject;
class QWidget;
class ReaderScrollView;
struct BibleScreenDeps;
struct SelectedWord;

// What the reader's words (word study with its tokens and handles, and the word actions)
// ask of the reader around them: its services, its list and presses, the sheets they hand
// over to and the marks they read. The reader's state implements it.
class BibleScreenWordsHost : public BibleScreenStateUpdates
{
public:
    // The reader as an object: what a deferred call is tied to, and what says that the
    // reader is gone.
    virtual QObject &lifetime() = 0;
    virtual bool mounted() const = 0;
    // Whether this is the reader mounted last (BibleScreenState::activeReader).
    virtual bool isActiveReader() const = 0;
    virtual const BibleScreenDeps &deps() const = 0;
    // The screen, for what opens over it.
    virtual QWidget &screenWidget() const = 0;
    virtual ReaderScrollView *list() const = 0;
    virtual const std::optional<QString> &loadedTranslationId() const = 0;
    virtual const std::optional<QString> &sourcesVerseId() const = 0;

    virtual const PressedState &pressed() const = 0;
    virtual void setPressedState(const PressedState &state) = 0;
    virtual void cancelPressFeedback(int verse) = 0;
    virtual bool isPinchInProgress() const = 0;

    // A word-study bottom sheet is up, or the inspector shows word study (or word actions).
    virtual bool isWordStudySurfaceOpen() const = 0;
    virtual void syncWordStudySheetForSelection() = 0;
    virtual void scrollSelectedWordIntoView(const QString &wordId) = 0;
    virtual bool seekAudioToVerse(const QString &bookId, int chapter, const QString &translationId, int verse) = 0;
    virtual void openVerseSourcesSheet(
        const QString &bookId, int chapter, const QString &translationId, int verse, const VerseSourcesOptions &options)
        = 0;
    virtual void switchWordStudyToSources(const SelectedWord &selection, bool captureSourceWord = true) = 0;

    virtual BibleScreenVerseMarks &verseMarks() const = 0;
    virtual BibleScreenWordStudy &wordStudy() const = 0;
    virtual BibleScreenWordStudySheets &wordStudySheets() const = 0;

protected:
    ~BibleScreenWordsHost() = default;
};
