#pragma once

#include "features/journal/application/journal_reference_resolution.h"
#include "features/journal/domain/journal_references.h"
#include "utils/task.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class BibleStudyStore;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// The theologians, words and topics a processed sermon used beyond Scripture, each row
// opening the letter, author page, lexeme or topic it resolved to. Texts from the backend
// are shown as plain text.

// What the sections read and open; left out, the app's own.
struct JournalCitedDeps
{
    // The full letter catalogue's letters; default: the letter data service's full library.
    std::function<Task<QList<Letter>>()> letters;
    // Default: the app's study store.
    BibleStudyStore *study = nullptr;
    JournalLemmaFinder finder;
    // Pushes a route above the current screen; default: the view's router.
    std::function<void(QWidget *from, const QString &route)> push;
};

// An icon painted from the icon font at a fixed size.
class JournalCitedIcon : public QWidget
{
    Q_OBJECT

public:
    JournalCitedIcon(QString name, QColor color, double size, QWidget *parent = nullptr);

    QString name() const { return m_name; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_name;
    QColor m_color;
    double m_size;
};

// A section's label: small heavy muted capitals, spaced 0.8, more room above than below.
class JournalCitedSectionLabel : public QWidget
{
    Q_OBJECT

public:
    explicit JournalCitedSectionLabel(const QString &text, QWidget *parent = nullptr);

    QString text() const;

private:
    QLabel *m_label;
};

// What the cited rows share: a title and a subtitle, a tap action that makes the whole row
// the tap target (with the pointing hand), and a chevron at the end, shown exactly when
// there is a tap action unless `chevron` says.
class JournalCitedRow : public QWidget
{
    Q_OBJECT

public:
    QString title() const { return m_title; }
    QString subtitle() const { return m_subtitle; }
    bool isTappable() const { return static_cast<bool>(m_onTap); }

protected:
    JournalCitedRow(
        const QString &title, const QString &subtitle, std::function<void()> onTap, std::optional<bool> chevron, QWidget *parent);

    bool hasChevron() const { return m_chevron; }
    // Puts the text column into the row, then the chevron.
    void finishRow(QHBoxLayout *row, QVBoxLayout *column);
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_title;
    QString m_subtitle;
    std::function<void()> m_onTap;
    bool m_chevron;
};

// One citation: the icon in the primary colour, the bold title, the subtitle and the link
// label, and a chevron; the whole row is the tap target when there is a tap action.
class JournalCitationRow : public JournalCitedRow
{
    Q_OBJECT

public:
    // `chevron` absent: shown exactly when there is a tap action.
    JournalCitationRow(const QString &icon, const QString &title, const QString &subtitle, const QString &linkLabel,
        std::function<void()> onTap = {}, std::optional<bool> chevron = std::nullopt, QWidget *parent = nullptr);

    QString linkLabel() const { return m_linkLabel; }
    QString icon() const { return m_icon; }
    bool showsChevron() const { return hasChevron(); }

private:
    QString m_icon;
    QString m_linkLabel;
};

// One word or topic: a bordered rounded card with the icon (primary while active, else
// muted), the bold title, the small subtitle, the muted body, and a chevron while active.
class JournalWordRow : public JournalCitedRow
{
    Q_OBJECT

public:
    JournalWordRow(const QString &title, const QString &subtitle, const QString &body, std::function<void()> onTap = {},
        std::optional<bool> chevron = std::nullopt, const QString &icon = QStringLiteral("translate"), QWidget *parent = nullptr);

