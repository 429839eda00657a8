#pragma once

#include "features/bible/application/verse_sheet/verse_online_sources.h"
#include "models/hymns/hymn.h"
#include "models/letters/letter.h"
#include "models/letters/letter_library.h"
#include "shared/widgets/letter_section_picker.h"
#include "utils/task.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class AppRouter;
class BibleStudyStore;
class ConnectivityStore;
class HymnAudioPlaybackStore;
class PersonalHymnRefsStore;
class PersonalLetterRefsStore;
class QWidget;
class TickerProvider;

// What the verse sheet's letters and hymns tabs reach outside themselves. Everything left
// out is the app's own.
struct VerseSourcesDeps
{
    AppRouter *router = nullptr;
    ConnectivityStore *connectivity = nullptr;
    BibleStudyStore *study = nullptr;
    PersonalHymnRefsStore *hymnLinks = nullptr;
    PersonalLetterRefsStore *letterLinks = nullptr;
    HymnAudioPlaybackStore *audio = nullptr;
    OnlineHymnsDeps onlineHymns;
    OnlineLettersDeps onlineLetters;
    // The installed letters; default the letter data service's.
    std::function<Task<LetterLibrary>()> installedLetters;
    // The pickers: none when left.
    std::function<Task<std::optional<Hymn>>(QWidget *context, QString prompt)> pickHymn;
    std::function<Task<std::optional<Letter>>(QWidget *context, QString prompt)> pickLetter;
    std::function<Task<std::optional<LetterSectionChoice>>(QWidget *context, Letter letter)> pickSection;
    // Asks before a link goes; true to remove it.
    std::function<Task<bool>(QWidget *context, QString letterTitle)> confirmRemove;
    // A catalogue hymn's tap; default plays or toggles it in the app's player.
    std::function<void(QWidget *context, Hymn hymn, QStringList traditions)> playHymn;
    std::function<Task<>(QString)> openLink;
    TickerProvider *ticker = nullptr;
};
