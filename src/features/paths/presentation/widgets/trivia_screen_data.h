#pragma once

#include "features/paths/domain/trivia_index.h"
#include "features/paths/presentation/widgets/trivia_hub.h"
#include "services/bible_canon.h"
#include "utils/task.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

// What the hub and a book's journey wait for before they can build, read for one screen:
// the index and the canon (once), the headings (again whenever they change) and the
// plates. `arrived` follows each part; a part that fails to read stays empty. The owner
// connects `arrived` before calling `start`, so an answer that is already there is not
// missed.
class TriviaScreenData : public QObject
{
    Q_OBJECT

public:
    // `deps` resolved; `owner` names the screen in the log lines of a failed read.
    TriviaScreenData(const TriviaScreenDeps &deps, QString owner, QObject *parent);

    void start();

    const std::optional<TriviaIndex> &index() const { return m_index; }
    const std::optional<QList<CanonBook>> &canon() const { return m_canon; }
    const TriviaHeadings *headings() const { return m_headings ? &*m_headings : nullptr; }
    bool platesLoaded() const { return m_platesLoaded; }

Q_SIGNALS:
    void arrived();

private:
    Task<> awaitData();
    Task<> awaitHeadings();
    Task<> awaitPlates();

    TriviaScreenDeps m_deps;
    QString m_owner;
    std::optional<TriviaIndex> m_index;
    std::optional<QList<CanonBook>> m_canon;
    std::optional<TriviaHeadings> m_headings;
    bool m_platesLoaded = false;
    // A newer read of the headings wins over one still running.
    int m_headingsGeneration = 0;
};
