#pragma once

#include "utils/task.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

class QWidget;
class TickerProvider;
enum class PathsMode;
enum class PathTileState;
struct PathProgress;
struct StudyPath;
struct TriviaQuestion;

// What other features show of the paths (features/paths), filled by `installFeatureViews`.

// The two-segment Bible Trivia / Catechism switch showing `mode`; the other segment calls
// `onChanged`.
struct PathsModeSwitchView
{
    static constexpr const char *name = "paths mode switch";
    using Signature = QWidget *(PathsMode mode, std::function<void(PathsMode)> onChanged, QWidget *parent);
};

// One trivia question card as a round shows it, inside a view that scrolls it (the card
// does not scroll itself), with its options in the given order. The
// first pick answers; `update` shows a new pick and, when asked, the answer panel whose
// verses come from `loadVerses` (loaded once per card).
struct TriviaQuestionCardView
{
    using Verses = QList<std::pair<int, QString>>;
    struct Card
    {
        QWidget *widget = nullptr;
        std::function<void(std::optional<QString> picked, bool showAnswerPanel)> update = {};
    };

    static constexpr const char *name = "trivia question card";
    using Signature
        = Card(const TriviaQuestion &question, QStringList options, QString bookName, std::function<void(QString option)> onPick,
            std::function<Task<Verses>()> loadVerses, TickerProvider *ticker, QWidget *parent);
};

// One tile of a catechism's path list: its rail and card in the given state; a tap runs
// `onTap`.
struct PathListTileView
{
    static constexpr const char *name = "path list tile";
    using Signature = QWidget *(const StudyPath &path, PathTileState state, const PathProgress &progress, bool isFirst, bool isLast,
        bool previousDone, bool nextDone, std::function<void()> onTap, QWidget *parent);
};

// The card that closes the devotional walk: a line about the current set's next path; a
// tap opens the paths page.
struct PathsDevotionalCardView
{
    static constexpr const char *name = "paths devotional card";
    using Signature = QWidget *(QWidget *parent);
};
