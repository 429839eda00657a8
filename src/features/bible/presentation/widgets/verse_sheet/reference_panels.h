#pragma once

#include "services/word_study/dictionary_service.h"
#include "services/word_study/isbe_service.h"
#include "utils/async.h"
#include "utils/task.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class CircularProgress;
class QLabel;
class QVBoxLayout;
class WordStudyReferenceIndex;

// The dictionary's and the encyclopedia's views of a word: the collapsible cards of the
// word actions (nothing at all unless the lookup finds something) and the sections of the
// word study (a spinner, then the entries or the article, or why there is none). Their
// texts come from the backend and reach the screen only as plain text or through
// LexiconRichText.

// Where the panels read from. Default: the app's reference index, the one the word-study
// sheet asks too, so that both share one dictionary and one encyclopedia with their caches.
struct ReferencePanelLookups
{
    std::function<Task<std::optional<DictionaryResult>>(QString language, QString word)> dictionary;
    std::function<Task<std::optional<IsbeArticle>>(QString word)> encyclopedia;

    // AppStores' reference index, resolved at the first lookup.
    static ReferencePanelLookups app();
    // `references` outlives the lookups.
    static ReferencePanelLookups over(WordStudyReferenceIndex &references);
};

// What the host of the word actions' cards keeps while it rebuilds them: each card's
// lookup and whether it is open, for the word (and the dictionary's language) it was made
// for. The same word again keeps both; another word starts the lookup anew and opens the
// card again.
class ReferencePanelMemory
{
public:
    SharedFuture<std::optional<DictionaryResult>> dictionaryFor(
        const QString &language, const QString &word, bool initiallyExpanded, const ReferencePanelLookups &lookups);
    SharedFuture<std::optional<IsbeArticle>> articleFor(const QString &word, bool initiallyExpanded, const ReferencePanelLookups &lookups);

    bool dictionaryExpanded() const { return m_dictionaryExpanded; }
    bool encyclopediaExpanded() const { return m_encyclopediaExpanded; }
    void setDictionaryExpanded(bool expanded) { m_dictionaryExpanded = expanded; }
    void setEncyclopediaExpanded(bool expanded) { m_encyclopediaExpanded = expanded; }
    // How many lookups each card started, for tests of what a rebuild repeats.
    int dictionaryLookups() const { return m_dictionaryLookups; }
    int articleLookups() const { return m_articleLookups; }

private:
    std::optional<QString> m_dictionaryKey;
    std::optional<QString> m_articleKey;
    std::optional<SharedFuture<std::optional<DictionaryResult>>> m_dictionary;
    std::optional<SharedFuture<std::optional<IsbeArticle>>> m_article;
    bool m_dictionaryExpanded = true;
    bool m_encyclopediaExpanded = true;
    int m_dictionaryLookups = 0;
    int m_articleLookups = 0;
};

// A dictionary entry's first line: the headword, bold, then its syllables and
// pronunciation in muted italics; its part of speech beneath, small and spaced.
class DictionaryEntryHeader : public QWidget
{
    Q_OBJECT

public:
    explicit DictionaryEntryHeader(const DictionaryEntry &entry, QWidget *parent = nullptr);

    // The line as shown ("love  love · lʌv").
    QString lineText() const { return m_line; }
    QString partOfSpeech() const { return m_pos; }

private:
    QString m_line;
    QString m_pos;
};

// The entries one after the other, each its header and body, then the source line named
// by the first entry's source.
class DictionaryEntriesBody : public QWidget
{
    Q_OBJECT

public:
    explicit DictionaryEntriesBody(const DictionaryResult &result, QWidget *parent = nullptr);

    QString sourceLine() const { return m_source; }
    QList<DictionaryEntryHeader *> headers() const { return m_headers; }

private:
    QString m_source;
    QList<DictionaryEntryHeader *> m_headers;
};

