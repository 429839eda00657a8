/*
 * Derives the control bar's model from its inputs alone, keeping no state, so equal inputs give
 * equal models.
 */
#include "features/bible/application/reader_chrome/reader_control_bar_model.h"

#include "constants/bible_books.h"

ReaderControlBarModel readerControlBarModel(const ReaderControlBarInputs &inputs)
{
    ReaderControlBarModel model;
    model.modePillOffered = !inputs.desktopShell;
    model.readingMode = inputs.readingMode;
    // Follows the loaded track alone, so the asides hide even when the shown translation offers no
    // listening.
    model.asidesHidden = inputs.bibleLoaded;
    model.lexiconLetter = lexiconLetterFor(inputs.bookId);
    model.underlinesOn = inputs.underlinesPinned;
    model.insights = inputs.insightsOffered;
    model.listenOffered = inputs.translationHasAudio;
    // Otherwise the label stays none and playing stays false, whatever the inputs say about the
    // player.
    if (model.listenOffered && inputs.bibleLoaded) {
        // The queue index counts on from the track's chapter: chapter 3 at index 2 with verse 16
        // reads "John 5:16".
        model.listenPillLabel = readerListenLabel(inputs.trackTitle, inputs.trackChapter + inputs.queueIndex, inputs.verse);
        model.playing = inputs.playing;
    }
    model.hint = inputs.hintShowing;
    return model;
}

QString readerListenLabel(const QString &title, int chapter, std::optional<int> verse)
{
    QString label = title + QLatin1Char(' ') + QString::number(chapter);
    if (verse) {
        label += QLatin1Char(':') + QString::number(*verse);
    }
    return label;
}

QString lexiconLetterFor(const QString &bookId)
{
    return testamentGroup(divisionForBookId(bookId)) == 1 ? QStringLiteral("α") : QStringLiteral("א");
}
