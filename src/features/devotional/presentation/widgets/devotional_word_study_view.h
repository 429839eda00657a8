#pragma once

#include "features/devotional/application/devotional_word_study_rules.h"
#include "features/devotional/presentation/widgets/devotional_lexicon_header.h"
#include "shared/widgets/height_for_width_widget.h"
#include "utils/async.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class BibleTextSource;
class DevotionalProfileStore;
class QLabel;
class QVBoxLayout;

// The words of one verse in a wrapping flow, painted in one pass: each token and the space
// after it. Studiable tokens are bold in the primary colour and underlined, the selected
// one extra bold on a tint; a click on a studiable token reports it, a click anywhere else
// does nothing.
class DevotionalWordRow : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    explicit DevotionalWordRow(QWidget *parent = nullptr);

    void setTokens(QList<DevotionalWordToken> tokens);
    const QList<DevotionalWordToken> &tokens() const { return m_tokens; }
    void setSelectedKey(const QString &key);
    QString selectedKey() const { return m_selectedKey; }
    // Runs with the index of a studiable token clicked.
    void setOnTap(std::function<void(int)> onTap) { m_onTap = std::move(onTap); }

    // Each token's box at the current width, in token order.
    const QList<QRectF> &tokenRects() const;
    // The studiable token under `point`, none elsewhere.
    std::optional<int> tokenAt(const QPointF &point) const;

    int heightForWidth(int width) const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Lays the tokens out at `width`; answers the height they take.
    double layOut(double width) const;
    QFont fontFor(int index) const;

    QList<DevotionalWordToken> m_tokens;
    QString m_selectedKey;
    std::function<void(int)> m_onTap;
    std::optional<int> m_pressed;
    mutable QList<QRectF> m_rects;
    mutable double m_laidOutWidth = -1;
    mutable double m_laidOutHeight = 0;
};

struct DevotionalWordStudyViewDeps
{
    DevotionalWordStudyDeps wordStudy;
    // Default: BibleTextSource::app().
    BibleTextSource *text = nullptr;
    // Default: the devotional translation in force when the view is made.
    std::optional<QString> translationId;
};

// The word-study step of the session: one verse of the devotional translation as a row of
// words, whose studiable words open their lexicon entry in place (and, past the beginner
// level, how each is rendered across the canon). The translation is read once; the first
// studiable word opens by itself once the verse has loaded.
class DevotionalWordStudyView : public QWidget
{
    Q_OBJECT

public:
    using Deps = DevotionalWordStudyViewDeps;

    DevotionalWordStudyView(QString book, int chapter, int verse, QWidget *parent = nullptr, Deps deps = {});

    QString book() const { return m_book; }
    int chapter() const { return m_chapter; }
    int verse() const { return m_verse; }
    QString translationId() const { return m_translationId; }

    bool isLoading() const { return !m_load.isReady(); }
    // "Verse unavailable." while shown, else empty.
    QString unavailableText() const;
    // Empty while no hint shows.
    QString hintText() const;
    // Null while the verse loads or is unavailable.
    DevotionalWordRow *wordRow() const { return m_row; }
    // The opened word's key (token as written, "|", occurrence); "" before one opens.
    QString selectedKey() const { return m_selectedKey; }
    // Null until the opened word's full result arrives.
    DevotionalLexiconHeader *lexiconHeader() const { return m_header; }
    // The renderings graph; null unless shown.
    QWidget *renderingsGraph() const { return m_graph; }
    bool renderingsLoading() const { return m_renderingsSpinner != nullptr; }

    // Opens the token at `index` of the word row, as a click on it does.
    void openWord(int index);

Q_SIGNALS:
    // The body was built again.
    void rebuilt();

private:
    void rebuild();
    void rebuildRenderings();
    void onLoaded();

    QString m_book;
    int m_chapter;
    int m_verse;
    DevotionalWordStudyDeps m_deps;
    DevotionalProfileStore &m_profiles;
    QString m_translationId;
    SharedFuture<DevotionalWordStudyData> m_load;
    std::optional<SharedFuture<WordStudyResult>> m_opened;
    QString m_selectedKey;

    QVBoxLayout *m_column = nullptr;
    QLabel *m_unavailable = nullptr;
    QLabel *m_hint = nullptr;
    DevotionalWordRow *m_row = nullptr;
    QWidget *m_renderings = nullptr;
    QVBoxLayout *m_renderingsColumn = nullptr;
    QWidget *m_renderingsSpinner = nullptr;
    DevotionalLexiconHeader *m_header = nullptr;
    QWidget *m_graph = nullptr;
};
