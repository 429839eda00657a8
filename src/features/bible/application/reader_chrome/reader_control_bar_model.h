#pragma once

#include <QString>

#include <optional>

// What the reader's control bar shows, derived from the stores it watches. The bar
// rebuilds its pieces only when this changes: a position report that leaves the verse as
// it was gives the same model.
struct ReaderControlBarInputs
{
    QString bookId;
    // The translation has narration; false while that is not yet known.
    bool translationHasAudio = false;
    // The player's track, when it is a Bible chapter (playing or paused).
    bool bibleLoaded = false;
    QString trackTitle;
    int trackChapter = 0;
    int queueIndex = 0;
    bool playing = false;
    // The verse being read, while a Bible track is loaded.
    std::optional<int> verse;
    // The window is wide enough for the desktop shell.
    bool desktopShell = false;
    bool readingMode = false;
    bool underlinesPinned = false;
    bool hintShowing = false;
    bool insightsOffered = false;
};

struct ReaderControlBarModel
{
    bool modePillOffered = false;
    bool readingMode = false;
    // While Bible narration is loaded the asides step out of the way.
    bool asidesHidden = false;
    QString lexiconLetter;
    bool underlinesOn = false;
    bool insights = false;
    bool listenOffered = false;
    // The listen pill's label while listening is offered and a Bible track is loaded;
    // none shows the play button.
    std::optional<QString> listenPillLabel;
    bool playing = false;
    bool hint = false;

    int asideCount() const { return insights ? 2 : 1; }
    bool listenLast() const { return listenOffered; }

    bool operator==(const ReaderControlBarModel &) const = default;
};

ReaderControlBarModel readerControlBarModel(const ReaderControlBarInputs &inputs);

// "John 3", "John 3:16" once the verse is known.
QString readerListenLabel(const QString &title, int chapter, std::optional<int> verse);
// "α" for a New Testament book, "א" for any other.
QString lexiconLetterFor(const QString &bookId);
