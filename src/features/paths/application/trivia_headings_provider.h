#pragma once

#include "constants/study_language.h"
#include "features/paths/domain/trivia_index.h"
#include "utils/async.h"

#include <QObject>

#include <optional>

class PathsLanguageProvider;
class TriviaLibrary;

// The chapter headings in the Paths language, for the hub and the journeys. The value is
// made on first ask for the language of that moment and made again after the language
// changes, which `changed` announces.
class TriviaHeadingsProvider : public QObject
{
    Q_OBJECT

public:
    TriviaHeadingsProvider(TriviaLibrary &library, PathsLanguageProvider &language, QObject *parent = nullptr);

    SharedFuture<TriviaHeadings> value();

Q_SIGNALS:
    void changed();

private:
    TriviaLibrary &m_library;
    PathsLanguageProvider &m_language;
    std::optional<StudyLanguage> m_for;
    std::optional<SharedFuture<TriviaHeadings>> m_value;
};