// The bordered card of a result: "DICTIONARY" (or "DICCIONARIO") over the headword line,
// the chevron, and the entries while open. Its header row is one button that toggles.
class DictionaryCard : public QWidget
{
    Q_OBJECT

public:
    DictionaryCard(
        const DictionaryResult &result, const QString &language, bool expanded, std::function<void()> onToggle, QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    QString headwordLine() const { return m_headword; }
    bool expanded() const { return m_body != nullptr; }
    // The header row's button.
    QWidget *toggle() const { return m_toggle; }
    DictionaryEntriesBody *body() const { return m_body; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_caption;
    QString m_headword;
    QWidget *m_toggle;
    DictionaryEntriesBody *m_body = nullptr;
};

// The dictionary's card for the word in the word actions: nothing while the lookup runs or
// when it finds no entry.
class DictionaryPanel : public QWidget
{
    Q_OBJECT

public:
    // Without `memory` the panel keeps its own, so only its own life keeps the state.
    DictionaryPanel(const QString &word, const QString &language, bool initiallyExpanded,
        ReferencePanelLookups lookups = ReferencePanelLookups::app(), std::shared_ptr<ReferencePanelMemory> memory = {},
        QWidget *parent = nullptr);

    bool hasResult() const { return m_card != nullptr; }
    DictionaryCard *card() const { return m_card; }
    bool isExpanded() const;
    void toggle();

private:
    void show(const std::optional<DictionaryResult> &result);

    QString m_language;
    std::shared_ptr<ReferencePanelMemory> m_memory;
    QVBoxLayout *m_column;
    std::optional<DictionaryResult> m_result;
    DictionaryCard *m_card = nullptr;
};

// The entries in the word study: a spinner while the lookup runs, then the entries, or the
// message that none could be loaded.
class DictionaryEntrySection : public QWidget
{
    Q_OBJECT

public:
    explicit DictionaryEntrySection(SharedFuture<std::optional<DictionaryResult>> lookup, QWidget *parent = nullptr);

    bool loading() const { return m_spinner != nullptr; }
    DictionaryEntriesBody *body() const { return m_body; }
    // The message shown, empty while none is.
    QString message() const { return m_message; }

private:
    void show(const std::optional<DictionaryResult> &result);

    QVBoxLayout *m_column;
    QWidget *m_spinner = nullptr;
    DictionaryEntriesBody *m_body = nullptr;
    QString m_message;
};

// An article in the word study: its headword line, small, bold and spaced (or "Zion →
// Jerusalem" through a redirect), the body, and the line naming the work it comes from.
class IsbeArticleBody : public QWidget
{
    Q_OBJECT

public:
    explicit IsbeArticleBody(const IsbeArticle &article, QWidget *parent = nullptr);

    QString headwordLine() const { return m_headword; }
    QString sourceLine() const { return m_source; }

private:
    QString m_headword;
    QString m_source;
};

// The encyclopedia's card for the word in the word actions: nothing while the lookup runs,
// when it finds no article, or when the article's body is empty.
class IsbePanel : public QWidget
{
    Q_OBJECT

public:
    IsbePanel(const QString &word, bool initiallyExpanded, ReferencePanelLookups lookups = ReferencePanelLookups::app(),
        std::shared_ptr<ReferencePanelMemory> memory = {}, QWidget *parent = nullptr);

    bool hasResult() const { return m_card != nullptr; }
    QWidget *card() const { return m_card; }
    bool isExpanded() const;
    void toggle();

private:
    void show(const std::optional<IsbeArticle> &article);

    std::shared_ptr<ReferencePanelMemory> m_memory;
    QVBoxLayout *m_column;
    std::optional<IsbeArticle> m_article;
    QWidget *m_card = nullptr;
};

// The article in the word study: a spinner while the lookup runs, then the article, or the
// message that none could be loaded (also for an article with an empty body).
class IsbeArticleSection : public QWidget
{
    Q_OBJECT

public:
    explicit IsbeArticleSection(SharedFuture<std::optional<IsbeArticle>> lookup, QWidget *parent = nullptr);

    bool loading() const { return m_spinner != nullptr; }
    IsbeArticleBody *body() const { return m_body; }
    QString message() const { return m_message; }

private:
    void show(const std::optional<IsbeArticle> &article);

    QVBoxLayout *m_column;
    QWidget *m_spinner = nullptr;
    IsbeArticleBody *m_body = nullptr;
    QString m_message;
};
