#pragma once

#include "features/lexicon/domain/lexicon_source_selection.h"
#include "services/word_study/word_study_models.h"
#include "utils/task.h"
#include "utils/value_stream.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class Clock;
class WordStudyReferenceIndex;

// The sections of a word study, top to bottom, in the order they are always shown.
enum class WordStudySection {
    lexiconHeader,
    resultHeader,
    anchorCallout,
    divider,
    pills,
    onlineNotice,
    encyclopedia,
    dictionary,
    definition,
    history,
    renderings,
    latinForms,
    usageEtymology,
    footer,
};

struct WordStudySourcesDeps
{
    // The staged lexicon read for a Strong's number in a preferred order. Default:
    // LexiconService::instance().lookupSourcesStaged.
    std::function<ValueStream<LexiconSources>(QString strongNumber, QStringList preferred)> stagedSources;
    // Read once when the stream starts. Default: the app's LexiconPreferencesStore.
    std::function<QStringList()> preferredSourceIds;
    // Default: WordStudyReferenceIndex::none(), which answers no; the reader hands in the
    // app's (AppStores::wordStudyReferences()).
    WordStudyReferenceIndex *references = nullptr;
    // The opening time of the source choice. Default: the system clock.
    const Clock *clock = nullptr;
};

// What the word-study result view shows for one fast result: the lexicon entries as they
// arrive (built-in first, online later), whether the encyclopedia and the dictionary have
// the word, which source or extra reference is chosen, and from that the sections of the
// view. One model lives as long as the view of one word; answers arriving after close()
// or after the model is gone change nothing.
class WordStudySourcesModel : public QObject
{
    Q_OBJECT

public:
    static inline const QString kEncyclopedia = QStringLiteral("Encyclopedia");
    static inline const QString kDictionary = QStringLiteral("Dictionary");

    WordStudySourcesModel(WordStudyResult fast, QString translationId, WordStudySourcesDeps deps = {}, QObject *parent = nullptr);
    ~WordStudySourcesModel() override;

    // Starts the sources, the encyclopedia and the dictionary checks together.
    void start();
    // Starts the sources again (the online notice's "Retry").
    void loadSources();
    // Stops listening; later answers are dropped.
    void close();

    void selectSource(int index);
    // A scroll inside the view: late source lists no longer move it.
    void noteUserScroll() { m_selection.markManual(); }

    const WordStudyResult &fast() const { return m_fast; }
    const QString &translationId() const { return m_translationId; }
    // The translation's language code, "en" when unknown.
    QString language() const;

    const std::optional<QList<LexiconEntryRecord>> &entries() const { return m_entries; }
    QList<LexiconEntryRecord> entryList() const { return m_entries.value_or(QList<LexiconEntryRecord>()); }
    const LexiconSources &sources() const { return m_sources; }
    bool sourcesSettled() const { return m_settled; }
    bool hasEncyclopedia() const { return m_hasEncyclopedia; }
    bool hasDictionary() const { return m_hasDictionary; }
    const LexiconSourceSelection &selection() const { return m_selection; }

    QStringList extraPills() const;
    int selected() const;
    std::optional<LexiconEntryRecord> currentEntry() const;
    std::optional<QString> extraSelected() const;
    bool isbeSelected() const { return extraSelected() == kEncyclopedia; }
    bool dictionarySelected() const { return extraSelected() == kDictionary; }
    bool multiSource() const;
    bool hasDefinition() const;
    bool latin() const;
    std::optional<QString> pageKey() const;

    // The sections to show now; `split` for the folding-phone layout (tabs instead of pills).
    QList<WordStudySection> sections(bool split = false) const;

    // Views apply an answer only through this (a test feeds values directly).
    void applySources(const LexiconSources &sources);

Q_SIGNALS:
    void changed();

private:
    std::optional<ValueStream<LexiconSources>> sourcesStream();
    Task<> listen(ValueStream<LexiconSources> stream, quint64 generation);
    Task<> checkEncyclopedia();
    Task<> checkDictionary();
    void settleWithoutStream();

    WordStudyResult m_fast;
    QString m_translationId;
    WordStudySourcesDeps m_deps;
    LexiconSourceSelection m_selection;
    std::optional<QList<LexiconEntryRecord>> m_entries;
    LexiconSources m_sources;
    bool m_settled = false;
    bool m_hasEncyclopedia = false;
    bool m_hasDictionary = false;
    bool m_closed = false;
    std::optional<ValueStream<LexiconSources>> m_stream;
    quint64 m_generation = 0;
};
