#pragma once

#include "models/hymns/hymn.h"
#include "models/hymns/hymn_library.h"
#include "models/letters/letter_library.h"
#include "utils/task.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

// The online sections of the verse sheet's letters and hymns tabs hold one of these each
// for as long as they live. Offline they start nothing; a lookup that fails reads as
// nothing found and is not tried again by the same holder. Answers arrive through
// `changed`, and an answer for a verse the holder has since left is dropped.

struct OnlineHymnsDeps
{
    // The catalogue hymns indexed to the verse (empty without a backend or on a failure);
    // default the hymn data service's.
    std::function<Task<QList<Hymn>>(QString bookId, int chapter, int verse)> hymnsForVerse;
    // The catalogue as a library, for the hymns' traditions; may fail.
    std::function<Task<HymnLibrary>()> loadCatalog;
};

// The catalogue hymns of one verse at a time: a verse other than the last one asked for
// starts a new lookup (so verse 3, 4, then 3 again look up three times); the same verse
// keeps its answer.
class OnlineHymnsForVerse : public QObject
{
    Q_OBJECT

public:
    explicit OnlineHymnsForVerse(OnlineHymnsDeps deps = {}, QObject *parent = nullptr);

    // Shows the verse: online, looks it up unless it is the verse last looked up.
    void show(const QString &bookId, int chapter, int verse, bool online);

    bool loading() const { return m_loading; }
    // The hymns of the last answer, in catalogue order; empty until then and after a failure.
    const QList<Hymn> &hymns() const { return m_hymns; }
    // The catalogue, when the verse had hymns and it loaded.
    const std::optional<HymnLibrary> &catalog() const { return m_catalog; }
    // How many lookups this holder started.
    int lookups() const { return m_generation; }

Q_SIGNALS:
    void changed();

private:
    struct Answer
    {
        QList<Hymn> hymns;
        std::optional<HymnLibrary> catalog;
    };
    static Task<> run(
        QPointer<OnlineHymnsForVerse> self, OnlineHymnsDeps deps, QString bookId, int chapter, int verse, int generation);
    void apply(int generation, Answer answer);

    OnlineHymnsDeps m_deps;
    std::optional<QString> m_key;
    int m_generation = 0;
    bool m_loading = false;
    QList<Hymn> m_hymns;
    std::optional<HymnLibrary> m_catalog;
};

struct OnlineLettersDeps
{
    // Every letter of the catalogue with its references and portraits; default the letter
    // data service's full library.
    std::function<Task<LetterLibrary>()> loadFull;
};

// The whole letter catalogue, loaded the first time the holder is shown online and kept
// for every verse after.
class OnlineLettersLibrary : public QObject
{
    Q_OBJECT

public:
    explicit OnlineLettersLibrary(OnlineLettersDeps deps = {}, QObject *parent = nullptr);

    void show(bool online);

    bool started() const { return m_started; }
    bool loading() const { return m_started && !m_done; }
    // None until loaded, and after a failed load.
    const std::optional<LetterLibrary> &library() const { return m_library; }

Q_SIGNALS:
    void changed();

private:
    static Task<> run(QPointer<OnlineLettersLibrary> self, std::function<Task<LetterLibrary>()> load);

    OnlineLettersDeps m_deps;
    bool m_started = false;
    bool m_done = false;
    std::optional<LetterLibrary> m_library;
};