    QString body() const { return m_body; }
    bool isActive() const { return hasChevron(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_body;
};

// The row of one citation with its link; a tap opens the letter or the author's letters.
class _CitationTile : public JournalCitationRow
{
    Q_OBJECT

public:
    _CitationTile(
        JournalCitation citation, CitationLink link, std::function<void(QWidget *, const QString &)> push, QWidget *parent = nullptr);

    const CitationLink &link() const { return m_link; }
    // Opens the link; nothing without a linked letter.
    void _open();

private:
    CitationLink m_link;
    std::function<void(QWidget *, const QString &)> m_push;
};

class _WordTile : public JournalWordRow
{
    Q_OBJECT

public:
    _WordTile(ResolvedJournalLexeme word, std::function<void(QWidget *, const QString &)> push, QWidget *parent = nullptr);
};

class _TopicTile : public JournalWordRow
{
    Q_OBJECT

public:
    _TopicTile(ResolvedJournalTopic topic, std::function<void(QWidget *, const QString &)> push, QWidget *parent = nullptr);
};

// A left-aligned column of the label (when asked) and one row per item; nothing at all for
// an empty list.
class JournalCitedSectionBase : public QWidget
{
    Q_OBJECT

public:
    explicit JournalCitedSectionBase(bool showLabel, QWidget *parent = nullptr);

    // The rows shown now, without the label.
    QList<QWidget *> rows() const;
    // Null without a label.
    JournalCitedSectionLabel *label() const { return m_label; }

protected:
    // Clears the column and lays out `label` (when shown) above `rows`; no rows shows nothing.
    void showRows(const QString &label, const QList<QWidget *> &rows);

private:
    bool m_showLabel;
    QVBoxLayout *m_column;
    JournalCitedSectionLabel *m_label = nullptr;
};

// "THEOLOGIANS CITED": each citation resolved against the full letter catalogue, without
// links until it arrives (and when it fails).
class JournalCitationsSection : public JournalCitedSectionBase
{
    Q_OBJECT

public:
    JournalCitationsSection(QList<JournalCitation> citations, bool showLabel, JournalCitedDeps deps = {}, QWidget *parent = nullptr);

    // Asks for the catalogue again and rebuilds the rows with what it answers.
    void rebuild();
    // Whether a catalogue request is still out.
    bool isLoading() const { return m_loading > 0; }

private:
    friend Task<> journalLoadCitationLetters(QPointer<JournalCitationsSection> section);
    void showLetters(const QList<Letter> &letters);

    QList<JournalCitation> m_citations;
    JournalCitedDeps m_deps;
    int m_loading = 0;
};

// "TOPICS TAUGHT": each topic matched among the study store's topics, again whenever the
// store changes.
class JournalTopicsSection : public JournalCitedSectionBase
{
    Q_OBJECT

public:
    JournalTopicsSection(QList<JournalTopic> topics, bool showLabel, JournalCitedDeps deps = {}, QWidget *parent = nullptr);

    void rebuild();

private:
    QList<JournalTopic> m_topics;
    JournalCitedDeps m_deps;
};

// "WORDS STUDIED": the words first unresolved, then as the finder resolved them; a new
// list (another list, not an equal copy of the same) resolves again.
class JournalWordsSection : public JournalCitedSectionBase
{
    Q_OBJECT

public:
    JournalWordsSection(QList<JournalLexeme> words, bool showLabel, JournalCitedDeps deps = {}, QWidget *parent = nullptr);

    void setWords(QList<JournalLexeme> words);
    bool isResolving() const { return m_resolving; }
    // How many resolutions were started.
    int resolutions() const { return m_generation; }

private:
    friend Task<> journalResolveSectionWords(QPointer<JournalWordsSection> section, int generation);
    void start();
    void showWords(const QList<ResolvedJournalLexeme> &words);

    QList<JournalLexeme> m_words;
    JournalCitedDeps m_deps;
    int m_generation = 0;
    bool m_resolving = false;
};

// Three fixed citation rows with chevrons and no tap, for a preview of the tab.
class JournalTheologiansPreview : public QWidget
{
    Q_OBJECT

public:
    explicit JournalTheologiansPreview(QWidget *parent = nullptr);
};

// Two fixed word rows with chevrons and no tap, for a preview of the tab.
class JournalWordsPreview : public QWidget
{
    Q_OBJECT

public:
    explicit JournalWordsPreview(QWidget *parent = nullptr);
};
