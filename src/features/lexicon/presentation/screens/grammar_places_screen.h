#pragma once

#include "features/lexicon/presentation/screens/grammar_rule_page.h"

#include <QVariant>
#include <QWidget>

#include <memory>
#include <optional>

class GrammarPageFrame;
class ReaderScrollView;

// The items of the places list: "intro", then before each verse whose book differs from
// the one before it that book's id, then the verse's position. Three verses in John and
// one in Acts: intro, "john", 0, 1, 2, "acts", 3.
struct GrammarPlacesItem
{
    enum Kind { intro, book, verse };
    Kind kind = intro;
    QString bookId;
    int position = -1;

    bool operator==(const GrammarPlacesItem &) const = default;
};
QList<GrammarPlacesItem> grammarPlacesItems(const QList<GrammarPlace> &verses);

// Every verse in which one rule holds for the text behind the translation, book by book;
// a row shows what the rule found there once the verse has been read, and opens the verse
// actions sheet (and from it the reader, with a trail through every verse listed).
class GrammarPlacesScreen : public GrammarRulePage
{
    Q_OBJECT

public:
    static inline const QString kIndexMissing
        = QStringLiteral("The places come with the Lexicon indexes (Library → Lexicon), which are not on this device yet.");

    GrammarPlacesScreen(QString ruleId, QString translationId, GrammarScreenDeps deps = {}, QWidget *parent = nullptr);
    ~GrammarPlacesScreen() override;

    GrammarPageFrame *frame() const { return m_frame; }
    // Null unless the list shows.
    ReaderScrollView *list() const { return m_list; }
    const QList<GrammarPlacesItem> &items() const { return m_items; }
    const QList<GrammarPlace> &verses() const { return m_verses; }
    QString introLine() const { return m_introLine; }
    // The single text shown in place of the list ("" while loading or when the list shows).
    QString stateText() const { return m_stateText; }
    bool showsProgress() const { return m_progress; }
    // Opens place `position` of the list, as a tap on its row does.
    void openPlace(int position);

private:
    class Rows;

    void rebuild() override;

    GrammarPageFrame *m_frame = nullptr;
    ReaderScrollView *m_list = nullptr;
    std::unique_ptr<Rows> m_rows;
    QList<GrammarPlacesItem> m_items;
    QList<GrammarPlace> m_verses;
    QString m_introLine;
    QString m_stateText;
    bool m_progress = false;
};
