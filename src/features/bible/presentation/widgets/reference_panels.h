#pragma once

#include "services/word_study/dictionary_service.h"
#include "services/word_study/isbe_service.h"

class WordStudyReferenceIndex;

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;

// Where the dictionary and encyclopedia panels read from. Default: the app's reference
// index, the one the word-study sheet asks too, so that both share one dictionary and one
// encyclopedia with their caches.
struct ReferencePanelLookups
{
    std::function<QCoro::Task<std::optional<DictionaryResult>>(QString language, QString word)> dictionary;
    std::function<QCoro::Task<std::optional<IsbeArticle>>(QString word)> encyclopedia;

    // AppStores' reference index, resolved at the first lookup.
    static ReferencePanelLookups app();
    // `references` outlives the lookups.
    static ReferencePanelLookups over(WordStudyReferenceIndex &references);
};

// A card with a title row that opens and closes its body. It takes no room until it has a
// body; the body's text comes from outside and is shown only through LexiconRichText.
class ExpandableReferenceCard : public QWidget
{
    Q_OBJECT

public:
    explicit ExpandableReferenceCard(QWidget *parent = nullptr);

    bool hasResult() const { return m_result; }
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    QString titleText() const;
    QString bodyMarkup() const { return m_markup; }

protected:
    // Shows the card with its title and body (lexicon markup).
    void showResult(const QString &title, const QString &subtitle, const QString &markup);

private:
    QWidget *m_header = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_chevron = nullptr;
    QWidget *m_body = nullptr;
    QVBoxLayout *m_column;
    QString m_markup;
    bool m_result = false;
    bool m_expanded = false;
};

// The general-language dictionary's entries for the word, or nothing when it has none.
class DictionaryPanel : public ExpandableReferenceCard
{
    Q_OBJECT

public:
    DictionaryPanel(const QString &word, const QString &languageCode, ReferencePanelLookups lookups = ReferencePanelLookups::app(),
        QWidget *parent = nullptr);
};

// The Bible encyclopedia's article on the word, or nothing when it has none.
class IsbePanel : public ExpandableReferenceCard
{
    Q_OBJECT

public:
    explicit IsbePanel(const QString &word, ReferencePanelLookups lookups = ReferencePanelLookups::app(), QWidget *parent = nullptr);
};
